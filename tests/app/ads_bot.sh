#!/usr/bin/env bash
# The bot through the ad networks. Flaky networks (every fault, drawn from the seed) play the same
# 20 levels twice, and each rewarded close with the reward earned is paid exactly once. Filling
# networks pay the boss wheel's prize through its video, and the special item it unlocks is
# stored.
set -euo pipefail
chimera="$1"
a=$(mktemp -d)
b=$(mktemp -d)
c=$(mktemp -d)
trap 'rm -rf "$a" "$b" "$c"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

strip_wall() { sed 's/, [0-9.]* wall seconds$//'; }
first=$("$chimera" --headless --bot --levels 20 --seed 1 --ads flaky --data-dir "$a" 2>&1 | strip_wall)
echo "$first"
second=$("$chimera" --headless --bot --levels 20 --seed 1 --ads flaky --data-dir "$b" 2>&1 | strip_wall)
[ "$first" = "$second" ] || fail "the same seed played differently with flaky ads"
[ "$(echo "$first" | grep -c '^level ')" -eq 20 ] || fail "expected twenty level lines"

# Closes are told apart by the format their placement was shown as.
read -r grants earned < <(python3 - "$a/events.jsonl" <<'PY'
import json, sys
rewarded, grants, earned = set(), 0, 0
for line in open(sys.argv[1]):
    e = json.loads(line)
    p = e.get("parameters", {})
    if e["name"] == "show" and p.get("format") == "rewarded":
        rewarded.add(p.get("placement"))
    elif e["name"] == "closed" and p.get("reward_earned") == "true" and p.get("placement") in rewarded:
        earned += 1
    elif e["service"] == "game" and e["name"] == "reward_granted":
        grants += 1
print(grants, earned)
PY
)
echo "grants $grants, rewarded closes with the reward earned $earned"
[ "$earned" -gt 0 ] || fail "no rewarded video was watched to its end"
[ "$grants" -eq "$earned" ] || fail "$grants grants for $earned earned closes"
grep -q '"name":"left_without_close"' "$a/events.jsonl" || fail "the flaky mix never lost a close"

# Level 5 is the first boss.
"$chimera" --headless --bot --levels 5 --seed 1 --ads fill --data-dir "$c" >/dev/null
grep -q '"name":"reward_granted","parameters":{"placement":"Chark"}' "$c/events.jsonl" ||
    fail "the wheel prize was not paid through its video"
"$chimera" prefs dump --data-dir "$c" | grep -qE '"key":"[A-Za-z]+_Unlocked","type":"int","value":1' ||
    fail "no special item is unlocked after the wheel prize"
exit 0
