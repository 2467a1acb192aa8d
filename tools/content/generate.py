#!/usr/bin/env python3
"""Writes the game's content folder from the tables in this file.

    python3 tools/content/generate.py          # rewrite content/ and tools/content/BALANCE.md
    python3 tools/content/generate.py --check  # exit 1 when content/ is not what the tables give

Edit a table, re-run, and commit the JSON together with the table change. The output depends
on nothing but these tables, so two runs give byte-identical files.
"""
import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "content")
BALANCE = os.path.join(HERE, "BALANCE.md")

BUDGET = 175  # crafting currency per level
FIRST_UNLOCKED = 6  # regular parts on offer on a fresh install; each completed pair adds two
MIDDLE_POINTS = 4  # attachment points per family on every body
SIDE_POINTS = 4

# ---------------------------------------------------------------------------------------------
# Palette. One set of colours for creatures, scenery and UI, so everything reads as one game.

PALETTE = {
    "ink": "#2B2D42",  # outlines and dark text
    "cream": "#FFF6E5",
    "white": "#FFFFFF",
    "black": "#1A1A1A",
    "eye": "#141414",
    "tooth": "#F4F1E8",
    "panel": "#3D5A80",
    "panelDark": "#293D5C",
    "accent": "#EE6C4D",
    "gold": "#FFC94A",
    "green": "#5BBF5B",
    "red": "#E84545",
    "sky": "#98C1D9",
    "dim": "#000000B3",
}

# Source animals: main colour, second colour (stripes, spots, feet, beaks).
ANIMALS = {
    "Tiger": ("#F08A24", "#2B2D42"),
    "Giraffe": ("#E8B64C", "#8B5A2B"),
    "Bear": ("#6B4226", "#3E2614"),
    "Eagle": ("#5C4033", "#F2E8CF"),
    "Elephant": ("#9A9FA5", "#6E737A"),
    "Frog": ("#5DBB4A", "#C8E6A0"),
    "Horse": ("#8B5A2B", "#3B2A1A"),
    "Rabbit": ("#D9D4CC", "#F2B8C6"),
    "Rhino": ("#8C8C8C", "#5F5F5F"),
    "Trex": ("#4E8B3A", "#2F5A22"),
    "Turtle": ("#6FA34A", "#8A6A3A"),
    "WildBoar": ("#5A3E2B", "#2E1F14"),
    "Pegasus": ("#F5F5FA", "#B9C6F0"),
    "Shark": ("#6C8EA8", "#E9EEF2"),
    "Goat": ("#E6DED1", "#7A6A55"),
    "Flamingo": ("#F28CB1", "#2B2D42"),
    "Deer": ("#A86B3C", "#F2E8CF"),
    "Scorpion": ("#3B3B3B", "#C0392B"),
    "Mantis": ("#8BC34A", "#4E7A22"),
    "Duck": ("#F2F2F2", "#F5A623"),
    "Swordfish": ("#3C6E9E", "#D6E4F0"),
    "Bat": ("#3A3042", "#1E1824"),
    "Platypus": ("#7B5B3A", "#2B2D42"),
    "Crocodile": ("#4F6B3A", "#C9C08A"),
    "Camel": ("#D2A86A", "#A07B48"),
    "Alien": ("#7CE07C", "#2B2D42"),
    "Cat": ("#B0B0B0", "#F2B8C6"),
    "Dog": ("#C8965A", "#5A3E2B"),
    "Gorilla": ("#3E3E44", "#1E1E22"),
    "Iguana": ("#5FAE6E", "#2F6B3A"),
    "Ostrich": ("#5A4A3A", "#F2C9A0"),
    "Penguin": ("#2B2D42", "#FFFFFF"),
    "Pelican": ("#F2F2F2", "#F5A623"),
    "Crab": ("#E0533D", "#8E2A1C"),
    "Squirrel": ("#B5651D", "#F2D2A9"),
    "Human": ("#F1C27D", "#5A3E2B"),
    "MechaCobra": ("#4A6C8C", "#FF8A3D"),
    "MechaScorpion": ("#5D6D7E", "#FF8A3D"),
    "MechaShark": ("#7D8C99", "#FF8A3D"),
    "MechaTrex": ("#6E7F5E", "#FF8A3D"),
    "Huggy": ("#2F6FE0", "#E84545"),
}

# Part kinds: body role, win-panel fill, fight and crafting animation controllers.
KINDS = {
    "Legs": {"role": "Leg", "fill": "Vertical", "animator": "LegWalk", "start": "LegIdle"},
    "Arms": {"role": "Arm", "fill": "Horizontal", "animator": "ArmSwing", "start": "ArmIdle"},
    "Head": {"role": "Head", "fill": "Radial360", "animator": "HeadBite", "start": "HeadIdle"},
    "Tail": {"role": "Tail", "fill": "Horizontal", "animator": "TailWag", "start": "TailIdle"},
    "Wing": {"role": "Wing", "fill": "Horizontal", "animator": "WingFlap", "start": "WingIdle"},
    "Fin": {"role": "Body", "fill": "Vertical", "animator": "", "start": ""},
}
PAIRED = {"Legs", "Arms", "Wing"}

# Animation controllers of the parts: one looping clip each that swings the piece about one
# axis (degrees) over `length` seconds, written to content/animators/. With PART_ANIMATORS off
# the part records name no controller (a still fight, for tests of the rest).
PART_ANIMATORS = True
ANIMATORS = {
    "LegWalk": ("x", 35, 0.6), "LegIdle": ("x", 6, 1.6), "FrogLegJump": ("x", 50, 0.8),
    "ArmSwing": ("z", 45, 0.7), "ArmIdle": ("z", 8, 1.8), "HeadBite": ("x", 20, 0.5),
    "HeadIdle": ("x", 5, 2.0), "TailWag": ("y", 30, 0.6), "TailIdle": ("y", 8, 2.0),
    "WingFlap": ("z", 40, 0.4), "WingIdle": ("z", 6, 1.6),
}

# ---------------------------------------------------------------------------------------------
# The regular catalogue in unlock order: the shop offers the first FIRST_UNLOCKED entries, and
# every second won level adds the next two. (animal, kind, price, damage, health, look)
# Stats are per piece: a paired part brings two pieces into the fight.

REGULAR_PARTS = [
    ("Tiger", "Legs", 40, 3, 12, "paw"),
    ("Tiger", "Head", 35, 7, 10, "cat"),
    ("Bear", "Arms", 45, 6, 10, "paw"),
    ("Tiger", "Tail", 25, 4, 7, "striped"),
    ("Dog", "Head", 30, 6, 9, "snout"),
    ("Rabbit", "Legs", 35, 2, 11, "paw"),
    # pair 1
    ("Cat", "Head", 35, 8, 11, "cat"),
    ("Horse", "Legs", 40, 4, 14, "hoof"),
    # pair 2
    ("Eagle", "Wing", 50, 4, 10, "feather"),
    ("Duck", "Head", 30, 7, 10, "beak"),
    # pair 3
    ("Goat", "Head", 35, 9, 12, "horns"),
    ("Squirrel", "Tail", 25, 5, 9, "fluffy"),
    # pair 4
    ("Frog", "Legs", 40, 4, 15, "frog"),
    ("Penguin", "Wing", 45, 4, 12, "flipper"),
    # pair 5
    ("Shark", "Fin", 30, 7, 12, "fin"),
    ("Shark", "Head", 40, 12, 13, "jaw"),
    # pair 6
    ("Crab", "Arms", 45, 8, 12, "claw"),
    ("Platypus", "Tail", 25, 6, 11, "flat"),
    # pair 7
    ("Deer", "Head", 35, 11, 14, "antlers"),
    ("Flamingo", "Legs", 35, 5, 15, "thin"),
    # pair 8
    ("WildBoar", "Head", 40, 13, 16, "tusks"),
    ("Iguana", "Tail", 25, 7, 12, "lizard"),
    # pair 9
    ("Camel", "Legs", 40, 5, 19, "hoof"),
    ("Pelican", "Head", 35, 12, 15, "pouch"),
    # pair 10
    ("Bat", "Wing", 45, 6, 14, "bat"),
    ("Bear", "Head", 40, 14, 18, "snout"),
    # pair 11
    ("Rhino", "Head", 45, 17, 20, "horn"),
    ("Turtle", "Legs", 40, 5, 22, "stumpy"),
    # pair 12
    ("Elephant", "Head", 50, 17, 25, "trunk"),
    ("Elephant", "Legs", 45, 6, 24, "stumpy"),
    # pair 13
    ("Giraffe", "Head", 45, 18, 22, "neck"),
    ("Ostrich", "Legs", 40, 7, 22, "thin"),
    # pair 14
    ("Mantis", "Arms", 45, 12, 16, "blade"),
    ("Scorpion", "Tail", 35, 13, 16, "stinger"),
    # pair 15
    ("Crocodile", "Head", 50, 22, 25, "jaw"),
    ("Crocodile", "Tail", 35, 12, 20, "lizard"),
    # pair 16
    ("Gorilla", "Arms", 50, 14, 20, "fist"),
    ("Gorilla", "Head", 45, 20, 26, "brow"),
    # pair 17
    ("Swordfish", "Head", 45, 25, 22, "sword"),
    ("Shark", "Tail", 35, 14, 20, "fishtail"),
    # pair 18
    ("Pegasus", "Wing", 55, 9, 22, "feather"),
    ("Alien", "Head", 50, 26, 28, "alien"),
    # pair 19
    ("Trex", "Head", 55, 30, 32, "jaw"),
    ("Trex", "Tail", 40, 16, 24, "lizard"),
]

