'use strict';
// Published menus driven by real key presses in Chromium: every key, where focus goes after each
// change of level, the states a screen reader reads, and what the live region tells.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted } = require('./support/menu-page');
const { addNeighbours, menuState } = require('./support/menu-state');
const { publishFixture, publishSample } = require('./support/vantra');

const SAMPLE_TOP = ['Home', 'Blog', 'Work', 'About'];
const SAMPLE_BLOG = ['back', 'Design', 'HTML', 'CSS', 'JavaScript'];
const SAMPLE_THIRD = ['back', 'Sub Menu 1', 'Sub Menu 2', 'Sub Menu 3'];
const RICH_TOP = ['Home', 'Products', 'Contact'];
const RICH_PRODUCTS = ['back', 'Software', 'Hardware', 'Manual'];

// Each step: a key and what must hold after it. Focus always stays in the menu, on its one tab stop.
const SAMPLE_STEPS = [
  ['Tab', { focus: 'Home', shown: SAMPLE_TOP, open: [], closed: ['Blog', 'Work'], live: '' }],
  ['ArrowDown', { focus: 'Blog' }],
  ['End', { focus: 'About' }],
  ['ArrowDown', { focus: 'About' }],
  ['Home', { focus: 'Home' }],
  ['ArrowUp', { focus: 'Home' }],
  ['ArrowDown', { focus: 'Blog' }],
  ['Escape', { focus: 'Blog', shown: SAMPLE_TOP, live: '' }],
  ['ArrowLeft', { focus: 'Blog', shown: SAMPLE_TOP, live: '' }],
  ['Enter', { focus: 'Design', shown: SAMPLE_BLOG, open: ['Blog'], closed: ['Design', 'HTML', 'CSS', 'JavaScript'], live: 'Blog, 4 items' }],
  ['ArrowUp', { focus: 'back to Menu' }],
  ['ArrowDown', { focus: 'Design' }],
  ['ArrowDown', { focus: 'HTML' }],
  ['ArrowRight', { focus: 'Sub Menu 1', shown: SAMPLE_THIRD, open: ['Blog', 'HTML'], closed: [], live: 'HTML, 3 items' }],
  ['ArrowUp', { focus: 'back to Blog' }],
  ['Space', { focus: 'HTML', shown: SAMPLE_BLOG, open: ['Blog'], live: 'Blog, 4 items' }],
  ['Space', { focus: 'Sub Menu 1', shown: SAMPLE_THIRD, open: ['Blog', 'HTML'], live: 'HTML, 3 items' }],
  ['End', { focus: 'Sub Menu 3' }],
  ['ArrowLeft', { focus: 'HTML', shown: SAMPLE_BLOG, open: ['Blog'], live: 'Blog, 4 items' }],
  ['Home', { focus: 'back to Menu' }],
  ['Enter', { focus: 'Blog', shown: SAMPLE_TOP, open: [], live: 'Menu, 4 items' }],
  ['ArrowDown', { focus: 'Work' }],
  ['Space', { focus: 'Web Design', open: ['Work'], live: 'Work, 3 items' }],
  ['Escape', { focus: 'Work', shown: SAMPLE_TOP, open: [], live: 'Menu, 4 items' }],
];

const RICH_STEPS = [
  ['Tab', { focus: 'Home', shown: RICH_TOP, open: [], closed: ['Products'], live: '' }],
  ['ArrowDown', { focus: 'Products' }],
  ['Enter', { focus: 'Software', shown: RICH_PRODUCTS, open: ['Products'], closed: ['Software', 'Hardware'], live: 'Products, 3 items' }],
  ['ArrowRight', { focus: 'Editor', shown: ['back', 'Editor', 'Compiler'], open: ['Products', 'Software'], live: 'Software, 2 items' }],
  ['ArrowUp', { focus: 'back to Products' }],
  ['ArrowRight', { focus: 'back to Products', shown: ['back', 'Editor', 'Compiler'] }],
  ['End', { focus: 'Compiler' }],
  ['Escape', { focus: 'Software', shown: RICH_PRODUCTS, open: ['Products'], live: 'Products, 3 items' }],
  ['ArrowDown', { focus: 'Hardware' }],
  ['Space', { focus: 'Laptop', shown: ['back', 'Laptop'], open: ['Products', 'Hardware'], live: 'Hardware, 1 item' }],
  ['ArrowDown', { focus: 'Laptop' }],
  ['ArrowLeft', { focus: 'Hardware', shown: RICH_PRODUCTS, live: 'Products, 3 items' }],
  ['End', { focus: 'Manual' }],
  ['ArrowRight', { focus: 'Manual', shown: RICH_PRODUCTS }],
  ['Space', { focus: 'Manual', shown: RICH_PRODUCTS }],
  ['ArrowLeft', { focus: 'Products', shown: RICH_TOP, open: [], live: 'Menu, 3 items' }],
];

