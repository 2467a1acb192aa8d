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


def pair(prim, size, pos, rot=(0, 0, 0), col="main", name="Detail"):
    """A detail and its mirror image across the piece's middle (x = 0), named R and L."""
    x, y, z = pos
    rx, ry, rz = rot
    return [shape(prim, size, (x, y, z), rot, col, name + "R"),
            shape(prim, size, (-x, y, z), (rx, -ry, -rz), col, name + "L")]


def eyes(z, y, spread, size=0.12):
    """White eyeballs with dark pupils looking forward (+z); `size` is the pupil's."""
    white = size * 1.7
    return (pair("Sphere", (white, white, white * 0.8), (spread, y, z), col="white",
                 name="Eye") +
            pair("Sphere", (size, size, size * 0.6), (spread, y + size * 0.1, z + white * 0.38),
                 col="eye", name="Pupil"))


# Legs: the first shape is the shin; a thigh bulges above the knee and a foot closes it below.

def look_legs(style):
    if style == "frog":
        return [shape("Capsule", (0.3, 0.8, 0.3), (0.15, -0.35, -0.1), (25, 0, 0)),
                shape("Sphere", (0.46, 0.52, 0.5), (0, 0.16, -0.02), name="Thigh"),
                shape("Sphere", (0.12, 0.12, 0.08), (0.12, 0.24, 0.2), col="second",
                      name="SpotA"),
                shape("Sphere", (0.1, 0.1, 0.08), (-0.1, 0.08, 0.22), col="second",
                      name="SpotB"),
                shape("Sphere", (0.24, 0.2, 0.24), (0, -0.12, 0.02), name="Knee"),
                shape("Membrane", (0.55, 0.02, 0.62), (0.0, -0.42, 0.18), (0, -90, 0),
                      col="second", name="Foot")]
    if style == "thin":
        return [shape("Capsule", (0.14, 1.3, 0.14), (0.1, -0.65, 0)),
                shape("Sphere", (0.3, 0.42, 0.34), (0, 0.42, 0), name="Thigh"),
                shape("Sphere", (0.2, 0.2, 0.2), (0, -0.05, -0.03), col="second", name="Knee"),
                shape("Cone", (0.1, 0.36, 0.08), (0, -0.62, 0.16), (80, 0, 0), col="second",
                      name="ToeMid")] + \
            pair("Cone", (0.08, 0.3, 0.07), (0.09, -0.62, 0.12), (80, 0, -30), "second", "Toe")
    if style == "stumpy":
        return [shape("Cylinder", (0.5, 0.8, 0.5), (0.12, -0.4, 0)),
                shape("Sphere", (0.64, 0.52, 0.64), (0, 0.24, 0), name="Thigh"),
                shape("Cylinder", (0.56, 0.12, 0.56), (0, -0.36, 0), col="second", name="Sole"),
                shape("Sphere", (0.14, 0.12, 0.1), (0, -0.32, 0.25), col="tooth",
                      name="NailMid")] + \
            pair("Sphere", (0.13, 0.11, 0.1), (0.16, -0.32, 0.2), col="tooth", name="Nail")
    if style == "hoof":
        return [shape("Capsule", (0.26, 1.0, 0.26), (0.1, -0.5, 0)),
                shape("Sphere", (0.4, 0.55, 0.44), (0, 0.22, 0), name="Thigh"),
                shape("Sphere", (0.28, 0.24, 0.28), (0, -0.3, 0), name="Fetlock"),
                shape("Taper", (0.32, 0.2, 0.34), (0, -0.47, 0.02), col="second",
                      name="Hoof")]
    look = [shape("Capsule", (0.3, 0.9, 0.3), (0.1, -0.45, 0)),
            shape("Sphere", (0.44, 0.55, 0.46), (0, 0.18, 0), name="Thigh"),
            shape("Sphere", (0.38, 0.24, 0.48), (0, -0.4, 0.08), name="Paw")]
    return look + pair("Cone", (0.06, 0.12, 0.06), (0.1, -0.42, 0.32), (80, 0, 0), "tooth",
                       "Claw")


