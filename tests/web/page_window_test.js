// The window of the page: every control where the layout table puts it,
// sliders moved by keys and by the pointer, the Tab order, the information
// dialog and "End".
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, readouts, tickCounter, pixelsWhere, settles} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('every control of the layout table stands at its twips / 15 position with its id, text and colours', async () => {
  const view = await openPage(browser);
  try {
    const found = await view.page.evaluate(() => {
      const form = document.getElementById('Form1').getBoundingClientRect();
      return window.varnelo.layout.controls.map((control) => {
        const element = document.getElementById(control.name);
        if (!element) return {name: control.name, missing: true};
        const box = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        return {
          name: control.name, tag: element.tagName, type: element.type || '', readOnly: element.readOnly,
          left: box.left - form.left, top: box.top - form.top, width: box.width, height: box.height,
          text: element.tagName === 'INPUT' ? element.value : element.textContent,
          background: style.backgroundColor, colour: style.color,
          overflows: element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight,
        };
      });
    });
    const layout = await view.page.evaluate(() => window.varnelo.layout);
    const surfaces = Object.fromEntries(layout.controls.filter((c) => c.kind === 'surface').map((c) => [c.name, c]));
    const tags = {button: 'BUTTON', slider: 'INPUT', text: 'INPUT', surface: 'CANVAS', label: 'LABEL'};
    assert.equal(found.length, layout.controls.length);
    assert.ok(found.length > 90);
    for (const [i, control] of layout.controls.entries()) {
      const element = found[i];
      assert.ok(!element.missing, `${control.name} missing`);
      assert.equal(element.tag, tags[control.kind], control.name);
      // Captions on a surface are placed from the inner corner of its border.
      const container = surfaces[control.container];
      const left = (container ? container.left / 15 + layout.surfaceBorder : 0) + control.left / 15;
      const top = (container ? container.top / 15 + layout.surfaceBorder : 0) + control.top / 15;
      for (const [key, expected] of [['left', left], ['top', top],
                                     ['width', control.width / 15], ['height', control.height / 15]]) {
        assert.ok(Math.abs(element[key] - expected) < 0.01, `${control.name} ${key} ${element[key]} != ${expected}`);
      }
      if (control.kind === 'button' || control.kind === 'label') {
        assert.equal(element.text, control.text, control.name);
        assert.ok(!element.overflows, `${control.name}: "${control.text}" does not fit`);
      }
      if (control.kind === 'text') {
        assert.equal(element.type, 'text', control.name);
        assert.ok(element.readOnly, control.name);
        assert.equal(element.text, control.text, control.name);
      }
      // Buttons keep the button face of the classic scheme.
      if (control.kind === 'text' || control.kind === 'label') {
        assert.equal(element.background, control.background.replaceAll(',', ', '), control.name);
      }
      if (control.kind === 'label') assert.equal(element.colour, control.colour.replaceAll(',', ', '), control.name);
    }
    // The tab bears the program's name; the window keeps its caption as its own name.
    assert.equal(await view.page.title(), 'Varnelo');
    assert.equal(await view.page.getByRole('group', {name: layout.caption, exact: true}).getAttribute('id'), 'Form1');
  } finally {
    await view.close();
  }
});

test('sliders have their range, step 1 and a tick mark every tick spacing', async () => {
  const view = await openPage(browser);
  try {
    const sliders = await view.page.evaluate(() => window.varnelo.layout.sliders.map((row) => {
      const slider = document.getElementById(row.name);
      return {row, type: slider.type, min: slider.min, max: slider.max, step: slider.step,
              value: slider.valueAsNumber, marks: [...slider.list.options].map((option) => Number(option.value))};
    }));
    assert.equal(sliders.length, 9);
    for (const {row, type, min, max, step, value, marks} of sliders) {
      assert.equal(type, 'range', row.name);
      assert.equal(Number(min), row.minimum, row.name);
      assert.equal(Number(max), row.maximum, row.name);
      assert.equal(Number(step), 1, row.name);
      assert.equal(value, row.start, row.name);
      assert.equal(marks[0], 0, row.name);
      assert.equal(marks.length, Math.floor(row.maximum / row.tickSpacing) + 1, row.name);
      assert.ok(marks.every((mark, i) => mark === i * row.tickSpacing), row.name);
    }
  } finally {
    await view.close();
  }
});

test('a slider moves by 1 with the arrows and by 5 with Page Up and Page Down, within its range', async () => {
  const view = await openPage(browser);
  try {
    const slider = view.page.locator('#Slider2');
    await slider.focus();
    const steps = [
      ['ArrowRight', 31], ['PageUp', 36], ['PageUp', 41], ['ArrowLeft', 40], ['PageDown', 35],
      ['Home', 0], ['PageDown', 0], ['ArrowRight', 1], ['End', 100], ['PageUp', 100], ['PageDown', 95],
    ];
    for (const [key, position] of steps) {
      await view.page.keyboard.press(key);
      assert.equal(await slider.evaluate((element) => element.valueAsNumber), position, key);
    }
    // Nothing shows until the next tick reads the position.
    assert.equal((await readouts(view.page)).Text1, 'Text1');
    await view.tick();
    assert.equal((await readouts(view.page)).Text1, '9,5');
  } finally {
    await view.close();
  }
});

