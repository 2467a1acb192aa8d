#!/usr/bin/env bash
# The bot plays three levels on a fresh data folder through pointer input only; the same seed
# plays the same levels again on another fresh folder, and the stored LevelShow counts its wins.
set -euo pipefail
chimera="$1"
a=$(mktemp -d)
b=$(mktemp -d)
trap 'rm -rf "$a" "$b"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$chimera" --headless --bot --levels 3 --seed 7 --data-dir "$a")
echo "$out"
levels=$(echo "$out" | grep '^level ' || true)
[ "$(echo "$levels" | wc -l)" -eq 3 ] || fail "expected three level lines"
echo "$levels" | grep -qvE '^level [0-9]+ body [A-Za-z]+ parts [^ ]+ money [0-9]+ (win|lose|restart) fight [0-9.]+s$' &&
    fail "a level line is malformed"
echo "$out" | tail -1 | grep -qE '^bot: [0-9]+ wins, [0-9]+ losses, [0-9.]+ simulated minutes' ||
    fail "no summary line"
# Every level buys at least legs: a creature that cannot walk would never reach its opponent.
echo "$levels" | grep -q 'parts -' && fail "a level was fought without parts"

wins=$(echo "$levels" | grep -c ' win fight ' || true)
shown=$("$chimera" prefs dump --data-dir "$a" |
    sed -n 's/^  {"key":"LevelShow","type":"int","value":\(.*\)},\{0,1\}$/\1/p')
[ "${shown:-1}" -eq $((1 + wins)) ] || fail "LevelShow is ${shown:-unset} after $wins wins"

again=$("$chimera" --headless --bot --levels 3 --seed 7 --data-dir "$b" | grep '^level ')
[ "$again" = "$levels" ] || fail "the same seed played differently: $again"

set +e
"$chimera" --headless --bot --levels many >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad --levels did not exit with status 2"
"$chimera" sim --level 1 --body Nobody --parts Legs --runs 1 >/dev/null 2>&1
[ $? -eq 2 ] || fail "a body that is not offered did not exit with status 2"
exit 0
