"""Part and torso looks as shapes of primitives, their colours and their mirror images."""

from .catalogue import ANIMALS, BODY_COLOURS, PALETTE

# 3D pieces from primitives. A look is a list of shapes (primitive, size, position, rotation,
# colour key); the first is the piece itself and carries the collider, the rest are children.


def colour(key, animal=None):
    if key.startswith("#"):
        return key
    if animal and key in ("main", "second"):
        main, second = BODY_COLOURS.get(animal) or ANIMALS[animal]
        return main if key == "main" else second
    return PALETTE[key]


def shape(prim, size, pos=(0, 0, 0), rot=(0, 0, 0), col="main", name=None):
    return {"prim": prim, "size": size, "pos": pos, "rot": rot, "col": col, "name": name}


def eyes(z, y, spread, size=0.12):
    return [shape("Sphere", (size, size, size), (spread, y, z), col="eye", name="EyeR"),
            shape("Sphere", (size, size, size), (-spread, y, z), col="eye", name="EyeL")]


def look_legs(style):
    if style == "frog":
        return [shape("Capsule", (0.3, 0.8, 0.3), (0.15, -0.35, -0.1), (25, 0, 0)),
                shape("Box", (0.45, 0.08, 0.6), (0.0, -0.42, 0.15), col="second", name="Foot")]
    if style == "thin":
        return [shape("Capsule", (0.14, 1.3, 0.14), (0.1, -0.65, 0)),
                shape("Sphere", (0.22, 0.22, 0.22), (0, 0.0, 0), col="second", name="Knee"),
                shape("Cone", (0.3, 0.12, 0.4), (0, -0.66, 0.1), (90, 0, 0), col="second",
                      name="Foot")]
    if style == "stumpy":
        return [shape("Cylinder", (0.5, 0.8, 0.5), (0.12, -0.4, 0)),
                shape("Cylinder", (0.56, 0.12, 0.56), (0, -0.38, 0), col="second", name="Toes")]
    if style == "hoof":
        return [shape("Capsule", (0.26, 1.0, 0.26), (0.1, -0.5, 0)),
                shape("Cylinder", (0.3, 0.16, 0.3), (0, -0.5, 0), col="second", name="Hoof")]
    looks = [shape("Capsule", (0.3, 0.9, 0.3), (0.1, -0.45, 0)),
             shape("Sphere", (0.38, 0.3, 0.45), (0, -0.42, 0.06), col="main", name="Paw")]
    if style == "paw":
        looks.append(shape("Box", (0.32, 0.06, 0.32), (0, 0.1, 0), col="second", name="Stripe"))
    return looks


def look_arms(style):
    base = [shape("Capsule", (0.26, 0.9, 0.26), (0.45, 0, 0.1), (0, 0, 90))]
    if style == "claw":
        return base + [
            shape("Cone", (0.22, 0.45, 0.22), (0.02, 0.42, 0.08), (0, 0, -20), col="second",
                  name="PincerTop"),
            shape("Cone", (0.2, 0.4, 0.2), (-0.08, 0.42, -0.08), (0, 0, 20), col="second",
                  name="PincerBottom")]
    if style == "blade":
        return base + [shape("Box", (0.08, 0.8, 0.18), (0, 0.6, 0), (0, 0, 15), col="second",
                             name="Blade")]
    if style == "fist":
        return base + [shape("Sphere", (0.5, 0.5, 0.5), (0, 0.5, 0), col="second", name="Fist")]
    return base + [shape("Sphere", (0.34, 0.34, 0.34), (0, 0.46, 0), col="second", name="Paw")]


