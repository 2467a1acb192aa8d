"""Physical pieces, the part records and part templates (prefabs), and the parts' animators."""

from .catalogue import KINDS
from .jsonbuild import comp, display_name, obj, r3, vec
from .looks import colour, mirror_shape, part_shapes


# Animation controllers of the parts: one looping clip each that swings the piece about one
# axis (degrees) over `length` seconds, written to content/animators/. With PART_ANIMATORS off
# the part records name no controller (a still fight, for tests of the rest).
PART_ANIMATORS = True
ANIMATORS = {
    "LegWalk": ("x", 35, 0.6), "LegIdle": ("x", 6, 1.6), "FrogLegJump": ("x", 50, 0.8),
    "FrogLegIdle": ("x", 6, 1.6), "ArmSwing": ("z", 45, 0.7), "ArmIdle": ("z", 8, 1.8),
    "HeadBite": ("x", 20, 0.5), "HeadIdle": ("x", 5, 2.0), "TailWag": ("y", 30, 0.6),
    "TailIdle": ("y", 8, 2.0), "WingFlap": ("z", 40, 0.4), "WingIdle": ("z", 6, 1.6),
}

# What the fight drives on a piece's animator besides the walk's "Speed": a head's attack
# trigger, a wing's flap speed (1 moving, 0.5 standing) and a frog leg's hop cycle. A kind's
# crafting controller declares them too: it still plays on the fight's first frame.
FLOAT, BOOL, TRIGGER = "Float", "Bool", "Trigger"
DRIVEN = {
    "HeadBite": [("Attack", TRIGGER, 0)], "HeadIdle": [("Attack", TRIGGER, 0)],
    "WingFlap": [("WingSpeed", FLOAT, 0.5)], "WingIdle": [("WingSpeed", FLOAT, 0.5)],
    "FrogLegJump": [("FrogSpeed", FLOAT, 0), ("useEvent", BOOL, 0), ("Curve", FLOAT, 0)],
    "FrogLegIdle": [("FrogSpeed", FLOAT, 0), ("useEvent", BOOL, 0), ("Curve", FLOAT, 0)],
}
# The fight controllers whose cycle runs on a driven parameter instead of "Speed".
SPEED_PARAMETER = {"WingFlap": "WingSpeed", "FrogLegJump": "FrogSpeed"}
# The hop pushes off as the leg swings back through its rest pose, halfway through the cycle.
PUSH_OFF = 0.5

# Piece names, joint limits (low twist, high twist, swing; degrees) and masses per part kind.
PIECE_NAMES = {"Legs": "Leg", "Arms": "Arm", "Head": "Head", "Tail": "Tail", "Wing": "Wing",
               "Fin": "Fin"}
JOINT_LIMITS = {
    "Legs": (-30, 60, 30), "Arms": (-60, 90, 50), "Head": (-20, 30, 25), "Tail": (-40, 40, 40),
    "Wing": (-45, 45, 30), "Fin": (-10, 10, 10),
}
PIECE_MASS = {"Legs": 1.5, "Arms": 1.2, "Head": 2.0, "Tail": 0.8, "Wing": 0.6, "Fin": 0.5}


def collider_for(s):
    prim, size = s["prim"], s["size"]
    if prim == "Sphere":
        return comp("SphereCollider", {"radius": r3(max(size) / 2)})
    if prim in ("Capsule", "Cylinder"):
        return comp("CapsuleCollider", {"radius": r3(max(size[0], size[2]) / 2),
                                         "height": r3(max(size[1], size[0])), "direction": 1})
    return comp("BoxCollider", {"size": vec(*size)})


def mesh(s, animal):
    return [comp("MeshFilter", {"primitive": s["prim"], "size": vec(*s["size"])}),
            comp("MeshRenderer", {"color": colour(s["col"], animal)})]


def piece(name, kind, shapes, animal, offset=(0, 0, 0), joint_to=None, extra=None):
    """One physical piece: the first shape with collider, kinematic body and joint; the other
    shapes as children for looks only. `offset` places the piece (attachment point)."""
    main = shapes[0]
    px, py, pz = main["pos"]
    ox, oy, oz = offset
    children = []
    for s in shapes[1:]:
        sx, sy, sz = s["pos"]
        children.append(obj(s["name"] or "Detail", mesh(s, animal), position=(sx, sy, sz),
                            rotation=s["rot"]))
    low, high, swing = JOINT_LIMITS.get(kind, (-20, 20, 20))
    components = mesh(main, animal) + [
        collider_for(main),
        comp("Rigidbody", {"mass": PIECE_MASS.get(kind, 1.0), "isKinematic": True}),
        comp("CharacterJoint", {
            # the joint sits where the piece meets the body, which is the piece's origin
            "anchor": vec(-px, -py, -pz),
            "connectedBody": joint_to,
            "lowTwistLimit": {"limit": low}, "highTwistLimit": {"limit": high},
            "swing1Limit": {"limit": swing}, "swing2Limit": {"limit": swing}}),
    ]
    if extra:
        components += extra
    return obj(name, components, children, position=(ox + px, oy + py, oz + pz),
               rotation=main["rot"])


def fight_animator(p):
    return "FrogLegJump" if p.style == "frog" else KINDS[p.kind]["animator"]


