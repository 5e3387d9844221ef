#!/usr/bin/env python3
"""The input splicer: moved frames, ranges, order within a frame, and refused input."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import splice_input  # noqa: E402


class SpliceInputTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def script(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)
        return path

    def test_parts_are_cut_moved_and_merged_by_frame(self):
        menu = self.script(
            "menu.input",
            '{"frame": 10, "send": "/Canvas/btnPlay", "method": "Play"}\n'
            '{"frame": 50, "axis": "Vertical", "value": 1}\n'
            '{"frame": 900, "send": "/Canvas/btnHome", "method": "gotoHome"}\n',
        )
        walk = self.script(
            "walk.input",
            '{"frame": 0, "axis": "Vertical", "value": 0}\n{"frame": 5, "button": "Submit", "state": "down"}\n',
        )
        self.assertEqual(
            splice_input.splice([menu + "#0-100", walk + "@50", menu + "#900-900@-800"]),
            [
                '{"frame": 10, "send": "/Canvas/btnPlay", "method": "Play"}',
                '{"frame": 50, "axis": "Vertical", "value": 1}',
                '{"frame": 50, "axis": "Vertical", "value": 0}',
                '{"frame": 55, "button": "Submit", "state": "down"}',
                '{"frame": 100, "send": "/Canvas/btnHome", "method": "gotoHome"}',
            ],
        )

    def test_bad_parts_and_lines_are_refused_with_their_place(self):
        good = self.script("good.input", '{"frame": 3, "clock": 60}\n')
        cases = [
            (good + "#5", "expected FILE[#FIRST-LAST][@SHIFT]"),
            (good + "#9-2", "the range 9-2 ends before it starts"),
            (good + "@-4", "frame 3 moved by -4 lands before frame 0"),
            (os.path.join(self.dir.name, "none.input"), "none.input: cannot read"),
            (self.script("a.input", "{oops\n"), "a.input:1: not valid JSON"),
            (self.script("b.input", "[1]\n"), "b.input:1: expected an object"),
            (self.script("c.input", '{"frame": "3"}\n'), 'c.input:1: expected "frame" to be a whole number'),
            (self.script("d.input", '{"frame": -1}\n'), 'd.input:1: expected "frame" to be a whole number'),
            (self.script("e.input", '{"recording": 1, "seed": 0}\n'), "e.input:1: a recorded session"),
            (self.script("f.input", '\n{"frame": 0, "dt": 0.016}\n'), "f.input:2: a recorded session"),
        ]
        for part, message in cases:
            with self.subTest(part=part), self.assertRaises(splice_input.SpliceError) as caught:
                splice_input.splice([part])
            self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
