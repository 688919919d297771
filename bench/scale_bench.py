#!/usr/bin/env python3
"""The runner's pass at each density: quintarel-headless timed as a whole.

usage: bench/scale_bench.py RUNNER [RUNS]

Runs the runner from the source folder on a fixed script (the title, then
play with the ship moving and firing, enemies, shots and items in view) at
--scale 1 and --scale 2, and once on a script of one pass; a pass costs the
difference over the passes between them. Each figure is the median of RUNS
runs (7 by default), in the CPU time of the runner (user and system, all its
threads) and in wall-clock time, taken in turns so that a change in the
machine's load falls on both densities alike.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAY = "1 RETURN\n330\n" + "40 Z LEFT\n40 Z RIGHT\n" * 21   # 1 + 330 + 1680 passes
PASSES = 1 + 330 + 21 * 80


def run(runner, script, scale):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([runner, "--scale", str(scale), script], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[2])
    runner = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 7
    with tempfile.TemporaryDirectory() as work:
        play, one = os.path.join(work, "play.txt"), os.path.join(work, "one.txt")
        with open(play, "w") as f:
            f.write(PLAY)
        with open(one, "w") as f:
            f.write("1\n")
        samples = {(scale, script): [] for scale in (1, 2) for script in ("play", "one")}
        for _ in range(runs):
            for scale in (1, 2):
                for name, script in (("play", play), ("one", one)):
                    samples[(scale, name)].append(run(runner, script, scale))
    print(f"{PASSES} passes, medians of {runs} runs")
    print(f"{'scale':>5} {'run CPU':>10} {'run wall':>10} {'start CPU':>10} {'start wall':>11}"
          f" {'pass CPU':>9} {'pass wall':>10}")
    per_pass = {}
    for scale in (1, 2):
        cpu, wall = (statistics.median(s[i] for s in samples[(scale, "play")]) for i in (0, 1))
        cpu1, wall1 = (statistics.median(s[i] for s in samples[(scale, "one")]) for i in (0, 1))
        per_pass[scale] = ((cpu - cpu1) / PASSES, (wall - wall1) / PASSES)
        print(f"{scale:>5} {cpu * 1e3:8.1f}ms {wall * 1e3:8.1f}ms {cpu1 * 1e3:8.1f}ms {wall1 * 1e3:9.1f}ms"
              f" {per_pass[scale][0] * 1e6:7.0f}us {per_pass[scale][1] * 1e6:8.0f}us")
    print(f"pass at 2 against 1: {per_pass[2][0] / per_pass[1][0]:.2f} (CPU), "
          f"{per_pass[2][1] / per_pass[1][1]:.2f} (wall)")


if __name__ == "__main__":
    main()
