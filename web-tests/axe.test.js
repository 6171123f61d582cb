'use strict';
// An automated audit of pages as vantra publishes them: no violation of axe-core's WCAG 2.x A and
// AA rules, at the top level and inside a sub-level, with and without level titles, on the sample,
// on a menu with icons and on a right-to-left page.
const assert = require('node:assert/strict');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, visibleAnchor } = require('./support/menu-page');
const { root } = require('./support/paths');
const { publishFixture, publishSample, withStartOptions } = require('./support/vantra');

const AXE = path.join(root, 'node_modules', 'axe-core', 'axe.min.js');
const WCAG_A_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

const LEVELS = {
  sample: [[], ['Blog'], ['Blog', 'HTML']],
  rich: [[], ['Products'], ['Products', 'Software']],
  'right-to-left': [[], ['المنتجات'], ['المنتجات', 'البرامج']],
};
// Each page also with its level titles on.
const ADDRESSES = ['', 'titled.html'];

function describeFindings(results) {
  return results.map((rule) => `${rule.id} (${rule.impact}): ${rule.help}; ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

describe('accessibility audit of published pages', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sites = {
      sample: publishSample(session.scratch),
      rich: publishFixture(session.scratch, 'three-levels-with-icons.json'),
      'right-to-left': publishFixture(session.scratch, 'right-to-left-menu.json', { language: 'ar' }),
    };
    for (const [name, published] of Object.entries(sites)) {
      assert.equal(published.status, 0, published.stderr);
      withStartOptions(published.site, 'titled.html', { levelTitle: true });
      await session.serve(name, published.site);
    }
    await session.launch();
  });

  after(() => session.end());

  for (const [name, levels] of Object.entries(LEVELS)) {
    test(`the ${name} page has no WCAG A or AA violation at any level`, async (t) => {
      const page = await session.browser.newPage();
      for (const [address, clicks] of ADDRESSES.flatMap((at) => levels.map((level) => [at, level]))) {
        const where = `${name}${address && ' with level titles'}, ${clicks.join(' > ') || 'top level'}`;
        await page.goto(servers[name].url + address);
        await menuStarted(page);
        for (const caption of clicks) {
          await visibleAnchor(page, caption).click();
        }
        await page.addScriptTag({ path: AXE });
        const { violations, bestPractice } = await page.evaluate(async (tags) => {
          const audit = await window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
          const advice = await window.axe.run(document, { runOnly: { type: 'tag', values: ['best-practice'] }, resultTypes: ['violations'] });
          const plain = (results) => results.map(({ id, impact, help, nodes }) => ({ id, impact, help, nodes: nodes.map(({ target }) => ({ target })) }));
          return { violations: plain(audit.violations), bestPractice: plain(advice.violations) };
        }, WCAG_A_AA);
        assert.deepEqual(describeFindings(violations), [], where);
        for (const finding of describeFindings(bestPractice)) t.diagnostic(`best practice, ${where}: ${finding}`);
      }
      await page.close();
    });
  }
});
