"""The score server's public leaderboard page in a real browser: real games save to a server this
test starts (a daily game each, one player with a name that is markup, one game for the all-time
table), then headless Chromium loads "/" and the day's page; the rows its script rendered are read
back from the page's DOM, and pictures are taken at a phone's and a desktop's size."""

import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.request

from wpgame import SOURCE_DIR, VERIFIER_EXE, Game
from test_round import BOARD_TIME, RESULTS_DELAY, START_TO_PLAY, TITLE_READY

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "score"))
from scoreserver import ServerTestCase  # noqa: E402

DAY = "2027-01-01"
HOSTILE = "<b>Zed</b><img>"
# Headless frames take no real time: the game gives the server real time in steps with frames
# between them, so that each answer (a sign-up, then the record) is taken before the next wait.
SERVER_WAIT = "\n".join("+2 wait 1000" for _ in range(4))
PICTURES = os.environ.get("WP_PAGE_SCREENSHOTS")  # where to keep the pictures (docs/screenshots)


def daily_game(name, boards):
    """Renames the player, then plays the day's challenge solving `boards` boards."""
    erase = "\n".join("+1 key backspace" for _ in range(20))
    solves = "\n".join("+50 solve" for _ in range(boards - 1))
    return f"""
{TITLE_READY} tap @name
+10 key backspace
{erase}
+2 text {name}
+2 key enter
{SERVER_WAIT}
+30 tap @daily
+{START_TO_PLAY} solve
{solves}
+{BOARD_TIME + RESULTS_DELAY + 60} wait 1000
{SERVER_WAIT}
+2 quit
"""


NORMAL_GAME = f"""
{TITLE_READY} tap @play
+{START_TO_PLAY} solve
+50 solve
+50 solve
+{BOARD_TIME + RESULTS_DELAY + 60} wait 1000
{SERVER_WAIT}
+2 quit
"""


class Rows(html.parser.HTMLParser):
    """The rendered rows of each section: (rank, name, score) from the spans of every li, and the
    tags found inside a name (there must be none)."""

    def __init__(self):
        super().__init__()
        self.sections, self.tags_in_names = {}, []
        self._section = self._cell = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "section":
            self._section = attrs.get("id")
            self.sections[self._section] = []
        elif tag == "li" and self._section:
            self.sections[self._section].append({})
        elif tag == "span" and self._section and self.sections[self._section]:
            self._cell = attrs.get("class")
            self.sections[self._section][-1][self._cell] = ""
        elif self._cell == "name":
            self.tags_in_names.append(tag)

    def handle_endtag(self, tag):
        if tag == "span":
            self._cell = None

    def handle_data(self, data):
        if self._cell:
            self.sections[self._section][-1][self._cell] += data


def chromium(*args):
    """Runs headless Chromium (as root only with --no-sandbox) with a fresh profile."""
    profile = tempfile.mkdtemp(prefix="wp-chromium-")
    try:
        command = [shutil.which("chromium"), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   f"--user-data-dir={profile}", "--virtual-time-budget=10000", *args]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        return subprocess.run(command, capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


@unittest.skipUnless(shutil.which("chromium"), "chromium is not installed (tools/setup.sh --test)")
class LeaderboardPageTest(ServerTestCase):
    # Every daily score is re-played on its day's boards before the server keeps it.
    server_environment = {"SCORE_VERIFIER": VERIFIER_EXE}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.root = cls.settings["SCORE_SERVER_URL"].rsplit("/parse", 1)[0]
        environment = {"WOBBLEPARADE_ScoreServerUrl": cls.settings["SCORE_SERVER_URL"]}
        for name, boards in (("Ava", 3), (HOSTILE, 2), ("Kenji 健二", 1)):
            game = Game(window="320x480")
            try:
                run = game.run(daily_game(name, boards), extra=["--date", DAY], env=environment)
                assert run.returncode == 0, run.log()
                if name == "Ava":
                    run = game.run(NORMAL_GAME, extra=["--date", DAY], env=environment)
                    assert run.returncode == 0, run.log()
            finally:
                game.cleanup()

    def rendered(self, path):
        done = chromium("--dump-dom", self.root + path)
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = Rows()
        rows.feed(done.stdout)
        return rows

    def test_the_days_page_renders_both_tables_and_names_as_text(self):
        rows = self.rendered(f"/daily/{DAY}")
        self.assertEqual(rows.sections["daily"], [
            {"rank": "01", "name": "Ava", "score": "3"},
            {"rank": "02", "name": HOSTILE, "score": "2"},
            {"rank": "03", "name": "Kenji 健二", "score": "1"},
        ])
        # A new name goes to the all-time table too, with the best so far.
        self.assertEqual(rows.sections["all-time"], [
            {"rank": "01", "name": "Ava", "score": "3"},
            {"rank": "02", "name": HOSTILE, "score": "0"},
            {"rank": "03", "name": "Kenji 健二", "score": "0"},
        ])
        self.assertEqual(rows.tags_in_names, [], "a name is never markup")

    def test_the_root_shows_today_and_a_day_nobody_played_is_empty(self):
        self.assertIn("all-time", self.rendered("/").sections)
        self.assertEqual(self.rendered("/daily/2027-01-02").sections["daily"], [])
        with self.assertRaises(urllib.error.HTTPError) as raised:
            urllib.request.urlopen(self.root + "/daily/2027-02-30", timeout=10)
        self.assertEqual(raised.exception.code, 404)

    def test_the_page_and_its_tables_are_cached_and_keyless(self):
        for path, max_age in (("/", "max-age=300"), (f"/ranking/daily/{DAY}", "max-age=5"),
                              ("/ranking/all-time", "max-age=5")):
            with urllib.request.urlopen(self.root + path, timeout=10) as reply:
                self.assertIn(max_age, reply.headers["Cache-Control"], path)
                body = reply.read().decode()
            for secret in (self.settings["SCORE_REST_API_KEY"], self.settings["SCORE_APP_ID"]):
                self.assertNotIn(secret, body, path)
        with urllib.request.urlopen(self.root + "/", timeout=10) as reply:
            self.assertIn("script-src 'self'", reply.headers["Content-Security-Policy"])

    def test_pictures_at_a_phones_and_a_desktops_width(self):
        folder = PICTURES or tempfile.mkdtemp(prefix="wp-page-")
        for width, height in ((390, 844), (1280, 800)):
            path = os.path.join(folder, f"leaderboard-page-{width}x{height}.png")
            done = chromium(f"--screenshot={path}", f"--window-size={width},{height}", self.root + f"/daily/{DAY}")
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(path, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