# Special parts, unlocked by a rewarded video or the prize wheel; the asset name is the item.
SPECIAL_PARTS = [
    ("HumanHead", "Human", "Head", 45, 24, 30, "human"),
    ("MechaSharkHead", "MechaShark", "Head", 55, 32, 32, "mecha"),
    ("MechaScorpionTail", "MechaScorpion", "Tail", 40, 18, 26, "stinger"),
    ("MechaSharkBody", "MechaShark", "Body", 0, 0, 40, "body"),
    ("HumanArms", "Human", "Arms", 45, 14, 20, "paw"),
    ("MechaCobraHead", "MechaCobra", "Head", 55, 30, 34, "mecha"),
    ("MechaTrexLegs", "MechaTrex", "Legs", 50, 9, 28, "stumpy"),
    ("HumanLegs", "Human", "Legs", 40, 6, 22, "paw"),
    ("MechaSharkTail", "MechaShark", "Tail", 40, 17, 26, "fishtail"),
    ("MechaTrexHead", "MechaTrex", "Head", 60, 36, 36, "mecha"),
    ("HuggyHead", "Huggy", "Head", 50, 30, 34, "huggy"),
]

# ---------------------------------------------------------------------------------------------
# Base bodies in BodyType order: torso size (width x, height y, length z; the body faces +z),
# torso height above ground, and extra looks on the torso (kind, colour key).

BODIES = [
    ("Giraffe", (0.9, 0.8, 1.6), 1.6, "spots"),
    ("Frog", (1.2, 0.7, 1.2), 0.8, "belly"),
    ("Shark", (0.9, 0.9, 2.0), 1.0, "belly"),
    ("Trex", (1.0, 1.1, 1.6), 1.4, "belly"),
    ("Turtle", (1.2, 0.6, 1.4), 0.8, "shell"),
    ("Rhino", (1.2, 1.0, 1.9), 1.2, "plates"),
    ("Horse", (0.8, 0.9, 1.8), 1.5, "mane"),
    ("Bear", (1.2, 1.1, 1.5), 1.2, "belly"),
    ("Rabbit", (0.8, 0.8, 1.0), 0.8, "belly"),
    ("Cougar", (0.8, 0.7, 1.6), 1.1, "belly"),
    ("WildBoar", (1.0, 0.9, 1.4), 0.9, "mane"),
    ("Elephant", (1.5, 1.4, 2.0), 1.7, "plates"),
]
BODY_COLOURS = {"Cougar": ("#C49A6C", "#F2E0C4")}
SPECIAL_BODY = ("MechaSharkBody", "MechaShark", (1.0, 1.0, 2.1), 1.1, "plates")

# ---------------------------------------------------------------------------------------------
# Opponents: regular ones fight four levels in a row, bosses one boss level each.
# (name, body, parts, moveSpeed, boss, OverrideHealth). Parts name catalogue entries; a part
# may be listed twice (a second pair of legs, a second head). A non-zero OverrideHealth (the
# fight's final figure) marks an opponent tuned by measurement with `chimera sim --sweep`: its
# body's shape made it far harder than its numbers say, so it leaves the numeric order below.

