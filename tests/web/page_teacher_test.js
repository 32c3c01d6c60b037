// The tools for class in the bar under the window: the setup in the address's
// fragment, pause and step, the clipboard and the downloads.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const {PAGE_URL, launch, openPage, readouts, tickCounter, pixelsWhere} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const STARTING = 'f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm';

function sliderValues(page) {
  return page.evaluate(() => Object.fromEntries(
    window.varnelo.layout.sliders.map((row) => [row.name, document.getElementById(row.name).valueAsNumber])));
}

const fragment = (page) => page.evaluate(() => window.location.hash.slice(1));
// The address as it stands once the half second has passed in which it is
// written at most once; on a paused page, where time moves no tick.
const fragmentSoon = async (page) => {
  await page.clock.runFor(500);
  return fragment(page);
};
const historyLength = (page) => page.evaluate(() => history.length);
const message = (page) => page.evaluate(() => {
  const line = document.getElementById('Message');
  return line.hidden ? '' : line.textContent;
});

test('a fragment opens the window there, paused at its counter, and the address follows every move within half a second', async () => {
  const setup = 'f=5&n=48&eox=2&eoy=4&delta=90&sexp=-3&smant=2.5&er=4&mr=1.2&field=ce&pause=40';
  const view = await openPage(browser, {url: `${PAGE_URL}#${setup}`});
  try {
    const {page} = view;
    assert.deepEqual(await sliderValues(page), {Slider2: 50, Slider7: 4, Slider5: 2, Slider6: 4, Slider8: 90,
                                               Slider1: 13, Slider3: 25, Slider9: 4, Slider10: 7});
    assert.equal(await tickCounter(page), 40);
    assert.equal((await readouts(page)).Text1, '5');
    assert.equal(await message(page), '');
    assert.equal(await fragment(page), setup);
    await view.tick(10);
    assert.equal(await tickCounter(page), 40, 'paused: no tick');

    // A slider moved while paused: new readouts on the same frame, and the
    // address changes in place.
    const entries = await historyLength(page);
    await page.focus('#Slider2');
    await page.keyboard.press('ArrowRight');
    assert.equal(await tickCounter(page), 40);
    assert.equal((await readouts(page)).Text1, '5,1');
    assert.equal(await fragmentSoon(page), setup.replace('f=5', 'f=5.1'));
    // A button's command moves sliders: the address follows too.
    await page.click('#Command11');
    assert.match(await fragmentSoon(page), /eox=5&eoy=0&delta=0/);
    assert.equal(await historyLength(page), entries);

    await page.click('#Bar-pause');
    await view.tick(3);
    assert.equal(await tickCounter(page), 43);
    assert.equal(await fragment(page), setup.replace('f=5', 'f=5.1').replace('eox=2&eoy=4&delta=90', 'eox=5&eoy=0&delta=0')
      .replace('&pause=40', ''));
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('a bad fragment starts the window clamped and running, and a line says what was not taken', async () => {
  const cases = [
    {hash: 'f=1e308&colour=red&n=NaN&eox=-4', sliders: {Slider2: 100, Slider7: 3, Slider5: 0}, says: /colour=red/},
    {hash: '%FF%FE=%C3%28&eoy=7', sliders: {Slider6: 7}, says: /chiave sconosciuta/},
    {hash: '&'.repeat(100 * 1024) + 'f=5', sliders: {Slider2: 30}, says: /troppo lungo/},
    {hash: 'f=2&f=9&delta=45.5&%', sliders: {Slider2: 20, Slider8: 45}, says: /ripetuto/},
  ];
  for (const entry of cases) {
    const view = await openPage(browser, {url: `${PAGE_URL}#${entry.hash}`});
    try {
      const values = await sliderValues(view.page);
      for (const [name, value] of Object.entries(entry.sliders)) assert.equal(values[name], value, `${name} ${entry.hash.slice(0, 40)}`);
      assert.match(await message(view.page), entry.says, entry.hash.slice(0, 40));
      await view.tick(2);
      assert.equal(await tickCounter(view.page), 2, 'running');
      const address = await fragment(view.page);
      assert.ok(address.startsWith('f='), address.slice(0, 40));
      assert.ok(address.length < 120);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});

test('the exported functions take any argument from the console without a crash', async () => {
  const view = await openPage(browser);
  try {
    const results = await view.page.evaluate(() => {
      const module = window.varnelo.module;
      const said = () => module.UTF8ToString(module._varnelo_setup_message());
      const found = [];
      for (const pointer of [0, 2 ** 31 - 1, -1, 1e20, NaN, module.HEAPU8.length - 1]) {
        found.push([module._varnelo_apply_setup(pointer, 7, -3), said()]);
      }
      found.push(module.ccall('varnelo_apply_setup', 'number', ['string', 'number', 'number'], ['eox=3', 0, 99]));
      found.push(module.UTF8ToString(module._varnelo_file_name(-9, 1e10, -1, 400, NaN, 2 ** 40, -7)));
      found.push(module.UTF8ToString(module._varnelo_teacher_texts(12345)).length > 100);
      return found;
    });
    for (const [bits, message] of results.slice(0, 6)) {
      assert.equal(bits, 0);
      assert.match(message, /nessuna impostazione/);
    }
    assert.equal(results[6], 1);
    assert.match(results[7], /^varnelo-\d{4}-\d{2}-\d{2}-\d{6}\.png$/);
    assert.equal(results[8], true);
    await view.tick(2);
    assert.equal(await tickCounter(view.page), 2);
    assert.equal((await readouts(view.page)).Text21, '3');
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('pause stops the ticks, and stepping to a counter gives the digits and pictures of running to it', async () => {
  const running = await openPage(browser);
  const stepped = await openPage(browser);
  try {
    await running.tick(6);
    await stepped.page.click('#Bar-pause');
    await stepped.tick(20);
    assert.equal(await tickCounter(stepped.page), 0);
    assert.equal(await stepped.page.getAttribute('#Bar-pause', 'aria-pressed'), 'true');
    for (let count = 1; count <= 6; count += 1) {
      await stepped.page.click('#Bar-step');
      assert.equal(await tickCounter(stepped.page), count);
    }
    await stepped.tick(5);
    assert.equal(await tickCounter(stepped.page), 6);
    assert.deepEqual(await readouts(stepped.page), await readouts(running.page));
    const pictures = (page) => page.evaluate(() => ['Picture1', 'Picture2', 'Picture3'].map(
      (id) => document.getElementById(id).toDataURL()));
    assert.deepEqual(await pictures(stepped.page), await pictures(running.page));
    assert.equal(await fragment(stepped.page), STARTING + '&pause=6');

    // The keys: P resumes, N steps and pauses again.
    await stepped.page.focus('#Slider5');
    await stepped.page.keyboard.press('p');
    await stepped.tick(1);
    assert.equal(await tickCounter(stepped.page), 7);
    await stepped.page.keyboard.press('n');
    await stepped.tick(3);
    assert.equal(await tickCounter(stepped.page), 8);
    assert.equal(await stepped.page.getAttribute('#Bar-step', 'aria-keyshortcuts'), 'N');
  } finally {
    await running.close();
    await stepped.close();
  }
});

test('copy link and copy the values put the address and 22 rows of 3 cells on the clipboard, and say so', async () => {
  const view = await openPage(browser);
  try {
    await view.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await view.tick(2);
    await view.page.click('#Bar-copyLink');
    const clipboard = () => view.page.evaluate(() => navigator.clipboard.readText());
    const opened = await view.page.evaluate(() => window.location.href.split('#')[0]);
    assert.ok(opened.startsWith(PAGE_URL), opened);
    assert.equal(await clipboard(), `${opened}#${STARTING}`);
    assert.equal(await message(view.page), 'Link copiato');
    await view.page.click('#Bar-copyReadouts');
    const rows = (await clipboard()).split('\n');
    assert.equal(rows.pop(), '');
    assert.equal(rows.length, 22);
    const boxes = await readouts(view.page);
    const names = await view.page.evaluate(() => window.varnelo.layout.readoutBoxes);
    rows.forEach((row, index) => {
      const cells = row.split('\t');
      assert.equal(cells.length, 3, row);
      assert.equal(cells[1], boxes[names[index]]);
    });
    assert.equal(await message(view.page), 'Valori copiati');
  } finally {
    await view.close();
  }
});

test('the values download as CSV and the window as PNG, named with the date and time', async () => {
  const view = await openPage(browser);
  try {
    await view.tick(3);
    const [csvDownload] = await Promise.all([view.page.waitForEvent('download'), view.page.click('#Bar-saveCsv')]);
    assert.match(csvDownload.suggestedFilename(), /^varnelo-\d{4}-\d{2}-\d{2}-\d{6}\.csv$/);
    const lines = fs.readFileSync(await csvDownload.path(), 'utf8').split('\r\n');
    assert.equal(lines.pop(), '');
    assert.equal(lines.length, 33);
    assert.equal(lines.shift(), `# ${STARTING}`);
    const boxes = await readouts(view.page);
    const names = await view.page.evaluate(() => window.varnelo.layout.readoutBoxes);
    const analysis = lines.splice(names.length);
    lines.forEach((line, index) => assert.equal(line.split(';')[1], boxes[names[index]], line));
    // After the readouts, what the analysis panel says of the medium and of
    // the boundary, every number with the readouts' fifteen digits.
    const values = analysis.map((line) => line.split(';')[1]);
    assert.equal(values.length, 10);
    assert.deepEqual(values.slice(0, 4), ['0,599454152634419', 'mezzo dissipativo', '1,04065115114743', '0,141140626188426']);
    assert.match(analysis[4], /^Fase del coefficiente di riflessione arg Γ;106,067394200742;°$/);
    assert.match(analysis[9], /^Potenza trasmessa T;0,980079323639139;$/);

    const [pngDownload] = await Promise.all([view.page.waitForEvent('download'), view.page.click('#Bar-savePicture')]);
    assert.match(pngDownload.suggestedFilename(), /^varnelo-\d{4}-\d{2}-\d{2}-\d{6}\.png$/);
    const png = fs.readFileSync(await pngDownload.path());
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [792, 573]);
    // The wave picture inside it is the canvas's, pixel for pixel, outside
    // the captions that lie on it.
    const same = await view.page.evaluate(async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
      const whole = new OffscreenCanvas(image.width, image.height).getContext('2d');
      whole.drawImage(image, 0, 0);
      const canvas = document.getElementById('Picture1');
      const form = document.getElementById('Form1').getBoundingClientRect();
      const box = canvas.getBoundingClientRect();
      const border = window.varnelo.layout.surfaceBorder;
      const inside = whole.getImageData(box.left - form.left + border, box.top - form.top + border, canvas.width, canvas.height).data;
      const drawn = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const captions = window.varnelo.layout.controls.filter((control) => control.container === 'Picture1')
        .map((control) => [control.left / 15, control.top / 15, (control.left + control.width) / 15, (control.top + control.height) / 15]);
      let differing = 0;
      let compared = 0;
      for (let i = 0; i < drawn.length; i += 1) {
        const x = (i >> 2) % canvas.width;
        const y = Math.floor((i >> 2) / canvas.width);
        if (captions.some(([left, top, right, bottom]) => x >= left && x < right && y >= top && y < bottom)) continue;
        compared += 1;
        differing += inside[i] !== drawn[i];
      }
      return {differing, size: compared};
    }, [...png]);
    assert.ok(same.size > 100000);
    assert.equal(same.differing, 0);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// The PNG the bar saves, as its size and its pixels outside the pictures.
async function savedWindow(view) {
  // On a phone the button is behind "more", opened where the column stands.
  await view.page.evaluate(() => {
    const more = document.getElementById('BarMore');
    if (getComputedStyle(more).display !== 'none' && more.getAttribute('aria-expanded') === 'false') more.click();
  });
  // Pressed where it stands, without scrolling the column to it.
  const [download] = await Promise.all([view.page.waitForEvent('download'),
                                        view.page.evaluate(() => document.getElementById('Bar-savePicture').click())]);
  const png = fs.readFileSync(await download.path());
  return view.page.evaluate(async (bytes) => {
    const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
    const whole = new OffscreenCanvas(image.width, image.height).getContext('2d');
    whole.drawImage(image, 0, 0);
    const data = whole.getImageData(0, 0, image.width, image.height).data;
    const pictures = window.varnelo.layout.controls.filter((control) => control.kind === 'surface')
      .map((control) => [control.left / 15, control.top / 15, (control.left + control.width) / 15, (control.top + control.height) / 15]);
    const outside = [];
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        if (pictures.some(([left, top, right, bottom]) => x >= left && x < right && y >= top && y < bottom)) continue;
        const at = 4 * (y * image.width + x);
        outside.push((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
      }
    }
    return {width: image.width, height: image.height, outside};
  }, [...png]);
}

test('on a phone the saved PNG is the whole window, as in the window arrangement, and the column stays where it was', async () => {
  const shown = await openPage(browser);
  const phone = await openPage(browser, {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true, url: PAGE_URL});
  try {
    await shown.tick(3);
    await phone.tick(3);
    assert.equal(await phone.page.evaluate(() => document.documentElement.dataset.layout), 'compact');
    await phone.page.evaluate(() => window.scrollTo(0, 40));
    const expected = await savedWindow(shown);
    const found = await savedWindow(phone);
    assert.deepEqual([found.width, found.height], [792, 573]);
    let differing = 0;
    found.outside.forEach((pixel, index) => { differing += pixel !== expected.outside[index]; });
    assert.ok(differing <= found.outside.length / 100, `${differing} of ${found.outside.length} pixels differ`);
    assert.deepEqual(await phone.page.evaluate(() => [document.documentElement.dataset.layout, window.scrollY]), ['compact', 40]);
    assert.deepEqual(phone.problems, []);
  } finally {
    await shown.close();
    await phone.close();
  }
});

// A paused start shows its instant at once, t = 0 included, without a tick of the timer.
for (const hash of ['pause=0', 'pause=-5', 'f=5&pause=0&field=ce']) {
  test(`#${hash} opens paused on its instant's readouts and pictures`, async () => {
    const view = await openPage(browser, {url: `${PAGE_URL}?layout=window#${hash}`});
    try {
      const shown = await view.page.evaluate(() => ({
        paused: window.varnelo.teacher.isPaused(),
        names: window.varnelo.layout.readoutBoxes.filter((name) => document.getElementById(name).value === name),
        counter: window.varnelo.module._varnelo_tick_counter(),
      }));
      assert.deepEqual(shown, {paused: true, names: [], counter: 0}, hash);
      assert.ok((await pixelsWhere(view.page, 'Picture1', 'notBackground')).length > 100, hash);
      assert.ok((await pixelsWhere(view.page, 'Picture3', 'red')).length > 10, hash);
      await view.tick(3);
      assert.equal(await tickCounter(view.page), 0, hash);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}
