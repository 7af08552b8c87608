"""The online leaderboard end to end: the real game against the real score server (parse-server
on PostgreSQL, started on loopback for this test) and against the local SQLite table. A round
with a new best creates the player's record, a new name updates the same record, and the
leaderboard dialog lists it with the player's row highlighted."""

import os
import sqlite3
import sys
import unittest

from wpgame import SOURCE_DIR, Game, mean_colour, read_png, read_save
from test_round import BOARD_TIME, RESULTS_DELAY, START_TO_PLAY, TITLE_READY

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "score"))
from scoreserver import call, start_server, stop_server  # noqa: E402

FETCHED = 90  # frames from opening the dialog to its rows on screen, with room to spare
SCREENSHOT_DIR = os.environ.get("WP_LEADERBOARD_SCREENSHOTS")  # set to refresh docs/screenshots

# A round that sets a new best of one: a board solved, the clock runs out, the results come.
NEW_BEST_ROUND = f"""
{TITLE_READY} tap @play
+{START_TO_PLAY} solve
+{BOARD_TIME + RESULTS_DELAY + 60} probe results
+2 key back
+60 quit
"""


def rename_and_open(name, screenshot=None):
    """A script that renames the player, opens the leaderboard and looks at it."""
    erase = "\n".join("+1 key backspace" for _ in range(20))
    shot = f"+{FETCHED} screenshot {screenshot}\n+2 quit" if screenshot else f"+{FETCHED} quit"
    return f"""
{TITLE_READY} tap @name
+10 probe editing
{erase}
+2 text {name}
+2 key enter
+30 tap @leaderboard
{shot}
"""


def row_colours(path, rows=2):
    """Mean colours of the right-hand part of the first rows of the list, as drawn at 640 x 960."""
    width, height, pixels = read_png(path)
    assert (width, height) == (640, 960), (width, height)
    return [mean_colour(pixels, 440, 190 + 112 * i, 500, 260 + 112 * i) for i in range(rows)]


class SharedServerLeaderboardTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.settings = start_server()

    @classmethod
    def tearDownClass(cls):
        stop_server(cls.settings)

    def setUp(self):
        self.game = Game()
        self.saved_url = os.environ.get("WOBBLEPARADE_ScoreServerUrl")
        os.environ["WOBBLEPARADE_ScoreServerUrl"] = self.settings["SCORE_SERVER_URL"]

    def tearDown(self):
        if self.saved_url is None:
            os.environ.pop("WOBBLEPARADE_ScoreServerUrl", None)
        else:
            os.environ["WOBBLEPARADE_ScoreServerUrl"] = self.saved_url
        self.game.cleanup()

    def record(self, object_id):
        status, reply = call(self.settings, "GET", f"/classes/Zumbra/{object_id}")
        self.assertEqual(status, 200, reply)
        return reply

    def test_a_new_best_makes_the_record_a_rename_updates_it_and_the_dialog_highlights_it(self):
        run = self.game.run(NEW_BEST_ROUND)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(run.probe("results")["best"], 1, run.log())
        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        object_id = save.get("ParseGameScoreObjectId", "")
        self.assertTrue(object_id, "the record id is saved")
        record = self.record(object_id)
        self.assertEqual((record["playerName"], record["score"]), (save["PlayerName"], 1))

        self.assertEqual(call(self.settings, "POST", "/classes/Zumbra", {"playerName": "Rival", "score": 0})[0], 201)
        shot = os.path.join(self.game.home, "leaderboard.png")
        run = self.game.run(rename_and_open("Ava Lune", shot))
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(read_save(os.path.join(run.writable_dir, "data1.bin"))["ParseGameScoreObjectId"], object_id)
        self.assertEqual(self.record(object_id)["playerName"], "Ava Lune")
        status, reply = call(self.settings, "GET", '/classes/Zumbra?where={"playerName":"Ava Lune"}')
        self.assertEqual(len(reply["results"]), 1, "the rename made no second record")

        own, other = row_colours(shot)
        self.assertGreater(sum(abs(a - b) for a, b in zip(own, other)), 60, (own, other))
        if SCREENSHOT_DIR:
            for window in ("640x960", "1080x1920"):
                game = Game(home=self.game.home, window=window)
                path = os.path.join(SCREENSHOT_DIR, f"leaderboard-{window}.png")
                self.assertEqual(game.run(rename_and_open("Ava Lune", path)).returncode, 0)


class LocalTableLeaderboardTest(unittest.TestCase):
    def setUp(self):
        self.game = Game()

    def tearDown(self):
        self.game.cleanup()

    def test_the_default_table_keeps_one_record_per_player_on_this_machine(self):
        run = self.game.run(NEW_BEST_ROUND)
        self.assertEqual(run.returncode, 0, run.log())
        object_id = read_save(os.path.join(run.writable_dir, "data1.bin"))["ParseGameScoreObjectId"]
        run = self.game.run(rename_and_open("Ava Lune", os.path.join(self.game.home, "local.png")))
        self.assertEqual(run.returncode, 0, run.log())
        with sqlite3.connect(os.path.join(run.writable_dir, "scores.sqlite")) as table:
            rows = table.execute("SELECT objectId, playerName, score FROM records").fetchall()
        self.assertEqual(rows, [(object_id, "Ava Lune", 1)])
        own, = row_colours(os.path.join(self.game.home, "local.png"), rows=1)
        self.assertLess(sum(own), 3 * 230, "the only row is the player's, highlighted")


if __name__ == "__main__":
    unittest.main(verbosity=2)
