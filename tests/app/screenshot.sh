#!/usr/bin/env bash
# Two runs of `chimera --screenshot --fixed-step` give the same PNG, drawn without a display.
set -euo pipefail
chimera="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
for run in 1 2; do
    "$chimera" --screenshot "$work/$run.png" --at 1.5 --fixed-step --data-dir "$work/data$run" >/dev/null
done
[ "$(head -c 8 "$work/1.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || {
    echo "FAIL: not a PNG" >&2; exit 1; }
[ "$(stat -c %s "$work/1.png")" -gt 20000 ] || { echo "FAIL: the frame is nearly empty" >&2; exit 1; }
cmp -s "$work/1.png" "$work/2.png" || { echo "FAIL: fixed-step frames differ" >&2; exit 1; }
echo "screenshot: two identical frames"
