"""Cross-promotion on the real game against a loopback catalogue server: the promo pop-up on the
title after the first round, then the more-games list with its downloaded icons."""

import os
import subprocess
import sys
import unittest
import urllib.request

from wpgame import SOURCE_DIR, Game, read_png

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "promo"))
import promo_catalogue  # noqa: E402

SERVER = os.path.join(SOURCE_DIR, "tests", "engine", "net", "loopback_server.py")
TITLE_READY = 90
START_TO_PLAY = 250
BACK_ON_TITLE = TITLE_READY + 2 + START_TO_PLAY + 100  # played, paused, back to the title


def close_button(width, height):
    """Frame pixels (y up) of the pop-up's close button over the fixture's promo picture."""
    scale = max(640 / width, 960 / height)
    pw, ph = promo_catalogue.PROMO_SIZE
    return (round(width / 2 + pw / 2 / scale - 26 / scale), round(height / 2 + ph / 2 / scale - 26 / scale))


def script(width, height, shots):
    """Play, pause, leave for the title (the pop-up), close it and open the more-games list; the
    waits give the loopback server real time to send the pictures, and the decoders to check them
    (headless frames take no time)."""
    x, y = close_button(width, height)
    return f"""
{TITLE_READY + 2} tap @play
{TITLE_READY + 2 + START_TO_PLAY + 10} tap @pause
{TITLE_READY + 2 + START_TO_PLAY + 40} key back
{BACK_ON_TITLE} probe title
{BACK_ON_TITLE + 1} wait 1000
{BACK_ON_TITLE + 3} wait 500
{BACK_ON_TITLE + 40} screenshot {shots[0]}
{BACK_ON_TITLE + 42} tap {x} {y}
{BACK_ON_TITLE + 80} tap @moregames
{BACK_ON_TITLE + 90} wait 1000
{BACK_ON_TITLE + 92} wait 500
{BACK_ON_TITLE + 160} screenshot {shots[1]}
{BACK_ON_TITLE + 162} quit
"""


def colour_count(rows, colour):
    return sum(row.count(colour) for row in rows)


class PromoTest(unittest.TestCase):
    def setUp(self):
        # The window, language and screenshot paths can be chosen to refresh the docs pictures.
        self.game = Game(window=os.environ.get("WP_PROMO_WINDOW", "640x960"), lang=os.environ.get("WP_PROMO_LANG"))
        served = os.path.join(self.game.home, "served")
        promo_catalogue.write(served)
        self.server = subprocess.Popen([sys.executable, SERVER, "--root", served], stdout=subprocess.PIPE)
        self.base = "http://127.0.0.1:%d" % int(self.server.stdout.readline())
        os.environ["WOBBLEPARADE_PromoCatalogueUrl"] = self.base + "/files/zumbra.plist"

    def tearDown(self):
        del os.environ["WOBBLEPARADE_PromoCatalogueUrl"]
        self.server.terminate()
        self.server.wait()
        self.game.cleanup()

    def requests(self):
        with urllib.request.urlopen(self.base + "/_requests") as reply:
            return reply.read().decode().split()

    def test_the_pop_up_after_the_first_round_then_the_list_with_icons(self):
        width, height = map(int, self.game.window.split("x"))
        shots = [os.environ.get("WP_PROMO_SHOT_" + name, name + ".png") for name in ("POPUP", "LIST")]
        run = self.game.run(script(width, height, shots))
        self.assertEqual(run.returncode, 0, run.log())
        self.assertEqual(run.probe("title")["title"], 1)

        asked = self.requests()
        self.assertEqual(asked[0], "/files/zumbra.plist")
        promo = [p for p in asked if p.startswith("/files/promo_")]
        self.assertEqual(len(promo), 1, asked)
        # "promo_<appid>.png", or "_sc" / "_tc" before the extension in Chinese.
        shown = [g for g in promo_catalogue.GAMES if promo[0].startswith(f"/files/promo_{g[1]}")][0]
        self.assertTrue(os.path.isfile(os.path.join(run.cache_dir, "internal_promo", shown[0])))

        _, _, popup = read_png(os.path.join(run.writable_dir, shots[0]))
        self.assertEqual(popup[height // 2][width // 2], shown[3], "the promo picture in the middle")

        _, _, listed = read_png(os.path.join(run.writable_dir, shots[1]))
        for package, appid, _, _, icon_colour in promo_catalogue.GAMES:
            self.assertIn(f"/files/icon_{appid}.png", asked)
            self.assertTrue(os.path.isfile(os.path.join(run.cache_dir, "icon", appid)))
            self.assertGreater(colour_count(listed, icon_colour), 1000, f"icon of {package} on screen")


if __name__ == "__main__":
    unittest.main()
