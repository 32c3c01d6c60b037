// Speed and size of the page in headless chromium:
//   node bench/web/page_bench.js [LOADS] [TICKING_ROUNDS] [TICKING_SECONDS]
//   (build first: scripts/build-web.sh; VARNELO_SITE=folder measures another build;
//   VARNELO_BEFORE_SITE=folder also has that build's window tick in the same turns)
// Every load figure is a median over LOADS loads taken in turns with two
// references in the same run: a page holding one word, and a script-less copy
// of the window (its DOM saved once it shows, scripts removed) — both from
// file://, like the window.
// - navigation to first paint, to the window ready, to the first tick;
// - the renderer's main-thread CPU from navigation to the first tick;
// - the browser's CPU while the window ticks at its starting settings, as a
//   share of one core: every chromium process's CPU time over TICKING_SECONDS,
//   TICKING_ROUNDS times in turns with the two references left open as long
//   and with a page that changes one word every 300 ms (what chromium spends
//   on any page that repaints at the timer's pace);
// - the heaviest tick: the page's whole timer callback for the heaviest
//   settings, also with the canvases flushed to pixels;
// - the published folder's size, each file gzipped at level 9;
// - the heap before and after 10^4 ticks: the WebAssembly memory and the
//   JavaScript heap after a garbage collection.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {pathToFileURL} = require('node:url');
const {median, chromiumCpu, cpuBetween} = require('./measuring.js');
const {launch, openPage, pageFiles, SITE, PAGE_URL, TICK_MS} = require('../../tests/web/browser.js');

const LOADS = Number(process.argv[2] || 15);
const TICKING_ROUNDS = Number(process.argv[3] || 3);
const TICKING_SECONDS = Number(process.argv[4] || 15);
const SOAK_TICKS = 10000;
const VIEWPORT = {width: 1280, height: 800};

const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Slider positions by name; the rest stay where they start.
const SETTINGS = {
  Starting: {},
  Heaviest: {Slider2: 100, Slider7: 10, Slider5: 10, Slider6: 10, Slider8: 90},
  LargestMagnetic28Circular: {Slider1: 28, Slider3: 100, Slider2: 1, Slider7: 10,
                              Slider5: 10, Slider6: 10, Slider8: 90},
};

// The references, written into a folder of their own for this run.
async function writeReferences(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnelo-bench-'));
  fs.writeFileSync(path.join(folder, 'empty.html'),
                   '<!doctype html><html><head><meta charset="utf-8"><title>empty</title></head><body>Varnelo</body></html>\n');
  // What chromium spends on any page that changes a word every 300 ms.
  fs.writeFileSync(path.join(folder, 'word.html'),
                   '<!doctype html><html><head><meta charset="utf-8"><title>word</title></head><body>' +
                   `<span>0</span><script>let n = 0; setInterval(() => { document.querySelector('span').textContent = String(++n); }, ${TICK_MS});` +
                   '</script></body></html>\n');
  fs.copyFileSync(path.join(SITE, 'page.css'), path.join(folder, 'page.css'));
  // The window's DOM as it shows, without its scripts; the security policy
  // goes too, since the script set the positions as inline styles.
  const view = await openPage(browser, {fakeClock: false, viewport: VIEWPORT});
  const markup = await view.page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    for (const element of copy.querySelectorAll('script, meta[http-equiv]')) element.remove();
    delete copy.dataset.shown;
    delete copy.dataset.ready;
    return '<!doctype html>\n' + copy.outerHTML;
  });
  await view.close();
  fs.writeFileSync(path.join(folder, 'static.html'), markup);
  return {
    folder,
    empty: pathToFileURL(path.join(folder, 'empty.html')).href,
    static: pathToFileURL(path.join(folder, 'static.html')).href,
    word: pathToFileURL(path.join(folder, 'word.html')).href,
  };
}

