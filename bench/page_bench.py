#!/usr/bin/python3
"""bench/page_bench.py WEB_BUILD RUNNER: the browser's page (dists/web/build.sh's,
in WEB_BUILD) measured in headless Chromium on 127.0.0.1 beside the native
game (the headless runner, RUNNER, which runs the same passes with no
window): a pass standing on the title and one playing (each a drawn frame)
in the page against the runner's; the bytes transferred; the page's load
to its first title frame; the processor time of Chromium's processes a
second, standing and playing, and beside them that of two bare pages of
the game's size, one that only asks for animation frames and one that
puts an 800 x 600 picture on its canvas every frame, each page measured
once it has settled (V8's optimising compiles done), with the browser's
controller poll, which the game's page starts and the bare pages do not,
shown apart. The four pages are measured in turn, round after round
(QUINTAREL_BENCH_ROUNDS, 3 by default), and each figure is the median of
its rounds: the same page's processor time moves by a tenth and more from
one measurement to the next. Prints a table; asserts nothing.

bench/page_bench.py --built WEB_BUILD: true where WEB_BUILD holds the page."""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import cdp  # noqa: E402

SECONDS = float(os.environ.get("QUINTAREL_BENCH_SECONDS", "5"))
ROUNDS = int(os.environ.get("QUINTAREL_BENCH_ROUNDS", "3"))
# How long a page runs before it is measured: V8 compiles the hot parts of
# the 1.6 MB wasm again, optimised, on the renderer's worker threads for
# some seconds after the load and after play starts (0.03 s a second of the
# whole browser's time in the first seconds, still 0.006 six seconds into
# play), which is no cost of the standing or playing page; the page's
# full-screen button, over the picture in a page of its size, goes three
# seconds after the load.
SETTLE = float(os.environ.get("QUINTAREL_BENCH_SETTLE", "10"))
# The browser's thread that polls the controllers: it runs from the first
# look a page takes at them (a gamepadconnected listener or one
# navigator.getGamepads(), as SDL's controllers make at the start) for as
# long as the page is shown, whatever the page does.
GAMEPAD_POLL = "Gamepad polling"
# Where in the browser's build the page is staged.
PAGE = os.path.join("stage", "quintarel")