def look_head(style):
    if style == "neck":
        return [shape("Cylinder", (0.3, 1.4, 0.3), (0, 0.7, 0.2), (-20, 0, 0)),
                shape("Box", (0.45, 0.4, 0.7), (0, 0.75, 0.2), col="main", name="Skull"),
                shape("Cylinder", (0.06, 0.25, 0.06), (0.12, 1.0, 0), col="second",
                      name="HornR"),
                shape("Cylinder", (0.06, 0.25, 0.06), (-0.12, 1.0, 0), col="second",
                      name="HornL")] + eyes(0.45, 0.85, 0.2, 0.08)
    if style == "jaw":
        return [shape("Box", (0.7, 0.55, 1.0), (0, 0.15, 0.5)),
                shape("Box", (0.6, 0.2, 0.85), (0, -0.35, 0.05), col="second", name="Jaw"),
                shape("Box", (0.56, 0.08, 0.7), (0, -0.25, 0.12), col="tooth", name="Teeth")] + \
            eyes(0.2, 0.2, 0.3)
    if style == "mecha":
        return [shape("Box", (0.75, 0.6, 0.9), (0, 0.15, 0.45)),
                shape("Box", (0.7, 0.15, 0.2), (0, 0.1, 0.4), col="second", name="Visor"),
                shape("Box", (0.6, 0.2, 0.7), (0, -0.35, 0.05), col="second", name="Jaw"),
                shape("Cylinder", (0.06, 0.3, 0.06), (0, 0.45, -0.2), col="second",
                      name="Antenna")]
    if style == "sword":
        return [shape("Sphere", (0.6, 0.6, 0.8), (0, 0.1, 0.35)),
                shape("Cone", (0.14, 1.4, 0.14), (0, 0.05, 1.05), (90, 0, 0), col="second",
                      name="Sword")] + eyes(0.25, 0.2, 0.22)
    look = [shape("Sphere", (0.75, 0.7, 0.75), (0, 0.1, 0.4))] + eyes(0.35, 0.2, 0.18)
    extra = {
        "cat": [shape("Cone", (0.2, 0.3, 0.12), (0.2, 0.4, -0.05), col="main", name="EarR"),
                shape("Cone", (0.2, 0.3, 0.12), (-0.2, 0.4, -0.05), col="main", name="EarL"),
                shape("Sphere", (0.12, 0.1, 0.1), (0, -0.05, 0.38), col="second", name="Nose")],
        "snout": [shape("Cylinder", (0.35, 0.3, 0.35), (0, -0.1, 0.4), (90, 0, 0),
                        col="second", name="Snout"),
                  shape("Sphere", (0.2, 0.2, 0.1), (0.25, 0.35, -0.05), name="EarR"),
                  shape("Sphere", (0.2, 0.2, 0.1), (-0.25, 0.35, -0.05), name="EarL")],
        "beak": [shape("Cone", (0.25, 0.45, 0.2), (0, -0.05, 0.5), (90, 0, 0), col="second",
                       name="Beak")],
        "pouch": [shape("Box", (0.2, 0.12, 0.9), (0, 0.0, 0.75), col="second", name="Beak"),
                  shape("Sphere", (0.24, 0.3, 0.7), (0, -0.15, 0.7), col="second",
                        name="Pouch")],
        "horns": [shape("Cone", (0.12, 0.5, 0.12), (0.18, 0.45, -0.15), (-30, 0, 0),
                        col="second", name="HornR"),
                  shape("Cone", (0.12, 0.5, 0.12), (-0.18, 0.45, -0.15), (-30, 0, 0),
                        col="second", name="HornL")],
        "antlers": [shape("Cylinder", (0.06, 0.6, 0.06), (0.2, 0.55, -0.1), (0, 0, -25),
                          col="second", name="AntlerR"),
                    shape("Cylinder", (0.06, 0.6, 0.06), (-0.2, 0.55, -0.1), (0, 0, 25),
                          col="second", name="AntlerL")],
        "tusks": [shape("Cylinder", (0.3, 0.25, 0.3), (0, -0.1, 0.4), (90, 0, 0),
                        col="second", name="Snout"),
                  shape("Cone", (0.08, 0.3, 0.08), (0.18, -0.1, 0.35), (-60, 0, 0),
                        col="tooth", name="TuskR"),
                  shape("Cone", (0.08, 0.3, 0.08), (-0.18, -0.1, 0.35), (-60, 0, 0),
                        col="tooth", name="TuskL")],
        "horn": [shape("Cone", (0.22, 0.5, 0.22), (0, 0.15, 0.45), (60, 0, 0), col="tooth",
                       name="Horn")],
        "trunk": [shape("Cylinder", (0.22, 0.8, 0.22), (0, -0.35, 0.45), (20, 0, 0),
                        name="Trunk"),
                  shape("Box", (0.08, 0.6, 0.5), (0.42, 0.05, -0.05), col="second",
                        name="EarR"),
                  shape("Box", (0.08, 0.6, 0.5), (-0.42, 0.05, -0.05), col="second",
                        name="EarL")],
        "brow": [shape("Box", (0.6, 0.12, 0.2), (0, 0.2, 0.3), col="second", name="Brow")],
        "alien": [shape("Cylinder", (0.04, 0.4, 0.04), (0.15, 0.5, 0), col="second",
                        name="AntennaR"),
                  shape("Cylinder", (0.04, 0.4, 0.04), (-0.15, 0.5, 0), col="second",
                        name="AntennaL")],
        "human": [shape("Box", (0.7, 0.2, 0.7), (0, 0.35, -0.05), col="second", name="Hair")],
        "huggy": [shape("Box", (0.55, 0.2, 0.1), (0, -0.15, 0.35), col="second", name="Mouth"),
                  shape("Box", (0.5, 0.06, 0.08), (0, -0.1, 0.38), col="tooth", name="Teeth")],
    }
    return look + extra.get(style, [])


