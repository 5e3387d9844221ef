#!/usr/bin/env python3
"""Fails when a source includes across the dependency rule of ARCHITECTURE.md.

Game folders include src/platform/, the game folders and the standard library only; src/platform/
includes itself and the standard library only; src/engine/ never includes a game folder. A library
header (an angle include with a "/" or a ".h") is allowed in src/engine/ and src/app/ alone.
"""
import pathlib
import re
import sys

GAME = {"core", "level", "player", "inventory", "weapons", "ai", "frontend"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def allowed_quoted(folder, target):
    top = target.split("/", 1)[0]
    if folder == "platform":
        return top == "platform"
    if folder in GAME:
        return top == "platform" or top in GAME
    if folder == "engine":
        return top not in GAME
    return True


def allowed_angle(folder, target):
    if folder in ("engine", "app"):
        return True
    return "/" not in target and not target.endswith(".h")


def faults(root):
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(root / "src").parts[0]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2)
            ok = allowed_quoted(folder, target) if quoted else allowed_angle(folder, target)
            if not ok:
                yield f"{path.relative_to(root)}:{number}: src/{folder}/ may not include {target}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(faults(root))
    for fault in found:
        print(fault, file=sys.stderr)
    if found:
        print(f"{len(found)} include(s) across the dependency rule of ARCHITECTURE.md", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
