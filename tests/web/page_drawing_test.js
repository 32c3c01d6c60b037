// What the page's canvases show: the blue magnetic vectors with "CE" and
// "CE-CM", the polarization figure, crisp lines at every device pixel ratio,
// and the whole window on small and large viewports.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, readouts, pixelsWhere, pixelRow, tickCounter} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('"CE" hides the blue magnetic vectors at the next tick and "CE-CM" brings them back', async () => {
  const view = await openPage(browser);
  try {
    // Half a second of simulated time: the wave has entered the medium far
    // enough for magnetic vectors behind its front.
    await view.tick(50);
    const blue = async () => (await pixelsWhere(view.page, 'Picture1', 'blue')).length;
    const red = async () => (await pixelsWhere(view.page, 'Picture1', 'red')).length;
    assert.ok(await blue() > 100, 'blue vectors drawn with both fields');

    await view.page.click('#Command4');
    assert.ok(await blue() > 100, 'nothing changes before the next tick');
    await view.tick();
    assert.equal(await blue(), 0);
    assert.ok(await red() > 100, 'red vectors stay');
    const texts = await readouts(view.page);
    assert.equal(texts.Text24, '0,0143205962350182', 'Hoy is still computed');

    // "CE" then "CE-CM" before the next tick leaves the magnetic vectors drawn.
    await view.page.click('#Command4');
    await view.page.click('#Command1');
    await view.tick();
    assert.ok(await blue() > 100);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// Picture3 is 133 pixels square inside its border; the figure is centred on
// (1000, 1000) twips at 150 twips per V/m.
const CENTRE = 1000 / 15;
const AMPLITUDE_PIXELS = 5 * 150 / 15;

test('the polarization view draws a vertical line at the start and a circle after "POL.CIR. destrogira"', async () => {
  const view = await openPage(browser);
  try {
    await view.tick();
    const line = await pixelsWhere(view.page, 'Picture3', 'red');
    assert.ok(line.length >= 2 * AMPLITUDE_PIXELS - 2, `${line.length} red pixels`);
    for (const {x, y} of line) {
      assert.ok(Math.abs(x + 0.5 - CENTRE) <= 1, `red pixel at ${x},${y} off the vertical line`);
      assert.ok(Math.abs(y + 0.5 - CENTRE) <= AMPLITUDE_PIXELS + 1.5, `red pixel at ${x},${y} beyond Eox`);
    }

    await view.page.click('#Command6');
    await view.tick();
    const circle = await pixelsWhere(view.page, 'Picture3', 'red');
    const quadrants = new Set();
    for (const {x, y} of circle) {
      const dx = x + 0.5 - CENTRE;
      const dy = y + 0.5 - CENTRE;
      const radius = Math.hypot(dx, dy);
      // A fifteen-sided polygon: its sides come in to cos(12°) of the radius.
      assert.ok(radius >= AMPLITUDE_PIXELS * Math.cos(Math.PI / 15) - 1.5 && radius <= AMPLITUDE_PIXELS + 1.5,
                `red pixel at ${x},${y} is ${radius.toFixed(1)} px from the centre`);
      quadrants.add(`${Math.sign(Math.round(dx))},${Math.sign(Math.round(dy))}`);
    }
    assert.ok(circle.length > 2 * Math.PI * AMPLITUDE_PIXELS * 0.6, `${circle.length} red pixels`);
    for (const quadrant of ['1,1', '1,-1', '-1,1', '-1,-1']) assert.ok(quadrants.has(quadrant), quadrant);
  } finally {
    await view.close();
  }
});

// Across the vertical white x axis of the wave view (2500 twips from the
// left, from 500 to 2500 twips down), one CSS pixel of white and nothing
// half-drawn beside it.
function acrossTheXAxis(page, ratio) {
  const axis = Math.floor((2500 / 15) * ratio);
  return pixelRow(page, 'Picture1', Math.floor((800 / 15) * ratio), axis - 4, axis + 4);
}

for (const ratio of [1, 1.5, 2, 3]) {
  test(`at a device pixel ratio of ${ratio} the canvases have a pixel per device pixel and crisp lines`, async () => {
    const view = await openPage(browser, {deviceScaleFactor: ratio});
    try {
      await view.tick();
      const sizes = await view.page.evaluate(() => ['Picture1', 'Picture2', 'Picture3'].map((id) => {
        const canvas = document.getElementById(id);
        return {id, width: canvas.width, height: canvas.height,
                cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight};
      }));
      // The whole number of device pixels at or below the size shown: never shrunk to fit.
      for (const size of sizes) {
        assert.equal(size.width, Math.floor(size.cssWidth * ratio + 1e-6), size.id);
        assert.equal(size.height, Math.floor(size.cssHeight * ratio + 1e-6), size.id);
      }
      const seen = await acrossTheXAxis(view.page, ratio);
      const white = seen.filter((pixel) => pixel === '255,255,255').length;
      assert.equal(white, Math.max(1, Math.round(ratio)), seen.join(' | '));
      assert.ok(seen.every((pixel) => pixel === '255,255,255' || pixel === '192,192,192'), seen.join(' | '));
    } finally {
      await view.close();
    }
  });
}

async function windowBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('Form1').getBoundingClientRect();
    // The window must fit; the tools' bar under it may be scrolled to.
    const screen = document.getElementById('Screen').getBoundingClientRect();
    return {width: box.width, height: box.height, left: box.left, top: box.top,
            scrollWidth: Math.max(screen.right, document.scrollingElement.scrollWidth), scrollHeight: screen.bottom,
            canvas: document.getElementById('Picture1').width};
  });
}

