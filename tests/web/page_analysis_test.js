// The analysis panel on the page: how it opens and stays chosen, where it
// stands in both arrangements, that it follows ticks, sliders and the
// language, what it says to a screen reader, the saved picture with it, and
// what axe-core finds with it open.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const {launch, openPage, PAGE_URL, pixelsWhere, axeViolations} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const PICTURES = ['Picture4', 'Picture5', 'Picture6', 'Picture7'];
const CAPTIONS = ['Label53', 'Label54', 'Label55', 'Label56'];

// The panel as the page shows it: open or not, the button's state, and the
// boxes of the window, the panel and each picture, in CSS pixels.
function panelState(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const panel = document.getElementById('Form2');
    return {
      open: window.varneloAnalysis.isOpen(),
      hidden: panel.hidden,
      pressed: document.getElementById('analysisButton').getAttribute('aria-pressed'),
      layout: document.documentElement.dataset.layout,
      window: box('Form1'),
      wave: box('Picture1Area'),
      panel: box('Form2'),
      pictures: ['Picture4', 'Picture5', 'Picture6', 'Picture7'].map(box),
      viewport: {width: window.innerWidth, height: window.innerHeight},
      scrollWidth: document.scrollingElement.scrollWidth,
    };
  });
}

// What the module drew on an analysis picture: its line count, and its
// placed and printed words.
function drawn(page, picture) {
  return page.evaluate((name) => {
    const module = window.varnelo.module;
    const index = module.ccall('varnelo_surface_index', 'number', ['string'], [name]);
    return {lines: module._varnelo_line_count(index),
            words: module.UTF8ToString(module._varnelo_placed_texts(index)) + module.UTF8ToString(module._varnelo_text(index))};
  }, picture);
}

async function paintedPixels(page, picture) {
  return (await pixelsWhere(page, picture, 'notBackground')).length;
}

test('the button, the key A, ?analysis=1 and the remembered choice open the panel; ?analysis=0 closes it for the visit', async () => {
  const cases = [
    {how: 'button', act: (view) => view.page.click('#analysisButton'), open: true, kept: true},
    {how: 'key A', act: (view) => view.page.keyboard.press('a'), open: true, kept: true},
    {how: 'address', url: PAGE_URL + '?layout=window&analysis=1', open: true, kept: false},
    {how: 'setOpen', act: (view) => view.page.evaluate(() => window.varneloAnalysis.setOpen(true)), open: true, kept: false},
    {how: 'setOpen with a string', act: (view) => view.page.evaluate(() => window.varneloAnalysis.setOpen('yes')),
     open: false, kept: false, warns: /setOpen accetta true o false, non un valore di tipo string/},
    {how: 'an unknown value in the address', url: PAGE_URL + '?layout=window&analysis=%3Cb%3E', open: false, kept: false,
     warns: /analysis="<b>" non è tra 0, 1: resta 0/},
  ];
  for (const entry of cases) {
    const view = await openPage(browser, entry.url ? {url: entry.url} : {});
    try {
      await view.tick();
      if (entry.act) await entry.act(view);
      await view.tick();
      const state = await panelState(view.page);
      assert.equal(state.open, entry.open, entry.how);
      assert.equal(state.hidden, !entry.open, entry.how);
      assert.equal(state.pressed, String(entry.open), entry.how);
      for (const picture of PICTURES) {
        if (entry.open) assert.ok(await paintedPixels(view.page, picture) > 50, `${entry.how}: ${picture} painted`);
        else assert.deepEqual(await drawn(view.page, picture), {lines: 0, words: ''}, `${entry.how}: ${picture} drawn`);
      }
      if (entry.warns) assert.match(view.warnings.join('\n'), entry.warns, entry.how);
      else assert.deepEqual(view.warnings, [], entry.how);
      // Kept for the next visit only when chosen with the button or the key.
      await visit(view, '?layout=window');
      assert.equal((await panelState(view.page)).open, entry.kept, `${entry.how}: kept for the next visit`);
      if (entry.kept) {
        await visit(view, '?layout=window&analysis=0');
        assert.equal((await panelState(view.page)).hidden, true, `${entry.how}: ?analysis=0 closes it`);
        await visit(view, '?layout=window');
        assert.equal((await panelState(view.page)).hidden, false, `${entry.how}: the kept choice is left as it was`);
        await view.page.click('#analysisButton');
        await visit(view, '?layout=window');
        assert.equal((await panelState(view.page)).hidden, true, `${entry.how}: closed with the button, and kept so`);
      }
      assert.deepEqual(view.problems, [], entry.how);
    } finally {
      await view.close();
    }
  }
});

