"""The balance report: the best build on offer per level against its opponent (BALANCE.md)."""

from .catalogue import BUDGET, FIRST_UNLOCKED, MIDDLE_PLACES, SIDE_PLACES
from .levels import unlocked_at
from .opponents import OPPONENTS, opponent_totals


# Balance: the strongest 175-budget build from the parts on offer, by health x damage (a fight
# lasts until one side's health runs out, so the product decides who wins a trade of hits).


def best_build(parts):
    # knapsack over price with the places on a body as limits; keeps every (health, damage) pair
    # that is not beaten on both
    states = {(0, 0, 0): [(0, 0, ())]}
    for idx, p in enumerate(parts):
        new_states = {k: list(v) for k, v in states.items()}
        for (cost, mid, side), fronts in states.items():
            c = cost + p.price
            m = mid + (0 if p.paired else 1)
            s = side + (1 if p.paired else 0)
            if c > BUDGET or m > MIDDLE_PLACES or s > SIDE_PLACES:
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


def buildable_problems(parts, table):
    """An opponent is a creature the player could build on that level: regular parts unlocked
    by then, within the budget."""
    problems = []
    order = {p.asset: i for i, p in enumerate(parts)}
    for level, _, opp, _ in table:
        name, part_names = opp[0], opp[2]
        n = unlocked_at(level)
        locked = [a for a in part_names if order.get(a, len(parts)) >= n]
        if locked:
            problems.append("level %d: %s uses %s, not unlocked until later"
                            % (level, name, ", ".join(locked)))
        price = sum(parts[order[a]].price for a in part_names if a in order)
        if price > BUDGET:
            problems.append("level %d: %s costs %d, more than the budget of %d"
                            % (level, name, price, BUDGET))
    return problems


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
    problems += buildable_problems(parts, table)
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
        "Written by `tools/content/generate.py`; edit the tables in `tools/content/chimera_content/` "
        "(catalogue.py, opponents.py, levels.py), not this file.",
        "",
        "Measure: a fighter's health is the sum of its pieces' health and its damage the sum of "
        "their contact damage; a paired part (legs, arms, wings) brings two pieces. A fight is "
        "a trade of hits until one side's health runs out, so health x damage decides it. A "
        "boss's damage includes the bite of its own body (the torso hurts on contact; an "
        "ordinary opponent's does not). "
        "\"Best build\" is the strongest %d-budget build from the regular parts on offer at the "
        "level (each part once, at most %d middle and %d side places)." % (
            BUDGET, MIDDLE_PLACES, SIDE_PLACES),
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
        "Every opponent is a creature the player could build on its level: regular parts "
        "unlocked by then, costing no more than the budget (the generator fails otherwise). The "
        "bot, like a careful player, spends the budget on a whole creature (legs, a head, arms "
        "or wings, a tail, a fin) before it buys strength, so late on it is weaker than the best "
        "build. After a table change run `chimera sim --sweep --runs 10` on a release build "
        "(several `--seed` values side by side give a steadier figure) and keep the curve: the "
        "first levels easy, no level below 40 % right after one above 80 %, and at most 90 % "
        "won over levels 41-60. A fight is nearly the same for a seed, so a win rate moves in "
        "steps: move an OverrideHealth by 5 to 10 at a time and measure that level alone with "
        "`--level L`.",
        "",
        "| Level | Theme | Opponent | Boss | Opp. health | Opp. damage | Parts on offer | "
        "Best health | Best damage | Ratio |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for level, theme, name, boss, oh, od, n, ph, pd, ratio in rows:
        lines.append("| %d | %s | %s | %s | %d | %d | %d | %d | %d | %.2f |" % (
            level, theme, name, "yes" if boss else "", oh, od, n, ph, pd, ratio))
    return "\n".join(lines) + "\n"
