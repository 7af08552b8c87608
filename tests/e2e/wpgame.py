"""Runs the real wobbleparade executable headless with a script and reads what it leaves behind.

Used by the end-to-end tests in this folder. The executable comes from WP_GAME_EXE and the
source tree from WP_SOURCE_DIR, the replay verifier from WP_VERIFIER_EXE and savetool from
WP_SAVETOOL_EXE (all set by CTest).
"""

import hashlib
import hmac
import json
import os
import plistlib
import re
import struct
import subprocess
import tempfile
import zlib

GAME_EXE = os.environ.get("WP_GAME_EXE", "wobbleparade")
VERIFIER_EXE = os.environ.get("WP_VERIFIER_EXE", "wobbleparade-verify")
SAVETOOL_EXE = os.environ.get("WP_SAVETOOL_EXE", "wobbleparade-savetool")
SOURCE_DIR = os.environ.get("WP_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

PROBE_RE = re.compile(r"^script: probe (.*)$")


class GameRun:
    """One finished run: its exit code, its log lines and the probes it printed."""

    def __init__(self, returncode, lines, home):
        self.returncode = returncode
        self.lines = lines
        self.home = home
        self.probes = [parse_probe(m.group(1)) for m in map(PROBE_RE.match, lines) if m]

    def probe(self, label):
        """The probe printed with this label (each label is used once per script)."""
        found = [p for p in self.probes if p.get("label") == label]
        if len(found) != 1:
            raise AssertionError(f"probe {label!r} printed {len(found)} times; log:\n" + self.log())
        return found[0]

    def log(self):
        return "\n".join(self.lines)

    @property
    def writable_dir(self):
        return os.path.join(self.home, "files")

    @property
    def cache_dir(self):
        return os.path.join(self.home, "cache")


def parse_probe(text):
    """'label=x frame=12 score=3' -> {'label': 'x', 'frame': 12, 'score': 3}."""
    values = {}
    for word in text.split():
        key, _, value = word.partition("=")
        values[key] = int(value) if re.fullmatch(r"-?\d+", value) else value
    return values


class Game:
    """A player's device: one writable directory kept across runs (restarts)."""

    def __init__(self, home=None, window="640x960", lang=None):
        self._tmp = None
        if home is None:
            self._tmp = tempfile.TemporaryDirectory(prefix="wp-e2e-")
            home = self._tmp.name
        self.home = home
        self.window = window
        self.lang = lang
        os.makedirs(os.path.join(home, "files"), exist_ok=True)

    @property
    def pictures_dir(self):
        return os.path.join(self.home, "Pictures")

    def cleanup(self):
        if self._tmp is not None:
            self._tmp.cleanup()

    def run(self, script=None, frames=None, seed=1, extra=(), timeout=600, env=None):
        """Runs the game headless to the end; script is the text of a script file."""
        return self.finish(self.start(script, frames, seed, extra, env), timeout)

    def start(self, script=None, frames=None, seed=1, extra=(), env=None, display=None):
        """Starts the game and returns the process: headless, or in a window on the X display."""
        args = [GAME_EXE, "--window", self.window, "--writable-dir", os.path.join(self.home, "files") + "/"]
        if display is None:
            args.insert(1, "--headless")
        if seed is not None:
            args += ["--seed", str(seed)]
        if self.lang:
            args += ["--lang", self.lang]
        if frames is not None:
            args += ["--frames", str(frames)]
        if script is not None:
            path = os.path.join(self.home, "run.script")
            with open(path, "w", encoding="utf-8") as f:
                f.write(script)
            args += ["--script", path]
        args += list(extra)
        # Shared pictures land in the device's own folder, never in the real user's.
        env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy",
               "XDG_PICTURES_DIR": self.pictures_dir, **(env or {})}
        if display is not None:
            env.pop("SDL_VIDEODRIVER")
            env["DISPLAY"] = display
        return subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                                stdin=subprocess.DEVNULL)

    def finish(self, proc, timeout=600):
        """Waits for a started game and collects its log."""
        try:
            out, _ = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            out, _ = proc.communicate()
            raise AssertionError("the game did not finish in time:\n" + out.decode("utf-8", "replace"))
        lines = out.decode("utf-8", "replace").splitlines()
        return GameRun(proc.returncode, lines, self.home)


def save_key():
    """The save key as bytes: the environment override, else the shipped configuration."""
    text = os.environ.get("WOBBLEPARADE_SaveKey")
    if not text:
        with open(os.path.join(SOURCE_DIR, "assets", "config.plist"), "rb") as f:
            text = plistlib.load(f)["SaveKey"]
    return bytes.fromhex(text)


def read_save(path):
    """The dictionary inside data1.bin, after checking its keyed hash."""
    with open(path, "rb") as f:
        data = f.read()
    payload, mac = data[:-32], data[-32:]
    expected = hmac.new(save_key(), payload, hashlib.sha256).digest()
    if not hmac.compare_digest(mac, expected):
        raise AssertionError(f"{path}: keyed hash does not match")
    raw = zlib.decompress(payload)
    (length,) = struct.unpack("<i", raw[:4])
    text = raw[4:4 + length]
    return plistlib.loads(text)


def verify_replay(score, replay_text):
    """(exit status, reply) of wobbleparade-verify for a score and a saved replay's JSON text."""
    request = json.dumps({"score": score, "replay": json.loads(replay_text)})
    proc = subprocess.run([VERIFIER_EXE], input=request.encode(), capture_output=True, timeout=30)
    return proc.returncode, json.loads(proc.stdout)


def read_png(path):
    """(width, height, rows) of an 8-bit RGB or RGBA PNG; rows are lists of (r, g, b) from the top."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise AssertionError(f"{path}: unsupported PNG layout {header}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def mean_colour(rows, x0, y0, x1, y1):
    """Mean (r, g, b) over the box [x0, x1) x [y0, y1), y counted from the top."""
    total, count = [0, 0, 0], 0
    for row in rows[y0:y1]:
        for r, g, b in row[x0:x1]:
            total[0] += r
            total[1] += g
            total[2] += b
            count += 1
    return tuple(v / count for v in total)
