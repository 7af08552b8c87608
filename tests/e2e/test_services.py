"""The desktop host's services on the real executable: the analytics lines a round leaves behind,
the title share landing in the player's pictures folder, and pages that a headless run only logs."""

import glob
import json
import os
import plistlib
import unittest

from wpgame import SOURCE_DIR, Game

TITLE_READY = 90
START_TO_PLAY = 250
BOARD_TIME = 12 * 60
RESULTS_DELAY = 4 * 60 + 12


def config(key):
    with open(os.path.join(SOURCE_DIR, "assets", "config.plist"), "rb") as f:
        return plistlib.load(f)[key]


def read_events(run):
    path = os.path.join(run.writable_dir, "analytics.jsonl")
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


class ServicesTest(unittest.TestCase):
    def setUp(self):
        self.game = Game()

    def tearDown(self):
        self.game.cleanup()

    def test_a_round_leaves_its_analytics_lines(self):
        # Nobody looks at these frames: a small one draws fastest.
        self.game.window = "320x480"
        start = TITLE_READY + 2 + START_TO_PLAY
        script = f"""
{TITLE_READY} probe title
+2 tap @play
{start + 4} solve
+60 tap @pause
+30 tap @pause
+{BOARD_TIME + RESULTS_DELAY + 30} probe results
+2 quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(run.probe("results")["score"], 1, run.log())
        events = read_events(run)
        for event in events:
            self.assertEqual(sorted(event), ["action", "category", "label", "time", "value"])
            self.assertEqual(event["value"], "")
        seen = [(e["category"], e["action"], e["label"]) for e in events]
        expected = [("screen", "boot", ""), ("ui_action", "button_press", "MiniGame"),
                    ("ui_action", "button_press", "pause"), ("ui_action", "button_press", "resume"),
                    ("playing", "MiniGame", "1")]
        self.assertEqual([e for e in seen if e in expected], expected, seen)
        self.assertFalse([line for line in run.lines if line.startswith("Ads: ")], "no ads line on the terminal")

    def test_analytics_can_be_turned_off(self):
        run = self.game.run(frames=30, env={"WOBBLEPARADE_AnalyticsEnabled": "false"})
        self.assertEqual(run.returncode, 0, run.log())
        self.assertFalse(os.path.exists(os.path.join(run.writable_dir, "analytics.jsonl")))

    def test_the_title_share_lands_in_the_pictures_folder_and_pages_are_only_logged(self):
        script = f"{TITLE_READY} tap @share\n+60 tap @like\n+20 quit\n"
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        folder = os.path.join(self.game.pictures_dir, "Wobbleparade")
        pictures = glob.glob(os.path.join(folder, "wobbleparade-title-*.png"))
        texts = glob.glob(os.path.join(folder, "wobbleparade-title-*.txt"))
        self.assertEqual((len(pictures), len(texts)), (1, 1), run.log())
        with open(pictures[0], "rb") as shared, \
                open(os.path.join(run.cache_dir, "screen_shot", "panel_title.png"), "rb") as saved:
            self.assertEqual(shared.read(), saved.read())
        with open(texts[0], encoding="utf-8") as f:
            text = f.read()
        self.assertNotIn("://", text, "no link to share without a configured page or score server")
        self.assertIn("Clipboard: " + text.rstrip("\n"), run.lines)
        self.assertIn("Like: no page is configured", run.lines)
        self.assertFalse([line for line in run.lines if line.startswith("Open URL: ")], run.log())
        self.assertIn(("virality", "share_title", ""),
                      [(e["category"], e["action"], e["label"]) for e in read_events(run)])


if __name__ == "__main__":
    unittest.main()
