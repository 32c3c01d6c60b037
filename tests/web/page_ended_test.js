// The page after End: it says, in the page's language, that the program has
// ended and how to start it again; a screen reader is told; the restart
// control brings the ticking window back.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {launch, openPage, readouts, tickCounter} = require('./browser.js');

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
      await view.page.evaluate((code) => { document.documentElement.lang = code; }, lang);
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