test('the window scales to fill the viewport below the bar, up as well as down, its canvases at the size shown', async () => {
  const viewports = [[1600, 1000], [792, 601], [2400, 900], [640, 480], [1024, 400]];
  for (const [width, height] of viewports) {
    const scale = Math.min(width / 792, (height - 28) / 573);
    const view = await openPage(browser, {viewport: {width, height}});
    try {
      await view.tick();
      const box = await windowBox(view.page);
      const label = `${width}x${height}`;
      assert.ok(Math.abs(box.width - 792 * scale) < 0.5, `${label}: ${box.width}`);
      assert.ok(Math.abs(box.height - 573 * scale) < 0.5, `${label}: ${box.height}`);
      assert.ok(Math.abs(box.top - 28) < 0.5, `${label}: below the bar at ${box.top}`);
      assert.ok(box.scrollWidth <= width && box.scrollHeight <= height, `${label}: scrolls ${box.scrollWidth}x${box.scrollHeight}`);
      assert.equal(box.canvas, Math.floor(381 * scale + 1e-6), label);
    } finally {
      await view.close();
    }
  }
});

test('a resize repaints the same picture at the new size at once, before the next tick', async () => {
  const view = await openPage(browser);
  try {
    await view.tick(50);
    const before = (await pixelsWhere(view.page, 'Picture1', 'red')).length;
    await view.page.setViewportSize({width: 640, height: 480});
    // Fitted into the smaller viewport, the canvas holds fewer pixels.
    await view.page.waitForFunction(() => document.getElementById('Picture1').width < 381, null, {timeout: 5000});
    const after = (await pixelsWhere(view.page, 'Picture1', 'red')).length;
    assert.ok(after > before / 2 && after < before, `${before} red pixels, then ${after}`);
    assert.equal(await tickCounter(view.page), 50);
  } finally {
    await view.close();
  }
});

test('a resize to a few pixels and back, and rapid clicks, leave the page ticking', async () => {
  const view = await openPage(browser);
  try {
    await view.tick();
    await view.page.setViewportSize({width: 3, height: 2});
    await view.tick(2);
    await view.page.setViewportSize({width: 1280, height: 601});
    for (let i = 0; i < 20; ++i) {
      await view.page.click(['#Command4', '#Command1', '#Command3', '#Command6', '#Command10'][i % 5]);
    }
    await view.tick(2);
    assert.equal(await tickCounter(view.page), 2);
    const box = await windowBox(view.page);
    assert.equal(box.width, 792);
    assert.equal(box.canvas, 381);
    assert.ok((await pixelsWhere(view.page, 'Picture1', 'red')).length > 0);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});
