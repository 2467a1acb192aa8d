"""Assembles every content file and the balance report from the other modules."""

import json

from .balance import balance_report, best_build, write_balance
from .bodies import body_template, check_places
from .catalogue import BODIES, PALETTE, SPECIAL_BODY, regular_parts, special_parts
from .dressing import dressing_templates, material_files
from .connection import connection_templates
from .craft import floating_number, gold_pulse_animator, slot_template
from .jsonbuild import comp, display_name, obj
from .levels import THEMES, level_table
from .opponents import BOSS_BITE, OPPONENTS, bite_record, opponent_tree
from .parts import animator_files, part_prefab, part_record
from .placement import placement_scene
from .publisher import publisher_templates
from .scenes import fight_templates, level_scene, startup_scene
from .sprites import collect_sprites, sprite_recipes
from .ui import text, ui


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
        files["templates/special/prefabs/%sPrefab.json" % p.asset] = part_prefab(p)
    files["templates/catalogue/RegularParts.json"] = obj("RegularParts", [comp(
        "BodyPartDataCollection", {"Datas": ["@template:" + p.asset for p in parts]})])
    files["templates/catalogue/SpecialParts.json"] = obj("SpecialParts", [comp(
        "BodyPartDataCollection", {"Datas": ["@template:" + p.asset for p in specials]})])

    files.update(fight_templates())
    _, special_name, special_size, special_height, special_look = SPECIAL_BODY
    point_problems = []
    for body_name, size, height, look in BODIES + [(special_name, special_size, special_height,
                                                    special_look)]:
        files["templates/bodies/%sBody.json" % body_name] = body_template(
            body_name + "Body", body_name, size, height, look, body_name)
        point_problems += check_places(body_name, size)
    for opp in OPPONENTS:
        files["templates/opponents/%s.json" % opp[0]] = opponent_tree(opp, parts_by_asset, bodies)
        if opp[0] in BOSS_BITE:
            files["templates/opponents/%sBite.json" % opp[0]] = bite_record(opp[0], opp[1])

    files.update(publisher_templates())
    files.update(connection_templates())
    files.update(dressing_templates())
    files.update(material_files())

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
    files.update(animator_files())
    files.update(gold_pulse_animator())
    # Loaded by name only: the start-up scene's themes map one to one onto the level order.
    files["scenes/PlacementTest.json"] = placement_scene()
    files["build.json"] = {"scenes": ["Startup"] + [t["name"] for t in THEMES]}

    used = set()
    for content in files.values():
        collect_sprites(content, used)
    files["sprites.json"] = sprite_recipes(used, parts, specials)

    first, rows, problems = balance_report(parts, parts_by_asset, table)
    problems = point_problems + problems
    late = best_build(parts)
    return files, write_balance(first, rows, late), problems


def render(content):
    return json.dumps(content, indent=2, ensure_ascii=False) + "\n"
