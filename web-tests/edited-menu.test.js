'use strict';
// A menu edited in the properties sheet as a new user does it (vantra edit with a script of user
// actions), published, and drilled in Chromium: the new captions, link, icon and colours are there.
const assert = require('node:assert/strict');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, visibleAnchor, visibleCaptions } = require('./support/menu-page');
const { root, vantra } = require('./support/paths');
const { runVantra } = require('./support/vantra');

const NEW_USER_SCRIPT = path.join(root, 'tests', 'data', 'edit', 'new-user.script');

// The address history and the picker's last folder go to a store of the test's own.
function editWithScript(project, script, configHome) {
  const result = spawnSync(vantra, ['edit', project, '--script', script], {
    encoding: 'utf8',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_CONFIG_HOME: configHome },
    timeout: 60000,
  });
  if (result.error) throw result.error;
  return result;
}

describe('a menu edited in the properties sheet', () => {
  const session = browserSession();
  const { scratch, servers } = session;

  before(async () => {
    const project = path.join(scratch, 'menu.vproj');
    assert.equal(runVantra(['new', project]).status, 0);
    const edited = editWithScript(project, NEW_USER_SCRIPT, path.join(scratch, 'config'));
    assert.equal(edited.status, 0, edited.stderr);
    const site = path.join(scratch, 'site');
    const published = runVantra(['publish', project, '-o', site]);
    assert.equal(published.status, 0, published.stderr);
    await session.serve('edited', site);
    await session.launch();
  });

  after(() => session.end());

  test('drills into the new items, with their links, icon, colour and padding', async () => {
    const page = await session.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(servers.edited.url);
    await menuStarted(page, { timeout: 5000 });
    // Start links to the published page itself, so the menu opens at its level with it marked.
    assert.deepEqual(await visibleCaptions(page), ['back', 'Design', 'HTML', 'CSS', 'JavaScript', 'Vantra News', 'Start']);
    const start = visibleAnchor(page, 'Start');
    assert.equal(await start.getAttribute('href'), './index.html');
    assert.equal(await start.getAttribute('aria-current'), 'page');
    const news = visibleAnchor(page, 'Vantra News');
    assert.equal(await news.getAttribute('href'), 'https://example.com/news');
    await page.evaluate(() => document.fonts.ready);
    const icon = await news.evaluate((anchor) => {
      const element = anchor.querySelector('i.fa-newspaper-o');
      return element && { family: getComputedStyle(element).fontFamily, glyph: getComputedStyle(element, '::before').content };
    });
    assert.deepEqual(icon, { family: 'FontAwesome', glyph: '"\uf1ea"' });
    const look = await news.evaluate((anchor) => {
      const computed = getComputedStyle(anchor);
      return { color: computed.color, paddingLeft: computed.paddingLeft, background: getComputedStyle(anchor.closest('ul')).backgroundColor };
    });
    assert.deepEqual(look, { color: 'rgb(255, 255, 255)', paddingLeft: '30px', background: 'rgb(250, 235, 215)' });

    // The item dragged onto Vantra News and the one indented under it make a level of its own.
    await news.click();
    assert.deepEqual(await visibleCaptions(page), ['back', 'Press', 'Events']);
    await visibleAnchor(page, 'back').click();
    await visibleAnchor(page, 'back').click();
    assert.deepEqual(await visibleCaptions(page), ['Home', 'Blog', 'Work', 'About']);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
