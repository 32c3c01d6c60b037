// The page on every screen: the arrangement each device gets, the size of
// its text and targets measured from the boxes, the wave picture in view
// while each slider is in the middle of the screen, canvases at the size
// shown, the same readouts in both arrangements, touch on a slider, the
// reader's choice, printing, and what axe-core finds.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const {launch, openPage, readouts, axeViolations, PAGE_URL} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const PHONE = {hasTouch: true, isMobile: true};
const PROFILES = [
  {name: 'small phone', viewport: {width: 320, height: 568}, ratio: 2, ...PHONE, layout: 'compact'},
  {name: 'Android portrait', viewport: {width: 360, height: 740}, ratio: 3, ...PHONE, layout: 'compact'},
  {name: 'Android landscape', viewport: {width: 740, height: 360}, ratio: 3, ...PHONE, layout: 'compact'},
  {name: 'iPhone portrait', viewport: {width: 390, height: 844}, ratio: 3, ...PHONE, layout: 'compact'},
  {name: 'iPhone landscape', viewport: {width: 844, height: 390}, ratio: 3, ...PHONE, layout: 'compact'},
  {name: 'large phone', viewport: {width: 430, height: 932}, ratio: 2, ...PHONE, layout: 'compact'},
  {name: 'tablet portrait', viewport: {width: 768, height: 1024}, ratio: 2, ...PHONE, layout: 'compact'},
  {name: 'laptop', viewport: {width: 1366, height: 768}, ratio: 1, layout: 'window'},
  {name: 'projector', viewport: {width: 1920, height: 1080}, ratio: 1, layout: 'window'},
  {name: 'projector at ratio 2', viewport: {width: 1920, height: 1080}, ratio: 2, layout: 'window'},
];

function open(profile, {query = '', fakeClock = true} = {}) {
  return openPage(browser, {viewport: profile.viewport, deviceScaleFactor: profile.ratio,
                            hasTouch: !!profile.hasTouch, isMobile: !!profile.isMobile,
                            url: PAGE_URL + query, fakeClock});
}

// Measured from the boxes the browser laid out: the smallest text (its
// computed size times the zoom and the scale of every transform above it, which is exact,
// where a box's rounded offsetWidth is not), the smallest readout and the
// window's caption text apart, the smallest side of a slider's or a button's
// box, and whether the page scrolls sideways.
function measure(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1');
    const shown = (element) => element.getClientRects().length > 0 && !element.closest('.visually-hidden, dialog');
    const scaleOf = (element) => {
      let scale = 1;
      for (let at = element; at; at = at.parentElement) {
        const transform = getComputedStyle(at).transform;
        if (transform !== 'none') scale *= new DOMMatrixReadOnly(transform).a;
        scale *= parseFloat(at.style.zoom) || 1;
      }
      return scale;
    };
    const size = (element) => parseFloat(getComputedStyle(element).fontSize) * scaleOf(element);
    const texts = [...document.querySelectorAll('label, button, input[type="text"], select, p')]
      .filter((element) => shown(element) && element.textContent + (element.value || '') !== '');
    const readoutBoxes = window.varnelo.layout.readoutBoxes.map((name) => document.getElementById(name));
    const targets = [...document.querySelectorAll('button, input[type="range"], select')].filter(shown);
    const smallest = (elements, measureOf) => elements.reduce((least, element) => {
      const value = measureOf(element);
      return value < least.value ? {value, id: element.id} : least;
    }, {value: Infinity, id: ''});
    const picture = document.getElementById('Picture1');
    return {
      layout: document.documentElement.dataset.layout,
      text: smallest(texts, size),
      formText: smallest(texts.filter((element) => form.contains(element) && !readoutBoxes.includes(element)), size),
      readout: smallest(readoutBoxes, size),
      // The analysis panel's captions, when it is open.
      panel: smallest([...document.querySelectorAll('#Form2 h2, #Form2 figcaption')].filter(shown), size),
      hit: smallest(targets, (element) => {
        const box = element.getBoundingClientRect();
        return Math.min(box.width, box.height);
      }),
      scrollWidth: document.scrollingElement.scrollWidth,
      viewportWidth: window.innerWidth,
      pictureWidth: picture.getBoundingClientRect().width,
      canvases: ['Picture1', 'Picture2', 'Picture3'].map((id) => {
        const canvas = document.getElementById(id);
        const box = canvas.getBoundingClientRect();
        const border = parseFloat(getComputedStyle(canvas).borderLeftWidth) * scaleOf(canvas);
        return {id, width: canvas.width, height: canvas.height,
                shownWidth: box.width - 2 * border, shownHeight: box.height - 2 * border};
      }),
    };
  });
}