def look_arms(style):
    base = [shape("Capsule", (0.26, 0.9, 0.26), (0.45, 0, 0.1), (0, 0, 90)),
            shape("Sphere", (0.38, 0.46, 0.38), (0, -0.22, 0), name="UpperArm"),
            shape("Sphere", (0.24, 0.22, 0.24), (0, 0.06, 0), name="Elbow")]
    if style == "claw":
        return base + [
            shape("Sphere", (0.36, 0.3, 0.3), (0, 0.38, 0.02), col="main", name="Hand"),
            shape("Cone", (0.2, 0.5, 0.18), (0.02, 0.6, 0.1), (0, 0, -20), col="second",
                  name="PincerTop"),
            shape("Cone", (0.16, 0.42, 0.15), (-0.06, 0.56, -0.08), (0, 0, 20), col="second",
                  name="PincerBottom")]
    if style == "blade":
        return base + [shape("Cone", (0.12, 0.9, 0.22), (0.06, 0.72, 0), (0, 0, 15),
                             col="second", name="Blade"),
                       shape("Cone", (0.05, 0.14, 0.05), (-0.02, 0.6, 0.08), (0, 0, 60),
                             col="second", name="Spine")]
    if style == "fist":
        return base + [shape("Sphere", (0.52, 0.46, 0.5), (0, 0.5, 0), col="second",
                             name="Fist"),
                       shape("RoundBox", (0.44, 0.12, 0.4), (0, 0.72, 0.02), col="second",
                             name="Knuckles")]
    return base + [shape("Sphere", (0.34, 0.28, 0.36), (0, 0.46, 0), col="second", name="Paw"),
                   shape("Sphere", (0.12, 0.14, 0.12), (0.1, 0.58, 0.08), col="second",
                         name="Thumb")]


