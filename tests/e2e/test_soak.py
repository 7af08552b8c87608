"""Soak: the autoplay bot plays 200 games (four processes of 50, each with its own seed).

Run in the sanitizer build too, so a game loop that leaks, reads freed memory or overflows fails
here. The bot runs the game 20 frames for every frame it draws, at a small window, to keep the
run short.
"""

import re
import subprocess
import unittest

from wpgame import Game

PROCESSES = 4
GAMES_EACH = 50
SANITIZER_RE = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ")


class SoakTest(unittest.TestCase):
    def test_two_hundred_autoplayed_games_run_clean(self):
        games = [Game(window="320x480") for _ in range(PROCESSES)]
        try:
            procs = [game.start(seed=100 + i, extra=["--autoplay", "--autoplay-games", str(GAMES_EACH),
                                                     "--autoplay-error", "0.3", "--autoplay-fast", "20"])
                     for i, game in enumerate(games)]
            runs = [game.finish(proc, timeout=1800) for game, proc in zip(games, procs)]
        finally:
            for game in games:
                game.cleanup()
        total = 0
        for run in runs:
            bad = [line for line in run.lines if SANITIZER_RE.search(line)]
            self.assertEqual(bad, [], run.log())
            self.assertEqual(run.returncode, 0, run.log())
            over = [line for line in run.lines if re.match(r"autoplay: game \d+ over: score \d+, best \d+$", line)]
            self.assertEqual(len(over), GAMES_EACH, run.log())
            self.assertIn(f"autoplay: {GAMES_EACH} games played", run.lines)
            total += len(over)
        self.assertEqual(total, PROCESSES * GAMES_EACH)


if __name__ == "__main__":
    unittest.main()
