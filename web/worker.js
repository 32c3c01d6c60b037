// Keeps the published folder for reading offline: the page and the files it
// names, all of one version. Each request for one of them asks the server
// first, past the browser's own cache, so that a published update shows at
// the next visit; the store answers when the network is off or the server
// fails. The store is written again whole, into a new one, each time the page
// comes from the server, and takes over only once every file is in it.
'use strict';

const PAGE = 'index.html';
// Stores by the time they were begun; the page goes in last, so that a store
// holding it is whole.
const STORES = 'varnelo-';
// The files of the folder by their plain names: nothing above it or beside
// it, no second spelling.
const PLAIN = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;

// The files the page names, as write_one_file.js finds them too.
function filesOf(html) {
  return [...html.matchAll(/<(?:script src|link rel="(?:stylesheet|manifest|icon)" href)="([^"]+)"/g)]
    .map((found) => found[1]).filter((name) => PLAIN.test(name) && name !== PAGE);
}

// The one address a request is stored under, or null for anything that is
// not a file of the folder by its plain name. The folder's own address is
// its index.html; ?lang=… or ?embed is the same file.
function keyOf(url) {
  const scope = self.registration.scope;
  const address = new URL(url);
  address.search = '';
  address.hash = '';
  if (!address.href.startsWith(scope)) return null;
  const name = address.href.slice(scope.length);
  if (name === '') return scope + PAGE;
  return PLAIN.test(name) ? address.href : null;
}

// The newest whole store.
async function whole() {
  const page = self.registration.scope + PAGE;
  const names = (await caches.keys()).filter((name) => /^varnelo-\d+$/.test(name))
    .sort((a, b) => Number(b.slice(STORES.length)) - Number(a.slice(STORES.length)));
  for (const name of names) {
    const store = await caches.open(name);
    if (await store.match(page)) return store;
  }
  return null;
}

async function storedCopy(key) {
  const store = await whole();
  return store ? (await store.match(key)) || null : null;
}

// A new store with the page and every file it names fresh from the server;
// the old one stays whole until the new one is.
async function store(page) {
  const scope = self.registration.scope;
  const html = await page.clone().text();
  const files = filesOf(html).map((name) => new URL(name, scope).href);
  let stamp = Date.now();
  while (await caches.has(STORES + stamp)) stamp += 1;
  const name = STORES + stamp;
  const next = await caches.open(name);
  try {
    await Promise.all(files.map(async (file) => {
      const response = await fetch(file, {cache: 'no-cache'});
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      await next.put(file, response);
    }));
    await next.put(scope + PAGE, page);
  } catch (error) {
    await caches.delete(name);
    throw error;
  }
  for (const other of await caches.keys()) {
    // Older stores, and the single one an earlier worker kept; other
    // caches of the origin are not the page's.
    if (other !== name && /^varnelo(-\d+)?$/.test(other)) await caches.delete(other);
  }
}

// One store written at a time, in the order the pages came.
let storing = Promise.resolve();
function storeInTurn(page) {
  storing = storing.then(() => store(page)).catch(() => {});
  return storing;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await fetch(PAGE, {cache: 'no-cache'});
    if (!page.ok) throw new Error(`${PAGE}: ${page.status}`);
    await store(page);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The pages answered from the store, whose files come from it too: an old
// page with newer scripts is no page that was ever published.
const pagesFromStore = new Set();

async function answer(event, key) {
  const request = event.request;
  const isPage = key.endsWith('/' + PAGE) && request.mode === 'navigate';
  if (!isPage && pagesFromStore.has(event.clientId)) {
    const kept = await storedCopy(key);
    if (kept) return kept;
  }
  let response = null;
  let failure = null;
  try {
    response = await fetch(request, {cache: 'no-cache'});
  } catch (error) {
    failure = error;
  }
  if (response && (response.ok || response.type === 'opaqueredirect')) {
    if (isPage && response.ok) event.waitUntil(storeInTurn(response.clone()));
    return response;
  }
  const kept = await storedCopy(key);
  if (kept) {
    if (isPage && event.resultingClientId) pagesFromStore.add(event.resultingClientId);
    return kept;
  }
  if (response) return response;
  throw failure;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const key = keyOf(event.request.url);
  if (key) event.respondWith(answer(event, key));
});
