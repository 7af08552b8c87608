#!/usr/bin/env python3
"""Runs the real game headless on a script with the frame probe preloaded and prints, per screen,
the GL draw calls per frame, the allocations per frame (operator new; malloc from the game and the
C++ library; malloc from everything else on the main thread, the GL driver's included) and the
main-thread CPU per frame.

    python3 bench/game/game_frames.py BUILD_DIR [PROBE_LIBRARY]

Screens: the title once its entrance has settled; a 6 x 4 board while a finger traces across it
(the board is reached by solving sixteen boards at full speed)."""
import os
import statistics
import subprocess
import sys
import tempfile

TITLE = (20, 40)
SOLVES = 16
FIRST_SOLVE = 300
SOLVE_GAP = 60
TRACE_FRAMES = 60


def script():
    lines = ["40 tap @play"]
    frame = FIRST_SOLVE
    for _ in range(SOLVES):
        lines.append("%d solve 6" % frame)
        frame += SOLVE_GAP
    lines.append("%d probe board" % frame)
    trace_start = frame + 1
    # the finger goes down on a corner and wanders over the whole board, one step a frame
    path = " ".join("@cell:%d,%d" % cell for cell in
                    [(0, 0), (5, 0), (5, 1), (0, 1), (0, 2), (5, 2), (5, 3), (0, 3)])
    lines.append("%d drag %d %s" % (trace_start, TRACE_FRAMES, path))
    lines.append("%d quit" % (trace_start + TRACE_FRAMES + 10))
    # frames where the finger moves: the first and last frames carry the down and up
    return "\n".join(lines) + "\n", (trace_start + 2, trace_start + TRACE_FRAMES - 1)


def summary(name, rows):
    def med(i):
        return statistics.median(r[i] for r in rows)

    print("%-22s frames=%3d  draw calls median %g max %d | operator new/frame median %g max %d | "
          "malloc (game)/frame median %g max %d | malloc (other)/frame median %g | main-thread CPU/frame "
          "median %.0f us" % (name, len(rows), med(1), max(r[1] for r in rows), med(2), max(r[2] for r in rows),
                              med(3), max(r[3] for r in rows), med(4), med(5) / 1000.0))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    game = os.path.join(build, "wobbleparade")
    probe = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "bench", "game", "libframe_probe.so")
    text, trace = script()
    with tempfile.TemporaryDirectory() as home:
        script_path = os.path.join(home, "script.txt")
        records = os.path.join(home, "frames.txt")
        with open(script_path, "w") as f:
            f.write(text)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   LD_PRELOAD=os.path.abspath(probe), WP_FRAME_PROBE_OUT=records)
        run = subprocess.run([game, "--headless", "--window", "640x960", "--writable-dir",
                              os.path.join(home, "files"), "--script", script_path],
                             env=env, capture_output=True, text=True, timeout=600)
        board = [line for line in run.stdout.splitlines() + run.stderr.splitlines() if "probe label=board" in line]
        if not board or " level=6 " not in board[0]:
            print("the script did not reach a 6 x 4 board:", board[:1])
            return 1
        with open(records) as f:
            rows = [tuple(int(v) for v in line.split()) for line in f]
    summary("title", [r for r in rows if TITLE[0] <= r[0] < TITLE[1]])
    summary("6x4 board, tracing", [r for r in rows if trace[0] <= r[0] < trace[1]])
    return 0


if __name__ == "__main__":
    sys.exit(main())
