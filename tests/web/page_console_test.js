// The module's exported functions called from the browser's console with
// whatever it can hand them: the module's memory stays intact and the page
// goes on ticking with the same digits as a page nobody touched.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, readouts, tickCounter} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Every exported function with hostile arguments, through ccall (strings go
// on the module's stack) and called directly (any number as a pointer or an
// index). Returns how many calls threw; none of them may harm the module.
function callHostile(module) {
  const strings = ['x'.repeat(1.5e6), 'é'.repeat(7e5), '\u{1F600}'.repeat(4e5), 'x'.repeat(1e6),
                   'Command99', '', '\0', 'x'.repeat(300) + '\0Command3', null];
  const numbers = [NaN, Infinity, -Infinity, -1, -2147483648, 2147483647, 4294967295, 2 ** 40, 1e300,
                   -1e308, 0.5, 9, 10, 1e6];
  const indexed = ['varnelo_line_count', 'varnelo_lines', 'varnelo_text', 'varnelo_description', 'varnelo_placed_texts',
                   'varnelo_set_analysis'];
  let threw = 0;
  const attempt = (call) => { try { call(); } catch (error) { threw += 1; } };
  for (const text of strings) {
    attempt(() => module.ccall('varnelo_click', 'number', ['string'], [text]));
    attempt(() => module.ccall('varnelo_start', null, ['string'], [text]));
    attempt(() => module.ccall('varnelo_click', 'number', ['string', 'string'], [text, text]));
    attempt(() => module.ccall('varnelo_line_count', 'number', ['string'], [text]));
  }
  attempt(() => module.ccall('varnelo_click', 'number', ['array'], [new Uint8Array(8e6)]));
  attempt(() => module.stackAlloc(2 ** 31));
  attempt(() => module.stackRestore(-16));
  // Leaves the stack all but used up, as calls that threw halfway can.
  for (let size = 2 ** 20; size >= 16; size /= 2) {
    attempt(() => { for (let i = 0; i < 64; i += 1) module.stackAlloc(size); });
  }
  for (const number of numbers) {
    attempt(() => module._varnelo_click(number));
    attempt(() => module._varnelo_start(number));
    attempt(() => module._varnelo_layout(number));
    attempt(() => module._varnelo_analysis_layout(number));
    attempt(() => module._varnelo_readouts(number));
    attempt(() => module._varnelo_tick_counter(number));
    for (const name of indexed) attempt(() => module['_' + name](number));
    for (const position of numbers) {
      attempt(() => module._varnelo_set_slider(number, position));
      attempt(() => module._varnelo_slider_value_text(number, position));
    }
  }
  return threw;
}

// A module of its own beside the page's, reading the page's sliders.
function newModule() {
  const sliders = window.varnelo.layout.sliders.map((row) => document.getElementById(row.name));
  const hooks = {sliderPosition: (index) => sliders[index].valueAsNumber, moveSlider: () => {},
                 showInformation: () => {}, endProgram: () => {}};
  return window.createVarnelo({page: hooks});
}

function linesOf(module) {
  return [0, 1, 2].map((surface) => {
    const first = module._varnelo_lines(surface) / 8;
    return [...module.HEAPF64.subarray(first, first + 5 * module._varnelo_line_count(surface))];
  });
}

// Runs in the page: a new module called with hostile arguments before its
// start, then started and ticked five times.
async function beforeStart(callHostile, linesOf, newModule) {
  const module = await newModule();
  const stackBase = module.stackSave();
  const layout = module.UTF8ToString(module._varnelo_layout());
  module._varnelo_tick();
  const ticksBeforeStart = module._varnelo_tick_counter();
  const threw = callHostile(module) + callHostile(module);
  // As the page does between events.
  module.stackRestore(stackBase);
  const started = module.ccall('varnelo_start', 'number', ['string'], [',']);
  for (let i = 0; i < 5; i += 1) module._varnelo_tick();
  const page = window.varnelo.module;
  return {
    ticksBeforeStart, threw, started,
    layoutKept: module.UTF8ToString(module._varnelo_layout()) === layout,
    ticks: module._varnelo_tick_counter(), pageTicks: page._varnelo_tick_counter(),
    readouts: module.UTF8ToString(module._varnelo_readouts()),
    pageReadouts: page.UTF8ToString(page._varnelo_readouts()),
    lines: linesOf(module), pageLines: linesOf(page),
  };
}

