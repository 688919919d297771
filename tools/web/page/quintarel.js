// The page around the game (index.js and index.wasm, built by tools/web.sh):
// the canvas the kit draws on, what the page keeps up to date for its tests
// (window.quintarel: passes, the passes the game has run; ended, true once
// the game has ended or could not start), the keys the game may have, full
// screen, the touch controls, and the lines for an end or a failure.
"use strict";
(() => {
  const $ = id => document.getElementById(id);
  const game = $("game"), screen = $("screen"), message = $("message"), line = $("line"), again = $("again");
  const touch = $("touch"), fullScreen = $("full-screen");
  const state = window.quintarel = {passes: 0, ended: false};

  function say(text, canPlayAgain) {
    line.textContent = text;
    again.hidden = !canPlayAgain;
    message.hidden = false;
    touch.hidden = true;
  }
  function fail(text) {
    if (state.failure) return;
    state.failure = text;
    state.ended = true;
    say(text, true);
  }
  again.addEventListener("click", () => location.reload());

  // A page opened from a file cannot read its wasm and packed files.
  if (location.protocol === "file:") {
    state.ended = true;
    state.failure = "Quintarel plays from a web server, not from a file: serve this folder " +
                    "(for example, run python3 -m http.server in it) and open its address.";
    say(state.failure, false);
    return;
  }

  // Full screen through the browser, which scales the frame (quintarel.css).
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (game.requestFullscreen) game.requestFullscreen().catch(() => {});
  }
  fullScreen.addEventListener("click", () => {
    toggleFullScreen();
    fullScreen.blur();
  });

  // The keys: the game's own go to the game (SDL's handlers, beside this)
  // without scrolling the page; Alt+Return is full screen; every other key
  // is the browser's (F11, Tab, shortcuts), kept from SDL, which would take
  // its default away. Z and X by their labels, the others by their places.
  // Which they are, the game says as it starts (page.keys, from its table).
  let placed = new Set(), labels = new Set(), fullScreenWithAlt = new Set();
  const isGameKey = event => placed.has(event.code) || labels.has(String(event.key).toLowerCase());
  addEventListener("keydown", event => {
    if (event.isTrusted) touch.hidden = true;   // a keyboard plays
    if (event.altKey && fullScreenWithAlt.has(event.code) && !state.ended) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!event.repeat) toggleFullScreen();
    } else if (state.ended || event.ctrlKey || event.metaKey || event.altKey || !isGameKey(event)) {
      event.stopImmediatePropagation();
    } else {
      event.preventDefault();
    }
  }, true);
  addEventListener("keyup", event => {
    if (!isGameKey(event)) event.stopImmediatePropagation();
  }, true);

  // The touch controls, where touch is the input: each touch holds the
  // control under it, several at once, and a control held or let go is its
  // key going down or up.
  const coarse = matchMedia("(pointer: coarse)").matches && navigator.maxTouchPoints > 0;
  touch.hidden = !coarse;
  let held = new Set();
  function sendKey(type, button) {
    const {key, code, keyCode} = button.dataset;
    const number = Number(keyCode);
    dispatchEvent(new KeyboardEvent(type, {key, code, keyCode: number, which: number, bubbles: true, cancelable: true}));
  }
  function followTouches(event) {
    if (state.ended) return;
    const now = new Set();
    for (const point of event.touches) {
      const button = document.elementFromPoint(point.clientX, point.clientY);
      const control = button && button.closest("#touch button");
      if (control) now.add(control);
    }
    for (const control of held) if (!now.has(control)) {
      control.classList.remove("held");
      sendKey("keyup", control);
    }
    for (const control of now) if (!held.has(control)) {
      control.classList.add("held");
      sendKey("keydown", control);
    }
    held = now;
  }
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
    addEventListener(type, event => {
      if (type === "touchstart" && touch.hidden && !state.ended) touch.hidden = false;
      if (event.target.closest && event.target.closest("#touch")) event.preventDefault();
      followTouches(event);
    }, {passive: false});
  }

  // The game. Its start-up failure's line, or a failure to load it, is
  // shown on the page; so is its end, with a way to play again. The last
  // frame stays on the canvas (SDL's own canvas is another, hidden).
  window.Module = {
    canvas: $("canvas"),
    page: {
      screen,
      pass(passes) {
        state.passes = passes;
        if (passes === 1) state.firstPassAt = performance.now();   // from the page's load, for the bench
      },
      ended() {
        if (state.ended) return;
        state.ended = true;
        say("The game has ended.", true);
      },
      keys(table) {
        placed = new Set(table.placed);
        labels = new Set(table.labels);
        fullScreenWithAlt = new Set(table.fullScreenWithAlt);
      },
      failed: fail,
      warned(text) { state.warning = text; },   // the game goes on; the console has the line
    },
    onRuntimeInitialized: () => { state.startedAt = performance.now(); },   // main's start, for the bench
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onAbort: what => fail("Quintarel stopped: " + what),
  };
  addEventListener("error", event => fail("Quintarel could not be loaded: " + event.message));
  // The packed files' loader first, then the game, in this order.
  for (const name of ["data.js", "index.js"]) {
    const script = document.createElement("script");
    script.src = name;
    script.async = false;
    script.onerror = () => fail(`Quintarel could not be loaded: ${name} is missing`);
    document.body.appendChild(script);
  }
})();
