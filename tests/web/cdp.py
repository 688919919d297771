#!/usr/bin/python3
"""Drives Debian's headless Chromium over the DevTools protocol, for the
browser build's tests: nothing but the standard library and Debian's
python3-websocket.

    with serve(folder) as url, Chromium() as browser:
        page = browser.new_page()
        page.goto(url + "index.html")
        page.wait_until("window.quintarel && window.quintarel.passes > 10")
        page.press("z", "KeyZ", 90)
        width, height, rgba = page.canvas_pixels()
        assert not page.errors

Every wait is for a condition, bounded by a generous time limit (the machine
may be busy); none is a fixed sleep. Run as a program it checks the driver
against the probe page: `tests/web/probe/build.sh DEPS FOLDER`, then
`tests/web/cdp.py FOLDER`.
"""
import base64
import contextlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import websocket

CHROMIUM = "/usr/bin/chromium"
# A generous bound for anything the browser or the page is waited for.
TIMEOUT = 60.0


class CdpError(RuntimeError):
    """The browser answered a command with an error, or a wait ran out."""


def wait_for(condition, what, timeout=TIMEOUT, interval=0.02):
    """Calls condition() until it returns something true, and returns that;
    raises CdpError after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CdpError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def decode_png(data):
    """(width, height, RGBA bytes) of an 8-bit RGB or RGBA PNG without
    interlacing (Chromium's screenshots, the runner's frames)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"PNG of depth {depth}, colour type {colour}, interlace {interlace}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    pixels = b"".join(rows)
    if channels == 3:
        rgba = bytearray(width * height * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = pixels[0::3], pixels[1::3], pixels[2::3]
        rgba[3::4] = b"\xff" * (width * height)
        pixels = bytes(rgba)
    return width, height, pixels


@contextlib.contextmanager
def serve(folder):
    """Serves folder on 127.0.0.1 at a free port; yields the URL of its top
    (ending in /). The server is Python's own, run by Debian's Python."""
    server = subprocess.Popen(
        ["/usr/bin/python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        # "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        line = server.stdout.readline()
        match = re.search(r"port (\d+)", line)
        if not match:
            raise CdpError(f"the web server did not start: {line!r}")
        yield f"http://127.0.0.1:{match.group(1)}/"
    finally:
        server.terminate()
        server.wait(timeout=TIMEOUT)
        server.stdout.close()


class Chromium:
    """One headless Chromium with a profile of its own, removed on close."""

    def __init__(self, width=800, height=600, arguments=()):
        self.profile = tempfile.mkdtemp(prefix="quintarel-chromium-")
        command = [
            CHROMIUM, "--headless", "--disable-gpu", "--force-device-scale-factor=1",
            "--force-color-profile=srgb", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--disable-extensions", "--mute-audio",
            f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
            "--remote-debugging-port=0", *arguments, "about:blank",
        ]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.socket = None
        try:
            # The port and the browser's endpoint, written once it listens.
            active = os.path.join(self.profile, "DevToolsActivePort")

            def endpoint():
                if self.process.poll() is not None:
                    raise CdpError(f"chromium ended at start ({self.process.returncode}): {self.log_tail()}")
                try:
                    with open(active, encoding="ascii") as f:
                        lines = f.read().split("\n")
                except FileNotFoundError:
                    return None
                return len(lines) >= 2 and lines[1] and (lines[0], lines[1])

            port, path = wait_for(endpoint, "chromium's DevToolsActivePort")
            self.port = int(port)
            # Chromium refuses a socket that gives an Origin it was not told of.
            self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=TIMEOUT,
                                                      suppress_origin=True, enable_multithread=False)
            self.next_id = 0
            self.pending = []  # events read while waiting for an answer
            self.pages = {}  # session id -> Page
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def log_tail(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return f.read()[-2000:].decode(errors="replace")

    # --- the protocol -------------------------------------------------------

    def send(self, method, params=None, session=None, timeout=TIMEOUT):
        """Sends one command and returns its result; events that come first
        go to their pages."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            answer = self.receive(deadline - time.monotonic(), f"the answer to {method}")
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise CdpError(f"{method}: {answer['error'].get('message')} {answer['error'].get('data', '')}")
                return answer.get("result", {})
            self.dispatch(answer)

    def receive(self, timeout, what):
        if timeout <= 0:
            raise CdpError(f"timed out waiting for {what}")
        self.socket.settimeout(timeout)
        try:
            return json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            raise CdpError(f"timed out waiting for {what}") from None

    def dispatch(self, event):
        page = self.pages.get(event.get("sessionId"))
        if page and "method" in event:
            page.on_event(event["method"], event.get("params", {}))

    def pump(self, timeout):
        """Reads the events that arrive within timeout seconds (at least
        those already sent)."""
        deadline = time.monotonic() + timeout
        while True:
            self.socket.settimeout(max(0.001, deadline - time.monotonic()))
            try:
                self.dispatch(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                return

    # --- pages --------------------------------------------------------------

    def new_page(self, width=800, height=600):
        """A new tab showing about:blank, its viewport width x height CSS
        pixels (one device pixel each)."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        self.pages[session] = page
        page.start(width, height)
        return page

    def close(self):
        """Closes the browser (politely, then by force) and removes its profile."""
        if self.socket:
            with contextlib.suppress(Exception):
                self.send("Browser.close", timeout=10)
            with contextlib.suppress(Exception):
                self.socket.close()
            self.socket = None
        if self.process.poll() is None:
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


# Replaces the page's requestAnimationFrame with one run from a timer at HZ
# frames a second (setTimeout to each frame's due time, so that the frames
# keep to the rate rather than drifting); window.__animationFrames counts
# the frames given.
TIMER_FRAMES = """
(() => {
  const period = 1000 / %(hz)s;
  let queue = new Map(), next = 1, due = performance.now() + period, timer = null;
  window.__animationFrames = 0;
  const fire = () => {
    timer = null;
    const callbacks = queue;
    queue = new Map();
    window.__animationFrames++;
    const now = performance.now();
    due = Math.max(due + period, now);
    // A callback asking for the next frame sets the timer for it.
    for (const callback of callbacks.values()) callback(now);
  };
  window.requestAnimationFrame = callback => {
    queue.set(next, callback);
    if (timer === null) timer = setTimeout(fire, Math.max(0, due - performance.now()));
    return next++;
  };
  window.cancelAnimationFrame = id => { queue.delete(id); };
})();
"""


# Gives the page gamepads of the test's own (headless Chromium has none, and
# the protocol cannot make one): navigator.getGamepads() lists them, and
# window.__setGamepad(index, buttons, axes) sets one's state (buttons as
# values 0 to 1, axes -1 to 1), announcing it with gamepadconnected the
# first time. Each change is a new timestamp, as a real pad's sample is.
FAKE_GAMEPADS = """
(() => {
  const pads = [null, null, null, null];
  let stamp = 0;
  Object.defineProperty(navigator, "getGamepads", {value: () => pads.slice(), configurable: true});
  window.__setGamepad = (index, buttons, axes) => {
    const fresh = !pads[index];
    pads[index] = {id: "Quintarel test pad", index, connected: true, mapping: "standard",
                   timestamp: ++stamp, axes: axes.slice(),
                   buttons: buttons.map(v => ({pressed: v > 0.5, touched: v > 0, value: v}))};
    if (fresh) {
      const event = new Event("gamepadconnected");
      Object.defineProperty(event, "gamepad", {value: pads[index]});
      window.dispatchEvent(event);
    }
  };
})();
"""


class Page:
    """One tab: navigation, scripts, input, pictures, and the console's errors."""

    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.errors = []  # console errors, uncaught exceptions, error log entries
        self.loaded = False
        self.contexts = {}  # frame id -> the id of its page's own JavaScript context

    def send(self, method, params=None, timeout=TIMEOUT):
        return self.browser.send(method, params, self.session, timeout)

    def start(self, width, height):
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def on_event(self, method, params):
        if method == "Page.loadEventFired":
            self.loaded = True
        elif method == "Runtime.executionContextCreated":
            context = params["context"]
            if context.get("auxData", {}).get("isDefault"):
                self.contexts[context["auxData"]["frameId"]] = context["id"]
        elif method == "Runtime.executionContextDestroyed":
            gone = params.get("executionContextId")
            self.contexts = {frame: id for frame, id in self.contexts.items() if id != gone}
        elif method == "Runtime.executionContextsCleared":
            self.contexts = {}
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.errors.append("console: " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.errors.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            entry = params["entry"]
            self.errors.append(f"log ({entry.get('source')}): {entry.get('text')} {entry.get('url', '')}".rstrip())

    def wait_event(self, flag, what, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while not flag():
            self.browser.dispatch(self.browser.receive(deadline - time.monotonic(), what))

    # --- before loading -----------------------------------------------------

    def add_script(self, source):
        """Runs source in every document this tab loads, before its own scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def animation_frames_from_timer(self, hz):
        """From the next load on, animation frames come at hz a second from
        a timer instead of the display (headless Chromium's are at 60)."""
        self.add_script(TIMER_FRAMES % {"hz": float(hz)})

    def fake_gamepads(self):
        """From the next load on, the page has the gamepads that gamepad()
        sets (see FAKE_GAMEPADS)."""
        self.add_script(FAKE_GAMEPADS)

    def gamepad(self, index, buttons, axes=(0.0, 0.0, 0.0, 0.0)):
        """Sets gamepad index's state: buttons in the standard layout's order
        (0 the bottom face button, 12-15 the pad up, down, left, right)."""
        self.evaluate(f"window.__setGamepad({index}, {json.dumps(list(buttons))}, {json.dumps(list(axes))})")

    def throttle(self, bytes_per_second, latency_ms=20):
        """From now on, the tab's downloads come at bytes_per_second, each
        request answered after latency_ms (a slow line), none from the
        browser's cache or from a service worker an earlier page left (as
        on a first visit)."""
        self.send("Network.enable")
        self.send("Network.setCacheDisabled", {"cacheDisabled": True})
        self.send("Network.setBypassServiceWorker", {"bypass": True})
        self.send("Network.emulateNetworkConditions", {
            "offline": False, "latency": latency_ms, "downloadThroughput": bytes_per_second,
            "uploadThroughput": bytes_per_second})

    def touch_screen(self, enabled=True, points=5):
        """Makes the tab a touch screen (navigator.maxTouchPoints, touch
        events, coarse pointer) or not."""
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": enabled, "maxTouchPoints": points})
        self.send("Emulation.setEmitTouchEventsForMouse", {"enabled": False})

    # --- navigation and scripts ---------------------------------------------

    def goto(self, url, timeout=TIMEOUT):
        """Loads url and waits for its load event."""
        self.loaded = False
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise CdpError(f"loading {url}: {result['errorText']}")
        self.wait_event(lambda: self.loaded, f"the load of {url}", timeout)

    def frame_context(self, url_part, what="the frame"):
        """The JavaScript context of the page's frame whose URL holds
        url_part, for evaluate(context=...), waited for."""
        def find(tree):
            if url_part in tree["frame"]["url"] and tree["frame"]["id"] in self.contexts:
                return self.contexts[tree["frame"]["id"]]
            for child in tree.get("childFrames", []):
                found = find(child)
                if found:
                    return found
            return None

        def look():
            self.browser.pump(0.01)
            return find(self.send("Page.getFrameTree")["frameTree"])
        return wait_for(look, what)

    def evaluate(self, expression, timeout=TIMEOUT, context=None):
        """The value of a JavaScript expression (awaited if a promise), in
        the page or in a frame's context (frame_context); raises CdpError
        when it throws."""
        params = {"expression": expression, "returnByValue": True, "awaitPromise": True}
        if context is not None:
            params["contextId"] = context
        result = self.send("Runtime.evaluate", params, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise CdpError(f"{expression}: {details.get('exception', {}).get('description', details.get('text'))}")
        return result["result"].get("value")

    def wait_until(self, expression, timeout=TIMEOUT, what=None, context=None):
        """Evaluates expression until it is true (truthy); returns its value."""
        return wait_for(lambda: self.evaluate(expression, context=context), what or expression, timeout)

    # --- input --------------------------------------------------------------

    def key(self, kind, key, code, key_code, modifiers=0):
        """One key event: kind 'down' or 'up'; key and code as the DOM's
        KeyboardEvent gives them (e.g. 'z', 'KeyY' for a German keyboard's
        Z), key_code its legacy keyCode (90). A down of a key with one
        character types it too."""
        params = {"type": "keyDown" if kind == "down" else "keyUp", "key": key, "code": code,
                  "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code,
                  "modifiers": modifiers}
        if kind == "down":
            if len(key) == 1:
                params["text"] = params["unmodifiedText"] = key
            else:
                params["type"] = "rawKeyDown"
        self.send("Input.dispatchKeyEvent", params)

    def press(self, key, code, key_code, modifiers=0):
        self.key("down", key, code, key_code, modifiers)
        self.key("up", key, code, key_code, modifiers)

    def click(self, x, y):
        """A click of the mouse's left button at x, y (CSS pixels of the tab)."""
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def touch(self, kind, points):
        """One touch event: kind 'start', 'move', 'end' or 'cancel'; points
        the touches still down after it, as (id, x, y) in CSS pixels."""
        self.send("Input.dispatchTouchEvent", {
            "type": "touch" + kind.capitalize(),
            "touchPoints": [{"id": i, "x": x, "y": y} for i, x, y in points]})

    # --- what the page shows ------------------------------------------------

    def screenshot(self):
        """The tab's viewport as PNG bytes."""
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])

    def canvas_pixels(self, selector="canvas", context=None):
        """The 2-D canvas' pixels exactly as the page put them: (width,
        height, RGBA bytes, rows top to bottom)."""
        value = self.evaluate("""(() => {
          const canvas = document.querySelector(%s);
          const image = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
          let text = "";
          for (let i = 0; i < image.data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, image.data.subarray(i, i + 0x8000));
          return [canvas.width, canvas.height, btoa(text)];
        })()""" % json.dumps(selector), context=context)
        return value[0], value[1], base64.b64decode(value[2])

    # --- the tab's state ----------------------------------------------------

    def set_hidden(self, hidden):
        """Hides the tab (document.hidden true, visibilitychange sent, no
        animation frames) as a tab in the background is, or shows it again."""
        window = self.browser.send("Browser.getWindowForTarget", {"targetId": self.target})["windowId"]
        self.browser.send("Browser.setWindowBounds", {"windowId": window,
                                                      "bounds": {"windowState": "minimized" if hidden else "normal"}})
        self.wait_until(f"document.hidden === {json.dumps(hidden)}", what="the tab's visibility")

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})
        self.browser.pages.pop(self.session, None)


# --- checking the driver against the probe page ------------------------------

# The probe's passes a second over two seconds of the page's clock.
PASS_RATE = """new Promise(resolve => {
  const p0 = window.quintarel.passes, t0 = performance.now();
  setTimeout(() => resolve((window.quintarel.passes - p0) * 1000 / (performance.now() - t0)), 2000);
})"""


def check_probe(folder):
    """Loads the probe in headless Chromium and checks what the driver
    reads of it; prints what it measured."""
    failures = []

    def check(ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            failures.append(what)

    with serve(folder) as url, Chromium() as browser:
        page = browser.new_page()
        page.goto(url + "index.html")
        page.wait_until("window.quintarel && window.quintarel.passes > 0", what="the probe's first pass")
        print("libraries:", page.evaluate("window.quintarel.libraries"))
        print("surface:", page.evaluate("window.quintarel.format"))

        # The colour the probe fills with, read back exactly.
        width, height, rgba = page.canvas_pixels()
        check((width, height) == (800, 600), f"the canvas is 800 x 600 ({width} x {height})")
        check(rgba[:4] == bytes([0x12, 0x34, 0x56, 0xFF]) and rgba == rgba[:4] * (width * height),
              f"every pixel is #123456 (first {rgba[:4].hex()})")

        # Passes keep coming, one an animation frame.
        before = page.evaluate("window.quintarel.passes")
        page.wait_until(f"window.quintarel.passes >= {before + 30}", what="30 more passes")
        check(True, "passes grow")
        print(f"passes a second with the display's animation frames: {page.evaluate(PASS_RATE):.1f}")

        # Keys: by place (scancode from code) and by label (keycode from keyCode).
        page.evaluate("window.quintarel.events = []")
        page.press("z", "KeyY", 90)  # a German keyboard's Z
        page.press("r", "KeyR", 82)
        keys = page.wait_until(
            "(e => e.length >= 4 && e)(window.quintarel.events.filter(e => e.kind.startsWith('key')))",
            what="the probe's key events")
        labels = page.evaluate("window.quintarel.events.filter(e => !e.kind.startsWith('key') && e.kind != 'window')")
        print("keys:", keys, "labels:", labels)
        check(labels == [{"kind": "z", "a": 90, "b": 0}, {"kind": "r", "a": 82, "b": 0}],
              "the keys' labels (key) read by a handler of the page's own beside SDL's")
        check(keys[0] == {"kind": "keydown", "a": 28, "b": ord("z")},
              "German Z: SDL_KEYDOWN with scancode Y (28), keycode z")
        check(keys[1]["kind"] == "keyup", "German Z: SDL_KEYUP")
        page.wait_until("(([w, h, d]) => d[0] === 0x22)((c => [0, 0, c.getContext('2d')"
                        ".getImageData(0, 0, 1, 1).data])(document.querySelector('canvas')))",
                        what="the red the R key added")
        check(page.canvas_pixels()[2][:4] == bytes([0x22, 0x34, 0x56, 0xFF]), "R adds 0x10 to red on the canvas")

        # The screenshot is a PNG of the viewport.
        shot = page.screenshot()
        shot_width, shot_height, shot_rgba = decode_png(shot)
        check((shot_width, shot_height) == (800, 600) and shot_rgba == bytes([0x22, 0x34, 0x56, 0xFF]) * (800 * 600),
              f"the screenshot ({len(shot)} bytes of PNG) shows the canvas' colour exactly")

        # A hidden tab gets no animation frames; shown, it goes on. SDL
        # tells the window's hiding and showing (SDL_WINDOWEVENT_HIDDEN 2,
        # SHOWN 1, with FOCUS_LOST 13 and FOCUS_GAINED 12 around them) from
        # the page's visibilitychange.
        page.evaluate("window.quintarel.events = []")
        page.set_hidden(True)
        hidden_at = page.evaluate("window.quintarel.passes")
        page.wait_until("new Promise(r => setTimeout(() => r(true), 500))", what="half a second hidden")
        still = page.evaluate("window.quintarel.passes")
        check(still - hidden_at <= 1, f"hidden: no passes ({still - hidden_at} in half a second)")
        page.set_hidden(False)
        page.wait_until(f"window.quintarel.passes > {still + 10}", what="passes after showing the tab")
        check(True, "shown again: passes go on")
        shown = page.evaluate("window.quintarel.events.filter(e => e.kind == 'window').map(e => e.a)")
        print("SDL's window events while hidden and shown:", shown)
        check(2 in shown and 1 in shown[shown.index(2):], "SDL saw the window hidden, then shown")

        # Touch events reach the page.
        page.touch_screen(True)
        page.evaluate("window.touches = []; for (const t of ['touchstart', 'touchmove', 'touchend'])"
                      " addEventListener(t, e => touches.push([e.type, e.touches.length]))")
        page.touch("start", [(0, 100, 500)])
        page.touch("start", [(0, 100, 500), (1, 700, 500)])
        page.touch("move", [(0, 120, 500), (1, 700, 500)])
        page.touch("end", [])
        touches = page.wait_until("window.touches.length >= 5 && window.touches")
        check(touches == [["touchstart", 1], ["touchstart", 2], ["touchmove", 2], ["touchend", 1], ["touchend", 0]],
              f"touch events, two at once ({touches})")

        # Escape ends the probe; its loop asks for no more frames.
        page.press("Escape", "Escape", 27)
        page.wait_until("window.quintarel.ended")
        ended_at = page.evaluate("window.quintarel.passes")
        page.wait_until("new Promise(r => setTimeout(() => r(true), 300))", what="a moment after the end")
        check(page.evaluate("window.quintarel.passes") == ended_at, "ended: no more passes")
        browser.pump(0.1)
        check(not page.errors, f"no console error ({page.errors})")

        # A gamepad of the test's own: SDL opens it as a game controller and
        # tells its buttons (SDL_CONTROLLER_BUTTON_A 0, DPAD_LEFT 13).
        pads = browser.new_page()
        pads.fake_gamepads()
        pads.goto(url + "index.html")
        pads.wait_until("window.quintarel && window.quintarel.passes > 0")
        buttons = [0.0] * 17
        pads.gamepad(0, buttons)
        pads.wait_until("window.quintarel.events.some(e => e.kind == 'controller-added')", what="the controller")
        buttons[0] = buttons[14] = 1.0
        pads.gamepad(0, buttons)
        pressed = pads.wait_until("(b => b.length >= 2 && b)(window.quintarel.events"
                                  ".filter(e => e.kind == 'button').map(e => e.a).sort((x, y) => x - y))",
                                  what="the controller's buttons")
        check(pressed == [0, 13], f"a gamepad: SDL's controller buttons A and left ({pressed})")
        pads.close()

        # Animation frames from a timer at 120 Hz: the probe then passes at 120.
        fast = browser.new_page()
        fast.animation_frames_from_timer(120)
        fast.goto(url + "index.html")
        fast.wait_until("window.quintarel && window.quintarel.passes > 0")
        rate = fast.evaluate(PASS_RATE)
        print(f"passes a second with frames at 120 Hz from a timer: {rate:.1f}")
        check(90 < rate < 130, "frames from the timer drive the main loop, one pass a frame")
        fast.close()
        page.close()
    print("chromium closed")
    return not failures


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: cdp.py FOLDER (the probe page built into FOLDER)")
    sys.exit(0 if check_probe(sys.argv[1]) else 1)
