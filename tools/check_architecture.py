#!/usr/bin/env python3
"""Fails when ARCHITECTURE.md and the source tree disagree.

Every path the Layout block names exists; every folder of src/ (and of its first level) is named
there; every repository path written in backticks elsewhere on the page (a file, a folder, or a
source pair named without its extension) exists. The "Examples to follow" section names other
projects' files and is left out.
"""
import pathlib
import re
import sys

OUTPUTS = {"build/", "build-asan/"}
ROOTS = ("src", "content", "tests", "bench", "fuzz", "tools", "docs")
PATHLIKE = re.compile(r"^[\w.<>*-]+(/[\w.<>*-]*)*$")


def exists(root, relative):
    pattern = re.sub(r"<[^>]*>", "*", relative).rstrip("/")
    if not pattern:
        return False
    found = list(root.glob(pattern))
    if relative.endswith("/"):
        return any(p.is_dir() for p in found)
    return bool(found) or any((root / (pattern + ext)).exists() for ext in (".h", ".cpp"))


def layout_block(text):
    section = text.split("## Layout", 1)[1]
    return section.split("```", 2)[1].splitlines()[1:]


def candidates(line, top_level):
    for token in re.split(r"[\s,():]+", line):
        token = token.strip("`")
        if "..." in token or token.startswith("-") or token in OUTPUTS:
            continue
        if not PATHLIKE.match(token):
            continue
        # Below a top entry only folders ("physics/") and files ("SceneFile.cpp") are paths; a pair
        # of library names ("Recast/Detour") is not.
        last = token.rstrip("/").rsplit("/", 1)[-1]
        if token.endswith("/") or "." in last[1:] or top_level and ("/" in token or token == "Makefile"):
            yield token


def check_layout(root, lines, faults):
    named = set()
    parent = ""
    for line in lines:
        top_level = not line.startswith(" ")
        for index, token in enumerate(candidates(line, top_level)):
            if top_level and index == 0 or top_level and exists(root, token):
                path = token
                if token.endswith("/"):
                    parent = token
            else:
                path = parent + token
                if not exists(root, path) and exists(root, token):
                    path = token
            if not exists(root, path):
                faults.append(f"the layout names {path}, which is not in the tree")
            elif path.endswith("/"):
                named.add(path.rstrip("/"))
    for folder in sorted(p for p in (root / "src").glob("*") if p.is_dir()):
        for sub in [folder] + sorted(p for p in folder.glob("*") if p.is_dir()):
            relative = sub.relative_to(root).as_posix()
            if relative not in named:
                faults.append(f"{relative}/ is not described in the layout")


def check_backticked(root, text, faults):
    body = re.sub(r"## Examples to follow.*?(?=^## |\Z)", "", text, flags=re.S | re.M)
    for token in sorted(set(re.findall(r"`([^`\s]+)`", body))):
        if "/" not in token or not PATHLIKE.match(token) or token.startswith("/"):
            continue
        first = token.split("/", 1)[0]
        if first in ROOTS:
            relative = token
        elif (root / "src" / first).is_dir():
            relative = "src/" + token
        else:
            continue
        if not exists(root, relative):
            faults.append(f"`{token}` names {relative}, which is not in the tree")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    text = (root / "ARCHITECTURE.md").read_text(encoding="utf-8")
    faults = []
    check_layout(root, layout_block(text), faults)
    check_backticked(root, text, faults)
    for fault in faults:
        print(f"ARCHITECTURE.md: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
