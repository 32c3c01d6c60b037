// Hostile input to the page: bad remembered choices and addresses, a host
// page that keeps driving after End, floods the page with messages or sends
// anything at all, and other frames that navigate the page's fragment.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, openCourse, frameState, readouts, PAGE_URL} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const SETUP = 'f=5&n=24&eox=2&eoy=7&delta=90&sexp=-1&smant=1&er=4&mr=1.2&field=ce&pause=7';

// 60 000 characters beginning with a mark, with a control character and a
// right-to-left override that a console line must not carry as they are.
const JUNK = 'Qz7\u0001\u202e' + 'y'.repeat(60000);

// At 1280 by 601 the viewport chooses the compact column.
const DEFAULTS = {lang: 'it', layout: 'compact', profile: 'classic', analysis: false};
const CHOICES = [
  {what: 'a language cut short by a NUL', query: 'lang=en%00xx', shown: {}, mark: 'en'},
  {what: 'a junk language', query: 'lang=' + encodeURIComponent(JUNK), stored: {'varnelo.language': 'en'}, shown: {lang: 'en'}},
  {what: 'a junk arrangement', query: 'layout=' + encodeURIComponent(JUNK), stored: {'varnelo.layout': 'window'}, shown: {layout: 'window'}},
  {what: 'a junk profile', query: 'profile=' + encodeURIComponent(JUNK), stored: {'varnelo.profile': 'projector'}, shown: {profile: 'projector'}},
  {what: 'a junk analysis', query: 'analysis=' + encodeURIComponent(JUNK), stored: {'varnelo.analysis': '1'}, shown: {analysis: true}},
  {what: 'junk in every remembered choice', query: '',
   stored: {'varnelo.language': JUNK, 'varnelo.layout': JUNK, 'varnelo.profile': JUNK, 'varnelo.analysis': JUNK}, shown: {}},
];
const UNPRINTABLE = /[\u0000-\u001f\u007f-\u009f\u200e\u200f\u202a-\u202e\u2066-\u2069]/;

