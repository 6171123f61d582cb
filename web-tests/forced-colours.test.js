'use strict';
// In forced colours (Windows high contrast) the arrows stay arrows in the system's link colour, the
// focus ring and the mark of the current entry stay visible; left to right and right to left.
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, savePicture } = require('./support/menu-page');
const { publishFixture, publishSample } = require('./support/vantra');

const TRANSPARENT = 'rgba(0, 0, 0, 0)';

// How the arrows of the shown entries are painted, the focused entry's ring, and the current
// entry's mark.
async function paint(page) {
  return page.evaluate(() => {
    const arrows = [];
    for (const anchor of document.querySelectorAll('#VantraMenu1 a')) {
      if (!anchor.getClientRects().length) continue;
      const item = anchor.parentNode;
      const arrow = item.classList.contains('vantra-back') ? getComputedStyle(item, '::after')
        : anchor.nextElementSibling ? getComputedStyle(anchor, '::after') : null;
      if (arrow) {
        arrows.push({ point: arrow.borderLeftColor, sides: [arrow.borderTopColor, arrow.borderBottomColor], text: getComputedStyle(anchor).color });
      }
    }
    const focused = getComputedStyle(document.activeElement);
    const current = document.querySelector('#VantraMenu1 [aria-current="page"]');
    return {
      arrows,
      ring: focused.outlineStyle === 'none' ? null : { width: focused.outlineWidth, colour: focused.outlineColor },
      current: current && getComputedStyle(current).textDecorationLine,
    };
  });
}

describe('the menu in forced colours', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    // Item 8 links to the page itself, so that the menu opens at a current entry.
    const sample = publishSample(session.scratch, { links: [[8, 'index.html']] });
    assert.equal(sample.status, 0, sample.stderr);
    await session.serve('sample', sample.site);
    const rtl = publishFixture(session.scratch, 'right-to-left-menu.json', { language: 'ar' });
    assert.equal(rtl.status, 0, rtl.stderr);
    await session.serve('rtl', rtl.site);
    await session.launch({ viewport: { width: 480, height: 320 } });
  });

  after(() => session.end());

  for (const name of ['sample', 'rtl']) {
    test(`${name}: arrows, focus ring and current entry stay visible`, async () => {
      const page = await session.browser.newPage();
      await page.emulateMedia({ forcedColors: 'active', reducedMotion: 'reduce' });
      await page.goto(servers[name].url);
      await menuStarted(page);
      await page.keyboard.press('Tab');
      // The sample opens at its current entry; focus moves off it, so that the picture shows both marks.
      if (name === 'sample') await page.keyboard.press('ArrowUp');
      const shown = await paint(page);
      assert.ok(shown.arrows.length >= 1, 'some arrows are shown');
      for (const arrow of shown.arrows) {
        assert.notEqual(arrow.point, TRANSPARENT);
        assert.equal(arrow.point, arrow.text, 'the arrow takes the colour of the caption');
        assert.deepEqual(arrow.sides, [TRANSPARENT, TRANSPARENT], 'the sides stay clear, so that a triangle is drawn');
      }
      assert.deepEqual(shown.ring && [shown.ring.width, shown.ring.colour !== TRANSPARENT], ['2px', true], 'the focus ring');
      if (name === 'sample') assert.equal(shown.current, 'underline', 'the current entry');
      await page.mouse.move(479, 319);
      await savePicture(page, `web-forced-colours-${name}`);
      await page.keyboard.press(name === 'sample' ? 'Escape' : 'ArrowDown');
      await page.keyboard.press(name === 'sample' ? 'Home' : 'ArrowLeft');
      const next = await paint(page);
      assert.ok(next.arrows.length >= 2, 'the next level shows arrows too');
      for (const arrow of next.arrows) assert.deepEqual(arrow.sides, [TRANSPARENT, TRANSPARENT], 'the next level');
      await page.close();
    });
  }
});
