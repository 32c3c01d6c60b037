// Shared by the page tests: Debian's chromium driven by playwright-core (never
// a downloaded browser), the built page, and helpers that read what it shows.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {chromium} = require('playwright-core');

const SITE = process.env.VARNELO_SITE || path.resolve(__dirname, '../../build-web/site');
// The folder's page, or the same page written as one file (VARNELO_PAGE=varnelo.html).
const PAGE_URL = pathToFileURL(path.join(SITE, process.env.VARNELO_PAGE || 'index.html')).href;
const TICK_MS = 300;

// Headless chromium as root in a sandboxed machine: no sandbox of its own,
// no GPU, and nothing that phones home. Playwright gives every launch a
// fresh profile. Playwright turns the browser's protection against a flood of
// history changes off; floodingProtection leaves it on, as a reader has it.
function launch({floodingProtection = false} = {}) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ignoreDefaultArgs: floodingProtection ? ['--disable-ipc-flooding-protection'] : [],
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// The window arrangement at 1:1: the window's 573 pixels below the 28 pixel bar.
const WINDOW_AT_ONE = {url: PAGE_URL + '?layout=window', viewport: {width: 1280, height: 601}};

// Opens the page in a context of its own. With the fake clock (the default)
// nothing ticks until the test advances time: tick(n) runs n timer periods.
// By default the window shows at 1:1.
async function openPage(browser, {locale = 'it-IT', viewport = WINDOW_AT_ONE.viewport,
                                  deviceScaleFactor = 1, fakeClock = true, url = WINDOW_AT_ONE.url,
                                  offline = false, hasTouch = false, isMobile = false, stored = null} = {}) {
  const context = await browser.newContext({locale, viewport, deviceScaleFactor, hasTouch, isMobile});
  if (offline) await context.setOffline(true);
  const page = await context.newPage();
  // Choices remembered from an earlier visit, by storage key.
  if (stored) {
    await page.addInitScript((entries) => {
      for (const [key, value] of Object.entries(entries)) window.localStorage.setItem(key, value);
    }, stored);
  }
  const problems = [];
  const requests = [];
  page.on('pageerror', (error) => problems.push(error.message));
  const warnings = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
    if (message.type() === 'warning') warnings.push(message.text());
  });
  page.on('request', (request) => requests.push(request.url()));
  if (fakeClock) {
    // Paused: time moves only when a test says so.
    await page.clock.install({time: 0});
    await page.clock.pauseAt(1000);
  }
  await page.goto(url);
  if (fakeClock) {
    // The page sets its tick cycle up in a task of its own once the window shows.
    await page.waitForSelector('html[data-shown]', {state: 'attached', timeout: 10000});
    await page.clock.runFor(1);
  }
  await page.waitForSelector('html[data-ready]', {state: 'attached', timeout: 10000});
  return {
    page, context, problems, warnings, requests,
    tick: (count = 1) => page.clock.runFor(TICK_MS * count),
    close: () => context.close(),
  };
}

// The text of every readout box, by box name.
function readouts(page) {
  return page.evaluate(() => Object.fromEntries(
    window.varnelo.layout.readoutBoxes.map((name) => [name, document.getElementById(name).value])));
}

// What the module printed on a drawing surface since its last clear.
function printedOn(page, surfaceName) {
  return page.evaluate((name) => {
    const surfaces = window.varnelo.layout.controls.filter((control) => control.kind === 'surface');
    const index = surfaces.findIndex((surface) => surface.name === name);
    const module = window.varnelo.module;
    return module.UTF8ToString(module._varnelo_text(index));
  }, surfaceName);
}

function tickCounter(page) {
  return page.evaluate(() => window.varnelo.module._varnelo_tick_counter());
}

// The pixels of a canvas in one of these colour classes, as {x, y} in canvas
// pixels, found inside the page. Anti-aliased edges of lines are left out.
const COLOUR_CLASSES = {
  red: '(r, g, b) => r >= 200 && g <= 80 && b <= 80',
  blue: '(r, g, b) => b >= 200 && r <= 80 && g <= 80',
  white: '(r, g, b) => r === 255 && g === 255 && b === 255',
  notBackground: '(r, g, b) => !(r === 192 && g === 192 && b === 192)',
};

function pixelsWhere(page, canvasId, colourClass) {
  return page.evaluate(({id, test}) => {
    const inClass = eval(test);
    const canvas = document.getElementById(id);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const found = [];
    for (let at = 0; at < data.length; at += 4) {
      if (inClass(data[at], data[at + 1], data[at + 2]))
        found.push({x: (at / 4) % canvas.width, y: Math.floor(at / 4 / canvas.width)});
    }
    return found;
  }, {id: canvasId, test: COLOUR_CLASSES[colourClass]});
}

// A row of a canvas's pixels as "r,g,b" strings.
function pixelRow(page, canvasId, row, from, to) {
  return page.evaluate(({id, row, from, to}) => {
    const canvas = document.getElementById(id);
    const data = canvas.getContext('2d').getImageData(from, row, to - from + 1, 1).data;
    const pixels = [];
    for (let at = 0; at < data.length; at += 4) pixels.push(`${data[at]},${data[at + 1]},${data[at + 2]}`);
    return pixels;
  }, {id: canvasId, row, from, to});
}

