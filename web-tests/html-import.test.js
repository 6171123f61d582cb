'use strict';
// A drill-down menu of another make, a nested <ul> list, brought over by vantra import --html and
// published: the same entries, captions and links as the list shows, drilled level by level.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, visibleCaptions } = require('./support/menu-page');
const { fixtures } = require('./support/paths');
const { publishProject, runVantra } = require('./support/vantra');

// The tree of the page's first list as the browser shows it: caption, link and target of each entry.
function listTree() {
  const blanks = /[ \t\n\f\r]+/g;
  const entries = (list) => [...list.children].filter((li) => li.tagName === 'LI').map((li) => {
    const link = li.querySelector(':scope > a');
    const sub = li.querySelector(':scope > ul');
    return {
      caption: link.textContent.replace(blanks, ' ').trim(),
      link: link.getAttribute('href'),
      target: link.getAttribute('target') || '',
      children: sub ? entries(sub) : [],
    };
  });
  return entries(document.querySelector('ul'));
}

// The same of the published menu, whose captions carry non-breaking spaces.
function menuTree() {
  const entries = (list) => [...list.children].filter((li) => !li.classList.contains('vantra-back')).map((li) => {
    const link = li.querySelector(':scope > a');
    const sub = li.querySelector(':scope > ul');
    return {
      caption: link.textContent.replace(/\u00a0/g, ' ').trim(),
      link: link.getAttribute('href'),
      target: link.getAttribute('target') || '',
      children: sub ? entries(sub) : [],
    };
  });
  return entries(document.querySelector('#VantraMenu1 ul.vantra-menu'));
}

describe('a peer menu imported from HTML', () => {
  const session = browserSession();
  const { scratch, servers } = session;
  let imported;

  before(async () => {
    const project = path.join(scratch, 'menu.vproj');
    assert.equal(runVantra(['new', project]).status, 0);
    imported = runVantra(['import', project, '--html', path.join(fixtures, 'peer-menu.html')]);
    assert.equal(imported.status, 0, imported.stderr);
    const published = publishProject(project);
    assert.equal(published.status, 0, published.stderr);
    const listFolder = path.join(scratch, 'list');
    fs.mkdirSync(listFolder);
    fs.copyFileSync(path.join(fixtures, 'peer-menu.html'), path.join(listFolder, 'index.html'));
    await session.serve('list', listFolder);
    await session.serve('menu', published.site);
    await session.launch();
  });

  after(() => session.end());

  test('the published menu has the entries, captions, links and targets of the list', async () => {
    const page = await session.browser.newPage();
    await page.goto(servers.list.url);
    const expected = await page.evaluate(listTree);
    await page.goto(servers.menu.url);
    assert.deepEqual(await page.evaluate(menuTree), expected);
    assert.equal(expected[1].children[0].children[1].caption, 'Saws \u2013 all "sizes"', 'entities are decoded');
    assert.equal(imported.stderr, '', 'nothing was left out');
    await page.close();
  });

  test('icons come over from the list, and the menu drills through its three levels and back', async () => {
    const page = await session.browser.newPage();
    await page.goto(servers.menu.url);
    await menuStarted(page);
    const icons = await page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 i.fa')]
      .map((icon) => icon.className.split(' ').find((name) => name.startsWith('fa-'))));
    assert.deepEqual(icons, ['fa-home', 'fa-wrench', 'fa-envelope']);

    const visible = () => visibleCaptions(page);
    const click = (caption) => page.locator('#VantraMenu1 a:visible').filter({ hasText: caption }).first().click();
    assert.deepEqual(await visible(), ['Home', 'Products & Services', 'Contact']);
    await click('Products & Services');
    assert.deepEqual(await visible(), ['back', 'Tools and Parts', 'Café & Bar']);
    await click('Tools and Parts');
    assert.deepEqual(await visible(), ['back', 'Hammers <heavy>', 'Saws \u2013 all "sizes"']);
    await click('back');
    await click('back');
    assert.deepEqual(await visible(), ['Home', 'Products & Services', 'Contact']);
    await page.close();
  });
});