// Another visit in the same browser, ready to tick.
async function visit(view, query) {
  await view.page.goto(PAGE_URL + query);
  await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
  await view.page.clock.runFor(1);
  await view.page.waitForSelector('html[data-ready]', {state: 'attached'});
}

const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.top >= outer.top - 0.5
  && inner.right <= outer.right + 0.5 && inner.bottom <= outer.bottom + 0.5;
const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;

// Window and panel at one scale, so that the panel's text is as large as the
// window's: beside it, the column as tall as the room.
test('the panel stands beside the window at the window\'s own scale, as tall as the room lets it', async () => {
  const BAR = 28;
  const viewports = [{width: 1366, height: 768}, {width: 1920, height: 1080}, {width: 1280, height: 601},
                     {width: 1024, height: 768}, {width: 768, height: 1024}];
  for (const viewport of viewports) {
    const {width, height} = viewport;
    const shared = Math.min(width / (792 + 336), (height - BAR) / 682);
    const view = await openPage(browser, {viewport, url: PAGE_URL + '?layout=window&analysis=1'});
    try {
      await view.tick();
      const state = await panelState(view.page);
      const label = `${width}x${height}`;
      assert.equal(state.layout, 'window', label);
      assert.equal(await view.page.evaluate(() => document.documentElement.dataset.analysis), 'beside', label);
      const screen = {left: 0, top: BAR, right: width, bottom: height};
      assert.ok(inside(state.window, screen) && inside(state.panel, screen), `${label}: all in view ${JSON.stringify(state)}`);
      assert.ok(apart(state.window, state.panel), `${label}: the panel covers the window`);
      for (const picture of state.pictures) assert.ok(inside(picture, state.panel), `${label}: a picture outside the panel`);
      assert.ok(state.scrollWidth <= width, label);
      assert.ok(Math.abs(state.panel.left - state.window.right) < 1, label);
      assert.ok(Math.abs(state.window.width / 792 - shared) < 1e-3, `${label}: the window at ${state.window.width / 792}, not ${shared}`);
      assert.ok(Math.abs(state.panel.width / 336 - shared) < 1e-3, `${label}: the panel at ${state.panel.width / 336}, not ${shared}`);
      // The room's height or its width is used up.
      assert.ok(height - BAR - state.panel.height < 1 || width - state.panel.right < 1, `${label}: ${JSON.stringify(state.panel)}`);
      assert.deepEqual(view.problems, [], label);
    } finally {
      await view.close();
    }
  }
});

test('in the compact column the panel is a group right after the wave picture, its pictures at the size shown', async () => {
  const phones = [{width: 390, height: 844, ratio: 3}, {width: 844, height: 390, ratio: 3}, {width: 320, height: 568, ratio: 2}];
  for (const {width, height, ratio} of phones) {
    const view = await openPage(browser, {viewport: {width, height}, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
                                          url: PAGE_URL + '?analysis=1'});
    try {
      await view.tick();
      const label = `${width}x${height}`;
      const state = await panelState(view.page);
      assert.equal(state.layout, 'compact', label);
      const order = await view.page.evaluate(() => {
        const column = [...document.getElementById('Form1').children]
          .filter((element) => getComputedStyle(element).display !== 'none')
          .sort((a, b) => Number(getComputedStyle(a).order) - Number(getComputedStyle(b).order));
        return column.map((element) => element.id);
      });
      assert.equal(order[order.indexOf('Picture1Area') + 1], 'Form2', `${label}: ${order.slice(0, 4)}`);
      assert.ok(state.scrollWidth <= width, label);
      // Tab goes from the wave picture to the panel's pictures.
      await view.page.focus('#Picture1');
      for (const picture of PICTURES) {
        await view.page.keyboard.press('Tab');
        assert.equal(await view.page.evaluate(() => document.activeElement.id), picture, label);
      }
      const sizes = await view.page.evaluate((ids) => ids.map((id) => {
        const canvas = document.getElementById(id);
        return {id, width: canvas.width, shown: canvas.clientWidth};
      }), PICTURES);
      for (const size of sizes) assert.ok(Math.abs(size.width - size.shown * ratio) <= 1, `${label}: ${JSON.stringify(size)}`);
      for (const picture of PICTURES) assert.ok(await paintedPixels(view.page, picture) > 50, `${label}: ${picture}`);
      assert.deepEqual(view.problems, [], label);
    } finally {
      await view.close();
    }
  }
});