for (const {what, query, stored = {}, shown, mark = 'Qz7'} of CHOICES) {
  test(`${what} is named briefly, and the remembered choice, else the default, stands`, async () => {
    const view = await openPage(browser, {url: `${PAGE_URL}?${query}`, stored});
    try {
      const seen = await view.page.evaluate(() => ({
        lang: document.documentElement.lang, layout: document.documentElement.dataset.layout,
        profile: document.documentElement.dataset.profile || 'classic', analysis: window.varneloAnalysis.isOpen(),
      }));
      assert.deepEqual(seen, {...DEFAULTS, ...shown});
      assert.ok(view.warnings.some((warning) => warning.includes(mark)), view.warnings.join('\n').slice(0, 500));
      for (const warning of view.warnings) {
        assert.ok(warning.length <= 200, `${warning.length} characters: ${warning.slice(0, 100)}`);
        assert.doesNotMatch(warning, UNPRINTABLE);
      }
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  });
}

// Every part of an address's setup is taken or named: an encoded NUL, a
// second '#' and a junk key drop nothing else.
test('a setup in the address with an encoded NUL, a second # or junk takes every good part and names the rest', async () => {
  const cases = [
    {hash: 'n=60%00&f=9', took: /(^|&)f=9(&|$)/, named: /n=60/},
    {hash: 'f=9#n=60&junk=1', took: /(^|&)f=9(&|$)/, named: /junk/},
  ];
  for (const {hash, took, named} of cases) {
    const view = await openPage(browser, {url: `${PAGE_URL}#${hash}`});
    try {
      await view.tick();
      const seen = await view.page.evaluate(() => ({setup: window.varnelo.teacher.setupText(),
                                                   notice: document.getElementById('Message').textContent}));
      assert.match(seen.setup, took, `${hash}: ${seen.setup}`);
      assert.match(seen.notice, named, `${hash}: ${seen.notice}`);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});

// Stands in for the analysis panel, to see whether it is asked anything.
function watchAnalysis(frame) {
  return frame.evaluate(() => {
    window.asked = [];
    window.varneloAnalysis = {setOpen: (open) => window.asked.push(open)};
  });
}

test('after End the host\'s messages change nothing and the page reports no running setup', async () => {
  const course = await openCourse(browser, '#' + SETUP);
  try {
    const {frame} = course;
    await course.saidSetup(/pause=7$/);
    await frame.click('#Command2');
    await frame.waitForSelector('html[data-ended]', {state: 'attached'});
    await frame.waitForTimeout(400);
    await watchAnalysis(frame);
    const ended = await frameState(frame);
    const said = (await course.received()).length;
    for (const message of [{type: 'step'}, {type: 'setup', text: 'f=9'}, {type: 'language', code: 'en'},
                           {type: 'analysis', open: true}, {type: 'resume'}, {type: 'ticks', on: true}, {type: 'step'}]) {
      await course.drive(message);
    }
    await frame.waitForTimeout(800);
    assert.deepEqual(await frameState(frame), ended);
    assert.deepEqual(await frame.evaluate(() => window.asked), []);
    assert.deepEqual((await course.received()).slice(said), []);
    assert.deepEqual(course.problems, []);
  } finally {
    await course.close();
  }
});

test('after a burst of a thousand steps the address holds the last, and a slider moved seconds later follows it', async () => {
  const guarded = await launch({floodingProtection: true});
  const course = await openCourse(guarded);
  try {
    const {frame} = course;
    await course.drive({type: 'pause'});
    await course.saidSetup(/pause=\d+$/);
    const paused = (await frameState(frame)).counter;
    await course.page.evaluate(() => { for (let i = 0; i < 1000; ++i) window.drive({type: 'step'}); });
    await course.saidSetup(new RegExp(`pause=${paused + 1000}$`));
    const inAddress = (text) => frame.waitForFunction((wanted) => window.location.hash.slice(1) === wanted,
                                                      text, {timeout: 2000});
    await inAddress(await frame.evaluate(() => window.varnelo.teacher.setupText()));
    await frame.waitForTimeout(3000);
    const moved = await frame.evaluate(() => {
      const slider = document.getElementById(window.varnelo.layout.sliders[0].name);
      slider.value = String(slider.valueAsNumber === Number(slider.min) ? Number(slider.max) : Number(slider.min));
      slider.dispatchEvent(new Event('input', {bubbles: true}));
      slider.dispatchEvent(new Event('change', {bubbles: true}));
      return window.varnelo.teacher.setupText();
    });
    await inAddress(moved);
    assert.deepEqual(await frame.evaluate(() => window.uncaught), []);
  } finally {
    await course.close();
    await guarded.close();
  }
});

// Sends the burst from the course page and waits until the frame has taken
// its last message, a setup with f=9; gives the longest time, in ms, between
// the frame's marks (Date.now() values) from the burst to then.
async function longestWait(course, messages, marks) {
  const {frame} = course;
  // Counted from the last message sent: the frame shares the course page's
  // thread, so sending itself holds it back for as long as a loaded machine
  // takes to post ten thousand messages.
  const sent = await course.page.evaluate((burst) => {
    for (let i = 0; i < burst.count; ++i) window.drive(burst.cycle[i % burst.cycle.length]);
    window.drive({type: 'setup', text: 'f=9'});
    return Date.now();
  }, messages);
  await frame.waitForFunction(() => /(^|&)f=9(&|$)/.test(window.varnelo.teacher.setupText()), null, {timeout: 60000});
  const taken = Date.now();
  const times = [sent, ...(await frame.evaluate(marks)).filter((time) => time > sent), taken];
  return {longest: Math.max(...times.slice(1).map((time, i) => time - times[i])), took: taken - sent};
}

test('ten thousand messages in a burst hold back neither the timer nor the last of them', async () => {
  const course = await openCourse(browser);
  try {
    const {frame} = course;
    await frame.waitForFunction(() => window.varnelo.module._varnelo_tick_counter() >= 2, null, {timeout: 10000});
    // When each tick ran, and every 20 ms whether the page had its turn, by
    // the clock the course page reads too.
    await frame.evaluate(() => {
      window.tickTimes = [];
      window.turns = [];
      const after = window.varnelo.hooks.afterTick;
      window.varnelo.hooks.afterTick = () => {
        window.tickTimes.push(Date.now());
        if (after) after();
      };
      setInterval(() => window.turns.push(Date.now()), 20);
    });
    const running = await longestWait(course, {count: 10000, cycle: [{type: 'resume'}, {type: 'setup', text: 'n=12'},
                                                                       {type: 'language', code: 'it'}]}, () => window.tickTimes);
    assert.ok(running.longest < 1000, `the timer stood still for ${running.longest} ms of the ${running.took} ms the burst took`);
    // Steps, each a tick of its own: the page still has its turn.
    const stepping = await longestWait(course, {count: 10000, cycle: [{type: 'step'}]}, () => window.turns);
    assert.ok(stepping.longest < 500, `the page had no turn for ${stepping.longest} ms of the ${stepping.took} ms the burst took`);
    assert.deepEqual(await frame.evaluate(() => window.uncaught), []);
  } finally {
    await course.close();
  }
});

for (const {who, navigate} of [
  {who: 'the course page', navigate: (course, url) => course.page.evaluate((to) => { document.getElementById('frame').src = to; }, url)},
  {who: 'another frame of the course page', navigate: (course, url) => course.page.frame({name: 'other'})
    .evaluate((to) => { parent.frames[0].location.href = to; }, url)},
]) {
  test(`a setup put in the frame's fragment by ${who} is not applied: only the host's messages drive it`, async () => {
    const course = await openCourse(browser, '#' + SETUP);
    try {
      const {frame} = course;
      await course.saidSetup(/pause=7$/);
      const before = await frameState(frame);
      const url = await frame.evaluate(() => {
        window.stillThisPage = true;
        return window.location.href.split('#')[0] + '#f=9&pause=3';
      });
      await navigate(course, url);
      await frame.waitForTimeout(800);
      assert.equal(await frame.evaluate(() => window.stillThisPage), true, 'the frame was loaded again');
      assert.deepEqual(await frameState(frame), before);
      assert.deepEqual(course.problems, []);
    } finally {
      await course.close();
    }
  });
}

// Messages of every shape, made in the course page from a seed: values of
// every kind the browser can send, known and unknown types, fields of the
// wrong kind, long and broken texts, setups with junk in them.
function sendHostile({seed, count}) {
  let state = seed >>> 0;
  const random = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(random() * list.length)];
  const TYPES = ['setup', 'pause', 'resume', 'step', 'language', 'analysis', 'ticks', 'ready', 'tick', '__proto__',
                 'constructor', 'toString', 'hasOwnProperty', '', 'Setup', 'step ', 'setup\u0000', 'x'.repeat(300)];
  const KEYS = ['f', 'n', 'eox', 'eoy', 'delta', 'sexp', 'smant', 'er', 'mr', 'field', 'pause', 'lang', '', '=', '&', '#'];
  const text = () => {
    const length = Math.floor(random() * 24);
    let made = '';
    for (let i = 0; i < length; ++i) made += String.fromCharCode(random() < 0.8 ? 32 + Math.floor(random() * 95) : Math.floor(random() * 0x10000));
    return made;
  };
  const setup = () => Array.from({length: Math.floor(random() * 6)}, () =>
    `${pick(KEYS)}=${pick(['9', '-1', '1e308', 'NaN', '0x10', '', '%00', text(), String(random() * 1e6)])}`).join(pick(['&', '#', '&&', ';']));
  const value = (depth) => {
    switch (Math.floor(random() * 13)) {
      case 0: return null;
      case 1: return undefined;
      case 2: return random() < 0.5;
      case 3: return pick([0, -0, NaN, Infinity, -Infinity, 1e308, 2 ** 53, -1, 1]);
      case 4: return pick(['it', 'en', 'en\u0000', 'EN', ' it', 'xx', '', 'it'.repeat(5)]);
      case 5: return setup();
      case 6: return pick(['x', 'f=9&', '\u0000', '\ud800']).repeat(Math.floor(random() * 6000));
      case 7: return text();
      case 8: return depth < 2 ? [value(depth + 1), value(depth + 1)] : [];
      case 9: return depth < 2 ? {type: pick(TYPES), text: value(depth + 1), code: value(depth + 1)} : {};
      case 10: return BigInt(Math.floor(random() * 1000));
      case 11: return pick([new Date(random() * 1e12), new ArrayBuffer(16), new Map([['type', 'step']]), /step/]);
      default: return new String('step');
    }
  };
  const FIELDS = ['text', 'code', 'open', 'on'];
  for (let i = 0; i < count; ++i) {
    if (random() < 0.1) {
      window.drive(value(0));
      continue;
    }
    const message = {type: random() < 0.8 ? pick(TYPES.slice(0, 7)) : value(1)};
    for (const field of FIELDS) if (random() < 0.4) message[field] = value(0);
    if (random() < 0.1) message[text()] = value(0);
    window.drive(message);
  }
}

test('a few thousand hostile messages leave the page ticking with the same digits and no uncaught error', async () => {
  const course = await openCourse(browser);
  const stepped = SETUP.replace('pause=7', 'pause=8');
  const alone = await openPage(browser, {url: `${PAGE_URL}?layout=window#${stepped}`});
  try {
    const {frame, page} = course;
    for (let seed = 1; seed <= 30; ++seed) await page.evaluate(sendHostile, {seed, count: 100});
    const said = (await course.received()).length;
    for (const message of [{type: 'language', code: 'it'}, {type: 'ticks', on: false}, {type: 'setup', text: SETUP}, {type: 'step'}]) {
      await course.drive(message);
    }
    await page.waitForFunction(({from, text}) => window.received.slice(from).some((message) =>
      message.type === 'setup' && message.text === text), {from: said, text: stepped}, {timeout: 60000});
    assert.deepEqual((await frameState(frame)).readouts, await readouts(alone.page));
    await course.drive({type: 'resume'});
    await frame.waitForFunction(() => window.varnelo.module._varnelo_tick_counter() >= 10, null, {timeout: 5000});
    assert.deepEqual(await frame.evaluate(() => window.uncaught), []);
    assert.deepEqual(course.problems, []);
  } finally {
    await alone.close();
    await course.close();
  }
});