def look_head(style):
    if style == "neck":
        return [shape("Cylinder", (0.3, 1.4, 0.3), (0, 0.7, 0.2), (-20, 0, 0)),
                shape("Sphere", (0.44, 0.4, 0.62), (0, 0.78, 0.18), col="main", name="Skull"),
                shape("Sphere", (0.32, 0.26, 0.3), (0, 0.72, 0.44), col="second",
                      name="Muzzle"),
                shape("RoundBox", (0.06, 0.9, 0.1), (0, 0.1, -0.15), col="second",
                      name="Mane")] + \
            pair("Cylinder", (0.06, 0.24, 0.06), (0.1, 1.02, 0.05), (0, 0, -10), "second",
                 "Horn") + \
            pair("Sphere", (0.1, 0.1, 0.1), (0.12, 1.14, 0.05), col="second", name="Knob") + \
            pair("Sphere", (0.08, 0.22, 0.12), (0.22, 0.92, -0.02), (0, 0, -50), name="Ear") + \
            [shape("Sphere", (0.14, 0.14, 0.05), (0.12, 0.35 - 0.3 * i, 0.12 * (i % 2)),
                   col="second", name="Spot%d" % i) for i in range(3)] + \
            eyes(0.32, 0.86, 0.18, 0.07)
    if style == "jaw":
        return [shape("Box", (0.7, 0.55, 1.0), (0, 0.15, 0.5)),
                shape("RoundBox", (0.76, 0.58, 1.06), (0, 0.02, 0), name="Snout"),
                shape("RoundBox", (0.66, 0.22, 0.9), (0, -0.38, 0.02), col="second",
                      name="Jaw"),
                shape("RoundBox", (0.6, 0.06, 0.8), (0, -0.26, 0.08), col="tooth",
                      name="Teeth")] + \
            pair("Cone", (0.08, 0.14, 0.08), (0.25, -0.22, 0.4), (180, 0, 0), "tooth",
                 "Fang") + \
            pair("Sphere", (0.06, 0.04, 0.06), (0.12, 0.3, 0.5), col="eye", name="Nostril") + \
            eyes(0.0, 0.32, 0.26, 0.1)
    if style == "mecha":
        return [shape("Box", (0.75, 0.6, 0.9), (0, 0.15, 0.45)),
                shape("RoundBox", (0.8, 0.64, 0.96), (0, 0.02, 0), name="Shell"),
                shape("RoundBox", (0.72, 0.14, 0.24), (0, 0.12, 0.4), col="second",
                      name="Visor"),
                shape("RoundBox", (0.66, 0.2, 0.76), (0, -0.36, 0.05), col="second",
                      name="Jaw"),
                shape("Cylinder", (0.06, 0.3, 0.06), (0, 0.45, -0.2), col="second",
                      name="Antenna"),
                shape("Sphere", (0.12, 0.12, 0.12), (0, 0.62, -0.2), col="second",
                      name="AntennaTip")] + \
            pair("Cylinder", (0.2, 0.06, 0.2), (0.41, 0.05, 0.05), (0, 0, 90), "second", "Bolt")
    if style == "sword":
        return [shape("Sphere", (0.6, 0.6, 0.8), (0, 0.1, 0.35)),
                shape("Cone", (0.14, 1.4, 0.14), (0, 0.05, 1.05), (90, 0, 0), col="second",
                      name="Sword"),
                shape("Sphere", (0.5, 0.3, 0.66), (0, -0.14, 0.02), col="second",
                      name="Belly"),
                shape("Membrane", (0.5, 0.02, 0.5), (0, 0.36, -0.1), (0, 90, 90),
                      name="Crest")] + eyes(0.25, 0.1, 0.24, 0.09)
    look = [shape("Sphere", (0.75, 0.7, 0.75), (0, 0.1, 0.4))] + eyes(0.28, 0.12, 0.17, 0.1)
    muzzle = [shape("Sphere", (0.42, 0.28, 0.3), (0, -0.1, 0.28), col="cream", name="Muzzle")]
    nose = [shape("Sphere", (0.13, 0.09, 0.08), (0, -0.02, 0.42), col="black", name="Nose")]
    extra = {
        "cat": pair("Cone", (0.22, 0.3, 0.12), (0.2, 0.38, -0.05), (0, 0, -15), name="Ear") +
        pair("Cone", (0.12, 0.18, 0.06), (0.2, 0.36, 0.0), (0, 0, -15), "#F2A0B0", "InnerEar") +
        muzzle + [shape("Sphere", (0.13, 0.09, 0.08), (0, -0.02, 0.42), col="second",
                        name="Nose")],
        "snout": [shape("Sphere", (0.4, 0.32, 0.42), (0, -0.08, 0.3), col="second",
                        name="Snout"),
                  shape("Sphere", (0.14, 0.1, 0.1), (0, -0.02, 0.5), col="black",
                        name="Nose")] +
        pair("Sphere", (0.22, 0.24, 0.1), (0.26, 0.32, -0.05), (0, 0, -20), name="Ear") +
        pair("Sphere", (0.12, 0.12, 0.06), (0.26, 0.32, -0.01), (0, 0, -20), "second",
             "InnerEar"),
        "beak": [shape("Sphere", (0.36, 0.1, 0.42), (0, -0.04, 0.38), col="second",
                       name="Beak"),
                 shape("Sphere", (0.32, 0.08, 0.36), (0, -0.11, 0.36), col="second",
                       name="LowerBeak")],
        "pouch": [shape("Sphere", (0.2, 0.12, 0.95), (0, 0.0, 0.72), col="second", name="Beak"),
                  shape("Sphere", (0.24, 0.3, 0.7), (0, -0.15, 0.7), col="second",
                        name="Pouch")],
        "horns": pair("Cone", (0.13, 0.55, 0.13), (0.16, 0.42, -0.2), (-40, 0, -10), "second",
                      "Horn") +
        pair("Sphere", (0.26, 0.1, 0.14), (0.34, 0.18, -0.05), (0, 0, -30), name="Ear") +
        [shape("Sphere", (0.34, 0.26, 0.34), (0, -0.12, 0.28), name="Snout"),
         shape("Cone", (0.12, 0.26, 0.1), (0, -0.36, 0.22), (180, 0, 0), col="second",
               name="Beard")],
        "antlers": pair("Cylinder", (0.06, 0.6, 0.06), (0.2, 0.55, -0.1), (0, 0, -25),
                        "second", "Antler") +
        pair("Cylinder", (0.05, 0.3, 0.05), (0.3, 0.6, 0.0), (0, 0, 30), "second", "Tine") +
        pair("Sphere", (0.26, 0.1, 0.14), (0.34, 0.25, -0.05), (0, 0, -20), name="Ear") +
        [shape("Sphere", (0.3, 0.26, 0.32), (0, -0.12, 0.3), col="second", name="Muzzle"),
         shape("Sphere", (0.1, 0.08, 0.08), (0, -0.06, 0.46), col="black", name="Nose")],
        "tusks": [shape("Cylinder", (0.32, 0.25, 0.32), (0, -0.1, 0.4), (90, 0, 0),
                        col="second", name="Snout"),
                  shape("Cylinder", (0.26, 0.02, 0.26), (0, -0.1, 0.53), (90, 0, 0),
                        col="#C98A7A", name="Nose")] +
        pair("Cone", (0.08, 0.3, 0.08), (0.18, -0.1, 0.35), (-60, 0, 0), "tooth", "Tusk") +
        pair("Cone", (0.16, 0.26, 0.08), (0.22, 0.38, -0.05), (0, 0, -25), "second", "Ear"),
        "horn": [shape("Cone", (0.22, 0.5, 0.22), (0, 0.15, 0.45), (60, 0, 0), col="tooth",
                       name="Horn"),
                 shape("Cone", (0.14, 0.26, 0.14), (0, 0.3, 0.22), (40, 0, 0), col="tooth",
                       name="SmallHorn"),
                 shape("Sphere", (0.5, 0.36, 0.44), (0, -0.1, 0.24), name="Snout")] +
        pair("Cone", (0.12, 0.24, 0.08), (0.22, 0.38, -0.1), (0, 0, -20), "second", "Ear"),
        "trunk": [shape("Taper", (0.26, 0.8, 0.26), (0, -0.38, 0.42), (160, 0, 0),
                        name="Trunk")] +
        pair("Sphere", (0.08, 0.62, 0.52), (0.4, 0.05, -0.05), (0, 20, 0), "second", "Ear") +
        pair("Cone", (0.07, 0.34, 0.07), (0.14, -0.22, 0.34), (-120, 0, 0), "tooth", "Tusk"),
        "brow": [shape("RoundBox", (0.62, 0.14, 0.22), (0, 0.22, 0.26), col="second",
                       name="Brow"),
                 shape("Sphere", (0.46, 0.3, 0.3), (0, -0.14, 0.26), col="second",
                       name="Muzzle"),
                 shape("Sphere", (0.1, 0.06, 0.06), (0, -0.06, 0.4), col="black",
                       name="Nose")] +
        pair("Sphere", (0.12, 0.16, 0.08), (0.36, 0.08, 0), name="Ear"),
        "alien": pair("Cylinder", (0.04, 0.4, 0.04), (0.15, 0.5, 0), (0, 0, -15), "second",
                      "Antenna") +
        pair("Sphere", (0.12, 0.12, 0.12), (0.2, 0.7, 0), col="second", name="AntennaTip") +
        pair("Sphere", (0.2, 0.3, 0.1), (0.15, 0.1, 0.32), (0, 0, -30), "eye", "BigEye"),
        "human": [shape("RoundBox", (0.74, 0.22, 0.72), (0, 0.32, -0.06), col="second",
                        name="Hair"),
                  shape("Sphere", (0.1, 0.14, 0.1), (0, -0.02, 0.4), name="Nose"),
                  shape("RoundBox", (0.22, 0.04, 0.04), (0, -0.18, 0.35), col="#B5473A",
                        name="Mouth")] +
        pair("Sphere", (0.08, 0.16, 0.12), (0.37, 0.08, 0), name="Ear"),
        "huggy": [shape("RoundBox", (0.55, 0.2, 0.1), (0, -0.15, 0.35), col="second",
                        name="Mouth"),
                  shape("RoundBox", (0.5, 0.06, 0.08), (0, -0.1, 0.38), col="tooth",
                        name="Teeth")] +
        pair("Sphere", (0.14, 0.2, 0.1), (0.28, 0.34, -0.05), name="Ear"),
    }
    return look + extra.get(style, [])


