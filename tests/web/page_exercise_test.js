// Exercises on the page: hidden readouts as answer boxes that the module
// checks, locked controls, the builder's link and quiz, and the answers the
// host page hears.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {PAGE_URL, launch, openPage, openCourse, readouts, axeViolations} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// A lossy medium, so that alpha and the skin depth are numbers of many digits.
const SETTING = 'f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.5&er=4&mr=1&field=ce-cm';
const EXERCISE = `${SETTING}&hide=alpha,depth&lock=medium,Slider2&tol=5`;

// The readouts of the same setting with nothing hidden.
async function shownReadouts(setting = SETTING) {
  const view = await openPage(browser, {url: `${PAGE_URL}?layout=window#${setting}`});
  try {
    await view.tick(2);
    return await readouts(view.page);
  } finally {
    await view.close();
  }
}

const number = (text) => Number(text.replace(',', '.'));

// Every place a value could hide in: the markup, every attribute, every
// box's value, and what the page copies, saves and says.
function everywhere(page) {
  return page.evaluate(() => {
    const module = window.varnelo.module;
    const attributes = [...document.querySelectorAll('*')].flatMap((element) =>
      [...element.attributes].map((attribute) => attribute.value));
    const values = [...document.querySelectorAll('input, textarea, output')].map((element) => element.value);
    const sliders = window.varnelo.layout.sliders.map((_, index) => module.UTF8ToString(module._varnelo_slider_value_text(index, 0)));
    // Every picture of the window and of the analysis panel: its text, its words and what a reader hears of it.
    const pictures = [...Array(12).keys()].flatMap((index) => [module._varnelo_text(index),
      module._varnelo_placed_texts(index), module._varnelo_description(index)].map((text) => module.UTF8ToString(text)));
    return [document.documentElement.outerHTML, ...attributes, ...values, ...sliders, ...pictures,
            module.UTF8ToString(module._varnelo_readouts()), module.UTF8ToString(module._varnelo_readouts_csv(0)),
            module.UTF8ToString(module._varnelo_readouts_tab_separated())].join('\n');
  });
}

// A box's text as either separator writes it, whole and to four digits as
// the analysis pictures do, and its first significant digits.
function spellings(text) {
  const digits = text.replace(/^[-0,.]+/, '').replace(/[,.]/g, '').slice(0, 8);
  return [text, text.slice(0, 5)].flatMap((shown) => [shown, shown.replace(',', '.')]).concat([digits]);
}

const result = (page, box) => page.evaluate((name) => document.getElementById('Result-' + name).textContent, box);

async function answer(page, box, typed) {
  await page.fill('#' + box, typed);
  await page.press('#' + box, 'Enter');
  return result(page, box);
}

test('a hidden readout is nowhere in the page, its copies or its texts, until it is answered', async () => {
  const reference = await shownReadouts();
  const view = await openPage(browser, {url: `${PAGE_URL}?layout=window&analysis=1#${EXERCISE}`});
  try {
    const {page} = view;
    await view.tick(3);
    // The page does say the setting's other figures.
    assert.match(await everywhere(page), /σ\/ωε = 0,7493/);
    const all = await everywhere(page);
    for (const box of ['Text14', 'Text19']) {
      for (const spelling of spellings(reference[box])) assert.ok(!all.includes(spelling), `${box}: ${spelling} found`);
    }
    // What is shown stays shown, with its digits.
    assert.equal((await readouts(page)).Text20, reference.Text20);
    assert.ok(all.includes(reference.Text20));
    const box = await page.evaluate(() => {
      const element = document.getElementById('Text19');
      return {value: element.value, placeholder: element.placeholder, readOnly: element.readOnly,
              label: element.getAttribute('aria-label')};
    });
    assert.deepEqual(box, {value: '', placeholder: '?', readOnly: false, label: 'Prof. pen. (m)'});
    // Once right, the box shows the readout's own text.
    assert.equal(await answer(page, 'Text19', reference.Text19), 'Corretto (1 tentativo)');
    await view.tick();
    assert.equal((await readouts(page)).Text19, reference.Text19);
    assert.ok(!(await everywhere(page)).includes(reference.Text14));
  } finally {
    await view.close();
  }
});

