"""The themes, the level table and the parts on offer at each level."""

from .catalogue import FIRST_UNLOCKED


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


def unlocked_at(level):
    return FIRST_UNLOCKED + 2 * ((level - 1) // 2)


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
