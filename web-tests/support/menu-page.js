'use strict';
// A published menu's page in the browser: waiting for its script and finding its entries.
const fs = require('node:fs');
const path = require('node:path');
const { pictures } = require('./paths');

// Resolves once the menu's script has started, which marks the menu's element; options as
// page.waitForFunction takes.
function menuStarted(page, options = {}) {
  return page.waitForFunction(() => document.querySelector('[data-vantramenu]') !== null, null, options);
}

// Opens every sub-level of the menu once with the mouse, in document order, going back to the top
// through the back entries after each; a level gets its back entry when it is first shown.
async function showEveryLevel(page, menu = '#VantraMenu1') {
  const openers = page.locator(`${menu} li:has(> ul.vantra-submenu) > a`);
  const paths = await openers.evaluateAll((anchors) => anchors.map((anchor) => {
    const path = [];
    for (let item = anchor.parentNode; item.nodeName === 'LI'; item = item.parentNode.parentNode) {
      path.unshift(anchors.indexOf(item.querySelector(':scope > a')));
    }
    return path;
  }));
  for (const path of paths) {
    for (const n of path) await openers.nth(n).click();
    for (let up = 0; up < path.length; ++up) await page.locator(`${menu} li.vantra-subviewopen > ul > li.vantra-back > a`).click();
  }
}

// Captions of the entries on screen, their non-breaking spaces as plain ones.
async function visibleCaptions(page) {
  return page.evaluate(() => [...document.querySelectorAll('#VantraMenu1 a')]
    .filter((a) => a.getClientRects().length > 0)
    .map((a) => a.textContent.replace(/\u00a0/g, ' ').trim()));
}

// The entry on screen of exactly this caption; captions are published with non-breaking spaces,
// which \s matches.
function visibleAnchor(page, caption) {
  const pattern = new RegExp(`^\\s*${caption.replace(/ /g, '\\s')}$`);
  return page.locator('#VantraMenu1 a:visible').filter({ hasText: pattern });
}

// Resolves once no level of the page is sliding any more.
function slidesDone(page) {
  return page.waitForFunction(() => document.getAnimations().length === 0);
}

// A screenshot of the page once nothing slides, kept as pictures/NAME.png to be looked at.
async function savePicture(page, name) {
  await slidesDone(page);
  fs.mkdirSync(pictures, { recursive: true });
  await page.screenshot({ path: path.join(pictures, `${name}.png`) });
}

module.exports = { menuStarted, showEveryLevel, visibleCaptions, visibleAnchor, slidesDone, savePicture };
