"""The results panel on the real executable: a round of three boards runs out of time, the panel
comes in 4 s later and counts up, the picture for sharing is written, retry starts the next round,
and from that round's results close returns to the title."""

import json
import os
import struct
import unittest

import glob

from wpgame import Game, read_png, read_save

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

    def test_share_at_the_first_button_frame_shares_this_rounds_picture(self):
        """Round one scores 3 and shares late; round two scores 0 and shares the moment its buttons
        appear, while its picture may still be on its way to the disk."""
        start = TITLE_READY + 2 + START_TO_PLAY
        lines = [f"{TITLE_READY + 2} tap @play"]
        lines += [f"{start + 4 + board * BOARD_SWITCH} solve" for board in range(3)]
        end1 = start + 3 * BOARD_SWITCH + BOARD_TIME + RESULTS_DELAY + PANEL_IN + 200
        # Headless frames take no time: the waits give the picture writer and the share real time.
        lines += [f"{end1} tap @scoreshare", f"{end1 + 1} wait 500", f"{end1 + 20} tap @retry"]
        start2 = end1 + 20 + START_TO_PLAY
        watch = range(start2 + BOARD_TIME + RESULTS_DELAY, start2 + BOARD_TIME + RESULTS_DELAY + PANEL_IN + 120)

        # A large frame makes a large picture, which takes its time to encode.
        self.game.window = SHARE_WINDOW
        probed = self.game.run("\n".join(lines + [f"{f} probe r2-{f}" for f in watch] + [f"{watch.stop} quit"]) + "\n")
        self.assertEqual(probed.returncode, 0, probed.log())
        buttons = first([p for p in probed.probes if p["label"].startswith("r2-")], resultbuttons=4)["frame"]

        sharer = Game(window=SHARE_WINDOW)
        try:
            run = sharer.run("\n".join(lines + [f"{buttons} tap @scoreshare", f"{buttons + 1} wait 3000", f"{buttons + 60} quit"]) + "\n")
            self.assertEqual(run.returncode, 0, run.log())
            shared = sorted(glob.glob(os.path.join(sharer.pictures_dir, "Wobbleparade", "wobbleparade-score-*.png")))
            self.assertEqual(len(shared), 2, run.log())
            with open(shared[1], "rb") as f, open(os.path.join(run.cache_dir, "screen_shot", "panel_score.png"), "rb") as g:
                self.assertEqual(f.read(), g.read(), "round two shared its own picture")
            # The digits of the score and the best boxes: round one shows 3 and 3, round two 0 and 3.
            first_round, second_round = read_png(shared[0])[2], read_png(shared[1])[2]
            score1, best1 = digits(first_round, SCORE_ROWS), digits(first_round, BEST_ROWS)
            score2, best2 = digits(second_round, SCORE_ROWS), digits(second_round, BEST_ROWS)
            self.assertLess(difference(score1, best1), 0.5, "3 and 3")
            self.assertLess(difference(best2, best1), 0.5, "round two's best is 3")
            self.assertGreater(difference(score2, best2), 2, "round two's score is 0, not 3")
        finally:
            sharer.cleanup()


SHARE_WINDOW = "1080x1920"
SHARE_SCALE = 1080 / 640  # pixels per design point
# Where the digits of the score and best boxes are on the shared picture, in design points (654 x
# 704, rows from the top): the value's left edge to the right end of its box, the rows inside each box.
DIGITS_COLUMNS = (400, 524)
SCORE_ROWS = (336, 410)
BEST_ROWS = (476, 550)


def digits(rows, row_range):
    x0, x1 = (round(v * SHARE_SCALE) for v in DIGITS_COLUMNS)
    y0, y1 = (round(v * SHARE_SCALE) for v in row_range)
    return [row[x0:x1] for row in rows[y0:y1]]


def difference(a, b):
    """The mean absolute difference of two equally sized crops, per channel."""
    total = count = 0
    for row_a, row_b in zip(a, b):
        for pa, pb in zip(row_a, row_b):
            total += sum(abs(x - y) for x, y in zip(pa, pb))
            count += 3
    return total / count


if __name__ == "__main__":
    unittest.main()
