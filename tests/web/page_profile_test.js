// The projector profile on the page: pictures on white with near-black axes
// and captions, dark red E and dark blue H, strokes of two device pixels at
// least, every text readable (axe-core, with no exception); the bar's switch,
// ?profile= and the remembered choice; the window's own colours by default.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {PAGE_URL, launch, openPage, axeViolations} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const LAPTOP = {viewport: {width: 1366, height: 768}};
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

for (const [name, screen] of [['window', LAPTOP], ['compact', PHONE]]) {
  test(`axe-core finds no serious violation at all under the projector profile in the ${name} arrangement`, async () => {
    const view = await openPage(browser, {...screen, url: PAGE_URL + '?profile=projector', fakeClock: false});
    try {
      assert.equal(await view.page.evaluate(() => document.documentElement.dataset.layout), name);
      await view.page.waitForFunction(() => window.varnelo.stats.ticks > 0, null, {timeout: 5000});
      assert.deepEqual(await axeViolations(view.page, {strict: true}), []);
    } finally {
      await view.close();
    }
  });
}

// Every colour of a picture's pixels, with how many pixels have it, and for
// each axis-parallel line of the module's draw list at least 8 pixels long,
// how many pixels of a line's colour lie across its middle (a line drawn
// after it may cover it there).
function pictureOf(page, name) {
  return page.evaluate((name) => {
    const {module, layout} = window.varnelo;
    const surfaces = layout.controls.filter((control) => control.kind === 'surface');
    const index = surfaces.findIndex((control) => control.name === name);
    const canvas = document.getElementById(name);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = {};
    const at = (x, y) => {
      const i = 4 * (y * canvas.width + x);
      return `${data[i]},${data[i + 1]},${data[i + 2]}`;
    };
    for (let y = 0; y < canvas.height; ++y) for (let x = 0; x < canvas.width; ++x) colours[at(x, y)] = (colours[at(x, y)] || 0) + 1;
    const ratio = canvas.width / (surfaces[index].width / layout.twipsPerPixel - 2 * layout.surfaceBorder);
    const toPixels = ratio / layout.twipsPerPixel;
    const first = module._varnelo_lines(index) / 8;
    const lines = module.HEAPF64.subarray(first, first + 5 * module._varnelo_line_count(index));
    const colourOf = (packed) => [packed >> 16, (packed >> 8) & 255, packed & 255].join(',');
    const inked = new Set();
    for (let i = 4; i < lines.length; i += 5) inked.add(colourOf(lines[i]));
    const strokes = [];
    for (let i = 0; i < lines.length; i += 5) {
      const [x0, y0, x1, y1, packed] = lines.subarray(i, i + 5);
      const colour = colourOf(packed);
      const across = [];
      if (y0 === y1 && Math.abs(x1 - x0) * toPixels >= 8) {
        const x = Math.floor((x0 + x1) / 2 * toPixels);
        for (let y = Math.floor(y0 * toPixels) - 4; y <= Math.floor(y0 * toPixels) + 4; ++y) across.push([x, y]);
      } else if (x0 === x1 && Math.abs(y1 - y0) * toPixels >= 8) {
        const y = Math.floor((y0 + y1) / 2 * toPixels);
        for (let x = Math.floor(x0 * toPixels) - 4; x <= Math.floor(x0 * toPixels) + 4; ++x) across.push([x, y]);
      } else {
        continue;
      }
      const inside = across.filter(([x, y]) => x >= 0 && y >= 0 && x < canvas.width && y < canvas.height);
      if (inside.length < across.length) continue;
      strokes.push({colour, width: inside.filter(([x, y]) => inked.has(at(x, y))).length});
    }
    return {colours, strokes};
  }, name);
}

const PAPER = '255,255,255';
const INK = '17,17,17';
const DARK_RED = '170,0,0';
const DARK_BLUE = '0,0,170';
const PALE = ['192,192,192', '255,0,0', '0,0,255'];

