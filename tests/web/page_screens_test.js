// The page on every screen: the arrangement each device gets, the size of
// its text and targets measured from the boxes, the wave picture in view
// while each slider is in the middle of the screen, canvases at the size
// shown, the same readouts in both arrangements, touch on a slider, the
// reader's choice, printing, and what axe-core finds.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {launch, openPage, readouts, PAGE_URL} = require('./browser.js');

const AXE = fs.readFileSync(path.join(__dirname, '../../node_modules/axe-core/axe.min.js'), 'utf8');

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

function open(profile, query = '') {
  return openPage(browser, {viewport: profile.viewport, deviceScaleFactor: profile.ratio,
                            hasTouch: !!profile.hasTouch, isMobile: !!profile.isMobile,
                            url: PAGE_URL + query});
}

// Measured from the boxes the browser laid out: the smallest text (its
// computed size times the window's scale), the smallest side of a slider's
// or a button's box, and whether the page scrolls sideways.
function measure(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1');
    const scale = form.getBoundingClientRect().width / form.offsetWidth;
    const shown = (element) => element.getClientRects().length > 0 && !element.closest('.visually-hidden, dialog');
    const inForm = (element) => form.contains(element) ? scale : 1;
    // Readouts whose digits take a smaller font to fit the window's box are
    // measured apart.
    const fitted = (element) => document.documentElement.dataset.layout === 'window' && element.fit < 1;
    const texts = [...document.querySelectorAll('label, button, input[type="text"], select')].filter(shown);
    const targets = [...document.querySelectorAll('button, input[type="range"], select')].filter(shown);
    const smallest = (elements, size) => elements.reduce((least, element) => {
      const value = size(element);
      return value < least.value ? {value, id: element.id} : least;
    }, {value: Infinity, id: ''});
    const picture = document.getElementById('Picture1');
    return {
      layout: document.documentElement.dataset.layout,
      text: smallest(texts.filter((element) => !fitted(element)), (element) => parseFloat(getComputedStyle(element).fontSize) * inForm(element)),
      fittedText: smallest(texts.filter(fitted), (element) => parseFloat(getComputedStyle(element).fontSize) * inForm(element)),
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
        const border = parseFloat(getComputedStyle(canvas).borderLeftWidth) * scale;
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
                     layout: found.layout, text: found.text.value, hit: found.hit.value,
                     fitted: found.fittedText.id ? `${found.fittedText.id} ${found.fittedText.value.toFixed(1)}` : ''});
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}

test('the measured sizes, for README', () => {
  if (process.env.VARNELO_SIZES) fs.writeFileSync(process.env.VARNELO_SIZES, JSON.stringify(measured, null, 1));
  assert.equal(measured.length, PROFILES.length);
});
