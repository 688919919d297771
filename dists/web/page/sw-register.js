// Offline play (sw.js), where the page can have it: served over HTTP(S), by
// a browser with service workers, on the page's own origin (not in a games
// page's frame from another). Asked after the page's load, so that the
// game's own files come first; a refusal leaves the page as it is.
"use strict";
(() => {
  if (!/^https?:$/.test(location.protocol) || !("serviceWorker" in navigator)) return;
  try {
    if (window.top !== window && window.top.location.origin !== location.origin) return;
  } catch {
    return;   // a frame on another origin
  }
  addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js", {updateViaCache: "none"})
      .catch(error => console.warn(`Quintarel will not play offline: ${error.message}`));
  });
})();
