"""Start-up of the real executable: started by a relative path, with damaged or missing assets,
and a second game on a save folder that is in use."""

import fcntl
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from wpgame import GAME_EXE, SOURCE_DIR, Game

ASSETS = os.path.join(SOURCE_DIR, "assets")
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def install(folder, damage=None):
    """A game folder: the executable and its assets beside it, each a link to the real one except
    the files that damage(assets_dir) replaces."""
    os.symlink(os.path.abspath(GAME_EXE), os.path.join(folder, "wobbleparade"))
    assets = os.path.join(folder, "assets")
    os.mkdir(assets)
    for name in os.listdir(ASSETS):
        os.symlink(os.path.join(ASSETS, name), os.path.join(assets, name))
    if damage:
        damage(assets)


def replace(assets, name, data):
    os.remove(os.path.join(assets, name))
    with open(os.path.join(assets, name), "wb") as f:
        f.write(data)


def original(name):
    with open(os.path.join(ASSETS, name), "rb") as f:
        return f.read()


def flip_bit(name, offset):
    def damage(assets):
        data = bytearray(original(name))
        data[offset] ^= 0x10
        replace(assets, name, bytes(data))
    return damage


def empty(assets):
    for name in os.listdir(assets):
        os.remove(os.path.join(assets, name))


def run_installed(folder, extra=(), env=ENV):
    """Runs ./wobbleparade from inside its folder, as a player would from a shell."""
    args = ["./wobbleparade", "--headless", "--frames", "30", "--writable-dir", "save/files/"] + list(extra)
    proc = subprocess.run(args, cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL, timeout=120)
    return proc.returncode, proc.stdout.decode("utf-8", "replace")


class RelativeStartTest(unittest.TestCase):
    def test_started_by_a_relative_path_the_game_finds_its_textures(self):
        with tempfile.TemporaryDirectory(prefix="wp-e2e-") as folder:
            install(folder)
            code, log = run_installed(folder)
            self.assertEqual(code, 0, log)
            self.assertNotIn("not found", log)
            self.assertTrue(os.path.exists(os.path.join(folder, "save", "cache", "screen_shot")), log)
            # A first start made its folders, and says nothing a player has no use for.
            self.assertFalse([line for line in log.splitlines() if line.startswith(("Create directory", "Ads: "))], log)


class RequiredAssetsTest(unittest.TestCase):
    CASES = [
        # (what is damaged, the file the game must name)
        ("one flipped bit in a sheet texture", flip_bit("ui_title2.pvr.ccz", 20000), "ui_title2.pvr.ccz"),
        ("half a configuration",
         lambda a: replace(a, "config.plist", original("config.plist")[:600]), "config.plist"),
        ("a sheet without frames",
         lambda a: replace(a, "ui_title1.plist", original("ui_title1.plist")[:200]), "ui_title1.plist"),
        ("an empty asset folder", empty, "config.plist: not found"),
    ]

    def test_a_required_asset_that_fails_stops_the_game_naming_it(self):
        for what, damage, named in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory(prefix="wp-e2e-") as folder:
                install(folder, damage)
                code, log = run_installed(folder)
                self.assertNotEqual(code, 0, log)
                self.assertIn("a required asset failed to load: " + named, log)

    def test_a_wrong_texture_key_stops_the_game(self):
        with tempfile.TemporaryDirectory(prefix="wp-e2e-") as folder:
            install(folder)
            env = dict(ENV, WOBBLEPARADE_TextureKey="00112233445566778899aabbccddeeff")
            code, log = run_installed(folder, env=env)
            self.assertNotEqual(code, 0, log)
            self.assertIn("a required asset failed to load: ui_common.pvr.ccz", log)

    def test_optional_assets_degrade_quietly(self):
        def without_sounds_and_fallback_fonts(assets):
            os.remove(os.path.join(assets, "sounds"))
            os.remove(os.path.join(assets, "fonts"))
            os.mkdir(os.path.join(assets, "fonts"))
            for name in os.listdir(os.path.join(ASSETS, "fonts")):
                if "fallback" not in name:
                    os.symlink(os.path.join(ASSETS, "fonts", name), os.path.join(assets, "fonts", name))
        with tempfile.TemporaryDirectory(prefix="wp-e2e-") as folder:
            install(folder, without_sounds_and_fallback_fonts)
            code, log = run_installed(folder)
            self.assertEqual(code, 0, log)


