"""Sprite recipes, one per sprite name the content uses, so the renderer needs no image files."""

from .bodies import torso_shapes
from .catalogue import ANIMALS, BODIES, BODY_COLOURS, PALETTE, SPECIAL_BODY
from .looks import colour, part_shapes

# Icons look at the model from in front and a little to its right, from above (yaw, pitch in
# degrees); a tail from its side, as it reaches back, and a wing or fin from higher up, as they
# are flat.
ICON_VIEW = [35, 22]
ICON_VIEWS = {"Tail": [75, 20], "Wing": [25, 55], "Fin": [60, 30]}


def model_meshes(shapes, animal):
    """A look's shapes as an icon's meshes: the first in the icon's frame, the others in the
    first's frame, as a piece's children sit in it."""
    out = []
    for i, s in enumerate(shapes):
        m = {"primitive": s["prim"], "size": list(s["size"]),
             "position": [0, 0, 0] if i == 0 else list(s["pos"]), "rotation": list(s["rot"]),
             "color": colour(s["col"], animal)}
        if i:
            m["parent"] = 0
        out.append(m)
    return out


# Sprites: one recipe per name, so the renderer can draw them without image files.

def sprite_recipes(used, parts, specials):
    by_asset = {p.asset: p for p in parts + specials}
    kind_colour = {"Legs": "#F4A259", "Arms": "#8CB369", "Head": "#5B8E7D", "Tail": "#BC4B51",
                   "Wing": "#6A8EAE", "Fin": "#4F6D7A", "Body": "#9B5DE5"}
    ui_recipes = {
        "ui/ButtonGreen": ("roundRect", PALETTE["green"]),
        "ui/ButtonOrange": ("roundRect", PALETTE["accent"]),
        "ui/ButtonGrey": ("roundRect", "#8D99AE"),
        "ui/ButtonClear": ("roundRect", "#FFFFFF00"),
        "ui/ButtonSmall": ("roundRect", PALETTE["panel"]),
        "ui/Round": ("circle", PALETTE["panel"]),
        "ui/Restart": ("circle", PALETTE["accent"]),
        "ui/VibrationOn": ("icon", PALETTE["green"]),
        "ui/VibrationOff": ("icon", "#8D99AE"),
        "ui/SoundOn": ("icon", PALETTE["green"]),
        "ui/SoundOff": ("icon", "#8D99AE"),
        "ui/Panel": ("roundRect", PALETTE["panel"]),
        "ui/Bar": ("rect", PALETTE["panelDark"]),
        "ui/Pill": ("roundRect", PALETTE["panel"]),
        # White, so a filled bar or pill shows its image colour unchanged.
        "ui/Fill": ("rect", PALETTE["white"]),
        "ui/PillFill": ("roundRect", PALETTE["white"]),
        "ui/RoundFill": ("circle", PALETTE["white"]),
        "ui/Card": ("roundRect", PALETTE["cream"]),
        "ui/CardSelected": ("roundRect", PALETTE["gold"]),
        "ui/Dim": ("rect", "#000000"),
        "ui/Ribbon": ("ribbon", PALETTE["gold"]),
        "ui/PieceBg": ("roundRect", PALETTE["panelDark"]),
        "ui/PieceBgComplete": ("roundRect", PALETTE["gold"]),
        "ui/PieceCover": ("roundRect", PALETTE["cream"]),
        "ui/Wheel": ("wheel", PALETTE["cream"]),
        "ui/WheelGlow": ("ring", PALETTE["gold"]),
        "ui/WheelLightning": ("ring", "#FFFFFF"),
        "ui/WheelPointer": ("triangle", PALETTE["accent"]),
        "ui/SpinLight": ("circle", PALETTE["gold"]),
        "ui/Cursor": ("circle", "#FFFFFF"),
    }
    torsos = {b[0]: (b[1], b[3]) for b in BODIES}
    torsos[SPECIAL_BODY[1]] = (SPECIAL_BODY[2], SPECIAL_BODY[4])
    recipes = {}
    for name in sorted(used):
        folder, _, stem = name.partition("/")
        if folder in ("icons", "silhouettes"):
            p = by_asset.get(stem)
            if p is None:  # a body card
                animal = stem[:-4]
                main, second = BODY_COLOURS.get(animal) or ANIMALS.get(animal, ("#9B5DE5",) * 2)
                r = {"shape": "animal", "animal": animal, "kind": "Body", "fill": main,
                     "detail": second, "outline": PALETTE["ink"]}
            else:
                main, second = ANIMALS[p.animal]
                r = {"shape": "animal", "animal": p.animal, "kind": p.kind, "fill": main,
                     "detail": second, "outline": PALETTE["ink"]}
            if folder == "icons":
                # The same small model the piece is drawn with; the outline stays as the picture
                # where no model can be rendered.
                if p is None:
                    size, look = torsos[animal]
                    shapes = torso_shapes(animal, size, look)
                else:
                    shapes = part_shapes(p.kind, p.style, p.animal)
                r.update({"shape": "model", "meshes": model_meshes(shapes, r["animal"]),
                          "view": ICON_VIEWS.get(r["kind"], ICON_VIEW)})
            if folder == "silhouettes":
                r = {"shape": "silhouette", "animal": r["animal"], "kind": r["kind"],
                     "fill": PALETTE["ink"], "outline": PALETTE["ink"]}
        elif folder == "bg":
            # No letter: the part's model icon sits on it.
            r = {"shape": "roundRect", "fill": kind_colour[stem], "outline": PALETTE["ink"]}
        else:
            shape_name, fill = ui_recipes[name]
            r = {"shape": shape_name, "fill": fill, "outline": PALETTE["ink"]}
        r["size"] = [256, 256]
        recipes[name] = r
    return {"palette": PALETTE, "sprites": recipes}


def collect_sprites(node, found):
    if isinstance(node, dict):
        if node.get("type") == "Image" and "sprite" in node.get("fields", {}):
            found.add(node["fields"]["sprite"])
        if node.get("type") == "PartData":
            f = node["fields"]
            for key in ("icon", "bg", "siluete"):
                if f.get(key):
                    found.add(f[key])
        if node.get("type") == "WinPanel":
            found.add(node["fields"]["bgActiveSprite"])
        for v in node.values():
            collect_sprites(v, found)
    elif isinstance(node, list):
        for v in node:
            collect_sprites(v, found)
