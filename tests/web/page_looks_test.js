// The page shows every caption, box and button of both windows in the
// colours the desktop shows them in, in both profiles and both languages:
// the desktop build's looks_dump prints its own, and the page's computed
// styles must match them, control for control.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {launch, openPage, PAGE_URL} = require('./browser.js');

const DUMP = process.env.VARNELO_LOOKS_DUMP || path.resolve(__dirname, '../../build/tests/ui/looks_dump');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// What the page shows: each control's text colour and the background that
// shows behind its text, its own or, where it has none, its container's.
function pageLooks(page, names) {
  return page.evaluate((controls) => controls.map((name) => {
    const element = document.getElementById(name);
    let background = 'rgba(0, 0, 0, 0)';
    for (let at = element; at && background === 'rgba(0, 0, 0, 0)'; at = at.parentElement)
      background = getComputedStyle(at).backgroundColor;
    return [name, getComputedStyle(element).color, background];
  }), names);
}

test('every control of both windows shows the desktop\'s colours in both profiles and languages', async () => {
  const desktop = JSON.parse(execFileSync(DUMP, {encoding: 'utf8', env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}}));
  // In the window arrangement, the one the desktop has.
  const view = await openPage(browser, {url: PAGE_URL + '?analysis=1&layout=window'});
  try {
    let compared = 0;
    for (const [profile, byLanguage] of Object.entries(desktop)) {
      for (const [language, looks] of Object.entries(byLanguage)) {
        await view.page.evaluate(([p, l]) => {
          window.varneloState.set('profile', p, {remember: false});
          window.varneloState.set('language', l, {remember: false});
        }, [profile, language]);
        const shown = await pageLooks(view.page, looks.map(([name]) => name));
        assert.deepEqual(shown, looks, `${profile}, ${language}`);
        compared += looks.length;
      }
    }
    // Both windows' controls, in two profiles and two languages.
    assert.ok(desktop.projector.en.some(([name]) => name === 'Label56'), 'the analysis window is in the dump');
    assert.ok(compared > 4 * 60, `${compared} looks compared`);
    assert.deepEqual(view.problems, []);
  } finally {
    await view.close();
  }
});