def bands(count, first, step, size, col="second"):
    """Stripes round a limb or tail: flat rounded rings along its length (y)."""
    return [shape("RoundBox", size, (0, first + step * i, 0), col=col, name="Band%d" % i)
            for i in range(count)]


def look_tail(style):
    if style == "fluffy":
        return [shape("Sphere", (0.5, 0.9, 0.5), (0, 0.45, -0.3), (-30, 0, 0)),
                shape("Sphere", (0.58, 0.6, 0.56), (0, 0.22, -0.04), name="Tuft"),
                shape("Sphere", (0.4, 0.4, 0.4), (0, 0.44, -0.08), col="second", name="Tip")]
    if style == "flat":
        return [shape("Box", (0.45, 0.1, 0.8), (0, 0, -0.4), col="main"),
                shape("Sphere", (0.52, 0.14, 0.9), (0, 0, -0.02), name="Paddle")] + \
            [shape("RoundBox", (0.36, 0.15, 0.04), (0, 0, -0.1 - 0.2 * i), col="second",
                   name="Groove%d" % i) for i in range(2)]
    if style == "stinger":
        return [shape("Capsule", (0.2, 0.9, 0.2), (0, 0.35, -0.3), (-40, 0, 0)),
                shape("Sphere", (0.3, 0.26, 0.3), (0, -0.3, 0), name="SegmentA"),
                shape("Sphere", (0.27, 0.24, 0.27), (0, 0.0, 0), name="SegmentB"),
                shape("Sphere", (0.24, 0.22, 0.24), (0, 0.3, 0), name="SegmentC"),
                shape("Sphere", (0.22, 0.22, 0.22), (0, 0.48, 0.04), col="second",
                      name="Bulb"),
                shape("Cone", (0.1, 0.3, 0.1), (0, 0.6, 0.16), (60, 0, 0), col="second",
                      name="Sting")]
    if style == "fishtail":
        return [shape("Capsule", (0.25, 0.8, 0.25), (0, 0, -0.4), (90, 0, 0)),
                shape("Taper", (0.32, 0.8, 0.32), (0, 0.02, 0), (180, 0, 0), name="Stock"),
                shape("Membrane", (0.6, 0.02, 0.4), (0, -0.5, 0.22), (0, 90, 70),
                      col="second", name="FinTop"),
                shape("Membrane", (0.45, 0.02, 0.34), (0, -0.48, -0.18), (0, 90, 110),
                      col="second", name="FinBottom")]
    if style == "lizard":
        return [shape("Cone", (0.3, 1.2, 0.3), (0, 0, -0.6), (-90, 0, 0))] + \
            [shape("Cone", (0.06, 0.14, 0.1), (0, -0.3 + 0.25 * i, 0.12 - 0.03 * i),
                   (-80, 0, 0), col="second", name="Spike%d" % i) for i in range(3)] + \
            [shape("Cylinder", (0.24 - 0.06 * i, 0.05, 0.24 - 0.06 * i),
                   (0, -0.25 + 0.25 * i, 0), col="second", name="Band%d" % i) for i in range(2)]
    look = [shape("Capsule", (0.18, 1.0, 0.18), (0, 0.15, -0.5), (70, 0, 0)),
            shape("Taper", (0.24, 1.02, 0.24), (0, 0, 0), (180, 0, 0), name="Taper")]
    if style == "striped":
        look += bands(3, -0.22, 0.22, (0.22, 0.06, 0.22))
        look.append(shape("Sphere", (0.2, 0.22, 0.2), (0, -0.44, 0), col="second", name="Tip"))
    return look


