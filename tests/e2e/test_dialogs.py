"""The exit and settings dialogs on the real executable: leaving through the exit dialog, and the
sound switch kept across a restart."""

import os
import unittest

from wpgame import Game, read_save

TITLE_READY = 90
# Frame pixels (y up) of the buttons at 640 x 960.
EXIT_BUTTON = "220 175"
SOUND_ON_BUTTON = "238 725"
SOUND_OFF_BUTTON = "402 725"


class DialogsTest(unittest.TestCase):
    def setUp(self):
        self.game = Game()
        self.save = os.path.join(self.game.home, "files", "data1.bin")

    def tearDown(self):
        self.game.cleanup()

    def saved_bytes(self):
        with open(self.save, "rb") as f:
            return f.read()

    def test_escape_then_exit_on_the_title_ends_the_game_cleanly(self):
        # Starting a round writes the save file; the next run begins on the title with it.
        first = self.game.run(f"{TITLE_READY} tap @play\n+30 quit\n")
        self.assertEqual(first.returncode, 0, first.log())
        before = self.saved_bytes()

        # No quit command: the exit button ends this run long before the frame limit; a game
        # still running a second after the tap prints the last probe.
        script = f"""
{TITLE_READY} key back
+20 probe asking
+2 tap {EXIT_BUTTON}
+60 probe still-running
"""
        run = self.game.run(script, frames=TITLE_READY + 300)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(run.probe("asking")["dialog"], 7)
        self.assertEqual(run.probe("asking")["title"], 1)
        self.assertFalse([p for p in run.probes if p.get("label") == "still-running"], run.log())
        self.assertEqual(self.saved_bytes(), before)

    def test_sound_switched_off_stays_off_after_a_restart(self):
        script = f"""
{TITLE_READY} probe title
+2 tap @settings
+20 probe settings
+2 tap {SOUND_ON_BUTTON}
+20 probe pressed-on
+2 tap {SOUND_OFF_BUTTON}
+20 probe pressed-off
+2 key back
+20 probe closed
+2 quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertGreater(run.probe("title")["effects"], 0, "a fresh install plays its sounds")
        self.assertEqual(run.probe("settings")["dialog"], 7)
        self.assertEqual(run.probe("pressed-on")["sfx"], 1, "on is already chosen and does nothing")
        self.assertEqual(run.probe("pressed-off")["sfx"], 0)
        self.assertEqual(run.probe("closed")["dialog"], 0)
        self.assertEqual(read_save(self.save)["SettingSFX"], 0)

        # A restart: title, settings and a round all stay silent.
        again = self.game.run(f"""
{TITLE_READY} tap @settings
+20 probe settings
+2 key back
+20 tap @play
+300 probe playing
+2 quit
""")
        self.assertEqual(again.returncode, 0, again.log())
        self.assertEqual(again.probe("settings")["sfx"], 0)
        self.assertEqual(again.probe("settings")["dialog"], 7)
        playing = again.probe("playing")
        self.assertEqual(playing["inplay"], 1, again.log())
        self.assertEqual(playing["effects"], 0, "no effect played")


if __name__ == "__main__":
    unittest.main()