OPPONENTS = [
    ("Pip", "Rabbit", ["RabbitLegs", "TigerTail"], -1.2, False, 0),
    ("Bruno", "Bear", ["RabbitLegs", "DogHead"], -1.3, False, 0),
    ("Duster", "Cougar", ["TigerLegs", "DogHead", "TigerTail"], -1.4, False, 0),
    ("Hopper", "Frog", ["FrogLegs", "DuckHead", "SquirrelTail"], -1.4, False, 0),
    ("Snapper", "Turtle", ["HorseLegs", "SharkHead", "PlatypusTail"], -1.5, False, 0),
    ("Tusk", "WildBoar", ["HorseLegs", "WildBoarHead", "IguanaTail", "SharkFin"], -1.5, False, 0),
    ("Dune", "Horse", ["CamelLegs", "PelicanHead", "IguanaTail", "CrabArms"], -1.6, False, 0),
    ("Frost", "Bear", ["TurtleLegs", "BearHead", "PlatypusTail", "BatWing"], -1.6, False, 0),
    ("Tundra", "Rhino", ["ElephantLegs", "RhinoHead", "IguanaTail", "CrabArms"], -1.7, False, 0),
    ("Ember", "Trex", ["OstrichLegs", "GiraffeHead", "ScorpionTail", "MantisArms"], -1.7, False,
     0),
    ("Cinder", "Shark", ["ElephantLegs", "CrocodileHead", "CrocodileTail", "GorillaArms"],
     -1.8, False, 180),
    ("Magma", "Elephant", ["ElephantLegs", "SwordfishHead", "SharkTail", "GorillaArms"], -1.8,
     False, 220),
    # bosses
    ("KingBrute", "Bear", ["TigerLegs", "BearArms", "TigerHead"], -1.4, True, 0),
    ("SkyQueen", "Giraffe", ["HorseLegs", "EagleWing", "GoatHead", "SquirrelTail"], -1.5, True,
     0),
    ("SwampLord", "Frog", ["FrogLegs", "SharkHead", "CrabArms", "SharkFin"], -1.5, True, 125),
    ("DuneTyrant", "Trex", ["CamelLegs", "WildBoarHead", "CrabArms", "IguanaTail"], -1.6, True,
     0),
    ("Sandstorm", "Rhino", ["TurtleLegs", "RhinoHead", "BearArms", "PlatypusTail", "SharkFin"],
     -1.6, True, 0),
    ("DesertKhan", "Elephant", ["ElephantLegs", "ElephantHead", "CrabArms", "ScorpionTail"],
     -1.7, True, 0),
    ("IceGolem", "Bear", ["ElephantLegs", "GiraffeHead", "MantisArms", "ScorpionTail"], -1.7,
     True, 0),
    ("Avalanche", "Rhino", ["TurtleLegs", "CrocodileHead", "GorillaArms", "CrocodileTail"],
     -1.8, True, 160),
    ("Blizzard", "Elephant", ["ElephantLegs", "SwordfishHead", "GorillaArms", "SharkTail"],
     -1.8, True, 0),
    ("FireDrake", "Trex", ["OstrichLegs", "AlienHead", "PegasusWing", "TrexTail"], -1.9, True,
     180),
    ("Inferno", "Shark", ["ElephantLegs", "GorillaHead", "MantisArms", "TrexTail"], -2.0, True,
     200),
    ("VolcanoKing", "Elephant", ["ElephantLegs", "TrexHead", "GorillaArms", "CrocodileTail"],
     -2.0, True, 0),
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


# Themed level scenes in build order, with the levels each plays and its look.
THEMES = [
    {"name": "Meadow", "levels": (1, 15), "lane": (-8, 8), "ground": "#7BC96F",
     "sky": "#9FD8F5", "scenery": "trees"},
    {"name": "Desert", "levels": (16, 30), "lane": (-9, 9), "ground": "#E6C27A",
     "sky": "#F7D9A8", "scenery": "cacti"},
    {"name": "Snow", "levels": (31, 45), "lane": (-8, 8), "ground": "#EEF4F8",
     "sky": "#C9DDF0", "scenery": "pines"},
    {"name": "Volcano", "levels": (46, 60), "lane": (-7, 7), "ground": "#5B4A45",
     "sky": "#F2A07B", "scenery": "rocks"},
]
TOTAL_LEVELS = 60
BOSS_EVERY = 5

# The prize wheel's sets in the order the game hands them out: the winner, then four others.
PRIZE_SETS = [
    ("HumanHead", ["MechaSharkHead", "MechaTrexLegs", "HuggyHead", "HumanLegs"]),
    ("MechaSharkHead", ["HumanArms", "MechaCobraHead", "MechaSharkTail", "MechaTrexHead"]),
    ("MechaTrexLegs", ["HumanHead", "MechaScorpionTail", "HuggyHead", "MechaSharkBody"]),
    ("HuggyHead", ["MechaSharkTail", "HumanLegs", "MechaCobraHead", "MechaTrexHead"]),
    ("MechaSharkBody", ["MechaScorpionTail", "HumanArms", "MechaSharkHead", "MechaTrexLegs"]),
]

# Reminder notifications: delay unit and count; the texts are for the people editing the list.
NOTIFICATIONS = [
    ("Hours", 24, "New parts \U0001F408", "You have new parts! Come and get them."),
    ("Days", 3, "Where are u ? \U0001F98D", "Gorilla head and shark tail missed you."),
    ("Days", 7, "Wooow !! \U0001F98F",
     "A new animal has been discovered! Rhino-legged squirrel-tailed shark!! You should try "
     "this."),
]

# Publisher settings: stand-in ids for the local ad network doubles; nothing here is a real key.
def provider_ids(network):
    ids = {}
    for os_name in ("Android", "IOS"):
        app = "AppId" + os_name
        ids[app] = "chimera-local-%s-app-%s" % (network, os_name.lower())
        for ad in ("banner", "interstitial", "rewardedVideo", "appOpen"):
            ids["%sPlacementId%s" % (ad, os_name)] = "chimera-local-%s-%s-%s" % (
                network, ad.lower(), os_name.lower())
    order = ["AppIdAndroid", "bannerPlacementIdAndroid", "interstitialPlacementIdAndroid",
             "rewardedVideoPlacementIdAndroid", "appOpenPlacementIdAndroid", "AppIdIOS",
             "bannerPlacementIdIOS", "interstitialPlacementIdIOS", "rewardedVideoPlacementIdIOS",
             "appOpenPlacementIdIOS"]
    return {k: ids[k] for k in order}


TEST_GROUPS = [
    # group 1: the default pairing, ironSource for full-screen ads
    {"isBannerEnabled": True, "isInterstitialEnabled": True, "interstitialCooldown": 30,
     "isRewardedVideoEnabled": True, "isAdjoeEnabled": False},
    # group 2: AdMob first with adjoe as the fallback
    {"isBannerEnabled": True, "isInterstitialEnabled": True, "interstitialCooldown": 30,
     "isRewardedVideoEnabled": True, "isAdjoeEnabled": True, "isAdmobOnlyBanner": True},
    # group 3: longer cooldown, blocked play without a connection
    {"isBannerEnabled": False, "isInterstitialEnabled": True, "interstitialCooldown": 45,
     "isRewardedVideoEnabled": True, "isInternetConnectionCheckEnabled": True,
     "shouldCheckInternetOnInitialization": True, "shouldCheckInternetOnLevelEvents": True},
]

# ---------------------------------------------------------------------------------------------
# Helpers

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


def colour(key, animal=None):
    if key.startswith("#"):
        return key
    if animal and key in ("main", "second"):
        main, second = BODY_COLOURS.get(animal) or ANIMALS[animal]
        return main if key == "main" else second
    return PALETTE[key]


# ---------------------------------------------------------------------------------------------
# 3D pieces from primitives. A look is a list of shapes (primitive, size, position, rotation,
# colour key); the first is the piece itself and carries the collider, the rest are children.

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


def part_shapes(kind, style):
    return LOOKS[kind](style)


# ---------------------------------------------------------------------------------------------
# Catalogue records

class Part:
    def __init__(self, asset, animal, kind, price, damage, health, style, item=None):
        self.asset, self.animal, self.kind = asset, animal, kind
        self.price, self.damage, self.health, self.style = price, damage, health, style
        self.item = item

    @property
    def paired(self):
        return self.kind in PAIRED

    @property
    def pieces(self):
        return 2 if self.paired else 1

    @property
    def fight_health(self):
        return self.health * self.pieces

    @property
    def fight_damage(self):
        return self.damage * self.pieces


def regular_parts():
    parts = []
    for animal, kind, price, damage, health, style in REGULAR_PARTS:
        parts.append(Part(animal + kind, animal, kind, price, damage, health, style))
    return parts


def special_parts():
    return [Part(asset, animal, kind, price, damage, health, style, item=asset)
            for asset, animal, kind, price, damage, health, style in SPECIAL_PARTS]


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
        animator = "FrogLegJump" if p.style == "frog" else k["animator"]
        fields["animator"] = animator
        fields["animatorStart"] = k["start"]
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
    shapes = part_shapes(p.kind, p.style)
    piece_name = PIECE_NAMES[p.kind]
    children = [piece(piece_name, p.kind, shapes, p.animal)]
    items = [piece_name]
    if p.paired:
        mirrored = [mirror_shape(s) for s in shapes]
        children.append(obj("Inverse", [comp("BodyPartInverse")],
                            [piece(piece_name, p.kind, mirrored, p.animal)]))
        items.append("Inverse/" + piece_name)
    holder = comp("RagdollHolder", {"Items": items, "rigs": list(items), "CustomBehaviours": []})
    return obj(p.asset + "Prefab", [holder], children)


# ---------------------------------------------------------------------------------------------
# Bodies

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


# ---------------------------------------------------------------------------------------------
# Opponents

POINT_PREFERENCE = {
    "Head": [("m", 0), ("m", 3)], "Tail": [("m", 1)], "Fin": [("m", 2), ("m", 3)],
    "Legs": [("s", 0), ("s", 1)], "Arms": [("s", 2), ("s", 3)], "Wing": [("s", 3), ("s", 2)],
}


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
        shapes = part_shapes(p.kind, p.style)
        holder = [comp("PartDataHolder", {"data": "@template:" + asset})]
        if slot[0] == "m":
            x, y, z = middle[slot[1]]
            model_children.append(piece(asset + suffix, p.kind, shapes, p.animal,
                                        (x, y + height, z), "Model/Torso:Rigidbody", holder))
        else:
            x, y, z = right[slot[1]]
            model_children.append(piece(asset + suffix + "R", p.kind, shapes, p.animal,
                                        (x, y + height, z), "Model/Torso:Rigidbody", holder))
            lx, ly, lz = left[slot[1]]
            model_children.append(piece(asset + suffix + "L", p.kind,
                                        [mirror_shape(s) for s in shapes], p.animal,
                                        (lx, ly + height, lz), "Model/Torso:Rigidbody", holder))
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


# ---------------------------------------------------------------------------------------------
# Balance: the strongest 175-budget build from the parts on offer, by health x damage (a fight
# lasts until one side's health runs out, so the product decides who wins a trade of hits).

def unlocked_at(level):
    return FIRST_UNLOCKED + 2 * ((level - 1) // 2)


def best_build(parts):
    # knapsack over price with the attachment points as limits; keeps every (health, damage)
    # pair that is not beaten on both
    states = {(0, 0, 0): [(0, 0, ())]}
    for idx, p in enumerate(parts):
        new_states = {k: list(v) for k, v in states.items()}
        for (cost, mid, side), fronts in states.items():
            c = cost + p.price
            m = mid + (0 if p.paired else 1)
            s = side + (1 if p.paired else 0)
            if c > BUDGET or m > MIDDLE_POINTS or s > SIDE_POINTS:
                continue
            key = (c, m, s)
            for h, d, chosen in fronts:
                new_states.setdefault(key, []).append(
                    (h + p.fight_health, d + p.fight_damage, chosen + (idx,)))
        for key, fronts in new_states.items():
            fronts.sort(key=lambda t: (-t[0], -t[1]))
            kept, best_d = [], -1
            for t in fronts:
                if t[1] > best_d:
                    kept.append(t)
                    best_d = t[1]
            new_states[key] = kept
        states = new_states
    best = max((t for fronts in states.values() for t in fronts), key=lambda t: t[0] * t[1])
    return best[0], best[1], [parts[i].asset for i in best[2]]


def level_table(opponents):
    regular = [o for o in opponents if not o[4]]
    bosses = [o for o in opponents if o[4]]
    table = []
    for level in range(1, TOTAL_LEVELS + 1):
        cycle = (level - 1) // BOSS_EVERY
        boss = level % BOSS_EVERY == 0
        opp = bosses[cycle] if boss else regular[cycle]
        theme = next(t for t in THEMES if t["levels"][0] <= level <= t["levels"][1])
        table.append((level, theme["name"], opp, boss))
    return table


def balance_report(parts, parts_by_asset, table):
    first = best_build(parts[:FIRST_UNLOCKED])
    rows, problems = [], []
    cache = {}
    for level, theme, opp, boss in table:
        n = min(unlocked_at(level), len(parts))
        if n not in cache:
            cache[n] = best_build(parts[:n])
        ph, pd, _ = cache[n]
        oh, od = opponent_totals(opp, parts_by_asset)
        ratio = (oh * od) / (ph * pd)
        rows.append((level, theme, opp[0], boss, oh, od, n, ph, pd, ratio))
    # the rules a table change must keep
    for level, theme, name, boss, oh, od, n, ph, pd, ratio in rows:
        if level <= 4 and not (oh < first[0] and od < first[1]):
            problems.append("level %d: %s is not clearly weaker than the first-parts build"
                            % (level, name))
        if ratio >= 1.0:
            problems.append("level %d: %s outfights the best build on offer (%.2f)"
                            % (level, name, ratio))
    tuned = {o[0] for o in OPPONENTS if o[5]}
    for boss_rows in ([r for r in rows if not r[3]], [r for r in rows if r[3]]):
        boss_rows = [r for r in boss_rows if r[2] not in tuned]
        for a, b in zip(boss_rows, boss_rows[1:]):
            if b[4] * b[5] < a[4] * a[5]:
                problems.append("level %d: %s is weaker than %s before it" % (b[0], b[2], a[2]))
    last = rows[-1]
    if not last[3] or last[4] * last[5] < 2 * first[0] * first[1]:
        problems.append("level %d: the last boss must clearly beat the first-parts build"
                        % last[0])
    return first, rows, problems


def write_balance(first, rows, late):
    lines = [
        "# Balance",
        "",
        "Written by `tools/content/generate.py`; edit the tables there, not this file.",
        "",
        "Measure: a fighter's health is the sum of its pieces' health and its damage the sum of "
        "their contact damage; a paired part (legs, arms, wings) brings two pieces. A fight is "
        "a trade of hits until one side's health runs out, so health x damage decides it. A "
        "boss's damage includes the bite of its own body (the torso hurts on contact; an "
        "ordinary opponent's does not). "
        "\"Best build\" is the strongest %d-budget build from the regular parts on offer at the "
        "level (each part once, at most %d middle and %d side points)." % (
            BUDGET, MIDDLE_POINTS, SIDE_POINTS),
        "",
        "Build from the first %d parts: health %d, damage %d (%s)." % (
            FIRST_UNLOCKED, first[0], first[1], ", ".join(first[2])),
        "Best build with every regular part: health %d, damage %d (%s)." % (
            late[0], late[1], ", ".join(late[2])),
        "",
        "Ratio = opponent (health x damage) / best build (health x damage); below 1 the player "
        "can win, and the lower the easier.",
        "",
        "The ratio is a guide; the fight itself decides. `chimera sim --sweep` measures the "
        "bot's win rate per level, and the opponents whose shape made them walls carry a "
        "measured OverrideHealth (%s): their health here is that figure halved, on the scale "
        "of the pieces' sum." % ", ".join(o[0] for o in OPPONENTS if o[5]),
        "",
        "| Level | Theme | Opponent | Boss | Opp. health | Opp. damage | Parts on offer | "
        "Best health | Best damage | Ratio |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for level, theme, name, boss, oh, od, n, ph, pd, ratio in rows:
        lines.append("| %d | %s | %s | %s | %d | %d | %d | %d | %d | %.2f |" % (
            level, theme, name, "yes" if boss else "", oh, od, n, ph, pd, ratio))
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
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


def win_panel(parts):
    pieces, pos_markers = [], []
    for i in range(2):
        x = -230 + 460 * i
        pieces.append(ui("Piece%d" % i, (x, 80), (380, 520), [], [
            ui("Bg", (0, 0), (380, 520), [image("ui/PieceBg")]),
            ui("Siluete", (0, 40), (300, 300), [], [
                ui("Image", (0, 0), (300, 300), [image("silhouettes/" + parts[6 + i].asset,
                                                       PALETTE["ink"])])]),
            ui("Picture", (0, 40), (300, 300), [
                image("icons/" + parts[6 + i].asset, type="Filled",
                      fillMethod=KINDS[parts[6 + i].kind]["fill"], fillAmount=0),
                comp("Mask", {"showMaskGraphic": True})], [
                ui("Cover", (0, 0), (300, 300), [image("ui/PieceCover", "#FFFFFFCC")])]),
            ui("Name", (0, -160), (360, 60), [text(parts[6 + i].asset, 40)]),
            ui("Hp", (-90, -215), (170, 50), [text("0", 36, PALETTE["green"])]),
            ui("Dmg", (90, -215), (170, 50), [text("0", 36, PALETTE["red"])]),
        ]))
        pos_markers.append(ui("PiecePos%d" % i, (x, 420), (10, 10)))
    base = "WinPanel/Content/"
    new_items = "NewItemPanel/"
    fields = {
        "levelTextObj": base + "LevelCaption",
        "winObj": base + "YouWin",
        "failedObj": base + "Failed",
        "levelText": base + "LevelText:TextLabel",
        "nextButton": base + "NextButton",
        "retryButton": base + "RetryButton",
        "bodyPartData": "@template:RegularParts",
        "pieceComplete": base + new_items + "PieceComplete",
        "bgImages": [base + new_items + "Piece%d/Bg:Image" % i for i in range(2)],
        "bgActiveSprite": "ui/PieceBgComplete",
        "pieceImages": [base + new_items + "Piece%d/Picture:Image" % i for i in range(2)],
        "siluetePieceImages": [base + new_items + "Piece%d/Siluete/Image:Image" % i
                               for i in range(2)],
        "pieceNames": [base + new_items + "Piece%d/Name:TextLabel" % i for i in range(2)],
        "pieceHps": [base + new_items + "Piece%d/Hp:TextLabel" % i for i in range(2)],
        "pieceDmgs": [base + new_items + "Piece%d/Dmg:TextLabel" % i for i in range(2)],
        "piecesImagePos": [base + new_items + "PiecePos%d" % i for i in range(2)],
        "pieceRateText": base + new_items + "RateText:TextLabel",
        "newItemPanel": base + "NewItemPanel",
    }
    content = ui("Content", (0, 0), (1080, 1920), [image("ui/Dim", PALETTE["dim"])], [
        ui("LevelCaption", (0, 760), (600, 100), [text("Level", 64)]),
        ui("YouWin", (0, 600), (800, 200), [image("ui/Ribbon", PALETTE["gold"])],
           [ui("Text", (0, 0), (800, 200), [text("YOU WIN!", 110, PALETTE["ink"])])]),
        ui("Failed", (0, 600), (800, 200), [image("ui/Ribbon", PALETTE["red"])],
           [ui("Text", (0, 0), (800, 200), [text("FAILED", 110, PALETTE["cream"])])]),
        ui("LevelText", (0, 760), (600, 100), [text("Level 1", 64)]),
        ui("NewItemPanel", (0, 40), (1000, 900), [image("ui/Panel", PALETTE["panel"])],
           pieces + pos_markers + [
               ui("RateText", (0, -360), (400, 90), [text("%0", 72, PALETTE["gold"])]),
               ui("PieceComplete", (0, 330), (700, 120), [
                   comp("CanvasGroup", {"alpha": 0, "interactable": False,
                                        "blocksRaycasts": False}),
                   image("ui/Ribbon", PALETTE["green"])],
                  [ui("Text", (0, 0), (700, 120), [text("NEW PARTS!", 72)])]),
           ]),
        # both start below the screen; the panel slides the right one up to y 225
        button("NextButton", (0, -1160), (520, 170), "ui/ButtonGreen", "NEXT",
               on_click=scene_call("Win_Next_Clicked")),
        button("RetryButton", (0, -1160), (520, 170), "ui/ButtonOrange", "RETRY",
               on_click=scene_call("Lose_Next_Clicked")),
    ], active=False)
    return ui("WinPanel", (540, 960), (1080, 1920), [comp("WinPanel", fields)], [content]), fields


def wheel_panel(specials_by_item):
    prize_sets, set_objects = [], []
    for n, (winner, others) in enumerate(PRIZE_SETS):
        items = [winner] + others
        children = []
        for j, item in enumerate(items):
            angle = j * 72
            name = "Winner" if j == 0 else "Other%d" % (j - 1)
            children.append(obj(name, [rect(150, 150), image("icons/" + item),
                                       comp("WheelPieceDataHolder", {"ItemType": item})],
                                position=(0, 0, 0), rotation=(0, 0, -angle)))
        set_objects.append(obj("Set%d" % n, [rect(700, 700)], children))
        base = "WheelPanel/PickerWheel/Wheel/Prizes/Set%d/" % n
        prize_sets.append({"winner": base + "Winner",
                           "others": [base + "Other%d" % k for k in range(4)]})
    wheel = ui("PickerWheel", (0, 150), (900, 900), [comp("PickerWheel", {
        "prizeSets": prize_sets,
        "spinDuration": 8,
        "sliceChance": 100,
        "wheelCircle": "WheelPanel/PickerWheel/Wheel",
        "backgroundTrackers": ["WheelPanel/PickerWheel/Tracker%d:CanvasGroup" % i
                               for i in range(2)],
        "lightningImage": "WheelPanel/PickerWheel/Lightning:Image",
        "spinLights": ["WheelPanel/PickerWheel/SpinLight%d:Image" % i for i in range(2)],
        "lightColors": [{"angle": a, "color": c} for a, c in
                        ((0, PALETTE["gold"]), (72, PALETTE["accent"]), (144, PALETTE["green"]),
                         (216, PALETTE["sky"]), (288, "#C77DFF"))],
    })], [
        ui("Tracker0", (0, 0), (980, 980), [comp("CanvasGroup", {"alpha": 0}),
                                           image("ui/WheelGlow", PALETTE["gold"])]),
        ui("Tracker1", (0, 0), (1000, 1000), [comp("CanvasGroup", {"alpha": 0}),
                                             image("ui/WheelGlow", PALETTE["accent"])]),
        ui("Wheel", (0, 0), (860, 860), [image("ui/Wheel")],
           [obj("Prizes", [rect(860, 860)], set_objects)]),
        ui("Lightning", (0, 0), (900, 900), [image("ui/WheelLightning", "#FFFFFF99")]),
        ui("SpinLight0", (-300, 420), (120, 120), [image("ui/SpinLight")]),
        ui("SpinLight1", (300, 420), (120, 120), [image("ui/SpinLight")]),
        ui("Pointer", (0, 470), (110, 140), [image("ui/WheelPointer", PALETTE["accent"])]),
    ])
    return ui("WheelPanel", (540, 960), (1080, 1920), [
        comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        comp("FortuneWheelUI", {
            "_pickerWheel": "@scene:Canvas/WheelPanel/PickerWheel:PickerWheel",
            "spinButton": "@scene:Canvas/WheelPanel/SpinButton:Button", "claimButton": "@scene:Canvas/WheelPanel/ClaimButton:Button",
            "cantClaimButton": "@scene:Canvas/WheelPanel/CantClaimButton:Button",
            "noThanksButton": "@scene:Canvas/WheelPanel/NoThanksButton:Button", "grayBlock": "@scene:Canvas/WheelPanel/GrayBlock:Image"}),
        image("ui/Dim", PALETTE["dim"])], [
        ui("Title", (0, 760), (900, 140), [text("LUCKY WHEEL", 96, PALETTE["gold"])]),
        wheel,
        button("SpinButton", (0, -520), (480, 160), "ui/ButtonGreen", "SPIN",
               on_click={"calls": [{"target": "@scene:Canvas/WheelPanel:FortuneWheelUI", "method": "Spin"}]}),
        button("ClaimButton", (0, -520), (480, 160), "ui/ButtonGreen", "CLAIM",
               on_click={"calls": [{"target": "@scene:Canvas/WheelPanel:FortuneWheelUI", "method": "RewadedButton"}]}),
        button("CantClaimButton", (0, -520), (480, 160), "ui/ButtonGrey", "NO VIDEO"),
        button("NoThanksButton", (0, -700), (360, 100), "ui/ButtonClear", "No thanks",
               label_size=40, on_click={"calls": [{"target": "@scene:Canvas/WheelPanel:FortuneWheelUI", "method": "NoThanksButtonClicked"}]}),
        ui("GrayBlock", (0, 0), (1080, 1920), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            image("ui/Dim", "#00000080")], active=False),
        end_statue(),
    ])


def end_statue():
    """The won prize's presentation over the dimmed wheel: it flies from the pointer to the
    middle. It never takes the pointer, so the claim and no-thanks buttons stay reachable."""
    s = "@scene:Canvas/WheelPanel/EndStatue/"
    hidden = {"alpha": 0, "interactable": False, "blocksRaycasts": False}
    winners = [winner for winner, _ in PRIZE_SETS]
    return ui("EndStatue", (0, 0), (1080, 1920), [
        comp("PickerWheelEndStatue", {
            "back": s + "Back:CanvasGroup", "render": s + "Render:CanvasGroup",
            "nameText": s + "Name:CanvasGroup", "customEnabler": s[:-1] + ":CustomEnabler",
            "startPos": s + "StartPos", "endPos": s + "EndPos"}),
        comp("CustomEnabler", {
            "wheelItems": [{"item": s + "Render/Prize%d" % n, "itemName": display_name(w)}
                           for n, w in enumerate(winners)],
            "nameText": s + "Name:TextLabel"})], [
        ui("Back", (0, 150), (900, 900), [comp("CanvasGroup", dict(hidden)),
                                          image("ui/WheelGlow", PALETTE["gold"],
                                                raycastTarget=False)]),
        ui("StartPos", (0, 470), (10, 10)),
        ui("EndPos", (0, 150), (10, 10)),
        ui("Render", (0, 150), (520, 520), [comp("CanvasGroup", dict(hidden))], [
            ui("Prize%d" % n, (0, 0), (520, 520), [image("icons/" + w, raycastTarget=False)],
               active=False) for n, w in enumerate(winners)]),
        ui("Name", (0, -230), (900, 140), [comp("CanvasGroup", dict(hidden)),
                                           text("", 80, PALETTE["gold"])]),
    ])


# ---------------------------------------------------------------------------------------------
# Crafting screen: the body list, the shop bar's slot templates and the HUD behind them.

CRAFT_CAMERA_DEPTH = 13.4  # metres from the main camera to the crafted body's side, along its view
TUTORIAL_POINTS = {"firstLegPointIndex": [0], "secondLegPointIndex": [1], "headPointIndex": [0]}
CASE_COLORS = ["#FFFFFF33", "#5BBF5B88", "#E8454588", "#FFFFFF22", "#F4A25988", "#E8454599"]


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def body_card(i, body_name):
    return ui("Card%d" % i, (0, 0), (300, 360), [
        image("ui/Card"), comp("SelectableBody", {"BodyName": body_name}),
        comp("Button", {"onClick": {"calls": [call(
            "@scene:Canvas/BodySelectPanel:NBodySelector", "OnClick", str(i))]}})], [
        ui("Marker", (0, 0), (300, 360), [], [
            ui("Selected", (0, 0), (300, 360), [comp("CanvasGroup", {"alpha": 0}),
                                                image("ui/CardSelected", PALETTE["gold"])]),
            ui("Select", (0, 0), (300, 360), [comp("CanvasGroup"),
                                              image("ui/Card", PALETTE["cream"])])]),
        ui("Icon", (0, 30), (240, 240), [image("icons/%sBody" % body_name)]),
        ui("Name", (0, -140), (280, 60), [text(display_name(body_name), 40, PALETTE["ink"])])])


def slot_template(name, special):
    """A shop slot: the part's icon (what the player presses), its numbers and price panels."""
    base = ""
    fields = {
        "isSpecialItem": special,
        "bottomActivePanel": base + "PriceActive",
        "bottomDeActivePanel": base + "PriceInactive",
        "icon": base + "Icon:StoreItemIcon",
        "healhtBarImage": [base + "HealthBar:Image"],
        "powerBarImage": [base + "PowerBar:Image"],
        "healtText": [base + "HealthText:TextLabel"],
        "powerText": [base + "PowerText:TextLabel"],
        "priceText": [base + "PriceActive/Price:TextLabel"],
        "buttonIcon": base + "Icon:Image",
        "buttonBg": base + "Bg:Image",
    }
    children = [
        ui("Bg", (0, 0), (220, 320), [image("ui/Card", PALETTE["panel"], raycastTarget=False)]),
        ui("HealthBar", (-50, -100), (90, 14), [image("ui/Bar", PALETTE["green"], type="Filled",
                                                      raycastTarget=False)]),
        ui("PowerBar", (50, -100), (90, 14), [image("ui/Bar", PALETTE["red"], type="Filled",
                                                    raycastTarget=False)]),
        ui("HealthText", (-50, -70), (90, 40), [text("0", 32, PALETTE["green"])]),
        ui("PowerText", (50, -70), (90, 40), [text("0", 32, PALETTE["red"])]),
        ui("PriceActive", (0, -140), (200, 50), [image("ui/Pill", PALETTE["green"],
                                                       raycastTarget=False)],
           [ui("Price", (0, 0), (200, 50), [text("0", 36)])]),
        ui("PriceInactive", (0, -140), (200, 50), [image("ui/Pill", "#8D99AE",
                                                         raycastTarget=False)], active=False),
        ui("Discounter", (70, 130), (90, 60), [], [
            ui("Fill", (0, 0), (90, 60), [image("ui/Pill", PALETTE["accent"], type="Filled",
                                                raycastTarget=False)]),
            ui("Percent", (0, 0), (90, 60), [text("-%0", 28)])]),
        ui("New Item Tag", (-70, 130), (90, 50), [image("ui/Pill", PALETTE["gold"],
                                                        raycastTarget=False)],
           [ui("Text", (0, 0), (90, 50), [text("NEW", 28, PALETTE["ink"])])]),
        ui("Icon", (0, 30), (180, 180), [image(None), comp("StoreItemIcon"),
                                         comp("BoxCollider2D", {"isTrigger": True,
                                                                "size": [180, 180]})],
           [ui("Picture", (0, 0), (180, 180), [], [
               ui("Object raycaster", (0, 0), (180, 180))])]),
    ]
    if special:
        fields["specialUnlockObj"] = "Unlock"
        fields["specialLockObj"] = "Unlocked"
        children += [
            ui("Unlock", (0, 0), (220, 320), [image("ui/Dim", "#00000088"),
                                              comp("Button", {"onClick": {"calls": [
                                                  call(".", "RewardedOpen")]}})],
               [ui("Text", (0, 0), (200, 80), [text("WATCH AD", 34)])]),
            ui("Unlocked", (0, 150), (80, 40), [image("ui/Pill", PALETTE["gold"],
                                                      raycastTarget=False)]),
        ]
    return ui(name, (0, 0), (220, 320), [comp("StoreObject", fields)], children)


def hint(name, pos, label):
    return ui(name, pos, (700, 120), [image("ui/Pill", "#000000AA", raycastTarget=False)],
              [ui("Text", (0, 0), (700, 120), [text(label, 44)])], active=False)


def craft_hud():
    """The crafting HUD's own object, kept off the canvas: it switches itself off at the fight."""
    c = "@scene:Canvas/CraftPanel/"
    return obj("CraftHUD", [comp("BodyUIController", {
        "CaseColors": CASE_COLORS,
        "warFingerTutorial": "@scene:Canvas/FingerHint",
        "GoldCounter": c + "Gold/Price Text TMP:TextLabel",
        "textObjectParentTransform": "@scene:Canvas/FloatingNumbers",
        "powerTextObject": "@template:PowerNumber",
        "healthTextObject": "@template:HealthNumber",
        "_totalHealth": c + "Totals/Health:TextLabel",
        "_totalDamage": c + "Totals/Power:TextLabel",
        "_healthColor": PALETTE["green"],
        "_damageColor": PALETTE["red"],
        "use3D": True,
        "joystick": "@scene:Canvas/Joystick:Joystick",
        "cg_BodyPanel": "@scene:Canvas/BodySelectPanel:CanvasGroup",
        "cg_CraftPanel": "@scene:Canvas/CraftPanel:CanvasGroup",
        "trashButton": c + "TrashButton:CanvasGroup"})])


def craft_tutorial():
    hints = "@scene:Canvas/TutorialHints/"
    fields = {"fightButton": "@scene:Canvas/CraftPanel/FightButton:CanvasGroup",
              "nextButton": "@scene:Canvas/BodySelectPanel/NextButton:CanvasGroup",
              "scrollRect": ["@scene:Canvas/CraftPanel/ShopBar:ScrollRect"]}
    for step in ("0", "01", "1", "2", "3", "4"):
        fields["part_" + step] = [hints + "Step" + step]
    fields.update(TUTORIAL_POINTS)
    return obj("CraftTutorial", [comp("CraftTutorial", fields)])


def tutorial_hints():
    return ui("TutorialHints", (540, 960), (1080, 1920), [], [
        hint("Step0", (0, 300), "Pick an animal"),
        hint("Step01", (0, -300), "Tap NEXT"),
        hint("Step1", (0, -300), "Drag legs onto the body"),
        hint("Step2", (0, -300), "Add a second pair of legs"),
        hint("Step3", (0, -300), "Now give it a head"),
        hint("Step4", (0, -300), "FIGHT!"),
    ])


def floating_number(name, col):
    return ui(name, (0, 0), (200, 80), [text("+0", 56, col)], active=False)


def income_badge():
    """The income bonus badge, top left; it hides itself while the bonus has no uses left."""
    return ui("IncomeBadge", (150, 1530), (240, 90), [
        image("ui/Pill", PALETTE["panel"], raycastTarget=False),
        comp("IncomePlusser", {"tmp": "@scene:Canvas/IncomeBadge/Amount:TextLabel",
                               "fillImage": "@scene:Canvas/IncomeBadge/Fill:Image"})], [
        ui("Fill", (0, -38), (220, 12), [image("ui/Bar", PALETTE["gold"], type="Filled",
                                               raycastTarget=False)]),
        ui("Amount", (0, 6), (220, 70), [text("+0", 48, PALETTE["gold"])])])


def cursor():
    """The pointer graphic: last on the canvas so it draws on top, and never takes a press."""
    return ui("CustomCursor", (540, 960), (90, 90), [
        comp("CanvasGroup", {"interactable": False, "blocksRaycasts": False}),
        comp("CustomCursor")], [
        ui("Pointer", (0, 0), (90, 90), [image("ui/Cursor", "#FFFFFFCC",
                                               raycastTarget=False)])])


def scroll_content(size, spacing, children=None):
    """A scroll view's content: it starts at the view's left edge and grows to the right to hold
    every entry, so the entries past the edge can be scrolled into view."""
    return obj("Content", [comp("RectTransform", {"size": list(size), "pivot": [0, 0.5]}),
                           comp("LayoutGroup", {"spacing": spacing, "fitContent": True})],
               children, position=(-size[0] / 2, 0, 0))

def craft_panel(special_fields, bar_content, buttons, active=None):
    """The crafting panel: budget, totals, the scrolling shop bar and the panel's buttons."""
    controller = {
        "NormalParent": "CraftPanel/ShopBar/Viewport/Content",
        "MoveParent": "CraftPanel/DragLayer",
        "BackParent": "CraftPanel/DragLayer",
        "storeObjectsTrans": "CraftPanel/ShopBar/Viewport/Content",
        "partDatas": "@template:RegularParts",
        "storeObjectPrefab": "@template:StoreSlot:StoreObject"}
    controller.update(special_fields)
    controller.update({"fightButton": "CraftPanel/FightButton:Button",
                       "notEnoughDna": "@template:NotEnoughDna"})
    return ui("CraftPanel", (540, 210), (1080, 420), [
        comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        comp("StoreObjectController", controller),
        image("ui/Bar", PALETTE["panelDark"])], [
        ui("Gold", (0, 260), (400, 90), [image("ui/Pill", PALETTE["panel"])],
           [ui("Price Text TMP", (0, 0), (400, 90), [text("175", 60, PALETTE["gold"])])]),
        ui("Totals", (0, 360), (1000, 80), [], [
            ui("Health", (-300, 0), (240, 80), [text("0", 56, PALETTE["cream"])]),
            ui("Power", (300, 0), (240, 80), [text("0", 56, PALETTE["cream"])])]),
        ui("ShopBar", (0, 0), (1040, 380), [comp("ScrollRect", {
            "content": "CraftPanel/ShopBar/Viewport/Content",
            "viewport": "CraftPanel/ShopBar/Viewport",
            "horizontal": True, "vertical": False})], [
            ui("Viewport", (0, 0), (1040, 380), [image("ui/Bar", "#FFFFFF10"),
                                                 comp("Mask", {"showMaskGraphic": False})],
               [bar_content]),
        ]),
    ] + buttons + [ui("DragLayer", (0, 0), (10, 10))], active=active)



def joystick():
    """The fight's stick: a drag anywhere on the lower half of the screen steers the fighter.
    The crafting HUD hides it until the fighter is created."""
    return ui("Joystick", (540, 480), (1080, 960), [image("ui/Round", "#FFFFFF00"),
                                                    comp("Joystick", {"handleRange": 150})], [
        ui("Base", (0, 0), (300, 300), [image("ui/Round", "#FFFFFF33", raycastTarget=False)]),
        ui("Knob", (0, 0), (140, 140), [image("ui/Round", "#FFFFFF99", raycastTarget=False)]),
    ])


def canvas(theme, parts, specials_by_item):
    win, win_fields = win_panel(parts)
    body_cards = [body_card(i, b[0]) for i, b in enumerate(BODIES)]
    children = [
        ui("LevelLabel", (540, 1790), (520, 110), [text("Level 01", 72), comp("LevelShower")]),
        # debug controls: a tester taps them to end the level at once
        button("Next", (110, 1790), (160, 100), "ui/ButtonSmall", "WIN",
               [comp("Next")], label_size=36),
        button("Retry", (110, 1670), (160, 100), "ui/ButtonSmall", "LOSE",
               [comp("Retry")], label_size=36),
        ui("HapticButton", (975, 1790), (130, 130), [image("ui/Round"), comp("Button"),
                                                     comp("Haptic")], [
            ui("On", (0, 0), (110, 110), [comp("CanvasGroup"), image("ui/VibrationOn")]),
            ui("Off", (0, 0), (110, 110), [comp("CanvasGroup", {"alpha": 0}),
                                           image("ui/VibrationOff")]),
        ]),
        button("RestartButton", (975, 1650), (130, 130), "ui/Restart", None,
               on_click=scene_call("Lose_Next_Clicked")),
        ui("BodySelectPanel", (540, 960), (1080, 1920), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            comp("NBodySelector", {"Items": ["@scene:Canvas/BodySelectPanel/BodyList/Viewport/"
                                             "Content/Card%d" % i for i in range(len(BODIES))]})],
           [
            ui("Title", (0, 620), (900, 140), [text("CHOOSE YOUR ANIMAL", 80)]),
            ui("BodyList", (0, -450), (1080, 420), [
                image("ui/Bar", PALETTE["panelDark"]),
                comp("ScrollRect", {"content": "BodySelectPanel/BodyList/Viewport/Content",
                                    "viewport": "BodySelectPanel/BodyList/Viewport",
                                    "horizontal": True, "vertical": False})], [
                ui("Viewport", (0, 0), (1080, 420), [comp("Mask", {"showMaskGraphic": False}),
                                                     image("ui/Bar", "#FFFFFF10")],
                   [scroll_content((1080, 380), 40, body_cards)])]),
            button("NextButton", (0, -800), (520, 170), "ui/ButtonGreen", "NEXT",
                   [comp("CanvasGroup")],
                   on_click={"calls": [call("@scene:CraftHUD:BodyUIController",
                                            "CraftItemPanel")]}),
        ]),
        craft_panel({"specialPartDatas": "@template:SpecialParts",
                     "specialStoreObjectPrefab": "@template:SpecialStoreSlot:StoreObject"},
                    scroll_content((1040, 340), 24), [
                button("FightButton", (380, 600), (280, 130), "ui/ButtonGreen", "FIGHT",
                       [comp("CanvasGroup")],
                       on_click={"calls": [call("@scene:CraftHUD:BodyUIController", "StartFight")]}),
                button("TrashButton", (-420, 600), (130, 130), "ui/Round", "X",
                       [comp("CanvasGroup", {"alpha": 0, "interactable": False,
                                             "blocksRaycasts": False})],
                       on_click={"calls": [call("@scene:CraftHUD:BodyUIController", "ItemsClear")]}),
                button("TopUpButton", (-380, 260), (240, 100), "ui/ButtonOrange", "+150",
                       [comp("CanvasGroup", {"alpha": 0, "interactable": False,
                                             "blocksRaycasts": False}),
                        comp("GainDNAWithRewarded")], label_size=40)], active=False),
        joystick(),
        obj("FloatingNumbers", [rect(10, 10)]),
        ui("FingerHint", (540, 700), (500, 120), [image("ui/Pill", "#000000AA",
                                                         raycastTarget=False),
                                                   comp("FingerTutorial")],
           [ui("Text", (0, 0), (500, 120), [text("Hold to move", 44)])], active=False),
        tutorial_hints(),
        ui("NewBodyPanel", (540, 960), (900, 900), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            image("ui/Panel", PALETTE["panel"]),
            comp("NewBodyUnlocked", {"Bodies": ["@scene:Canvas/NewBodyPanel/Pictures/%s" % b[0]
                                                for b in BODIES]}),
            comp("Button", {"onClick": {"calls": [call("@scene:Canvas/NewBodyPanel:NewBodyUnlocked", "Click")]}})], [
            ui("Title", (0, 330), (800, 120), [text("NEW ANIMAL!", 80, PALETTE["gold"])]),
            ui("Pictures", (0, 0), (500, 500), [], [
                ui(b[0], (0, 0), (500, 500), [image("icons/%sBody" % b[0])], active=False)
                for b in BODIES])]),
        win,
        ui("WheelAvailablePanel", (540, 960), (820, 520), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            image("ui/Panel", PALETTE["panel"]), comp("Button"), comp("AvailablePanel")], [
            ui("Title", (0, 120), (760, 140), [text("BOSS DEFEATED!", 80, PALETTE["gold"])]),
            ui("Text", (0, -80), (760, 120), [text("Tap to spin the lucky wheel", 52)]),
        ]),
        wheel_panel(specials_by_item),
        income_badge(),
        cursor(),
    ]
    return obj("Canvas", [comp("Canvas"), comp("RectTransform", {"size": [1080, 1920],
                                                                 "pivot": [0, 0]})],
               children, layer="UI"), win_fields


