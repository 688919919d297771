// The page around the game (index.js and index.wasm, built by dists/web/build.sh):
// the canvas the kit draws on, what the page keeps up to date for its tests
// (window.quintarel: passes, the passes the game has run; ended, true once
// the game has ended or could not start), the keys the game may have, full
// screen, the touch controls, the loading screen, the line over the frame
// while the game lacks the keys, and the lines for an end or a failure.
"use strict";
(() => {
  const $ = id => document.getElementById(id);
  const game = $("game"), screen = $("screen"), message = $("message"), line = $("line"), again = $("again");
  const touch = $("touch"), fullScreen = $("full-screen");
  const loading = $("loading"), progress = $("progress"), bar = $("bar"), loaded = $("loaded");
  const prompt = $("prompt"), promptLine = $("prompt-line");
  // Also kept for the tests: loading, the bytes loaded and to load and each
  // percentage the bar has shown; prompt, the line over the frame ("" for
  // none); awake, whether the screen is held awake; rested, whether the
  // pointer has rested (the full-screen button then goes where it stands
  // over the picture).
  const state = window.quintarel = {passes: 0, ended: false, loading: {loaded: 0, total: 0, shown: [0]}, prompt: "",
                                    awake: false, rested: false};

  function say(text, canPlayAgain) {
    line.textContent = text;
    again.hidden = !canPlayAgain;
    message.hidden = false;
    loading.hidden = true;
    touch.hidden = true;
  }
  function fail(text) {
    if (state.failure) return;
    state.failure = text;
    state.ended = true;
    say(text, true);
    update();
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

  // Full screen through the browser, which scales the frame (quintarel.css);
  // on a phone, with the screen turned sideways where the browser lets the
  // page lock it (the frame is larger so).
  const coarse = matchMedia("(pointer: coarse)").matches && navigator.maxTouchPoints > 0;
  const phone = coarse && Math.min(window.screen.width, window.screen.height) < 600;
  function enterFullScreen() {
    if (document.fullscreenElement || !game.requestFullscreen) return;
    game.requestFullscreen().then(() => {
      const turn = window.screen.orientation;
      if (phone && turn && turn.lock) return turn.lock("landscape");
    }).catch(() => {});
  }
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else enterFullScreen();
  }
  fullScreen.addEventListener("click", () => {
    toggleFullScreen();
    fullScreen.blur();
  });
  // Where the button stands over the picture (a page of the frame's own
  // shape, as a games site's frame often is, or a phone held upright), it
  // goes once the pointer has rested for a while, as a video player's
  // controls do, and comes back when the pointer moves or the page is
  // touched; beside the picture it stays. (A layer over a canvas that
  // changes every frame costs the browser a sixth more in play.)
  const REST_MS = 3000;
  let restTimer = 0;
  function placeButton() {
    const over = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const hide = state.rested && !fullScreen.matches(":hover") &&
                 over(fullScreen.getBoundingClientRect(), screen.getBoundingClientRect());
    fullScreen.classList.toggle("resting", hide);   // changes nothing when it stands so already
  }
  function pointerMoved() {
    state.rested = false;
    placeButton();
    clearTimeout(restTimer);
    restTimer = setTimeout(() => {
      state.rested = true;
      placeButton();
    }, REST_MS);
  }
  for (const type of ["pointermove", "pointerdown", "touchstart"]) addEventListener(type, pointerMoved, {passive: true});
  addEventListener("resize", placeButton);
  pointerMoved();

  // The game has the keys while the page has the focus. Until the player
  // has clicked or tapped to play (a page in another site's frame, a touch
  // screen), "Click to play" stands over the frame; once the page loses the
  // focus, the game stands still (the kit waits for the focus) under
  // "Paused". The screen is held awake while the game plays.
  let meant = false;   // the player means to play: a click or tap, or the keys from the start
  function update() {
    const running = state.passes > 0 && !state.ended;
    if (running && !meant && !coarse && document.hasFocus()) meant = true;
    const act = coarse ? "tap" : "click";
    let text = "";
    if (running && !meant) text = coarse ? "Tap to play" : "Click to play";
    else if (running && !document.hasFocus()) text = `Paused: ${act} to go on`;
    if (text !== state.prompt) {
      promptLine.textContent = state.prompt = text;
      prompt.hidden = !text;
    }
    keepAwake(running && meant && document.hasFocus() && !document.hidden);
  }
  function play() {
    if (!meant && !state.ended) {
      meant = true;
      if (phone) enterFullScreen();
    }
    update();
  }
  prompt.addEventListener("click", () => {
    window.focus();
    play();
  });
  addEventListener("keydown", event => {   // a keyboard beside a touch screen plays too
    if (event.isTrusted && !meant) play();
  }, true);
  for (const type of ["focus", "blur"]) addEventListener(type, update);
  document.addEventListener("visibilitychange", update);

  // The screen held awake (the Wake Lock API, where there is one and the
  // page around a frame allows it), let go when the game stands still or
  // ends; the browser lets go of it by itself when the page is hidden.
  const policy = document.permissionsPolicy || document.featurePolicy;
  const mayHoldAwake = navigator.wakeLock &&
                       !(policy && policy.allowsFeature && !policy.allowsFeature("screen-wake-lock"));
  let lock = null, asking = false, wantAwake = false;
  function keepAwake(wanted) {
    wantAwake = wanted;
    if (!mayHoldAwake) return;
    if (wanted && !lock && !asking) {
      asking = true;
      navigator.wakeLock.request("screen").then(got => {
        asking = false;
        lock = got;
        state.awake = true;
        got.addEventListener("release", () => {
          if (lock !== got) return;
          lock = null;
          state.awake = false;
        });
        if (!wantAwake) keepAwake(false);
      }, () => { asking = false; });
    } else if (!wanted && lock) {
      const held = lock;
      lock = null;
      state.awake = false;
      held.release().catch(() => {});
    }
  }

  // The keys: the game's own go to the game (SDL's handlers, beside this)
  // without scrolling the page; Alt+Return is full screen; every other key
  // is the browser's (F11, Tab, shortcuts), kept from SDL, which would take
  // its default away. Z and X by their labels, the others by their places;
  // on a layout without Latin letters (a key labelled я, ζ, ז, ئ), Z and X
  // by their places too (the kit's key_labels.cpp, with the same ranges).
  // Which they are, the game says as it starts (page.keys, from its table).
  let placed = new Set(), labels = new Set(), fullScreenWithAlt = new Set();
  const otherScript = /^[\u0370-\u1cff\u2c80-\u2dff\u3040-\ua4cf\uac00-\ud7a3]$/u;
  const usLabelAt = code => /^Key[A-Z]$/.test(code) ? code.slice(3).toLowerCase() : "";
  const isGameKey = event => placed.has(event.code) || labels.has(String(event.key).toLowerCase()) ||
    (labels.has(usLabelAt(event.code)) && otherScript.test(event.key));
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
      if (type === "touchend") play();   // the first tap, anywhere: full screen needs the end of a touch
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
        if (passes === 1) {
          state.firstPassAt = performance.now();   // from the page's load, for the bench
          loading.hidden = true;
          update();
        }
      },
      ended() {
        if (state.ended) return;
        state.ended = true;
        say("The game has ended.", true);
        update();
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
  // The loading screen's bar: the bytes of the wasm and of the packed
  // files, both fetched here at once and counted as they come, once the
  // sizes of both are known; until then it stands at 0.
  const downloads = {wasm: null, data: null};
  const megabytes = bytes => (bytes / 1e6).toFixed(1);
  function showProgress() {
    const parts = Object.values(downloads).filter(part => part);
    const bytes = parts.reduce((sum, part) => sum + part.loaded, 0);
    const known = parts.length === 2 && parts.every(part => part.total > 0);
    const total = known ? parts.reduce((sum, part) => sum + Math.max(part.total, part.loaded), 0) : 0;
    state.loading.loaded = bytes;
    state.loading.total = total;
    const percent = known ? Math.floor(100 * bytes / total) : 0;
    if (percent !== state.loading.shown[state.loading.shown.length - 1]) {
      bar.style.width = percent + "%";
      progress.setAttribute("aria-valuenow", percent);
      state.loading.shown.push(percent);
    }
    loaded.textContent = known && bytes >= total ? "Starting\u2026"
      : known ? `Loading\u2026 ${megabytes(bytes)} of ${megabytes(total)} MB` : `Loading\u2026 ${megabytes(bytes)} MB`;
  }
  // A response's bytes, each piece counted into `part` as it comes.
  function countedBytes(response, part) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(bytes => {
        part.loaded = part.total = bytes.byteLength;
        showProgress();
        return bytes;
      });
    }
    const reader = response.body.getReader(), pieces = [];
    const next = () => reader.read().then(({done, value}) => {
      if (!done) {
        pieces.push(value);
        part.loaded += value.byteLength;
        showProgress();
        return next();
      }
      if (!part.total) part.total = part.loaded;   // no size was given: known at its end
      showProgress();
      const bytes = new Uint8Array(part.loaded);
      let at = 0;
      for (const piece of pieces) bytes.set(piece, at), at += piece.byteLength;
      return bytes.buffer;
    });
    return next();
  }
  loadGame();

  // The packed files and the wasm fetched by the page, both at once, so
  // that one missing or broken is the page's line alone (the loaders of
  // data.js and index.js would throw, uncaught, beside it), each checked by
  // its digest where the browser can (a secure context): the packed files
  // handed to data.js (of the size it expects), then the game, whose wasm
  // the page instantiates.
  function loadGame() {
    const DIGESTS = {};   // index.data's and index.wasm's SHA-256, written by dists/web/build.sh
    const loadFailed = error => fail("Quintarel could not be loaded: " + (error.message || error));
    const fetched = (name, part) => fetch(name, {credentials: "same-origin"}).then(response => {
      if (!response.ok) throw new Error(`${name} is missing (the server answered ${response.status})`);
      downloads[part] = {loaded: 0, total: Number(response.headers.get("Content-Length")) || 0};
      showProgress();
      return countedBytes(response, downloads[part]);
    }, error => { throw new Error(`${name} could not be fetched (${error.message})`); }).then(bytes => {
      if (!DIGESTS[name] || !crypto.subtle) return bytes;
      return crypto.subtle.digest("SHA-256", bytes).then(digest => {
        if ("sha256-" + btoa(String.fromCharCode(...new Uint8Array(digest))) !== DIGESTS[name])
          throw new Error(`${name} is damaged (not this release's)`);
        return bytes;
      });
    });
    const wasm = fetched("index.wasm", "wasm");
    wasm.catch(() => {});   // told once the game asks for it
    Module.instantiateWasm = (imports, receive) => {
      wasm.then(bytes => WebAssembly.instantiate(bytes, imports).catch(error => {
        throw new Error(`index.wasm is damaged (${error.message})`);
      })).then(({instance, module}) => receive(instance, module), loadFailed);
      return {};   // the exports come through receive
    };
    const script = (name, then) => {
      const element = document.createElement("script");
      element.src = name;
      element.onload = then;
      element.onerror = () => fail(`Quintarel could not be loaded: ${name} is missing`);
      document.body.appendChild(element);
    };
    fetched("index.data", "data").then(data => {
      Module.getPreloadedPackage = (name, size) => {
        if (data.byteLength !== size) fail(`Quintarel could not be loaded: index.data is damaged (${data.byteLength} bytes, not ${size})`);
        return data;
      };
      script("data.js", () => state.failure || script("index.js"));
    }).catch(loadFailed);
  }
})();
