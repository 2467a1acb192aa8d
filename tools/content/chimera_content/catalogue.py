"""The catalogue tables: palette, animals, part kinds, regular and special parts, bodies, prizes."""


BUDGET = 175  # crafting currency per level
FIRST_UNLOCKED = 6  # regular parts on offer on a fresh install; each completed pair adds two
# Places for parts on every body: on the middle line a head, a tail and the top (for a fin); on
# each side front legs, back legs, arms and wings. A placement also holds its point's two nearest
# neighbours, so each place is a tight group of three points and one part fills it.
MIDDLE_PLACES = 3
SIDE_PLACES = 4
POINTS_PER_PLACE = 3
MIDDLE_POINTS = MIDDLE_PLACES * POINTS_PER_PLACE  # attachment points per family on every body
SIDE_POINTS = SIDE_PLACES * POINTS_PER_PLACE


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
    ("HumanArms", "Human", "Arms", 45, 14, 20, "paw"),
    ("MechaCobraHead", "MechaCobra", "Head", 55, 30, 34, "mecha"),
    ("MechaTrexLegs", "MechaTrex", "Legs", 50, 9, 28, "stumpy"),
    ("HumanLegs", "Human", "Legs", 40, 6, 22, "paw"),
    ("MechaSharkTail", "MechaShark", "Tail", 40, 17, 26, "fishtail"),
    ("MechaTrexHead", "MechaTrex", "Head", 60, 36, 36, "mecha"),
    ("HuggyHead", "Huggy", "Head", 50, 30, 34, "huggy"),
]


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
# The special body: won at the prize wheel (its item names the unlock), then chosen in the body
# list after the regular bodies; it is never sold in the shop bar. (item, body name, size,
# height, look)
SPECIAL_BODY = ("MechaSharkBody", "MechaShark", (1.0, 1.0, 2.1), 1.1, "plates")


# The prize wheel's sets in the order the game hands them out: the winner, then four others.
PRIZE_SETS = [
    ("HumanHead", ["MechaSharkHead", "MechaTrexLegs", "HuggyHead", "HumanLegs"]),
    ("MechaSharkHead", ["HumanArms", "MechaCobraHead", "MechaSharkTail", "MechaTrexHead"]),
    ("MechaTrexLegs", ["HumanHead", "MechaScorpionTail", "HuggyHead", "MechaSharkBody"]),
    ("HuggyHead", ["MechaSharkTail", "HumanLegs", "MechaCobraHead", "MechaTrexHead"]),
    ("MechaSharkBody", ["MechaScorpionTail", "HumanArms", "MechaSharkHead", "MechaTrexLegs"]),
]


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
