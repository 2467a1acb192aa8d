#!/usr/bin/env bash
# Hostile command lines and content end to end: each is refused with exit status 2 and one
# line that names the flag; a content folder with a number beyond a double gives content error
# lines, never another exit status.
set -euo pipefail
chimera="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

refused() {  # NAMED WORDS...: exit 2, one line on stderr holding NAMED, nothing on stdout
    local named="$1" status=0
    shift
    "$chimera" "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "$* exited $status, not 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$* printed $(wc -l <"$work/err") lines: $(cat "$work/err")"
    grep -qF -- "$named" "$work/err" || fail "$* did not name $named: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$* printed to stdout"
    echo "refused: $*"
}

refused --seed --headless --bot --seed -1
refused --at --screenshot "$work/a.png" --at 0x10
refused --at --at 2
refused "--bot and --script" --headless --bot --script win
refused '"extra"' --headless --bot extra
refused --data-dir --headless --bot --data-dir "$work/$(printf 'd%.0s' $(seq 300))"

cp -r "$(dirname "$0")/../../content" "$work/content"
sed -i 's/"length": 1.8/"length": 1e400/' "$work/content/animators/ArmIdle.json"
status=0
"$chimera" content check "$work/content" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "content check exited $status, not 2"
grep -q '^content error: animators/ArmIdle.json: /states/0/clip/length: number out of range' \
    "$work/err" || fail "no content error for 1e400: $(head -3 "$work/err")"
grep -qv '^content error: ' "$work/err" && fail "content check printed other lines"
echo "ok"
