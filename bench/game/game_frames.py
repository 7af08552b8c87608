#!/usr/bin/env python3
"""Runs the real game on a script with the frame probe preloaded and prints, per screen, the GL
draw calls per frame, the allocations per frame (operator new; malloc from the game and the C++
library; malloc from everything else on the main thread, the GL driver's included) and the
main-thread CPU per frame. The script player's own allocations (it runs in the host's frame hook
and queues the scripted finger's events) are printed apart, as "script": a real finger does not
make them.

    python3 bench/game/game_frames.py BUILD_DIR [PROBE_LIBRARY]

Screens: the title once its entrance has settled; the last two solves, each as two frames: the
lift that finds the board's last link (the "correct" picture and the score's bounce start) and,
0.416 s later, the switch to the next board, a 6 x 4 one (generation and layout); a 6 x 4 board
while a finger traces across it (the board is reached by solving sixteen boards at full speed);
the results once that board's time has run out, while the score counts up and once its buttons are
all in; then, back on the title, the settings dialog, the leaderboard with 100 rows (the local
table, filled beforehand), more games with 20 rows (a catalogue of 20 games served on loopback) and
the exit question, each once its entrance has settled. Every frame of the results and the dialogs
is probed, and each screen's frames are chosen by what the probe says is on screen. Draw calls
are counted at the device, every GL draw call of the frame: on the offscreen driver, whose display
is 1024 x 768, the window is fitted to 512 x 768, so that includes the copy of the frame onto the
window (one call), which a window of the frame's size does without.

The game runs in a window on SDL's offscreen driver rather than with --headless: a headless
scripted run draws only the frames its screenshots save, and the probe counts presented frames.
The probe's fixed step makes every frame 1/60 s of game time, as in a headless run."""
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import tempfile

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "promo"))
import promo_catalogue  # noqa: E402

TITLE = (20, 40)
SOLVES = 16
SWITCHES_6X4 = 2          # the last solves bring 6 x 4 boards
FIRST_SOLVE = 300
SOLVE_GAP = 60
SWITCH_DELAY = 25         # frames from the lift to the next board (0.416 s)
TRACE_FRAMES = 60
RESULTS_WATCH = 900       # frames probed from the trace's end + 600 on: time-up, the count, the buttons
DIALOG_FRAMES = 120       # frames each dialog stays up; the first DIALOG_SETTLE are its entrance
DIALOG_SETTLE = 60
DIALOGS = [("settings", "tap @settings"), ("leaderboard, 100 rows", "tap @leaderboard"),
           ("more games, 20 rows", "tap @moregames"), ("exit", "key back")]
LEADERBOARD_ROWS = 100
PROMO_GAMES = 20
# Draw calls per frame each screen may take.
GOALS = {"title": 14, "6x4 board, tracing": 12, "results, counting": 20, "results, buttons": 20,
         "settings": 20, "leaderboard, 100 rows": 20, "more games, 20 rows": 20, "exit": 20}


def script():
    lines = ["40 tap @play"]
    frame = FIRST_SOLVE
    solves = []
    for _ in range(SOLVES):
        lines.append("%d solve 6" % frame)
        solves.append(frame)
        frame += SOLVE_GAP
    frame += SWITCH_DELAY  # the last board comes up
    lines.append("%d probe board" % frame)
    trace_start = frame + 1
    # the finger goes down on a corner and wanders over the whole board, one step a frame
    path = " ".join("@cell:%d,%d" % cell for cell in
                    [(0, 0), (5, 0), (5, 1), (0, 1), (0, 2), (5, 2), (5, 3), (0, 3)])
    lines.append("%d drag %d %s" % (trace_start, TRACE_FRAMES, path))
    # the board's 12 s run out and the results come 4 s later: every frame probed from then on
    frame = trace_start + TRACE_FRAMES + 600
    lines += ["%d probe results" % f for f in range(frame, frame + RESULTS_WATCH)]
    frame += RESULTS_WATCH
    lines.append("%d tap @close" % frame)
    frame += 90
    dialogs = []
    for name, action in DIALOGS:
        lines.append("%d %s" % (frame, action))
        lines += ["%d probe %s" % (f, name.split(",")[0].replace(" ", "_"))
                  for f in range(frame + 1, frame + DIALOG_FRAMES)]
        dialogs.append((name, frame + 1))
        frame += DIALOG_FRAMES
        lines.append("%d key back" % frame)
        frame += 60
    lines.append("%d quit" % frame)
    # frames where the finger moves: the first and last frames carry the down and up
    return ("\n".join(lines) + "\n", solves[-SWITCHES_6X4:], (trace_start + 2, trace_start + TRACE_FRAMES - 1),
            dialogs)


def summary(name, rows):
    if not rows:
        print("%-22s not on screen" % name)
        return

    def med(i):
        return statistics.median(r[i] for r in rows)

    goal = " (goal <= %d)" % GOALS[name] if name in GOALS else ""
    print("%-22s frames=%3d  draw calls median %g max %d%s | operator new/frame median %g max %d | "
          "malloc (game)/frame median %g max %d | malloc (other)/frame median %g | script new+malloc/frame "
          "median %g max %d | main-thread CPU/frame median %.0f us max %.0f us"
          % (name, len(rows), med(1), max(r[1] for r in rows), goal, med(2), max(r[2] for r in rows), med(3),
             max(r[3] for r in rows), med(4), med(6), max(r[6] for r in rows), med(5) / 1000.0,
             max(r[5] for r in rows) / 1000.0))