// In the page: resolves once the page's paint entry and its end mark (the
// window's first tick, or a reference's load event) are there.
function waitInPage(isWindow) {
  const entry = (type, name) => performance.getEntriesByType(type).find((e) => e.name === name);
  return new Promise((resolve) => {
    const check = () => {
      const paint = entry('paint', 'first-paint');
      const loaded = performance.getEntriesByType('navigation')[0];
      const ready = isWindow ? entry('mark', 'varnelo-ready') : (loaded && loaded.loadEventEnd > 0 ? loaded : null);
      const tick = isWindow ? entry('mark', 'varnelo-first-tick') : ready;
      if (!paint || !ready || !tick) return false;
      resolve({firstPaint: paint.startTime,
               ready: isWindow ? ready.startTime : ready.loadEventEnd,
               firstTick: isWindow ? tick.startTime : null});
      return true;
    };
    if (check()) return;
    const observer = new PerformanceObserver(() => { if (check()) observer.disconnect(); });
    observer.observe({entryTypes: ['paint', 'mark', 'navigation']});
    addEventListener('load', () => setTimeout(check, 0), {once: true});
  });
}

// A fresh context per load; the renderer's main-thread CPU time comes from
// chromium's own counters (thread ticks).
async function loadOnce(browser, url, isWindow) {
  const context = await browser.newContext({locale: 'it-IT', viewport: VIEWPORT});
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable', {timeDomain: 'threadTicks'});
  await page.goto(url, {waitUntil: 'commit'});
  const times = await page.evaluate(waitInPage, isWindow);
  const {metrics} = await client.send('Performance.getMetrics');
  await context.close();
  return {...times, cpu: 1000 * metrics.find((metric) => metric.name === 'ThreadTime').value};
}

// The browser's CPU while a page stays open, as a share of one core.
async function cpuWhileOpen(browser, url, isWindow) {
  const context = await browser.newContext({locale: 'it-IT', viewport: VIEWPORT});
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(waitInPage, isWindow);
  await sleep(10 * TICK_MS);
  const before = {cpu: chromiumCpu(), at: process.hrtime.bigint(),
                  stats: isWindow ? await page.evaluate(() => ({...window.varnelo.stats})) : null};
  await sleep(TICKING_SECONDS * 1000);
  const after = {cpu: chromiumCpu(), at: process.hrtime.bigint(),
                 stats: isWindow ? await page.evaluate(() => ({...window.varnelo.stats})) : null};
  await context.close();
  const seconds = Number(after.at - before.at) / 1e9;
  const cpu = cpuBetween(before.cpu, after.cpu);
  const result = {share: cpu / seconds, cpu, seconds};
  if (isWindow) {
    result.ticks = after.stats.ticks - before.stats.ticks;
    result.callbackMs = (after.stats.spentMs - before.stats.spentMs) / result.ticks;
  }
  return result;
}

// Each tick timed in the page; the wave first fills its three wavelengths.
// With `analysis`, the analysis panel is open beside the window.
async function tickTimes(browser, settings, analysis = false) {
  const view = await openPage(browser, {fakeClock: false});
  const result = await view.page.evaluate(({settings, ticks, analysis}) => {
    for (const [name, position] of Object.entries(settings)) document.getElementById(name).value = String(position);
    if (analysis) window.varneloAnalysis.setOpen(true);
    for (let i = 0; i < 40; ++i) window.varnelo.tick();
    const pictures = ['Picture1', 'Picture2', 'Picture3', ...(analysis ? ['Picture4', 'Picture5', 'Picture6'] : [])];
    const flush = () => {
      for (const id of pictures)
        document.getElementById(id).getContext('2d').getImageData(0, 0, 1, 1);
    };
    flush();
    const plain = [];
    const flushed = [];
    for (let i = 0; i < ticks; ++i) {
      let started = performance.now();
      window.varnelo.tick();
      plain.push(performance.now() - started);
      started = performance.now();
      window.varnelo.tick();
      flush();
      flushed.push(performance.now() - started);
    }
    return {plain, flushed, lines: window.varnelo.module._varnelo_line_count(0)};
  }, {settings, ticks: 500, analysis});
  await view.close();
  return result;
}

