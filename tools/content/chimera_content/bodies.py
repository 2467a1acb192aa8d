"""Body templates: torso geometry, its looks and the attachment points."""

from .catalogue import (
    MIDDLE_PLACES, MIDDLE_POINTS, POINTS_PER_PLACE, SIDE_PLACES, SIDE_POINTS)
from .jsonbuild import comp, obj, vec
from .looks import pair, shape
from .parts import piece


# How far a place's two extra points sit from its own point: close enough that they are a
# placement's two nearest neighbours, far below the distance between places.
PLACE_SPREAD = 0.07


def body_points(size, height):
    """The attachment points, index for index: the places first (middle: head, tail, top; side:
    front legs, back legs, arms, wings), then each place's two neighbours in place order."""
    w, h, l = size
    d = PLACE_SPREAD
    middle_places = [((0, h * 0.3, l / 2), (0, 1, 0)), ((0, h * 0.1, -l / 2), (0, 1, 0)),
                     ((0, h / 2, 0), (0, 0, 1))]
    side_places = [((w / 2, -h * 0.35, l * 0.32), (0, 0, 1)),
                   ((w / 2, -h * 0.35, -l * 0.32), (0, 0, 1)),
                   ((w / 2, h * 0.2, l * 0.38), (0, 0, 1)), ((w / 2, h * 0.3, 0), (0, 0, 1))]
    def with_neighbours(places):
        points = [p for p, _ in places]
        for (x, y, z), (ax, ay, az) in places:
            points += [(x + ax * d, y + ay * d, z + az * d), (x - ax * d, y - ay * d, z - az * d)]
        return points
    middle = with_neighbours(middle_places)
    right = with_neighbours(side_places)
    left = [(-x, y, z) for x, y, z in right]
    return middle, left, right


def place_points(place, places):
    """The indexes of a place's points: its own, then its two neighbours."""
    first = places + place * (POINTS_PER_PLACE - 1)
    return [place] + list(range(first, first + POINTS_PER_PLACE - 1))


def place_of(index, places):
    """The place a point belongs to."""
    return index if index < places else (index - places) // (POINTS_PER_PLACE - 1)


def check_places(name, size):
    """Every point's two nearest neighbours are points of its own place, so one placement fills
    exactly one place; a body whose proportions break that fails the build."""
    middle, _, right = body_points(size, 0)
    problems = []
    for family, points, places in (("middle", middle, MIDDLE_PLACES),
                                   ("side", right, SIDE_PLACES)):
        for i, p in enumerate(points):
            order = sorted((j for j in range(len(points)) if j != i),
                           key=lambda j: (sum((a - b) ** 2 for a, b in zip(p, points[j])), j))
            if any(place_of(j, places) != place_of(i, places) for j in order[:2]):
                problems.append("%s: %s point %d reaches into another place" % (name, family, i))
    return problems


# The skin's margin on each side as a share of the box's edge: a round box rounds its edges
# with 0.18 of its size, so a corner of the box stays inside it from 0.09 on.
SKIN_MARGIN = 0.09


