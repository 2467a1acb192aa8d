#!/usr/bin/env bash
# Test group 3 blocks play while the device is offline: the bot stops at the no-connection panel
# with status 0 and says so, after the panel was reported once; online, the same run plays both
# levels and the first check reports the connection as there.
set -euo pipefail
chimera="$1"
a=$(mktemp -d)
b=$(mktemp -d)
trap 'rm -rf "$a" "$b"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$chimera" --headless --offline --test-group 3 --bot --levels 2 --data-dir "$a")
echo "$out"
[ "$(echo "$out" | tail -1)" = "bot: level 1 waits at the no-connection panel: the device is offline" ] ||
    fail "the offline run did not stop at the panel"
echo "$out" | grep -q '^level ' && fail "a level was played offline"
[ "$(grep -c '"InternetConnection_PanelDisplayed"' "$a/events.jsonl")" -eq 1 ] ||
    fail "the panel was not reported exactly once"

out=$("$chimera" --headless --test-group 3 --bot --levels 2 --data-dir "$b")
echo "$out"
[ "$(echo "$out" | grep -c '^level ')" -eq 2 ] || fail "online, both levels should be played"
[ "$(grep -c '"InternetConnection_Regained"' "$b/events.jsonl")" -eq 1 ] ||
    fail "the first check of an online run reports the connection once"
grep -q '"InternetConnection_PanelDisplayed"' "$b/events.jsonl" && fail "no panel online"
exit 0