def held(path):
    """Whether another process holds the flock on the file at path."""
    try:
        fd = os.open(path, os.O_RDONLY)
    except FileNotFoundError:
        return False
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        fcntl.flock(fd, fcntl.LOCK_UN)
        return False
    except BlockingIOError:
        return True
    finally:
        os.close(fd)


class SaveFolderTest(unittest.TestCase):
    """Two real games on one save folder; the lock files live in a runtime folder of the test's."""

    def setUp(self):
        self.runtime = tempfile.TemporaryDirectory(prefix="wp-e2e-run-")
        self.env = {"XDG_RUNTIME_DIR": self.runtime.name}
        self.locks = os.path.join(self.runtime.name, "wobbleparade")

    def tearDown(self):
        self.runtime.cleanup()

    def held_lock(self, proc):
        """Waits until the game proc holds a lock file and returns its path."""
        deadline = time.time() + 60
        while time.time() < deadline and proc.poll() is None:
            names = os.listdir(self.locks) if os.path.isdir(self.locks) else []
            for path in (os.path.join(self.locks, name) for name in names):
                if held(path):
                    return path
            time.sleep(0.02)
        self.fail("the game never held its save folder")

    def second_game(self, prepare=lambda game, lock: None):
        """Starts a first game, lets prepare act while it runs, then runs a second on its folder."""
        game = Game()
        try:
            first = game.start(frames=100000, env=self.env)
            prepare(game, self.held_lock(first))
            second = game.run(frames=30, env=self.env)
            first.terminate()
            game.finish(first)
        finally:
            game.cleanup()
        return second

    def test_a_second_game_on_the_same_save_folder_is_refused(self):
        def remove_and_make_again(game, lock):
            shutil.rmtree(os.path.join(game.home, "files"))
            os.mkdir(os.path.join(game.home, "files"))
        for what, prepare in [("as it is", lambda game, lock: None),
                              ("removed and made again", remove_and_make_again)]:
            with self.subTest(what):
                second = self.second_game(prepare)
                self.assertNotEqual(second.returncode, 0, second.log())
                self.assertIn("another wobbleparade is already running with the save folder", second.log())

    def test_a_game_whose_lock_was_taken_over_does_not_overwrite_the_other_games_save(self):
        game = Game()
        try:
            first = game.start(script="30 wait 6000\n+120 tap @play\n+240 quit\n", env=self.env)
            os.remove(self.held_lock(first))
            idle = os.path.join(self.runtime.name, "idle.script")  # not the first game's script file
            with open(idle, "w", encoding="utf-8") as f:
                f.write("1 wait 10000\n+1 wait 10000\n+1 quit\n")
            second = game.start(extra=("--script", idle), env=self.env)
            self.held_lock(second)
            run = game.finish(first)
            second.terminate()
            game.finish(second)
        finally:
            game.cleanup()
        self.assertEqual(run.returncode, 0, run.log())
        self.assertIn("Failed to save", run.log())
        self.assertIn("another wobbleparade is already running with the save folder", run.log())

    def test_temporary_files_left_by_interrupted_writes_are_removed_at_start(self):
        game = Game()
        try:
            files, shots = os.path.join(game.home, "files"), os.path.join(game.home, "cache", "screen_shot")
            os.makedirs(shots)
            stale = [os.path.join(files, "data1.bin.tmp"), os.path.join(files, "data1.bin.tmpQx81Zb"),
                     os.path.join(shots, "panel_title.png.tmp4242")]
            for path in stale:
                with open(path, "wb") as f:
                    f.write(b"\0" * 1000)
            run = game.run(frames=5)
            self.assertEqual(run.returncode, 0, run.log())
            self.assertEqual([p for p in stale if os.path.exists(p)], [])
        finally:
            game.cleanup()


if __name__ == "__main__":
    unittest.main()
