"""The desktop drivers themselves: script errors, drags through several points, seeded repeats."""

import filecmp
import os
import shutil
import unittest

from wpgame import Game

TITLE_READY = 90
START_TO_PLAY = 250
FIRST_BOARD = TITLE_READY + 2 + START_TO_PLAY + 4


def cells(run_text):
    """'0,0/1,1;2,0/2,1' -> [[(0, 0), (1, 1)], [(2, 0), (2, 1)]]."""
    return [[tuple(int(v) for v in cell.split(",")) for cell in run.split("/")] for run in run_text.split(";")]


class ScriptErrorTest(unittest.TestCase):
    def test_a_bad_script_stops_the_run_before_it_starts(self):
        game = Game()
        try:
            run = game.run("10 tap @play\n20 jump 3 4\n", frames=100)
            self.assertEqual(run.returncode, 2, "a script error is a usage error")
            self.assertIn(f"script: {os.path.join(game.home, 'run.script')}: line 2: unknown command 'jump'", run.lines)
            missing = game.run(frames=10, extra=["--script", os.path.join(game.home, "nothing.script")])
            self.assertEqual(missing.returncode, 2)
            self.assertIn(f"script: cannot read {os.path.join(game.home, 'nothing.script')}", missing.lines)
            bad_bot = game.run(frames=10, extra=["--autoplay", "--autoplay-error", "2"])
            self.assertEqual(bad_bot.returncode, 2)
            self.assertIn("autoplay: --autoplay-error must lie between 0 and 1", bad_bot.lines)
        finally:
            game.cleanup()


class SeededRunTest(unittest.TestCase):
    def setUp(self):
        self.first = Game()
        self.second = Game()
        # Both devices start from the same save (the first start picks a random guest name; the save
        # is written when a round starts).
        self.first.run(f"{TITLE_READY + 2} tap @play\n+30 quit\n")
        shutil.rmtree(self.second.home)
        shutil.copytree(self.first.home, self.second.home)

    def tearDown(self):
        self.first.cleanup()
        self.second.cleanup()

    def test_a_seed_repeats_the_boards_and_the_bots_game(self):
        extra = ["--autoplay", "--autoplay-games", "2", "--autoplay-error", "0.3", "--autoplay-fast", "8"]
        script = "".join(f"{frame} probe p{frame}\n" for frame in range(200, 6000, 400))
        runs = []
        for game in (self.first, self.second):
            shot = os.path.join(game.home, "last.png")
            runs.append(game.run(script, seed=42, extra=extra + ["--screenshot", shot]))
        for run in runs:
            self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(runs[0].lines, runs[1].lines)
        self.assertEqual(sum(1 for line in runs[0].lines if " over: score " in line), 2, runs[0].log())
        self.assertTrue(filecmp.cmp(os.path.join(self.first.home, "last.png"),
                                    os.path.join(self.second.home, "last.png"), shallow=False))

    def test_a_drag_that_wanders_off_the_run_and_back_still_solves_it(self):
        # The seed fixes the first board: read its link, then play it on the twin device.
        look = self.first.run(f"{TITLE_READY + 2} tap @play\n{FIRST_BOARD} probe board\n+1 quit\n", seed=9)
        (run,) = cells(look.probe("board")["runs"])
        start, end = run[0], run[-1]
        script = f"""
{TITLE_READY + 2} tap @play
{FIRST_BOARD} probe board
+1 drag 30 @cell:{start[0]},{start[1]} 50% 20% 5% 5% @cell:{end[0]},{end[1]}
+60 probe solved
+1 quit
"""
        play = self.second.run(script, seed=9)
        self.assertEqual(play.probe("board")["runs"], look.probe("board")["runs"])
        solved = play.probe("solved")
        self.assertEqual((solved["score"], solved["solved"]), (1, 1), play.log())


class FastForwardTest(unittest.TestCase):
    def test_fast_forward_draws_less_but_plays_the_same_games(self):
        # The bot sees every frame whatever share of them is drawn, so a seed plays the same games.
        scores = []
        for fast in ("1", "60"):
            game = Game(window="320x480")
            try:
                run = game.run(seed=5, extra=["--autoplay", "--autoplay-games", "1", "--autoplay-fast", fast])
            finally:
                game.cleanup()
            self.assertEqual(run.returncode, 0, run.log())
            scores.append([line for line in run.lines if " over: score " in line])
        self.assertEqual(len(scores[0]), 1, scores)
        self.assertEqual(scores[0], scores[1])


class SoundDeviceTest(unittest.TestCase):
    def test_without_a_sound_device_the_game_plays_silently_and_says_so_once(self):
        # ALSA with no card behind it (the usual state of a build machine): the libraries' own
        # complaints stay quiet, and the game says once that it plays without sound.
        game = Game()
        try:
            run = game.run(f"{TITLE_READY + 2} tap @play\n+60 quit\n", env={"SDL_AUDIODRIVER": "alsa"})
            self.assertEqual(run.returncode, 0, run.log())
            self.assertFalse([line for line in run.lines if line.startswith("ALSA lib")], run.log())
            self.assertLessEqual(sum(1 for line in run.lines if line.startswith("Audio device")), 1, run.log())
        finally:
            game.cleanup()


class CommandLineTest(unittest.TestCase):
    def test_unknown_options_and_stray_arguments_are_refused(self):
        game = Game()
        try:
            for arg in ("--foo", "--headles", "--window=800x600", "stray"):
                run = game.run(frames=2, extra=[arg])
                self.assertEqual(run.returncode, 2, run.log())
                self.assertTrue(any(arg in line and "--help" in line for line in run.lines), run.log())
        finally:
            game.cleanup()

    def test_a_writable_folder_that_is_a_file_is_refused_before_anything_is_made(self):
        game = Game()
        try:
            not_a_folder = os.path.join(game.home, "plain-file")
            with open(not_a_folder, "w", encoding="utf-8") as f:
                f.write("x")
            before = sorted(os.listdir(game.home))
            run = game.run(frames=2, extra=["--writable-dir", not_a_folder])
            self.assertEqual(run.returncode, 1, run.log())
            self.assertIn(f"wobbleparade: the writable folder {not_a_folder} is not a folder", run.lines)
            self.assertFalse([line for line in run.lines if line.startswith("Create directory")], run.log())
            self.assertEqual(sorted(os.listdir(game.home)), before, "nothing made beside it")
        finally:
            game.cleanup()


if __name__ == "__main__":
    unittest.main()
