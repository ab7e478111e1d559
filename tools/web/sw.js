"use strict";
// The game's offline copy: one cache per build, filled whole before the build is used, and
// served before the network. tools/web/assemble.py writes in the build's version and every file
// of it with its SHA-256. A new build installs beside the running one and waits; the page hands
// over to it at its next start (it asks with "take-over"), so a page never mixes two builds'
// files. The player's data is in IndexedDB, which this never touches.
const BUILD = "CASEROLL_BUILD";
const FILES = /*CASEROLL_FILES*/[];
const PREFIX = "caseroll-";
const CACHE = PREFIX + BUILD;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), byte => byte.toString(16).padStart(2, "0")).join("");
}

// A file of this build from a cache (the page keeps what it downloads, an older build what did
// not change), else from the network; only with the content this build was made with.
async function keep(cache, url, sha256) {
  const kept = await caches.match(url);
  const found = kept && await bodyOf(kept, sha256);
  if (found) {
    await cache.put(url, found);
    return;
  }
  const response = await fetch(url, { cache: "no-store" });
  if (!response.ok) {
    throw new Error(`${url}: the server answered ${response.status}`);
  }
  const fetched = await bodyOf(response, sha256);
  if (!fetched) {
    throw new Error(`${url} is not the file of build ${BUILD} (another build is being served)`);
  }
  await cache.put(url, fetched);
}

// A copy of the response when its body has that SHA-256, else null.
async function bodyOf(response, sha256) {
  const body = await response.arrayBuffer();
  const found = hex(await crypto.subtle.digest("SHA-256", body));
  return found === sha256 ? new Response(body, { headers: response.headers }) : null;
}

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache =>
      Promise.all(FILES.map(([url, sha256]) => keep(cache, url, sha256)))));
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) {
        await caches.delete(name);
      }
    }
    await self.clients.claim();
  })());
});

self.addEventListener("message", event => {
  if (event.data === "take-over") {
    self.skipWaiting();
  }
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Every address of the page (?culture=de-DE too) is this build's page.
    const kept = request.mode === "navigate" ? await cache.match("./") : await cache.match(request);
    return kept || fetch(request);
  })());
});
