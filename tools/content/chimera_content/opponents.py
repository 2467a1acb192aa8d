"""Opponents: their table, boss bites and the fighter trees built from them."""

from .bodies import body_geometry, body_points
from .jsonbuild import comp, display_name, obj
from .looks import mirror_shape, part_shapes
from .parts import fight_animator, part_behaviours, piece


# Opponents: regular ones fight four levels in a row, bosses one boss level each.
# (name, body, parts, moveSpeed, boss, OverrideHealth). Parts name catalogue entries; a part
# may be listed twice (a second pair of legs, a second head). A non-zero OverrideHealth (the
# fight's final figure) marks an opponent tuned by measurement with `chimera sim --sweep`: its
# body's shape or the way it moves and hits made it far harder than its numbers say, so it
# leaves the numeric order below.

OPPONENTS = [
    ("Pip", "Rabbit", ["RabbitLegs", "TigerTail"], -1.2, False, 0),
    ("Bruno", "Bear", ["RabbitLegs", "DogHead"], -1.3, False, 0),
    ("Duster", "Cougar", ["TigerLegs", "DogHead", "TigerTail"], -1.4, False, 0),
    ("Hopper", "Frog", ["FrogLegs", "DuckHead", "SquirrelTail"], -1.4, False, 0),
    ("Snapper", "Turtle", ["HorseLegs", "SharkHead", "PlatypusTail"], -1.5, False, 0),
    ("Tusk", "WildBoar", ["HorseLegs", "WildBoarHead", "IguanaTail", "SharkFin"], -1.5, False, 0),
    ("Dune", "Horse", ["CamelLegs", "PelicanHead", "IguanaTail", "CrabArms"], -1.6, False, 0),
    ("Frost", "Bear", ["TurtleLegs", "BearHead", "PlatypusTail", "BatWing"], -1.6, False, 140),
    ("Tundra", "Rhino", ["ElephantLegs", "RhinoHead", "IguanaTail", "CrabArms"], -1.7, False, 178),
    ("Ember", "Trex", ["OstrichLegs", "GiraffeHead", "ScorpionTail", "MantisArms"], -1.7, False, 180),
    ("Cinder", "Shark", ["TurtleLegs", "CrocodileHead", "CrocodileTail", "GorillaArms"],
     -1.8, False, 166),
    ("Magma", "Elephant", ["ElephantLegs", "SwordfishHead", "SharkTail", "GorillaArms"], -1.8,
     False, 112),
    # bosses
    ("KingBrute", "Bear", ["TigerLegs", "BearArms", "TigerHead"], -1.4, True, 0),
    ("SkyQueen", "Giraffe", ["HorseLegs", "EagleWing", "GoatHead", "SquirrelTail"], -1.5, True,
     0),
    ("SwampLord", "Frog", ["FrogLegs", "SharkHead", "CrabArms", "SharkFin"], -1.5, True, 125),
    ("DuneTyrant", "Trex", ["CamelLegs", "WildBoarHead", "CrabArms", "IguanaTail"], -1.6, True,
     0),
    ("Sandstorm", "Rhino", ["FlamingoLegs", "BearHead", "BearArms", "PlatypusTail", "SharkFin"],
     -1.6, True, 0),
    ("DesertKhan", "Elephant", ["ElephantLegs", "ElephantHead", "CrabArms", "ScorpionTail"],
     -1.7, True, 0),
    ("IceGolem", "Bear", ["ElephantLegs", "GiraffeHead", "MantisArms", "ScorpionTail"], -1.7,
     True, 210),
    ("Avalanche", "Rhino", ["TurtleLegs", "CrocodileHead", "GorillaArms", "CrocodileTail"],
     -1.8, True, 160),
    ("Blizzard", "Elephant", ["ElephantLegs", "SwordfishHead", "GorillaArms", "SharkTail"],
     -1.8, True, 150),
    ("FireDrake", "Trex", ["OstrichLegs", "GorillaHead", "PegasusWing", "CrocodileTail"], -1.9,
     True, 172),
    ("Inferno", "Shark", ["ElephantLegs", "GorillaHead", "MantisArms", "TrexTail"], -2.0, True,
     180),
    ("VolcanoKing", "Elephant", ["OstrichLegs", "TrexHead", "GorillaArms", "IguanaTail"],
     -2.0, True, 150),
]

# A boss's own body bites: contact damage of its torso, whose record adds no health. Without it
# only a boss's parts hurt the player, and a crafted creature that meets it torso first takes
# almost nothing, so even a single part outlasts the boss. Regular opponents' bodies stay harmless.
BOSS_BITE = {
    "KingBrute": 10, "SkyQueen": 10, "SwampLord": 8, "DuneTyrant": 8, "Sandstorm": 6,
    "DesertKhan": 6, "IceGolem": 6, "Avalanche": 5, "Blizzard": 4, "FireDrake": 4,
    "Inferno": 2, "VolcanoKing": 2,
}


def bite_record(name, body_name):
    return obj(name + "Bite", [comp("PartData", {
        "_type": "Body", "_partType": "Fin", "_partName": body_name,
        "_name": display_name(name) + " body", "_damage": BOSS_BITE[name], "_health": 0})])


