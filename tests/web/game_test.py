#!/usr/bin/python3
"""The browser build's tests: the page that dists/web/build.sh stages in
BUILD (BUILD/stage/quintarel) and its zip, served on 127.0.0.1 and played in
Debian's headless Chromium through cdp.py, judged by what the page shows and
by its window.quintarel (passes, ended), beside the headless runner's frames
(RUNNER).

    tests/web/game_test.py BUILD RUNNER [CHECK...]

Runs every check (or those named), each in a tab of its own, and prints one
line a check; fails when any fails. Without the build or Chromium it skips
(status 77), but fails in CI (CI=true), where both must be there.
"""
import base64
import glob
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

# Keys as a US keyboard sends them: (key, code, keyCode).
RETURN = ("Enter", "Enter", 13)
ESCAPE = ("Escape", "Escape", 27)
DOWN = ("ArrowDown", "ArrowDown", 40)
LEFT = ("ArrowLeft", "ArrowLeft", 37)
Z = ("z", "KeyZ", 90)
X = ("x", "KeyX", 88)
# A German keyboard's Z (where a US keyboard has Y) and its Y (where US has Z).
GERMAN_Z = ("z", "KeyY", 90)
GERMAN_Y = ("y", "KeyZ", 89)
# Layouts without Latin letters: the keys where a US keyboard has Z and X.
NO_LATIN = {
    "Russian": (("я", "KeyZ", 90), ("ч", "KeyX", 88)),
    "Greek": (("ζ", "KeyZ", 90), ("χ", "KeyX", 88)),
    "Hebrew": (("ז", "KeyZ", 90), ("ס", "KeyX", 88)),
    "Arabic": (("ئ", "KeyZ", 90), ("ء", "KeyX", 88)),
}

# No animation frame is ever given: the game stops after its first pass.
NO_FRAMES = "window.requestAnimationFrame = () => 0;"

# The passes a second over two seconds of the page's clock.
PASS_RATE = """new Promise(resolve => {
  const p0 = window.quintarel.passes, t0 = performance.now();
  setTimeout(() => resolve((window.quintarel.passes - p0) * 1000 / (performance.now() - t0)), 2000);
})"""

# Resolves after ms milliseconds of the page's clock.
PAUSE = "new Promise(r => setTimeout(() => r(true), %d))"

# Animation frames from a timer at HZ a second, as a display gives them: on
# a grid of the frames' times, each a little early or late (alternately
# JITTER ms) and stamped with that time, a frame the machine was too busy
# for missed. With ALIGN the grid is put on the game's own deadlines (the
# first it waits for), where a frame early by a little comes just before a
# deadline and one late by a little just after it.
DISPLAY_FRAMES = """
(() => {
  const period = 1000 / %(hz)s, jitter = %(jitter)s, align = %(align)s;
  let queue = new Map(), next = 1, timer = null, base = null, k = 0;
  window.__animationFrames = 0;
  const at = k => base + k * period + (k %% 2 ? jitter : -jitter);
  const fire = () => {
    timer = null;
    const callbacks = queue, time = at(k);
    queue = new Map();
    window.__animationFrames++;
    do k++; while (at(k) < performance.now());
    for (const callback of callbacks.values()) callback(time);
  };
  window.requestAnimationFrame = callback => {
    if (base === null) {
      const frames = align && window.Module && Module.webFrames;
      base = frames && frames.due ? frames.due : performance.now();
    }
    queue.set(next, callback);
    if (timer === null) {
      while (at(k) < performance.now() - period) k++;
      timer = setTimeout(fire, Math.max(0, at(k) - performance.now()));
    }
    return next++;
  };
  window.cancelAnimationFrame = id => { queue.delete(id); };
})();
"""

# Records each pass as the game tells the page of it: [the page's clock,
# the time of the animation frame it ran in, 0 for none].
RECORD_PASSES = """(() => {
  const page = Module.page, pass = page.pass, passes = window.__passes = [];
  page.pass = count => {
    passes.push([performance.now(), Module.webFrames ? Module.webFrames.at : 0]);
    pass(count);
  };
  return true;
})()"""

# Over ms of the page's clock: the passes a second, the passes each
# animation frame that ran any ran, and the frames given.
FRAMES_RUN = """new Promise(resolve => {
  const from = window.__passes.length, frames = window.__animationFrames, t0 = performance.now();
  setTimeout(() => {
    const passes = window.__passes.slice(from), seconds = (performance.now() - t0) / 1000;
    const each = new Map();
    for (const [, at] of passes) if (at) each.set(at, (each.get(at) || 0) + 1);
    resolve([passes.length / seconds, [...each.values()], window.__animationFrames - frames]);
  }, %d);
})"""

# Counts the page's reads of the controllers' state (navigator.getGamepads).
COUNT_GAMEPAD_READS = """(() => {
  const read = navigator.getGamepads.bind(navigator);
  window.__gamepadReads = 0;
  Object.defineProperty(navigator, "getGamepads", {value: () => (window.__gamepadReads++, read()), configurable: true});
})();"""

# Holds the page's thread for ms milliseconds, as a frozen tab (or a long
# pause of its own) would: no animation frame, no timer, meanwhile.
FREEZE = "(() => { const end = performance.now() + %d; while (performance.now() < end); return end; })()"

# The loading screen as the first paint found it: window.__firstPaint, its
# visibility and its words.
AT_FIRST_PAINT = """
new PerformanceObserver((list, observer) => {
  for (const entry of list.getEntries()) {
    if (entry.name !== "first-paint" || window.__firstPaint) continue;
    const loading = document.getElementById("loading");
    window.__firstPaint = {shown: !!loading && getComputedStyle(loading).display !== "none",
                           words: loading ? loading.textContent : ""};
    observer.disconnect();
  }
}).observe({type: "paint", buffered: true});
"""

# A screen wake lock of the test's own (headless Chromium's may be refused):
# window.__wake lists what the page asked, "request" or "release"; the lock
# goes by itself when the page is hidden, as a browser's does.
FAKE_WAKE_LOCK = """
(() => {
  window.__wake = [];
  let held = null;
  const request = type => {
    __wake.push("request");
    const lock = new EventTarget();
    lock.type = type;
    lock.released = false;
    lock.release = () => {
      if (!lock.released) {
        lock.released = true;
        __wake.push("release");
        lock.dispatchEvent(new Event("release"));
      }
      return Promise.resolve();
    };
    held = lock;
    return Promise.resolve(lock);
  };
  Object.defineProperty(navigator, "wakeLock", {value: {request}, configurable: true});
  document.addEventListener("visibilitychange", () => { if (document.hidden && held) held.release(); });
})();
"""

