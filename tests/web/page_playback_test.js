// How the wave moves on the page: stepped at the speed's interval or smooth at
// every animation frame, the speed from the bar, the keys and a link's setup,
// and one period of the wave picture exported as an animated GIF.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const {PAGE_URL, launch, openPage, tickCounter, printedOn, axeViolations} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const time = async (page) => (await printedOn(page, 'Picture2')).trim();
const chosen = (page) => page.evaluate(() => ({motion: window.varneloState.get('motion'), speed: window.varneloState.get('speed'),
                                                 pressed: document.getElementById('Bar-motion').getAttribute('aria-pressed'),
                                                 shown: document.getElementById('Bar-speed').value}));
const kept = (page) => page.evaluate(() => ({motion: localStorage.getItem('varnelo.motion'), speed: localStorage.getItem('varnelo.speed')}));
// The time readout's number, whatever the mark before it and the decimal separator.
const seconds = (text) => Number(text.replace(/^\S*\s/, '').replace(',', '.').match(/[\d.]+(e[-+]?\d+)?/i)[0]);

test('smooth motion draws at every animation frame: the time moves between ticks and the counter keeps the window\'s pace', async () => {
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window&motion=smooth'});
  try {
    const {page} = view;
    await page.clock.runFor(300);
    const framesBefore = await page.evaluate(() => window.varnelo.stats.frames);
    const counter = await tickCounter(page);
    const times = [];
    for (let step = 0; step < 6; ++step) {
      await page.clock.runFor(50);
      times.push(await time(page));
    }
    const frames = await page.evaluate(() => window.varnelo.stats.frames) - framesBefore;
    assert.ok(frames >= 15, `${frames} frames in 300 ms`);
    assert.equal(await page.evaluate(() => window.varnelo.stats.ticks), 0, 'no stepped tick');
    // Six readings 50 ms apart: six different times, rising, one tick's worth in all.
    assert.equal(new Set(times).size, 6, times.join(' | '));
    const values = times.map(seconds);
    for (let i = 1; i < values.length; ++i) assert.ok(values[i] > values[i - 1], times.join(' | '));
    assert.equal(await tickCounter(page) - counter, 1);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// The time readout's text, which a reader's tools read, follows smooth
// motion at the window's own pace, not at every frame, and settles on the
// time shown once the wave stands still.
test('smooth motion rewrites the time readout\'s text no oftener than the window ticks, and its last time lands', async () => {
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window&motion=smooth'});
  try {
    const {page} = view;
    await page.clock.runFor(300);
    await page.evaluate(() => {
      window.timeWrites = 0;
      new MutationObserver((changes) => { window.timeWrites += changes.length; })
        .observe(document.getElementById('Picture2'), {characterData: true, subtree: true, childList: true});
    });
    const framesBefore = await page.evaluate(() => window.varnelo.stats.frames);
    await page.clock.runFor(1200);
    const frames = await page.evaluate(() => window.varnelo.stats.frames) - framesBefore;
    const writes = await page.evaluate(() => window.timeWrites);
    assert.ok(frames >= 60, `${frames} frames`);
    assert.ok(writes >= 3 && writes <= 5, `${writes} rewrites of the time in 1.2 s`);
    await page.keyboard.press('p');
    await page.clock.runFor(400);
    const said = await page.evaluate(() => document.getElementById('Picture2').textContent);
    assert.equal(said, await time(page));
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// Each speed's step: the ticks of 2.4 s stepped, and the mark before the time.
const SPEEDS = [
  {code: '0.25', ticks: 2, mark: '×¼ '},
  {code: '0.5', ticks: 4, mark: '×½ '},
  {code: '1', ticks: 8, mark: ''},
  {code: '2', ticks: 16, mark: '×2 '},
];
for (const {code, ticks, mark} of SPEEDS) {
  test(`stepped at ×${code}: ${ticks} ticks in 2.4 s, the time marked "${mark.trim()}"`, async () => {
    const view = await openPage(browser, {stored: {'varnelo.speed': code}});
    try {
      const {page} = view;
      await view.tick(2);
      const counter = await tickCounter(page);
      await page.clock.runFor(2400);
      assert.equal(await tickCounter(page) - counter, ticks);
      const shown = await time(page);
      assert.ok(mark ? shown.startsWith(mark) : /^\d/.test(shown), shown);
      assert.deepEqual(await chosen(page), {motion: 'stepped', speed: code, pressed: 'false', shown: code});
    } finally {
      await view.close();
    }
  });
}

test('a change of speed or motion goes on from where the wave stands', async () => {
  const view = await openPage(browser);
  try {
    const {page} = view;
    await view.tick(5);
    const counter = await tickCounter(page);
    await page.selectOption('#Bar-speed', '2');
    assert.equal(await tickCounter(page), counter, 'no restart');
    await page.clock.runFor(300);
    assert.equal(await tickCounter(page), counter + 2, 'two ticks of 150 ms');

    // Smooth from here: the time goes on rising from the tick shown.
    const before = seconds(await time(page));
    await page.click('#Bar-motion');
    await page.clock.runFor(100);
    const during = seconds(await time(page));
    assert.ok(during > before && during < before + 0.02, `${before} then ${during}`);
    // Slower while smooth: the time neither jumps back nor restarts.
    await page.selectOption('#Bar-speed', '0.25');
    await page.clock.runFor(20);
    const slower = seconds(await time(page));
    assert.ok(slower >= during && slower < during + 0.005, `${during} then ${slower}`);
    assert.ok(await tickCounter(page) >= counter + 2);
    // Stepped again: the next tick is the one after the counter shown.
    const shownCounter = await tickCounter(page);
    await page.click('#Bar-motion');
    await page.clock.runFor(1200);
    assert.equal(await tickCounter(page), shownCounter + 1);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('pause stops the frames; one step moves one tick; resuming goes on from it', async () => {
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window&motion=smooth'});
  try {
    const {page} = view;
    await page.clock.runFor(500);
    await page.keyboard.press('P');
    const frames = await page.evaluate(() => window.varnelo.stats.frames);
    const shown = await time(page);
    await page.clock.runFor(1000);
    assert.equal(await page.evaluate(() => window.varnelo.stats.frames), frames);
    assert.equal(await time(page), shown);
    const counter = await tickCounter(page);
    await page.keyboard.press('N');
    assert.equal(await tickCounter(page), counter + 1);
    await page.keyboard.press('P');
    await page.clock.runFor(100);
    const resumed = seconds(await time(page));
    assert.ok(resumed > (counter + 1) / 100 && resumed < (counter + 2) / 100, `${resumed} after counter ${counter + 1}`);
  } finally {
    await view.close();
  }
});

for (const motion of ['stepped', 'smooth']) {
  test(`paused (${motion}), a new speed marks the time shown at once, the same moment`, async () => {
    const view = await openPage(browser, {url: PAGE_URL + `?layout=window&motion=${motion}`});
    try {
      const {page} = view;
      await page.clock.runFor(450);
      await page.keyboard.press('P');
      const shown = await time(page);
      const counter = await tickCounter(page);
      await page.keyboard.press('-');
      assert.equal(await time(page), '×½ ' + shown);
      await page.keyboard.press('+');
      assert.equal(await time(page), shown);
      assert.equal(await tickCounter(page), counter);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}

test('the motion is kept; ?motion= is for the visit; a value the page does not know is said and the default stands', async () => {
  const view = await openPage(browser);
  try {
    assert.deepEqual(await chosen(view.page), {motion: 'stepped', speed: '1', pressed: 'false', shown: '1'});
    await view.page.click('#Bar-motion');
    await view.page.selectOption('#Bar-speed', '0.5');
    assert.deepEqual(await chosen(view.page), {motion: 'smooth', speed: '0.5', pressed: 'true', shown: '0.5'});
    assert.deepEqual(await kept(view.page), {motion: 'smooth', speed: '0.5'});
    // The default again is kept as no choice.
    await view.page.click('#Bar-motion');
    assert.equal((await kept(view.page)).motion, null);
  } finally {
    await view.close();
  }
  const again = await openPage(browser, {stored: {'varnelo.motion': 'smooth', 'varnelo.speed': '2'}});
  try {
    assert.deepEqual(await chosen(again.page), {motion: 'smooth', speed: '2', pressed: 'true', shown: '2'});
  } finally {
    await again.close();
  }
  const bad = await openPage(browser, {url: PAGE_URL + '?layout=window&motion=jerky',
                                       stored: {'varnelo.speed': '3'}});
  try {
    assert.deepEqual(await chosen(bad.page), {motion: 'stepped', speed: '1', pressed: 'false', shown: '1'});
    assert.ok(bad.warnings.includes('motion="jerky" non è tra stepped, smooth: resta stepped'), bad.warnings.join('\n'));
    assert.ok(bad.warnings.some((line) => line.includes('speed') && line.includes('"3"')), bad.warnings.join('\n'));
    assert.deepEqual(bad.problems, []);
    const counter = await tickCounter(bad.page);
    await bad.tick(4);
    assert.equal(await tickCounter(bad.page), counter + 4);
  } finally {
    await bad.close();
  }
});

test('a link\'s speed is for the visit, and the setup copied carries the speed shown', async () => {
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window#f=4&speed=0.5', stored: {'varnelo.speed': '2'}});
  try {
    const {page} = view;
    assert.equal((await chosen(page)).speed, '0.5');
    assert.equal((await kept(page)).speed, '2', 'the reader\'s own choice stays kept');
    await view.tick(2);
    assert.ok((await time(page)).startsWith('×½ '));
    await page.keyboard.press('+');
    await page.clock.runFor(600);
    assert.equal((await chosen(page)).speed, '1');
    assert.equal(await page.evaluate(() => window.varnelo.teacher.setupText()), 'f=4&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm');
    await page.keyboard.press('-');
    await page.keyboard.press('-');
    await page.clock.runFor(600);
    assert.match(await page.evaluate(() => window.location.hash), /&speed=0\.25$/);
    // A setup that says no speed leaves the speed alone.
    await page.evaluate(() => window.varnelo.teacher.applySetup('f=5'));
    assert.equal((await chosen(page)).speed, '0.25');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('keys: M the motion, - slower, + and = faster, within the speeds; not with Ctrl, nor in a dialog', async () => {
  const view = await openPage(browser);
  try {
    const {page} = view;
    const presses = [
      ['m', 'smooth', '1'], ['M', 'stepped', '1'], ['-', 'stepped', '0.5'], ['-', 'stepped', '0.25'],
      ['-', 'stepped', '0.25'], ['=', 'stepped', '0.5'], ['+', 'stepped', '1'], ['+', 'stepped', '2'],
      ['+', 'stepped', '2'], ['Control+m', 'stepped', '2'], ['Control+-', 'stepped', '2'],
    ];
    for (const [key, motion, speed] of presses) {
      await page.keyboard.press(key);
      const now = await chosen(page);
      assert.deepEqual([now.motion, now.speed], [motion, speed], `after ${key}`);
    }
    await page.evaluate(() => document.getElementById('Info').showModal());
    await page.keyboard.press('m');
    assert.equal((await chosen(page)).motion, 'stepped', 'a dialog is open');
  } finally {
    await view.close();
  }
});

// Exports a GIF with the bar's button and hands the file to Chromium's own
// decoder, not the writer's code: in the page, gifFrame(i) is frame i's pixels.
async function exportAndDecode(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), (async () => {
    await page.click(button);
    assert.equal(await page.isVisible('#Bar-gifProgress'), true);
    for (let i = 0; i < 80 && await page.evaluate(() => window.varnelo.playback.making()); ++i) await page.clock.runFor(1);
  })()]);
  assert.match(download.suggestedFilename(), /^.*\d.*\.gif$/);
  assert.equal(await page.isVisible('#Bar-gifProgress'), false);
  const base64 = fs.readFileSync(await download.path()).toString('base64');
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const decoder = new ImageDecoder({data: bytes, type: 'image/gif'});
    await decoder.completed;
    await decoder.tracks.ready;
    const track = decoder.tracks.selectedTrack;
    const canvas = document.createElement('canvas');
    window.gifFrame = async (frameIndex) => {
      const {image} = await decoder.decode({frameIndex});
      canvas.width = image.displayWidth;
      canvas.height = image.displayHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, canvas.width, canvas.height);
    };
    const first = await window.gifFrame(0);
    return {frames: track.frameCount, repetitions: track.repetitionCount, size: [first.width, first.height]};
  }, base64);
}

test('the GIF is one period of the wave picture as the page paints it: 36 frames, looping, the canvas\'s size', async () => {
  // At f = 4 the first frame's instant, 4 periods, is t = 1, the counter 100 shown.
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window&profile=projector#f=4&pause=100', deviceScaleFactor: 2});
  try {
    const {page} = view;
    // The wave canvas's pixels, kept in the page under a name: what differs from them.
    const keepCanvas = (name) => page.evaluate((name) => {
      const canvas = document.getElementById('Picture1');
      window[name] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      return [canvas.width, canvas.height];
    }, name);
    const size = await keepCanvas('shown');
    const timeShown = await time(page);
    const gif = await exportAndDecode(page, '#Bar-exportGif');
    await keepCanvas('after');
    assert.equal(await page.evaluate(() => window.shown.data.every((value, at) => value === window.after.data[at])), true,
                 'the canvas shows the tick it showed');
    assert.equal(await time(page), timeShown);

    // How many of the frame's pixel bytes differ from the canvas shown.
    const decoded = await page.evaluate(async () => {
      const differing = async (frameIndex) => {
        const {data} = await window.gifFrame(frameIndex);
        return window.shown.data.reduce((count, value, at) => count + (value !== data[at]), 0);
      };
      return {first: await differing(0), quarter: await differing(9)};
    });
    assert.equal(gif.frames, 36);
    assert.equal(gif.repetitions, Infinity);
    assert.deepEqual(gif.size, size);
    assert.equal(decoded.first, 0, 'the first frame is the canvas at t = 1');
    assert.ok(decoded.quarter > 100, 'a quarter period on, the wave has moved');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('the window\'s GIF is the whole window as its picture is saved, every picture and the time at each frame\'s instant', async () => {
  // At f = 4 the first frame's instant is t = 1, the counter 100 shown: the window as saved.
  // At a pixel ratio of 2 the window is painted at twice its size, as the wave picture is.
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window#f=4&eoy=5&delta=90&pause=100', deviceScaleFactor: 2});
  try {
    const {page} = view;
    const keepWindow = (name) => page.evaluate((name) => {
      const canvas = window.varnelo.teacher.windowPicture({}, 2);
      window[name] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      return [canvas.width, canvas.height];
    }, name);
    const size = await keepWindow('shown');
    const timeShown = await time(page);
    const gif = await exportAndDecode(page, '#Bar-exportWindowGif');
    await keepWindow('after');
    assert.equal(await page.evaluate(() => window.shown.data.every((value, at) => value === window.after.data[at])), true,
                 'the window shows the tick it showed');
    assert.equal(await time(page), timeShown);

    const decoded = await page.evaluate(async () => {
      const differing = (data) => window.shown.data.reduce((count, value, at) => count + (value !== data[at]), 0);
      // A frame of more than 256 colours keeps its 256 most frequent ones
      // exactly: the pixels of those that differ, and the pixels of the others.
      const shownColour = (at) => window.shown.data[4 * at] << 16 | window.shown.data[4 * at + 1] << 8 | window.shown.data[4 * at + 2];
      const pixelCount = window.shown.data.length / 4;
      const counts = new Map();
      for (let at = 0; at < pixelCount; ++at) counts.set(shownColour(at), (counts.get(shownColour(at)) || 0) + 1);
      const kept = new Set([...counts].sort((a, b) => b[1] - a[1] || a[0] - b[0]).slice(0, 256).map(([colour]) => colour));
      const againstPalette = (data) => {
        let keptDiffering = 0;
        let others = 0;
        for (let at = 0; at < pixelCount; ++at) {
          if (!kept.has(shownColour(at))) ++others;
          else if (data[4 * at] !== window.shown.data[4 * at] || data[4 * at + 1] !== window.shown.data[4 * at + 1] ||
                   data[4 * at + 2] !== window.shown.data[4 * at + 2]) ++keptDiffering;
        }
        return {keptDiffering, othersShare: others / pixelCount};
      };
      // Where the time readout stands in the window, in the picture's pixels.
      const form = document.getElementById('Form1').getBoundingClientRect();
      const box = document.getElementById('Picture2').getBoundingClientRect();
      const scale = form.width / window.shown.width;
      const inTime = (data) => {
        let count = 0;
        for (let y = Math.floor((box.top - form.top) / scale); y < (box.bottom - form.top) / scale; ++y)
          for (let x = Math.floor((box.left - form.left) / scale); x < (box.right - form.left) / scale; ++x) {
            const at = 4 * (y * window.shown.width + x);
            count += data[at] !== window.shown.data[at];
          }
        return count;
      };
      const first = (await window.gifFrame(0)).data;
      const quarter = (await window.gifFrame(9)).data;
      return {first: againstPalette(first), quarter: differing(quarter), quarterTime: inTime(quarter)};
    });
    assert.equal(gif.frames, 36);
    assert.equal(gif.repetitions, Infinity);
    assert.deepEqual(gif.size, size);
    assert.deepEqual(size, [2 * 792, 2 * 573]);
    assert.equal(decoded.first.keptDiffering, 0, 'the first frame is the window at t = 1, in the colours a GIF keeps');
    assert.ok(decoded.first.othersShare < 0.02, `${decoded.first.othersShare} of the pixels in colours beyond the frame's 256`);
    assert.ok(decoded.quarter > 100, 'a quarter period on, the pictures have moved');
    assert.ok(decoded.quarterTime > 0, 'and the time readout says when');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('a GIF the writer refuses is said, and nothing is downloaded', async () => {
  const view = await openPage(browser, {url: PAGE_URL + '?layout=window#pause=3'});
  try {
    const {page} = view;
    const downloads = [];
    page.on('download', (download) => downloads.push(download));
    // Wider than a GIF can be.
    await page.evaluate(() => { document.getElementById('Picture1').width = 70000; });
    await page.click('#Bar-exportGif');
    await page.clock.runFor(500);
    assert.equal(await page.textContent('#Message'),
                 'Dimensioni dell\'animazione non valide: larghezza e altezza vanno da 1 a 65535 pixel');
    assert.deepEqual(downloads, []);
    assert.equal(await page.evaluate(() => window.varnelo.playback.making()), false);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
               url: PAGE_URL + '?layout=compact'};
for (const [arrangement, options] of [['window', {}], ['compact', PHONE]]) {
  for (const language of ['it', 'en']) {
    test(`the motion and speed controls are named, labelled and clean for axe-core (${arrangement}, ${language})`, async () => {
      const url = (options.url || PAGE_URL + '?layout=window') + `&lang=${language}`;
      const view = await openPage(browser, {...options, url, fakeClock: false});
      try {
        const {page} = view;
        if (arrangement === 'compact') await page.click('#BarMore');
        const names = {it: ['Fluido', 'Velocità', 'Esporta GIF (un periodo dell\'onda)'],
                       en: ['Smooth', 'Speed', 'Export GIF (one period of the wave)']}[language];
        const motion = page.getByRole('button', {name: names[0], exact: true});
        assert.equal(await motion.getAttribute('id'), 'Bar-motion');
        assert.equal(await motion.getAttribute('aria-pressed'), 'false');
        assert.equal(await page.getByRole('combobox', {name: names[1], exact: true}).getAttribute('id'), 'Bar-speed');
        assert.ok(await page.getByRole('button', {name: names[2], exact: true}).isVisible());
        assert.match(await page.getAttribute('#Bar-speed', 'aria-description'), language === 'it' ? /Velocità del tempo simulato/ : /Speed of the simulated time/);
        assert.deepEqual(await page.$$eval('#Bar-speed option', (options) => options.map((option) => option.textContent)),
                         ['×¼', '×½', '×1', '×2']);
        assert.deepEqual(await axeViolations(page), []);
      } finally {
        await view.close();
      }
    });
  }
}