def part_behaviours(p, mirrored):
    """The part behaviours on one piece, which the fight set-up creates: every wing animates and
    the first of a pair may fly; the first of a pair of frog legs hops, its mirror only animates."""
    if p.kind == "Wing":
        return [comp("WingFlyer", {"work": not mirrored})]
    if p.style == "frog":
        return [comp("FrogAnimatorEvent", {"isActv": not mirrored})]
    return []


def part_record(p):
    if p.kind == "Body":
        fields = {"_type": "Body", "_partType": "Fin", "_partName": p.animal,
                  "_name": display_name(p.asset), "_price": p.price, "_damage": p.damage,
                  "_health": p.health,
                  "PhysicsPrefab": "@template:" + p.asset + "Prefab",
                  "icon": "icons/" + p.asset, "bg": "bg/Body",
                  "siluete": "silhouettes/" + p.asset, "fillMethod": "Vertical",
                  "ItemType": p.item, "_OriginalUIScale": [1, 1, 1]}
        return obj(p.asset, [comp("PartData", fields)])
    k = KINDS[p.kind]
    fields = {
        "_type": k["role"], "_partType": p.kind, "_partName": p.animal,
        "_name": display_name(p.asset), "_price": p.price, "_damage": p.damage,
        "_health": p.health,
    }
    if k["animator"] and PART_ANIMATORS:
        fields["animator"] = fight_animator(p)
        fields["animatorStart"] = "FrogLegIdle" if p.style == "frog" else k["start"]
    fields["PhysicsPrefab"] = "@template:" + p.asset + "Prefab"
    fields["icon"] = "icons/" + p.asset
    fields["bg"] = "bg/" + p.kind
    fields["siluete"] = "silhouettes/" + p.asset
    fields["fillMethod"] = k["fill"]
    if p.item:
        fields["ItemType"] = p.item
    fields["_OriginalUIScale"] = [1.2, 1.2, 1.2]
    if p.kind == "Wing":
        # wings keep a flat pose while dragged so they read as wings, not as sticks
        fields["craftBlockRotation"] = True
        fields["craftOverrideRot"] = [0, 0, 10]
    if p.style == "neck" or p.kind == "Wing":
        fields["useAwayCamera"] = True
    if p.kind == "Legs":
        fields["positionOffSet3D"] = [0, -0.1, 0]
    return obj(p.asset, [comp("PartData", fields)])


def part_prefab(p):
    """The part's 3D object: a RagdollHolder over its pieces; a pair adds a mirrored copy under
    a child marked BodyPartInverse."""
    shapes = part_shapes(p.kind, p.style, p.animal)
    piece_name = PIECE_NAMES[p.kind]
    children = [piece(piece_name, p.kind, shapes, p.animal, extra=part_behaviours(p, False))]
    items = [piece_name]
    if p.paired:
        mirrored = [mirror_shape(s) for s in shapes]
        children.append(obj("Inverse", [comp("BodyPartInverse")],
                            [piece(piece_name, p.kind, mirrored, p.animal,
                                   extra=part_behaviours(p, True))]))
        items.append("Inverse/" + piece_name)
    behaviours = ["%s:%s" % (item, b["type"]) for item in items
                  for b in part_behaviours(p, False)]
    holder = comp("RagdollHolder", {"Items": items, "rigs": list(items),
                                    "CustomBehaviours": behaviours})
    return obj(p.asset + "Prefab", [holder], children)


def animator_files():
    """One controller per entry of ANIMATORS: a looping swing out, back past rest, and home."""
    files = {}
    for name, (axis, degrees, length) in sorted(ANIMATORS.items()):
        swing = [degrees if axis == a else 0 for a in "xyz"]
        back = [-v for v in swing]
        clip = {
            "name": name, "length": length, "loop": True, "tracks": [{
                "path": "", "property": "LocalRotation", "keys": [
                    {"time": 0, "value": [0, 0, 0], "interpolation": "Smooth"},
                    {"time": 0.25, "value": swing, "interpolation": "Smooth"},
                    {"time": 0.75, "value": back, "interpolation": "Smooth"},
                    {"time": 1, "value": [0, 0, 0], "interpolation": "Smooth"}]}]}
        state = {"name": name, "speedParameter": SPEED_PARAMETER.get(name, "Speed"), "clip": clip}
        states = [state]
        if name == "HeadBite":
            # each pass bites again while the attack trigger is set
            state["transitions"] = [{"destination": name, "hasExitTime": True, "exitTime": 1,
                                     "conditions": [{"mode": "If", "parameter": "Attack"}]}]
        if name == "FrogLegJump":
            # "Curve" tells where in the hop the leg is; the push-off fires only with "useEvent",
            # so a passive leg of the pair swings along without hopping
            clip["curves"] = [{"parameter": "Curve", "keys": [{"time": 0, "value": 0},
                                                              {"time": 1, "value": 1}]}]
            hop = dict(state, name="Hop", clip=dict(clip, events=[
                {"time": PUSH_OFF, "function": "ForceForUp"}]))
            state["transitions"] = [{"destination": "Hop", "conditions": [
                {"mode": "If", "parameter": "useEvent"}]}]
            hop["transitions"] = [{"destination": name, "conditions": [
                {"mode": "IfNot", "parameter": "useEvent"}]}]
            states.append(hop)
        parameters = [{"name": "Speed", "type": FLOAT, "defaultValue": 1}]
        parameters += [{"name": n, "type": t, "defaultValue": v}
                       for n, t, v in DRIVEN.get(name, [])]
        files["animators/%s.json" % name] = {
            "name": name, "parameters": parameters, "states": states}
    return files
