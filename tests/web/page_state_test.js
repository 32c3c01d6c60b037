// The page's state (web/state.js): a remembered value the page does not know
// reads back as the default and is named on the console; a change reaches
// each subscriber once, whichever route it takes, and the same value again
// or a value the page does not know reaches none.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, PAGE_URL} = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const REMEMBERED = [
  {name: 'language', parameter: 'lang', key: 'varnelo.language', shown: 'it'},
  {name: 'layout', parameter: 'layout', key: 'varnelo.layout', shown: 'auto'},
  {name: 'profile', parameter: 'profile', key: 'varnelo.profile', shown: 'classic'},
  {name: 'analysis', parameter: 'analysis', key: 'varnelo.analysis', shown: false},
];

test('a remembered value the page does not know reads back as the default, with a warning naming it', async () => {
  for (const {name, parameter, key, shown} of REMEMBERED) {
    const junk = `Qz7-${name}`;
    const view = await openPage(browser, {url: PAGE_URL, stored: {[key]: junk}});
    try {
      assert.equal(await view.page.evaluate((which) => window.varneloState.get(which), name), shown, name);
      const naming = view.warnings.filter((warning) => warning.includes(`"${junk}"`));
      assert.equal(naming.length, 1, `${name}: ${view.warnings.join('\n')}`);
      assert.ok(naming[0].includes(parameter), naming[0]);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});

// Subscribers counting their calls in the page, three to a name.
function countCalls(page, name) {
  return page.evaluate((which) => {
    window.calls = window.calls || {};
    window.calls[which] = [0, 0, 0];
    for (const index of [0, 1, 2]) window.varneloState.subscribe(which, () => { window.calls[which][index] += 1; });
  }, name);
}
const callsOf = (page, name) => page.evaluate((which) => window.calls[which], name);

const CHANGES = [
  {name: 'language', value: 'en', unknown: 'xx'},
  {name: 'layout', value: 'compact', unknown: 'wide'},
  {name: 'profile', value: 'projector', unknown: 'dark'},
  {name: 'analysis', value: true, unknown: 'yes'},
  {name: 'paused', value: true, unknown: 1},
];

test('a change reaches every subscriber once; the same value again or an unknown one reaches none', async () => {
  const view = await openPage(browser);
  try {
    for (const {name, value, unknown} of CHANGES) {
      await countCalls(view.page, name);
      const taken = await view.page.evaluate(([which, next, junk]) => [
        window.varneloState.set(which, next), window.varneloState.set(which, next), window.varneloState.set(which, junk),
      ], [name, value, unknown]);
      assert.deepEqual(taken, [true, true, false], name);
      assert.deepEqual(await callsOf(view.page, name), [1, 1, 1], name);
      assert.equal(await view.page.evaluate((which) => window.varneloState.get(which), name), value, name);
    }
    // The page's own subscribers followed each change once.
    const shown = await view.page.evaluate(() => ({
      lang: document.documentElement.lang, profile: document.documentElement.dataset.profile,
      layout: document.documentElement.dataset.layout, analysis: !document.getElementById('Form2').hidden,
      pause: document.getElementById('Bar-pause').getAttribute('aria-pressed'),
      command: document.getElementById('Command9').textContent,
    }));
    assert.deepEqual(shown, {lang: 'en', profile: 'projector', layout: 'compact', analysis: true, pause: 'true',
                             command: 'Conductor'});
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

test('the bar and the keys each change the state once', async () => {
  const routes = [
    {name: 'language', act: (page) => page.selectOption('#Language', 'en')},
    {name: 'layout', act: (page) => page.selectOption('#LayoutChoice', 'compact')},
    // In the compact column the rest of the bar is behind "more".
    {name: 'profile', act: async (page) => { await page.click('#BarMore'); await page.click('#Bar-profile'); }},
    {name: 'pinned', act: (page) => page.selectOption('#PinnedChoice', 'analysis')},
    {name: 'analysis', act: (page) => page.keyboard.press('a')},
    {name: 'paused', act: (page) => page.keyboard.press('p')},
  ];
  const view = await openPage(browser);
  try {
    for (const {name, act} of routes) {
      await countCalls(view.page, name);
      await view.page.locator('#Picture1').focus();
      await act(view.page);
      await view.tick();
      assert.deepEqual(await callsOf(view.page, name), [1, 1, 1], name);
    }
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});

// The notices come from the module's table (form/page_notices.h), in the
// language the page speaks when it prints them.
test('the console notices are printed in the page\'s language', async () => {
  const cases = [
    {query: '?layout=%3Cbig%3E', says: /^layout="<big>" non è tra auto, window, compact: resta auto$/},
    {query: '?lang=en&layout=%3Cbig%3E', says: /^layout="<big>" is not one of auto, window, compact: auto stands$/},
    {query: '?lang=en', act: (page) => page.evaluate(() => window.varneloAnalysis.setOpen(null)),
     says: /^varneloAnalysis\.setOpen takes true or false, not a value of type null$/},
    {query: '', act: (page) => page.evaluate(() => window.varneloAnalysis.setOpen(1)),
     says: /^varneloAnalysis\.setOpen accetta true o false, non un valore di tipo number$/},
    {query: '', act: (page) => page.evaluate(() => {
      window.varneloState.set('language', 'en');
      window.varneloAnalysis.setOpen('yes');
    }), says: /^varneloAnalysis\.setOpen takes true or false, not a value of type string$/},
  ];
  for (const {query, act, says} of cases) {
    const view = await openPage(browser, {url: PAGE_URL + query});
    try {
      if (act) await act(view.page);
      assert.equal(view.warnings.length, 1, `${query}: ${view.warnings.join('\n')}`);
      assert.match(view.warnings[0], says, query);
      assert.deepEqual(view.problems, []);
    } finally {
      await view.close();
    }
  }
});