describe('published menus from the keyboard', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sample = publishSample(session.scratch);
    assert.equal(sample.status, 0, sample.stderr);
    await session.serve('sample', sample.site);

    const rich = publishFixture(session.scratch, 'three-levels-with-icons.json');
    assert.equal(rich.status, 0, rich.stderr);
    fs.writeFileSync(path.join(rich.site, 'contact.html'), '<!DOCTYPE html><title>Contact</title>');
    await session.serve('rich', rich.site);
    await session.launch();
  });

  after(() => session.end());

  // The page with a button before and after the menu, focus on the one before.
  async function open(name) {
    const page = await session.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(servers[name].url);
    await menuStarted(page);
    await addNeighbours(page);
    await page.focus('text=Before');
    return { page, errors };
  }

  async function runSteps(page, steps) {
    for (const [n, [key, expected]] of steps.entries()) {
      await page.keyboard.press(key);
      const state = await menuState(page);
      const where = `step ${n + 1}, ${key}`;
      for (const [field, value] of Object.entries(expected)) assert.deepEqual(state[field], value, `${where}: ${field}`);
      assert.deepEqual(state.tabStops, [state.focus], `${where}: the one tab stop is the focused entry`);
    }
  }

  for (const [name, steps] of [['sample', SAMPLE_STEPS], ['rich', RICH_STEPS]]) {
    test(`every key on the ${name} menu moves focus and states as a keyboard user expects`, async () => {
      const { page, errors } = await open(name);
      await runSteps(page, steps);
      assert.equal(new URL(page.url()).hash, '', 'no "#" link was followed');
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  test('Tab and Shift+Tab move in and out of the menu through one tab stop, which remembers the entry', async () => {
    const { page } = await open('sample');
    const focusAfter = async (key) => {
      await page.keyboard.press(key);
      return (await menuState(page)).focus;
    };
    assert.equal(await focusAfter('Tab'), 'Home');
    assert.equal(await focusAfter('Tab'), 'After');
    assert.equal(await focusAfter('Shift+Tab'), 'Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusAfter('Tab'), 'After');
    assert.equal(await focusAfter('Shift+Tab'), 'Work');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusAfter('Shift+Tab'), 'Before');
    assert.equal(await focusAfter('Tab'), 'Typography', 'inside a level the tab stop is the entry focused last');
    assert.equal(await focusAfter('Tab'), 'After');
    await page.close();
  });

  test('Enter follows a leaf link, as a click does', async () => {
    const { page } = await open('rich');
    await page.keyboard.press('Tab');
    await page.keyboard.press('End');
    await Promise.all([page.waitForURL(/contact\.html$/), page.keyboard.press('Enter')]);
    await page.close();
  });

  test('a screen reader finds a named landmark of buttons and links, the icons kept out of the names', async () => {
    const { page } = await open('rich');
    assert.equal(await page.locator('#VantraMenu1').ariaSnapshot(), [
      '- navigation "Menu":',
      '  - list:',
      '    - listitem:',
      '      - link "Home":',
      '        - /url: home.html',
      '    - listitem:',
      '      - button "Products"',
      '    - listitem:',
      '      - link "Contact":',
      '        - /url: contact.html',
      '  - status',
    ].join('\n'));
    const controls = await page.evaluate(() => {
      const button = document.querySelector('#VantraMenu1 a[aria-controls]');
      const list = document.getElementById(button.getAttribute('aria-controls'));
      return { owner: list.parentElement.querySelector(':scope > a') === button, list: list.className };
    });
    assert.deepEqual(controls, { owner: true, list: 'vantra-submenu' });
    // An opened level: its back entry first, a button named for the level it returns to.
    await page.locator('#VantraMenu1 a:visible', { hasText: 'Products' }).click();
    assert.equal(await page.locator('#VantraMenu1').ariaSnapshot(), [
      '- navigation "Menu":',
      '  - list:',
      '    - listitem:',
      '      - list:',
      '        - listitem:',
      '          - button "back to Menu": back',
      '        - listitem:',
      '          - button "Software"',
      '        - listitem:',
      '          - button "Hardware"',
      '        - listitem:',
      '          - link "Manual":',
      '            - /url: manual.html',
      '  - status: Products, 3 items',
    ].join('\n'));
    const icons = await page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 > ul > li > a > i.fa')]
      .map((icon) => icon.getAttribute('aria-hidden')));
    assert.deepEqual(icons, ['true', 'true', 'true']);
    await page.close();
  });
});
