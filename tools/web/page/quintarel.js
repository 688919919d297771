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
  // its default away. Z and X by their labels, the others by their places;
  // on a layout without Latin letters (a key labelled я, ζ, ז, ئ), Z and X
  // by their places too (the kit's key_labels.cpp, with the same ranges).
  const placed = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "NumpadEnter", "Escape"]);
  const otherScript = /^[\u0370-\u1cff\u2c80-\u2dff\u3040-\ua4cf\uac00-\ud7a3]$/u;
  const isGameKey = event => placed.has(event.code) || /^[zxZX]$/.test(event.key) ||
    ((event.code === "KeyZ" || event.code === "KeyX") && otherScript.test(event.key));
  addEventListener("keydown", event => {
    if (event.isTrusted) touch.hidden = true;   // a keyboard plays
    const enter = event.code === "Enter" || event.code === "NumpadEnter";
    if (event.altKey && enter && !state.ended) {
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
      failed: fail,
      warned(text) { state.warning = text; },   // the game goes on; the console has the line
    },
    onRuntimeInitialized: () => { state.startedAt = performance.now(); },   // main's start, for the bench
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onAbort: what => fail("Quintarel stopped: " + what),
  };
  addEventListener("error", event => fail("Quintarel could not be loaded: " + event.message));
  loadGame();

  // The packed files and the wasm fetched by the page, both at once, so
  // that one missing or broken is the page's line alone (the loaders of
  // data.js and index.js would throw, uncaught, beside it), each checked by
  // its digest where the browser can (a secure context): the packed files
  // handed to data.js (of the size it expects), then the game, whose wasm
  // the page instantiates.
  function loadGame() {
    const DIGESTS = {};   // index.data's and index.wasm's SHA-256, written by tools/web.sh
    const loadFailed = error => fail("Quintarel could not be loaded: " + error.message);
    const fetched = name => fetch(name).then(response => {
      if (!response.ok) throw new Error(`${name} is missing (the server answered ${response.status})`);
      return response.arrayBuffer();
    }, error => { throw new Error(`${name} could not be fetched (${error.message})`); }).then(bytes => {
      if (!DIGESTS[name] || !crypto.subtle) return bytes;
      return crypto.subtle.digest("SHA-256", bytes).then(digest => {
        if ("sha256-" + btoa(String.fromCharCode(...new Uint8Array(digest))) !== DIGESTS[name])
          throw new Error(`${name} is damaged (not this release's)`);
        return bytes;
      });
    });
    const wasm = fetched("index.wasm");
    wasm.catch(() => {});   // told once the game asks for it
    Module.instantiateWasm = (imports, receive) => {
      wasm.then(bytes => WebAssembly.instantiate(bytes, imports).catch(error => {
        throw new Error(`index.wasm is damaged (${error.message})`);
      })).then(({instance, module}) => receive(instance, module), loadFailed);
      return {};
    };
    const script = (name, then) => {
      const element = document.createElement("script");
      element.src = name;
      element.onload = then;
      element.onerror = () => fail(`Quintarel could not be loaded: ${name} is missing`);
      document.body.appendChild(element);
    };
    fetched("index.data").then(data => {
      Module.getPreloadedPackage = (name, size) => {
        if (data.byteLength !== size) fail(`Quintarel could not be loaded: index.data is damaged (${data.byteLength} bytes, not ${size})`);
        return data;
      };
      script("data.js", () => state.failure || script("index.js"));
    }).catch(loadFailed);
  }
})();