# ---------------------------------------------------------------------------------------------
# Scenes

def scenery(theme):
    style = theme["scenery"]
    items = []
    spots = [(-14, 7), (-9, 9), (-4, 8), (2, 10), (7, 8), (12, 9), (16, 7), (-17, 10)]
    for i, (x, z) in enumerate(spots):
        s = 0.8 + 0.15 * (i % 3)
        if style == "trees":
            items.append(obj("Tree%d" % i, children=[
                obj("Trunk", mesh(shape("Cylinder", (0.4, 2.0, 0.4), col="#7A5230"), None),
                    position=(0, 1.0, 0)),
                obj("Crown", mesh(shape("Sphere", (2.2, 2.0, 2.2), col="#3E9B4F"), None),
                    position=(0, 2.6, 0))], position=(x, 0, z), scale=r3(s)))
        elif style == "cacti":
            items.append(obj("Cactus%d" % i, children=[
                obj("Stem", mesh(shape("Capsule", (0.6, 2.4, 0.6), col="#4F9A57"), None),
                    position=(0, 1.2, 0)),
                obj("Arm", mesh(shape("Capsule", (0.35, 1.0, 0.35), col="#4F9A57"), None),
                    position=(0.45, 1.5, 0), rotation=(0, 0, -35))],
                position=(x, 0, z), scale=r3(s)))
        elif style == "pines":
            items.append(obj("Pine%d" % i, children=[
                obj("Trunk", mesh(shape("Cylinder", (0.35, 1.0, 0.35), col="#6B4A2E"), None),
                    position=(0, 0.5, 0)),
                obj("Needles", mesh(shape("Cone", (1.8, 2.8, 1.8), col="#2F6B4F"), None),
                    position=(0, 2.3, 0)),
                obj("Snow", mesh(shape("Cone", (0.9, 1.0, 0.9), col="#FFFFFF"), None),
                    position=(0, 3.3, 0))], position=(x, 0, z), scale=r3(s)))
        else:
            items.append(obj("Rock%d" % i, children=[
                obj("Stone", mesh(shape("Sphere", (2.0, 1.4, 1.6), col="#3B302C"), None),
                    position=(0, 0.5, 0)),
                obj("Glow", mesh(shape("Box", (0.3, 0.1, 1.2), col="#FF6A2B"), None),
                    position=(0, 1.1, 0), rotation=(0, 30, 0))], position=(x, 0, z),
                scale=r3(s)))
    backdrop = {"trees": "#6DB561", "cacti": "#D9A86C", "pines": "#DCE8F0",
                "rocks": "#7A3E2E"}[style]
    items.append(obj("Hills", mesh(shape("Sphere", (60, 10, 8), col=backdrop), None),
                     position=(0, -2, 22)))
    if style == "rocks":
        items.append(obj("Volcano", mesh(shape("Cone", (18, 12, 18), col="#4A3A35"), None),
                         [obj("Lava", mesh(shape("Cone", (5, 3, 5), col="#FF6A2B"), None),
                              position=(0, 5, 0))], position=(8, 6, 30)))
    return obj("Scenery", children=items)


