"""A whole round played from a script: title, play, boards, pause, freeze, time-up, back to the title."""

import os
import unittest

from wpgame import Game, read_save, verify_replay

# Frames of the game's own timing at 60 frames a second.
TITLE_READY = 90          # the title screen is up and the logo has landed
START_TO_PLAY = 250       # play button to running clock: 0.2 + 0.2 + 3.5 s, and a little
BOARD_SWITCH = 30         # a solved board to the next one (0.416 s) and a little
BOARD_TIME = 12 * 60      # frames of one board's clock
RESULTS_DELAY = 4 * 60 + 12   # time-up to the results (4.2 s)


class RoundTest(unittest.TestCase):
    def setUp(self):
        self.game = Game()

    def tearDown(self):
        self.game.cleanup()

    def test_a_scripted_round_from_start_up_back_to_the_title(self):
        f = {}
        lines = []

        def at(name, frame, command):
            f[name] = frame
            lines.append(f"{frame} {command}")

        at("title", TITLE_READY, "probe title")
        at("play", TITLE_READY + 2, "tap @play")
        at("ready", f["play"] + 60, "probe getting-ready")
        start = f["play"] + START_TO_PLAY
        at("start", start, "probe playing")
        for board in range(3):
            at(f"solve{board}", start + 4 + board * (BOARD_SWITCH + 20), "solve")
        at("three", f["solve2"] + BOARD_SWITCH + 20, "probe three-boards")
        at("pause", f["three"] + 2, "tap @pause")
        at("paused", f["pause"] + 20, "probe paused")
        at("paused-later", f["paused"] + 120, "probe paused-later")
        at("resume", f["paused-later"] + 2, "tap @pause")
        at("resumed", f["resume"] + 20, "probe resumed")
        at("freeze", f["resumed"] + 30, "tap @freeze")
        at("frozen", f["freeze"] + 20, "probe frozen")
        at("frozen-later", f["frozen"] + BOARD_TIME, "probe frozen-later")
        at("solve-frozen", f["frozen-later"] + 2, "solve")
        at("fourth", f["solve-frozen"] + 2 * 20 + BOARD_SWITCH, "probe four-boards")
        timeout = f["fourth"] + BOARD_TIME + 30
        at("time-up", timeout, "probe time-up")
        at("blinking", timeout + 90, "probe blinking")
        at("results", timeout + RESULTS_DELAY + 30, "probe results")
        at("back", f["results"] + 2, "key back")
        at("back-title", f["back"] + 60, "probe back-title")
        at("quit", f["back-title"] + 2, "quit")

        run = self.game.run("\n".join(lines) + "\n")
        self.assertEqual(run.returncode, 0, run.log())

        title = run.probe("title")
        self.assertEqual((title["title"], title["titleshown"], title["inplay"]), (1, 1, 0))
        self.assertEqual(title["logo_y"], run.probe("back-title")["logo_y"])

        ready = run.probe("getting-ready")
        self.assertEqual((ready["title"], ready["inplay"], ready["playingshown"], ready["titleshown"]), (0, 0, 1, 0))

        playing = run.probe("playing")
        self.assertEqual((playing["inplay"], playing["playing"], playing["score"], playing["links"]), (1, 1, 0, 1))

        self.assertEqual(run.probe("three-boards")["score"], 3)

        paused, later = run.probe("paused"), run.probe("paused-later")
        self.assertEqual((paused["paused"], paused["pausedbutton"], paused["dim"], paused["boardshown"]), (1, 1, 160, 0))
        self.assertEqual(later["timeleft_ms"], paused["timeleft_ms"], "the clock ran during the pause")

        resumed = run.probe("resumed")
        self.assertEqual((resumed["paused"], resumed["dim"], resumed["boardshown"]), (0, 0, 1))
        self.assertLess(resumed["timeleft_ms"], paused["timeleft_ms"])

        frozen, frozen_later = run.probe("frozen"), run.probe("frozen-later")
        self.assertEqual((frozen["frozen"], frozen["freeze"]), (1, 0))
        self.assertEqual(frozen_later["timeleft_ms"], frozen["timeleft_ms"])
        self.assertEqual(frozen_later["gameover"], 0)

        fourth = run.probe("four-boards")
        self.assertEqual((fourth["score"], fourth["frozen"], fourth["gameover"]), (4, 0, 0))

        time_up = run.probe("time-up")
        self.assertEqual((time_up["gameover"], time_up["inplay"]), (1, 0))
        self.assertGreater(run.probe("blinking")["blinking"], 0, "the missed links do not blink")

        back = run.probe("back-title")
        self.assertEqual((back["title"], back["titleshown"], back["best"], back["paused"]), (1, 1, 4, 0))

        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        self.assertEqual(save["GameScore01"], 4)
        self.assertEqual(save["TotalPlayGlobal"], 1)
        # The best's replay, paused and frozen on the way, re-plays to the same four boards.
        self.assertEqual(verify_replay(4, save["BestReplay"]), (0, {"ok": True, "score": 4}))

    def test_minimising_during_a_round_pauses_it_and_it_stays_paused(self):
        start = TITLE_READY + 2 + START_TO_PLAY
        script = f"""
{TITLE_READY + 2} tap @play
{start + 30} minimise
{start + 60} restore
{start + 90} probe restored
{start + 150} probe restored-later
{start + 152} tap @pause
{start + 180} probe resumed
{start + 182} quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        restored, later = run.probe("restored"), run.probe("restored-later")
        self.assertEqual((restored["paused"], restored["pausedbutton"], restored["boardshown"]), (1, 1, 0))
        self.assertEqual(later["timeleft_ms"], restored["timeleft_ms"])
        resumed = run.probe("resumed")
        self.assertEqual((resumed["paused"], resumed["inplay"], resumed["gameover"]), (0, 1, 0))

    # The 0.2 s step to the title is an action on the paused game scene itself.
    def test_the_back_key_during_a_paused_round_returns_to_a_running_title(self):
        start = TITLE_READY + 2 + START_TO_PLAY
        script = f"""
{TITLE_READY + 2} tap @play
{start + 10} tap @pause
{start + 40} key back
{start + 100} probe title
{start + 102} tap @play
{start + 104 + START_TO_PLAY} probe second-round
{start + 106 + START_TO_PLAY} quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        title = run.probe("title")
        self.assertEqual((title["title"], title["paused"], title["pausedbutton"], title["dim"]), (1, 0, 0, 0))
        second = run.probe("second-round")
        self.assertEqual((second["inplay"], second["paused"], second["score"], second["plays"]), (1, 0, 0, 2))


if __name__ == "__main__":
    unittest.main()
