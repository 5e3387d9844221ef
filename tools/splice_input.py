#!/usr/bin/env python3
"""Joins hand-written input scripts (content/demos/*.input) into one, each part moved in time.

    tools/splice_input.py PART [PART ...] > joined.input

A PART is FILE[#FIRST-LAST][@SHIFT]: the lines of FILE whose frame lies in FIRST..LAST (both included;
all lines without a range), their frames moved by SHIFT (negative moves them earlier). The joined
script lists every line by frame; lines of the same frame keep the order of the parts and of their file,
so a part's release and next press in one frame stay in that order. Each line is written as it was
read, its frame replaced.

A script plays one route: a demo that plays a longer route after a shorter one (the menu, then a whole
stage walkthrough) is the first part's lines, then the walkthrough moved to the frame its scene starts:

    tools/splice_input.py menu.input#0-480 content/demos/boat-repair-whole.input@1000

Recorded sessions (a "recording" first line, "dt" lines) are refused: their frame times would no
longer match their frames.
"""
import json
import re
import sys

PART = re.compile(r"^(?P<file>[^#@]+)(?:#(?P<first>\d+)-(?P<last>\d+))?(?:@(?P<shift>-?\d+))?$")
FRAME = re.compile(r'("frame"\s*:\s*)(\d+)')


class SpliceError(Exception):
    pass


def parse_part(part):
    match = PART.match(part)
    if not match:
        raise SpliceError(f"{part}: expected FILE[#FIRST-LAST][@SHIFT]")
    first = int(match["first"]) if match["first"] is not None else None
    last = int(match["last"]) if match["last"] is not None else None
    if first is not None and first > last:
        raise SpliceError(f"{part}: the range {first}-{last} ends before it starts")
    return match["file"], first, last, int(match["shift"] or 0)


def read_lines(file):
    """The script's (frame, text) pairs, refusing what cannot be moved in time."""
    try:
        with open(file, encoding="utf-8") as stream:
            texts = stream.read().splitlines()
    except OSError as error:
        raise SpliceError(f"{file}: cannot read ({error.strerror})") from error
    lines = []
    for number, text in enumerate(texts, start=1):
        if not text.strip():
            continue
        try:
            event = json.loads(text)
        except json.JSONDecodeError as error:
            raise SpliceError(f"{file}:{number}: not valid JSON ({error.msg})") from error
        if not isinstance(event, dict):
            raise SpliceError(f"{file}:{number}: expected an object")
        if "recording" in event or "dt" in event:
            raise SpliceError(f"{file}:{number}: a recorded session cannot be moved in time")
        frame = event.get("frame")
        if not isinstance(frame, int) or isinstance(frame, bool) or frame < 0:
            raise SpliceError(f"{file}:{number}: expected \"frame\" to be a whole number from 0")
        if len(FRAME.findall(text)) != 1:
            raise SpliceError(f"{file}:{number}: expected one \"frame\" key")
        lines.append((frame, text))
    return lines


def splice(parts):
    """The joined script's lines, in order."""
    joined = []
    for part in parts:
        file, first, last, shift = parse_part(part)
        for frame, text in read_lines(file):
            if first is not None and not first <= frame <= last:
                continue
            moved = frame + shift
            if moved < 0:
                raise SpliceError(f"{part}: frame {frame} moved by {shift} lands before frame 0")
            joined.append((moved, FRAME.sub(lambda m: m.group(1) + str(moved), text)))
    # sorted() is stable: the same frame keeps the parts' order.
    return [text for _, text in sorted(joined, key=lambda line: line[0])]


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        lines = splice(argv[1:])
    except SpliceError as error:
        print(f"splice_input: {error}", file=sys.stderr)
        return 1
    sys.stdout.write("".join(line + "\n" for line in lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
