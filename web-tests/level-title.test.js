'use strict';
// With levelTitle: true each sub-level shows the opened entry's caption as its heading, below the
// back entry; the keys and the level's count pass it by. Without the option nothing changes.
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, savePicture, visibleAnchor } = require('./support/menu-page');
const { menuState } = require('./support/menu-state');
const { publishFixture, publishSample, withStartOptions } = require('./support/vantra');

// The headings of the menu on screen, with their level, and whether each stands between the back
// entry and the first item, its caption as far from the edge as theirs.
async function shownHeadings(page) {
  return page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 [role="heading"]')]
    .filter((heading) => heading.getClientRects().length > 0)
    .map((heading) => {
      const box = heading.closest('li').getBoundingClientRect();
      const list = heading.closest('ul');
      const [back, first] = [...list.querySelectorAll(':scope > li > a')].map((a) => a.getBoundingClientRect());
      const range = document.createRange();
      range.selectNodeContents(heading);
      const text = range.getBoundingClientRect();
      const padding = getComputedStyle(list.querySelector(':scope > li:not(.vantra-back) > a'));
      return {
        caption: heading.textContent,
        level: heading.getAttribute('aria-level'),
        between: box.top >= back.bottom - 0.5 && box.bottom <= first.top + 0.5,
        aligned: getComputedStyle(heading).direction === 'rtl' ? Math.abs(box.right - text.right - parseFloat(padding.paddingRight)) < 1
          : Math.abs(text.left - box.left - parseFloat(padding.paddingLeft)) < 1,
      };
    }));
}

describe('the level title', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sample = publishSample(session.scratch);
    assert.equal(sample.status, 0, sample.stderr);
    withStartOptions(sample.site, 'titled.html', { levelTitle: true });
    await session.serve('sample', sample.site);
    const rtl = publishFixture(session.scratch, 'right-to-left-menu.json', { language: 'ar' });
    assert.equal(rtl.status, 0, rtl.stderr);
    withStartOptions(rtl.site, 'titled.html', { levelTitle: true });
    await session.serve('rtl', rtl.site);
    await session.launch({ viewport: { width: 480, height: 400 } });
  });

  after(() => session.end());

  async function open(name, address) {
    const page = await session.browser.newPage();
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(servers[name].url + address);
    await menuStarted(page);
    return page;
  }

  test('each sub-level is headed by the opened entry\'s caption, which the keys and the count pass by', async () => {
    const page = await open('sample', 'titled.html');
    assert.deepEqual(await shownHeadings(page), [], 'no heading at the top level');
    await visibleAnchor(page, 'Blog').click();
    assert.deepEqual(await shownHeadings(page), [{ caption: 'Blog', level: '2', between: true, aligned: true }]);
    assert.equal(await page.getByRole('heading', { name: 'Blog', level: 2 }).isVisible(), true);
    let state = await menuState(page);
    assert.deepEqual([state.focus, state.live], ['Design', 'Blog, 4 items']);
    await page.keyboard.press('ArrowUp');
    assert.equal((await menuState(page)).focus, 'back to Menu');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.mouse.move(479, 399);
    await savePicture(page, 'web-level-title');
    await page.keyboard.press('Enter');
    state = await menuState(page);
    assert.deepEqual([state.focus, state.live, state.shown], ['Sub Menu 1', 'HTML, 3 items', ['back', 'Sub Menu 1', 'Sub Menu 2', 'Sub Menu 3']]);
    assert.deepEqual((await shownHeadings(page)).map((heading) => heading.caption), ['HTML']);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await visibleAnchor(page, 'Blog').click();
    assert.equal(await page.locator('#VantraMenu1 [role="heading"]').count(), 2, 'one title a level, however often it is shown');
    await page.close();
  });

  test('without the option no level has a title', async () => {
    const page = await open('sample', '');
    await visibleAnchor(page, 'Blog').click();
    await visibleAnchor(page, 'HTML').click();
    assert.deepEqual(await shownHeadings(page), []);
    await page.close();
  });

  test('on a right-to-left page the title stands at the right', async () => {
    const page = await open('rtl', 'titled.html');
    await visibleAnchor(page, 'المنتجات').click();
    assert.deepEqual(await shownHeadings(page), [{ caption: 'المنتجات', level: '2', between: true, aligned: true }]);
    const rightGap = await page.evaluate(() => {
      const heading = document.querySelector('#VantraMenu1 [role="heading"]');
      const range = document.createRange();
      range.selectNodeContents(heading);
      return Math.round(heading.closest('li').getBoundingClientRect().right - range.getBoundingClientRect().right);
    });
    assert.equal(rightGap, 20, 'the entries\' right padding');
    await page.mouse.move(1, 399);
    await savePicture(page, 'web-level-title-right-to-left');
    await page.close();
  });
});
