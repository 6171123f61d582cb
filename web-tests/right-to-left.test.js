'use strict';
// A menu on a right-to-left page (an Arabic one, as vantra publishes it) is mirrored: captions and
// icons at the right, the arrows at the left pointing left and the back entry's pointing right, the
// slide mirrored, and the arrow keys swapped. The same page in English stays as it was.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, savePicture, visibleAnchor } = require('./support/menu-page');
const { menuState } = require('./support/menu-state');
const { publishFixture } = require('./support/vantra');

const TOP = ['الرئيسية', 'المنتجات', 'Linux', 'اتصل بنا'];
const PRODUCTS = ['رجوع', 'البرامج', 'الأجهزة', 'الدليل'];
const SOFTWARE = ['رجوع', 'المحرر', 'المترجم'];

// Where the shown entries put their parts, in pixels from the left and right edge of each entry:
// the caption, the icon, and the arrow (its side, the way it points and its distance from the edge).
async function entryLayout(page) {
  return page.evaluate(() => {
    const layout = [];
    for (const anchor of document.querySelectorAll('#VantraMenu1 a')) {
      if (!anchor.getClientRects().length) continue;
      const box = anchor.getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(anchor.lastChild);
      const text = range.getBoundingClientRect();
      const icon = anchor.querySelector('i.fa')?.getBoundingClientRect();
      const item = anchor.parentNode;
      const arrowOf = item.classList.contains('vantra-back') ? getComputedStyle(item, '::after')
        : anchor.nextElementSibling ? getComputedStyle(anchor, '::after') : null;
      const arrow = arrowOf && (() => {
        const rotated = new DOMMatrix(arrowOf.transform === 'none' ? undefined : arrowOf.transform).a < 0;
        // Drawn with its left border: it points right unless turned round.
        const side = arrowOf.left !== 'auto' && arrowOf.right === 'auto' || parseFloat(arrowOf.left) < parseFloat(arrowOf.right) ? 'left' : 'right';
        return { side, points: rotated ? 'left' : 'right' };
      })();
      layout.push({
        caption: anchor.textContent.replace(/\s+/g, ' ').trim(),
        textFromLeft: Math.round(text.left - box.left),
        textFromRight: Math.round(box.right - text.right),
        iconRightOfText: icon ? icon.left > text.left : null,
        arrow,
      });
    }
    return layout;
  });
}

describe('a menu on a right-to-left page', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    for (const [name, language] of [['rtl', 'ar'], ['ltr', 'en']]) {
      const published = publishFixture(session.scratch, 'right-to-left-menu.json', { language });
      assert.equal(published.status, 0, published.stderr);
      await session.serve(name, published.site);
      if (name === 'rtl') {
        assert.match(fs.readFileSync(path.join(published.site, 'index.html'), 'utf8'), /^<!DOCTYPE html>\r\n<html lang="ar" dir="rtl">\r\n/);
      }
    }
    await session.launch({ viewport: { width: 480, height: 400 } });
  });

  after(() => session.end());

  async function open(name) {
    const page = await session.browser.newPage();
    await page.goto(servers[name].url);
    await menuStarted(page);
    await page.evaluate(() => document.fonts.ready);
    return page;
  }

  test('captions and icons stand at the right, the arrows at the left pointing left, the back arrow pointing right', async () => {
    const page = await open('rtl');
    const top = await entryLayout(page);
    assert.deepEqual(top.map((entry) => entry.caption), TOP);
    for (const entry of top) {
      assert.equal(entry.textFromRight <= 20 + 24, true, `${entry.caption} ends at the right padding: ${entry.textFromRight}`);
      assert.equal(entry.textFromLeft > 100, true, `${entry.caption} is not at the left`);
      if (entry.iconRightOfText !== null) assert.equal(entry.iconRightOfText, true, `${entry.caption}: the icon stands right of the caption`);
    }
    assert.deepEqual(top.map((entry) => entry.arrow), [null, { side: 'left', points: 'left' }, null, null]);
    await savePicture(page, 'web-right-to-left-top');

    await visibleAnchor(page, TOP[1]).click();
    await visibleAnchor(page, PRODUCTS[1]).click();
    const software = await entryLayout(page);
    assert.deepEqual(software.map((entry) => entry.caption), SOFTWARE);
    assert.deepEqual(software[0].arrow, { side: 'right', points: 'right' });
    assert.equal(software[0].textFromRight, 30, 'the back entry keeps its room for the arrow, at the right');
    await page.mouse.move(1, 399);
    await savePicture(page, 'web-right-to-left-sub-level');
    await page.close();
  });

  test('the same menu on a left-to-right page keeps its look', async () => {
    const page = await open('ltr');
    const top = await entryLayout(page);
    for (const entry of top) {
      assert.equal(entry.textFromLeft <= 20 + 24, true, `${entry.caption} begins at the left padding`);
      if (entry.iconRightOfText !== null) assert.equal(entry.iconRightOfText, false, `${entry.caption}: the icon stands left of the caption`);
    }
    assert.deepEqual(top[1].arrow, { side: 'right', points: 'right' });
    await visibleAnchor(page, TOP[1]).click();
    assert.deepEqual((await entryLayout(page))[0].arrow, { side: 'left', points: 'left' });
    assert.equal((await entryLayout(page))[0].textFromLeft, 30);
    await page.close();
  });

  test('Left opens a level and Right goes back; the other way round on a left-to-right page', async () => {
    for (const [name, forward, backward] of [['rtl', 'ArrowLeft', 'ArrowRight'], ['ltr', 'ArrowRight', 'ArrowLeft']]) {
      const page = await open(name);
      await page.keyboard.press('Tab');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press(backward);
      assert.deepEqual((await menuState(page)).shown, TOP, `${name}: ${backward} at the top level does nothing`);
      await page.keyboard.press(forward);
      let state = await menuState(page);
      assert.deepEqual([state.shown, state.focus, state.live], [PRODUCTS, PRODUCTS[1], `${TOP[1]}, 3 items`], `${name}: ${forward} opens`);
      await page.keyboard.press(forward);
      assert.deepEqual((await menuState(page)).shown, SOFTWARE, `${name}: ${forward} opens the next level`);
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press(forward);
      assert.deepEqual((await menuState(page)).shown, SOFTWARE, `${name}: ${forward} on the back entry does nothing`);
      await page.keyboard.press(backward);
      state = await menuState(page);
      assert.deepEqual([state.shown, state.focus], [PRODUCTS, PRODUCTS[1]], `${name}: ${backward} goes back`);
      await page.keyboard.press(backward);
      assert.deepEqual((await menuState(page)).shown, TOP, `${name}: ${backward} goes back to the top`);
      await page.close();
    }
  });

  test('a level slides in from the end side and back from the start side, mirrored on a right-to-left page', async () => {
    for (const [name, openFrom, backFrom] of [['rtl', '-100%', '100%'], ['ltr', '100%', '-100%']]) {
      const page = await open(name);
      const slideStart = () => page.evaluate(() => document.getAnimations().map((animation) => animation.effect.getKeyframes()[0].transform));
      await visibleAnchor(page, TOP[1]).click();
      assert.deepEqual(await slideStart(), [`translateX(${openFrom})`], `${name}: opening`);
      await visibleAnchor(page, PRODUCTS[0]).click();
      assert.deepEqual(await slideStart(), [`translateX(${backFrom})`], `${name}: going back`);
      await page.close();
    }
  });
});