# The places an opponent's parts take, one part per place as on a crafted body (bodies.py).
POINT_PREFERENCE = {
    "Head": [("m", 0)], "Tail": [("m", 1)], "Fin": [("m", 2)],
    "Legs": [("s", 0), ("s", 1)], "Arms": [("s", 2), ("s", 3)], "Wing": [("s", 3), ("s", 2)],
}


def loosen(piece_tree):
    """Makes a piece's body dynamic (the pieces of crafted parts become so at fight start)."""
    for c in piece_tree["components"]:
        if c["type"] == "Rigidbody":
            c["fields"]["isKinematic"] = False


def opponent_behaviours(p, mirrored):
    """A piece's part behaviours, with the animator they drive from the moment they are created
    (the fight would only add it on the piece's first frame)."""
    behaviours = part_behaviours(p, mirrored)
    if not behaviours:
        return []
    return [comp("Animator", {"controller": fight_animator(p)})] + behaviours


def opponent_tree(opp, parts_by_asset, bodies):
    name, body_name, part_names, move_speed, boss, override = opp
    size, height, look = bodies[body_name]
    torso, _ = body_geometry(body_name, size, height, look, "Model/Torso:Rigidbody")
    # the torso hangs on the fighter's own body, not on itself
    joint = next(c for c in torso["components"] if c["type"] == "CharacterJoint")
    joint["fields"]["connectedBody"] = ":Rigidbody"
    if name in BOSS_BITE:
        torso["components"].append(comp("PartDataHolder", {"data": "@template:%sBite" % name}))
    middle, left, right = body_points(size, height)
    used = set()
    model_children = [torso]
    flags = {"hasWings": False, "hasFrogLegs": False}
    counts = {}
    for asset in part_names:
        p = parts_by_asset[asset]
        slot = next((s for s in POINT_PREFERENCE[p.kind] if s not in used), None)
        if slot is None:
            raise SystemExit("%s: no free point for %s" % (name, asset))
        used.add(slot)
        counts[asset] = counts.get(asset, 0) + 1
        suffix = "" if counts[asset] == 1 else str(counts[asset])
        shapes = part_shapes(p.kind, p.style, p.animal)
        holder = [comp("PartDataHolder", {"data": "@template:" + asset})]
        if slot[0] == "m":
            x, y, z = middle[slot[1]]
            model_children.append(piece(asset + suffix, p.kind, shapes, p.animal,
                                        (x, y + height, z), "Model/Torso:Rigidbody",
                                        holder + opponent_behaviours(p, False)))
        else:
            x, y, z = right[slot[1]]
            model_children.append(piece(asset + suffix + "R", p.kind, shapes, p.animal,
                                        (x, y + height, z), "Model/Torso:Rigidbody",
                                        holder + opponent_behaviours(p, False)))
            lx, ly, lz = left[slot[1]]
            model_children.append(piece(asset + suffix + "L", p.kind,
                                        [mirror_shape(s) for s in shapes], p.animal,
                                        (lx, ly + height, lz), "Model/Torso:Rigidbody",
                                        holder + opponent_behaviours(p, True)))
        if p.kind == "Wing":
            flags["hasWings"] = True
        if p.style == "frog":
            flags["hasFrogLegs"] = True
    fields = {"isPleyer": False, "isBoss": boss, "moveSpeed": move_speed}
    fields.update({k: v for k, v in flags.items() if v})
    if override:
        fields["OverrideHealth"] = override
    fields["useAxis"] = [1, 0, 0]
    constraints = 126 if flags["hasWings"] else 122 if flags["hasFrogLegs"] else 106
    components = [comp("AiController", fields), comp("AIAnimal"),
                  comp("Rigidbody", {"mass": 5, "isKinematic": True,
                                     "constraints": constraints})]
    if flags["hasFrogLegs"]:
        components.append(comp("FrogJumper"))
    # An opponent is a ragdoll like the player's creature: its pieces are dynamic, carried by the
    # fighter's root and holding it up, so a dead one falls loose onto the ground and stays there.
    for child in model_children:
        loosen(child)
    # The body faces +z. The fighter itself is turned a quarter towards the player, who comes
    # from -x: the walk step applies the fighter's right in its own axes, so only a quarter turn
    # makes a negative moveSpeed walk towards -x (unturned it walks away down the lane).
    model = obj("Model", children=model_children, scale=1.25 if boss else None)
    top = (size[1] / 2 + height + 1.2) * (1.25 if boss else 1)
    return obj(name, components, [model, obj("Ofset", position=(0, top, 0))],
               rotation=(0, -90, 0))


def opponent_totals(opp, parts_by_asset):
    _, _, part_names, _, _, override = opp
    health = sum(parts_by_asset[a].fight_health for a in part_names)
    damage = sum(parts_by_asset[a].fight_damage for a in part_names) + BOSS_BITE.get(opp[0], 0)
    # OverrideHealth is the fight's final figure; the game doubles the pieces' sum from level 2
    # on, where every opponent with an override fights, so halve it to compare.
    return (override / 2 if override else health), damage
