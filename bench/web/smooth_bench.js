// What smooth motion costs in headless chromium:
//   node bench/web/smooth_bench.js [ROUNDS] [SECONDS]
//   (build first: scripts/build-web.sh; VARNELO_SITE=folder measures another build)
// The browser's CPU, as a share of one core (every chromium process's CPU
// time from /proc over SECONDS), ROUNDS times in turns for:
// - the window in smooth motion at its starting settings;
// - a reference that repaints the same canvases at every animation frame
//   with the page's own painter, from two frames of the window's draw lists
//   taken once, in turn: the painting alone, without the module, on a bare
//   page;
// - the same reference in place: the window's own page, paused, its own
//   canvases where they stand repainted so at every frame;
// - the window stepped at its own pace, for scale;
// and, from the window's own counters, frames drawn per second and the
// mean and slowest frame callback in ms.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {median, chromiumCpu, cpuBetween} = require('./measuring.js');
const {launch, openPage, SITE, PAGE_URL} = require('../../tests/web/browser.js');

const ROUNDS = Number(process.argv[2] || 3);
const SECONDS = Number(process.argv[3] || 10);
const VIEWPORT = {width: 1280, height: 800};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Two successive smooth frames of the window: each surface's canvas size and
// picture, and what the painter needs of the layout.
async function takeFrames(browser) {
  const view = await openPage(browser, {fakeClock: false, viewport: VIEWPORT, url: PAGE_URL + '?layout=window&motion=smooth'});
  await sleep(1000);
  const taken = await view.page.evaluate(async () => {
    const varnelo = window.varnelo;
    const module = varnelo.module;
    const surfaces = [...document.querySelectorAll('#Form1 canvas')].map((canvas) => ({
      id: canvas.id, index: module.ccall('varnelo_surface_index', 'number', ['string'], [canvas.id]),
      width: canvas.width, height: canvas.height}));
    const pictures = [];
    for (let frame = 0; frame < 2; ++frame) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      pictures.push(Object.fromEntries(surfaces.map(({index}) => {
        const count = module._varnelo_line_count(index);
        const first = module._varnelo_lines(index) / 8;
        return [index, {lines: Array.from(module.HEAPF64.subarray(first, first + 5 * count)),
                        text: module.UTF8ToString(module._varnelo_text(index)),
                        words: module.UTF8ToString(module._varnelo_placed_texts(index))}];
      })));
    }
    const {profiles, twipsPerPixel} = varnelo.layout;
    return {surfaces, pictures, layout: {profiles, twipsPerPixel}, font: getComputedStyle(document.getElementById('Form1')).fontFamily,
            fontPx: varnelo.fontPx()};
  });
  await view.close();
  return taken;
}

function writeReference(taken) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnelo-smooth-bench-'));
  fs.copyFileSync(path.join(SITE, 'painter.js'), path.join(folder, 'painter.js'));
  const canvases = taken.surfaces.map((surface) =>
    `<canvas id="${surface.id}" style="width:${surface.width}px;height:${surface.height}px"></canvas>`).join('\n');
  const script = `
const taken = ${JSON.stringify(taken)};
let shown = 0;
const bridge = {
  surfaceIndex: (id) => taken.surfaces.find((surface) => surface.id === id).index,
  picture: (index) => taken.pictures[shown][index],
  description: () => '',
};
const painter = window.varneloPainter(bridge, taken.layout, () => true);
for (const surface of taken.surfaces)
  painter.add({canvas: document.getElementById(surface.id), width: surface.width, height: surface.height, placesWords: true});
painter.setFont(taken.fontPx, taken.font);
const frame = () => { shown = 1 - shown; painter.paintAll(); requestAnimationFrame(frame); };
requestAnimationFrame(frame);`;
  fs.writeFileSync(path.join(folder, 'reference.html'),
                   `<!doctype html><html><head><meta charset="utf-8"><title>reference</title></head><body>\n${canvases}\n` +
                   `<script src="painter.js"></script><script>${script}</script></body></html>\n`);
  return {folder, url: pathToFileURL(path.join(folder, 'reference.html')).href};
}

// Repaints the paused window's own canvases from the frames taken, in turn,
// at every animation frame.
function repaintInPlace(taken) {
  const {layout} = window.varnelo;
  let shown = 0;
  const bridge = {
    surfaceIndex: (id) => taken.surfaces.find((surface) => surface.id === id).index,
    picture: (index) => taken.pictures[shown][index],
    description: () => '',
  };
  const painter = window.varneloPainter(bridge, layout, () => true);
  for (const surface of taken.surfaces) {
    const control = layout.controls.find((each) => each.name === surface.id);
    const width = control.width / layout.twipsPerPixel - 2 * layout.surfaceBorder;
    const height = control.height / layout.twipsPerPixel - 2 * layout.surfaceBorder;
    painter.add({canvas: document.getElementById(surface.id), width, height, ratio: surface.width / width, placesWords: true});
  }
  painter.setFont(taken.fontPx, taken.font);
  const frame = () => { shown = 1 - shown; painter.paintAll(); requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
}

async function measure(browser, url, isWindow, taken = null) {
  const context = await browser.newContext({locale: 'it-IT', viewport: VIEWPORT});
  const page = await context.newPage();
  await page.goto(url);
  if (isWindow || taken) await page.waitForSelector('html[data-ready]', {state: 'attached'});
  if (taken) await page.evaluate(repaintInPlace, taken);
  await sleep(1000);
  const before = isWindow ? await page.evaluate(() => ({...window.varnelo.stats})) : null;
  const start = chromiumCpu();
  await sleep(SECONDS * 1000);
  const share = cpuBetween(start, chromiumCpu()) / SECONDS;
  let frames = null;
  if (isWindow) {
    const after = await page.evaluate(() => ({...window.varnelo.stats}));
    const drawn = after.frames + after.ticks - before.frames - before.ticks;
    frames = {perSecond: drawn / SECONDS, meanMs: (after.spentMs - before.spentMs) / drawn, slowestMs: after.slowestTickMs};
  }
  await context.close();
  return {share, frames};
}

(async () => {
  const browser = await launch();
  const taken = await takeFrames(browser);
  const reference = writeReference(taken);
  const runs = {
    smooth: {url: PAGE_URL + '?layout=window&motion=smooth', isWindow: true, results: []},
    reference: {url: reference.url, isWindow: false, results: []},
    'in place': {url: PAGE_URL + '?layout=window#pause=1', isWindow: false, taken, results: []},
    stepped: {url: PAGE_URL + '?layout=window', isWindow: true, results: []},
  };
  for (let round = 0; round < ROUNDS; ++round) {
    for (const run of Object.values(runs)) run.results.push(await measure(browser, run.url, run.isWindow, run.taken));
  }
  await browser.close();
  fs.rmSync(reference.folder, {recursive: true});
  console.log(`chromium CPU, share of one core, median of ${ROUNDS} rounds of ${SECONDS} s:`);
  for (const [name, run] of Object.entries(runs)) {
    const share = median(run.results.map((result) => result.share));
    let line = `  ${name.padEnd(10)} ${(100 * share).toFixed(1)}%`;
    if (run.isWindow) {
      const frames = run.results.map((result) => result.frames);
      line += `  ${median(frames.map((f) => f.perSecond)).toFixed(1)} pictures/s, callback mean ` +
              `${median(frames.map((f) => f.meanMs)).toFixed(2)} ms, slowest ${Math.max(...frames.map((f) => f.slowestMs)).toFixed(1)} ms`;
    }
    console.log(line);
  }
})();
