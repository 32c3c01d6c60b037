// The page as a phone shows it: headless chromium emulating a 390 x 844
// phone at ratio 2, ticking for a moment, scrolled to the polarization
// controls so that the wave picture stays at the top.
//   node scripts/screenshot-phone.js [OUTPUT.png]   default docs/screenshot-phone.png
// Needs build-web/site (scripts/build-web.sh) and npm ci.
'use strict';
const path = require('node:path');
const {launch, openPage} = require('../tests/web/browser.js');

(async () => {
  const output = process.argv[2] || path.join(__dirname, '../docs/screenshot-phone.png');
  const browser = await launch();
  try {
    const view = await openPage(browser, {viewport: {width: 390, height: 844}, deviceScaleFactor: 2,
                                          hasTouch: true, isMobile: true,
                                          url: require('../tests/web/browser.js').PAGE_URL});
    await view.page.click('#Command6');
    await view.page.click('#Command3');
    await view.tick(40);
    await view.page.evaluate(() => document.getElementById('Label36').scrollIntoView({block: 'center'}));
    await view.tick();
    await view.page.screenshot({path: output});
    await view.close();
  } finally {
    await browser.close();
  }
})();