def look_wing(style):
    if style == "bat":
        return [shape("Box", (1.4, 0.05, 0.7), (0.75, 0.15, 0), (0, 0, 10)),
                shape("Membrane", (1.6, 0.02, 0.95), (0.05, 0.03, -0.08), name="Skin"),
                shape("Cylinder", (0.05, 1.4, 0.05), (0, 0.05, 0.3), (0, 0, 90), col="second",
                      name="Finger"),
                shape("Cylinder", (0.04, 0.9, 0.04), (0.3, 0.05, -0.1), (0, 40, 90),
                      col="second", name="FingerB"),
                shape("Cone", (0.08, 0.16, 0.08), (0.0, 0.05, 0.4), (90, 0, 0), col="tooth",
                      name="Thumb")]
    if style == "flipper":
        return [shape("Box", (0.8, 0.08, 0.35), (0.4, 0.0, 0), (0, 0, -25)),
                shape("Sphere", (0.9, 0.1, 0.42), (0.02, 0.01, 0), name="Flipper"),
                shape("Sphere", (0.7, 0.1, 0.3), (0, -0.02, 0), col="second",
                      name="Underside")]
    return [shape("Box", (1.4, 0.08, 0.7), (0.75, 0.15, 0), (0, 0, 10)),
            shape("Membrane", (1.62, 0.02, 0.92), (0.08, 0.045, -0.06), name="Coverts"),
            shape("Membrane", (1.3, 0.02, 0.7), (0.22, -0.045, -0.2), col="second",
                  name="Feathers"),
            shape("Membrane", (1.3, 0.02, 0.7), (0.22, 0.05, -0.2), col="second",
                  name="FeathersTop")]


