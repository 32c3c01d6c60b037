// What a screen reader finds in the page: names and descriptions from the
// form's accessibility table, slider values with their units, captions tied
// to their controls, pictures as described images, and Enter on buttons.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const ROLES = {slider: 'slider', text: 'textbox', surface: 'img'};

test('every control in the accessibility table has its name and description', async () => {
  const view = await openPage(browser);
  try {
    const layout = await view.page.evaluate(() => window.varnelo.layout);
    const kinds = Object.fromEntries(layout.controls.map((control) => [control.name, control.kind]));
    assert.ok(layout.accessibleTexts.length >= 30);
    for (const text of layout.accessibleTexts) {
      const element = view.page.locator(`#${text.control}`);
      assert.equal(await element.getAttribute('aria-label'), text.name, text.control);
      if (text.description) assert.equal(await element.getAttribute('aria-description'), text.description, text.control);
      // The browser's own accessibility tree finds it by role and name.
      const role = text.control === 'Picture2' ? 'timer' : ROLES[kinds[text.control]];
      const found = view.page.getByRole(role, {name: text.name, exact: true});
      assert.ok(await found.evaluateAll((elements, id) => elements.some((element) => element.id === id), text.control),
                `${text.control} as ${role} "${text.name}"`);
    }
    for (const caption of layout.captions) {
      const tied = await view.page.evaluate(({label, control}) => {
        const element = document.getElementById(control);
        return element.labels ? [...element.labels].some((each) => each.id === label) : null;
      }, caption);
      // Canvases cannot be labelled by a caption; they carry their name themselves.
      if (kinds[caption.control] !== 'surface') assert.equal(tied, true, `${caption.label} names ${caption.control}`);
    }
    assert.ok(await view.page.getByRole('button', {name: 'POL.CIR. destrogira'}).isVisible());
  } finally {
    await view.close();
  }
});

test('a slider says its physical value with the unit, in the browser\'s decimal separator', async () => {
  for (const {locale, separator} of [{locale: 'it-IT', separator: ','}, {locale: 'en-US', separator: '.'}]) {
    const view = await openPage(browser, {locale});
    try {
      const said = (id) => view.page.getAttribute(`#${id}`, 'aria-valuetext');
      assert.equal(await said('Slider2'), '3 per 10 alla 8 hertz');
      assert.equal(await said('Slider1'), '10 alla -1');
      await view.page.focus('#Slider2');
      await view.page.keyboard.press('ArrowRight');
      assert.equal(await said('Slider2'), `3${separator}1 per 10 alla 8 hertz`);
      // A command moves the thumb and the value said with it.
      await view.page.click('#Command6');
      assert.equal(await said('Slider8'), '90 gradi');
      assert.equal(await said('Slider6'), '5 volt al metro');
      assert.equal(await said('Slider3'), `0${separator}1`);
    } finally {
      await view.close();
    }
  }
});

test('the polarization picture describes its shape after each preset, and only when it changes', async () => {
  const view = await openPage(browser);
  try {
    const cases = [
      ['Command11', 'Polarizzazione lineare, elevazione 0 gradi dall\'asse x'],
      ['Command7', 'Polarizzazione lineare, elevazione 63 gradi dall\'asse x'],
      ['Command6', 'Polarizzazione circolare destrogira'],
      ['Command5', 'Polarizzazione circolare levogira'],
    ];
    for (const [button, description] of cases) {
      await view.page.click(`#${button}`);
      await view.tick();
      assert.equal(await view.page.getAttribute('#Picture3', 'aria-description'), description, button);
      assert.equal(await view.page.getAttribute('#Picture3', 'role'), 'img');
    }
    await view.page.evaluate(() => {
      window.descriptionChanges = 0;
      new MutationObserver((changes) => { window.descriptionChanges += changes.length; })
        .observe(document.getElementById('Form1'), {subtree: true, attributeFilter: ['aria-description']});
    });
    await view.tick(10);
    assert.equal(await view.page.evaluate(() => window.descriptionChanges), 0);

    await view.page.click('#Command4');
    assert.doesNotMatch(await view.page.getAttribute('#Picture1', 'aria-description'), /nascosto/);
    await view.tick();
    assert.match(await view.page.getAttribute('#Picture1', 'aria-description'), /campo magnetico nascosto/);
    assert.equal(await view.page.evaluate(() => window.descriptionChanges), 1);
  } finally {
    await view.close();
  }
});

test('the time readout is a timer holding the elapsed time it shows', async () => {
  const view = await openPage(browser, {locale: 'it-IT'});
  try {
    await view.page.click('#Command3');
    await view.tick();
    const time = view.page.getByRole('timer', {name: 't', exact: true});
    assert.equal(await time.textContent(), '0,01');
    await view.tick();
    assert.equal(await time.textContent(), '0,02');
  } finally {
    await view.close();
  }
});

test('Enter and Space press the focused button', async () => {
  const view = await openPage(browser);
  try {
    for (const key of ['Enter', 'Space']) {
      await view.page.focus('#Command8');
      await view.page.keyboard.press(key);
      assert.equal(await view.page.$eval('#Info', (dialog) => dialog.open), true, key);
      await view.page.keyboard.press('Escape');
      assert.equal(await view.page.$eval('#Info', (dialog) => dialog.open), false, key);
    }
  } finally {
    await view.close();
  }
});