test('a slider follows a pointer drag', async () => {
  const view = await openPage(browser);
  try {
    const box = await view.page.locator('#Slider5').boundingBox();
    // Eox starts at 5 of 10: the thumb is in the middle.
    await view.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await view.page.mouse.down();
    await view.page.mouse.move(box.x + box.width * 0.75, box.y + box.height / 2, {steps: 5});
    await view.page.mouse.move(box.x + box.width + 40, box.y + box.height / 2, {steps: 5});
    await view.page.mouse.up();
    assert.equal(await view.page.$eval('#Slider5', (element) => element.valueAsNumber), 10);
    await view.tick();
    assert.equal((await readouts(view.page)).Text21, '10');

    await view.page.mouse.move(box.x + box.width - 5, box.y + box.height / 2);
    await view.page.mouse.down();
    await view.page.mouse.move(box.x - 40, box.y + box.height / 2, {steps: 8});
    await view.page.mouse.up();
    await view.tick();
    assert.equal((await readouts(view.page)).Text21, '0');
  } finally {
    await view.close();
  }
});

test('Tab visits the controls in the window\'s order, starting from the wave picture', async () => {
  const view = await openPage(browser);
  try {
    const order = await view.page.evaluate(() => window.varnelo.layout.tabOrder);
    assert.equal(await view.page.evaluate(() => document.activeElement.id), order[0]);
    const visited = [order[0]];
    for (let i = 1; i < order.length; ++i) {
      await view.page.keyboard.press('Tab');
      visited.push(await view.page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(visited, order);
  } finally {
    await view.close();
  }
});

test('"Info..." opens a modal dialog titled Varnelo that OK and Escape close, while the ticks go on', async () => {
  const view = await openPage(browser);
  try {
    const layout = await view.page.evaluate(() => ({title: window.varnelo.layout.infoTitle,
                                                    text: window.varnelo.layout.infoText}));
    assert.equal(layout.title, 'Varnelo');
    const dialog = view.page.locator('dialog#Info');
    for (const close of ['OK', 'Escape']) {
      await view.page.click('#Command8');
      assert.ok(await dialog.evaluate((element) => element.open && element.matches(':modal')), close);
      assert.equal(await view.page.textContent('#InfoTitle'), layout.title);
      assert.equal(await view.page.textContent('#InfoText'), layout.text);
      assert.equal(await view.page.getByRole('dialog', {name: 'Varnelo'}).count(), 1);
      const ticks = await tickCounter(view.page);
      await view.tick(2);
      assert.equal(await tickCounter(view.page), ticks + 2, 'ticks go on under the dialog');
      if (close === 'OK') await view.page.click('#InfoOk');
      else await view.page.keyboard.press('Escape');
      assert.equal(await dialog.evaluate((element) => element.open), false, close);
    }
  } finally {
    await view.close();
  }
});

test('"End" stops the animation and keeps the last picture', async () => {
  const view = await openPage(browser);
  try {
    await view.tick(5);
    const picture = () => pixelsWhere(view.page, 'Picture1', 'notBackground');
    const lines = () => view.page.evaluate(() => {
      const {module, layout} = window.varnelo;
      const index = layout.controls.filter((control) => control.kind === 'surface').findIndex((control) => control.name === 'Picture1');
      const first = module._varnelo_lines(index) / 8;
      return [...module.HEAPF64.subarray(first, first + 5 * module._varnelo_line_count(index))];
    });
    const drawn = await lines();
    assert.ok(drawn.length >= 5 * 10, `${drawn.length / 5} lines`);
    await view.page.click('#Command2');
    assert.equal(await view.page.evaluate(() => document.documentElement.hasAttribute('data-ended')), true);
    // The notice above the window fits it again, a little smaller, in the next frame.
    await settles(view.page, () => {
      const form = document.getElementById('Form1').getBoundingClientRect();
      return document.documentElement.dataset.layout !== 'window' || form.bottom <= window.innerHeight + 0.5;
    });
    const last = await picture();
    assert.ok(last.length > 100);
    await view.tick(10);
    assert.equal(await tickCounter(view.page), 5);
    assert.deepEqual(await lines(), drawn);
    assert.deepEqual(await picture(), last);
    // A page the user opened cannot close itself: it stays, showing the end.
    assert.equal(view.page.isClosed(), false);
  } finally {
    await view.close();
  }
});