def level_scene(theme, level_rows, parts, parts_by_asset, bodies, specials_by_item):
    opponents, seen = [], {}
    for level, _, opp, boss in level_rows:
        if opp[0] not in seen:
            seen[opp[0]] = opp
            tree = opponent_tree(opp, parts_by_asset, bodies)
            tree["position"] = [5, 0, 0]
            opponents.append(tree)
    ui_canvas, _ = canvas(theme, parts, specials_by_item)
    low, high = theme["lane"]
    objects = [
        obj("GameManager", [comp("GameManager", {"HitParticlePool": "@scene:HitParticlePool",
                                                 "GameType": "ThreeD"})]),
        obj("UIManager", [comp("UIManager", {
            "_BodySelectPanel": "@scene:Canvas/BodySelectPanel:CanvasGroup",
            "_WhellPanel": "@scene:Canvas/WheelPanel:CanvasGroup",
            "CraftPanel": "@scene:Canvas/CraftPanel:StoreObjectController",
            "winPanel": "@scene:Canvas/WinPanel:WinPanel",
            "luckyWheelAvailablePanel": "@scene:Canvas/WheelAvailablePanel:AvailablePanel",
            "RestartButton": "@scene:Canvas/RestartButton",
            "_panelOpenningTime": 0.4})]),
        obj("CraftDragController", [comp("CraftDragController", {
            "ScrollRect": "@scene:Canvas/CraftPanel/ShopBar:ScrollRect",
            "inputZ": CRAFT_CAMERA_DEPTH})]),
        craft_hud(),
        craft_tutorial(),
        obj("CraftBodyController", [comp("CraftBodyController", {
            "Bodies": ["@scene:Craft%sBody:Body" % b[0] for b in BODIES]})]),
        obj("Bonus", [comp("Bonus")]),
        obj("HitParticlePool", [comp("SomePool", {"PooledObject": "@template:HitEffect",
                                                  "Count": 6, "CreateType": "Awake"})]),
        obj("WarController", [comp("WarController", {
            "playerHealthBar": "@template:PlayerHealthBar",
            "enemyHealthBar": "@template:EnemyHealthBar",
            "bossHealthBar": "@template:BossHealthBar",
            "playerDamageNumberPrefab": "@template:PlayerDamageNumber",
            "enemyDamageNumberPrefab": "@template:EnemyDamageNumber",
            "winConfetti": "@scene:WinConfetti"})]),
        obj("WinConfetti", [comp("ParticleSystem", {
            "playOnAwake": False, "looping": False, "duration": 1.5, "startLifetime": 2,
            "startSpeed": 6, "startSize": 0.2, "startColor": PALETTE["gold"],
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 80}], "maxParticles": 200,
            "gravityModifier": 0.6, "coneAngle": 40})], active=False),
        obj("StartPointHolder", [comp("StartPointHolder", {
            "MinimumMaximumZValues": [low, high], "PlayerStartTransform": "PlayerStart"})],
            [obj("PlayerStart", position=(-5, 0, 0), rotation=(0, 90, 0))]),
        obj("EnemyPicker", [comp("EnemyPicker", {"AiForLevels": {
            "aiControllers": ["@scene:%s:AiController" % opp[0] for _, _, opp, _ in level_rows],
            "levels": [level for level, _, _, _ in level_rows],
            "isBoss": [boss for _, _, _, boss in level_rows]}})]),
        obj("Main Camera", [comp("Camera", {"fieldOfView": 50, "nearClipPlane": 0.3,
                                            "farClipPlane": 200,
                                            "backgroundColor": theme["sky"]})],
            position=(0, 4.5, -13), rotation=(12, 0, 0), tag="MainCamera"),
        camera_director(),
        # the crafted body stands here, side on to the camera
        obj("BodySpawn", position=(-2, 0, 0), rotation=(0, 90, 0)),
        obj("Ground", [comp("MeshFilter", {"primitive": "Box", "size": [60, 1, 40]}),
                       comp("MeshRenderer", {"color": theme["ground"]}),
                       comp("BoxCollider", {"size": [60, 1, 40]})],
            position=(0, -0.5, 8), tag="Ground"),
        obj("Lane", [comp("MeshFilter", {"primitive": "Box", "size": [high - low, 0.02, 3]}),
                     comp("MeshRenderer", {"color": PALETTE["cream"] + "55"})],
            position=(0, 0.01, 0)),
        scenery(theme),
    ] + opponents + craft_bodies(bodies) + [ui_canvas]
    return {"objects": objects}


