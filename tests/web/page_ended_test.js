// The page after End: it says, in the page's language, that the program has
// ended and how to start it again; a screen reader is told; the restart
// control brings the ticking window back.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {PAGE_URL, launch, openPage, readouts, tickCounter, settles} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const LANGUAGES = [
  {lang: 'it', ended: /^Il programma è terminato.*Per ricominciare premi «Ricomincia» oppure ricarica la pagina\.$/,
   restart: 'Ricomincia'},
  {lang: 'en', ended: /^The program has ended.*To start again, press “Start again” or reload the page\.$/,
   restart: 'Start again'},
];

for (const {lang, ended, restart} of LANGUAGES) {
  test(`after End the page says so in ${lang}, tells a screen reader and restarts with its control`, async () => {
    const view = await openPage(browser);
    try {
      await view.page.evaluate((code) => window.varneloState.set('language', code, {remember: false}), lang);
      await view.tick(3);
      // Nothing is said while the program runs.
      assert.equal(await view.page.getByRole('status').textContent(), '');
      assert.equal(await view.page.getByRole('button', {name: restart}).count(), 0);

      await view.page.click('#Command2');
      const status = view.page.getByRole('status');
      assert.match(await status.textContent(), ended);
      assert.equal(await status.getAttribute('aria-live'), 'polite');
      assert.equal(await status.evaluate((element) => element.closest('#Form1')), null, 'the message is inside the window');
      assert.ok(await status.isVisible());
      // The accessibility tree holds the message as a status and the control as a button.
      const tree = await view.page.locator('body').ariaSnapshot();
      const said = tree.split('\n').find((line) => line.trim().startsWith('- status:'));
      assert.ok(said && said.includes(await status.textContent()), tree);
      const control = view.page.getByRole('button', {name: restart});
      assert.ok(await control.isVisible());
      assert.ok(await control.evaluate((element) => element === document.activeElement), 'focus stays behind');
      // End twice says it once.
      await view.page.evaluate(() => window.varnelo.module.ccall('varnelo_click', 'number', ['string'], ['Command2']));
      assert.match(await status.textContent(), ended);
      await view.tick(3);
      assert.equal(await tickCounter(view.page), 3);

      await control.click();
      await view.page.waitForSelector('html[data-shown]', {state: 'attached', timeout: 10000});
      await view.page.clock.runFor(1);
      await view.page.waitForSelector('html[data-ready]', {state: 'attached', timeout: 10000});
      assert.equal(await view.page.getByRole('status').textContent(), '');
      assert.equal(await view.page.getByRole('button', {name: restart}).count(), 0);
      await view.tick(2);
      assert.equal(await tickCounter(view.page), 2);
      assert.notEqual((await readouts(view.page)).Text1, 'Text1');
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}

// What the page shows and holds, to tell whether anything answered.
function state(page) {
  return page.evaluate(() => ({
    counter: window.varnelo.module._varnelo_tick_counter(),
    sliders: window.varnelo.layout.sliders.map(({name}) => document.getElementById(name).valueAsNumber),
    readouts: window.varnelo.layout.readoutBoxes.map((name) => document.getElementById(name).value),
    address: window.location.href,
    paused: window.varnelo.teacher.isPaused(),
    dialog: document.querySelector('dialog[open]') !== null,
    layout: document.documentElement.dataset.layout,
    language: document.documentElement.lang,
  }));
}

// Every control of the window and every tool of the bar, by id, with where a
// click lands on it (a slider's far end moves it).
function controlsAndTools(page) {
  return page.evaluate(() => [...document.querySelectorAll('#Form1 button, #Form1 input, #Form1 canvas, #Bar button, #Bar select')]
    .filter((element) => !element.closest('#Notices'))
    .map((element) => {
      const box = element.getBoundingClientRect();
      const far = element.type === 'range' ? 0.95 : 0.5;
      return {id: element.id, x: box.left + box.width * far, y: box.top + box.height / 2};
    }));
}

test('after End no control, key or tool of the bar answers, and none takes the focus', async () => {
  const view = await openPage(browser);
  const downloads = [];
  view.page.on('download', (download) => downloads.push(download.suggestedFilename()));
  try {
    await view.tick(2);
    await view.page.click('#Command2');
    const targets = await controlsAndTools(view.page);
    assert.ok(targets.length >= 11 + 9 + 6 + 2, targets.map((target) => target.id).join(' '));
    const before = await state(view.page);
    const attempts = [
      ...targets.map((target) => ({what: `a click on ${target.id}`, act: () => view.page.mouse.click(target.x, target.y)})),
      ...['p', 'n', 'P', 'N'].map((key) => ({what: `the key ${key}`, act: () => view.page.keyboard.press(key)})),
      // The address takes it; the window does not.
      {what: 'a setup in the address', act: () => view.page.evaluate(() => { window.location.hash = 'f=9&pause=7'; }),
       typed: true},
    ];
    for (const {what, act, typed} of attempts) {
      await act();
      await view.tick(2);
      const after = await state(view.page);
      if (typed) after.address = before.address;
      assert.deepEqual(after, before, what);
    }
    for (const target of targets) {
      const focused = await view.page.evaluate((id) => {
        document.getElementById(id).focus();
        return document.activeElement.id === id;
      }, target.id);
      assert.equal(focused, false, `${target.id} takes the focus`);
    }
    assert.deepEqual(downloads, []);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('the restart runs, even when the window was paused or stepped before End', async () => {
  for (const pausing of ['P', 'N']) {
    const view = await openPage(browser);
    try {
      await view.tick(3);
      await view.page.keyboard.press(pausing);
      assert.match(await view.page.evaluate(() => window.location.hash), /pause=/, pausing);
      await view.page.click('#Command2');
      await view.page.click('#Restart');
      await view.page.waitForSelector('html[data-shown]', {state: 'attached', timeout: 10000});
      await view.page.clock.runFor(1);
      await view.page.waitForSelector('html[data-ready]', {state: 'attached', timeout: 10000});
      await view.tick(2);
      assert.equal(await tickCounter(view.page), 2, pausing);
      assert.equal(await view.page.evaluate(() => window.varnelo.teacher.isPaused()), false, pausing);
      assert.doesNotMatch(await view.page.evaluate(() => window.location.hash), /pause=/, pausing);
      assert.deepEqual(view.problems, [], pausing);
    } finally {
      await view.close();
    }
  }
});

// A notice takes a row of the bar: the window, fitted below, loses nothing to it.
const NOTICES = [
  {what: 'End', notice: '#Ended', hash: '', show: (page) => page.click('#Command2')},
  {what: 'a setup message', notice: '#Message', hash: '#bogus=1&f=5', show: async () => {}},
];
const ARRANGEMENTS = [
  {layout: 'window', viewport: {width: 1366, height: 768}},
  {layout: 'compact', viewport: {width: 390, height: 844}},
];

for (const {what, notice, hash, show} of NOTICES) {
  for (const {layout, viewport} of ARRANGEMENTS) {
    test(`${what} in the ${layout} arrangement sits in the bar, above the window, and covers none of its controls`, async () => {
      const view = await openPage(browser, {viewport, url: `${PAGE_URL}?layout=${layout}${hash}`});
      try {
        await view.tick();
        await show(view.page);
        // The window fits again below the taller bar in the next frame.
        await settles(view.page, () => {
          const form = document.getElementById('Form1').getBoundingClientRect();
          return document.documentElement.dataset.layout !== 'window' || form.bottom <= window.innerHeight + 0.5;
        });
        const found = await view.page.evaluate((selector) => {
          const box = document.querySelector(selector).getBoundingClientRect();
          const controls = [...document.querySelectorAll('#Form1 > *, #Form1 .surface > *')]
            .map((element) => ({id: element.id, box: element.getBoundingClientRect()}))
            .filter(({box}) => box.width > 0);
          const overlaps = controls.filter(({box: other}) => other.left < box.right && box.left < other.right
                                                            && other.top < box.bottom && box.top < other.bottom);
          const form = document.getElementById('Form1').getBoundingClientRect();
          return {height: box.height, inBar: document.querySelector(selector).closest('#Bar') !== null,
                  bottom: box.bottom, formTop: Math.min(...controls.map(({box: other}) => other.top)),
                  formBottom: form.bottom, viewportHeight: window.innerHeight,
                  overlaps: overlaps.map(({id}) => id)};
        }, notice);
        const label = `${what}, ${layout}`;
        assert.ok(found.height > 0, `${label}: not shown`);
        assert.ok(found.inBar, label);
        assert.deepEqual(found.overlaps, [], label);
        assert.ok(found.bottom <= found.formTop, `${label}: ${JSON.stringify(found)}`);
        if (layout === 'window') assert.ok(found.formBottom <= found.viewportHeight + 0.5, `${label}: ${JSON.stringify(found)}`);
        assert.deepEqual(view.problems, [], label);
      } finally {
        await view.close();
      }
    });
  }
}