def look_tail(style):
    if style == "fluffy":
        return [shape("Sphere", (0.5, 0.9, 0.5), (0, 0.45, -0.3), (-30, 0, 0))]
    if style == "flat":
        return [shape("Box", (0.45, 0.1, 0.8), (0, 0, -0.4), col="main")]
    if style == "stinger":
        return [shape("Capsule", (0.2, 0.9, 0.2), (0, 0.35, -0.3), (-40, 0, 0)),
                shape("Sphere", (0.22, 0.22, 0.22), (0, 0.45, 0), name="Segment"),
                shape("Cone", (0.12, 0.3, 0.12), (0, 0.6, 0.12), (60, 0, 0), col="second",
                      name="Sting")]
    if style == "fishtail":
        return [shape("Capsule", (0.25, 0.8, 0.25), (0, 0, -0.4), (90, 0, 0)),
                shape("Box", (0.08, 0.7, 0.3), (0, 0.25, -0.45), (25, 0, 0), col="second",
                      name="FinTop"),
                shape("Box", (0.08, 0.5, 0.3), (0, -0.25, -0.4), (-25, 0, 0), col="second",
                      name="FinBottom")]
    if style == "lizard":
        return [shape("Cone", (0.3, 1.2, 0.3), (0, 0, -0.6), (-90, 0, 0)),
                shape("Box", (0.05, 0.12, 0.8), (0, 0.12, -0.1), col="second", name="Ridge")]
    look = [shape("Capsule", (0.18, 1.0, 0.18), (0, 0.15, -0.5), (70, 0, 0))]
    if style == "striped":
        look.append(shape("Sphere", (0.24, 0.24, 0.24), (0, 0.5, 0), col="second", name="Tip"))
    return look


def look_wing(style):
    if style == "bat":
        return [shape("Box", (1.4, 0.05, 0.7), (0.75, 0.15, 0), (0, 0, 10)),
                shape("Cylinder", (0.05, 1.4, 0.05), (0, 0.05, 0.3), (0, 0, 90), col="second",
                      name="Finger")]
    if style == "flipper":
        return [shape("Box", (0.8, 0.08, 0.35), (0.4, 0.0, 0), (0, 0, -25)),
                shape("Box", (0.6, 0.09, 0.3), (0, -0.01, 0), col="second", name="Underside")]
    return [shape("Box", (1.4, 0.08, 0.7), (0.75, 0.15, 0), (0, 0, 10)),
            shape("Box", (0.6, 0.06, 0.55), (0.55, 0.0, -0.2), col="second",
                  name="Feathers")]


def look_fin(style):
    return [shape("Cone", (0.5, 0.7, 0.5), (0, 0.35, 0), (0, 0, 0), col="main"),
            shape("Box", (0.05, 0.4, 0.3), (0, 0.0, -0.2), col="second", name="Ridge")]


LOOKS = {"Legs": look_legs, "Arms": look_arms, "Head": look_head, "Tail": look_tail,
         "Wing": look_wing, "Fin": look_fin}


def mirror_shape(s):
    x, y, z = s["pos"]
    rx, ry, rz = s["rot"]
    m = dict(s)
    m["pos"] = (-x, y, z)
    m["rot"] = (rx, -ry, -rz)
    name = s["name"]
    if name and name.endswith("R"):
        m["name"] = name[:-1] + "L"
    elif name and name.endswith("L"):
        m["name"] = name[:-1] + "R"
    return m


def part_shapes(kind, style):
    return LOOKS[kind](style)
