'use strict';
// Menus published by vantra, working in Chromium: drilling, links, styles, breakpoints, icons.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, showEveryLevel, visibleAnchor, visibleCaptions } = require('./support/menu-page');
const { menuFixture, publishMenu, publishSample } = require('./support/vantra');

const SAMPLE_TOP = ['Home', 'Blog', 'Work', 'About'];
const HOSTILE_BACK_TEXT = `Zur\u00fcck '\\ </script><b>"x"</b>`;

function style(page, selector, properties, pseudo = null) {
  return page.evaluate(([sel, props, pse]) => {
    const computed = getComputedStyle(document.querySelector(sel), pse);
    return Object.fromEntries(props.map((p) => [p, computed.getPropertyValue(p)]));
  }, [selector, properties, pseudo]);
}

async function backEntriesPerList(page) {
  return page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 ul.vantra-submenu')]
    .map((ul) => ul.querySelectorAll(':scope > li.vantra-back').length));
}

describe('published pages in Chromium', () => {
  const session = browserSession();
  const { scratch, servers } = session;
  const published = {};

  before(async () => {
    // The sample menu of a new project, published as the README's command does.
    published.sample = publishSample(scratch);

    // A menu with icons, local files, targets and its own sizes at two breakpoints.
    const docs = path.join(scratch, 'docs');
    fs.mkdirSync(docs);
    fs.writeFileSync(path.join(docs, 'price list.txt'), 'prices');
    published.rich = publishMenu(menuFixture('rich-menu.json', { docs }),
      { folders: ['txt|files', 'js|scripts', 'ttf|fonts'] });

    // Folder and file names that a browser would read as steps out, fragments or queries.
    fs.writeFileSync(path.join(docs, 'report-$ID$ #1.txt'), 'report');
    published.oddNames = publishMenu(menuFixture('odd-names-menu.json', { docs }),
      { folders: ['js|%2e%2e', 'ttf|a#b', 'txt|c?d'] });

    // Texts that would break out of their places if they went in as they are.
    published.hostile = publishMenu(menuFixture('hostile-menu.json'));

    for (const [name, result] of Object.entries(published)) {
      assert.equal(result.status, 0, `${name}: ${result.stderr}`);
      await session.serve(name, result.site);
    }
    await session.launch();
  });

  after(async () => {
    await session.end();
    for (const result of Object.values(published)) if (result.scratch) fs.rmSync(result.scratch, { recursive: true, force: true });
  });

  async function open(name, viewport) {
    const page = await session.browser.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.message));
    if (viewport) await page.setViewportSize(viewport);
    await page.goto(servers[name].url);
    // The start call runs when the document is ready; a page without menu markup fails here at once.
    assert.ok(await page.locator('#VantraMenu1 ul.vantra-menu').count(), `${name}: the page holds no menu`);
    await menuStarted(page, { timeout: 5000 });
    return { page, errors };
  }

  test('at rest only the top level shows; each item drills one level down and each back entry one up', async () => {
    const { page, errors } = await open('sample');
    assert.deepEqual(await visibleCaptions(page), SAMPLE_TOP);

    await visibleAnchor(page, 'Blog').click();
    assert.deepEqual(await visibleCaptions(page), ['back', 'Design', 'HTML', 'CSS', 'JavaScript']);
    await visibleAnchor(page, 'HTML').click();
    assert.deepEqual(await visibleCaptions(page), ['back', 'Sub Menu 1', 'Sub Menu 2', 'Sub Menu 3']);
    await visibleAnchor(page, 'back').click();
    assert.deepEqual(await visibleCaptions(page), ['back', 'Design', 'HTML', 'CSS', 'JavaScript']);
    await visibleAnchor(page, 'back').click();
    assert.deepEqual(await visibleCaptions(page), SAMPLE_TOP);

    await visibleAnchor(page, 'Work').click();
    assert.deepEqual(await visibleCaptions(page), ['back', 'Web Design', 'Typography', 'Applications']);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('every sub-list at any depth has one back entry, also after the menu is started again', async () => {
    const { page } = await open('sample');
    const expected = new Array(9).fill(1);
    await showEveryLevel(page);
    assert.deepEqual(await backEntriesPerList(page), expected);
    await page.evaluate(() => { window.$('#VantraMenu1').vantramenu(); window.$('#VantraMenu1').vantramenu(); });
    await showEveryLevel(page);
    assert.deepEqual(await backEntriesPerList(page), expected);
    await visibleAnchor(page, 'Blog').click();
    await visibleAnchor(page, 'CSS').click();
    await visibleAnchor(page, 'back').click();
    assert.deepEqual(await visibleCaptions(page), ['back', 'Design', 'HTML', 'CSS', 'JavaScript'], 'still one level per back');
    await page.close();
  });

  test('methods called before initialisation, unknown or private ones only log their messages', async () => {
    const { page, errors } = await open('sample');
    await page.evaluate(() => {
      window.$('body').vantramenu('open');
      window.$('#VantraMenu1').vantramenu('open').vantramenu('_config');
    });
    assert.deepEqual(errors, [
      "cannot call methods on vantramenu prior to initialization; attempted to call method 'open'",
      "no such method 'open' for vantramenu instance",
      "no such method '_config' for vantramenu instance",
    ]);
    await page.close();
  });

  test('the style settings reach the page: 13px Arial for 10 points, the four colours, the paddings', async () => {
    const { page } = await open('sample');
    assert.deepEqual(await style(page, '#VantraMenu1', ['font-size', 'font-family', 'font-weight', 'font-style']),
      { 'font-size': '13px', 'font-family': 'Arial', 'font-weight': '400', 'font-style': 'normal' });
    assert.equal((await style(page, '#VantraMenu1 ul.vantra-menu', ['background-color']))['background-color'], 'rgb(66, 66, 66)');
    const anchor = '#VantraMenu1 .vantra-menu > li:first-child > a';
    assert.deepEqual(await style(page, anchor, ['color', 'padding-top', 'padding-right', 'padding-bottom', 'padding-left']),
      { color: 'rgb(255, 255, 255)', 'padding-top': '15px', 'padding-right': '20px', 'padding-bottom': '15px', 'padding-left': '20px' });
    await page.hover(anchor);
    assert.deepEqual(await style(page, anchor, ['color', 'background-color']),
      { color: 'rgb(0, 0, 0)', 'background-color': 'rgb(169, 169, 169)' });
    await page.close();
  });

  test('a narrower viewport takes the font size of its breakpoint', async () => {
    for (const [width, size] of [[1024, '13px'], [700, '16px'], [400, '21px']]) {
      const { page } = await open('rich', { width, height: 700 });
      assert.equal((await style(page, '#VantraMenu1', ['font-size']))['font-size'], size, `at ${width} pixels`);
      await page.close();
    }
  });

  test('an icon shows its glyph in the Font Awesome font', async () => {
    const { page } = await open('rich');
    await page.evaluate(() => document.fonts.ready);
    const icon = await page.evaluate(() => {
      const element = document.querySelector('#VantraMenu1 i.fa-home');
      const before = getComputedStyle(element, '::before');
      return {
        family: getComputedStyle(element).fontFamily,
        glyph: before.content,
        loaded: [...document.fonts].some((face) => face.family.replace(/['"]/g, '') === 'FontAwesome' && face.status === 'loaded'),
        width: element.getBoundingClientRect().width,
      };
    });
    assert.equal(icon.family, 'FontAwesome');
    assert.equal(icon.glyph, '"\uf015"');
    assert.equal(icon.loaded, true, 'the font file arrived and was read');
    assert.ok(icon.width > 0);
    await page.close();
  });

  test('leaf links are followed, local files among them, into the folders the list names', async () => {
    const { page } = await open('rich');
    await visibleAnchor(page, 'Docs').click();
    const [response] = await Promise.all([page.waitForNavigation(), visibleAnchor(page, 'Price list').click()]);
    assert.equal(new URL(page.url()).pathname, '/files/price%20list.txt');
    assert.equal(response.status(), 200);
    assert.equal(await page.textContent('body'), 'prices');

    await page.goto(servers.rich.url);
    await Promise.all([page.waitForURL(/home\.html$/), visibleAnchor(page, 'Home').click()]);
    await page.close();

    for (const file of ['scripts/jquery-1.11.1.min.js', 'scripts/cv.vantramenu.js', 'fonts/fontawesome-webfont.ttf', 'files/price list.txt']) {
      assert.ok(fs.existsSync(path.join(published.rich.site, file)), file);
    }
    assert.match(published.rich.stderr, /warning: item 3 links to the local file "file:\/\/.*\/lost\.txt", which is not published/);
    assert.doesNotMatch(published.rich.stderr, /price list/);
  });

  test('folder and file names that links could misread still name the files published', async () => {
    const { page, errors } = await open('oddNames');
    await page.evaluate(() => document.fonts.ready);
    assert.deepEqual(errors, []);
    assert.equal(await page.evaluate(() => [...document.fonts].some((face) => face.status === 'loaded')), true);
    await visibleAnchor(page, 'Docs').click();
    const [response] = await Promise.all([page.waitForNavigation(), visibleAnchor(page, 'Report').click()]);
    assert.equal(response.status(), 200);
    assert.equal(await page.textContent('body'), 'report');
    await page.close();
    const served = servers.oddNames.requests.filter((request) => request !== '/favicon.ico');
    assert.deepEqual(served.sort(), ['/', '/%2e%2e/cv.vantramenu.js', '/%2e%2e/jquery-1.11.1.min.js',
      '/a#b/fontawesome-webfont.ttf', '/c?d/report-$ID$ #1.txt'].sort());
    assert.equal(published.oddNames.stderr, '');
  });

  test('texts that could break out of their places show as text and never run', async () => {
    const { page, errors } = await open('hostile');
    await showEveryLevel(page);
    const found = await page.evaluate(() => {
      const anchor = document.querySelector('#VantraMenu1 ul.vantra-submenu li:not(.vantra-back) > a');
      return {
        backTexts: [...document.querySelectorAll('li.vantra-back > a')].map((a) => a.textContent),
        caption: anchor.textContent.replace(/\u00a0/g, ' ').trim(),
        href: anchor.getAttribute('href'),
        target: anchor.getAttribute('target'),
        iconClass: anchor.querySelector('i').getAttribute('class'),
        handlers: [...document.querySelectorAll('#VantraMenu1 *')]
          .filter((element) => [...element.attributes].some((attribute) => attribute.name.startsWith('on'))).length,
        bold: document.querySelectorAll('#VantraMenu1 b').length,
      };
    });
    assert.deepEqual(found, {
      backTexts: [HOSTILE_BACK_TEXT],
      caption: '<b>x</b>',
      href: 'x.html" onclick="window.injected=1',
      target: '_blank" onfocus="window.injected=1',
      iconClass: 'fa fa-star" onmouseover="window.injected=1 panel-icon',
      handlers: 0,
      bold: 0,
    });
    assert.deepEqual(errors, []);
    assert.equal(await page.evaluate(() => window.injected), undefined);
    await page.close();
  });
});