// Each slider scrolled to the middle of the screen: how much of the wave
// picture is then in view, and whether the slider's middle is the slider's
// own (not covered by the picture).
function pictureWhileSliding(page) {
  return page.evaluate(() => window.varnelo.layout.sliders.map(({name}) => {
    const slider = document.getElementById(name);
    slider.scrollIntoView({block: 'center', inline: 'nearest'});
    const box = document.getElementById('Picture1').getBoundingClientRect();
    const seenWidth = Math.max(0, Math.min(box.right, window.innerWidth) - Math.max(box.left, 0));
    const seenHeight = Math.max(0, Math.min(box.bottom, window.innerHeight) - Math.max(box.top, 0));
    const middle = slider.getBoundingClientRect();
    const found = document.elementFromPoint(middle.left + middle.width / 2, middle.top + middle.height / 2);
    return {name, inView: (seenWidth * seenHeight) / (box.width * box.height), reachable: found === slider};
  }));
}

// The same settings by commands and sliders, then two ticks.
async function settle(view) {
  await view.page.evaluate(() => {
    const module = window.varnelo.module;
    module.ccall('varnelo_click', 'number', ['string'], ['Command7']);
    module._varnelo_set_slider(0, 57);
    module._varnelo_set_slider(5, 20);
  });
  await view.tick(2);
  return readouts(view.page);
}

let reference = null;
async function windowReadouts() {
  if (reference) return reference;
  const view = await openPage(browser);
  try {
    reference = await settle(view);
  } finally {
    await view.close();
  }
  return reference;
}

