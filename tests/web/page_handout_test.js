// The page handed out: as one file, full screen, inside a course page on
// another origin that drives it with messages, and kept for reading offline.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {pathToFileURL} = require('node:url');
const {launch, openPage, readouts, printedOn, tickCounter, pageFiles, serveFolder, SITE, openCourse, frameState} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const ONE_FILE = path.join(SITE, 'varnelo.html');

function policyOf(html) {
  const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)[1];
  return Object.fromEntries(policy.split(';').map((part) => part.trim().split(/\s+/)).map(([name, ...sources]) => [name, sources]));
}

const {withoutComments} = require('../../web/without_comments.js');
const sha256 = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;

test('the one file holds every style sheet and script the folder\'s page names, each allowed by its hash', () => {
  const html = fs.readFileSync(ONE_FILE, 'utf8');
  const inline = {script: [], style: []};
  for (const [, tag, text] of html.matchAll(/<(script|style)>([\s\S]*?)<\/\1>/g)) inline[tag].push(text);
  // In the order the folder's page names them, each file's text without its
  // comments; the module the hand-out's own, which leaves the builder out.
  const named = pageFiles().filter((name) => name !== 'varnelo.webmanifest');
  const handout = path.join(SITE, '..', 'handout');
  const read = (tag) => (name) => withoutComments(tag, fs.readFileSync(
    fs.existsSync(path.join(handout, name)) ? path.join(handout, name) : path.join(SITE, name), 'utf8'));
  assert.deepEqual(inline.style, named.filter((name) => name.endsWith('.css')).map(read('style')));
  assert.deepEqual(inline.script, named.filter((name) => name.endsWith('.js')).map(read('script')));
  assert.ok(!/^\s*\/\//m.test(inline.script.join('\n')), 'no whole-line comment left');
  const module = inline.script[named.filter((name) => name.endsWith('.js')).indexOf('varnelo.js')];
  assert.ok(module.includes('varnelo_check') && !module.includes('varnelo_build_exercise'), 'no builder in the hand-out');
  assert.ok(inline.script.length >= 4 && inline.style.length >= 2);

  const outside = html.replace(/<(script|style)>[\s\S]*?<\/\1>/g, '');
  assert.doesNotMatch(outside, /\s(src|href)=/);
  const policy = policyOf(html);
  assert.deepEqual(policy['default-src'], ["'none'"]);
  assert.deepEqual(policy['script-src'], [...inline.script.map(sha256), "'wasm-unsafe-eval'"]);
  assert.deepEqual(policy['style-src'], inline.style.map(sha256));
  assert.equal(policy['manifest-src'], undefined);
  assert.equal(policy['worker-src'], undefined);

  const gzipped = zlib.gzipSync(fs.readFileSync(ONE_FILE), {level: 9}).length;
  assert.ok(gzipped <= 150 * 1024, `${gzipped} bytes gzipped`);
});

test('the one file opened by file:// with the network off ticks, reading nothing else, breaking no rule', async () => {
  const url = pathToFileURL(ONE_FILE).href;
  const context = await browser.newContext({locale: 'it-IT', viewport: {width: 1280, height: 601}});
  await context.setOffline(true);
  const page = await context.newPage();
  const problems = [];
  const requests = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() !== 'log') problems.push(message.text()); });
  page.on('request', (request) => requests.push(request.url()));
  await page.addInitScript(() => document.addEventListener('securitypolicyviolation',
    (event) => console.error(`refused ${event.violatedDirective} ${event.blockedURI}`)));
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.varnelo && window.varnelo.stats.ticks >= 2, null, {timeout: 10000});
    const texts = await readouts(page);
    assert.equal(texts.Text4, '18,84954');
    assert.equal(texts.Text24, '0,0143205962350182');
    assert.match(await printedOn(page, 'Picture2'), /^0,0[2-9]\n$/);
    assert.deepEqual(requests, [url]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Whether the whole page is shown full screen, what the button says, and
// whether the window fills what the viewport leaves under the bar.
function fullScreenState(page) {
  return page.evaluate(() => {
    const button = document.getElementById('Bar-fullScreen');
    const layout = window.varnelo.layout;
    const bar = document.getElementById('Bar').offsetHeight;
    const fit = Math.min(window.innerWidth / (layout.width / layout.twipsPerPixel),
                         (window.innerHeight - bar) / (layout.height / layout.twipsPerPixel));
    const shown = document.getElementById('Form1').getBoundingClientRect().width / (layout.width / layout.twipsPerPixel);
    return {full: document.fullscreenElement === document.documentElement, text: button.textContent,
            pressed: button.getAttribute('aria-pressed'), fits: Math.abs(shown - fit) < 1e-3};
  });
}

// Headless chromium keeps its viewport in full screen: the screen's size is
// given to the page as the viewport's, with no resize event, so that only the
// change to full screen can make the window refit.
function viewportSeemingly(page, size) {
  return page.evaluate((given) => {
    window.realViewport = window.realViewport || {width: Object.getOwnPropertyDescriptor(window, 'innerWidth'),
                                                  height: Object.getOwnPropertyDescriptor(window, 'innerHeight')};
    Object.defineProperty(window, 'innerWidth', given ? {configurable: true, get: () => given.width} : window.realViewport.width);
    Object.defineProperty(window, 'innerHeight', given ? {configurable: true, get: () => given.height} : window.realViewport.height);
  }, size);
}

test('the bar\'s button and the key F show the page full screen and back, the window refitted', async () => {
  const view = await openPage(browser);
  try {
    const {page} = view;
    const SCREEN = {width: 1920, height: 1080};
    const steps = [
      {press: () => page.keyboard.press('f'), full: true, text: 'Esci dallo schermo intero'},
      {press: () => page.keyboard.press('F'), full: false, text: 'Schermo intero'},
      {press: () => page.click('#Bar-fullScreen'), full: true, text: 'Esci dallo schermo intero'},
      {press: () => page.click('#Bar-fullScreen'), full: false, text: 'Schermo intero'},
    ];
    assert.deepEqual(await fullScreenState(page), {full: false, text: 'Schermo intero', pressed: 'false', fits: true});
    const shownWidth = () => page.evaluate(() => document.getElementById('Form1').getBoundingClientRect().width);
    const atOne = await shownWidth();
    for (const step of steps) {
      await viewportSeemingly(page, step.full ? SCREEN : null);
      await step.press();
      await page.waitForFunction((full) => (document.fullscreenElement !== null) === full
        && document.getElementById('Bar-fullScreen').getAttribute('aria-pressed') === String(full), step.full);
      assert.deepEqual(await fullScreenState(page), {full: step.full, text: step.text, pressed: String(step.full), fits: true});
      assert.equal(await shownWidth() > atOne * 1.5, step.full);
    }
    await page.selectOption('#Language', 'en');
    assert.equal(await page.textContent('#Bar-fullScreen'), 'Full screen');
    assert.equal(await page.getAttribute('#Bar-fullScreen', 'title'), 'Full screen (F)');
    // F with a modifier, or with the information message open, is not for the page.
    await page.keyboard.press('Control+f');
    await page.click('#Command8');
    await page.waitForSelector('dialog#Info[open]');
    await page.keyboard.press('f');
    assert.equal((await fullScreenState(page)).full, false);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

const SETUP = 'f=5&n=24&eox=2&eoy=7&delta=90&sexp=-1&smant=1&er=4&mr=1.2&field=ce&pause=7';

test('a course page on another origin sets the window up as its address would, pauses and steps it', async () => {
  const course = await openCourse(browser);
  const alone = await openPage(browser, {url: pathToFileURL(path.join(SITE, 'index.html')).href + '?layout=window#' + SETUP});
  try {
    const {frame} = course;
    const first = await course.received();
    assert.deepEqual(first.slice(0, 2), [{type: 'ready'}, {type: 'setup', text: (await frameState(frame)).setup}]);

    await course.drive({type: 'setup', text: SETUP});
    await course.saidSetup(/pause=7$/);
    const set = await frameState(frame);
    assert.deepEqual({...set, lang: ''}, {setup: SETUP, paused: true, counter: 7, lang: '', readouts: await readouts(alone.page)});
    assert.equal(await printedOn(frame, 'Picture2'), await printedOn(alone.page, 'Picture2'));
    assert.equal(await tickCounter(alone.page), 7);

    // Ticks are said when asked for; a step while paused is one tick.
    await course.drive({type: 'ticks', on: true});
    await course.drive({type: 'step'});
    await course.saidSetup(/pause=8$/);
    assert.ok((await course.received()).some((message) => message.type === 'tick' && message.counter === 8));
    await course.drive({type: 'resume'});
    await frame.waitForFunction(() => window.varnelo.module._varnelo_tick_counter() >= 10, null, {timeout: 10000});
    await course.drive({type: 'pause'});
    await course.saidSetup(/pause=(9|\d\d+)$/);
    const paused = await frameState(frame);
    await frame.waitForTimeout(700);
    assert.equal((await frameState(frame)).counter, paused.counter);
    const ticks = (await course.received()).filter((message) => message.type === 'tick').map((message) => message.counter);
    assert.deepEqual(ticks, Array.from({length: paused.counter - 7}, (_, i) => 8 + i));
    await course.drive({type: 'ticks', on: false});
    await course.drive({type: 'step'});
    await course.saidSetup(new RegExp(`pause=${paused.counter + 1}$`));
    assert.equal((await course.received()).filter((message) => message.type === 'tick').length, ticks.length);

    // A setup that leaves the pause out keeps it: the new setting at the same instant.
    await course.drive({type: 'setup', text: 'eox=3'});
    await course.saidSetup(new RegExp(`eox=3&.*pause=${paused.counter + 1}$`));
    assert.equal((await frameState(frame)).paused, true);

    // The language changes; the bar keeps it, and leaves out the link to copy.
    await course.drive({type: 'language', code: 'en'});
    await frame.waitForFunction(() => document.documentElement.lang === 'en');
    assert.equal(await frame.$eval('#Language', (choice) => choice.value), 'en');
    const shown = await frame.evaluate(() => [...document.querySelectorAll('#Bar button, #Bar select')]
      .filter((element) => !element.hidden).map((element) => element.id));
    assert.ok(shown.includes('Language') && shown.includes('Bar-pause') && shown.includes('Bar-fullScreen'), shown.join());
    assert.ok(!shown.includes('Bar-copyLink'));
    assert.deepEqual(course.problems, []);
  } finally {
    await alone.close();
    await course.close();
  }
});

test('the analysis panel opens and closes on the course page\'s word; a frame not allowed full screen has no button for it', async () => {
  const course = await openCourse(browser, '', '');
  try {
    assert.equal(await course.frame.evaluate(() => document.getElementById('Bar-fullScreen')), null);
    assert.equal(await course.frame.evaluate(() => document.getElementById('Bar-pause').hidden), false);
    await course.frame.evaluate(() => {
      window.asked = [];
      window.varneloAnalysis = {setOpen: (open) => window.asked.push(open)};
    });
    for (const open of [true, false]) await course.drive({type: 'analysis', open});
    await course.drive({type: 'step'});
    await course.saidSetup(/pause=/);
    assert.deepEqual(await course.frame.evaluate(() => window.asked), [true, false]);
  } finally {
    await course.close();
  }
});

// Messages that must change nothing: of no known type, with a field of the
// wrong kind or too long, or from anyone but the course page.
const HOSTILE = [
  'resume', 42, null, [{type: 'resume'}], {}, {type: 'Resume'}, {type: 'resume '}, {type: ['resume']},
  {type: '__proto__'}, {type: 'constructor'}, {type: 'hasOwnProperty'}, {type: 'toString'},
  {type: 'setup'}, {type: 'setup', text: 5}, {type: 'setup', text: ['f=9']}, {type: 'setup', text: {f: 9}},
  {type: 'setup', text: 'x'.repeat(1000000)}, {type: 'setup', text: 'f=9'.padStart(3000000, '&')},
  {type: 'language'}, {type: 'language', code: 'xx'}, {type: 'language', code: ['en']},
  {type: 'language', code: 'en' + ' '.repeat(100000)}, {type: 'language', code: 'en'.repeat(5)},
  {type: 'analysis'}, {type: 'analysis', open: 'true'}, {type: 'analysis', open: 1},
  {type: 'ticks', on: 'true'}, {type: 'ticks', on: 1}, {type: 'ticks', on: [true]},
];

test('hostile messages change nothing in the window', async () => {
  const course = await openCourse(browser, '#' + SETUP);
  try {
    const {frame, page} = course;
    await frame.evaluate(() => {
      window.asked = [];
      window.varneloAnalysis = {setOpen: (open) => window.asked.push(open)};
    });
    const before = await frameState(frame);
    assert.equal(before.counter, 7);
    for (const message of HOSTILE) await course.drive(message);
    // The same, valid, from the frame itself and from the course page's other frame.
    const valid = [{type: 'resume'}, {type: 'step'}, {type: 'setup', text: 'f=9'}, {type: 'ticks', on: true},
                   {type: 'language', code: 'en'}, {type: 'analysis', open: true}];
    for (const message of valid) {
      await frame.evaluate((sent) => window.postMessage(sent, '*'), message);
      await page.frame({name: 'other'}).evaluate((sent) => parent.frames[0].postMessage(sent, '*'), message);
    }
    // A step from the course page comes after all of them.
    await course.drive({type: 'step'});
    await course.saidSetup(/pause=8$/);
    await frame.waitForTimeout(400);
    const after = await frameState(frame);
    assert.deepEqual(after, {...before, setup: before.setup.replace('pause=7', 'pause=8'), counter: 8});
    assert.deepEqual(await frame.evaluate(() => window.asked), []);
    const said = (await course.received()).filter((message) => message.type !== 'setup');
    assert.deepEqual(said, [{type: 'ready'}]);
    assert.deepEqual(course.problems, []);
  } finally {
    await course.close();
  }
});

test('the published folder carries a manifest the browser reads, with icons of 192 and 512 pixels', async () => {
  const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
  const policy = policyOf(html);
  assert.deepEqual([policy['manifest-src'], policy['worker-src']], [["'self'"], ["'self'"]]);
  const server = await serveFolder(SITE);
  const view = await openPage(browser, {fakeClock: false, url: server.origin + 'index.html'});
  try {
    const cdp = await view.context.newCDPSession(view.page);
    const {url, errors, data} = await cdp.send('Page.getAppManifest');
    assert.equal(url, server.origin + 'varnelo.webmanifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Varnelo');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, 'index.html');
    for (const [icon, size] of manifest.icons.map((entry) => [entry, Number(entry.sizes.split('x')[0])])) {
      const png = fs.readFileSync(path.join(SITE, icon.src));
      assert.equal(png.toString('latin1', 1, 4), 'PNG');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon.src);
    }
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
    await server.close();
  }
});

test('a page opened once from a web server reloads with the network off and ticks with the same digits', async () => {
  const server = await serveFolder(SITE);
  const view = await openPage(browser, {fakeClock: false, url: server.origin + '?lang=en#' + SETUP.replace('&pause=7', '')});
  try {
    const {page} = view;
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 10000});
    await page.waitForFunction(() => window.varnelo.stats.ticks >= 1);
    const online = await readouts(page);
    await server.close();
    await view.context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.varnelo && window.varnelo.stats.ticks >= 2, null, {timeout: 10000});
    assert.deepEqual(await readouts(page), online);
    assert.equal(online.Text4, '31,4159');
    assert.match(await printedOn(page, 'Picture2'), /^0,0[2-9]\n$/);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('opened by file:// the page runs no worker and says nothing about it', async () => {
  const view = await openPage(browser, {fakeClock: false});
  const said = [];
  view.page.on('console', (message) => said.push(message.text()));
  try {
    await view.page.reload();
    await view.page.waitForFunction(() => window.varnelo && window.varnelo.stats.ticks >= 1, null, {timeout: 10000});
    await view.page.waitForTimeout(300);
    assert.deepEqual(said, []);
    assert.equal(await view.page.evaluate(() => navigator.serviceWorker ? navigator.serviceWorker.controller : null), null);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// The frames the docs hand out for a course page are large enough for the
// window itself, not the phone's column.
test('the frame snippets of README and the embedding guide show the window', async () => {
  const ROOT = path.resolve(__dirname, '../..');
  for (const file of ['README.md', 'docs/embedding.md']) {
    const snippet = fs.readFileSync(path.join(ROOT, file), 'utf8').match(/<iframe src="[^"]*\?([^"#]*)[^"]*"\s+width="(\d+)" height="(\d+)"/);
    assert.ok(snippet, `${file} has a frame snippet`);
    const [, query, width, height] = snippet;
    const view = await openPage(browser, {url: pathToFileURL(path.join(SITE, 'index.html')).href + '?' + query,
                                          viewport: {width: Number(width), height: Number(height)}});
    try {
      assert.equal(await view.page.evaluate(() => document.documentElement.dataset.layout), 'window', `${file}: ${width} x ${height}`);
    } finally {
      await view.close();
    }
  }
});

// The guide's example sets the window up on a wave that moves.
test('the embedding guide\'s example message opens on a moving wave', async () => {
  const guide = fs.readFileSync(path.resolve(__dirname, '../../docs/embedding.md'), 'utf8');
  const text = guide.match(/postMessage\(\{type: 'setup', text: '([^']+)'\}/)[1];
  const course = await openCourse(browser);
  try {
    await course.drive({type: 'setup', text});
    await course.saidSetup(/sexp=-1/);
    const before = await frameState(course.frame);
    assert.equal(before.paused, false, text);
    await course.frame.waitForFunction((counter) => window.varnelo.module._varnelo_tick_counter() >= counter + 3,
                                       before.counter, {timeout: 10000});
  } finally {
    await course.close();
  }
});
