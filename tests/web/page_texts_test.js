// The page's readout texts: the first tick in an Italian and an English
// browser, what each button changes, and positions set from the console.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, readouts, printedOn, tickCounter} = require('./browser.js');

// The first tick with every slider at its starting position, under Italian
// settings: the desktop's texts, character for character.
const FIRST_TICK_IT = {
  Text1: '3', Text2: '3', Text7: '36', Text25: '0', Text4: '18,84954', Text5: '0,333333333333333',
  Text12: '2,88281043718847', Text9: '-1', Text16: '0,1', Text18: '0,01', Text10: '1', Text11: '1',
  Text8: '1', Text3: '0,960936812396158', Text20: '6,53859849986648', Text14: '1,80967384632045',
  Text13: '0,270009022629353', Text19: '0,552585761259283', Text21: '5', Text22: '0', Text23: '0',
  Text24: '0,0143205962350182',
};

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const LOCALES = [
  {locale: 'it-IT', separator: ','},
  {locale: 'en-US', separator: '.'},
  {locale: 'de-DE', separator: ','},
  {locale: 'en-GB', separator: '.'},
];

for (const {locale, separator} of LOCALES) {
  test(`first tick in ${locale} writes every readout with "${separator}"`, async () => {
    const view = await openPage(browser, {locale});
    try {
      // Until the first tick each box shows its design-time text.
      const before = await readouts(view.page);
      assert.equal(before.Text1, 'Text1');
      assert.equal(before.Text25, '0');
      assert.equal(await tickCounter(view.page), 0);

      await view.tick();
      const expected = Object.fromEntries(Object.entries(FIRST_TICK_IT)
        .map(([box, text]) => [box, text.replace(',', separator)]));
      assert.deepEqual(await readouts(view.page), expected);
      assert.equal(await printedOn(view.page, 'Picture2'), `0${separator}01\n`);
      assert.equal(await view.page.getAttribute('html', 'lang'), 'it');
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}

// What each button moves, and the readouts the next tick shows for it.
const COMMANDS = [
  {button: 'Command10', caption: 'Dielettrico Perf.', sliders: {Slider3: 0, Slider1: 15},
   texts: {Text16: '0', Text18: '0', Text14: '0', Text13: '0', Text19: '1E+16'}},
  {button: 'Command9', caption: 'Conduttore', first: {Slider1: 3, Slider3: 70}, sliders: {Slider1: 15, Slider3: 1},
   texts: {Text9: '-1', Text16: '0,1', Text18: '0,01'}},
  {button: 'Command11', caption: 'POL. LIN. elev. nulla', first: {Slider5: 1, Slider6: 9, Slider8: 45},
   sliders: {Slider5: 5, Slider6: 0, Slider8: 0}, texts: {Text21: '5', Text22: '0', Text25: '0'}},
  {button: 'Command7', caption: 'POL.LIN. elev.gener.', sliders: {Slider5: 2, Slider6: 4, Slider8: 0},
   texts: {Text21: '2', Text22: '4', Text25: '0'}},
  {button: 'Command6', caption: 'POL.CIR. destrogira', sliders: {Slider5: 5, Slider6: 5, Slider8: 90},
   texts: {Text21: '5', Text22: '5', Text25: '90'}},
  {button: 'Command5', caption: 'POL. CIR. levogira', sliders: {Slider5: 5, Slider6: 5, Slider8: 270},
   texts: {Text21: '5', Text22: '5', Text25: '270'}},
];

function sliderPositions(page, names) {
  return page.evaluate((list) => Object.fromEntries(
    list.map((name) => [name, document.getElementById(name).valueAsNumber])), names);
}

function setSliders(page, positions) {
  return page.evaluate((entries) => {
    for (const [name, position] of Object.entries(entries)) document.getElementById(name).value = String(position);
  }, positions);
}

test('every preset button moves its sliders at once and the next tick shows them', async () => {
  const view = await openPage(browser);
  try {
    for (const command of COMMANDS) {
      await view.tick();
      if (command.first) {
        await setSliders(view.page, command.first);
        await view.tick();
      }
      assert.equal(await view.page.textContent(`#${command.button}`), command.caption);
      await view.page.click(`#${command.button}`);
      assert.deepEqual(await sliderPositions(view.page, Object.keys(command.sliders)), command.sliders,
                       command.button);
      await view.tick();
      const texts = await readouts(view.page);
      for (const [box, text] of Object.entries(command.texts)) assert.equal(texts[box], text, `${command.button} ${box}`);
    }
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('Start begins the animation again at t = 0,01, however often it is pressed', async () => {
  const view = await openPage(browser);
  try {
    await view.tick(7);
    assert.equal(await printedOn(view.page, 'Picture2'), '0,07\n');
    await view.page.click('#Command3');
    await view.page.click('#Command3');
    // The drawing of the current tick stays until the next one.
    assert.equal(await printedOn(view.page, 'Picture2'), '0,07\n');
    await view.tick();
    assert.equal(await printedOn(view.page, 'Picture2'), '0,01\n');
    await view.tick();
    assert.equal(await printedOn(view.page, 'Picture2'), '0,02\n');
  } finally {
    await view.close();
  }
});

test('the bridge clamps a position set from the console into the slider\'s range', async () => {
  const view = await openPage(browser);
  try {
    const cases = [
      {slider: 'Slider2', position: 1e9, expected: 100, text: {Text1: '10'}},
      {slider: 'Slider2', position: -7, expected: 0, text: {Text1: '1'}},
      {slider: 'Slider1', position: Number.NaN, expected: 0, text: {Text9: '-16'}},
      {slider: 'Slider1', position: Number.POSITIVE_INFINITY, expected: 32, text: {Text9: '16'}},
      {slider: 'Slider8', position: 89.6, expected: 90, text: {Text25: '90'}},
      {slider: 'Slider9', position: -1e300, expected: 0, text: {Text10: '1'}},
    ];
    for (const c of cases) {
      const taken = await view.page.evaluate(({slider, position}) => {
        const index = window.varnelo.layout.sliders.findIndex((row) => row.name === slider);
        return window.varnelo.module._varnelo_set_slider(index, position);
      }, c);
      assert.equal(taken, c.expected, `${c.slider} ${c.position}`);
      assert.equal(await view.page.$eval(`#${c.slider}`, (slider) => slider.valueAsNumber), c.expected);
      await view.tick();
      const texts = await readouts(view.page);
      for (const [box, text] of Object.entries(c.text)) assert.equal(texts[box], text, `${c.slider} ${c.position}`);
    }
    assert.equal(await view.page.evaluate(() => window.varnelo.module._varnelo_set_slider(9, 1)), -1);
    assert.equal(await view.page.evaluate(() => window.varnelo.module.ccall(
      'varnelo_click', 'number', ['string'], ['Command99'])), 0);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});
