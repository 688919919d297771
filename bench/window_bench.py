#!/usr/bin/python3
"""bench/window_bench.py: the real window's figures for tools/bench.sh, which
starts the programs (in its private Xvfb) and hands their ids here.

  measure SAMPLES KEY SECONDS FRAME_COUNT WINDOW SHARE PID SERVER...
      over SECONDS s, the frames shown in WINDOW (its damage, counted by
      the program FRAME_COUNT, of which the program's frame is SHARE), the
      processor time of PID and of the SERVERs, and PID's peak memory: one
      sample of KEY, added to the file SAMPLES.
  window SAMPLES        the table of the programs on each screen
  start-up SAMPLES BENCH_TXT
                        start-up to the first frame, against decoding (the
                        headless table's startup/first-flip, in BENCH_TXT)
  play SAMPLES          the table of play at both sizes

SAMPLES holds a line a sample, its fields apart by tabs: "sample KEY SHOWN
PROGRAM_NS SERVERS_NS ELAPSED_US PEAK_KIB SHARE" (measure's), "latency KEY
MS" and "start - MS" (tools/bench.sh's own, from the programs it runs).
Every figure is a median over the rounds; each sample is rounded as it is
taken, the median is printed as awk prints a number (the tables' figures
are those that tools/bench.sh printed when it computed them itself)."""
import os
import subprocess
import sys
import time


def cpu_ns(pid):
    """Time on the processor so far, in nanoseconds, all of pid's threads, as
    the scheduler counts it (the harness's cpu_ns)."""
    total = 0
    task = f"/proc/{pid}/task"
    for thread in os.listdir(task):
        try:
            with open(f"{task}/{thread}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass   # a thread that ended meanwhile
    return total


def peak_kib(pid):
    """The most memory the process has had resident, in KiB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(samples, key, seconds, frame_count, window, share, pid, servers):
    program = cpu_ns(pid)
    server = -sum(cpu_ns(s) for s in servers)
    start = time.time_ns()
    shown = subprocess.run([frame_count, window, seconds], check=True, stdout=subprocess.PIPE,
                           text=True).stdout.split()[0]
    program = cpu_ns(pid) - program
    server += sum(cpu_ns(s) for s in servers)
    elapsed_us = (time.time_ns() - start) // 1000
    with open(samples, "a") as f:
        f.write("\t".join(["sample", key, shown, str(program), str(server), str(elapsed_us),
                           str(peak_kib(pid)), share]) + "\n")


def read_samples(path):
    """{kind: {key: [fields...]}}, keys in the order first seen."""
    kinds = {}
    with open(path) as f:
        for line in f:
            kind, key, *fields = line.rstrip("\n").split("\t")
            kinds.setdefault(kind, {}).setdefault(key, []).append(fields)
    return kinds


def awk_number(value):
    """A number as awk prints it: whole ones as integers, others in %.6g."""
    return str(int(value)) if value == int(value) else f"{value:.6g}"


def median(values):
    """The middle one (of an even count, the mean of the two), as awk prints
    it; - for none. Mended: a row with no key latency measured (only some
    programs' keys are timed) says -, where the shell's median made 0 ms of
    the empty line it was given."""
    if not values:
        return "-"
    v = sorted(float(x) for x in values)
    return awk_number((v[(len(v) + 1) // 2 - 1] + v[len(v) // 2]) / 2)


def number(text):
    """What awk makes of a figure: - (none) is 0."""
    try:
        return float(text)
    except ValueError:
        return 0.0


def window_table(path):
    kinds = read_samples(path)
    samples, latency = kinds.get("sample", {}), kinds.get("latency", {})
    # Per sample: frames shown a second, the program's and the X server's ms a second.
    fps = {k: [s[0] for s in v] for k, v in samples.items()}
    game = {k: ["%.2f" % (int(s[1]) / int(s[3])) for s in v] for k, v in samples.items()}
    server = {k: ["%.2f" % (int(s[2]) / int(s[3])) for s in v] for k, v in samples.items()}
    keys = {k: [s[0] for s in v] for k, v in latency.items()}
    rows = ["game/title", "game/how-to-play", "game/pause", "game/game-over", "game/play",
            "every-frame/title", "every-frame/how-to-play", "every-frame/pause", "every-frame/play"]
    rows += [k for k in samples if k.startswith("peer/")]
    rows += ["bare-loop", "bare-loop-as-kit"]
    print("%-26s %10s %10s %10s %12s %12s" % ("program/screen", "frames/s", "game ms/s", "X ms/s", "key ms",
                                             "vs before"))
    for row in rows:
        f, g, x, l = (median(table.get(row, [])) for table in (fps, game, server, keys))
        before = ""
        if row.startswith("game/"):
            screen = row[len("game/"):]
            if screen == "game-over":
                screen = "title"   # drawn every frame, every standing screen costs alike
            was = number(median(game.get("every-frame/" + screen, []))) + \
                number(median(server.get("every-frame/" + screen, [])))
            if was > 0:
                before = "%.2f" % ((number(g) + number(x)) / was)
        print("%-26s %10s %10s %10s %12s %12s" % (row, f, g, x, l, before))
    print("vs before: the game's and the X server's CPU together, against the game drawing every frame (same run)")


def start_up(path, bench_txt):
    starts = [s[0] for s in read_samples(path).get("start", {}).get("-", [])]
    first = number(median(starts))
    decode = 0.0
    with open(bench_txt) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == "startup/first-flip":
                decode = float(awk_number(float(fields[4]) / 1000)) if fields[5] == "us" else float(fields[4])
                break
    print("start-up to the first frame in the window: %.1f ms (median of 5); decoding alone %.1f ms; ratio %.2f "
          "(goal 1.0)" % (first, decode, first / decode if decode else 0))


def play_table(path):
    samples = read_samples(path).get("sample", {})
    fps = {k: ["%.2f" % (float(s[0]) / float(s[5])) for s in v] for k, v in samples.items()}
    game = {k: ["%.1f" % (int(s[1]) / int(s[3])) for s in v] for k, v in samples.items()}
    server = {k: ["%.1f" % (int(s[2]) / int(s[3])) for s in v] for k, v in samples.items()}
    memory = {k: ["%.0f" % (int(s[4]) / 1024) for s in v] for k, v in samples.items()}
    print("%-36s %10s %10s %12s %10s" % ("way/size", "frames/s", "game ms/s", "server ms/s", "peak MiB"))
    for way in ("x11 window surface", "x11 accelerated renderer", "wayland viewport", "wayland game scales"):
        for size in ("window", "1920x1080"):
            row = f"{way}/{size}"
            print("%-36s %10s %10s %12s %10s" % (row, *(median(t.get(row, [])) for t in (fps, game, server, memory))))
    print("server: the X server; under Wayland weston and the X server it draws into. Frames shown under Wayland: "
          "weston's repaints of the game's part of its output")


def main():
    command, args = (sys.argv[1], sys.argv[2:]) if len(sys.argv) > 1 else ("", [])
    if command == "measure" and len(args) >= 7:
        measure(*args[:7], args[7:])
    elif command == "window" and len(args) == 1:
        window_table(*args)
    elif command == "start-up" and len(args) == 2:
        start_up(*args)
    elif command == "play" and len(args) == 1:
        play_table(*args)
    else:
        sys.exit("usage: window_bench.py measure SAMPLES KEY SECONDS FRAME_COUNT WINDOW SHARE PID SERVER... | "
                 "window SAMPLES | start-up SAMPLES BENCH_TXT | play SAMPLES")


if __name__ == "__main__":
    main()
