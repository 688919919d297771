// Offline play: the page's files kept by their release, from the first
// visit on, so that the game starts with no network and from a phone's home
// screen. One cache a release, filled whole or not at all, each file checked
// against this release's digest (a server caught halfway through an upload
// gives no mix of two releases: the release is taken on a later visit); the
// page's files come only from its own release's cache. A new release waits
// until no page of the old one is open, then takes over and deletes the old
// release's cache.
"use strict";
// The release: its version and its files' digests (written by dists/web/build.sh).
const RELEASE = {"version": "unreleased", "files": {}};
// A cache of this copy of the game (its folder on the server), so that
// other games or copies on the same origin keep theirs.
const OURS = "quintarel " + self.registration.scope + " ";
const CACHE = OURS + RELEASE.version;

addEventListener("install", event => {
  event.waitUntil((async () => {
    // Asked of the server, past the browser's cache (revalidated, so an
    // unchanged file is not sent again), and refused unless it is this
    // release's; addAll keeps all or nothing.
    const requests = Object.entries(RELEASE.files).map(([name, digest]) =>
      new Request(name, {cache: "no-cache", integrity: digest}));
    try {
      await (await caches.open(CACHE)).addAll(requests);
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(OURS) && name !== CACHE) await caches.delete(name);
  })());
});

addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
  const path = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  const name = path === "" ? "index.html" : path;
  if (!(name in RELEASE.files)) return;   // not the page's: the network's, as without us
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(name);
    return kept || fetch(request);   // the cache cleared by the browser: the server again
  })());
});
