#!/usr/bin/env python3
"""What one verified save costs the score server: wobbleparade-verify started on the 30-board round
of replay-30-boards.json, as the server starts it for every rising score. Prints the wall time and
the CPU time (user + system, of the child process) per run: mean, p50 and p99.

    python3 bench/verifier/verify_time.py BUILD_DIR [RUNS]
"""

import json
import os
import resource
import statistics
import subprocess
import sys
import time


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "replay-30-boards.json")) as f:
        request = json.dumps({"score": 30, "replay": json.load(f)}).encode()
    program = os.path.join(build, "wobbleparade-verify")
    walls, cpus = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        done = subprocess.run([program], input=request, capture_output=True)
        walls.append((time.perf_counter() - start) * 1000)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
        if done.returncode != 0:
            sys.exit(f"refused: {done.stdout.decode().strip()}")

    def line(name, values):
        values = sorted(values)
        p99 = values[min(len(values) - 1, int(len(values) * 0.99))]
        print(f"{name:28s} mean {statistics.mean(values):6.2f} ms  p50 {values[len(values) // 2]:6.2f} ms  "
              f"p99 {p99:6.2f} ms")

    print(f"wobbleparade-verify, 30-board round ({len(request)} bytes), {runs} runs")
    line("wall, process included", walls)
    line("CPU (user + system)", cpus)


if __name__ == "__main__":
    main()
