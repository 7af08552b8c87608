"""The title screen: the player name kept across restarts, the share picture, the corner buttons."""

import os
import unittest
from urllib.parse import unquote

from wpgame import Game, mean_colour, read_png, read_save

TITLE_READY = 90


class TitleTest(unittest.TestCase):
    def setUp(self):
        self.game = Game()

    def tearDown(self):
        self.game.cleanup()

    def test_an_edited_name_is_kept_after_a_restart(self):
        erase = "\n".join(f"+1 key backspace" for _ in range(20))
        script = f"""
{TITLE_READY} probe before
+2 tap @name
+10 probe editing
{erase}
+2 text Ava Lune
+2 key enter
+10 probe named
+2 tap @play
+60 quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertRegex(unquote(run.probe("before")["name"]), r"^Guest_\d{6}$")
        self.assertEqual(unquote(run.probe("named")["name"]), "Ava Lune")
        self.assertEqual(read_save(os.path.join(run.writable_dir, "data1.bin"))["PlayerName"], "Ava Lune")

        again = self.game.run(f"{TITLE_READY} probe restarted\n+2 quit\n")
        self.assertEqual(unquote(again.probe("restarted")["name"]), "Ava Lune")

    def test_an_emptied_name_field_puts_the_stored_name_back(self):
        erase = "\n".join(f"+1 key backspace" for _ in range(20))
        script = f"""
{TITLE_READY} probe before
+2 tap @name
+10 probe editing
{erase}
+2 key enter
+10 probe after
+2 quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(run.probe("after")["name"], run.probe("before")["name"])

    def test_typing_stops_at_sixteen_characters(self):
        erase = "\n".join(f"+1 key backspace" for _ in range(20))
        typing = "\n".join(f"+1 text {c}" for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
        script = f"""
{TITLE_READY} tap @name
+10 probe editing
{erase}
{typing}
+2 key enter
+10 probe after
+2 quit
"""
        run = self.game.run(script)
        self.assertEqual(unquote(run.probe("after")["name"]), "ABCDEFGHIJKLMNOP")

    def test_share_writes_a_clean_title_picture(self):
        script = f"{TITLE_READY} tap @share\n+60 probe shared\n+2 quit\n"
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        path = os.path.join(run.cache_dir, "screen_shot", "panel_title.png")
        self.assertTrue(os.path.exists(path), run.log())
        width, height, rows = read_png(path)
        self.assertEqual((width, height), (640, 960))
        sky = mean_colour(rows, 20, 20, 60, 60)
        self.assertAlmostEqual(sky[0], 113, delta=12)
        self.assertAlmostEqual(sky[2], 255, delta=12)

    def test_buttons_whose_dialogs_are_missing_leave_the_title_as_it_is(self):
        script = f"""
{TITLE_READY} tap @settings
+20 tap @leaderboard
+20 tap @moregames
+20 tap @like
+20 tap @gameservices
+30 probe after
+2 quit
"""
        run = self.game.run(script)
        self.assertEqual(run.returncode, 0, run.log())
        after = run.probe("after")
        self.assertEqual((after["title"], after["titleshown"], after["inplay"]), (1, 1, 0))

    def test_the_logo_lands_at_the_same_height_every_time(self):
        script = f"""
{TITLE_READY} probe first
+2 tap @play
+60 key back
+60 probe second
+2 tap @play
+10 key back
+60 probe third
+2 quit
"""
        run = self.game.run(script)
        heights = {run.probe(label)["logo_y"] for label in ("first", "second", "third")}
        self.assertEqual(len(heights), 1, run.log())


class LanguageTest(unittest.TestCase):
    def test_the_title_starts_in_every_script_the_game_draws(self):
        for lang in ("ja", "th", "zh-Hant", "ru"):
            with self.subTest(lang=lang):
                game = Game(lang=lang)
                try:
                    shot = os.path.join(game.home, "title.png")
                    run = game.run(f"{TITLE_READY} screenshot {shot}\n+2 probe title\n+1 quit\n")
                    self.assertEqual(run.returncode, 0, run.log())
                    self.assertEqual(run.probe("title")["titleshown"], 1)
                    self.assertEqual(read_png(shot)[:2], (640, 960))
                finally:
                    game.cleanup()


if __name__ == "__main__":
    unittest.main()
