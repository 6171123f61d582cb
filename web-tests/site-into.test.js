'use strict';
// A menu placed into every page of an existing site by vantra publish --into: on pages three folder
// levels deep it drills, every link of it opens the page it names from every page, and it opens at
// the entry of the page it stands on.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, savePicture, slidesDone } = require('./support/menu-page');
const { menuState } = require('./support/menu-state');
const { projectOfMenu, runVantra } = require('./support/vantra');


// Each page of the site names itself in its heading, so that a followed link shows where it led.
const PAGES = {
  'index.html': 'utf-8',
  'about.html': 'utf-8',
  'blog/index.html': 'windows-1252',
  'blog/first.html': 'utf-8',
  'blog/2026/post.html': 'utf-8',
  'blog/2026/news.html': 'windows-1252',
};

const MENU = {
  items: [
    { caption: 'Home', link: 'index.html' },
    { caption: 'Blog', children: [
      { caption: 'Overview', link: 'blog/index.html' },
      { caption: 'First', link: 'blog/first.html' },
      { caption: '2026', children: [
        { caption: 'Post', link: 'blog/2026/post.html' },
        { caption: 'News', link: './blog/2026/news.html#latest' },
      ] },
    ] },
    { caption: 'About', link: 'about.html' },
  ],
};

function sitePage(name, charset) {
  const title = charset === 'windows-1252' ? 'Caf\xe9' : 'Caf\u00e9';
  return `<!DOCTYPE html>\n<html>\n<head>\n<meta charset="${charset}">\n<title>${title}</title>\n` +
    '<style>body { font-family: sans-serif; margin: 0 }</style>\n</head>\n<body>\n' +
    `<nav data-vantra-menu></nav>\n<h1 style="clear: both">${name}</h1>\n<p id="latest">News.</p>\n</body>\n</html>\n`;
}

describe('a menu placed into every page of a site', () => {
  const session = browserSession();
  let site;

  before(async () => {
    site = path.join(session.scratch, 'site');
    for (const [name, charset] of Object.entries(PAGES)) {
      fs.mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
      fs.writeFileSync(path.join(site, name), Buffer.from(sitePage(name, charset), charset === 'utf-8' ? 'utf8' : 'latin1'));
    }
    const project = projectOfMenu(MENU, session.scratch);
    const result = runVantra(['publish', project, '--into', site]);
    assert.equal(result.status, 0, result.stderr);
    await session.serve('site', site);
    await session.launch();
  });

  after(() => session.end());

  async function open(name) {
    const page = await session.browser.newPage();
    const response = await page.goto(session.servers.site.url + name);
    assert.equal(response.status(), 200, name);
    await menuStarted(page);
    return page;
  }

  // The menu's links as the browser resolves them, with their captions.
  function menuLinks(page) {
    return page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 a')]
      .filter((a) => !a.closest('li.vantra-back') && a.getAttribute('href') !== '#')
      .map((a) => ({ caption: a.textContent.trim(), href: a.href })));
  }

  test('every link of the menu opens the page it names, from pages at every level', async () => {
    const expected = {
      Home: 'index.html', Overview: 'blog/index.html', First: 'blog/first.html', Post: 'blog/2026/post.html',
      News: 'blog/2026/news.html#latest', About: 'about.html',
    };
    for (const name of ['index.html', 'blog/first.html', 'blog/2026/post.html']) {
      const page = await open(name);
      const links = await menuLinks(page);
      assert.deepEqual(Object.fromEntries(links.map((l) => [l.caption, l.href])),
        Object.fromEntries(Object.entries(expected).map(([c, p]) => [c, session.servers.site.url + p])), name);
      for (const { caption, href } of links) {
        const visit = await session.browser.newPage();
        const response = await visit.goto(href);
        assert.equal(response.status(), 200, `${name}: ${caption} -> ${href}`);
        assert.equal(await visit.textContent('h1'), expected[caption].replace(/#.*/, ''), `${name}: ${caption}`);
        await visit.close();
      }
      // Nothing the page loads is missing either.
      assert.deepEqual(session.servers.site.requests.filter((r) => !fs.existsSync(path.join(site, r)) && r !== '/favicon.ico'), []);
      await page.close();
    }
  });

  test('the menu opens at the entry of the page it stands on, and drills from there', async () => {
    const cases = [
      { name: 'index.html', shown: ['Home', 'Blog', 'About'], current: 'Home' },
      { name: 'blog/first.html', shown: ['back', 'Overview', 'First', '2026'], current: 'First' },
      { name: 'blog/2026/post.html', shown: ['back', 'Post', 'News'], current: 'Post' },
    ];
    for (const { name, shown, current } of cases) {
      const page = await open(name);
      const state = await menuState(page);
      assert.deepEqual(state.shown, shown, name);
      assert.equal((await page.textContent('#VantraMenu1 [aria-current="page"]')).trim(), current, name);
      // For a reviewer: the menu on each level of the site.
      await savePicture(page, `web-site-into-${name.replace(/\//g, '-')}`);
      await page.close();
    }

    const page = await open('blog/2026/news.html');
    assert.deepEqual((await menuState(page)).shown, ['back', 'Post', 'News']);
    const click = async (selector) => {
      await page.click(selector);
      await slidesDone(page);
    };
    await click('#VantraMenu1 li.vantra-back:visible > a');
    assert.deepEqual((await menuState(page)).shown, ['back', 'Overview', 'First', '2026']);
    await click('#VantraMenu1 li.vantra-back:visible > a');
    assert.deepEqual((await menuState(page)).shown, ['Home', 'Blog', 'About']);
    await click('#VantraMenu1 a:text-is("Blog")');
    await click('#VantraMenu1 a:text-is("2026")');
    assert.deepEqual((await menuState(page)).shown, ['back', 'Post', 'News']);
    await page.close();
  });
});