def torso_details(look, size):
    """The torso's marking by its look: spots, a shell, a mane, armour plates or a pale belly."""
    w, h, l = size
    if look == "spots":
        # (side, height, along) on the flanks as shares of the skin, then two on the back
        flank = [(0.28, 0.3, 0.36), (-0.05, -0.05, 0.3), (0.2, -0.35, 0.34), (-0.2, 0.32, 0.26)]
        back = [(0.1, 0.34), (-0.3, 0.3)]
        out = []
        for i, (fy, fz, d) in enumerate(flank):
            out += [shape("Sphere", (0.06, d, d), (side * (w / 2 + 0.01), h * fy, l * fz),
                          col="second", name="Spot%d%s" % (i, "RL"[side < 0]))
                    for side in (1, -1)]
        out += [shape("Sphere", (d, 0.06, d), (0, h / 2 + 0.01, l * fz), col="second",
                      name="BackSpot%d" % i) for i, (fz, d) in enumerate(back)]
        return out
    if look == "shell":
        return [shape("Sphere", (w * 1.1, h * 1.2, l * 1.05), (0, h * 0.35, 0), col="second",
                      name="Shell"),
                shape("RoundBox", (w * 1.16, 0.1, l * 1.1), (0, h * 0.08, 0), col="second",
                      name="Rim")] + \
            [shape("Sphere", (w * 0.32, 0.12, l * 0.3), (x * w * 0.25, h * 0.93, z * l * 0.27),
                   col="main", name="Scute%d" % i)
             for i, (x, z) in enumerate(((0, 0), (1, 1), (-1, 1), (1, -1), (-1, -1)))]
    if look == "mane":
        return [shape("RoundBox", (0.16, 0.26, l * 0.8), (0, h / 2 + 0.1, 0.05), col="second",
                      name="Mane"),
                shape("Sphere", (w * 0.8, 0.08, l * 0.8), (0, -h / 2, 0), col="second",
                      name="Belly")]
    if look == "plates":
        return [shape("RoundBox", (w * 0.7, 0.12, l * 0.24),
                      (0, h / 2 + 0.05, l * (0.28 - 0.28 * i)), col="second",
                      name="Plate%d" % i) for i in range(3)] + \
            [shape("RoundBox", (w + 0.1, h * 0.9, 0.05), (0, -0.02, l * (0.15 - 0.3 * i)),
                   col="second", name="Fold%d" % i) for i in range(2)]
    # flat patches on the chest and underneath: a belly that fills little of the screen
    return [shape("Sphere", (w * 0.66, h * 0.6, 0.08), (0, -h * 0.1, l / 2), col="cream",
                  name="Chest"),
            shape("Sphere", (w * 0.8, 0.08, l * 0.8), (0, -h / 2, 0), col="cream",
                  name="Belly")]


def animal_details(animal, size):
    """What makes a torso read as its animal beyond the marking: a neck, a fin, a ridge."""
    w, h, l = size
    if animal == "Giraffe":
        return [shape("Taper", (0.5, 1.4, 0.5), (0, h / 2 + 0.5, l / 2 - 0.2), (-25, 0, 0),
                      name="Neck"),
                shape("RoundBox", (0.08, 1.1, 0.1), (0, h / 2 + 0.5, l / 2 - 0.46), (-25, 0, 0),
                      col="second", name="NeckMane"),
                shape("Sphere", (0.18, 0.2, 0.05), (0.14, h / 2 + 0.45, l / 2 - 0.05),
                      (-25, 0, 0), col="second", name="NeckSpotR"),
                shape("Sphere", (0.18, 0.2, 0.05), (-0.14, h / 2 + 0.45, l / 2 - 0.05),
                      (-25, 0, 0), col="second", name="NeckSpotL")]
    if animal == "Frog":
        return pair("Sphere", (w * 0.2, h * 0.55, l * 0.6), (w / 2 - 0.04, -h * 0.2, -l * 0.12),
                    name="Haunch") + \
            [shape("Sphere", (w * 0.7, h * 0.5, 0.08), (0, -h * 0.18, l / 2), col="second",
                   name="Throat")] + \
            [shape("Sphere", (0.18, 0.08, 0.18), (x * w * 0.26, h / 2 + 0.04, z * l * 0.22),
                   col="second", name="Wart%d" % i)
             for i, (x, z) in enumerate(((1, 1), (-1, 0), (0.4, -1)))]
    if animal in ("Shark", "MechaShark"):
        return [shape("Membrane", (1.0, 0.02, 0.9), (0, h / 2 + 0.4, -0.05), (0, 0, 90),
                      name="DorsalFin"),
                shape("Sphere", (w * 0.9, 0.1, l * 0.9), (0, -h / 2, 0), col="second",
                      name="Belly"),
                shape("Sphere", (w * 0.7, h * 0.5, 0.08), (0, -h * 0.18, l / 2), col="second",
                      name="Throat")] + \
            [shape("RoundBox", (0.04, h * 0.4, 0.04), (sx * (w / 2 + 0.04), 0.05,
                                                      l * 0.3 - 0.12 * i),
                   col="eye", name="Gill%d%s" % (i, "RL"[sx < 0]))
             for i in range(2) for sx in (1, -1)]
    if animal == "Trex":
        return [shape("Cone", (0.16, 0.26, 0.2), (0, h / 2 + 0.1, l * (0.3 - 0.3 * i)),
                      col="second", name="Ridge%d" % i) for i in range(3)]
    if animal == "WildBoar":
        return [shape("Cone", (0.1, 0.24, 0.14), (0, h / 2 + 0.18, l * (0.3 - 0.2 * i)),
                      (-20, 0, 0), col="second", name="Bristle%d" % i) for i in range(4)]
    if animal == "Rabbit":
        return [shape("Sphere", (w * 0.7, h * 0.7, 0.2), (0, -h * 0.05, l / 2), col="white",
                      name="Chest")]
    if animal == "Bear":
        return [shape("Sphere", (w * 0.9, h * 0.4, l * 0.5), (0, h / 2 - 0.04, l * 0.28),
                      name="Hump")]
    return []


