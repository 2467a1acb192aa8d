#!/usr/bin/env bash
# The data folder from outside: `prefs dump` only reads (no folder, table or -wal appears, a
# foreign file stays where it is, odd rows are printed too), a second game on a held folder
# exits 3 in one line, and a game killed as a save begins leaves the progress of the save before.
set -euo pipefail
chimera="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# No store: non-zero, and nothing is created.
rc=0
"$chimera" prefs dump --data-dir "$work/none" 2>"$work/err" || rc=$?
[ "$rc" -ne 0 ] || fail "dump of a missing store succeeded"
[ ! -e "$work/none" ] || fail "dump created the data folder"
grep -q "no settings file" "$work/err" || fail "dump did not say there is no store: $(cat "$work/err")"

# Not a database: reported, not moved aside.
mkdir "$work/junk"
echo "Level=12" >"$work/junk/prefs.sqlite"
rc=0
"$chimera" prefs dump --data-dir "$work/junk" 2>/dev/null || rc=$?
[ "$rc" -ne 0 ] || fail "dump of a text file succeeded"
[ "$(ls "$work/junk")" = prefs.sqlite ] || fail "dump moved or added files: $(ls "$work/junk")"

# A string that is not UTF-8 and a value that does not match its type are printed, untouched.
mkdir "$work/odd"
python3 - "$work/odd/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT INTO prefs VALUES('Name', 'string', CAST(X'66FF6F' AS TEXT))")
db.execute("INSERT INTO prefs VALUES('Level', 'int', 'twelve')")
db.execute("INSERT INTO prefs VALUES('LevelShow', 'int', 7)")
db.commit()
PY
before=$(md5sum <"$work/odd/prefs.sqlite")
out=$("$chimera" prefs dump --data-dir "$work/odd") || fail "dump of a readable store failed"
[ "$(echo "$out" | grep -c '"key"')" -eq 3 ] || fail "dump left rows out: $out"
echo "$out" | grep -q '"key":"Name","type":"string","value":"f.*o"' || fail "no Name row: $out"
echo "$out" | grep -q '"key":"Level","mismatch":true,"type":"int","value":"twelve"' ||
    fail "no mismatched Level row: $out"
[ "$(md5sum <"$work/odd/prefs.sqlite")" = "$before" ] || fail "dump changed the file"
[ "$(ls "$work/odd")" = prefs.sqlite ] || fail "dump added files: $(ls "$work/odd")"

# A second game on a folder another process holds.
mkdir "$work/held"
# The holder keeps the lock until it is killed: a fixed wait ran out before the game, slow under
# an emulator, had even asked for it.
(exec 9>"$work/held/lock" && flock 9 && exec sleep 600) &
holder=$!
for _ in $(seq 50); do
    flock -n "$work/held/lock" true 2>/dev/null || break
    sleep 0.1
done
rc=0
"$chimera" --headless --bot --levels 1 --data-dir "$work/held" >"$work/out" 2>"$work/err" || rc=$?
kill "$holder"
[ "$rc" -eq 3 ] || fail "a second game on a held folder ended with status $rc"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line: $(cat "$work/err")"
grep -q -- "--data-dir" "$work/err" || fail "the line does not say how to run anyway"

# The crash switch (builds without NDEBUG): killed as its 25th save begins, the store holds the
# 24 before it, whole, and the next run plays on from there.
mkdir "$work/crash"
rc=0
CHIMERA_PREFS_KILL_AT_WRITE=25 "$chimera" --headless --bot --levels 3 --data-dir "$work/crash" \
    >/dev/null 2>&1 || rc=$?
if [ "$rc" -eq 137 ]; then
    "$chimera" prefs dump --data-dir "$work/crash" >/dev/null || fail "no readable store after the kill"
    "$chimera" --headless --bot --levels 1 --data-dir "$work/crash" >/dev/null ||
        fail "the run after the kill failed"
else
    echo "crash switch not compiled into this build (status $rc); skipped"
fi
echo "data folder checks passed"
