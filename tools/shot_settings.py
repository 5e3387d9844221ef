#!/usr/bin/env python3
"""Reads a screenshot's settings (tools/shots/NAME.json), writes its "progress" into a new preferences
store in the data folder and prints the frame time, the frame count and the scene to play.
Usage: shot_settings.py SETTINGS DATA_DIR DEFAULT_DT DEFAULT_FRAMES DEFAULT_SCENE"""
import json
import os
import sqlite3
import sys


def fail(settings, what):
    sys.exit(f"{settings}: {what}")


def main():
    settings, data, dt, frames, scene = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    try:
        with open(settings, encoding="utf-8") as f:
            given = json.load(f)
    except (OSError, ValueError) as e:
        fail(settings, f"cannot be read: {e}")
    if not isinstance(given, dict):
        fail(settings, "expected an object")
    unknown = set(given) - {"dt", "frames", "progress", "scene"}
    if unknown:
        fail(settings, f"unknown field {sorted(unknown)[0]!r}")
    dt = given.get("dt", dt)
    frames = given.get("frames", frames)
    if isinstance(dt, bool) or not isinstance(dt, (int, float)) or not 0 < dt <= 1:
        fail(settings, '"dt" expected a number of seconds above 0 and at most 1')
    if isinstance(frames, bool) or not isinstance(frames, int) or frames < 0:
        fail(settings, '"frames" expected a whole number of 0 or more')
    scene = given.get("scene", scene)
    # A scene is a name of content/scenes/, never a path.
    if not isinstance(scene, str) or not scene.isidentifier():
        fail(settings, '"scene" expected the name of a scene')
    progress = given.get("progress", {})
    if not isinstance(progress, dict):
        fail(settings, '"progress" expected an object')
    store = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    # The game's own table: a value keeps the kind it was written with (whole number or text).
    store.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
    for key, value in progress.items():
        if isinstance(value, bool) or not isinstance(value, (int, str)):
            fail(settings, f'"progress" "{key}": expected a whole number or a text')
        store.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", (key, value))
    store.commit()
    store.close()
    print(repr(float(dt)), frames, scene)


if __name__ == "__main__":
    main()