test('under the projector profile the pictures are on white, in near-black, dark red and dark blue, two pixels thick', async () => {
  // 1366 x 768 shows the window at 1.3: one device pixel a line in the window's own colours.
  const view = await openPage(browser, {...LAPTOP, url: PAGE_URL + '?profile=projector'});
  try {
    await view.tick(3);
    const cases = [
      {name: 'Picture1', colours: [INK, DARK_RED, DARK_BLUE]},
      {name: 'Picture3', colours: [INK, DARK_RED]},
    ];
    for (const {name, colours: wanted} of cases) {
      const {colours, strokes} = await pictureOf(view.page, name);
      const byCount = Object.entries(colours).sort((a, b) => b[1] - a[1]);
      assert.equal(byCount[0][0], PAPER, name);
      for (const colour of wanted) assert.ok(colours[colour] > 20, `${name}: ${colour} missing from ${JSON.stringify(byCount.slice(0, 8))}`);
      for (const colour of PALE) assert.equal(colours[colour], undefined, `${name}: ${colour}`);
      assert.ok(strokes.length >= 2, `${name}: ${strokes.length} axis-parallel lines`);
      for (const stroke of strokes) {
        assert.ok([INK, DARK_RED, DARK_BLUE].includes(stroke.colour), `${name}: a line in ${stroke.colour}`);
        assert.ok(stroke.width >= 2, `${name}: a ${stroke.colour} line ${stroke.width} pixels wide`);
      }
    }
    // The captions on the pictures and the legend boxes in the profile.
    const looks = await view.page.evaluate(() => ['Label6', 'Label49', 'Label50', 'Text15', 'Text17', 'Label1'].map((id) => {
      const style = getComputedStyle(document.getElementById(id));
      return [id, style.color, style.backgroundColor];
    }));
    assert.deepEqual(looks, [
      ['Label6', 'rgb(17, 17, 17)', 'rgb(255, 255, 255)'],
      ['Label49', 'rgb(17, 17, 17)', 'rgb(255, 255, 255)'],
      ['Label50', 'rgb(17, 17, 17)', 'rgb(255, 255, 255)'],
      ['Text15', 'rgb(255, 255, 255)', 'rgb(170, 0, 0)'],
      ['Text17', 'rgb(255, 255, 255)', 'rgb(0, 0, 170)'],
      ['Label1', 'rgb(0, 0, 0)', 'rgb(192, 192, 192)'],
    ]);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// What the page shows of the profile: the root's mark, the switch's state
// and the wave picture's most common colour.
function profileShown(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('Picture1');
    const corner = canvas.getContext('2d').getImageData(1, 1, 1, 1).data;
    const button = document.getElementById('Bar-profile');
    return {profile: document.documentElement.dataset.profile || 'classic', pressed: button.getAttribute('aria-pressed'),
            name: button.textContent, description: button.getAttribute('aria-description'),
            corner: [...corner.slice(0, 3)].join(',')};
  });
}

async function reopen(view, url) {
  await view.page.goto(url);
  await view.page.waitForSelector('html[data-shown]', {state: 'attached', timeout: 10000});
  await view.page.clock.runFor(1);
  await view.page.waitForSelector('html[data-ready]', {state: 'attached', timeout: 10000});
  await view.tick();
}

test('the bar\'s switch turns the profile on and off and is remembered; the address wins; the window\'s colours by default', async () => {
  const view = await openPage(browser);
  const warnings = [];
  view.page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  try {
    await view.tick();
    const steps = [
      {what: 'by default', act: async () => {}, shown: {profile: 'classic', pressed: 'false', corner: '192,192,192'}},
      {what: 'switched on', act: () => view.page.getByRole('button', {name: 'Proiettore'}).click(),
       shown: {profile: 'projector', pressed: 'true', corner: PAPER}},
      {what: 'kept for the next visit', act: () => reopen(view, PAGE_URL + '?layout=window'),
       shown: {profile: 'projector', pressed: 'true', corner: PAPER}},
      {what: 'the address wins', act: () => reopen(view, PAGE_URL + '?layout=window&profile=classic'),
       shown: {profile: 'classic', pressed: 'false', corner: '192,192,192'}},
      {what: 'an unknown profile leaves the remembered one', act: () => reopen(view, PAGE_URL + '?layout=window&profile=%3Cbig%3E'),
       shown: {profile: 'projector', pressed: 'true', corner: PAPER}},
      {what: 'switched off', act: async () => {
        await reopen(view, PAGE_URL + '?layout=window');
        await view.page.click('#Bar-profile');
        await reopen(view, PAGE_URL + '?layout=window');
      }, shown: {profile: 'classic', pressed: 'false', corner: '192,192,192'}},
      {what: 'in English', act: () => reopen(view, PAGE_URL + '?layout=window&lang=en&profile=projector'),
       shown: {profile: 'projector', pressed: 'true', corner: PAPER, name: 'Projector'}},
    ];
    for (const {what, act, shown} of steps) {
      await act();
      const found = await profileShown(view.page);
      for (const [key, value] of Object.entries(shown)) assert.equal(found[key], value, `${what}: ${key}`);
      assert.ok(found.description.length > 20, `${what}: ${found.description}`);
    }
    assert.match(warnings.join('\n'), /profile="<big>" non è tra classic, projector: resta projector/);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});