def craft_bodies(bodies):
    """One crafting body per entry of the body list, standing where the crafted body stands."""
    out = []
    for name, _, _, _ in BODIES:
        size, height, look = bodies[name]
        tree = body_template("Craft%sBody" % name, name, size, height, look, name)
        tree["position"] = [-2, 0, 0]
        tree["rotation"] = [0, 90, 0]
        tree["active"] = False
        out.append(tree)
    return out


def fight_templates():
    """The health bars (found by their tags), the damage numbers and the hit effect."""
    def bar(name, tag, colour_key):
        return obj(name, [comp("HealthBar", {"fillAmount": "Fill:Image", "textAmount": "Text:TextLabel",
                                             "offSet": [0, 1.6, 0]})], [
            obj("Back", [image("ui/Bar", "#00000099")]),
            obj("Fill", [image("ui/Bar", PALETTE[colour_key], type="Filled",
                               fillMethod="Horizontal")]),
            obj("Text", [text("0", 36)])], tag=tag)

    def number(name, colour_key):
        return obj(name, [comp("DamageNumber", {"text": "Text:TextLabel", "rise": 0.8,
                                                "lifetime": 0.9})],
                   [obj("Text", [text("0", 44, PALETTE[colour_key])])])
    return {
        "templates/fight/PlayerHealthBar.json": bar("PlayerHealthBar", "PlayerHealthBar", "green"),
        "templates/fight/EnemyHealthBar.json": bar("EnemyHealthBar", "NpcHealthBar", "accent"),
        "templates/fight/BossHealthBar.json": bar("BossHealthBar", "NpcHealthBar", "gold"),
        "templates/fight/PlayerDamageNumber.json": number("PlayerDamageNumber", "accent"),
        "templates/fight/EnemyDamageNumber.json": number("EnemyDamageNumber", "cream"),
        "templates/fight/HitEffect.json": obj("HitEffect", [comp("ParticleSystem", {
            "playOnAwake": False, "looping": False, "duration": 0.4, "startLifetime": 0.5,
            "startSpeed": 4, "startSize": 0.25, "startColor": PALETTE["gold"],
            "endColor": "#FFFFFF00", "rateOverTime": 0, "maxParticles": 60})]),
    }


