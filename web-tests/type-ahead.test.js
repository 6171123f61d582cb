'use strict';
// Typed letters move focus to the next entry of the shown level whose caption begins with them:
// letters typed within half a second form one word, case and accents do not count, the search
// wraps round, the same letter again steps on, and the back entry counts by its caption.
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted } = require('./support/menu-page');
const { menuState } = require('./support/menu-state');
const { publishFixture } = require('./support/vantra');

const TOP = ['Apple', 'Éclair', 'eclipse', 'Egg', 'Ölmühle', 'Über uns'];
const PAUSE = 'pause';

// Each step: keys pressed one right after the other (PAUSE waits longer than a word may take),
// and the entry focused after them.
const STEPS = [
  [['e'], 'Éclair'],
  [['e'], 'eclipse'],
  [['e'], 'Egg'],
  [['e'], 'Éclair'],
  [[PAUSE, 'e', 'g'], 'Egg'],
  [[PAUSE, 'Shift+O'], 'Ölmühle'],
  [[PAUSE, 'x'], 'Ölmühle'],
  [[PAUSE, 'a'], 'Apple'],
  [[PAUSE, 'u', 'b', 'e', 'r', 'Space', 'u'], 'Über uns'],
];

describe('type-ahead in the shown level', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    for (const [name, fixture, language] of [['typed', 'type-ahead-menu.json', 'de'], ['rtl', 'right-to-left-menu.json', 'ar']]) {
      const published = publishFixture(session.scratch, fixture, { language });
      assert.equal(published.status, 0, published.stderr);
      await session.serve(name, published.site);
    }
    await session.launch();
  });

  after(() => session.end());

  async function open(name) {
    const page = await session.browser.newPage();
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(servers[name].url);
    await menuStarted(page);
    await page.keyboard.press('Tab');
    return page;
  }

  async function press(page, keys) {
    for (const key of keys) {
      if (key === PAUSE) await page.waitForTimeout(600);
      else await page.keyboard.press(key);
    }
  }

  test('letters find captions without regard to case and accents, round the end, and a blank inside a word is a letter', async () => {
    const page = await open('typed');
    assert.equal((await menuState(page)).focus, 'Apple');
    for (const [keys, focus] of STEPS) {
      await press(page, keys);
      const state = await menuState(page);
      assert.deepEqual([state.focus, state.shown, state.tabStops], [focus, TOP, [focus]], keys.join(' '));
    }
    await page.waitForTimeout(600);
    await page.keyboard.press('Space');
    assert.deepEqual((await menuState(page)).shown, ['zurück', 'Team', 'Tisch', 'Anfahrt'], 'a blank alone opens the level');
    await page.close();
  });

  test('in a sub-level the back entry counts by its caption, and entries of other levels never', async () => {
    const page = await open('typed');
    await press(page, ['u', PAUSE, 'Enter']);
    assert.equal((await menuState(page)).focus, 'Team');
    for (const [keys, focus] of [[['z'], 'zurück to Menu'], [[PAUSE, 't'], 'Team'], [['t'], 'Tisch'], [['t'], 'Team'],
      [[PAUSE, 'e'], 'Team'], [[PAUSE, 'a'], 'Anfahrt']]) {
      await press(page, keys);
      assert.equal((await menuState(page)).focus, focus, keys.join(' '));
    }
    await page.close();
  });

  test('on a right-to-left page too', async () => {
    const page = await open('rtl');
    await press(page, ['Shift+L']);
    assert.equal((await menuState(page)).focus, 'Linux');
    await page.close();
  });
});