// Polls the page in real time, since the fake clock holds its animation
// frames, until the function is true there (or two seconds have passed).
async function settles(page, condition, argument) {
  for (let tries = 0; tries < 40; ++tries) {
    if (await page.evaluate(condition, argument)) return true;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return false;
}

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json'};

// A static web server on 127.0.0.1 for a folder (or none), with pages of its
// own by path; it notes every path it is asked for. origin ends with "/".
// Options: the folder served under a subfolder (under: '/varnelo'), headers
// for every answer, and answer(path), which may answer a path its own way
// ({status, body}) instead of the folder.
async function serveFolder(folder, pages = {}, {under = '', headers = {}, answer = () => null} = {}) {
  const served = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    served.push(name);
    if (Object.hasOwn(pages, name)) {
      response.writeHead(200, {'Content-Type': 'text/html'}).end(pages[name]);
      return;
    }
    const own = answer(name);
    if (own) {
      response.writeHead(own.status || 200, {...headers, 'Content-Type': TYPES[path.extname(name)] || 'text/html'});
      response.end(own.body || '');
      return;
    }
    const inside = name.startsWith(under + '/') ? name.slice(under.length) : null;
    const file = folder && inside && path.join(folder, inside === '/' ? 'index.html' : inside);
    if (!file || !file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {...headers, 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}/`, served,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// The files the folder's index.html names: style sheets, manifest, scripts.
function pageFiles() {
  const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
  return [...html.matchAll(/<(?:script src|link rel="(?:stylesheet|manifest|icon)" href)="([^"]+)"/g)].map((found) => found[1]);
}

// axe-core in the page: its serious and critical violations, by rule and
// element, less the white captions on the wave and polarization pictures,
// the faithful window's own colours, in the window arrangement (unless
// strict, as for a profile that darkens them). Needs the real clock:
// axe-core waits on timers of its own.
async function axeViolations(page, {strict = false} = {}) {
  await page.evaluate(fs.readFileSync(path.join(__dirname, '../../node_modules/axe-core/axe.min.js'), 'utf8'));
  const {violations, layout} = await page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return {
      layout: document.documentElement.dataset.layout,
      violations: result.violations.filter((violation) => ['serious', 'critical'].includes(violation.impact))
        .map((violation) => ({id: violation.id, targets: violation.nodes.map((node) => {
          // A legend's entry is named by its caption on the picture.
          const caption = document.querySelector(node.target.join(' '))?.closest('label.on-surface');
          return caption ? '#' + caption.id : node.target.join(' ');
        })})),
    };
  });
  const onPictures = new Set(['#Label6', '#Label45', '#Label12', '#Label49', '#Label50', '#Label42']);
  return violations.map((violation) => ({
    ...violation,
    targets: violation.targets.filter((target) =>
      !(!strict && layout === 'window' && violation.id === 'color-contrast' && onPictures.has(target))),
  })).filter((violation) => violation.targets.length > 0);
}

// A course page on an origin of its own, with the page in a frame and a
// second frame of its own beside it; it keeps what the page says to it.
function coursePage(src, allow) {
  return `<!doctype html><meta charset="utf-8"><title>Course</title><link rel="icon" href="data:,">
<iframe id="frame" src="${src}" ${allow} width="900" height="640"></iframe>
<iframe id="other" name="other" srcdoc="<p>another frame</p>"></iframe>
<script>
window.received = [];
const frame = document.getElementById('frame');
addEventListener('message', (event) => { if (event.source === frame.contentWindow) received.push(event.data); });
window.drive = (message) => frame.contentWindow.postMessage(message, '*');
</script>`;
}

async function openCourse(browser, setup = '', allow = 'allowfullscreen') {
  const site = await serveFolder(SITE);
  const course = await serveFolder(null, {'/course.html': coursePage(`${site.origin}index.html?embed${setup}`, allow)});
  const context = await browser.newContext({locale: 'it-IT', viewport: {width: 1000, height: 800}});
  // Uncaught errors in every frame, which the page's own listener does not hear.
  await context.addInitScript(() => {
    window.uncaught = [];
    window.addEventListener('error', (event) => window.uncaught.push(String(event.message)));
    window.addEventListener('unhandledrejection', (event) => window.uncaught.push(String(event.reason)));
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(course.origin + 'course.html');
  await page.waitForFunction(() => window.received.some((message) => message.type === 'setup'), null, {timeout: 10000});
  const frame = page.frames().find((candidate) => candidate.url().startsWith(site.origin));
  return {
    page, frame, problems,
    drive: (message) => page.evaluate((sent) => window.drive(sent), message),
    received: () => page.evaluate(() => window.received),
    // Waits until the page in the frame has said a setup that passes the test.
    saidSetup: (pattern) => page.waitForFunction((source) => window.received.some((message) =>
      message.type === 'setup' && new RegExp(source).test(message.text)), pattern.source, {timeout: 10000}),
    close: async () => { await context.close(); await site.close(); await course.close(); },
  };
}

// What the window in the frame shows and does.
function frameState(frame) {
  return frame.evaluate(() => ({
    setup: window.varnelo.teacher.setupText(), paused: window.varnelo.teacher.isPaused(),
    counter: window.varnelo.module._varnelo_tick_counter(), lang: document.documentElement.lang,
    readouts: Object.fromEntries(window.varnelo.layout.readoutBoxes.map((name) => [name, document.getElementById(name).value])),
  }));
}

module.exports = {openCourse, frameState, SITE, settles, PAGE_URL, pageFiles, serveFolder, WINDOW_AT_ONE, TICK_MS, launch, openPage, readouts, printedOn, tickCounter,
                  pixelsWhere, pixelRow, axeViolations};
