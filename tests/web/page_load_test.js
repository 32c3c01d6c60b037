// The page opened as a student would: from a USB stick by file:// with the
// network off, and from a plain static web server, ticking on the real clock
// and asking nothing of any other host.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {launch, openPage, readouts, printedOn, tickCounter, pageFiles, serveFolder, SITE, PAGE_URL, TICK_MS} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function waitForTicks(page, count) {
  await page.waitForFunction((wanted) => window.varnelo.stats.ticks >= wanted, count, {timeout: 10000});
}

// The module is one script with the WebAssembly inside it, decoded in the
// script: nothing else may be asked for, not even a data: URL (the security
// policy refuses one, which the page reports as an error).
function outsiders(requests, origin) {
  return requests.filter((url) => !url.startsWith(origin));
}

test('opened from file:// with the network off, the page ticks and asks for nothing else', async () => {
  const view = await openPage(browser, {fakeClock: false, offline: true});
  try {
    await waitForTicks(view.page, 2);
    const texts = await readouts(view.page);
    assert.equal(texts.Text4, '18,84954');
    assert.equal(texts.Text24, '0,0143205962350182');
    assert.match(await printedOn(view.page, 'Picture2'), /^0,0[2-9]\n$/);
    assert.deepEqual(outsiders(view.requests, 'file://'), []);
    assert.ok(view.requests.some((url) => url.endsWith('/varnelo.js')));
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('served by a static web server, the page ticks and asks that server only', async () => {
  const server = await serveFolder(SITE);
  const {origin, served} = server;
  const view = await openPage(browser, {fakeClock: false, url: origin, locale: 'en-US'});
  try {
    await waitForTicks(view.page, 1);
    assert.equal((await readouts(view.page)).Text5, '0.333333333333333');
    assert.deepEqual(outsiders(view.requests, origin), []);
    // The page, then what it names; the manifest, the icons, the offline
    // worker and what the worker keeps are asked for when the browser chooses.
    const named = pageFiles().map((name) => '/' + name);
    const page = ['/', ...named.filter((name) => name !== '/varnelo.webmanifest' && !name.endsWith('.png'))];
    const whenChosen = ['/index.html', '/worker.js', '/varnelo.webmanifest', '/icon-192.png', '/icon-512.png', ...named];
    assert.equal(served[0], '/');
    assert.deepEqual(page.filter((name) => !served.includes(name)), []);
    assert.deepEqual(served.filter((name) => !page.includes(name) && !whenChosen.includes(name)), []);
    assert.ok(page.includes('/varnelo.js') && page.includes('/page.css'));
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
    await server.close();
  }
});

test('the published folder holds the page and nothing a browser would fetch from elsewhere', () => {
  const named = pageFiles();
  for (const name of ['layout.css', 'page.css', 'state.js', 'bridge.js', 'painter.js', 'fitter.js', 'page.js', 'teacher.js', 'analysis.js', 'profile.js', 'embed.js', 'offline.js', 'varnelo.js', 'varnelo.webmanifest'])
    assert.ok(named.includes(name), name);
  // The page names its icon; the manifest names the larger one too.
  assert.ok(named.includes('icon-192.png'));
  const others = ['index.html', 'varnelo.html', 'worker.js', 'icon-512.png'];
  assert.deepEqual(fs.readdirSync(SITE).sort(), [...others, ...named].sort());
  for (const file of ['index.html', 'worker.js', ...named.filter((name) => name !== 'varnelo.js' && !name.endsWith('.png'))]) {
    const text = fs.readFileSync(path.join(SITE, file), 'utf8');
    assert.doesNotMatch(text, /https?:\/\//, file);
    assert.doesNotMatch(text, /@import|@font-face|url\(/, file);
  }
});

test('the window is in the page as written, laid out before any script runs, with no inline style', async () => {
  const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
  assert.doesNotMatch(html, /\sstyle=/);
  const context = await browser.newContext({javaScriptEnabled: false, viewport: {width: 1280, height: 601}});
  try {
    const page = await context.newPage();
    await page.goto(PAGE_URL);
    const found = await page.evaluate(() => ['Text1', 'Slider2', 'Command3', 'Picture1', 'Label49'].map((id) => {
      const element = document.getElementById(id);
      const form = document.getElementById('Form1').getBoundingClientRect();
      const box = element.getBoundingClientRect();
      return {id, left: box.left - form.left, top: box.top - form.top, width: box.width, label: element.getAttribute('aria-label')};
    }));
    assert.deepEqual(found, [
      {id: 'Text1', left: 104, top: 112, width: 41, label: 'Frequenza'},
      {id: 'Slider2', left: 32, top: 136, width: 89, label: 'Frequenza'},
      {id: 'Command3', left: 8, top: 24, width: 49, label: null},
      {id: 'Picture1', left: 232, top: 8, width: 385, label: 'Onda piana nel mezzo'},
      {id: 'Label49', left: 232 + 2 + 192, top: 8 + 2 + 304, width: 185, label: null},
    ]);
  } finally {
    await context.close();
  }
});

// The module is held back until the test lets it go: its factory, defined by
// the page's last script, is wrapped as it is defined.
function holdModuleBack() {
  let factory = null;
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  window.releaseModule = release;
  Object.defineProperty(window, 'createVarnelo', {
    configurable: true,
    get: () => factory && ((options) => released.then(() => factory(options))),
    set: (value) => { factory = value; },
  });
}

test('the timer runs from the first script: expiries before the module is made pass without a tick', async () => {
  const context = await browser.newContext({locale: 'it-IT', viewport: {width: 1280, height: 601}});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  try {
    await page.clock.install({time: 0});
    await page.clock.pauseAt(1000);
    await page.addInitScript(holdModuleBack);
    await page.goto(PAGE_URL);
    await page.waitForFunction(() => typeof window.createVarnelo === 'function');
    // The script started the timer at 1000: it expires at 1300, 1600 and 1900
    // with no module, which comes at 2000.
    await page.clock.runFor(3 * TICK_MS + 100);
    assert.equal(await page.evaluate(() => 'shown' in document.documentElement.dataset), false);
    assert.deepEqual(problems, []);

    await page.evaluate(() => window.releaseModule());
    await page.waitForSelector('html[data-shown]', {state: 'attached'});
    await page.clock.runFor(1);
    await page.waitForSelector('html[data-ready]', {state: 'attached'});
    assert.equal(await page.evaluate(() => window.varnelo.stats.ticks), 0);
    // The timer keeps the script's phase: the first tick is at 2200, not
    // 300 ms after the module came.
    await page.clock.runFor(TICK_MS - 101);
    assert.equal(await page.evaluate(() => window.varnelo.stats.ticks), 1);
    assert.equal(await tickCounter(page), 1);
    assert.equal((await readouts(page)).Text4, '18,84954');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
