'use strict';
// An automated audit of pages as vantra publishes them: no violation of axe-core's WCAG 2.x A and
// AA rules, at the top level and inside a sub-level, on the sample and on a menu with icons.
const assert = require('node:assert/strict');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { browserSession } = require('./support/browser-session');
const { menuStarted, visibleAnchor } = require('./support/menu-page');
const { root } = require('./support/paths');
const { publishFixture, publishSample } = require('./support/vantra');

const AXE = path.join(root, 'node_modules', 'axe-core', 'axe.min.js');
const WCAG_A_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

const LEVELS = {
  sample: [[], ['Blog'], ['Blog', 'HTML']],
  rich: [[], ['Products'], ['Products', 'Software']],
};

function describeFindings(results) {
  return results.map((rule) => `${rule.id} (${rule.impact}): ${rule.help}; ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

describe('accessibility audit of published pages', () => {
  const session = browserSession();
  const { servers } = session;

  before(async () => {
    const sample = publishSample(session.scratch);
    assert.equal(sample.status, 0, sample.stderr);
    await session.serve('sample', sample.site);
    const rich = publishFixture(session.scratch, 'three-levels-with-icons.json');
    assert.equal(rich.status, 0, rich.stderr);
    await session.serve('rich', rich.site);
    await session.launch();
  });

  after(() => session.end());

  for (const [name, levels] of Object.entries(LEVELS)) {
    test(`the ${name} page has no WCAG A or AA violation at any level`, async (t) => {
      const page = await session.browser.newPage();
      for (const clicks of levels) {
        const where = `${name}, ${clicks.join(' > ') || 'top level'}`;
        await page.goto(servers[name].url);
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
