"""Soak: the autoplay bot plays 12 games (four processes of 3, each with its own seed).

Run in the sanitizer build too, so a game loop that leaks, reads freed memory or overflows fails
here. Only every 30th frame is drawn, at a small window, to keep the run short; the bot still
plays every frame as at normal speed and reaches the later, larger boards (scores in the
teens), which the test checks. The long version (10,000 boards) is
bench/soak/soak.sh.
"""

import re
import subprocess
import unittest

from wpgame import Game

PROCESSES = 4
GAMES_EACH = 3
FAST_FORWARD = 30
MIN_MEAN_SCORE = 10
SANITIZER_RE = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ")
OVER_RE = re.compile(r"autoplay: game \d+ over: score (\d+), best \d+$")


class SoakTest(unittest.TestCase):
    def test_autoplayed_games_run_clean_and_reach_later_boards(self):
        games = [Game(window="320x480") for _ in range(PROCESSES)]
        try:
            procs = [game.start(seed=100 + i, extra=["--autoplay", "--autoplay-games", str(GAMES_EACH),
                                                     "--autoplay-error", "0.3",
                                                     "--autoplay-fast", str(FAST_FORWARD)])
                     for i, game in enumerate(games)]
            runs = [game.finish(proc, timeout=1800) for game, proc in zip(games, procs)]
        finally:
            for game in games:
                game.cleanup()
        scores = []
        for run in runs:
            bad = [line for line in run.lines if SANITIZER_RE.search(line)]
            self.assertEqual(bad, [], run.log())
            self.assertEqual(run.returncode, 0, run.log())
            over = [int(m.group(1)) for m in map(OVER_RE.match, run.lines) if m]
            self.assertEqual(len(over), GAMES_EACH, run.log())
            self.assertIn(f"autoplay: {GAMES_EACH} games played", run.lines)
            scores += over
        self.assertEqual(len(scores), PROCESSES * GAMES_EACH)
        self.assertGreaterEqual(sum(scores) / len(scores), MIN_MEAN_SCORE, scores)


if __name__ == "__main__":
    unittest.main()