async function heapOverTicks(browser) {
  const view = await openPage(browser, {fakeClock: false});
  const client = await view.context.newCDPSession(view.page);
  const measure = async () => {
    await client.send('HeapProfiler.collectGarbage');
    const {usedSize} = await client.send('Runtime.getHeapUsage');
    const wasm = await view.page.evaluate(() => window.varnelo.module.HEAP8.buffer.byteLength);
    const nodes = await view.page.evaluate(() => document.getElementsByTagName('*').length);
    return {js: usedSize, wasm, nodes};
  };
  // A student's session: the settings change now and then along the way.
  const session = (ticks) => view.page.evaluate((ticks) => {
    const sliders = window.varnelo.layout.sliders;
    for (let i = 0; i < ticks; ++i) {
      if (i % 500 === 0) {
        for (const slider of sliders)
          document.getElementById(slider.name).value = String((i * 7 + slider.maximum) % (slider.maximum + 1));
      }
      window.varnelo.tick();
    }
  }, ticks);
  await session(2000);
  const before = await measure();
  await session(SOAK_TICKS);
  const after = await measure();
  await session(SOAK_TICKS);
  const later = await measure();
  await view.close();
  return {before, after, later};
}

function gzippedSizes() {
  return fs.readdirSync(SITE).sort().map((name) => {
    const bytes = fs.readFileSync(path.join(SITE, name));
    return {name, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, {level: 9}).length};
  });
}

const ms = (value) => (Number.isFinite(value) ? `${value.toFixed(1)} ms` : "n/a");
const kb = (value) => `${(value / 1024).toFixed(1)} KB`;
const percent = (value) => `${(100 * value).toFixed(2)} %`;
const verdict = (met) => (met ? 'met' : 'MISSED');

