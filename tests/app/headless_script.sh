#!/usr/bin/env bash
# Plays four won levels and one lost level headless on a fresh data folder and checks the stored
# progress after each run, through the executable exactly as a player's machine would run it.
set -euo pipefail
chimera="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

value() {  # value KEY: the stored value of KEY from `prefs dump`
    "$chimera" prefs dump --data-dir "$data" |
        sed -n "s/^  {\"key\":\"$1\",\"type\":\"[a-z]*\",\"value\":\(.*\)},\{0,1\}$/\1/p"
}

expect_progress() {  # expect_progress WHEN NEW_BODY_FLAG
    local when="$1"
    for pair in "Level 5" "LevelShow 5" "ActiveSiluete 10" "UsableBodyMaxIndexx 3" \
                "CurrentUsableDataIndexx 9" "OpenNewBodyUnlocked $2"; do
        set -- $pair
        got=$(value "$1")
        [ "$got" = "$2" ] || fail "$1 is ${got:-missing}, expected $2 ($when)"
    done
}

out=$("$chimera" --headless --data-dir "$data" --script win,win,win,win)
echo "$out"
[ "$(echo "$out" | wc -l)" -eq 4 ] || fail "expected one line per level"
echo "$out" | head -1 | grep -q '^level 1 show 1 scene 1 outcome win active_siluete 6 bodies 2 data_index 5$' ||
    fail "first line: $(echo "$out" | head -1)"
expect_progress "after four wins" 1

out=$("$chimera" --headless --data-dir "$data" --script lose)
echo "$out"
echo "$out" | grep -q '^level 5 show 5 .* outcome lose active_siluete 10 bodies 3 data_index 9$' ||
    fail "lost level line: $out"
# The next crafting screen announces the new body once, which clears its flag.
expect_progress "a lost level changes nothing else" 0

# Level 5 is a boss level: the run takes the wheel road (offer, spin, no thanks) and the level
# is counted exactly once.
out=$("$chimera" --headless --data-dir "$data" --script win)
echo "$out"
echo "$out" | grep -q '^level 5 show 5 scene 1 outcome win ' || fail "boss level line: $out"
[ "$(value Level)" = 6 ] || fail "Level is $(value Level) after the boss, expected 6"
[ "$(value LevelShow)" = 6 ] || fail "LevelShow is $(value LevelShow) after the boss, expected 6"
[ "$(value CurrentWheel_Index)" = 1 ] || fail "the wheel counter did not advance"
echo "headless script: 3 runs checked"