# The bare pages, each counting its animation frames: the least that a page
# costs the browser standing (animation frames asked for and nothing drawn,
# as the game's on its title), and the least a frame shown costs it (an
# 800 x 600 picture put on an 800 x 600 canvas, as the game's in play; one
# of its pixels changed a frame, as a frame in play changes).
BARE_PAGE = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>{title}</title>
<style>html, body {{ margin: 0; background: #000; }} canvas {{ display: block; }}</style></head>
<body><canvas width="800" height="600"></canvas>
<script>
window.bare = {{ frames: 0 }};
const context = document.querySelector("canvas").getContext("2d");
const picture = context.createImageData(800, 600);
const pixels = new Uint32Array(picture.data.buffer);
pixels.fill(0xff402010);
function frame() {{
  window.bare.frames++;
  {draw}
  requestAnimationFrame(frame);
}}
requestAnimationFrame(frame);
</script></body></html>
"""
BARE_PAGES = (
    ("frames.html", "animation frames only", "title", ""),
    ("put.html", "putImageData 800x600", "play",
     "pixels[window.bare.frames % pixels.length] ^= 0xffffff; context.putImageData(picture, 0, 0);"),
)

# Each pass's time in the page: from the animation frame that resumes it to
# the end it tells the page, the thread's own work (the game's update, its
# drawing, the frame to the canvas, ASYNCIFY's unwinding and rewinding).
PASS_TIMES = """(() => {
  const page = Module.page, pass = page.pass, times = window.__passTimes = [];
  page.pass = passes => {
    if (Module.webFrames && Module.webFrames.resumed) times.push(performance.now() - Module.webFrames.resumed);
    pass(passes);
  };
  return true;
})()"""


def gamepad_poll_seconds(pid):
    """The processor time of the browser's controller-polling thread."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as f:
                name, fields = f.read().split("(", 1)[1].rsplit(")", 1)
            if name == GAMEPAD_POLL:
                fields = fields.split()
                total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    """The processor time of pid and every process under it, in clock
    ticks, by process."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append((int(entry), int(fields[11]) + int(fields[12])))
            except OSError:
                pass
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = {pid: int(fields[11]) + int(fields[12])}
    stack = [pid]
    while stack:
        for child, used in children.get(stack.pop(), []):
            ticks[child] = used
            stack.append(child)
    return ticks


def cpu_seconds_between(before, after):
    """The processor time used between two cpu_ticks, in seconds: of the
    processes alive at the end (a closed tab's renderer that ends meanwhile
    takes its time with it)."""
    return sum(used - before.get(pid, 0) for pid, used in after.items()) / os.sysconf("SC_CLK_TCK")


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else float("nan")


def native_run_s(runner, text):
    start = time.monotonic()
    subprocess.run([runner, "-"], input=text, text=True, check=True, stdout=subprocess.DEVNULL, cwd=ROOT)
    return time.monotonic() - start


def native_pass_ms(runner, script, passes):
    """The runner's milliseconds a pass over a script, less its start-up (a
    one-pass run)."""
    base = min(native_run_s(runner, "1\n") for _ in range(3))
    whole = min(native_run_s(runner, script) for _ in range(3))
    return (whole - base) * 1000 / passes


def measure_page(browser, url, playing):
    page = browser.new_page()
    page.goto(url + "index.html")
    page.wait_until("window.quintarel && window.quintarel.passes > 0")
    first = page.evaluate("[window.quintarel.firstPassAt, window.quintarel.startedAt]")
    transferred = page.evaluate("performance.getEntriesByType('navigation').concat("
                                "performance.getEntriesByType('resource')).reduce((n, e) => n + e.transferSize, 0)")
    page.evaluate(PASS_TIMES)
    if playing:
        page.press("Enter", "Enter", 13)
        page.key("down", "z", "KeyZ", 90)   # shooting all the while
    page.wait_until("window.__passTimes.length >= 30")
    page.evaluate(f"new Promise(r => setTimeout(() => r(true), {int(SETTLE * 1000)}))", timeout=SETTLE + 60)
    page.evaluate("window.__passTimes.length = 0")
    cpu = browser_cpu(browser, page)
    times = page.evaluate("window.__passTimes")
    page.close()
    return first, transferred, median(times), len(times) / SECONDS, cpu


def browser_cpu(browser, page):
    """The processor time of all Chromium's processes a second, over SECONDS
    of the page's own timer, and of its controller poll alone."""
    pid = browser.process.pid
    cpu, poll = cpu_ticks(pid), gamepad_poll_seconds(pid)
    start = time.monotonic()
    page.evaluate(f"new Promise(r => setTimeout(() => r(true), {int(SECONDS * 1000)}))", timeout=SECONDS + 60)
    seconds = time.monotonic() - start
    return cpu_seconds_between(cpu, cpu_ticks(pid)) / seconds, (gamepad_poll_seconds(pid) - poll) / seconds


def measure_bare(browser, url):
    """A bare page's animation frames a second and the browser's processor
    time a second."""
    page = browser.new_page()
    page.goto(url)
    page.wait_until("window.bare && window.bare.frames >= 30")
    page.evaluate(f"new Promise(r => setTimeout(() => r(true), {int(SETTLE * 1000)}))", timeout=SETTLE + 60)
    frames = page.evaluate("window.bare.frames")
    start = time.monotonic()
    cpu = browser_cpu(browser, page)
    rate = (page.evaluate("window.bare.frames") - frames) / (time.monotonic() - start)
    page.close()
    return rate, cpu[0]


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--built":
        sys.exit(0 if os.path.isfile(os.path.join(sys.argv[2], PAGE, "index.html")) else 1)
    if len(sys.argv) != 3:
        sys.exit("usage: page_bench.py WEB_BUILD RUNNER | --built WEB_BUILD")
    folder = os.path.join(sys.argv[1], PAGE)
    runner = sys.argv[2]
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"page_bench.py: no page in {folder} (dists/web/build.sh makes it)")
    files = {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)
             if os.path.isfile(os.path.join(folder, name))}
    native_title = native_pass_ms(runner, "1\n600\n", 600)
    native_play = native_pass_ms(runner, "1\n1 RETURN\n600 Z\n", 601)
    with tempfile.TemporaryDirectory(prefix="quintarel-bare-") as bare:
        for name, title, _, draw in BARE_PAGES:
            with open(os.path.join(bare, name), "w") as f:
                f.write(BARE_PAGE.format(title=title, draw=draw))
        rounds = []
        with cdp.serve(folder) as url, cdp.serve(bare) as bare_url, cdp.Chromium() as browser:
            for _ in range(ROUNDS):
                rounds.append((measure_page(browser, url, playing=False), measure_page(browser, url, playing=True),
                               [measure_bare(browser, bare_url + name) for name, *_ in BARE_PAGES]))

    def middle(figures):
        """The median of each figure over the rounds, nested as measured."""
        return tuple(middle(parts) if isinstance(parts[0], (tuple, list)) else median(parts) for parts in zip(*figures))

    def against(game, bare):
        """A round's game page's processor time against its bare page's:
        whole, and less the game's controller poll."""
        (cpu, poll), bare_cpu = game[4], bare[1]
        return cpu / bare_cpu, (cpu - poll) / bare_cpu

    # The first load is a first visit's; later ones come from the page's
    # service worker.
    first_visit, transferred = rounds[0][0][0], rounds[0][0][1]
    standing = middle([r[0] for r in rounds])
    playing = middle([r[1] for r in rounds])
    bares = [middle([r[2][k] for r in rounds]) for k in range(len(BARE_PAGES))]
    game_of = {"title": 0, "play": 1}   # a round's standing and playing page
    ratios_of = {case: [against(r[game_of[case]], r[2][k]) for r in rounds]
                 for k, (_, _, case, _) in enumerate(BARE_PAGES)}
    print(f"web: the page in headless Chromium against the native runner ({ROUNDS} rounds, medians)")
    print(f"web: files {sum(files.values()) / 1e6:.2f} MB (wasm {files['index.wasm'] / 1e6:.2f}, "
          f"script {(files['index.js'] + files['data.js']) / 1e6:.2f}, packed files {files['index.data'] / 1e6:.2f}); "
          f"transferred at the first load {transferred / 1e6:.2f} MB")
    native_start = min(native_run_s(runner, "1\n") for _ in range(3)) * 1000
    print(f"web: the first load to the first title frame {first_visit[0]:.0f} ms, of which the game's start to it"
          f" (the pictures and the font on the one thread) {first_visit[0] - first_visit[1]:.0f} ms; "
          f"the native runner's whole one-pass run (with its threads) {native_start:.0f} ms")
    print(f"{'web: case':24} {'page ms/pass':>13} {'native ms/pass':>15} {'ratio':>6} {'passes/s':>9} {'cpu s/s':>8}"
          f" {'of it, the poll':>16}")
    for name, (_, _, page_ms, rate, (cpu, poll)), native in (("title (standing)", standing, native_title),
                                                              ("play (drawn frames)", playing, native_play)):
        print(f"web: {name:19} {page_ms:13.3f} {native:15.3f} {page_ms / native:6.2f} {rate:9.1f} {cpu:8.3f}"
              f" {poll:16.3f}")
    print(f"{'web: bare page':31} {'frames/s':>9} {'cpu s/s':>8}  the game's cpu s/s against it (less its poll):"
          f" the median of the rounds' (each round's)")
    for (_, title, case, _), (rate, cpu) in zip(BARE_PAGES, bares):
        ratios = ratios_of[case]
        each = ", ".join(f"{whole:.2f}" for whole, _ in ratios)
        print(f"web: {title:26} {rate:9.1f} {cpu:8.3f}  {case} {median([w for w, _ in ratios]):.2f}"
              f" ({median([p for _, p in ratios]):.2f}) ({each})")


if __name__ == "__main__":
    main()
