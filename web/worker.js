// Keeps the published folder for reading offline. On installing, it stores
// the page and every file index.html names; then each request inside the
// folder goes to the network first, so that a published update shows at the
// next visit, and is answered from the store when the network is off.
'use strict';

const STORE = 'varnelo';
const PAGE = 'index.html';

// The files the page names, as write_one_file.js finds them too.
function filesOf(html) {
  return [...html.matchAll(/<(?:script src|link rel="(?:stylesheet|manifest)" href)="([^"]+)"/g)].map((found) => found[1]);
}

// One entry per file: an address's ?lang=… or ?embed is the same file, the
// folder's own address is its index.html.
function keyOf(url) {
  const key = new URL(url);
  key.search = '';
  key.hash = '';
  if (key.pathname.endsWith('/')) key.pathname += PAGE;
  return key.href;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await fetch(PAGE, {cache: 'no-cache'});
    if (!page.ok) throw new Error(`${PAGE}: ${page.status}`);
    const store = await caches.open(STORE);
    await store.addAll(filesOf(await page.clone().text()).map((name) => new Request(name, {cache: 'no-cache'})));
    await store.put(keyOf(new URL(PAGE, self.registration.scope)), page);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith((async () => {
    const key = keyOf(request.url);
    try {
      const response = await fetch(request);
      if (response.ok) {
        const kept = response.clone();
        event.waitUntil(caches.open(STORE).then((store) => store.put(key, kept)));
      }
      return response;
    } catch (error) {
      const kept = await caches.match(key);
      if (kept) return kept;
      throw error;
    }
  })());
});