# The screen's orientation locks asked for, in window.__locks (headless
# Chromium has no screen to turn): each refused, as a desktop's would be.
LOCKS_ASKED = """
window.__locks = [];
if (screen.orientation) screen.orientation.lock = type => {
  __locks.push(type);
  return Promise.reject(new DOMException("no screen to turn", "NotSupportedError"));
};
"""

# A page of another origin with the game in a frame, below a button, in a
# body tall enough to scroll.
PARENT_PAGE = """<!doctype html>
<html><head><link rel="icon" href="data:,"></head><body style="margin: 0; height: 4000px">
<button id="outside" style="display: block; width: 800px; height: 40px">the page around the game</button>
<iframe id="game" src="%s" width="800" height="600" style="display: block; border: 0"></iframe>
</body></html>
"""

# An element's box: [x, y, width, height].
BOX = "(r => [r.x, r.y, r.width, r.height])(document.querySelector(%s).getBoundingClientRect())"


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The caches of the page's origin: {cache: {URL: SHA-256 in base64}}.
CACHES = """(async () => {
  const result = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name), files = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      files[request.url] = btoa(String.fromCharCode(...digest));
    }
    result[name] = files;
  }
  return result;
})()"""


# A cache of the site's own, not the game's (its name another's), holding
# each of the given URLs with other bytes, as a site's offline cache made
# from an older copy of the game would.
OTHERS = "the site's pages"
OTHERS_CACHE = """(async () => {
  const cache = await caches.open(%s);
  for (const url of %%s) await cache.put(url, new Response("not this release's " + url));
  return true;
})()""" % json.dumps(OTHERS)

# What the page is given for each of the URLs: {URL: SHA-256 in base64}.
SERVED = """(async () => {
  const result = {};
  for (const url of %s) {
    const bytes = await (await fetch(url)).arrayBuffer();
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    result[url] = btoa(String.fromCharCode(...digest));
  }
  return result;
})()"""


def registration(scope=None):
    """The service worker's registration of a scope (the page's own without
    one): [installing, waiting, the active one's state], or null."""
    return ("navigator.serviceWorker.getRegistration(%s).then(r => r && "
            "[!!r.installing, !!r.waiting, r.active && r.active.state])" % (json.dumps(scope) if scope else ""))


def active(scope=None):
    """True once one release's service worker has taken over, with none
    other installing or waiting."""
    return f"({registration(scope)}).then(r => r && !r[0] && !r[1] && r[2] === 'activated')"


def release_of(folder, url):
    """What the service worker should keep of a staged page served at url:
    every file at its top but sw.js, {URL: SHA-256 in base64}."""
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name != "sw.js" and os.path.isfile(path):
            with open(path, "rb") as f:
                files[url + name] = base64.b64encode(hashlib.sha256(f.read()).digest()).decode()
    return files


