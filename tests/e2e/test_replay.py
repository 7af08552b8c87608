"""The replays the game records of its best rounds re-play to their scores, however they were played:
the autoplay bot fast-forwarded, and a scripted round at real speed in an X window, whose frames are
as long as the machine makes them."""

import os
import re
import subprocess
import unittest

from wpgame import SAVETOOL_EXE, Game, read_save, verify_replay

OVER_RE = re.compile(r"autoplay: game \d+ over: score (\d+), best (\d+)$")


class ReplayTest(unittest.TestCase):
    def setUp(self):
        self.game = Game()

    def tearDown(self):
        self.game.cleanup()

    def check_best_replay(self, run, best):
        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        self.assertEqual(save["GameScore01"], best, run.log())
        self.assertEqual(verify_replay(best, save["BestReplay"]), (0, {"ok": True, "score": best}))
        # savetool re-plays the saved best offline the same way
        tool = subprocess.run([SAVETOOL_EXE, "replay", os.path.join(run.writable_dir, "data1.bin")],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual((tool.returncode, tool.stdout.strip()), (0, f'{{"ok":true,"score":{best}}}'))

    def test_a_fast_forwarded_bot_round_verifies(self):
        run = self.game.run(seed=21, extra=["--autoplay", "--autoplay-games", "2", "--autoplay-fast", "60"])
        self.assertEqual(run.returncode, 0, run.log())
        bests = [int(m.group(2)) for m in map(OVER_RE.match, run.lines) if m]
        self.assertEqual(len(bests), 2, run.log())
        self.check_best_replay(run, bests[-1])

    @unittest.skipUnless(os.environ.get("DISPLAY"), "needs an X display (with_xvfb.sh gives one)")
    def test_a_scripted_round_in_a_window_at_real_speed_verifies(self):
        # three boards solved, the fourth left to run out; a window's frames last as long as they take
        start = 92 + 250
        solves = "".join(f"{start + 4 + board * 50} solve\n" for board in range(3))
        script = f"90 tap @play\n{solves}{start + 150 + 12 * 60 + 60} quit\n"
        run = self.game.finish(self.game.start(script, seed=8, display=os.environ["DISPLAY"]), timeout=300)
        self.assertEqual(run.returncode, 0, run.log())
        self.check_best_replay(run, 3)

if __name__ == "__main__":
    unittest.main()
