"""Small builders for the content JSON: rounded numbers, vectors, components, objects."""

import re


def r3(x):
    v = round(float(x), 3)
    return 0.0 if v == 0 else v


def vec(*xs):
    return [r3(x) for x in xs]


def comp(type_name, fields=None, enabled=None):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=None, children=None, position=None, rotation=None, scale=None,
        tag=None, layer=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is False:
        o["active"] = False
    if position is not None and any(abs(p) > 1e-9 for p in position):
        o["position"] = vec(*position)
    if rotation is not None and any(abs(p) > 1e-9 for p in rotation):
        o["rotation"] = vec(*rotation)
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def display_name(asset):
    words = re.sub(r"(?<=[a-z])(?=[A-Z])", " ", asset)
    return words