test('answers within the tolerance are right, others too large or too small, with either separator and a prefix', async () => {
  const reference = await shownReadouts();
  const depth = number(reference.Text19);
  const alpha = number(reference.Text14);
  const view = await openPage(browser, {url: `${PAGE_URL}?layout=window#${EXERCISE}`});
  try {
    const {page} = view;
    await view.tick(2);
    // The page's keys are letters an answer may hold.
    await page.focus('#Text19');
    await page.keyboard.type('PNAF');
    assert.deepEqual(await page.evaluate(() => [window.varnelo.teacher.isPaused(), document.documentElement.dataset.analysis ?? null,
                                                document.fullscreenElement, document.getElementById('Text19').value]),
                     [false, null, null, 'PNAF']);
    const cases = [
      // box, typed, what the page says
      ['Text19', (depth * 1.1).toPrecision(5).replace('.', ','), 'Non ancora: troppo grande (1 tentativo)'],
      ['Text19', `${(depth * 0.9 * 1000).toPrecision(5)} mm`, 'Non ancora: troppo piccolo (2 tentativi)'],
      ['Text19', 'tanto', 'Non è un numero (3 tentativi)'],
      ['Text19', `${(depth * 1.04 * 1000).toPrecision(5).replace('.', ',')} mm`, 'Corretto (4 tentativi)'],
      ['Text14', (alpha * 0.94).toPrecision(6), 'Non ancora: troppo piccolo (1 tentativo)'],
      ['Text14', (alpha * 0.96).toPrecision(6), 'Corretto (2 tentativi)'],
    ];
    for (const [box, typed, said] of cases) assert.equal(await answer(page, box, typed), said, `${box} ${typed}`);
    const boxes = await page.evaluate(() => ['Text19', 'Text14'].map((name) => {
      const element = document.getElementById(name);
      return [element.readOnly, element.classList.contains('correct'), getComputedStyle(element).backgroundColor];
    }));
    assert.deepEqual(boxes, [[true, true, 'rgb(184, 236, 184)'], [true, true, 'rgb(184, 236, 184)']]);
    assert.equal(await page.evaluate(() => document.getElementById('Result-Text19').getAttribute('aria-live')), 'polite');
  } finally {
    await view.close();
  }
});

test('reveal=0 offers no Reveal, which the console cannot ask for either; reveal shows the value marked', async () => {
  const reference = await shownReadouts();
  const view = await openPage(browser, {url: `${PAGE_URL}?layout=window&lang=en#${EXERCISE}&reveal=0`});
  const open = await openPage(browser, {url: `${PAGE_URL}?layout=window&lang=en#${EXERCISE}`});
  try {
    await view.tick(2);
    assert.equal(await view.page.locator('#Reveal-Text19').count(), 0);
    assert.equal(await view.page.locator('#Check-Text19').textContent(), 'Check');
    assert.equal(await view.page.getAttribute('#Text19', 'aria-label'), await view.page.textContent('#Name-Text19'));
    assert.match(await view.page.textContent('#Name-Text19'), /\(m\)$/);
    assert.equal(await view.page.evaluate(() => window.varnelo.module.ccall('varnelo_reveal', 'string', ['string'], ['Text19'])), '');
    await open.tick(2);
    await open.page.click('#Reveal-Text19');
    await open.tick();
    assert.equal(await result(open.page, 'Text19'), 'revealed');
    assert.equal((await readouts(open.page)).Text19, reference.Text19);
    assert.equal(await open.page.evaluate(() => document.getElementById('Text19').className), 'answer revealed');
    assert.equal(await open.page.locator('#Check-Text19').isDisabled(), true);
  } finally {
    await view.close();
    await open.close();
  }
});

// Real touch through the browser's input pipeline.
async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = ({x, y}) => [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let step = 1; step <= 8; ++step) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point({
      x: from.x + (to.x - from.x) * step / 8, y: from.y + (to.y - from.y) * step / 8})});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

const positions = (page) => page.evaluate(() => Object.fromEntries(
  window.varnelo.layout.sliders.map((row) => [row.name, document.getElementById(row.name).valueAsNumber])));

// Where a touch or a click lands on the slider itself, nothing over it.
async function sliderAt(page, name) {
  const at = await page.evaluate((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    const point = {x: box.left + 6, y: box.top + box.height / 2, right: box.right - 4};
    return {...point, hit: [point.x, point.right].map((x) => document.elementFromPoint(x, point.y)?.id)};
  }, name);
  assert.deepEqual(at.hit, [name, name]);
  return at;
}

