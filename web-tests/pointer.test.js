'use strict';
// A mouse user sees exactly what the menu showed before it served keyboards and screen readers:
// at every level the picture is the same with and without what the script adds for them.
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { slidesDone, visibleAnchor } = require('./support/menu-page');
const { menuState } = require('./support/menu-state');
const { publishFixture, publishSample } = require('./support/vantra');

// Clicks from the top level, and the entries shown after the last of them.
const CLICKS = {
  sample: [
    [[], ['Home', 'Blog', 'Work', 'About']],
    [['Blog'], ['back', 'Design', 'HTML', 'CSS', 'JavaScript']],
    [['Blog', 'HTML'], ['back', 'Sub Menu 1', 'Sub Menu 2', 'Sub Menu 3']],
    [['Blog', 'HTML', 'back'], ['back', 'Design', 'HTML', 'CSS', 'JavaScript']],
    [['Blog', 'HTML', 'back', 'back'], ['Home', 'Blog', 'Work', 'About']],
  ],
  rich: [
    [['Products'], ['back', 'Software', 'Hardware', 'Manual']],
    [['Products', 'Software'], ['back', 'Editor', 'Compiler']],
    [['Products', 'Software', 'back', 'Hardware'], ['back', 'Laptop']],
  ],
};

// Takes away every attribute, element and rule that serves keyboards and screen readers alone.
async function withoutAccessibilityAdditions(page) {
  await page.evaluate(() => {
    const menu = document.getElementById('VantraMenu1');
    for (const element of [menu, ...menu.querySelectorAll('*')]) {
      for (const name of ['role', 'tabindex', 'aria-label', 'aria-expanded', 'aria-controls', 'aria-hidden']) element.removeAttribute(name);
    }
    menu.querySelector('[aria-live]').remove();
    document.getElementById('vantramenu-style').remove();
  });
}

describe('published menus with a mouse', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sample = publishSample(session.scratch);
    assert.equal(sample.status, 0, sample.stderr);
    await session.serve('sample', sample.site);
    const rich = publishFixture(session.scratch, 'three-levels-with-icons.json');
    assert.equal(rich.status, 0, rich.stderr);
    await session.serve('rich', rich.site);
    await session.launch({ viewport: { width: 480, height: 400 } });
  });

  after(() => session.end());

  for (const [name, steps] of Object.entries(CLICKS)) {
    test(`the ${name} menu looks the same at every level it is clicked to`, async () => {
      const page = await session.browser.newPage();
      for (const [clicks, shown] of steps) {
        const where = `${name} after ${clicks.join(', ') || 'no click'}`;
        await page.goto(servers[name].url);
        await page.evaluate(() => document.fonts.ready);
        for (const caption of clicks) {
          await visibleAnchor(page, caption).click();
        }
        const state = await menuState(page);
        assert.deepEqual(state.shown, shown, where);
        if (clicks.length) assert.notEqual(state.focus, 'BODY', `${where}: focus stays in the menu`);
        assert.equal(await page.evaluate(() => document.activeElement.matches(':focus-visible')), false,
          `${where}: no focus ring for a pointer`);
        // The pointer leaves the menu, so that no hover colour differs between the two pictures.
        await page.mouse.move(479, 399);
        await slidesDone(page);
        const withAdditions = await page.screenshot();
        await withoutAccessibilityAdditions(page);
        assert.ok(withAdditions.equals(await page.screenshot()), `${where}: the picture changed`);
      }
      await page.close();
    });
  }
});
