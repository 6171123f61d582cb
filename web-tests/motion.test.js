'use strict';
// A level slides in, by its transform alone, while focus and the live region change at once; no
// slide for a reader who asks for reduced motion, nor with animate: false; and a click or a key
// during a slide first finishes it, so that the menu is never left half-way.
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, visibleAnchor } = require('./support/menu-page');
const { menuState } = require('./support/menu-state');
const { publishFixture, publishSample, withStartOptions } = require('./support/vantra');

const TOP = ['Home', 'Blog', 'Work', 'About'];
const BLOG = ['back', 'Design', 'HTML', 'CSS', 'JavaScript'];
const HTML_LEVEL = ['back', 'Sub Menu 1', 'Sub Menu 2', 'Sub Menu 3'];

// Every animation on the page: what it moves, how long it takes, and how far it has come.
function slides(page) {
  return page.evaluate(() => document.getAnimations().map((animation) => ({
    list: animation.effect.target.parentNode.querySelector(':scope > a')?.textContent.trim() ?? 'top',
    properties: [...new Set(animation.effect.getKeyframes().flatMap((frame) => Object.keys(frame)
      .filter((key) => !['offset', 'computedOffset', 'easing', 'composite'].includes(key))))],
    duration: animation.effect.getTiming().duration,
    playState: animation.playState,
  })));
}

// Holds every slide half-way, so that the next input surely comes during it.
function holdSlides(page) {
  return page.evaluate(() => document.getAnimations().forEach((animation) => {
    animation.pause();
    animation.currentTime = animation.effect.getTiming().duration / 2;
  }));
}

// True when every list of the menu stands where it belongs, none moved.
function nothingMoved(page) {
  return page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 ul')].every((list) => getComputedStyle(list).transform === 'none'));
}

describe('the slide between levels', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sample = publishSample(session.scratch);
    assert.equal(sample.status, 0, sample.stderr);
    withStartOptions(sample.site, 'still.html', { animate: false });
    await session.serve('sample', sample.site);
    const rtl = publishFixture(session.scratch, 'right-to-left-menu.json', { language: 'ar' });
    assert.equal(rtl.status, 0, rtl.stderr);
    await session.serve('rtl', rtl.site);
    await session.launch();
  });

  after(() => session.end());

  async function open(address = '', { reducedMotion = 'no-preference', site = 'sample' } = {}) {
    const page = await session.browser.newPage();
    await page.emulateMedia({ reducedMotion });
    await page.goto(servers[site].url + address);
    await menuStarted(page);
    return page;
  }

  test('opening and going back slide the shown level for about 200 ms by its transform; focus and the live region do not wait', async () => {
    const page = await open();
    assert.deepEqual(await slides(page), [], 'start-up does not slide');
    await visibleAnchor(page, 'Blog').click();
    await holdSlides(page);
    assert.deepEqual(await slides(page), [{ list: 'Blog', properties: ['transform'], duration: 200, playState: 'paused' }]);
    let state = await menuState(page);
    assert.deepEqual([state.shown, state.focus, state.live], [BLOG, 'Design', 'Blog, 4 items']);
    await page.evaluate(() => document.getAnimations().forEach((animation) => animation.play()));
    await page.waitForFunction(() => document.getAnimations().length === 0);
    await page.keyboard.press('Escape');
    assert.deepEqual((await slides(page)).map((slide) => slide.list), ['top'], 'going back slides the level above in');
    state = await menuState(page);
    assert.deepEqual([state.shown, state.focus, state.live], [TOP, 'Blog', 'Menu, 4 items']);
    await page.close();
  });

  test('no slide when the reader asks for reduced motion, nor with animate: false', async () => {
    for (const [address, reducedMotion] of [['', 'reduce'], ['still.html', 'no-preference']]) {
      const page = await open(address, { reducedMotion });
      await visibleAnchor(page, 'Blog').click();
      assert.deepEqual(await slides(page), [], `${address || 'index.html'}, ${reducedMotion}: opening`);
      assert.deepEqual((await menuState(page)).shown, BLOG);
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Escape');
      assert.deepEqual(await slides(page), [], `${address || 'index.html'}, ${reducedMotion}: keys`);
      assert.equal(await nothingMoved(page), true);
      await page.close();
    }
  });

  test('a click during a slide finishes it first, and then acts', async () => {
    const page = await open();
    await visibleAnchor(page, 'Blog').click();
    await holdSlides(page);
    await visibleAnchor(page, 'HTML').click();
    await holdSlides(page);
    assert.deepEqual((await slides(page)).map((slide) => slide.list), ['HTML'], 'the first slide is over, the second runs');
    await visibleAnchor(page, 'back').click();
    assert.deepEqual((await slides(page)).map((slide) => slide.list), ['Blog']);
    await holdSlides(page);
    await page.evaluate(() => window.$('#VantraMenu1').vantramenu());
    assert.deepEqual(await slides(page), [], 'starting again ends a slide too');
    assert.equal(await nothingMoved(page), true);
    assert.deepEqual((await menuState(page)).shown, BLOG);
    await page.close();
  });

  test('keys during a slide finish it first, and then act', async () => {
    const page = await open();
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await holdSlides(page);
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await slides(page), [], 'a key that only moves focus ends the slide');
    assert.equal(await nothingMoved(page), true);
    await page.keyboard.press('ArrowRight');
    await holdSlides(page);
    await page.keyboard.press('Escape');
    await holdSlides(page);
    assert.deepEqual((await slides(page)).map((slide) => slide.list), ['Blog'], 'only the slide of the latest key runs');
    await page.keyboard.press('Escape');
    assert.deepEqual((await slides(page)).map((slide) => [slide.list, slide.playState]), [['top', 'running']]);
    const state = await menuState(page);
    assert.deepEqual([state.shown, state.focus, state.open], [TOP, 'Blog', []]);
    await page.waitForFunction(() => document.getAnimations().length === 0);
    assert.equal(await nothingMoved(page), true);
    assert.deepEqual((await menuState(page)).shown, TOP);
    await page.close();
  });

  test('on a right-to-left page a click and a key during a slide finish it first too', async () => {
    const page = await open('', { site: 'rtl' });
    await visibleAnchor(page, 'المنتجات').click();
    await holdSlides(page);
    await visibleAnchor(page, 'البرامج').click();
    await holdSlides(page);
    assert.deepEqual((await slides(page)).map((slide) => slide.list), ['البرامج']);
    await page.keyboard.press('ArrowRight');
    assert.deepEqual((await slides(page)).map((slide) => [slide.list, slide.playState]), [['المنتجات', 'running']]);
    const state = await menuState(page);
    assert.deepEqual([state.shown, state.focus], [['رجوع', 'البرامج', 'الأجهزة', 'الدليل'], 'البرامج']);
    await page.waitForFunction(() => document.getAnimations().length === 0);
    assert.equal(await nothingMoved(page), true);
    await page.close();
  });
});
