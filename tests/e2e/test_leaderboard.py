"""The online leaderboard end to end: the real game against the real score server (parse-server
on PostgreSQL, started on loopback for this test) and against the local SQLite table. A round
with a new best creates the player's record, a new name updates the same record, and the
leaderboard dialog lists it with the player's row highlighted."""

import os
import sqlite3
import sys
import unittest

from wpgame import SOURCE_DIR, VERIFIER_EXE, Game, mean_colour, read_png, read_save
from test_round import BOARD_TIME, RESULTS_DELAY, START_TO_PLAY, TITLE_READY

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "score"))
from scoreserver import ServerTestCase, sign_up  # noqa: E402

FETCHED = 90  # frames from opening the dialog to its rows on screen, with room to spare
# Headless frames take no real time: the game waits this long (ms) for the server's answers. A
# first save is two requests (the sign-up, then the record), each sent on a frame: it waits twice.
SERVER_TIME = 2000

# A round that sets a new best of one: a board solved, the clock runs out, the results come.
NEW_BEST_ROUND = f"""
{TITLE_READY} tap @play
+{START_TO_PLAY} solve
+{BOARD_TIME + RESULTS_DELAY + 60} probe results
+1 wait {SERVER_TIME}
+3 wait {SERVER_TIME}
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
+1 wait {SERVER_TIME}
+3 wait {SERVER_TIME}
+30 tap @leaderboard
+30 wait {SERVER_TIME}
{shot}
"""


def highlight_contrast(path):
    """How far the first row of the list, as drawn at 640 x 960, differs in colour from the second
    (a strip right of the texts, across the row's frame)."""
    width, height, pixels = read_png(path)
    assert (width, height) == (640, 960), (width, height)
    first, second = (mean_colour(pixels, 440, 168 + 112 * i, 500, 290 + 112 * i) for i in range(2))
    return sum(abs(a - b) for a, b in zip(first, second))


class SharedServerLeaderboardTest(ServerTestCase):
    # The round's new best reaches the table only when the server re-plays it to its score.
    server_environment = {"SCORE_VERIFIER": VERIFIER_EXE}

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
        return self.row(object_id) or {}

    def test_a_new_best_makes_the_record_a_rename_updates_it_and_the_dialog_highlights_it(self):
        run = self.game.run(NEW_BEST_ROUND)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(run.probe("results")["best"], 1, run.log())
        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        object_id = save.get("ParseGameScoreObjectId", "")
        self.assertTrue(object_id, "the record id is saved")
        record = self.record(object_id)
        self.assertEqual((record.get("playerName"), record.get("score")), (save["PlayerName"], 1))
        self.assertTrue(save.get("ParseAnonymousId") and save.get("ParseSessionToken"), "the sign-in is saved")

        self.create("Rival", 0, sign_up(self.settings))
        shot = os.path.join(self.game.home, "leaderboard.png")
        run = self.game.run(rename_and_open("Ava Lune", shot))
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(read_save(os.path.join(run.writable_dir, "data1.bin"))["ParseGameScoreObjectId"], object_id)
        self.assertEqual(self.record(object_id)["playerName"], "Ava Lune")
        self.assertEqual([row["playerName"] for row in self.ranking()].count("Ava Lune"), 1,
                         "the rename made no second record")

        self.assertGreater(highlight_contrast(shot), 25, "the player's row, first, is highlighted")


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
        self.assertGreater(highlight_contrast(os.path.join(self.game.home, "local.png")), 25,
                           "the only row is the player's, highlighted")


if __name__ == "__main__":
    unittest.main(verbosity=2)
