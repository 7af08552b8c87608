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
the results panel once that board's time has run out, while the score counts up and the buttons
come in.

The game runs in a window on SDL's offscreen driver rather than with --headless: a headless
scripted run draws only the frames its screenshots save, and the probe counts presented frames.
The probe's fixed step makes every frame 1/60 s of game time, as in a headless run."""
import os
import re
import statistics
import subprocess
import sys
import tempfile

TITLE = (20, 40)
SOLVES = 16
SWITCHES_6X4 = 2          # the last solves bring 6 x 4 boards
FIRST_SOLVE = 300
SOLVE_GAP = 60
SWITCH_DELAY = 25         # frames from the lift to the next board (0.416 s)
TRACE_FRAMES = 60
RESULTS_PROBES = 60       # probes every 10 frames after the trace, to find the results panel
RESULTS_FRAMES = 240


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
    # the board's 12 s run out and the results come 4 s later: probed from the trace's end on
    frame = trace_start + TRACE_FRAMES + 600
    for _ in range(RESULTS_PROBES):
        lines.append("%d probe results" % frame)
        frame += 10
    lines.append("%d quit" % (frame + RESULTS_FRAMES))
    # frames where the finger moves: the first and last frames carry the down and up
    return "\n".join(lines) + "\n", solves[-SWITCHES_6X4:], (trace_start + 2, trace_start + TRACE_FRAMES - 1)


def summary(name, rows):
    def med(i):
        return statistics.median(r[i] for r in rows)

    print("%-22s frames=%3d  draw calls median %g max %d | operator new/frame median %g max %d | "
          "malloc (game)/frame median %g max %d | malloc (other)/frame median %g | script new+malloc/frame "
          "median %g max %d | main-thread CPU/frame median %.0f us max %.0f us"
          % (name, len(rows), med(1), max(r[1] for r in rows), med(2), max(r[2] for r in rows), med(3),
             max(r[3] for r in rows), med(4), med(6), max(r[6] for r in rows), med(5) / 1000.0,
             max(r[5] for r in rows) / 1000.0))


def probes(output, label):
    found = []
    for line in output:
        if "probe label=%s " % label in line:
            keys = dict(re.findall(r"(\w+)=(\S+)", line))
            found.append(keys)
    return found


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    game = os.path.join(build, "wobbleparade")
    probe = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "bench", "game", "libframe_probe.so")
    text, solves, trace = script()
    with tempfile.TemporaryDirectory() as home:
        script_path = os.path.join(home, "script.txt")
        records = os.path.join(home, "frames.txt")
        with open(script_path, "w") as f:
            f.write(text)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   LD_PRELOAD=os.path.abspath(probe), WP_FRAME_PROBE_OUT=records,
                   WP_FRAME_PROBE_FIXED_STEP="1")
        run = subprocess.run([game, "--window", "640x960", "--seed", "7", "--writable-dir",
                              os.path.join(home, "files"), "--script", script_path],
                             env=env, capture_output=True, text=True, timeout=600)
        output = run.stdout.splitlines() + run.stderr.splitlines()
        board = probes(output, "board")
        if not board or board[0].get("level") != "6":
            print("the script did not reach a 6 x 4 board:", board[:1])
            return 1
        results = [int(p["frame"]) for p in probes(output, "results") if p.get("panel") == "1"]
        if not results:
            print("the script did not reach the results panel")
            return 1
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
    summary("results panel", [r for r in rows if results[0] <= r[0] < results[0] + RESULTS_FRAMES])
    return 0


if __name__ == "__main__":
    sys.exit(main())
