#!/usr/bin/env python3
"""Writes the game's content folder from the tables of the chimera_content package beside it.

    python3 tools/content/generate.py          # rewrite content/ and tools/content/BALANCE.md
    python3 tools/content/generate.py --check  # exit 1 when content/ is not what the tables give

Edit a table, re-run, and commit the JSON together with the table change. The output depends
on nothing but these tables, so two runs give byte-identical files. The catalogue tables live in
chimera_content/catalogue.py, opponents in opponents.py, themes and levels in levels.py.
"""
import os
import shutil
import sys

from chimera_content.build import build, render

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "content")
BALANCE = os.path.join(HERE, "BALANCE.md")


def main():
    check = "--check" in sys.argv[1:]
    files, balance, problems = build()
    if problems:
        for p in problems:
            print("balance: " + p, file=sys.stderr)
        return 1
    if check:
        stale = []
        for rel, content in sorted(files.items()):
            path = os.path.join(OUT, rel)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != render(content):
                stale.append(rel)
        for root, _, names in os.walk(OUT):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), OUT).replace(os.sep, "/")
                if rel not in files:
                    stale.append(rel + " (not generated)")
        if not os.path.exists(BALANCE) or open(BALANCE, encoding="utf-8").read() != balance:
            stale.append("tools/content/BALANCE.md")
        for s in stale:
            print("stale: " + s, file=sys.stderr)
        return 1 if stale else 0
    for sub in ("templates", "scenes", "animators"):
        shutil.rmtree(os.path.join(OUT, sub), ignore_errors=True)
    for rel, content in sorted(files.items()):
        path = os.path.join(OUT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(content))
    with open(BALANCE, "w", encoding="utf-8", newline="\n") as f:
        f.write(balance)
    print("wrote %d files to %s" % (len(files), os.path.relpath(OUT, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
