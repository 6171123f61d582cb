'use strict';
// The client script on hand-written markup of the published form: back entries, the drilling
// classes, links, re-initialisation and the console messages.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { showEveryLevel } = require('./support/menu-page');
const { clientScript, fixtures, jquery, root } = require('./support/paths');

const HOSTILE_BACK_TEXT = `<img src=x onerror="window.injected=1">'"\\ </script><b>zur\u00fcck</b>`;

// Every list of the menu with the classes that drive the drilling, keyed by the item's caption.
async function drillState(page) {
  return page.evaluate(() => {
    const caption = (li) => li.querySelector(':scope > a').textContent.replace(/\u00a0/g, ' ').trim();
    const state = { menu: document.querySelector('.vantra-menu').className, items: {} };
    for (const li of document.querySelectorAll('.vantra-menu li:not(.vantra-back)')) {
      state.items[caption(li)] = li.className;
    }
    return state;
  });
}

function backEntryOf(page, caption) {
  return page.locator('li', { has: page.locator(`:scope > a:text-is("${caption}")`) })
    .locator(':scope > ul > li.vantra-back > a');
}

function itemAnchor(page, caption) {
  return page.locator(`.vantra-menu a:text-is("${caption}")`);
}

describe('client script on hand-written markup', () => {
  const session = browserSession();
  const folder = session.scratch;
  let page;
  const errors = [];

  before(async () => {
    fs.copyFileSync(path.join(fixtures, 'hand-written-menu.html'), path.join(folder, 'index.html'));
    fs.copyFileSync(jquery, path.join(folder, 'jquery-1.11.1.min.js'));
    fs.copyFileSync(clientScript, path.join(folder, 'cv.vantramenu.js'));
    for (const name of ['home', 'page1', 'page2', 'page3']) {
      fs.writeFileSync(path.join(folder, `${name}.html`), `<!DOCTYPE html><title>${name}</title>`);
    }
    await session.serve('page', folder);
    await session.launch();
    page = await session.browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
  });

  after(() => session.end());

  async function openFresh(startOptions) {
    await page.goto(session.servers.page.url);
    if (startOptions !== undefined) {
      await page.evaluate((options) => { window.$('#VantraMenu1').vantramenu(options); }, startOptions);
    }
    errors.length = 0;
  }

  test('every sub-list at any depth begins with exactly one back entry, also after starting again', async () => {
    await openFresh({ backText: 'Zur\u00fcck' });
    const backEntries = async () => (await showEveryLevel(page), page.evaluate(() =>
      [...document.querySelectorAll('ul.vantra-submenu')].map((ul) => ({
        count: ul.querySelectorAll(':scope > li.vantra-back').length,
        first: ul.firstElementChild.className,
        text: ul.firstElementChild.textContent,
        href: ul.firstElementChild.querySelector('a').getAttribute('href'),
      }))));
    const first = await backEntries();
    assert.equal(first.length, 3);
    for (const entry of first) assert.deepEqual(entry, { count: 1, first: 'vantra-back', text: 'Zur\u00fcck', href: '#' });

    // A second start without options takes the defaults; one started with options takes those.
    await page.evaluate(() => { window.$('#VantraMenu1').vantramenu(); });
    for (const entry of await backEntries()) assert.deepEqual(entry, { count: 1, first: 'vantra-back', text: 'back', href: '#' });
    await page.evaluate(() => { window.$('#VantraMenu1').vantramenu({ backText: 'up' }).vantramenu(); });
    for (const entry of await backEntries()) assert.equal(entry.count, 1);
    assert.deepEqual(errors, []);
  });

  test('the back text shows as text and never runs as markup or script', async () => {
    await openFresh({ backText: HOSTILE_BACK_TEXT });
    await showEveryLevel(page);
    const result = await page.evaluate(() => ({
      texts: [...document.querySelectorAll('li.vantra-back > a')].map((a) => a.textContent),
      elements: document.querySelectorAll('li.vantra-back img, li.vantra-back b').length,
      injected: window.injected === 1,
    }));
    assert.deepEqual(result.texts, [HOSTILE_BACK_TEXT, HOSTILE_BACK_TEXT, HOSTILE_BACK_TEXT]);
    assert.equal(result.elements, 0);
    await page.waitForTimeout(50);
    assert.equal(await page.evaluate(() => window.injected === 1), false);
  });

  test('an item with a sub-list opens it, and each back entry returns exactly one level', async () => {
    for (const restarts of [0, 2]) {
      await openFresh({ backText: 'back' });
      for (let n = 0; n < restarts; ++n) await page.evaluate(() => { window.$('#VantraMenu1').vantramenu(); });

      assert.deepEqual(await drillState(page), { menu: 'vantra-menu', items: { Home: '', Blog: '', Design: '', 'Web Design': '', Tools: '', Editors: '', Vim: '' } });
      await itemAnchor(page, 'Blog').click();
      let state = await drillState(page);
      assert.equal(state.menu, 'vantra-menu vantra-subview');
      assert.equal(state.items.Blog, 'vantra-subviewopen');
      await itemAnchor(page, 'Tools').click();
      await itemAnchor(page, 'Editors').click();
      state = await drillState(page);
      assert.deepEqual([state.items.Blog, state.items.Tools, state.items.Editors], ['vantra-subview', 'vantra-subview', 'vantra-subviewopen']);

      await backEntryOf(page, 'Editors').click();
      state = await drillState(page);
      assert.deepEqual([state.items.Blog, state.items.Tools, state.items.Editors], ['vantra-subview', 'vantra-subviewopen', ''],
        `one level up after ${restarts} restarts`);
      await backEntryOf(page, 'Tools').click();
      await backEntryOf(page, 'Blog').click();
      state = await drillState(page);
      assert.equal(state.menu, 'vantra-menu');
      assert.deepEqual(Object.values(state.items).filter(Boolean), []);
      assert.equal(new URL(page.url()).hash, '', 'neither items with sub-lists nor back entries follow their "#"');
    }
  });

  test('the landmark name and every wording are options, texts with placeholders or functions', async () => {
    await openFresh();
    await page.evaluate(() => {
      window.$('#VantraMenu1').vantramenu({
        backText: 'zur\u00fcck',
        label: 'Hauptmen\u00fc',
        backLabel: '{backText} zu {caption}',
        levelText: (values) => `${values.caption}: ${values.count} Eintr\u00e4ge`,
        levelTextOne: '{caption}: ein Eintrag {unknown}',
      });
    });
    const names = () => page.evaluate(() => ({
      landmark: document.querySelector('#VantraMenu1').getAttribute('aria-label'),
      role: document.querySelector('#VantraMenu1').getAttribute('role'),
      focus: document.activeElement.getAttribute('aria-label') || document.activeElement.textContent,
      live: document.querySelector('#VantraMenu1 [aria-live="polite"]').textContent,
    }));
    await itemAnchor(page, 'Blog').focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await names(), { landmark: 'Hauptmen\u00fc', role: 'navigation', focus: 'Design', live: 'Blog: 3 Eintr\u00e4ge' });
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    assert.deepEqual(await names(), { landmark: 'Hauptmen\u00fc', role: 'navigation', focus: 'Vim', live: 'Editors: ein Eintrag {unknown}' });
    await page.keyboard.press('ArrowUp');
    assert.equal((await names()).focus, 'zur\u00fcck zu Tools');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.deepEqual(await names(), { landmark: 'Hauptmen\u00fc', role: 'navigation', focus: 'Blog', live: 'Hauptmen\u00fc: 2 Eintr\u00e4ge' });
    assert.deepEqual(errors, []);
  });

  test('markup in the wordings shows as text, and a repeated wording is still read out again', async () => {
    await openFresh({ label: HOSTILE_BACK_TEXT, backLabel: HOSTILE_BACK_TEXT, levelText: HOSTILE_BACK_TEXT });
    await itemAnchor(page, 'Blog').focus();
    const lives = [];
    for (const key of ['Enter', 'Escape', 'Enter']) {
      await page.keyboard.press(key);
      lives.push(await page.evaluate(() => document.querySelector('#VantraMenu1 [aria-live]').textContent));
    }
    assert.equal(lives[0], HOSTILE_BACK_TEXT);
    assert.notEqual(lives[1], lives[0], 'a live region that keeps its text says nothing');
    assert.notEqual(lives[2], lives[1]);
    assert.equal(lives[2].trim(), HOSTILE_BACK_TEXT);
    await page.waitForTimeout(50);
    assert.deepEqual(await page.evaluate(() => ({
      injected: window.injected === 1,
      elements: document.querySelectorAll('#VantraMenu1 img, #VantraMenu1 b').length,
      landmark: document.querySelector('#VantraMenu1').getAttribute('aria-label'),
    })), { injected: false, elements: 0, landmark: HOSTILE_BACK_TEXT });
  });

  test('starting again keeps one live region, one focus rule, one tab stop and one handler per event', async () => {
    await openFresh({ backText: 'back' });
    await page.evaluate(() => { window.$('#VantraMenu1').vantramenu().vantramenu(); });
    await itemAnchor(page, 'Blog').click();
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.textContent.trim()), 'Web\u00a0Design', 'one step per key');
    await itemAnchor(page, 'Tools').click();
    const counts = await page.evaluate(() => ({
      regions: document.querySelectorAll('#VantraMenu1 [aria-live]').length,
      rules: document.querySelectorAll('#vantramenu-style').length,
      tabStops: [...document.querySelectorAll('#VantraMenu1 a[tabindex="0"]')].map((a) => a.textContent),
      focus: document.activeElement.textContent,
      open: [...document.querySelectorAll('#VantraMenu1 [aria-expanded="true"]')].map((a) => a.textContent),
    }));
    assert.deepEqual(counts, { regions: 1, rules: 1, tabStops: ['Editors'], focus: 'Editors', open: ['Blog', 'Tools'] });
  });

  test('a leaf follows its link', async () => {
    await openFresh({ backText: 'back' });
    await itemAnchor(page, 'Blog').click();
    await Promise.all([page.waitForURL(/page1\.html$/), itemAnchor(page, 'Design').click()]);
    assert.deepEqual(errors, []);
  });

  test('methods before initialisation, unknown methods and private ones only log', async () => {
    await openFresh();
    const returned = await page.evaluate(() => {
      const $menu = window.$('#VantraMenu1');
      return $menu.vantramenu('open') === $menu;
    });
    assert.equal(returned, true, 'the plug-in returns the set it was called on');
    assert.deepEqual(errors, ["cannot call methods on vantramenu prior to initialization; attempted to call method 'open'"]);
    errors.length = 0;

    await page.evaluate(() => { window.$('#VantraMenu1').vantramenu({ backText: 'back' }); });
    await itemAnchor(page, 'Blog').click();
    const unchanged = await page.evaluate(() => {
      const $menu = window.$('#VantraMenu1');
      const before = $menu[0].outerHTML;
      for (const name of ['open', '_resetMenu', '_init', 'constructor', 'toString', 'hasOwnProperty']) $menu.vantramenu(name);
      return $menu[0].outerHTML === before;
    });
    assert.deepEqual(errors, ['open', '_resetMenu', '_init', 'constructor', 'toString', 'hasOwnProperty']
      .map((name) => `no such method '${name}' for vantramenu instance`));
    assert.equal(unchanged, true, 'a refused method changes nothing');
    await showEveryLevel(page);
    assert.equal(await page.locator('li.vantra-back').count(), 3);
    // Minifying shortens the names of the private members, never so far that they become methods.
    const members = await page.evaluate(() => Object.keys(window.$.VantraMenu.prototype));
    assert.deepEqual(members.filter((name) => !name.startsWith('_')), []);
  });
});

test('pages get the script minified: at most 4 KB gzipped, smaller than the readable source', () => {
  const published = fs.readFileSync(clientScript);
  const readable = fs.readFileSync(path.join(root, 'output', 'client', 'cv.vantramenu.js'));
  const gzipped = zlib.gzipSync(published, { level: 9 }).length;
  // 4 KB in either reading: 4,000 bytes.
  assert.ok(gzipped <= 4000, `${gzipped} bytes gzipped`);
  assert.ok(published.length < readable.length / 2, `${published.length} bytes, the source ${readable.length}`);
});