// The module numbers the pictures of both windows by name, each once; any
// other name has none.
test('every picture of both windows is addressed by its name', async () => {
  const view = await openPage(browser);
  try {
    const indexes = await view.page.evaluate(() => ['Picture1', 'Picture2', 'Picture3', 'Picture4', 'Picture5', 'Picture6',
                                                     'Picture7', 'Picture8', 'Label53', '', 'picture4']
      .map((name) => window.varnelo.module.ccall('varnelo_surface_index', 'number', ['string'], [name])));
    assert.deepEqual(indexes, [0, 1, 2, 3, 4, 5, 6, -1, -1, -1, -1]);
  } finally {
    await view.close();
  }
});

test('the panel follows every tick and every slider, paused too, and draws nothing while closed', async () => {
  const view = await openPage(browser);
  try {
    await view.tick(3);
    for (const picture of PICTURES) assert.deepEqual(await drawn(view.page, picture), {lines: 0, words: ''}, `${picture} closed`);
    await view.page.click('#analysisButton');
    // Drawn at once from the last tick, before the next.
    const opened = await drawn(view.page, 'Picture4');
    assert.ok(opened.lines > 10, JSON.stringify(opened));
    const depthLines = () => view.page.evaluate(() => {
      const module = window.varnelo.module;
      const depth = module.ccall('varnelo_surface_index', 'number', ['string'], ['Picture4']);
      const first = module._varnelo_lines(depth) / 8;
      return [...module.HEAPF64.subarray(first, first + 5 * module._varnelo_line_count(depth))].join(' ');
    });
    const before = await depthLines();
    await view.tick();
    assert.notEqual(await depthLines(), before, 'the field\'s components move with the tick');

    // Paused, a slider redraws the panel on the same frame.
    await view.page.click('#Bar-pause');
    const regime = (await drawn(view.page, 'Picture6')).words;
    const frequency = await view.page.evaluate(() => document.getElementById('Picture5').toDataURL());
    await view.page.focus('#Slider1');
    for (let i = 0; i < 3; ++i) await view.page.keyboard.press('ArrowRight');
    assert.notEqual((await drawn(view.page, 'Picture6')).words, regime, 'the regime line follows the conductivity');
    assert.notEqual(await view.page.evaluate(() => document.getElementById('Picture5').toDataURL()), frequency,
                    'the frequency picture is painted again');

    await view.page.click('#analysisButton');
    await view.page.click('#Bar-pause');
    const closedAt = await drawn(view.page, 'Picture4');
    await view.tick(2);
    assert.deepEqual(await drawn(view.page, 'Picture4'), closedAt, 'closed, nothing is drawn again');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('under the projector profile the panel\'s pictures are on paper, their lines and words in its inks', async () => {
  const cases = [
    {profile: 'classic', background: '192,192,192', absent: '255,255,255'},
    {profile: 'projector', background: '255,255,255', absent: '192,192,192'},
  ];
  for (const entry of cases) {
    const view = await openPage(browser, {url: PAGE_URL + `?layout=window&analysis=1&profile=${entry.profile}`});
    try {
      await view.tick(3);
      for (const picture of PICTURES) {
        const seen = await view.page.evaluate((id) => {
          const canvas = document.getElementById(id);
          const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          const count = {};
          for (let i = 0; i < data.length; i += 4) {
            const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
            count[key] = (count[key] || 0) + 1;
          }
          return {count, size: data.length / 4};
        }, picture);
        const label = `${entry.profile} ${picture}`;
        assert.ok(seen.count[entry.background] > seen.size / 2, `${label}: ${JSON.stringify(seen.count).slice(0, 200)}`);
        // Anti-aliased edges may pass through the other background's shade, never a field of it.
        assert.ok((seen.count[entry.absent] || 0) < seen.size / 100, label);
      }
      // The words the module places carry the profile's colours: no pure red or blue under the projector.
      const colours = await view.page.evaluate(() => [3, 4].flatMap((index) =>
        window.varnelo.module.UTF8ToString(window.varnelo.module._varnelo_placed_texts(index)).split('\n')
          .filter(Boolean).map((line) => Number(line.split('\t')[2]))));
      assert.ok(colours.length > 5, entry.profile);
      const pure = colours.filter((colour) => colour === 0xff0000 || colour === 0x0000ff).length;
      assert.ok(entry.profile === 'classic' ? pure > 0 : pure === 0, `${entry.profile}: ${colours.map((c) => c.toString(16))}`);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});

// The panel's texts in a language: the title, the captions, the button and
// the pictures' names from the module's table.
function shownTexts(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const attribute = (id, name) => document.getElementById(id).getAttribute(name);
    return {
      title: text('Form2Title'), button: text('analysisButton'),
      captions: ['Label53', 'Label54', 'Label55', 'Label56'].map(text),
      names: ['Picture4', 'Picture5', 'Picture6', 'Picture7'].map((id) => attribute(id, 'aria-label')),
      descriptions: ['Picture4', 'Picture5', 'Picture6', 'Picture7'].map((id) => attribute(id, 'aria-description')),
      buttonDescription: attribute('analysisButton', 'aria-description'),
      regime: window.varnelo.module.UTF8ToString(window.varnelo.module._varnelo_text(
        window.varnelo.module.ccall('varnelo_surface_index', 'number', ['string'], ['Picture6']))),
    };
  });
}

test('the panel speaks the page\'s language and states the figures in its pictures\' descriptions', async () => {
  // The figures keep the browser's decimal separator in either language.
  const locales = [{locale: 'it-IT', depth: /δ = 0,553 m.*3δ = 1,66 m/, x: /0,5995/, boundary: /^14,1 %.*98 %.*1,33/},
                   {locale: 'en-US', depth: /δ = 0\.553 m.*3δ = 1\.66 m/, x: /0\.5995/, boundary: /^14\.1 %.*98 %.*1\.33/}];
  const languages = [{code: 'en', regime: /: lossy medium\n/}, {code: 'it', regime: /: mezzo dissipativo\n/}];
  for (const {locale, depth, x, boundary} of locales) {
    const view = await openPage(browser, {locale, url: PAGE_URL + '?layout=window&analysis=1'});
    try {
      const table = await view.page.evaluate(() => JSON.parse(window.varnelo.module.UTF8ToString(
        window.varnelo.module._varnelo_analysis_layout())));
      await view.tick();
      const said = [];
      for (const {code, regime} of languages) {
        await view.page.selectOption('#Language', code);
        const shown = await shownTexts(view.page);
        const label = `${locale} ${code}`;
        const of = (name, key) => table.controls.find((control) => control.name === name)[key][code];
        assert.equal(shown.title, table.caption[code], label);
        assert.equal(shown.button, table.caption[code], label);
        assert.equal(shown.buttonDescription, table.entry[code], label);
        assert.deepEqual(shown.captions, CAPTIONS.map((name) => of(name, 'text')), label);
        assert.deepEqual(shown.names, PICTURES.map((name) => of(name, 'accessibleName')), label);
        for (const text of [...shown.captions, ...shown.names]) assert.ok(text.length > 0, label);
        assert.match(shown.regime, regime, label);
        assert.match(shown.regime, x, label);
        assert.match(shown.descriptions[0], depth, `${label}: ${shown.descriptions[0]}`);
        assert.match(shown.descriptions[2], x, `${label}: ${shown.descriptions[2]}`);
        assert.ok(shown.descriptions[1].length > 20, `${label}: ${shown.descriptions[1]}`);
        assert.match(shown.descriptions[3], boundary, `${label}: ${shown.descriptions[3]}`);
        said.push(shown);
      }
      // Each language its own words.
      for (const key of ['title', 'captions', 'names', 'descriptions', 'regime']) {
        assert.notDeepEqual(said[0][key], said[1][key], `${locale} ${key}`);
      }
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});

test('the saved picture holds the panel where the page shows it, and only while it is open', async () => {
  const cases = [
    // Beside the window the panel, its title bar (20 px) and its 9930 twips, stands taller than the window.
    {viewport: {width: 1280, height: 601}, open: true, size: [792 + 336, 20 + 662]},
    {viewport: {width: 1024, height: 768}, open: true, size: [792 + 336, 20 + 662]},
    {viewport: {width: 1280, height: 601}, open: false, size: [792, 573]},
  ];
  for (const entry of cases) {
    const view = await openPage(browser, {viewport: entry.viewport,
                                          url: PAGE_URL + `?layout=window&analysis=${entry.open ? 1 : 0}`});
    try {
      await view.tick(3);
      const [download] = await Promise.all([view.page.waitForEvent('download'), view.page.click('#Bar-savePicture')]);
      const png = fs.readFileSync(await download.path());
      const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
      const label = `${entry.viewport.width}x${entry.viewport.height} ${entry.open ? 'open' : 'closed'}`;
      if (entry.size) assert.deepEqual(size, entry.size, label);
      if (entry.below) assert.ok(size[0] >= 792 && size[1] > 573 + 200, `${label}: ${size}`);
      if (!entry.open) continue;
      // The panel's part of the file holds its pictures' red and blue curves.
      const found = await view.page.evaluate(async ({bytes, below}) => {
        const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
        const whole = new OffscreenCanvas(image.width, image.height).getContext('2d');
        whole.drawImage(image, 0, 0);
        const part = below ? whole.getImageData(0, 573, image.width, image.height - 573)
                           : whole.getImageData(792, 0, image.width - 792, image.height);
        const count = {red: 0, blue: 0};
        for (let i = 0; i < part.data.length; i += 4) {
          const [r, g, b] = part.data.subarray(i, i + 3);
          if (r >= 200 && g <= 80 && b <= 80) count.red += 1;
          if (b >= 200 && r <= 80 && g <= 80) count.blue += 1;
        }
        return count;
      }, {bytes: [...png], below: !!entry.below});
      assert.ok(found.red > 100 && found.blue > 100, `${label}: ${JSON.stringify(found)} red and blue pixels in the panel`);
    } finally {
      await view.close();
    }
  }
});

for (const profile of [
  {name: 'window', viewport: {width: 1366, height: 768}, query: '?layout=window&analysis=1', layout: 'window'},
  {name: 'window, narrower, English', viewport: {width: 1024, height: 768}, query: '?layout=window&analysis=1&lang=en', layout: 'window'},
  {name: 'compact', viewport: {width: 390, height: 844}, query: '?analysis=1', layout: 'compact', phone: true},
  {name: 'compact, English', viewport: {width: 390, height: 844}, query: '?analysis=1&lang=en', layout: 'compact', phone: true},
]) {
  test(`axe-core finds no serious violation with the panel open: ${profile.name}`, async () => {
    const view = await openPage(browser, {viewport: profile.viewport, url: PAGE_URL + profile.query, fakeClock: false,
                                          hasTouch: !!profile.phone, isMobile: !!profile.phone});
    try {
      await view.page.waitForFunction(() => window.varnelo.stats.ticks > 0, null, {timeout: 5000});
      assert.equal(await view.page.evaluate(() => document.documentElement.dataset.layout), profile.layout);
      assert.equal((await panelState(view.page)).open, true);
      assert.deepEqual(await axeViolations(view.page), []);
    } finally {
      await view.close();
    }
  });
}
