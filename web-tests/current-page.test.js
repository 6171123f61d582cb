'use strict';
// A menu published on many pages of a site opens, on each, at the entry that links to that page.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted } = require('./support/menu-page');
const { addNeighbours, menuState } = require('./support/menu-state');
const { publishFixture, publishSample } = require('./support/vantra');

const SAMPLE_TOP = ['Home', 'Blog', 'Work', 'About'];
// Item 8 of the sample is the second entry below Blog > HTML.
const SAMPLE_HTML_LEVEL = ['back', 'Sub Menu 1', 'Sub Menu 2', 'Sub Menu 3'];

// The marks of the current entry: captions of entries with aria-current, and of those with the class.
async function currentMarks(page) {
  return page.evaluate(() => {
    const caption = (a) => a.textContent.replace(/\s+/g, ' ').trim();
    return {
      current: [...document.querySelectorAll('#VantraMenu1 [aria-current]')].map((a) => `${caption(a)}=${a.getAttribute('aria-current')}`),
      classed: [...document.querySelectorAll('#VantraMenu1 .vantra-current')].map(caption),
    };
  });
}

describe('the menu opens at the current page', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    // The sample with one third-level item linking to the page itself.
    const sample = publishSample(session.scratch, { links: [[8, 'index.html']] });
    assert.equal(sample.status, 0, sample.stderr);
    await session.serve('sample', sample.site);

    // One published page, copied under the names its links use, and once with the option off (there
    // a third-level entry links to that copy).
    const links = publishFixture(session.scratch, 'links-to-itself.json');
    assert.equal(links.status, 0, links.stderr);
    const page = fs.readFileSync(path.join(links.site, 'index.html'), 'utf8');
    for (const name of ['other.html', 'about.html', 'elsewhere.html', 'price list.html']) fs.writeFileSync(path.join(links.site, name), page);
    const startCall = "vantramenu({backText: 'back'})";
    assert.ok(page.includes(startCall));
    fs.writeFileSync(path.join(links.site, 'off.html'),
      page.replace(startCall, "vantramenu({backText: 'back', currentPage: false})").replace('href="other.html"', 'href="off.html"'));
    await session.serve('links', links.site);
    await session.launch();
  });

  after(() => session.end());

  async function open(name, address = '') {
    const page = await session.browser.newPage();
    await page.goto(servers[name].url + address);
    await menuStarted(page);
    return page;
  }

  test('the sample opens at the level of its third-level item that links to the page, and Back leads up', async () => {
    const page = await open('sample');
    await addNeighbours(page);
    let state = await menuState(page);
    assert.deepEqual(state.shown, SAMPLE_HTML_LEVEL);
    assert.deepEqual(state.open, ['Blog', 'HTML']);
    assert.equal(state.live, '', 'start-up announces nothing');
    assert.equal(state.focus, 'BODY', 'start-up takes no focus');
    assert.deepEqual(await currentMarks(page), { current: ['Sub Menu 2=page'], classed: ['Sub Menu 2'] });

    // Tab enters at the current entry; the keys and Back work from there as from a drilled level.
    await page.focus('text=Before');
    await page.keyboard.press('Tab');
    assert.equal((await menuState(page)).focus, 'Sub Menu 2');
    await page.keyboard.press('Tab');
    assert.equal((await menuState(page)).focus, 'After');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Home');
    assert.equal((await menuState(page)).focus, 'back to Blog');
    await page.keyboard.press('Enter');
    state = await menuState(page);
    assert.deepEqual([state.shown, state.focus, state.open, state.live],
      [['back', 'Design', 'HTML', 'CSS', 'JavaScript'], 'HTML', ['Blog'], 'Blog, 4 items']);
    await page.locator('#VantraMenu1 a:visible', { hasText: /^back$/ }).click();
    state = await menuState(page);
    assert.deepEqual([state.shown, state.focus, state.open], [SAMPLE_TOP, 'Blog', []]);
    await page.close();
  });

  const TOP = ['Home', 'Guides', 'About', 'Prices'];
  // Links that lead to the folder's page, each written otherwise, and links that do not; each in turn
  // is given to the first entry (Home), and the menu started again. Where it does not lead here, the
  // fixture's own "./" entry (Folder) is the first one that does.
  const SPELLINGS = {
    here: ['./', '.', 'index.html', './index.html', '/index.html', '/', '..', '../', 'index.html?a=1', '?a=1',
      'index.html#top', ' index.html ', '\\index.html', 'ORIGIN', 'ORIGIN/', 'ORIGIN/index.html?x#y',
      '//HOST', '//HOST/./index.html', 'x/../index.html', 'x/..'],
    // An empty link, like "#", leads nowhere for the menu.
    elsewhere: ['', 'other.html', 'index.htm', 'INDEX.HTML', '%69ndex.html', 'x/', 'x/index.html', 'mailto:index.html', 'ORIGIN/x/', 'http://other.example/'],
  };
  for (const [where, links] of Object.entries(SPELLINGS)) {
    test(`links that lead ${where === 'here' ? 'to the page, however written, are found' : 'elsewhere are not taken for it'}`, async () => {
      const page = await open('links', 'index.html');
      const origin = new URL(servers.links.url).origin;
      for (const written of links) {
        const link = written.replace('ORIGIN', origin).replace('HOST', new URL(origin).host);
        const marked = await page.evaluate((href) => {
          const first = document.querySelector('#VantraMenu1 a');
          first.setAttribute('href', href);
          window.$('#VantraMenu1').vantramenu();
          return [...document.querySelectorAll('#VantraMenu1 [aria-current="page"]')].map((a) => a.textContent);
        }, link);
        assert.deepEqual(marked, [where === 'here' ? 'Home' : 'Folder'], `href="${link}"`);
      }
      await page.close();
    });
  }

  const CASES = [
    { address: '', shown: ['back', 'Folder', 'Other'], marked: 'Folder', why: 'a link to the folder names its index.html' },
    { address: 'index.html', shown: ['back', 'Folder', 'Other'], marked: 'Folder', why: 'and the other way round' },
    { address: 'index.html#intro', shown: ['back', 'Folder', 'Other'], marked: 'Folder', why: 'the page\'s own fragment is ignored' },
    { address: 'other.html', shown: ['back', 'Intro', 'Setup', 'Deep'], marked: 'Setup', why: 'the first match in document order wins, its fragment ignored' },
    { address: 'about.html', shown: TOP, marked: 'About', why: 'a top-level entry is marked at the top level' },
    { address: 'price%20list.html?', shown: TOP, marked: 'Prices', why: 'a link is compared as the browser resolves it' },
    { address: 'about.html?utm_source=news', shown: TOP, marked: 'About', why: 'a visitor from a newsletter: the page\'s query is ignored' },
    { address: 'index.html?utm_source=news#intro', shown: ['back', 'Folder', 'Other'], marked: 'Folder', why: 'the query and the fragment together' },
    { address: 'price%20list.html', shown: TOP, marked: 'Prices', why: 'and so is the query of a link' },
    { address: 'elsewhere.html', shown: TOP, marked: null, why: 'no entry links here, and "#intro" never counts' },
    { address: 'off.html', shown: TOP, marked: null, why: 'the option turns it off' },
  ];
  for (const c of CASES) {
    test(`at /${c.address}: ${c.why}`, async () => {
      const page = await open('links', c.address);
      const state = await menuState(page);
      assert.deepEqual(state.shown, c.shown);
      const marks = await currentMarks(page);
      assert.deepEqual(marks, c.marked ? { current: [`${c.marked}=page`], classed: [c.marked] } : { current: [], classed: [] });
      assert.deepEqual(state.tabStops, [c.marked || 'Home']);
      await page.close();
    });
  }

  test('a browser whose selectors know no :is() still finds the page, by resolving every link', async () => {
    for (const c of CASES.filter((c) => ['', 'other.html', 'elsewhere.html'].includes(c.address))) {
      const page = await session.browser.newPage();
      await page.addInitScript(() => {
        const query = Element.prototype.querySelectorAll;
        Element.prototype.querySelectorAll = function (selector) {
          if (selector.includes(':is(')) throw new DOMException(`'${selector}' is not a valid selector`, 'SyntaxError');
          return query.call(this, selector);
        };
      });
      await page.goto(servers.links.url + c.address);
      await menuStarted(page);
      assert.deepEqual((await menuState(page)).shown, c.shown, `at /${c.address}`);
      assert.deepEqual(await currentMarks(page), c.marked ? { current: [`${c.marked}=page`], classed: [c.marked] } : { current: [], classed: [] });
      await page.close();
    }
  });
});