def camera_director():
    """The director with its views: near and far fight views follow the player's anchor."""
    def vcam(name, offset, fov, active=True, follow=None, pitch=0):
        fields = {"followOffset": list(offset), "fieldOfView": fov, "blendTime": 0.8}
        if follow:
            fields["follow"] = follow
        return obj(name, [comp("VirtualCamera", fields)], active=active, rotation=(pitch, 0, 0))
    return obj("CameraController", [comp("CameraController", {
        "PerspectiveCamera": "@scene:Main Camera:Camera",
        "FightCloseCamera": "@scene:CameraController/FightClose:VirtualCamera",
        "FightAwayCamera": "@scene:CameraController/FightAway:VirtualCamera",
        "CraftBodySelect": "@scene:CameraController/CraftBodySelect:VirtualCamera",
        "CraftPartSelect": "@scene:CameraController/CraftPartSelect:VirtualCamera",
        "CraftPartSelectAway": "@scene:CameraController/CraftPartSelectAway:VirtualCamera",
        "StartFight": "@scene:CameraController/StartFight:VirtualCamera"})], [
        vcam("FightClose", (0, 3, -9), 45, False),
        vcam("FightAway", (0, 4.5, -13), 55, False),
        # the crafting views frame the crafted body where it stands
        # the crafting views look down on the crafted body, above the shop bar
        vcam("CraftBodySelect", (0, 2.5, -7), 45, follow="@scene:BodySpawn", pitch=18),
        vcam("CraftPartSelect", (0, 2.5, -6), 45, False, follow="@scene:BodySpawn", pitch=18),
        vcam("CraftPartSelectAway", (0, 3.5, -9), 50, False, follow="@scene:BodySpawn",
             pitch=18),
        vcam("StartFight", (0, 3, -10), 50, False)])


def startup_scene():
    themes = []
    for t in THEMES:
        lo, hi = t["levels"]
        themes.append({"Levels": list(range(lo, hi + 1))})
    return {"objects": [obj("SceneLoader", [comp("SceneLoader", {
        "Themes": themes, "totalLevelCount": TOTAL_LEVELS})])]}


# ---------------------------------------------------------------------------------------------
# The flat icon-placement path, in a scene of its own (it is not in the level order): a
# silhouette covered by a grid of cells, an out-of-bounds strip at its right end, and a shop bar
# without a drag controller, so the icons buy and place themselves.

PLACEMENT_CELL = 120
PLACEMENT_COLUMNS = [300, 420, 540, 660, 780]  # cell centres in canvas units
PLACEMENT_ROWS = [1040, 1160]
PLACEMENT_OUT = (900, 1100, 120, 240)  # centre x, y and size of the out-of-bounds strip
# Snap points on cell corners: a picked-up icon (216 units) centred on one covers four cells.
PLACEMENT_POINTS = [(360, 1100), (600, 1100), (480, 1100), (840, 1100)]


