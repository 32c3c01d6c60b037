// Speed and size of the page in headless chromium:
//   node bench/web/page_bench.js [RUNS]          (build first: scripts/build-web.sh)
// - load to first drawn tick: from navigation start to the end of the first
//   tick, which the page runs 300 ms after it is ready, as the desktop does;
// - the heaviest tick: the page's whole timer callback (tick, readouts and
//   canvas painting) for the heaviest settings, also with the canvases
//   flushed to pixels;
// - the published folder's size, each file gzipped at level 9;
// - the heap before and after 10^4 ticks: the WebAssembly memory and the
//   JavaScript heap after a garbage collection.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {launch, openPage, SITE, PAGE_URL} = require('../../tests/web/browser.js');

const RUNS = Number(process.argv[2] || 5);
const SOAK_TICKS = 10000;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Slider positions by name; the rest stay where they start.
const SETTINGS = {
  Starting: {},
  Heaviest: {Slider2: 100, Slider7: 10, Slider5: 10, Slider6: 10, Slider8: 90},
  LargestMagnetic28Circular: {Slider1: 28, Slider3: 100, Slider2: 1, Slider7: 10,
                              Slider5: 10, Slider6: 10, Slider8: 90},
};

// A fresh context per load; the renderer's main-thread CPU time comes from
// chromium's own counters (thread ticks), the same for an empty page.
async function loadOnce(browser, url, done) {
  const context = await browser.newContext({locale: 'it-IT'});
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable', {timeDomain: 'threadTicks'});
  await page.goto(url);
  const times = await page.evaluate(done);
  const {metrics} = await client.send('Performance.getMetrics');
  await context.close();
  return {...times, cpu: 1000 * metrics.find((metric) => metric.name === 'ThreadTime').value};
}

async function loadToFirstTick(browser) {
  const runs = {load: [], ready: [], cpu: [], emptyCpu: [], emptyReady: []};
  const empty = 'data:text/html,<!doctype html><title>empty</title>';
  for (let run = 0; run < RUNS; ++run) {
    const page = await loadOnce(browser, PAGE_URL, async () => {
      while (!(window.varnelo && window.varnelo.stats.ticks >= 1)) await new Promise((resolve) => setTimeout(resolve, 10));
      return {firstTick: performance.getEntriesByName('varnelo-first-tick')[0].startTime,
              ready: performance.getEntriesByName('varnelo-ready')[0].startTime};
    });
    runs.load.push(page.firstTick);
    runs.ready.push(page.ready);
    runs.cpu.push(page.cpu);
    const blank = await loadOnce(browser, empty, async () =>
      ({ready: performance.getEntriesByType('navigation')[0].loadEventEnd}));
    runs.emptyCpu.push(blank.cpu);
    runs.emptyReady.push(blank.ready);
  }
  return runs;
}

// Each tick timed in the page; the wave first fills its three wavelengths.
async function tickTimes(browser, settings) {
  const view = await openPage(browser, {fakeClock: false});
  const result = await view.page.evaluate(({settings, ticks}) => {
    for (const [name, position] of Object.entries(settings)) document.getElementById(name).value = String(position);
    for (let i = 0; i < 40; ++i) window.varnelo.tick();
    const flush = () => {
      for (const id of ['Picture1', 'Picture2', 'Picture3'])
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
  }, {settings, ticks: 100 * RUNS});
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

const ms = (value) => `${value.toFixed(2)} ms`;
const kb = (value) => `${(value / 1024).toFixed(1)} KB`;

(async () => {
  const browser = await launch();
  try {
    const runs = await loadToFirstTick(browser);
    console.log(`load to window shown (module, controls, timer started), ${RUNS} loads: ` +
                `median ${ms(median(runs.ready))}; an empty page's load: median ${ms(median(runs.emptyReady))}`);
    console.log(`load to first drawn tick, ${RUNS} loads: median ${ms(median(runs.load))}, ` +
                `max ${ms(Math.max(...runs.load))}  (target <= 500 ms; the first tick is due 300 ms after the window shows)`);
    console.log(`renderer main-thread CPU from navigation to the first tick: median ${ms(median(runs.cpu))}; ` +
                `an empty page's: median ${ms(median(runs.emptyCpu))}`);

    let heaviest = 0;
    for (const [name, settings] of Object.entries(SETTINGS)) {
      const {plain, flushed, lines} = await tickTimes(browser, settings);
      heaviest = Math.max(heaviest, median(flushed));
      const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
      console.log(`tick ${name} (${lines} lines on Picture1), ${plain.length} ticks: ` +
                  `mean ${ms(mean(plain))}, median ${ms(median(plain))}, max ${ms(Math.max(...plain))}; ` +
                  `with the canvases flushed to pixels: mean ${ms(mean(flushed))}, ` +
                  `median ${ms(median(flushed))}, max ${ms(Math.max(...flushed))}`);
    }
    console.log(`heaviest tick, median with flush: ${ms(heaviest)}  (target <= 3 ms)`);

    const sizes = gzippedSizes();
    for (const file of sizes) console.log(`  ${file.name}: ${kb(file.bytes)}, gzipped ${kb(file.gzipped)}`);
    const total = sizes.reduce((sum, file) => sum + file.gzipped, 0);
    console.log(`page gzipped: ${kb(total)}  (target <= 150 KB)`);

    const {before, after, later} = await heapOverTicks(browser);
    console.log(`after 2000 ticks, then ${SOAK_TICKS} more and ${SOAK_TICKS} more: ` +
                `WebAssembly memory ${kb(before.wasm)} -> ${kb(after.wasm)} -> ${kb(later.wasm)}, ` +
                `JavaScript heap after GC ${kb(before.js)} -> ${kb(after.js)} -> ${kb(later.js)}, ` +
                `DOM elements ${before.nodes} -> ${after.nodes} -> ${later.nodes}  (target: no growth)`);
  } finally {
    await browser.close();
  }
})();