def look_fin(style):
    return [shape("Cone", (0.5, 0.7, 0.5), (0, 0.35, 0), (0, 0, 0), col="main"),
            shape("Membrane", (0.95, 0.02, 0.9), (0, 0.02, -0.2), (0, 0, 90), name="Blade"),
            shape("Sphere", (0.5, 0.14, 0.6), (0, -0.32, -0.05), col="second", name="Root")]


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


# Markings that belong to an animal rather than to a shape of part: a tiger's stripes.
MARKINGS = {
    ("Tiger", "Legs"): [shape("RoundBox", (0.46, 0.06, 0.4), (0, 0.24, 0), col="second",
                              name="StripeA"),
                        shape("RoundBox", (0.4, 0.06, 0.34), (0, 0.04, 0), col="second",
                              name="StripeB")],
    ("Tiger", "Head"): [shape("RoundBox", (0.1, 0.05, 0.3), (0, 0.34, 0.06), (-20, 0, 0),
                              col="second", name="Stripe")] +
    pair("RoundBox", (0.05, 0.18, 0.05), (0.3, 0.16, 0.16), (0, 0, 20), "second", "Cheek"),
}
# Shapes an animal goes without, and shapes it colours otherwise.
WITHOUT = {"Human": {"ClawR", "ClawL"}}
RECOLOUR = {("Human", "Paw"): "second"}


def part_shapes(kind, style, animal=None):
    shapes = [s for s in LOOKS[kind](style) if s["name"] not in WITHOUT.get(animal, ())]
    for s in shapes:
        s["col"] = RECOLOUR.get((animal, s["name"]), s["col"])
    return shapes + MARKINGS.get((animal, kind), [])
