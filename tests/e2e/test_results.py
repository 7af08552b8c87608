"""The results panel on the real executable: a round of three boards runs out of time, the panel
comes in 4 s later and counts up, the picture for sharing is written, retry starts the next round,
and from that round's results close returns to the title."""

import json
import os
import struct
import unittest

from wpgame import Game, read_save

TITLE_READY = 90
START_TO_PLAY = 250
BOARD_SWITCH = 50           # a drag of a solved board and the switch to the next one
BOARD_TIME = 12 * 60
RESULTS_DELAY = 4 * 60      # time-up to the game scene's request for the results
PANEL_IN = 12 + 20          # the scene's 0.2 s, then 0.33 s to the panel
PROBE_EVERY = 4


def png_header(path):
    """(width, height, colour type) of a PNG file."""
    with open(path, "rb") as f:
        head = f.read(26)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def first(probes, **wanted):
    """The first probe whose values match."""
    for probe in probes:
        if all(probe.get(k) == v for k, v in wanted.items()):
            return probe
    raise AssertionError(f"no probe with {wanted}")


class ResultsTest(unittest.TestCase):
    def setUp(self):
        # Nobody looks at these frames: a small one draws fastest (scale 2: the picture is halved).
        self.game = Game(window="320x480")

    def tearDown(self):
        self.game.cleanup()

    def test_results_after_time_up_then_retry_and_close(self):
        start = TITLE_READY + 2 + START_TO_PLAY
        lines = [f"{TITLE_READY + 2} tap @play"]
        lines += [f"{start + 4 + board * BOARD_SWITCH} solve" for board in range(3)]
        # Round one: probes from before time-up until the buttons are in.
        first_watch = start + 3 * BOARD_SWITCH + BOARD_TIME - 60
        watch_end = first_watch + 60 + RESULTS_DELAY + PANEL_IN + 200
        lines += [f"{f} probe r1-{f}" for f in range(first_watch, watch_end, PROBE_EVERY)]
        lines += [f"{watch_end} tap @scoreshare", f"{watch_end + 10} tap @rate", f"{watch_end + 20} tap @retry"]
        # Round two: nobody plays; its results count from 0 and close goes back to the title.
        start2 = watch_end + 20 + START_TO_PLAY
        lines.append(f"{start2} probe round2")
        second_end = start2 + BOARD_TIME + RESULTS_DELAY + PANEL_IN + 120
        lines += [f"{second_end} probe r2-buttons", f"{second_end + 2} tap @close",
                  f"{second_end + 40} probe title", f"{second_end + 42} quit"]

        run = self.game.run("\n".join(lines) + "\n")
        self.assertEqual(run.returncode, 0, run.log())

        round1 = [p for p in run.probes if p["label"].startswith("r1-")]
        self.assertEqual(round1[0]["score"], 3)
        self.assertEqual((round1[0]["gameover"], round1[0]["results"]), (0, 0))
        time_up = first(round1, gameover=1)
        panel = first(round1, panel=1, results=1)
        # The scene asks 4.2 s after time-up; the panel follows 0.33 s later.
        self.assertAlmostEqual(panel["frame"] - time_up["frame"], RESULTS_DELAY + PANEL_IN, delta=PROBE_EVERY + 2)
        counted = first(round1, resultbuttons=4)
        self.assertEqual((counted["shownscore"], counted["shownbest"], counted["newbadge"]), (3, 3, 1))
        self.assertEqual(counted["counting"], 0)
        self.assertEqual(first(round1, results=1)["resultbuttons"], 0, "buttons before the count ended")

        round2 = run.probe("round2")
        self.assertEqual((round2["results"], round2["playingshown"], round2["plays"], round2["score"]), (0, 1, 2, 0))
        buttons2 = run.probe("r2-buttons")
        self.assertEqual((buttons2["results"], buttons2["shownscore"], buttons2["shownbest"]), (1, 0, 3))
        self.assertEqual((buttons2["newbadge"], buttons2["resultbuttons"]), (0, 4))
        title = run.probe("title")
        self.assertEqual((title["titleshown"], title["title"], title["results"]), (1, 1, 0))

        width, height, colour = png_header(os.path.join(run.cache_dir, "screen_shot", "panel_score.png"))
        self.assertEqual((width, height), (654 // 2, 704 // 2))
        self.assertEqual(colour, 2, "RGB without alpha")
        leftovers = [n for n in os.listdir(os.path.join(run.cache_dir, "screen_shot")) if ".tmp" in n]
        self.assertEqual(leftovers, [])

        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        self.assertEqual((save["GameScore01"], save["TotalPlayGlobal"]), (3, 2))

        # The desktop host records every analytics event as a line.
        with open(os.path.join(run.writable_dir, "analytics.jsonl"), encoding="utf-8") as f:
            seen = [(e["category"], e["action"], e["label"]) for e in map(json.loads, f)]
        expected = [("virality", "share_score", ""), ("virality", "rate", ""),
                    ("ui_action", "button_press", "retry"), ("ads_logic", "interstitial_showing", "gameover"),
                    ("ui_action", "button_press", "exit_to_title")]
        self.assertEqual([e for e in seen if e in expected], expected, seen)


if __name__ == "__main__":
    unittest.main()