def torso_shapes(animal, size, look):
    """The torso's shapes: the collider's box first, then its skin, marking and animal details."""
    # A rounded skin just big enough to hide the box collider's corners; the markings sit on it.
    skin_size = tuple(round(e * (1 + 2 * SKIN_MARGIN) + 0.02, 3) for e in size)
    skin = shape("RoundBox", skin_size, col="main", name="Skin")
    return [shape("Box", size, (0, 0, 0), col="main"), skin] + \
        torso_details(look, skin_size) + animal_details(animal, skin_size)


def body_geometry(animal, size, height, look, joint_to):
    """The torso piece and the attachment points, as children of a body's root."""
    torso = piece("Torso", "Body", torso_shapes(animal, size, look), animal, offset=(0, height, 0), joint_to=joint_to,
                  extra=[comp("BodyPart", {"Type": "Default"})])
    middle, left, right = body_points(size, height)
    def family(prefix, points):
        return [obj("%s%d" % (prefix, i), position=(x, y + height, z))
                for i, (x, y, z) in enumerate(points)]
    points = obj("Points", children=family("Middle", middle) + family("Left", left) +
                 family("Right", right))
    return torso, points


# The player's fighter stands on the low side of the lane and its opponent on the high side, so
# a positive moveSpeed sends the knock-back and the death slide towards the low end, away from the
# opponent (the default of -1.5 would push the player into it).
PLAYER_MOVE_SPEED = 1.5


def body_template(name, animal, size, height, look, body_name):
    torso, points = body_geometry(animal, size, height, look, "Fighter:Rigidbody")
    fighter = obj("Fighter", [
        comp("AiController", {"isPleyer": True, "moveSpeed": PLAYER_MOVE_SPEED,
                              "useAxis": [1, 0, 0]}),
        comp("Rigidbody", {"mass": 5, "isKinematic": True, "constraints": 106}),
    ], active=False)
    families = [
        {"Type": "Middle", "Joints": ["Points/Middle%d" % i for i in range(MIDDLE_POINTS)]},
        {"Type": "Left", "Joints": ["Points/Left%d" % i for i in range(SIDE_POINTS)]},
        {"Type": "Right", "Joints": ["Points/Right%d" % i for i in range(SIDE_POINTS)]},
    ]
    # Crafting measures and snaps parts against a shape of the torso's own size that stays with
    # the body and is switched off at fight start; the torso's physical collider fights on.
    craft_shape = obj("CraftShape", [comp("BoxCollider", {"size": vec(*size)})],
                      position=(0, height, 0))
    return obj(name, [
        comp("Body", {"bodyJoints": families, "BodyName": body_name,
                      "myCollider": "CraftShape:BoxCollider"}),
        comp("RagdollHolder", {"Items": ["Torso"], "controller": "Fighter:AiController",
                               "bodyJointRig": "Torso:Rigidbody",
                               "closeAllObjectsOnStart": False, "rigs": [],
                               "CustomBehaviours": []}),
    ], [fighter, torso, craft_shape, points])
