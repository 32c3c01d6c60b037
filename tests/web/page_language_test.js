// The page in Italian and English: ?lang=, the bar's language control, the
// choice remembered, and every text changed with no digit changed.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, readouts, PAGE_URL} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Everything the page shows or says, by element id: the text of captions,
// buttons and boxes, the accessible name, description and value text.
function seen(page) {
  return page.evaluate(() => {
    const all = {};
    for (const control of window.varnelo.layout.controls) {
      const element = document.getElementById(control.name);
      all[control.name] = {
        kind: control.kind,
        text: element.tagName === 'INPUT' ? element.value : element.textContent,
        name: element.getAttribute('aria-label'),
        description: element.getAttribute('aria-description'),
        value: element.getAttribute('aria-valuetext'),
        overflows: (control.kind === 'label' || control.kind === 'button')
          && (element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight),
      };
    }
    all.InfoText = {text: document.getElementById('InfoText').textContent};
    all.html = {lang: document.documentElement.lang};
    return all;
  });
}

// The module's own table, which the page must show.
function table(page, code) {
  return page.evaluate((language) => JSON.parse(window.varnelo.module.UTF8ToString(
    window.varnelo.module.ccall('varnelo_texts', 'number', ['string'], [language]))), code);
}

const numbersIn = (text) => text.match(/-?[0-9][0-9.,E+-]*/g);

const isReadout = (layout, name) => layout.readoutBoxes.includes(name);

// Each text is the table's in the language; readouts and time keep their digits.
function assertShowsLanguage(shown, texts, layout, readoutsBefore) {
  assert.equal(shown.html.lang, texts.code);
  assert.equal(shown.InfoText.text, texts.infoText);
  for (const [name, text] of Object.entries(texts.controls)) {
    if (readoutsBefore && isReadout(layout, name)) continue;
    assert.equal(shown[name].text, text, `${texts.code} ${name}`);
    assert.ok(shown[name].text.length > 0, name);
    assert.ok(!shown[name].overflows, `${texts.code} ${name}: "${text}" does not fit`);
  }
  for (const spoken of texts.accessibleTexts) {
    assert.equal(shown[spoken.control].name, spoken.name, `${texts.code} ${spoken.control}`);
    if (spoken.description) assert.equal(shown[spoken.control].description, spoken.description, spoken.control);
  }
  if (readoutsBefore) {
    for (const [box, text] of Object.entries(readoutsBefore)) assert.equal(shown[box].text, text, box);
  }
}

test('?lang=en shows English captions, says English, and the same digits as Italian', async () => {
  const italian = await openPage(browser, {locale: 'it-IT'});
  const english = await openPage(browser, {locale: 'it-IT', url: PAGE_URL + '?lang=en'});
  try {
    for (const view of [italian, english]) {
      await view.page.evaluate(() => {
        for (const [name, position] of [['Slider2', 55], ['Slider6', 3], ['Slider8', 90]]) {
          const slider = document.getElementById(name);
          slider.value = String(position);
          slider.dispatchEvent(new Event('input', {bubbles: true}));
        }
      });
      await view.tick(3);
    }
    const layout = await english.page.evaluate(() => window.varnelo.layout);
    const italianReadouts = await readouts(italian.page);
    const shown = await seen(english.page);
    assertShowsLanguage(shown, await table(english.page, 'en'), layout, italianReadouts);
    const inItalian = await seen(italian.page);
    assertShowsLanguage(inItalian, await table(italian.page, 'it'), layout, italianReadouts);
    // Not the Italian texts under another name.
    assert.equal(shown.Label29.text, 'Skin depth');
    assert.equal(inItalian.Label29.text, 'Prof. pen.');
    assert.equal(shown.Command9.text, 'Conductor');
    assert.equal(shown.Text15.text, 'E');
    assert.equal(shown.Slider2.value, '5,5 times 10 to the 8 hertz');
    assert.equal(inItalian.Slider2.value, '5,5 per 10 alla 8 hertz');
    assert.equal(shown.Picture3.description, 'Right-handed elliptical polarization');
    assert.deepEqual(await readouts(english.page), await readouts(italian.page));
    assert.equal(await english.page.inputValue('#Language'), 'en');
    assert.deepEqual(english.problems, []);
  } finally {
    await italian.close();
    await english.close();
  }
});

test('the bar switches the language at run time: every text changes, no number; the choice is remembered', async () => {
  const view = await openPage(browser, {locale: 'en-US'});
  try {
    const layout = await view.page.evaluate(() => window.varnelo.layout);
    // Italian whatever the browser's language.
    assert.equal((await seen(view.page)).html.lang, 'it');
    assert.equal(await view.page.textContent('label[for=Language]'), 'Lingua / Language');
    for (const ticks of [0, 2]) {
      await view.tick(ticks);
      const before = await readouts(view.page);
      const italian = await seen(view.page);
      await view.page.selectOption('#Language', 'en');
      const english = await seen(view.page);
      assertShowsLanguage(english, await table(view.page, 'en'), layout, ticks ? before : null);
      for (const name of Object.keys(italian)) {
        if (italian[name].kind !== 'slider') continue;
        // The same numbers, said in English; the point stays the browser's.
        assert.deepEqual(numbersIn(english[name].value), numbersIn(italian[name].value), name);
        assert.notEqual(english[name].value, null, name);
      }
      assert.equal(english.Slider2.value, '3 times 10 to the 8 hertz');
      await view.page.selectOption('#Language', 'it');
      assert.deepEqual(await seen(view.page), italian);
    }
    await view.page.selectOption('#Language', 'en');
    // Remembered by the browser: a new load starts in English, an address
    // asking for Italian wins for that load only.
    await view.page.reload();
    await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
    assert.equal(await view.page.getAttribute('html', 'lang'), 'en');
    assert.equal(await view.page.textContent('#Command9'), 'Conductor');
    await view.page.goto(PAGE_URL + '?lang=it');
    await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
    assert.equal(await view.page.textContent('#Command9'), 'Conduttore');
    assert.equal(await view.page.evaluate(() => localStorage.getItem('varnelo.language')), 'en');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('an address naming no language keeps Italian and says so on the console', async () => {
  for (const asked of ['xx', 'EN', '', '%3Cb%3E']) {
    const view = await openPage(browser, {url: PAGE_URL + '?lang=' + asked});
    const warnings = [];
    try {
      assert.equal(await view.page.getAttribute('html', 'lang'), 'it', asked);
      assert.equal(await view.page.textContent('#Command9'), 'Conduttore', asked);
      view.page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
      await view.page.reload();
      await view.page.waitForSelector('html[data-shown]', {state: 'attached'});
      assert.equal(warnings.length, 1, asked);
      assert.match(warnings[0], /^Lingua sconosciuta/);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});
