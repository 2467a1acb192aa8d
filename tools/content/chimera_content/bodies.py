"""Body templates: torso geometry, its looks and the attachment points."""

from .catalogue import MIDDLE_POINTS, SIDE_POINTS
from .jsonbuild import comp, obj
from .looks import shape
from .parts import piece


def body_points(size, height):
    w, h, l = size
    middle = [(0, h * 0.3, l / 2), (0, h * 0.1, -l / 2), (0, h / 2, 0), (0, h / 2, l * 0.3)]
    right = [(w / 2, -h * 0.35, l * 0.32), (w / 2, -h * 0.35, -l * 0.32),
             (w / 2, h * 0.2, l * 0.38), (w / 2, h * 0.3, 0)]
    left = [(-x, y, z) for x, y, z in right]
    return middle, left, right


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
    return obj(name, [
        comp("Body", {"bodyJoints": families, "BodyName": body_name,
                      "myCollider": "Torso:BoxCollider"}),
        comp("RagdollHolder", {"Items": ["Torso"], "controller": "Fighter:AiController",
                               "bodyJointRig": "Torso:Rigidbody",
                               "closeAllObjectsOnStart": False, "rigs": [],
                               "CustomBehaviours": []}),
    ], [fighter, torso, points])