def probes(output, label):
    """The probes whose label matches the regular expression `label`."""
    found = []
    for line in output:
        if re.search(r"probe label=%s " % label, line):
            keys = dict(re.findall(r"(\w+)=(\S+)", line))
            found.append(keys)
    return found


def fill_leaderboard(game, env, files):
    """Has the game make its local score table (by opening the leaderboard), then fills it with
    LEADERBOARD_ROWS other players."""
    os.makedirs(files, exist_ok=True)
    opening = os.path.join(files, "..", "open_leaderboard.txt")
    with open(opening, "w") as f:
        f.write("40 tap @leaderboard\n+60 quit\n")
    subprocess.run([game, "--window", "640x960", "--writable-dir", files, "--headless", "--script", opening],
                   env=env, capture_output=True, timeout=120)
    with sqlite3.connect(os.path.join(files, "scores.sqlite")) as table:
        table.executemany("INSERT INTO records (objectId, className, playerName, score) VALUES (?, ?, ?, ?)",
                          [("bench%03d" % i, "Zumbra", "Player %d" % i, 1000 - i) for i in range(LEADERBOARD_ROWS)])


def serve_catalogue(home):
    """A loopback server with a catalogue of PROMO_GAMES games; returns the server and the catalogue's
    address."""
    promo_catalogue.GAMES = [("com.example.game%02d" % i, "game%02d" % i, ("Game %d" % i,) * 4,
                              (40 + 10 * i, 90, 160), (200, 40 + 10 * i, 60)) for i in range(PROMO_GAMES)]
    served = os.path.join(home, "served")
    promo_catalogue.write(served)
    server = subprocess.Popen([sys.executable, os.path.join(SOURCE_DIR, "tests", "engine", "net", "loopback_server.py"),
                               "--root", served], stdout=subprocess.PIPE)
    return server, "http://127.0.0.1:%d/files/zumbra.plist" % int(server.stdout.readline())


def on_screen(rows, probed, first, last, test):
    """The rows of the frames in [first, last) whose probe, and the next frame's, pass `test`."""
    return [r for r in rows if first <= r[0] < last and r[0] in probed and r[0] + 1 in probed
            and test(probed[r[0]]) and test(probed[r[0] + 1])]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    game = os.path.join(build, "wobbleparade")
    probe = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "bench", "game", "libframe_probe.so")
    text, solves, trace, dialogs = script()
    with tempfile.TemporaryDirectory() as home:
        script_path = os.path.join(home, "script.txt")
        records = os.path.join(home, "frames.txt")
        files = os.path.join(home, "files")
        with open(script_path, "w") as f:
            f.write(text)
        server, catalogue = serve_catalogue(home)
        try:
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                       WOBBLEPARADE_PromoCatalogueUrl=catalogue)
            fill_leaderboard(game, env, files)
            env.update(LD_PRELOAD=os.path.abspath(probe), WP_FRAME_PROBE_OUT=records, WP_FRAME_PROBE_FIXED_STEP="1")
            run = subprocess.run([game, "--window", "640x960", "--seed", "7", "--writable-dir", files, "--script",
                                  script_path], env=env, capture_output=True, text=True, timeout=900)
        finally:
            server.terminate()
            server.wait()
        output = run.stdout.splitlines() + run.stderr.splitlines()
        board = probes(output, "board")
        if not board or board[0].get("level") != "6":
            print("the script did not reach a 6 x 4 board:", board[:1])
            return 1
        probed = {int(p["frame"]): p for p in probes(output, r"\S+")}
        with open(records) as f:
            rows = [tuple(int(v) for v in line.split()) for line in f]
    # the lift is the busiest frame of a solve's drags; the switch follows 0.416 s later
    def busiest(first, last):
        return max((r for r in rows if first <= r[0] < last), key=lambda r: r[2] + r[3])

    lifts = [busiest(s, s + SOLVE_GAP) for s in solves]
    switches = [busiest(lift[0] + SWITCH_DELAY - 2, lift[0] + SWITCH_DELAY + 3) for lift in lifts]
    summary("title", [r for r in rows if TITLE[0] <= r[0] < TITLE[1]])
    summary("last link found (lift)", lifts)
    summary("switch to 6x4 board", switches)
    summary("6x4 board, tracing", [r for r in rows if trace[0] <= r[0] < trace[1]])
    everything = (0, 1 << 30)
    summary("results, counting", on_screen(rows, probed, *everything,
                                           lambda p: p.get("results") == "1" and p.get("counting") == "1"))
    summary("results, buttons", on_screen(rows, probed, *everything,
                                          lambda p: p.get("results") == "1" and p.get("resultbuttons") == "4"))
    for name, opened in dialogs:
        summary(name, on_screen(rows, probed, opened + DIALOG_SETTLE, opened + DIALOG_FRAMES - 1,
                                lambda p: p.get("dialog", "0") != "0"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