test('a locked slider ignores keys, pointer and touch; the presets that would move it are locked too', async () => {
  const view = await openPage(browser, {url: `${PAGE_URL}?layout=window#${EXERCISE}`, hasTouch: true});
  try {
    const {page} = view;
    await view.tick();
    const before = await positions(page);
    const slider = await sliderAt(page, 'Slider3');
    await touchDrag(page, slider, {x: slider.right, y: slider.y});
    await page.mouse.click(slider.right, slider.y);
    await page.evaluate(() => document.getElementById('Slider2').focus());
    for (const key of ['ArrowRight', 'PageUp', 'End']) await page.keyboard.press(key);
    await page.click('#Command9', {force: true});
    await page.click('#Command10', {force: true});
    await view.tick();
    assert.deepEqual(await positions(page), before);
    const controls = await page.evaluate(() => ['Slider2', 'Slider3', 'Command9', 'Command10', 'Command11', 'Slider5']
      .map((name) => [name, document.getElementById(name).disabled,
                      /bloccato$/.test(document.getElementById(name).getAttribute('aria-description') || '')]));
    assert.deepEqual(controls, [['Slider2', true, true], ['Slider3', true, true], ['Command9', true, true],
                                ['Command10', true, true], ['Command11', false, false], ['Slider5', false, false]]);
    // In another language a locked control says so in it, once.
    await page.selectOption('#Language', 'en');
    assert.equal(await page.getAttribute('#Slider2', 'aria-description'), 'Frequency of the wave, times 10 to the 8 hertz; locked');
    assert.equal(await page.getAttribute('#Command9', 'aria-description'), 'locked');
    // What is not locked still moves: the preset for the polarization, a touch on Eox.
    await page.click('#Command7');
    const eox = await sliderAt(page, 'Slider5');
    await touchDrag(page, eox, {x: eox.right, y: eox.y});
    const after = await positions(page);
    assert.equal(after.Slider6, 4);
    assert.equal(after.Slider5, 10);
  } finally {
    await view.close();
  }
});

