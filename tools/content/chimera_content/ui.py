"""UI builders: rect transforms, images, text labels, buttons and their calls."""

from .catalogue import PALETTE
from .jsonbuild import comp, obj


# UI. Positions are canvas units of the 1080 x 1920 portrait screen (origin bottom-left) for
# children of the canvas, and offsets from the parent's centre below that.

def rect(w, h):
    return comp("RectTransform", {"size": [w, h]})


def image(sprite, col="#FFFFFF", **extra):
    f = {"color": col}
    if sprite:
        f["sprite"] = sprite
    f.update(extra)
    return comp("Image", f)


def text(value, size=48, col=PALETTE["cream"], align="Center"):
    return comp("TextLabel", {"color": col, "raycastTarget": False, "text": value,
                              "fontSize": size, "alignment": align})


def ui(name, pos, size, components=None, children=None, active=None):
    return obj(name, [rect(*size)] + (components or []), children, position=(pos[0], pos[1], 0),
               active=active)


def scene_call(method):
    return {"calls": [{"target": "@scene:UIManager:UIManager", "method": method}]}


def button(name, pos, size, sprite, label, extra=None, on_click=None, active=None,
           label_size=52):
    fields = {"onClick": on_click} if on_click else None
    comps = [image(sprite), comp("Button", fields)] + (extra or [])
    children = [ui("Label", (0, 0), size, [text(label, label_size)])] if label else None
    return ui(name, pos, size, comps, children, active)


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c
