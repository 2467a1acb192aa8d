"""Body templates: torso geometry, its looks and the attachment points."""

from .catalogue import (
    MIDDLE_PLACES, MIDDLE_POINTS, POINTS_PER_PLACE, SIDE_PLACES, SIDE_POINTS)
from .jsonbuild import comp, obj, vec
from .looks import shape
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


def torso_details(look, size):
    w, h, l = size
    if look == "spots":
        return [shape("Box", (w * 1.02, 0.2, 0.25), (0, h * 0.15, l * (0.3 - 0.3 * i)),
                      col="second", name="Spot%d" % i) for i in range(3)]
    if look == "shell":
        return [shape("Sphere", (w * 1.1, h * 1.2, l * 1.05), (0, h * 0.35, 0), col="second",
                      name="Shell")]
    if look == "mane":
        return [shape("Box", (0.15, 0.25, l * 0.8), (0, h / 2 + 0.1, 0), col="second",
                      name="Mane")]
    if look == "plates":
        return [shape("Box", (w * 0.6, 0.1, l * 0.25), (0, h / 2 + 0.03, l * (0.25 - 0.25 * i)),
                      col="second", name="Plate%d" % i) for i in range(3)]
    return [shape("Box", (w * 0.8, 0.05, l * 0.7), (0, -h / 2 - 0.01, 0), col="second",
                  name="Belly")]


def body_geometry(animal, size, height, look, joint_to):
    """The torso piece and the attachment points, as children of a body's root."""
    torso_shapes = [shape("Box", size, (0, 0, 0), col="main")] + torso_details(look, size)
    torso = piece("Torso", "Body", torso_shapes, animal, offset=(0, height, 0), joint_to=joint_to,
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