test('the builder writes a link that opens its exercise, warns of give-aways and writes the quiz with the model\'s digits', async () => {
  const reference = await shownReadouts();
  const view = await openPage(browser, {url: `${PAGE_URL}?layout=window#${SETTING}`});
  try {
    const {page} = view;
    await view.tick(2);
    assert.equal(await page.locator('#Exercise').isHidden(), true);
    await page.click('#Bar-exercise');
    assert.equal(await page.getAttribute('#Bar-exercise', 'aria-expanded'), 'true');
    await page.check('#Hide-Text19');
    const warnings = () => page.textContent('#ExerciseWarnings');
    assert.match(await warnings(), /^alfa rivela Prof\. pen\./);
    await page.check('#Hide-Text14');
    assert.doesNotMatch(await warnings(), /Prof\. pen\./);
    await page.check('#Lock-Slider2');
    await page.fill('#ExerciseTolerance', '5');
    await page.uncheck('#ExerciseReveal');
    const link = await page.inputValue('#ExerciseLink');
    assert.equal(new URL(link).hash, `#${SETTING}&hide=alpha,depth&lock=Slider2&tol=5&reveal=0`);
    assert.match(await page.inputValue('#ExerciseFrame'), /^<iframe src="[^"]*embed=1#f=3&amp;n=36[^"]*" /);
    // The teacher's own window hides nothing.
    assert.equal((await readouts(page)).Text19, reference.Text19);

    const xml = await page.inputValue('#ExerciseXml');
    const quiz = await page.evaluate((text) => {
      const document = new DOMParser().parseFromString(text, 'application/xml');
      return {broken: document.querySelector('parsererror') !== null,
              answers: [...document.querySelectorAll('question > answer > text')].map((element) => element.textContent)};
    }, xml);
    assert.deepEqual(quiz, {broken: false, answers: [reference.Text14.replace(',', '.'), reference.Text19.replace(',', '.')]});
    assert.match(await page.inputValue('#ExerciseGift'), new RegExp(`\\{#${reference.Text19.replace(',', '\\.')}:`));

    const student = await openPage(browser, {url: link});
    try {
      await student.tick();
      const exercise = await student.page.evaluate(() =>
        JSON.parse(window.varnelo.module.UTF8ToString(window.varnelo.module._varnelo_exercise(0))));
      assert.deepEqual([exercise.hidden.map((item) => item.box), exercise.locked, exercise.reveal],
                       [['Text14', 'Text19'], ['Slider2'], false]);
      // A setup without exercise keys keeps the exercise, and the address
      // keeps it; the slider the exercise locks stays where it is.
      await student.page.evaluate(() => window.varnelo.teacher.applySetup('f=5&er=5'));
      await student.page.clock.runFor(600);
      assert.match(await student.page.evaluate(() => window.location.hash),
                   /^#f=3&.*&er=5&.*&hide=alpha,depth&lock=Slider2&tol=5&reveal=0$/);
      assert.equal(await student.page.locator('#Bar-exercise').isHidden(), true);
      assert.equal((await readouts(student.page)).Text19, '');
      // Another exercise gives back what the first took.
      await student.page.evaluate(() => window.varnelo.teacher.applySetup('hide=beta&lock=Slider5'));
      await student.page.clock.runFor(600);
      await student.tick();
      const back = await student.page.evaluate(() => ['Text19', 'Text20', 'Slider2', 'Slider5'].map((name) => {
        const element = document.getElementById(name);
        return [name, element.value === '', element.readOnly, element.disabled, element.getAttribute('aria-label'),
                /bloccato/.test(element.getAttribute('aria-description'))];
      }));
      assert.deepEqual(back, [['Text19', false, true, false, 'Prof. pen.', false], ['Text20', true, false, false, 'beta (rad/m)', false],
                              ['Slider2', false, false, false, 'Frequenza', false], ['Slider5', false, false, true, 'Eox', true]]);
    } finally {
      await student.close();
    }
  } finally {
    await view.close();
  }
});

test('the host page hears each answer, which the page keeps nowhere', async () => {
  const reference = await shownReadouts();
  const course = await openCourse(browser, `#${EXERCISE}`);
  try {
    const {frame} = course;
    await frame.waitForSelector('#Check-Text19');
    await frame.fill('#Text19', '1');
    await frame.press('#Text19', 'Enter');
    await frame.fill('#Text19', reference.Text19);
    await frame.click('#Check-Text19');
    await frame.click('#Reveal-Text14');
    await course.page.waitForFunction(() => window.received.filter((message) => message.type === 'answer').length === 3);
    const answers = (await course.received()).filter((message) => message.type === 'answer');
    assert.deepEqual(answers, [
      {type: 'answer', readout: 'depth', correct: false, attempts: 1, revealed: false},
      {type: 'answer', readout: 'depth', correct: true, attempts: 2, revealed: false},
      {type: 'answer', readout: 'alpha', correct: false, attempts: 0, revealed: true},
    ]);
    assert.deepEqual(await frame.evaluate(() => [Object.keys(localStorage), Object.keys(sessionStorage)]), [[], []]);
    assert.deepEqual(course.problems, []);
  } finally {
    await course.close();
  }
});

for (const profile of [
  {name: 'window, exercise', viewport: {width: 1366, height: 768}, query: `?layout=window#${EXERCISE}`},
  {name: 'window, builder, English', viewport: {width: 1366, height: 768}, query: `?layout=window&lang=en#${SETTING}`, builder: true},
  {name: 'compact, exercise, English', viewport: {width: 390, height: 844}, query: `?layout=compact&lang=en#${EXERCISE}`, phone: true},
  {name: 'compact, builder', viewport: {width: 390, height: 844}, query: `?layout=compact#${SETTING}`, phone: true, builder: true},
]) {
  test(`axe-core finds no serious violation with an exercise open: ${profile.name}`, async () => {
    const view = await openPage(browser, {viewport: profile.viewport, url: PAGE_URL + profile.query, fakeClock: false,
                                          hasTouch: !!profile.phone, isMobile: !!profile.phone});
    try {
      await view.page.waitForFunction(() => window.varnelo.stats.ticks > 0, null, {timeout: 5000});
      if (profile.builder) {
        if (profile.phone) await view.page.click('#BarMore');
        await view.page.click('#Bar-exercise');
        await view.page.check('#Hide-Text19');
      }
      assert.equal(await view.page.locator('#Exercise').isVisible(), true);
      assert.deepEqual(await axeViolations(view.page), []);
    } finally {
      await view.close();
    }
  });
}