const measured = [];
for (const profile of PROFILES) {
  test(`${profile.name} ${profile.viewport.width}x${profile.viewport.height} at ${profile.ratio}: ${profile.layout}`, async () => {
    const view = await open(profile);
    try {
      await view.tick();
      const found = await measure(view.page);
      const label = profile.name;
      assert.equal(found.layout, profile.layout, label);
      assert.ok(found.scrollWidth <= found.viewportWidth, `${label}: scrolls sideways to ${found.scrollWidth}`);
      if (profile.layout === 'compact') {
        assert.ok(found.text.value >= 16, `${label}: ${found.text.id} at ${found.text.value} px`);
        assert.ok(found.hit.value >= 44, `${label}: ${found.hit.id} is ${found.hit.value} px`);
      } else {
        assert.ok(found.text.value >= 12, `${label}: ${found.text.id} at ${found.text.value} px`);
        // Every readout at the window's caption size, whatever its digits.
        assert.ok(found.readout.value >= found.formText.value - 1e-6,
                  `${label}: ${found.readout.id} at ${found.readout.value} px, captions at ${found.formText.value}`);
      }
      const portrait = profile.viewport.height > profile.viewport.width;
      if (profile.layout === 'compact' && portrait && profile.viewport.width < 600) {
        assert.ok(found.pictureWidth >= 0.9 * profile.viewport.width, `${label}: picture ${found.pictureWidth} px wide`);
      }
      for (const canvas of found.canvases) {
        for (const [backing, shown] of [[canvas.width, canvas.shownWidth], [canvas.height, canvas.shownHeight]]) {
          assert.ok(Math.abs(backing - shown * profile.ratio) <= 1,
                    `${label}: ${canvas.id} ${backing} pixels for ${shown} shown at ${profile.ratio}`);
        }
      }
      for (const slider of await pictureWhileSliding(view.page)) {
        assert.ok(slider.inView >= 0.99, `${label}: with ${slider.name} in the middle ${slider.inView} of the picture shows`);
        assert.ok(slider.reachable, `${label}: ${slider.name} covered in the middle of the screen`);
      }
      assert.deepEqual(await settle(view), await windowReadouts(), label);
      measured.push({profile: label, size: `${profile.viewport.width}×${profile.viewport.height} @${profile.ratio}`,
                     layout: found.layout, text: found.text.value, formText: found.formText.value,
                     readout: found.readout.value, hit: found.hit.value});
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}

// A readout wider than its box at the window's size shows its start, as on
// the desktop: the whole value is its tooltip and its accessible value, and
// the focused box scrolls to its end like any text box.
test('on a laptop a readout too long for its box gives its whole value on hover, on focus and to a reader', async () => {
  const view = await open(PROFILES[7]);
  try {
    await view.tick();
    const boxes = await view.page.evaluate(() => window.varnelo.layout.readoutBoxes.map((name) => {
      const box = document.getElementById(name);
      return {name, value: box.value, title: box.title, cut: box.scrollWidth > box.clientWidth};
    }));
    const cut = boxes.filter((box) => box.cut).map((box) => box.name);
    for (const name of ['Text3', 'Text5', 'Text12']) assert.ok(cut.includes(name), `${name} fits: ${cut}`);
    for (const box of boxes) {
      assert.equal(box.title, box.value, box.name);
      assert.notEqual(box.value, box.name, box.name);
    }
    for (const name of cut) {
      const box = view.page.locator('#' + name);
      const value = boxes.find((each) => each.name === name).value;
      assert.match(await box.ariaSnapshot(), new RegExp(`textbox ".*": ${value.replace(/[.+]/g, '\\$&')}$`), name);
      await box.focus();
      await view.page.keyboard.press('End');
      const scrolled = await box.evaluate((element) => element.scrollLeft + element.clientWidth >= element.scrollWidth - 1);
      assert.ok(scrolled, `${name} does not scroll to its end`);
    }
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('the measured sizes, for README', () => {
  if (process.env.VARNELO_SIZES) fs.writeFileSync(process.env.VARNELO_SIZES, JSON.stringify(measured, null, 1));
  assert.equal(measured.length, PROFILES.length);
});

// Real touch through the browser's input pipeline: synthetic events do not
// move a range input.
async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = ({x, y}) => [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let step = 1; step <= 8; ++step) {
    const at = {x: from.x + (to.x - from.x) * step / 8, y: from.y + (to.y - from.y) * step / 8};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(at)});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

test('on a phone a touch drag along a slider moves the slider, not the page', async () => {
  const view = await open(PROFILES[3]);
  try {
    const before = await view.page.evaluate(() => {
      const slider = document.getElementById('Slider5');
      slider.scrollIntoView({block: 'center'});
      const box = slider.getBoundingClientRect();
      return {scroll: window.scrollY, value: slider.valueAsNumber,
              x: box.left + box.width * slider.valueAsNumber / Number(slider.max), y: box.top + box.height / 2,
              right: box.right};
    });
    assert.equal(before.value, 5);
    // Slanted as a thumb moves on a phone held in one hand.
    await touchDrag(view.page, before, {x: before.right + 20, y: before.y + 60});
    const after = await view.page.evaluate(() => ({scroll: window.scrollY,
                                                   value: document.getElementById('Slider5').valueAsNumber}));
    assert.equal(after.value, 10, JSON.stringify({before, after}));
    assert.equal(after.scroll, before.scroll);
    await view.tick();
    assert.equal((await readouts(view.page)).Text21, '10');
  } finally {
    await view.close();
  }
});

test('the reader\'s choice of arrangement: the bar, ?layout=, kept for the next visit', async () => {
  const phone = PROFILES[3];
  const view = await open(phone);
  try {
    const layout = () => view.page.evaluate(() => document.documentElement.dataset.layout);
    assert.equal(await layout(), 'compact');
    const choice = view.page.getByRole('combobox', {name: 'Disposizione'});
    // On the phone the choice is behind "more".
    await view.page.click('#BarMore');
    assert.ok(await view.page.locator('nav#Bar #LayoutChoice').isVisible());
    await choice.selectOption('window');
    assert.equal(await layout(), 'window');
    await view.page.reload();
    await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
    assert.equal(await layout(), 'window', 'kept for the next visit');
    assert.equal(await choice.inputValue(), 'window');
    await view.page.goto(PAGE_URL + '?layout=compact');
    await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
    assert.equal(await layout(), 'compact', 'the address wins');
    const warnings = [];
    view.page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
    await view.page.goto(PAGE_URL + '?layout=%3Cbig%3E');
    await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
    assert.equal(await layout(), 'window', 'an unknown value leaves the kept choice');
    assert.match(warnings.join('\n'), /layout="<big>" non è tra auto, window, compact: resta window/);
    await choice.selectOption('auto');
    await view.page.goto(PAGE_URL);
    await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
    assert.equal(await layout(), 'compact', 'automatic again');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// The new viewport reaches the page at once; the resize event that makes it
// choose and fit again comes with a later frame. Everything must be in place
// within a second or two, however busy the machine.
async function settled(page, {width, height}, layout) {
  const state = () => page.evaluate(() => {
    const picture = document.getElementById('Picture1');
    return {
      width: window.innerWidth,
      height: window.innerHeight,
      layout: document.documentElement.dataset.layout,
      scrollWidth: document.scrollingElement.scrollWidth,
      picture: picture.getBoundingClientRect().toJSON(),
      // Inside the border, as shown: the laid out width times the window's zoom.
      inside: parseFloat(getComputedStyle(picture).width) * (parseFloat(document.getElementById('Form1').style.zoom) || 1),
      backing: picture.width,
    };
  });
  // One canvas pixel per device pixel (3 here) inside the canvas's border.
  const backingFits = (found) => Math.abs(found.backing - found.inside * 3) <= 2;
  let found;
  for (let tries = 0; tries < 40; ++tries) {
    found = await state();
    if (found.width === width && found.height === height && found.layout === layout && backingFits(found)) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {found, backingFits};
}

test('turning the phone and resizing choose and fit again at once', async () => {
  const view = await open(PROFILES[3], {fakeClock: false});
  try {
    // Until the first tick the pictures have no canvas pixels of their own.
    await view.page.waitForFunction(() => window.varnelo.stats.ticks > 0, null, {timeout: 5000});
    const steps = [
      [{width: 844, height: 390}, 'compact'], [{width: 390, height: 844}, 'compact'],
      [{width: 1366, height: 768}, 'window'], [{width: 390, height: 844}, 'compact'],
    ];
    for (const [viewport, layout] of steps) {
      await view.page.setViewportSize(viewport);
      const {found, backingFits} = await settled(view.page, viewport, layout);
      const label = `${viewport.width}x${viewport.height}`;
      assert.deepEqual([found.width, found.height], [viewport.width, viewport.height], label);
      assert.equal(found.layout, layout, label);
      assert.ok(found.scrollWidth <= viewport.width, `${label}: ${found.scrollWidth}`);
      assert.ok(found.picture.bottom <= viewport.height && found.picture.right <= viewport.width, label);
      assert.ok(backingFits(found), `${label}: ${found.backing} canvas pixels for ${found.inside}`);
    }
  } finally {
    await view.close();
  }
});

test('printed from a phone, the page is the window with its readouts on one sheet', async () => {
  const view = await open(PROFILES[3]);
  try {
    await settle(view);
    const pdf = (await view.page.pdf({printBackground: true})).toString('latin1');
    assert.equal((pdf.match(/\/Type\s*\/Page[^s]/g) || []).length, 1);
    await view.page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await view.page.emulateMedia({media: 'print'});
    const printed = await view.page.evaluate(() => ({
      bar: getComputedStyle(document.getElementById('Bar')).display,
      form: document.getElementById('Form1').getBoundingClientRect().toJSON(),
    }));
    assert.equal(printed.bar, 'none');
    // Inside the margins of A4 or Letter, either way round: 718 x 884 pixels.
    assert.ok(printed.form.width >= 0.8 * 792 && printed.form.width <= 718 && printed.form.height <= 718,
              JSON.stringify(printed.form));
    assert.equal(await view.page.evaluate(() => document.documentElement.dataset.layout), 'window');
    await view.page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(await view.page.evaluate(() => document.documentElement.dataset.layout), 'compact',
                 'back to the phone\'s arrangement after printing');
  } finally {
    await view.close();
  }
});

for (const profile of [PROFILES[3], PROFILES[7], PROFILES[0]]) {
  test(`axe-core finds no serious violation in the ${profile.layout} arrangement (${profile.name})`, async () => {
    // axe-core waits on timers of its own: the real clock.
    const view = await open(profile, {fakeClock: false});
    try {
      assert.equal(await view.page.evaluate(() => document.documentElement.dataset.layout), profile.layout);
      assert.deepEqual(await axeViolations(view.page), []);
    } finally {
      await view.close();
    }
  });
}

// The phone's bar in one row, the rest behind "more"; what stays on top of
// the column the reader's choice, kept for the next visit; the time at the
// readouts' size; a legend never broken inside its number.
test('on a phone the bar is one row, and the reader keeps the wave or the analysis on top', async () => {
  const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, ...PHONE};
  const view = await openPage(browser, {...phone, url: PAGE_URL + '?analysis=1'});
  try {
    await view.tick(2);
    const bar = () => view.page.evaluate(() => ({
      height: document.getElementById('Bar').getBoundingClientRect().height,
      shown: [...document.getElementById('Bar').children].filter((element) => getComputedStyle(element).display !== 'none'
        && element.getBoundingClientRect().width > 1).map((element) => element.id),
    }));
    const closed = await bar();
    assert.ok(closed.height <= 60, `the bar takes ${closed.height} pixels`);
    assert.deepEqual(closed.shown.filter((id) => id !== 'Notices').sort(), ['Bar-pause', 'BarMore', 'Language', 'analysisButton']);
    assert.equal(await view.page.getAttribute('#BarMore', 'aria-expanded'), 'false');
    await view.page.click('#BarMore');
    const open = await bar();
    assert.equal(await view.page.getAttribute('#BarMore', 'aria-expanded'), 'true');
    for (const id of ['LayoutChoice', 'PinnedChoice', 'Bar-step', 'Bar-copyLink']) assert.ok(open.shown.includes(id), id);

    const sizes = await view.page.evaluate(() => ({
      time: document.getElementById('Picture2').getBoundingClientRect().height,
      readout: document.getElementById('Text3').getBoundingClientRect().height,
      legends: [...document.querySelectorAll('#Picture1Area > label .entry')].map((entry) => entry.getBoundingClientRect().height),
      line: parseFloat(getComputedStyle(document.getElementById('Form1')).fontSize) * 1.25,
    }));
    assert.ok(sizes.time <= sizes.readout, `the time ${sizes.time} pixels high, a readout ${sizes.readout}`);
    assert.ok(sizes.legends.length >= 2);
    for (const height of sizes.legends) assert.ok(height <= sizes.line + 1, `a legend's entry in ${height} pixels: broken`);

    // The wave on top by default; the analysis when chosen, kept for the next visit.
    const onTop = () => view.page.evaluate(() => {
      window.scrollTo(0, document.body.scrollHeight);
      return ['Picture1Area', 'Form2'].filter((id) => Math.abs(document.getElementById(id).getBoundingClientRect().top) < 1);
    });
    assert.deepEqual(await onTop(), ['Picture1Area']);
    await view.page.selectOption('#PinnedChoice', 'analysis');
    assert.deepEqual(await onTop(), ['Form2']);
    assert.equal(await view.page.evaluate(() => window.localStorage.getItem('varnelo.pinned')), 'analysis');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
  const again = await openPage(browser, {...phone, url: PAGE_URL + '?analysis=1', stored: {'varnelo.pinned': 'analysis'}});
  try {
    assert.equal(await again.page.evaluate(() => document.documentElement.dataset.pinned), 'analysis');
  } finally {
    await again.close();
  }
  const junk = await openPage(browser, {...phone, url: PAGE_URL + '?pin=side'});
  try {
    assert.equal(await junk.page.evaluate(() => document.documentElement.dataset.pinned), 'wave');
    assert.ok(junk.warnings.some((warning) => warning.includes('"side"')), junk.warnings.join('\n'));
  } finally {
    await junk.close();
  }
});

// With the analysis open, the panel's captions and the words on its pictures
// are never smaller than the window's readouts; in the compact column at
// least 16 px, as the rest.
test('with the analysis open the panel\'s text is as large as the window\'s, on every screen', async () => {
  const found = [];
  for (const profile of PROFILES) {
    const view = await open(profile, {query: '?analysis=1'});
    try {
      await view.tick();
      const measured = await measure(view.page);
      const sizes = {panel: measured.panel.value, readout: measured.readout.value};
      found.push({name: profile.name, ...sizes});
      const label = `${profile.name}: panel ${sizes.panel}, readouts ${sizes.readout}`;
      assert.ok(Number.isFinite(sizes.panel), label);
      if (profile.layout === 'compact') assert.ok(sizes.panel >= 16, label);
      else assert.ok(sizes.panel >= sizes.readout - 0.01, label);
      // The words inside the pictures too: the font they are painted in, where the canvas is shown.
      const pictures = await view.page.evaluate(() => ['Picture4', 'Picture5', 'Picture6', 'Picture7'].map((id) =>
        ({id, px: Number(document.getElementById(id).dataset.fontPx)})));
      for (const picture of pictures) {
        const said = `${label}: ${picture.id} words at ${picture.px} px`;
        if (profile.layout === 'compact') assert.ok(picture.px >= 16, said);
        else assert.ok(picture.px >= sizes.readout - 0.01, said);
      }
    } finally {
      await view.close();
    }
  }
  if (process.env.VARNELO_PANEL_SIZES) fs.writeFileSync(process.env.VARNELO_PANEL_SIZES, JSON.stringify(found, null, 1));
});