test('hostile calls before start leave a module that starts and ticks with the right digits', async () => {
  const view = await openPage(browser);
  try {
    await view.tick(5);
    const found = await view.page.evaluate(`(${beforeStart})(${callHostile}, ${linesOf}, ${newModule})`);
    assert.equal(found.ticksBeforeStart, 0, 'ticked before start');
    assert.ok(found.threw > 0, 'the calls that cannot be served throw');
    assert.equal(found.started, 1, 'the hostile calls started the module or kept it from starting');
    assert.ok(found.layoutKept, 'the layout text in the module\'s memory changed');
    assert.equal(found.ticks, 5);
    assert.equal(found.pageTicks, 5);
    assert.match(found.readouts, /\d,\d/);
    assert.equal(found.readouts, found.pageReadouts);
    assert.deepEqual(found.lines, found.pageLines);
  } finally {
    await view.close();
  }
});

test('hostile calls after start, a second start among them, leave the page ticking with the right digits', async () => {
  const hostile = await openPage(browser);
  const clean = await openPage(browser);
  try {
    const layoutBefore = await hostile.page.evaluate(() => window.varnelo.module.UTF8ToString(window.varnelo.module._varnelo_layout()));
    // A second start, even with a text that would do as a separator, is refused.
    const secondStart = () => hostile.page.evaluate(() => window.varnelo.module.ccall('varnelo_start', 'number', ['string'], ['.']));
    await hostile.tick(3);
    assert.equal(await secondStart(), 0);
    await hostile.page.evaluate(`(${callHostile})(window.varnelo.module)`);
    // The next tick finds the stack the hostile calls used up.
    await hostile.tick();
    assert.equal(await secondStart(), 0);
    await hostile.page.evaluate(`(${callHostile})(window.varnelo.module)`);
    // Hostile slider moves are clamped and moved: put every slider back.
    await hostile.page.evaluate(() => {
      for (const row of window.varnelo.layout.sliders) document.getElementById(row.name).value = String(row.start);
    });
    const problemsBefore = hostile.problems.length;
    const layoutAfter = await hostile.page.evaluate(() => window.varnelo.module.UTF8ToString(window.varnelo.module._varnelo_layout()));
    assert.equal(layoutAfter, layoutBefore, 'the layout text in the module\'s memory changed');

    const ticksBefore = await tickCounter(hostile.page);
    await hostile.tick(4);
    const ticks = await tickCounter(hostile.page);
    assert.equal(ticks, ticksBefore + 4, 'the page stopped ticking');
    await clean.tick(ticks);
    assert.equal(await tickCounter(clean.page), ticks);
    const expected = await readouts(clean.page);
    assert.ok(Object.values(expected).some((text) => /\d,\d/.test(text)), 'the decimal comma changed');
    assert.deepEqual(await readouts(hostile.page), expected);
    const lines = (view) => view.page.evaluate(`(${linesOf})(window.varnelo.module)`);
    assert.deepEqual(await lines(hostile), await lines(clean));
    // The buttons still work.
    await hostile.page.click('#Command4');
    await clean.page.click('#Command4');
    await hostile.tick();
    await clean.tick();
    assert.deepEqual(await lines(hostile), await lines(clean));
    assert.deepEqual(hostile.problems.slice(problemsBefore), []);
  } finally {
    await hostile.close();
    await clean.close();
  }
});