(async () => {
  const browser = await launch();
  const references = await writeReferences(browser);
  try {
    const pages = {window: PAGE_URL, empty: references.empty, static: references.static};
    const loads = {window: [], empty: [], static: []};
    for (let run = 0; run < LOADS; ++run) {
      // Turns rotate so that no page always follows the same one.
      const order = Object.keys(pages);
      for (let shift = 0; shift < run % order.length; ++shift) order.push(order.shift());
      for (const name of order) loads[name].push(await loadOnce(browser, pages[name], name === 'window'));
    }
    const of = (name, key) => median(loads[name].map((load) => load[key]));
    console.log(`loads: ${LOADS} of each page in turns; medians, from navigation start (a page with one word | the script-less copy of the window | the window)`);
    console.log(`  first paint:            ${ms(of('empty', 'firstPaint'))} | ${ms(of('static', 'firstPaint'))} | ${ms(of('window', 'firstPaint'))}`);
    console.log(`  ready (load event | load event | window ready): ${ms(of('empty', 'ready'))} | ${ms(of('static', 'ready'))} | ${ms(of('window', 'ready'))}`);
    console.log(`  first tick:             - | - | ${ms(of('window', 'firstTick'))} (max ${ms(Math.max(...loads.window.map((load) => load.firstTick)))})`);
    console.log(`  renderer main-thread CPU to ready or first tick: ${ms(of('empty', 'cpu'))} | ${ms(of('static', 'cpu'))} | ${ms(of('window', 'cpu'))}`);
    const paint = of('window', 'firstPaint');
    console.log(`  target first paint <= 2 x the one-word page's (${ms(2 * of('empty', 'firstPaint'))}): ` +
                `${verdict(paint <= 2 * of('empty', 'firstPaint'))}; <= the script-less copy's + 20 ms ` +
                `(${ms(of('static', 'firstPaint') + 20)}): ${verdict(paint <= of('static', 'firstPaint') + 20)}`);
    console.log(`  target first tick <= 500 ms: ${verdict(of('window', 'firstTick') <= 500)}`);

    const open = {...pages, word: references.word};
    const ticking = {window: [], empty: [], static: [], word: []};
    const otherBuild = process.env.VARNELO_BEFORE_SITE;
    if (otherBuild) {
      open.before = pathToFileURL(path.join(path.resolve(otherBuild), 'index.html')).href;
      ticking.before = [];
    }
    const isWindow = (name) => name === 'window' || name === 'before';
    for (let round = 0; round < TICKING_ROUNDS; ++round) {
      const order = Object.keys(open);
      for (let shift = 0; shift < round % order.length; ++shift) order.push(order.shift());
      for (const name of order) ticking[name].push(await cpuWhileOpen(browser, open[name], isWindow(name)));
    }
    const share = (name) => median(ticking[name].map((run) => run.share));
    const perTick = median(ticking.window.map((run) => 1000 * run.cpu / run.ticks));
    console.log(`browser CPU (all its processes) over ${TICKING_SECONDS} s open, ${TICKING_ROUNDS} rounds in turns, medians: ` +
                `${percent(share('empty'))} | ${percent(share('static'))} | ${percent(share('window'))} of a core ticking; ` +
                `a page changing one word every ${TICK_MS} ms: ${percent(share('word'))}`);
    console.log(`  per tick: ${ms(perTick)} of browser CPU; the timer callback itself: ` +
                `${ms(median(ticking.window.map((run) => run.callbackMs)))} (${median(ticking.window.map((run) => run.ticks))} ticks a round)`);
    console.log(`  target <= 1.5 % of a core while ticking: ${verdict(share('window') <= 0.015)}`);
    if (otherBuild) {
      console.log(`  the build in ${otherBuild}, in the same turns: ${percent(share('before'))} of a core; the timer callback ` +
                  `${ms(median(ticking.before.map((run) => run.callbackMs)))}`);
    }

    let heaviest = 0;
    for (const [name, settings] of Object.entries(SETTINGS)) {
      const {plain, flushed, lines} = await tickTimes(browser, settings);
      heaviest = Math.max(heaviest, median(flushed));
      console.log(`tick ${name} (${lines} lines on Picture1), ${plain.length} ticks: ` +
                  `mean ${ms(mean(plain))}, median ${ms(median(plain))}, max ${ms(Math.max(...plain))}; ` +
                  `with the canvases flushed to pixels: mean ${ms(mean(flushed))}, ` +
                  `median ${ms(median(flushed))}, max ${ms(Math.max(...flushed))}`);
    }
    console.log(`heaviest tick, median with flush: ${heaviest.toFixed(2)} ms  (target <= 3 ms)`);
    for (const name of ['Starting', 'Heaviest']) {
      const {plain, flushed} = await tickTimes(browser, SETTINGS[name], true);
      console.log(`tick ${name} with the analysis panel open, ${plain.length} ticks: median ${ms(median(plain))}, ` +
                  `max ${ms(Math.max(...plain))}; flushed: median ${ms(median(flushed))}, max ${ms(Math.max(...flushed))}`);
    }

    const sizes = gzippedSizes();
    for (const file of sizes) console.log(`  ${file.name}: ${kb(file.bytes)}, gzipped ${kb(file.gzipped)}`);
    // What a browser loads: the page and the files it names, not the icons,
    // the offline worker or the same page again as one file.
    const loaded = ['index.html', ...pageFiles()];
    const total = sizes.filter((file) => loaded.includes(file.name)).reduce((sum, file) => sum + file.gzipped, 0);
    console.log(`page gzipped: ${kb(total)}  (target <= 150 KB: ${verdict(total <= 150 * 1024)})`);
    const oneFile = sizes.find((file) => file.name === 'varnelo.html');
    if (oneFile) console.log(`one file gzipped: ${kb(oneFile.gzipped)}  (target <= 150 KB: ${verdict(oneFile.gzipped <= 150 * 1024)})`);

    const {before, after, later} = await heapOverTicks(browser);
    console.log(`after 2000 ticks, then ${SOAK_TICKS} more and ${SOAK_TICKS} more: ` +
                `WebAssembly memory ${kb(before.wasm)} -> ${kb(after.wasm)} -> ${kb(later.wasm)}, ` +
                `JavaScript heap after GC ${kb(before.js)} -> ${kb(after.js)} -> ${kb(later.js)}, ` +
                `DOM elements ${before.nodes} -> ${after.nodes} -> ${later.nodes}  (target: no growth)`);
  } finally {
    await browser.close();
    fs.rmSync(references.folder, {recursive: true, force: true});
  }
})();