def next_release(folder):
    """Makes the staged page in folder another release: two of its files
    changed, and the service worker's release written again."""
    for name, line in (("index.html", "<!-- the next release -->\n"), ("quintarel.css", "/* the next release */\n")):
        with open(os.path.join(folder, name), "a", encoding="utf-8") as f:
            f.write(line)
    subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "dists/web/release.py"), folder, "next"], check=True)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def runner_frames(runner, script, passes):
    """The runner's frames of the given passes for a key script: {pass: RGBA}."""
    folder = tempfile.mkdtemp(prefix="quintarel-web-runner-")
    try:
        shots = []
        for k in passes:
            shots += ["--shot", f"{k}:{folder}/{k}.png"]
        subprocess.run([runner, *shots, "-"], input=script, text=True, cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
        frames = {}
        for k in passes:
            with open(f"{folder}/{k}.png", "rb") as f:
                frames[k] = cdp.decode_png(f.read())[2]
        return frames
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def rows(rgba, first, last, width=800):
    return rgba[first * width * 4:last * width * 4]


class Checks:
    def __init__(self, folder, runner, browser, url):
        self.folder, self.runner, self.browser, self.url = folder, runner, browser, url
        frames = runner_frames(runner, "1\n", [1])
        self.title = frames[1]

    def page(self, *scripts, width=800, height=600, touch=False, phone=False, url=None, offline=False):
        page = self.browser.new_page(width, height)
        for script in scripts:
            page.add_script(script)
        if touch:
            page.touch_screen(True)
        if phone:   # a mobile browser's page, the whole screen its size
            page.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                             "mobile": True, "screenWidth": width, "screenHeight": height})
        if offline:
            page.send("Network.enable")
            page.send("Network.emulateNetworkConditions",
                      {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        page.goto(url or self.url + "index.html")
        page.wait_until("window.quintarel && (window.quintarel.passes > 0 || window.quintarel.ended)",
                        what="the game's first pass")
        return page

    def screen(self, page):
        width, height, rgba = page.canvas_pixels("#screen")
        assert (width, height) == (800, 600), f"the canvas is {width} x {height}"
        return rgba

    def passes_after(self, page, count):
        """Waits for count passes more than now."""
        now = page.evaluate("window.quintarel.passes")
        page.wait_until(f"window.quintarel.passes >= {now + count}", what=f"{count} passes")

    def shows_title(self, page):
        return self.screen(page) == self.title

    def clean(self, page):
        self.browser.pump(0.1)
        assert not page.errors, f"console errors: {page.errors}"
        page.close()

    # --- the checks ---------------------------------------------------------

    def check_zip(self):
        """The zip holds the page at its top, with everything it loads, the
        favicon and the licences, every entry dated alike."""
        zips = sorted(glob.glob(os.path.join(os.path.dirname(os.path.dirname(self.folder)), "quintarel-*-web.zip")))
        assert zips, "no quintarel-VERSION-web.zip"
        with zipfile.ZipFile(zips[-1]) as z:
            assert z.testzip() is None, "a damaged entry"
            names = set(z.namelist())
            assert len({info.date_time for info in z.infolist()}) == 1, "entries of several dates"
            for name in ("index.html", "quintarel.js", "quintarel.css", "index.js", "index.wasm", "data.js",
                         "index.data", "favicon.ico", "LICENSE.txt", "licenses/SDL2.txt", "licenses/font-OFL.txt",
                         "manifest.webmanifest", "sw.js", "sw-register.js"):
                assert name in names, f"no {name} in the zip"
            for name in (n for n in names if not n.endswith("/")):
                with open(os.path.join(self.folder, name), "rb") as staged:
                    assert z.read(name) == staged.read(), f"{name} is not the page's"

    def check_title(self):
        """The first frame is the runner's title, pixel for pixel."""
        page = self.page(NO_FRAMES)
        assert page.evaluate("window.quintarel.passes") == 1
        rgba = self.screen(page)
        differ = sum(1 for i in range(0, len(rgba), 4) if rgba[i:i + 3] != self.title[i:i + 3])
        assert differ == 0, f"{differ} pixels differ from the runner's title"
        self.clean(page)

    def check_whole_game(self):
        """Return plays; standing still, the ship is shot down: the runner's
        game-over screen (but for the score); Z goes back to the title, whose
        quit row ends the game: the page says so and asks for no frames."""
        page = self.page(cdp.TIMER_FRAMES % {"hz": 60.0})
        page.press(*RETURN)
        page.wait_until("true")
        cdp.wait_for(lambda: not self.shows_title(page), "the play field")
        # The runner's game over (pass 9001), and its title after it (9008),
        # drawn in the font the game-over screen leaves set.
        frames = runner_frames(self.runner, "1\n1 RETURN\n9000\n1 Z\n5\n", [9001, 9008])
        over, title = frames[9001], frames[9008]
        # The game-over picture with the score's line left out.
        same = lambda rgba: rows(rgba, 0, 240) == rows(over, 0, 240) and rows(rgba, 330, 600) == rows(over, 330, 600)
        cdp.wait_for(lambda: same(self.screen(page)), "the game-over screen", timeout=300, interval=0.5)
        page.press(*Z)
        cdp.wait_for(lambda: self.screen(page) == title, "the title again")
        for key in (DOWN, DOWN):
            page.press(*key)
            self.passes_after(page, 3)
        page.press(*RETURN)
        page.wait_until("window.quintarel.ended", what="the end by the quit row")
        self.ends_cleanly(page)
        self.clean(page)

    def ends_cleanly(self, page):
        frames = page.evaluate("window.__animationFrames")
        passes = page.evaluate("window.quintarel.passes")
        page.evaluate(PAUSE % 300)
        assert page.evaluate("window.__animationFrames") <= frames + 1, "animation frames after the end"
        assert page.evaluate("window.quintarel.passes") == passes, "passes after the end"
        line = page.evaluate("document.getElementById('message').hidden ? '' : document.getElementById('line').textContent")
        assert "ended" in line, f"the page says {line!r}"
        assert page.evaluate("!document.getElementById('again').hidden"), "no way to play again"
        assert any(self.screen(page)[i] for i in range(0, 800 * 600 * 4, 4 * 997)), "the last frame is gone"

    def check_escape(self):
        """Escape ends the game at once; the last frame stays."""
        page = self.page(cdp.TIMER_FRAMES % {"hz": 60.0})
        self.passes_after(page, 5)
        page.press(*ESCAPE)
        page.wait_until("window.quintarel.ended", what="the end by Escape")
        self.ends_cleanly(page)
        assert self.shows_title(page), "the title is not the last frame"
        self.clean(page)

    def check_german_z(self):
        """A German keyboard's Y leaves the title as it is; its Z confirms
        (as it shoots in play), by the key's label, not its place."""
        page = self.page()
        page.press(*GERMAN_Y)
        self.passes_after(page, 10)
        assert self.shows_title(page), "German Y acted as Z"
        page.press(*GERMAN_Z)
        cdp.wait_for(lambda: not self.shows_title(page), "German Z to start the game")
        self.clean(page)

    def check_no_latin(self):
        """On a layout without Latin letters Z and X are where a US keyboard
        has them: Z starts the game from the title, X pauses the play (the
        scrolling field stands)."""
        for layout, (z, x) in NO_LATIN.items():
            page = self.page()

            def stands():
                before = self.screen(page)
                self.passes_after(page, 5)
                return self.screen(page) == before

            page.press(*z)
            cdp.wait_for(lambda: not self.shows_title(page), f"{layout} Z to start the game")
            assert not stands(), f"{layout}: the field stands before X"
            page.press(*x)
            cdp.wait_for(stands, f"{layout} X to pause the game")
            self.clean(page)

    def check_keys_stay(self):
        """The game's keys do not scroll the page; the browser's own keys
        (F11 its full screen, Tab, Space) keep their default."""
        # The events, caught before the page's own handlers, read after them.
        page = self.page("window.__seen = []; addEventListener('keydown', e => __seen.push(e), true);")
        for key in (("ArrowDown", "ArrowDown", 40), ("z", "KeyZ", 90), (" ", "Space", 32), ("Tab", "Tab", 9),
                    ("F11", "F11", 122)):
            page.press(*key)
        seen = dict(page.wait_until("window.__seen.length >= 5 && __seen.map(e => [e.code, e.defaultPrevented])"))
        try:
            assert seen["ArrowDown"] and seen["KeyZ"], f"a game key scrolls the page ({seen})"
            assert not seen["F11"] and not seen["Tab"] and not seen["Space"], f"a browser key is taken ({seen})"
        finally:
            # F11 made the browser's window full screen: back to normal.
            window = self.browser.send("Browser.getWindowForTarget", {"targetId": page.target})["windowId"]
            self.browser.send("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState": "normal"}})
        self.clean(page)

    def rate(self, hz):
        page = self.page(cdp.TIMER_FRAMES % {"hz": float(hz)})
        self.passes_after(page, 10)
        rate = page.evaluate(PASS_RATE)
        frames = page.evaluate("window.__animationFrames")
        self.clean(page)
        return rate, frames

    def check_rate(self):
        """60 passes a second with animation frames at 60, 120 and 144 Hz."""
        for hz in (60, 120, 144):
            rate, _ = self.rate(hz)
            print(f"      {hz} Hz animation frames: {rate:.1f} passes a second")
            # Neither one pass a frame (72 or more) nor one every other (30
            # or less); a busy machine may leave a few out, never add any.
            assert 50 <= rate <= 63, f"{rate:.1f} passes a second at {hz} Hz"

    def playing(self, *scripts):
        """A page in play, shooting all the while (every frame differs), its passes recorded."""
        page = self.page(*scripts)
        page.evaluate(RECORD_PASSES)
        page.press(*RETURN)
        page.key("down", *Z)
        cdp.wait_for(lambda: not self.shows_title(page), "the play field")
        self.passes_after(page, 30)
        return page

    def frames_in_play(self, hz, jitter, align):
        """Two seconds of play on DISPLAY_FRAMES' animation frames: the
        passes a second, the passes each frame ran, the frames given and the
        share of the passes that ran in a frame with another."""
        page = self.playing(DISPLAY_FRAMES % {"hz": hz, "jitter": jitter, "align": align})
        rate, each, frames = page.evaluate(FRAMES_RUN % 2000)
        page.key("up", *Z)
        self.clean(page)
        return rate, each, frames, sum(n for n in each if n > 1) / max(1, sum(each))

    def check_rate_in_play(self):
        """In play, 60 passes a second by the game's clock at any rate of
        animation frames: below 60 a frame runs as many passes as the clock
        owes it (one or two at 50, two at 30), at 60 and above one pass a
        60th of a second, never two in a frame."""
        for hz in (30, 50, 60, 75, 120, 144):
            rate, each, frames, shared = self.frames_in_play(float(hz), 1.0, "false")
            print(f"      {hz} Hz animation frames in play: {rate:.1f} passes a second, "
                  f"{frames} frames, passes a frame {min(each)} to {max(each)}")
            assert 50 <= rate <= 63, f"{rate:.1f} passes a second at {hz} Hz"
            assert max(each) <= -(-60 // hz) + 1, f"{max(each)} passes in one frame at {hz} Hz"
            if hz >= 60:
                assert shared < 0.1, f"{shared:.0%} of the passes shared a frame at {hz} Hz"

    def check_frames_around_deadlines(self):
        """Frames at 60 a second, each a little early or late around a
        deadline of the game's: each pass takes the frame nearest it, one a
        frame, rather than waiting a whole frame more after an early one."""
        rate, each, frames, shared = self.frames_in_play(60.0, 3.0, "true")
        print(f"      frames 3 ms about the deadlines: {rate:.1f} passes a second, {frames} frames, "
              f"{shared:.0%} of the passes in a frame with another")
        assert 50 <= rate <= 63, f"{rate:.1f} passes a second"
        assert shared < 0.1, f"{shared:.0%} of the passes shared a frame with another"

    def check_no_burst_after_a_stall(self):
        """A second with the page's thread held (a frozen tab), in play and
        on the standing title: the game goes on where it stood, at 60 a
        second, without the passes it missed."""
        for playing in (True, False):
            if playing:
                page = self.playing(cdp.TIMER_FRAMES % {"hz": 60.0})
            else:
                page = self.page(cdp.TIMER_FRAMES % {"hz": 60.0})
                page.evaluate(RECORD_PASSES)
                self.passes_after(page, 30)
            thawed = page.evaluate(FREEZE % 1000)
            page.evaluate(PAUSE % 500)
            after = page.evaluate(f"window.__passes.filter(([t]) => t > {thawed} && t <= {thawed} + 250).length")
            rate = page.evaluate(PASS_RATE)
            if playing:
                page.key("up", *Z)
            self.clean(page)
            where = "in play" if playing else "on the title"
            print(f"      {where}: {after} passes in the quarter second after a second's stall, then {rate:.1f} a second")
            assert after <= 20, f"{where}: {after} passes in the quarter second after the stall"
            assert 50 <= rate <= 63, f"{where}: {rate:.1f} passes a second after the stall"

    def check_standing_asks_no_frames(self):
        """The standing title asks the browser for no animation frames, nor
        for the controllers' state while none is connected, yet passes at
        60 a second by the game's clock."""
        page = self.page(cdp.TIMER_FRAMES % {"hz": 60.0}, COUNT_GAMEPAD_READS)
        self.passes_after(page, 10)
        frames, reads = page.evaluate("[window.__animationFrames, window.__gamepadReads]")
        rate = page.evaluate(PASS_RATE)
        frames = page.evaluate("window.__animationFrames") - frames
        reads = page.evaluate("window.__gamepadReads") - reads
        assert self.shows_title(page)
        self.clean(page)
        print(f"      the standing title: {rate:.1f} passes a second; in two seconds {frames} animation frames, "
              f"{reads} reads of the controllers")
        assert 50 <= rate <= 63, f"{rate:.1f} passes a second"
        assert frames <= 2, f"{frames} animation frames asked for in two seconds"
        assert reads == 0, f"the controllers read {reads} times with none connected"

    def check_frames_shown(self):
        """A standing screen sends the canvas nothing; in play at 120 Hz
        animation frames each pass's frame is put on the canvas once."""
        page = self.page(cdp.TIMER_FRAMES % {"hz": 120.0})
        self.passes_after(page, 10)
        page.evaluate("""(() => {
          const context = Module.webScreen.context, put = context.putImageData.bind(context);
          window.__puts = 0;
          context.putImageData = (...a) => { window.__puts++; put(...a); };
          return true;
        })()""")
        self.passes_after(page, 30)
        puts = page.evaluate("window.__puts")
        assert puts == 0, f"{puts} frames put on the canvas on the standing title"
        page.press(*RETURN)
        page.key("down", *Z)   # shooting: every frame differs
        self.passes_after(page, 10)
        counts = page.evaluate("""new Promise(resolve => {
          const p0 = window.quintarel.passes, f0 = window.__puts;
          setTimeout(() => resolve([window.quintarel.passes - p0, window.__puts - f0]), 1000);
        })""")
        page.key("up", *Z)
        passes, puts = counts
        assert abs(passes - puts) <= 1, f"{puts} frames put on the canvas in {passes} passes"
        self.clean(page)

    def check_hidden(self):
        """A hidden tab stands still and goes on when shown."""
        page = self.page()
        self.passes_after(page, 5)
        page.set_hidden(True)
        hidden = page.evaluate("window.quintarel.passes")
        page.evaluate(PAUSE % 500)
        still = page.evaluate("window.quintarel.passes")
        assert still - hidden <= 1, f"{still - hidden} passes while hidden"
        page.set_hidden(False)
        page.wait_until(f"window.quintarel.passes > {still + 10}", what="passes once shown again")
        self.clean(page)

    def check_missing_data(self):
        """Without its packed files or its wasm, or with either cut short or
        garbled, the page says why it cannot start, and that alone: nothing
        thrown uncaught, no error in the console (but the browser's own line
        for a file the server does not have)."""
        def garble(data):
            middle = bytearray(data[len(data) // 4:len(data) // 2])
            return data[:len(data) // 4] + bytes(b ^ 0x5a for b in middle) + data[len(data) // 2:]

        cases = [(name, how) for name in ("index.data", "index.wasm") for how in ("missing", "cut short", "garbled")]
        for name, how in cases:
            folder = tempfile.mkdtemp(prefix="quintarel-web-missing-")
            try:
                for other in os.listdir(self.folder):
                    if os.path.isfile(os.path.join(self.folder, other)):
                        shutil.copy(os.path.join(self.folder, other), folder)
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    data = f.read()
                if how == "missing":
                    os.remove(path)
                else:
                    with open(path, "wb") as f:
                        f.write(data[:len(data) // 2] if how == "cut short" else garble(data))
                with cdp.serve(folder) as url:
                    page = self.page(url=url + "index.html")
                    page.wait_until("window.quintarel.ended", what=f"the end with {name} {how}")
                    line = page.evaluate("document.getElementById('line').textContent")
                    assert not page.evaluate("document.getElementById('message').hidden"), f"{name} {how}: no line"
                    assert page.evaluate("document.getElementById('loading').hidden"), f"{name} {how}: the loading screen stays"
                    assert "could not" in line, f"{name} {how}: the page says {line!r}"
                    self.browser.pump(0.2)
                    errors = [e for e in page.errors if not (how == "missing" and e.startswith("log (network)"))]
                    assert not errors, f"{name} {how}: {errors} beside the page's line {line!r}"
                    page.close()
            finally:
                shutil.rmtree(folder, ignore_errors=True)

    def check_file_url(self):
        """Opened as a file, the page says to serve its folder."""
        page = self.browser.new_page()
        page.goto("file://" + os.path.abspath(self.folder) + "/index.html")
        line = page.wait_until("window.quintarel && window.quintarel.ended && document.getElementById('line').textContent")
        assert "serve this folder" in line, f"the page says {line!r}"
        # Nothing thrown, no service worker asked for (the browser's own
        # line for the manifest, which a file cannot give, aside).
        self.browser.pump(0.1)
        errors = [e for e in page.errors if not e.startswith("log (")]
        assert not errors, f"console errors: {errors}"
        page.close()

    def check_installable(self):
        """The page is an installable app: its manifest (the name, full
        screen, landscape, the page's black, icons of the sizes they say)
        read without a fault, and nothing Chromium misses for installing."""
        page = self.page()
        page.wait_until(active(), what="the service worker")
        manifest = page.send("Page.getAppManifest")
        assert not manifest.get("errors"), f"the manifest's faults: {manifest['errors']}"
        data = json.loads(manifest["data"])
        for field, value in (("name", "Quintarel"), ("display", "fullscreen"), ("orientation", "landscape"),
                             ("background_color", "#000000"), ("theme_color", "#000000")):
            assert data.get(field) == value, f"the manifest's {field} is {data.get(field)!r}"
        for icon in data["icons"]:
            width, height = png_size(os.path.join(self.folder, icon["src"]))
            assert icon["sizes"] == f"{width}x{height}", f"{icon['src']} is {width} x {height}, not {icon['sizes']}"
        errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        assert not errors, f"not installable: {errors}"
        self.clean(page)

    def check_offline(self):
        """After one visit the game starts with the server gone and the
        network cut: the title comes and Return starts the game."""
        folder = tempfile.mkdtemp(prefix="quintarel-web-offline-")
        try:
            shutil.copytree(self.folder, folder, dirs_exist_ok=True)
            with cdp.serve(folder) as url:
                page = self.page(url=url + "index.html")
                page.wait_until(active(), what="the service worker")
                cached = page.evaluate(CACHES)
                assert list(cached.values()) == [release_of(folder, url)], f"the cache holds {cached}"
                self.clean(page)
            page = self.page(url=url + "index.html", offline=True)
            cdp.wait_for(lambda: self.shows_title(page), "the title offline")
            page.press(*RETURN)
            cdp.wait_for(lambda: not self.shows_title(page), "Return to start the game offline")
            self.clean(page)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def check_others_caches(self):
        """Another cache of the page's origin holding the game's addresses
        with other bytes (the site's own offline cache, made before the
        game's first visit) is neither where the game's files come from nor
        removed: offline, every file the page asks for is its release's."""
        top = tempfile.mkdtemp(prefix="quintarel-web-others-")
        try:
            game = os.path.join(top, "game")
            shutil.copytree(self.folder, game)
            with open(os.path.join(top, "probe.html"), "w", encoding="utf-8") as f:
                f.write("<!doctype html><title>outside the game</title>\n")
            with cdp.serve(top) as url:
                site = url + "game/"
                release = release_of(game, site)
                probe = self.browser.new_page()
                probe.goto(url + "probe.html")
                probe.evaluate(OTHERS_CACHE % json.dumps(sorted(release)))
                theirs = probe.evaluate(CACHES)
                probe.close()
                page = self.page(url=site + "index.html")
                page.wait_until(active(), what="the service worker")
                cached = page.evaluate(CACHES)
                assert cached.get(OTHERS) == theirs[OTHERS], "the site's cache changed"
                ours = [files for name, files in cached.items() if name != OTHERS]
                assert ours == [release], f"the game's caches hold {ours}"
                self.clean(page)
            # Offline, the files asked for from the page (its load can
            # stop short when given another's).
            page = self.browser.new_page()
            page.send("Network.enable")
            page.send("Network.emulateNetworkConditions",
                      {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            page.goto(site + "index.html")
            served = page.evaluate(SERVED % json.dumps(sorted(release)))
            wrong = sorted(name[len(site):] for name, digest in served.items() if digest != release[name])
            assert not wrong, f"offline, {wrong} are not the release's"
            page.wait_until("window.quintarel && window.quintarel.passes > 0", what="the game's first pass")
            cdp.wait_for(lambda: self.shows_title(page), "the title offline")
            self.clean(page)
        finally:
            shutil.rmtree(top, ignore_errors=True)

    def check_new_release(self):
        """A new release replaces the cache whole once no page of the old one
        is open, and the old release's cache goes; a server caught halfway
        through the upload (the new service worker beside old files) leaves
        the old release in place, not a mix of two."""
        top = tempfile.mkdtemp(prefix="quintarel-web-release-")
        try:
            game, upload = os.path.join(top, "game"), os.path.join(top, "upload")
            shutil.copytree(self.folder, game)
            shutil.copytree(self.folder, upload)
            next_release(upload)
            with open(os.path.join(top, "probe.html"), "w", encoding="utf-8") as f:
                f.write("<!doctype html><title>outside the game</title>\n")
            with cdp.serve(top) as url:
                site = url + "game/"
                update = "navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => true, () => true)"
                page = self.page(url=site + "index.html")
                page.wait_until(active(), what="the first release's service worker")
                first = page.evaluate(CACHES)
                assert list(first.values()) == [release_of(game, site)], f"the first release's cache: {first}"
                # A second visit: a page of the first release (the first
                # visit's page was the server's).
                page.goto(site + "index.html")
                page.wait_until("navigator.serviceWorker.controller && window.quintarel.passes > 0",
                                what="the second visit's first pass")
                # Halfway: the new release's service worker alone.
                shutil.copy(os.path.join(upload, "sw.js"), game)
                page.evaluate(update)
                page.wait_until("(%s).then(r => !r[0])" % registration(), what="the half release's install")
                assert page.evaluate(registration()) == [False, False, "activated"], "the half release installed"
                assert page.evaluate(CACHES) == first, "the half release's files kept"
                # The whole upload.
                shutil.copytree(upload, game, dirs_exist_ok=True)
                page.evaluate(update)
                page.wait_until("(%s).then(r => r[1])" % registration(), what="the next release waiting")
                self.clean(page)
                # No page of the old release open: the next one takes over.
                probe = self.browser.new_page()
                probe.goto(url + "probe.html")
                probe.wait_until(active(site), what="the next release taking over")
                cached = probe.evaluate(CACHES)
                assert list(cached.values()) == [release_of(game, site)], f"the caches after the next release: {cached}"
                assert not set(cached) & set(first), "the next release in the first one's cache"
                probe.close()
                page = self.page(url=site + "index.html")
                assert page.evaluate("fetch('index.html').then(r => r.text()).then(t => t.includes('the next release'))"), \
                    "the page is not the next release's"
                self.clean(page)
        finally:
            shutil.rmtree(top, ignore_errors=True)

    def check_no_worker(self):
        """Where it cannot have a service worker the page asks for none and
        plays: in a frame on another origin (a games page's), and in a
        browser without service workers."""
        folder = tempfile.mkdtemp(prefix="quintarel-web-framed-")
        try:
            shutil.copytree(self.folder, folder, dirs_exist_ok=True)
            with cdp.serve(folder) as game, cdp.serve(folder) as host:
                with open(os.path.join(folder, "host.html"), "w", encoding="utf-8") as f:
                    f.write(f'<!doctype html><iframe src="{game}index.html" width="800" height="600"></iframe>\n')
                # Every frame marks its document when it asks for a service worker.
                page = self.browser.new_page()
                page.add_script("""(() => {
                  const register = ServiceWorkerContainer.prototype.register;
                  ServiceWorkerContainer.prototype.register = function (...what) {
                    document.documentElement.dataset.asked = "yes";
                    return register.apply(this, what);
                  };
                })();""")
                page.goto(host + "host.html")   # after the frame's load, when the page would ask
                frame = page.send("Page.getFrameTree")["frameTree"]["childFrames"][0]["frame"]["id"]
                world = page.send("Page.createIsolatedWorld", {"frameId": frame})["executionContextId"]
                asked = page.send("Runtime.evaluate", {
                    "expression": "[location.href, document.documentElement.dataset.asked || 'no']",
                    "contextId": world, "returnByValue": True})["result"]["value"]
                assert asked == [game + "index.html", "no"], f"a service worker asked for in a frame on another origin: {asked}"
                self.clean(page)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        page = self.page("delete Navigator.prototype.serviceWorker;")
        page.press(*RETURN)
        cdp.wait_for(lambda: not self.shows_title(page), "Return to start the game")
        self.clean(page)

    def check_full_screen(self):
        """In a wider window the frame keeps 4:3 with black bars; Alt+Return
        and the page's button put the game full screen through the browser."""
        page = self.page(width=1000, height=600)
        box = page.evaluate("(r => [r.x, r.y, r.width, r.height])(document.getElementById('screen').getBoundingClientRect())")
        assert box == [100, 0, 800, 600], f"the frame stands at {box}"
        width, height, shot = cdp.decode_png(page.screenshot())
        for x in (0, 50, 99, 900, 950, 999):
            for y in (100, 300, 500):
                at = (y * width + x) * 4
                assert shot[at:at + 3] == b"\0\0\0", f"not black at {x}, {y}"
        page.press(*RETURN[:2], 13, modifiers=1)   # Alt
        page.wait_until("document.fullscreenElement && document.fullscreenElement.id == 'game'",
                        what="full screen by Alt+Return")
        page.press(*RETURN[:2], 13, modifiers=1)
        page.wait_until("!document.fullscreenElement", what="out of full screen by Alt+Return")
        assert self.shows_title(page), "Alt+Return reached the game as Return"
        x, y = page.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                             "(document.getElementById('full-screen').getBoundingClientRect())")
        for kind in ("mousePressed", "mouseReleased"):
            page.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        page.wait_until("document.fullscreenElement && document.fullscreenElement.id == 'game'",
                        what="full screen by the page's button")
        page.evaluate("document.exitFullscreen().then(() => true)")
        self.clean(page)

    def check_full_screen_button_rests(self):
        """Over the picture (a page of the frame's own shape) the full-screen
        button goes once the pointer has rested, and comes back when it
        moves; beside the picture (black bars) it stays."""
        shown = "getComputedStyle(document.getElementById('full-screen')).display != 'none'"
        for width, stays in ((1000, True), (800, False)):
            page = self.page(width=width, height=600)
            assert page.evaluate(shown), f"{width} x 600: no full-screen button at the start"
            page.wait_until("window.quintarel.rested", what="the pointer's rest")
            assert page.evaluate(shown) == stays, f"{width} x 600: the button {'went' if stays else 'stayed'}"
            page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 400, "y": 300})
            page.wait_until(shown, what=f"{width} x 600: the button back when the pointer moves")
            self.clean(page)

    def check_loading(self):
        """On a slow line the loading screen, the game's name and its bar,
        is there from the first paint; the bar goes up by the bytes of the
        wasm and the packed files as they come, to all of them; the game's
        first frame takes its place."""
        page = self.browser.new_page()
        page.add_script(AT_FIRST_PAINT)
        page.throttle(400_000)   # bytes a second: a few seconds for the page
        page.send("Page.navigate", {"url": self.url + "index.html"})
        first = page.wait_until("window.__firstPaint", what="the first paint")
        assert first["shown"] and "Quintarel" in first["words"], f"the first paint shows no loading screen ({first})"
        # Midway, the bar is as long as the page says.
        loading = page.wait_until("window.quintarel && (l => l.total > 0 && l.loaded < l.total && l)(window.quintarel.loading)",
                                  what="the loading under way")
        midway = page.evaluate("[document.getElementById('bar').getBoundingClientRect().width,"
                               " document.getElementById('progress').getBoundingClientRect().width,"
                               " window.quintarel.loading.shown.at(-1), document.getElementById('loaded').textContent]")
        assert abs(midway[0] - midway[1] * midway[2] / 100) <= 1, f"the bar stands at {midway[0]} of {midway[1]} ({midway})"
        assert "MB" in midway[3], f"the loading line says {midway[3]!r}"
        page.wait_until("window.quintarel.passes > 0 || window.quintarel.ended", what="the game's first pass")
        assert not page.evaluate("window.quintarel.ended"), page.evaluate("window.quintarel.failure")
        loading = page.evaluate("window.quintarel.loading")
        sizes = sum(os.path.getsize(os.path.join(self.folder, name)) for name in ("index.wasm", "index.data"))
        assert loading["loaded"] == loading["total"] == sizes, f"{loading['loaded']} of {loading['total']} bytes, not {sizes}"
        shown = loading["shown"]
        assert shown == sorted(shown) and shown[0] == 0 and shown[-1] == 100, f"the bar showed {shown}"
        assert len([p for p in shown if 0 < p < 100]) >= 3, f"the bar showed only {shown}"
        assert page.evaluate("document.getElementById('loading').hidden"), "the loading screen stays over the game"
        assert self.shows_title(page), "no title after the loading"
        self.clean(page)

    def check_frame(self):
        """In a frame of another site's page, "Click to play" stands over
        the game until the frame is clicked; then the keys play the game and
        leave the page around it where it is. A click on that page pauses
        the game under a line saying so; a click on the frame goes on."""
        folder = tempfile.mkdtemp(prefix="quintarel-web-parent-")
        try:
            with open(os.path.join(folder, "parent.html"), "w", encoding="utf-8") as f:
                f.write(PARENT_PAGE % (self.url + "index.html"))
            with cdp.serve(folder) as parent_url:
                assert parent_url != self.url
                page = self.browser.new_page(1000, 700)
                page.goto(parent_url + "parent.html")
                game = page.frame_context(self.url + "index.html", "the game's frame")
                state = "window.quintarel"
                page.wait_until(f"{state} && {state}.passes > 0", what="the game's first pass", context=game)
                prompt = f"({state}.prompt + '|' + (document.getElementById('prompt').hidden ? '' :"\
                         " document.getElementById('prompt-line').textContent))"
                assert page.evaluate(prompt, context=game) == "Click to play|Click to play", \
                    f"the frame shows {page.evaluate(prompt, context=game)!r}"
                # Until then the keys are the page's around: they scroll it
                # (pressed again should the browser not yet take keys).
                settled = "new Promise(r => { const y = scrollY; setTimeout(() => r(y > 0 && scrollY == y), 150); })"
                cdp.wait_for(lambda: page.press(*DOWN) or page.evaluate(settled),
                             "the page around scrolled by a key before the click")
                page.evaluate("scrollTo(0, 0), true")
                x, y, width, height = page.evaluate(BOX % "'#game'")
                page.click(x + width / 2, y + height / 2)
                page.wait_until(f"document.hasFocus() && {prompt} == '|'", what="the prompt gone", context=game)
                page.press(*RETURN)
                screen = lambda: page.canvas_pixels("#screen", context=game)[2]
                cdp.wait_for(lambda: screen() != self.title, "Return to start the game in the frame")
                for key in (DOWN, DOWN, LEFT, Z, X, (" ", "Space", 32)):
                    page.press(*key)
                now = page.evaluate(f"{state}.passes", context=game)
                page.wait_until(f"{state}.passes > {now + 10}", what="10 passes", context=game)
                scrolled = page.evaluate("[scrollX, scrollY]")
                assert scrolled == [0, 0], f"the keys scrolled the page around the game to {scrolled}"
                # The focus goes to the page around: the game stands still.
                page.click(x + 400, 20)
                page.wait_until(f"!document.hasFocus() && {prompt} == 'Paused: click to go on|Paused: click to go on'",
                                what="the paused line", context=game)
                still = page.evaluate(f"{state}.passes", context=game)
                page.evaluate(PAUSE % 300, context=game)
                assert page.evaluate(f"{state}.passes", context=game) <= still + 1, "passes while paused"
                page.click(x + width / 2, y + height / 2)
                page.wait_until(f"{prompt} == '|' && {state}.passes > {still + 10}", what="the game going on",
                                context=game)
                self.clean(page)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def check_focus(self):
        """The page losing the focus (another tab takes it) pauses the game
        under a line saying so and lets the screen sleep; back, the line
        goes, the screen is held awake again and the game goes on."""
        page = self.page(FAKE_WAKE_LOCK)
        prompt = "document.getElementById('prompt').hidden ? '' : document.getElementById('prompt-line').textContent"
        page.wait_until(f"({prompt}) == '' && window.quintarel.awake", what="the game playing, the screen awake")
        assert page.evaluate("window.__wake") == ["request"], page.evaluate("window.__wake")
        other = self.browser.new_page()
        page.wait_until(f"({prompt}) == 'Paused: click to go on'", what="the paused line")
        page.wait_until("!window.quintarel.awake && window.__wake.at(-1) == 'release'", what="the lock let go")
        still = page.evaluate("window.quintarel.passes")
        page.evaluate(PAUSE % 300)
        assert page.evaluate("window.quintarel.passes") <= still + 1, "passes while the focus is away"
        other.close()
        page.wait_until(f"({prompt}) == '' && window.quintarel.passes > {still + 10}", what="the game going on")
        assert page.evaluate("window.quintarel.awake && window.__wake") == ["request", "release", "request"], \
            page.evaluate("window.__wake")
        self.clean(page)

    def check_phone(self):
        """On a phone held sideways and upright, the touch controls stand
        beside or below the picture, none over it; the picture keeps 4:3,
        as large as the room left allows; "Tap to play" until a tap, which
        puts the game full screen, asking to turn it sideways."""
        for width, height, picture in ((844, 390, [162, 0, 520, 390]), (390, 844, [0, None, 390, 292.5])):
            page = self.page(LOCKS_ASKED, width=width, height=height, touch=True, phone=True)
            box = page.evaluate(BOX % "'#screen'")
            assert abs(box[2] / box[3] - 4 / 3) < 0.01, f"{width} x {height}: the picture is {box[2]} x {box[3]}"
            assert all(p is None or abs(p - b) <= 0.5 for p, b in zip(picture, box)), \
                f"{width} x {height}: the picture stands at {box}, not {picture}"
            controls = page.evaluate("[...document.querySelectorAll('#touch button')].map(b => "
                                     "(r => [b.className, r.x, r.y, r.width, r.height])(b.getBoundingClientRect()))")
            assert len(controls) == 7
            for name, x, y, w, h in controls:
                assert w > 0 and 0 <= x and x + w <= width and 0 <= y and y + h <= height, \
                    f"{width} x {height}: {name} off the page at {[x, y, w, h]}"
                apart = x + w <= box[0] or box[0] + box[2] <= x or y + h <= box[1] or box[1] + box[3] <= y
                assert apart, f"{width} x {height}: {name} at {[x, y, w, h]} over the picture at {box}"
            prompt = "document.getElementById('prompt').hidden ? '' : document.getElementById('prompt-line').textContent"
            assert page.evaluate(prompt) == "Tap to play", f"{width} x {height}: the page says {page.evaluate(prompt)!r}"
            page.touch("start", [(0, box[0] + box[2] / 2, box[1] + box[3] / 2)])
            page.touch("end", [])
            page.wait_until(f"({prompt}) == ''", what="the prompt gone after a tap")
            page.wait_until("document.fullscreenElement && document.fullscreenElement.id == 'game'",
                            what="full screen after the first tap")
            locks = page.wait_until("window.__locks.length && window.__locks")
            assert locks == ["landscape"], f"{width} x {height}: the page asked for {locks}"
            self.clean(page)

    def check_density(self):
        """At devicePixelRatio 2 (a phone's, a Mac's screen) and 3 the page
        still draws at density 1: the canvas stays 800 x 600, the runner's
        title pixel for pixel, and the browser enlarges it to the page's
        size, the picture's box as at ratio 1 (a frame of four times the
        pixels costs more than a phone's pass allows: docs/performance.md)."""
        for ratio, width, height, picture in ((2, 800, 600, [0, 0, 800, 600]), (3, 844, 390, [162, 0, 520, 390])):
            page = self.browser.new_page(width, height)
            page.add_script(NO_FRAMES)
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
            page.goto(self.url + "index.html")
            page.wait_until("window.quintarel && window.quintarel.passes > 0", what="the game's first pass")
            assert page.evaluate("window.devicePixelRatio") == ratio
            assert self.shows_title(page), f"ratio {ratio}: the canvas is not the runner's title"
            box = page.evaluate(BOX % "'#screen'")
            assert all(abs(p - b) <= 0.5 for p, b in zip(picture, box)), \
                f"ratio {ratio}: the picture stands at {box}, not {picture}"
            self.clean(page)

    def check_play_again(self):
        """After the end (Escape), "Play again" plays again."""
        page = self.page(FAKE_WAKE_LOCK)
        page.press(*ESCAPE)
        page.wait_until("window.quintarel.ended", what="the end by Escape")
        assert page.evaluate("!window.quintarel.awake && window.__wake.at(-1)") == "release", "the screen held awake"
        page.evaluate("window.__before = true")
        x, y, width, height = page.evaluate(BOX % "'#again'")
        page.click(x + width / 2, y + height / 2)

        def again():
            try:
                return page.evaluate("!window.__before && window.quintarel && window.quintarel.passes > 0")
            except cdp.CdpError:   # between the two pages
                return False
        cdp.wait_for(again, "the game again")
        assert not page.evaluate("window.quintarel.ended")
        page.press(*RETURN)
        cdp.wait_for(lambda: not self.shows_title(page), "Return to start the game again")
        self.clean(page)

    def check_gamepad(self):
        """A gamepad's A (the bottom face button) confirms on the title as Z
        does: controllers through SDL."""
        page = self.page(cdp.FAKE_GAMEPADS)
        buttons = [0.0] * 17
        page.gamepad(0, buttons)
        self.passes_after(page, 10)
        assert self.shows_title(page)
        buttons[0] = 1.0
        page.gamepad(0, buttons)
        cdp.wait_for(lambda: not self.shows_title(page), "the gamepad's A to start the game")
        self.clean(page)

    def check_touch(self):
        """On a touch screen the page's controls show; a touch on Return
        starts the game; two touches hold two controls at once. Without
        touch they are hidden."""
        plain = self.page()
        assert plain.evaluate("document.getElementById('touch').hidden"), "touch controls without touch"
        self.clean(plain)
        page = self.page(touch=True)
        assert not page.evaluate("document.getElementById('touch').hidden"), "no touch controls"
        centre = "(e => (r => [r.x + r.width / 2, r.y + r.height / 2])(e.getBoundingClientRect()))(document.querySelector('#touch .%s'))"
        enter, left, z = (page.evaluate(centre % name) for name in ("enter", "left", "z"))
        page.touch("start", [(0, *enter)])
        page.touch("end", [])
        cdp.wait_for(lambda: not self.shows_title(page), "a touch on Return to start the game")
        page.touch("start", [(1, *left)])
        page.touch("start", [(1, *left), (2, *z)])
        held = page.wait_until("document.querySelectorAll('#touch .held').length == 2", what="two controls held")
        assert held
        page.touch("end", [])
        page.wait_until("document.querySelectorAll('#touch .held').length == 0", what="the controls let go")
        self.clean(page)


def skip(why):
    if os.environ.get("CI") == "true":
        sys.exit(f"game_test: {why}")
    print(f"skipped: {why}")
    sys.exit(77)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: game_test.py BUILD RUNNER [CHECK...]")
    build, runner, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
    folder = os.path.join(build, "stage", "quintarel")
    if not os.path.isfile(os.path.join(folder, "index.html")):
        skip(f"no page in {folder} (dists/web/build.sh makes it)")
    if not os.access(cdp.CHROMIUM, os.X_OK):
        skip("no Chromium (tools/setup.sh web installs it)")
    names = [n[len("check_"):] for n in dir(Checks) if n.startswith("check_")]
    failures = []
    with cdp.serve(folder) as url, cdp.Chromium() as browser:
        checks = Checks(folder, runner, browser, url)
        for name in sorted(names, key=lambda n: getattr(Checks, "check_" + n).__code__.co_firstlineno):
            if wanted and name not in wanted:
                continue
            try:
                getattr(checks, "check_" + name)()
                print(f"ok    {name}")
            except (AssertionError, cdp.CdpError) as error:
                print(f"FAIL  {name}: {error}")
                failures.append(name)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
