'use strict';
// An automated audit of pages as vantra publishes them: no violation of axe-core's WCAG 2.x A and
// AA rules, at the top level and inside a sub-level, on the sample and on a menu with icons.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { launchBrowser } = require('./support/browser');
const { THREE_LEVELS_WITH_ICONS } = require('./support/menus');
const { root } = require('./support/paths');
const { serveFolder } = require('./support/server');
const { settingsBlock } = require('./support/settings-block');
const { publishBlock, runVantra, scratchFolder } = require('./support/vantra');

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
  const scratch = scratchFolder();
  const servers = {};
  let browser;

  before(async () => {
    const project = path.join(scratch, 'sample.vproj');
    assert.equal(runVantra(['new', project]).status, 0);
    assert.equal(runVantra(['publish', project, '-o', path.join(scratch, 'sample-site')]).status, 0);
    servers.sample = await serveFolder(path.join(scratch, 'sample-site'));
    const rich = publishBlock(settingsBlock(THREE_LEVELS_WITH_ICONS), { into: fs.mkdtempSync(path.join(scratch, 'rich-')) });
    assert.equal(rich.status, 0, rich.stderr);
    servers.rich = await serveFolder(rich.site);
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    for (const server of Object.values(servers)) await server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  for (const [name, levels] of Object.entries(LEVELS)) {
    test(`the ${name} page has no WCAG A or AA violation at any level`, async (t) => {
      const page = await browser.newPage();
      for (const clicks of levels) {
        const where = `${name}, ${clicks.join(' > ') || 'top level'}`;
        await page.goto(servers[name].url);
        await page.waitForFunction(() => document.querySelectorAll('li.vantra-back').length > 0);
        for (const caption of clicks) {
          await page.locator('#VantraMenu1 a:visible').filter({ hasText: new RegExp(`^\\s*${caption}$`) }).click();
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
