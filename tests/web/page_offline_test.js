// The page kept for reading offline by its worker, against a server that
// changes, errs or is asked for what is not the page's, and in a frame that
// may not have a worker at all.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {launch, serveFolder, pageFiles, openCourse, SITE} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const read = (name) => fs.readFileSync(path.join(SITE, name), 'utf8');

async function newContext() {
  const context = await browser.newContext({locale: 'it-IT', viewport: {width: 1280, height: 601}});
  const problems = [];
  context.on('weberror', (error) => problems.push(error.error().message));
  return {context, problems};
}

// A tab on the address, once the window ticks; with controlled, once the
// worker answers for it.
async function visit(context, url, {controlled = false} = {}) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.varnelo && window.varnelo.stats.ticks >= 1, null, {timeout: 10000});
  if (controlled) await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 10000});
  return page;
}

// Every address the worker's store holds.
function storedAddresses(page) {
  return page.evaluate(async () => {
    const found = [];
    for (const name of await caches.keys()) {
      for (const request of await (await caches.open(name)).keys()) found.push(request.url);
    }
    return found;
  });
}

// Waits until what the store answers for each address holds the text.
function storeHolds(page, wanted) {
  return page.waitForFunction(async (pairs) => {
    for (const [address, text] of pairs) {
      const kept = await caches.match(address);
      if (!kept || !(await kept.text()).includes(text)) return false;
    }
    return true;
  }, wanted, {timeout: 10000, polling: 200});
}

test('an update on the server reaches the next tab whole, and offline the page opens as that one version', async () => {
  const changed = {};
  // A server that lets the browser keep its answers for an hour.
  const server = await serveFolder(SITE, {}, {headers: {'Cache-Control': 'max-age=3600'},
                                              answer: (name) => changed[name === '/' ? '/index.html' : name]});
  const {context, problems} = await newContext();
  try {
    const first = await visit(context, server.origin + 'index.html', {controlled: true});
    assert.equal(await first.title(), 'Varnelo');
    changed['/index.html'] = {body: read('index.html').replace('<title>Varnelo</title>', '<title>Varnelo 2</title>')};
    changed['/page.js'] = {body: read('page.js') + '\nwindow.pageVersion = 2;\n'};

    const second = await visit(context, server.origin + 'index.html');
    assert.deepEqual([await second.title(), await second.evaluate(() => window.pageVersion)], ['Varnelo 2', 2]);
    await storeHolds(second, [[server.origin + 'index.html', 'Varnelo 2'], [server.origin + 'page.js', 'pageVersion = 2']]);

    await context.setOffline(true);
    for (const address of ['index.html', '', 'index.html?lang=en']) {
      const offline = await visit(context, server.origin + address);
      assert.deepEqual([await offline.title(), await offline.evaluate(() => window.pageVersion)], ['Varnelo 2', 2], address);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('in a subfolder the worker stores the files the page names, each once, and nothing the server has beside them', async () => {
  const server = await serveFolder(SITE, {}, {under: '/varnelo',
    answer: (name) => (name.endsWith('secret.txt') ? {body: 'secret'} : null)});
  const {context, problems} = await newContext();
  const folder = server.origin + 'varnelo/';
  try {
    const page = await visit(context, folder, {controlled: true});
    const spellings = ['..%2fsecret.txt', '%2e%2e%2fsecret.txt', '..%5csecret.txt', '/secret.txt', '/varnelo/x/..%2f..%2fsecret.txt',
                       '/varnelo//varnelo.js', '/varnelo///varnelo.js', '/varnelo/%76arnelo.js', 'varnelo.js?copy=1',
                       'varnelo.js?copy=2', '/varnelo//page.css', 'index.html/', 'page.js%00'];
    // Opened as addresses: the page's policy lets it fetch nothing itself.
    const tab = await context.newPage();
    const answers = [];
    for (const spelling of spellings) answers.push(await tab.goto(new URL(spelling, folder).href).then((response) => response.status(), () => 0));
    assert.ok(answers.includes(200), answers.join());
    await page.waitForTimeout(500);
    const named = new Set(['index.html', ...pageFiles()].map((name) => folder + name));
    const stored = await storedAddresses(page);
    assert.deepEqual(stored.filter((address) => !named.has(address)), []);
    assert.equal(stored.length, new Set(stored).size, stored.join('\n'));

    await context.setOffline(true);
    const offline = [];
    for (const spelling of spellings.slice(0, 5)) {
      offline.push(await tab.goto(new URL(spelling, folder).href).then((response) => response.text(), () => ''));
    }
    assert.deepEqual(offline.filter((text) => text === 'secret'), []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('a server error for the module, with a good copy stored, still opens the window ticking', async () => {
  let failing = false;
  const server = await serveFolder(SITE, {}, {answer: (name) => (failing && name === '/varnelo.js' ? {status: 503, body: 'busy'} : null)});
  const {context, problems} = await newContext();
  try {
    const first = await visit(context, server.origin + 'index.html', {controlled: true});
    await storeHolds(first, [[server.origin + 'varnelo.js', 'createVarnelo']]);
    failing = true;
    const second = await visit(context, server.origin + 'index.html');
    assert.ok(server.served.filter((name) => name === '/varnelo.js').length >= 2, 'the server was asked again');
    assert.match(await second.evaluate(() => document.getElementById('Text4').value), /^18,84954$/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('in a frame sandboxed to scripts alone the page ticks with no uncaught error and no worker', async () => {
  const course = await openCourse(browser, '', 'sandbox="allow-scripts"');
  try {
    const {frame} = course;
    await frame.waitForFunction(() => document.readyState === 'complete' && window.varnelo.stats.ticks >= 2, null, {timeout: 10000});
    await frame.waitForTimeout(300);
    assert.deepEqual(await frame.evaluate(() => window.uncaught), []);
    assert.deepEqual(course.problems, []);
  } finally {
    await course.close();
  }
});

// Installable: the manifest and its icons pass the policy, and a load over
// HTTP logs no error.
test('over HTTP the page loads without a console error, with its icon, and its manifest is accepted with its icons', async () => {
  const server = await serveFolder(SITE, {});
  const {context, problems} = await newContext();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    const icons = [];
    page.on('response', (response) => { if (/icon-\d+\.png$/.test(response.url())) icons.push(response.status()); });
    await page.goto(server.origin + 'index.html');
    await page.waitForFunction(() => window.varnelo && window.varnelo.stats.ticks >= 1, null, {timeout: 10000});
    assert.match(await page.$eval('link[rel="icon"]', (link) => link.href), /icon-192\.png$/);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.match(manifest.data, /icon-512\.png/);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => /icon/.test(id)), []);
    assert.ok(icons.length > 0 && icons.every((status) => status === 200), icons.join());
    assert.deepEqual(errors, []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.close();
  }
});