def placement_scene():
    cells = []
    for r, y in enumerate(PLACEMENT_ROWS):
        for c, x in enumerate(PLACEMENT_COLUMNS):
            cells.append(ui("Cell%d_%d" % (r, c), (x, y), (PLACEMENT_CELL, PLACEMENT_CELL), [
                image("ui/Bar", "#FFFFFF33", raycastTarget=False),
                comp("BoxCollider2D", {"isTrigger": True,
                                       "size": [PLACEMENT_CELL, PLACEMENT_CELL]}),
                comp("Case2D")]))
    ox, oy, ow, oh = PLACEMENT_OUT
    points = [obj("Point%d" % i, [rect(10, 10)], position=(x, y, 0))
              for i, (x, y) in enumerate(PLACEMENT_POINTS)]
    body = obj("Body2D", [rect(10, 10), comp("Body2D", {
        "Points": ["Body2D/Point%d" % i for i in range(len(PLACEMENT_POINTS))]})],
        points + cells + [
            ui("OutZone", (ox, oy), (ow, oh), [
                image("ui/Bar", "#E8454533", raycastTarget=False),
                comp("BoxCollider2D", {"isTrigger": True, "size": [ow, oh]}),
                comp("Case2DOutBlocker")])])
    hud = obj("CraftHUD", [comp("BodyUIController", {
        "CaseColors": CASE_COLORS,
        "GoldCounter": "@scene:Canvas/CraftPanel/Gold/Price Text TMP:TextLabel",
        "_totalHealth": "@scene:Canvas/CraftPanel/Totals/Health:TextLabel",
        "_totalDamage": "@scene:Canvas/CraftPanel/Totals/Power:TextLabel",
        "textObjectParentTransform": "@scene:Canvas/FloatingNumbers",
        "powerTextObject": "@template:PowerNumber",
        "healthTextObject": "@template:HealthNumber",
        "use3D": False,
        "cg_BodyPanel": "@scene:Canvas/BodySelectPanel:CanvasGroup",
        "cg_CraftPanel": "@scene:Canvas/CraftPanel:CanvasGroup"})])
    children = [
        ui("BodySelectPanel", (540, 960), (1080, 1920), [comp("CanvasGroup")], [
            button("NextButton", (0, -800), (520, 170), "ui/ButtonGreen", "NEXT",
                   on_click={"calls": [call("@scene:CraftHUD:BodyUIController",
                                            "CraftItemPanel")]})]),
        body,
        craft_panel({}, ui("Content", (0, 0), (1040, 340), [comp("LayoutGroup", {"spacing": 24})]),
                    [button("FightButton", (380, 600), (280, 130), "ui/ButtonGreen", "FIGHT")]),
        obj("FloatingNumbers", [rect(10, 10)]),
    ]
    ui_canvas = obj("Canvas", [comp("Canvas"), comp("RectTransform", {"size": [1080, 1920],
                                                                      "pivot": [0, 0]})],
                    children, layer="UI")
    return {"objects": [
        obj("GameManager", [comp("GameManager")]),
        obj("Main Camera", [comp("Camera")], position=(0, 0, -10), tag="MainCamera"),
        hud, ui_canvas]}


# ---------------------------------------------------------------------------------------------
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
        "ui/Panel": ("roundRect", PALETTE["panel"]),
        "ui/Bar": ("rect", PALETTE["panelDark"]),
        "ui/Pill": ("roundRect", PALETTE["panel"]),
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
            if folder == "silhouettes":
                r = {"shape": "silhouette", "animal": r["animal"], "kind": r["kind"],
                     "fill": PALETTE["ink"], "outline": PALETTE["ink"]}
        elif folder == "bg":
            r = {"shape": "roundRect", "fill": kind_colour[stem], "outline": PALETTE["ink"],
                 "letter": stem[0]}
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


# ---------------------------------------------------------------------------------------------

def build():
    files = {}
    parts = regular_parts()
    specials = special_parts()
    parts_by_asset = {p.asset: p for p in parts + specials}
    if len(parts_by_asset) != len(parts) + len(specials):
        raise SystemExit("two catalogue entries share an asset name")
    bodies = {name: (size, height, look) for name, size, height, look in BODIES}

    for p in parts:
        files["templates/parts/%s.json" % p.asset] = part_record(p)
        files["templates/parts/prefabs/%sPrefab.json" % p.asset] = part_prefab(p)
    for p in specials:
        files["templates/special/%s.json" % p.asset] = part_record(p)
        if p.kind != "Body":
            files["templates/special/prefabs/%sPrefab.json" % p.asset] = part_prefab(p)
    name, animal, size, height, look = SPECIAL_BODY
    files["templates/special/prefabs/%sPrefab.json" % name] = body_template(
        name + "Prefab", animal, size, height, look, display_name(name))
    files["templates/catalogue/RegularParts.json"] = obj("RegularParts", [comp(
        "BodyPartDataCollection", {"Datas": ["@template:" + p.asset for p in parts]})])
    files["templates/catalogue/SpecialParts.json"] = obj("SpecialParts", [comp(
        "BodyPartDataCollection", {"Datas": ["@template:" + p.asset for p in specials]})])

    files.update(fight_templates())
    for body_name, size, height, look in BODIES:
        files["templates/bodies/%sBody.json" % body_name] = body_template(
            body_name + "Body", body_name, size, height, look, body_name)
    for opp in OPPONENTS:
        files["templates/opponents/%s.json" % opp[0]] = opponent_tree(opp, parts_by_asset, bodies)
        if opp[0] in BOSS_BITE:
            files["templates/opponents/%sBite.json" % opp[0]] = bite_record(opp[0], opp[1])

    settings = {"socialAppId": "chimera-local-social-app", "socialClientToken":
                "chimera-local-social-token", "attributionTokenAndroid":
                "chimera-local-attribution-android", "attributionTokenIOS":
                "chimera-local-attribution-ios", "isRemoteConfigEnabled": True,
                "editorTestGroupID": 1, "useEditorTestGroupSettingsOnBuild": False}
    for i, group in enumerate(TEST_GROUPS):
        settings["testGroup%dSettings" % (i + 1)] = group
    settings["ironsourceSettings"] = provider_ids("ironsource")
    settings["admobSettings"] = provider_ids("admob")
    settings["adjoeSettings"] = provider_ids("adjoe")
    settings["isCMPEnabled"] = False
    settings["isDebuggingEnabled"] = True
    settings["internetConnectionSettings"] = {
        "internetConnectionPanelTitle": "No Internet Connection",
        "internetConnectionPanelDescription":
            "Please check your connection and tap continue to keep playing.",
        "isUsingCustomPrefab": False}
    files["templates/publisher/CorvelSDKSettings.json"] = obj("CorvelSDKSettings",
                                                              [comp("Settings", settings)])
    files["templates/publisher/CorvelNotificationsSettings.json"] = obj(
        "CorvelNotificationsSettings", [comp("NotificationsConfig", {"notifications": [
            {"title": title, "message": body, "timeType": unit, "time": count,
             "smallIcon": "icon_0", "bigIcon": "icon_1"}
            for unit, count, title, body in NOTIFICATIONS]})])

    files["templates/ui/StoreSlot.json"] = slot_template("StoreSlot", False)
    files["templates/ui/SpecialStoreSlot.json"] = slot_template("SpecialStoreSlot", True)
    files["templates/ui/HealthNumber.json"] = floating_number("HealthNumber", PALETTE["green"])
    files["templates/ui/PowerNumber.json"] = floating_number("PowerNumber", PALETTE["red"])
    files["templates/ui/NotEnoughDna.json"] = ui("NotEnoughDna", (0, 0), (400, 80),
                                                 [text("Not enough DNA!", 44, PALETTE["red"])])

    table = level_table(OPPONENTS)
    files["scenes/Startup.json"] = startup_scene()
    specials_by_item = {p.item: p for p in specials}
    for theme in THEMES:
        rows = [row for row in table if row[1] == theme["name"]]
        files["scenes/%s.json" % theme["name"]] = level_scene(
            theme, rows, parts, parts_by_asset, bodies, specials_by_item)
    for name, (axis, degrees, length) in sorted(ANIMATORS.items()):
        swing = [degrees if axis == a else 0 for a in "xyz"]
        back = [-v for v in swing]
        files["animators/%s.json" % name] = {
            "name": name,
            "parameters": [{"name": "Speed", "type": "Float", "defaultValue": 1}],
            "states": [{"name": name, "speedParameter": "Speed", "clip": {
                "name": name, "length": length, "loop": True, "tracks": [{
                    "path": "", "property": "LocalRotation", "keys": [
                        {"time": 0, "value": [0, 0, 0], "interpolation": "Smooth"},
                        {"time": 0.25, "value": swing, "interpolation": "Smooth"},
                        {"time": 0.75, "value": back, "interpolation": "Smooth"},
                        {"time": 1, "value": [0, 0, 0], "interpolation": "Smooth"}]}]}}],
        }
    # Loaded by name only: the start-up scene's themes map one to one onto the level order.
    files["scenes/PlacementTest.json"] = placement_scene()
    files["build.json"] = {"scenes": ["Startup"] + [t["name"] for t in THEMES]}

    used = set()
    for content in files.values():
        collect_sprites(content, used)
    files["sprites.json"] = sprite_recipes(used, parts, specials)

    first, rows, problems = balance_report(parts, parts_by_asset, table)
    late = best_build(parts)
    return files, write_balance(first, rows, late), problems


def render(content):
    return json.dumps(content, indent=2, ensure_ascii=False) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    files, balance, problems = build()
    if problems:
        for p in problems:
            print("balance: " + p, file=sys.stderr)
        return 1
    if check:
        stale = []
        for rel, content in sorted(files.items()):
            path = os.path.join(OUT, rel)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != render(content):
                stale.append(rel)
        for root, _, names in os.walk(OUT):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), OUT).replace(os.sep, "/")
                if rel not in files:
                    stale.append(rel + " (not generated)")
        if not os.path.exists(BALANCE) or open(BALANCE, encoding="utf-8").read() != balance:
            stale.append("tools/content/BALANCE.md")
        for s in stale:
            print("stale: " + s, file=sys.stderr)
        return 1 if stale else 0
    for sub in ("templates", "scenes", "animators"):
        shutil.rmtree(os.path.join(OUT, sub), ignore_errors=True)
    for rel, content in sorted(files.items()):
        path = os.path.join(OUT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(content))
    with open(BALANCE, "w", encoding="utf-8", newline="\n") as f:
        f.write(balance)
    print("wrote %d files to %s" % (len(files), os.path.relpath(OUT, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
