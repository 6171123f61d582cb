'use strict';
// On a phone 320 CSS pixels wide, and with the text at twice its size, nothing of the menu is cut
// off and nothing scrolls sideways, at every level; every entry is a touch target of at least 24 by
// 24 CSS pixels.
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, savePicture, visibleAnchor } = require('./support/menu-page');
const { publishFixture, publishSample } = require('./support/vantra');

const LEVELS = {
  sample: [[], ['Blog'], ['Blog', 'HTML']],
  long: [[], ['Internationalisation and localisation guidelines']],
  rtl: [[], ['المنتجات'], ['المنتجات', 'البرامج']],
};
// The reader's text size doubled: the page's, and the menu's as its own rules and breakpoints set it.
function doubleText(page) {
  return page.evaluate(() => {
    for (const element of [document.documentElement, document.getElementById('VantraMenu1')]) {
      element.style.setProperty('font-size', `${parseFloat(getComputedStyle(element).fontSize) * 2}px`, 'important');
    }
  });
}

// What does not fit: a sideways scroll of the page, entries that reach past the screen's edge,
// entries whose content is wider than themselves, and entries smaller than 24 by 24 pixels.
async function misfits(page) {
  return page.evaluate(() => {
    const found = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) found.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
    for (const anchor of document.querySelectorAll('#VantraMenu1 a')) {
      if (!anchor.getClientRects().length) continue;
      const caption = anchor.textContent.trim();
      const box = anchor.getBoundingClientRect();
      if (box.left < 0 || box.right > width) found.push(`${caption} reaches past the screen: ${box.left}..${box.right}`);
      if (anchor.scrollWidth > anchor.clientWidth) found.push(`${caption} is cut off: ${anchor.scrollWidth} > ${anchor.clientWidth}`);
      if (box.width < 24 || box.height < 24) found.push(`${caption} is a small target: ${box.width} x ${box.height}`);
    }
    return found;
  });
}

describe('the menu on small screens and with large text', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sample = publishSample(session.scratch);
    assert.equal(sample.status, 0, sample.stderr);
    await session.serve('sample', sample.site);
    for (const [name, fixture, language] of [['long', 'long-captions-menu.json', 'de'], ['rtl', 'right-to-left-menu.json', 'ar']]) {
      const published = publishFixture(session.scratch, fixture, { language });
      assert.equal(published.status, 0, published.stderr);
      await session.serve(name, published.site);
    }
    await session.launch({ viewport: { width: 320, height: 640 } });
  });

  after(() => session.end());

  for (const doubled of [false, true]) {
    test(`at 320 pixels${doubled ? ' with the text at 200 %' : ''} every level fits`, async () => {
      const page = await session.browser.newPage();
      await page.emulateMedia({ reducedMotion: 'reduce' });
      for (const [name, levels] of Object.entries(LEVELS)) {
        for (const clicks of levels) {
          const where = `${name}, ${clicks.join(' > ') || 'top level'}`;
          await page.goto(servers[name].url);
          await menuStarted(page);
          if (doubled) await doubleText(page);
          await page.evaluate(() => document.fonts.ready);
          for (const caption of clicks) await visibleAnchor(page, caption).click();
          assert.deepEqual(await misfits(page), [], where);
          await page.mouse.move(0, 639);
          if (name === 'long' && clicks.length) await savePicture(page, `web-320-pixels${doubled ? '-200-percent-text' : ''}`);
        }
      }
      await page.close();
    });
  }
});
