#!/usr/bin/env python3
"""Prints one line per benchmark from Google Benchmark JSON files: its ratio (the game's time over the
plain library's, measured side by side in the same run) and its goal. Exits 1 when a ratio is over its
goal, so `make bench` fails on a slowdown."""
import json
import re
import sys


def rows(paths):
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                report = json.load(f)
        except (OSError, ValueError) as e:
            sys.exit(f"{path}: not a benchmark report ({e})")
        program = report.get("context", {}).get("executable", path).rsplit("/", 1)[-1]
        for b in report.get("benchmarks", []):
            if "ratio" in b:
                # The run settings Google Benchmark appends to a name say nothing of what was measured.
                name = re.sub(r"/(min_time:[^/]*|iterations:[^/]*|manual_time)", "", b["name"])
                yield program, name, b["ratio"], b.get("goal")


def main(paths):
    table = list(rows(paths))
    if not table:
        sys.exit("no benchmark reported a ratio")
    width = max(len(f"{p} {n}") for p, n, _, _ in table)
    print(f"{'benchmark':<{width}}  {'ratio':>6}  {'goal':>6}")
    over = 0
    for program, name, ratio, goal in table:
        verdict = "" if goal is None else ("ok" if ratio <= goal else "OVER")
        over += verdict == "OVER"
        shown = "-" if goal is None else f"{goal:.2f}"
        print(f"{program + ' ' + name:<{width}}  {ratio:>6.2f}  {shown:>6}  {verdict}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
