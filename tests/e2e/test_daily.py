"""The daily challenge on the real executable: the boards come from the date, the day's first game
counts (kept in the save data and the local daily table) and later ones are practice, the streak
follows the days played, and the result line is what the share hands over."""

import glob
import json
import os
import sqlite3
import subprocess
import unittest

from wpgame import Game, read_save

TITLE_READY = 90
START_TO_PLAY = 250
BOARD_SWITCH = 50
ROUND_END = 12 * 60 + 4 * 60 + 32 + 200   # time-up, results, panel, count and buttons


def daily_script(boards, retry_boards=None):
    """Plays today's challenge solving `boards` boards; optionally retries and solves more."""
    start = TITLE_READY + 2 + START_TO_PLAY
    lines = [f"{TITLE_READY + 2} tap @daily"]
    lines += [f"{start + 4 + b * BOARD_SWITCH} probe board{b}\n{start + 4 + b * BOARD_SWITCH} solve"
              for b in range(boards)]
    end = start + boards * BOARD_SWITCH + ROUND_END
    # Headless frames take no time: the wait gives the picture writer and the share real time.
    lines += [f"{end} probe results", f"{end + 2} tap @scoreshare", f"{end + 3} wait 500"]
    if retry_boards is not None:
        start2 = end + 20 + START_TO_PLAY
        lines.append(f"{end + 20} tap @retry")
        lines += [f"{start2 + 4 + b * BOARD_SWITCH} solve" for b in range(retry_boards)]
        end = start2 + retry_boards * BOARD_SWITCH + ROUND_END
        lines.append(f"{end} probe practice")
    lines.append(f"{end + 40} quit")
    return "\n".join(lines) + "\n"


class DailyTest(unittest.TestCase):
    def setUp(self):
        self.games = []

    def tearDown(self):
        for game in self.games:
            game.cleanup()

    def device(self):
        game = Game(window="320x480")
        self.games.append(game)
        return game

    def test_one_date_gives_everyone_the_same_boards(self):
        runs = {}
        for seed, date in ((1, "2027-01-01"), (99, "2027-01-01"), (1, "2027-01-02")):
            run = self.device().run(daily_script(3), seed=seed, extra=["--date", date])
            self.assertEqual(run.returncode, 0, run.log())
            runs[(seed, date)] = [run.probe(f"board{b}")["runs"] for b in range(3)]
        self.assertEqual(runs[(1, "2027-01-01")], runs[(99, "2027-01-01")])
        self.assertNotEqual(runs[(1, "2027-01-01")], runs[(1, "2027-01-02")])

    def test_the_first_game_of_a_day_counts_and_the_streak_follows_the_days(self):
        game = self.device()
        run = game.run(daily_script(2, retry_boards=3), extra=["--date", "2027-01-01"])
        self.assertEqual(run.returncode, 0, run.log())
        results = run.probe("results")
        self.assertEqual((results["daily"], results["dailycounted"], results["dailyscore"]), (1, 1, 2))
        self.assertEqual((results["shownscore"], results["shownbest"], results["newbadge"]), (2, 1, 0))
        self.assertEqual(results["best"], 0, "a daily game is no all-time best")
        practice = run.probe("practice")
        self.assertEqual((practice["score"], practice["dailyscore"], practice["streak"]), (3, 2, 1))

        with sqlite3.connect(os.path.join(run.writable_dir, "scores.sqlite")) as db:
            rows = db.execute("SELECT day, score FROM daily_records").fetchall()
        self.assertEqual(rows, [("2027-01-01", 2)], "the practice game was not submitted")
        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        self.assertEqual((save["DailyDay"], save["DailyScore"], save["DailyStreak"]), ("2027-01-01", 2, 1))
        # The counted game's replay re-plays to its score on that day's boards, and on no other day.
        for day, reply in (("2027-01-01", {"ok": True, "score": 2}),
                           ("2027-01-02", {"ok": False, "error": "board 1: not the day's board"})):
            request = {"score": 2, "replay": json.loads(save["DailyReplay"]), "day": day}
            verdict = subprocess.run([os.environ["WP_VERIFIER_EXE"]], input=json.dumps(request), text=True,
                                     capture_output=True, check=False)
            self.assertEqual(json.loads(verdict.stdout), reply, day)

        [text] = glob.glob(os.path.join(game.pictures_dir, "Wobbleparade", "wobbleparade-score-*.txt"))
        with open(text, encoding="utf-8") as f:
            self.assertEqual(f.read().strip(), "#Wobbleparade Daily 2027-01-01 · Score 2 · Streak 1\n🟩🟩🟥")
        self.assertNotIn(save["PlayerName"], open(text, encoding="utf-8").read())

        for date, streak in (("2027-01-02", 2), ("2027-01-04", 1)):
            run = game.run(daily_script(1), extra=["--date", date])
            self.assertEqual(run.returncode, 0, run.log())
            self.assertEqual(run.probe("results")["streak"], streak, date)


if __name__ == "__main__":
    unittest.main()
