'use strict';
// The client script's start-up on published menus of 1,000 and 10,000 items in Chromium, measured in
// one run: time per 1,000 items, and the ratio of the two times (ten times the items may cost at most
// twelve times the time). Run after building: node web-tests/bench/startup.bench.js
const fs = require('node:fs');

const { launchBrowser } = require('../support/browser');
const { serveFolder } = require('../support/server');
const { publishMenu } = require('../support/vantra');

const SIZES = [1000, 10000];
const WARM_UPS = 5;
const RUNS = 15;
const MAX_RATIO = 12;

// A menu of n items in the same shape at every size: top-level items with 9 children of 10 leaves each.
function wideMenu(itemCount) {
  const items = [];
  for (let t = 0; t < itemCount / 100; ++t) {
    const children = [];
    for (let c = 0; c < 9; ++c) {
      const leaves = [];
      for (let l = 0; l < 10; ++l) leaves.push({ caption: `Leaf ${t}.${c}.${l}`, link: `page${l}.html` });
      children.push({ caption: `Branch ${t}.${c}`, children: leaves });
    }
    items.push({ caption: `Top ${t}`, children });
  }
  return { items };
}

// Starts the menu on fresh copies of the published markup, as the page's own start call does.
async function medianStartup(page) {
  return page.evaluate(async ({ warmUps, runs }) => {
    const source = await (await fetch(location.href)).text();
    const pristine = new DOMParser().parseFromString(source, 'text/html').getElementById('VantraMenu1');
    const times = [];
    for (let run = 0; run < warmUps + runs; ++run) {
      const copy = document.importNode(pristine, true);
      copy.id = 'VantraMenuCopy';
      document.body.appendChild(copy);
      const start = performance.now();
      window.jQuery(copy).vantramenu({ backText: 'back' });
      const elapsed = performance.now() - start;
      window.jQuery(copy).remove();
      if (run >= warmUps) times.push(elapsed);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }, { warmUps: WARM_UPS, runs: RUNS });
}

async function main() {
  const browser = await launchBrowser();
  const results = [];
  try {
    for (const size of SIZES) {
      const published = publishMenu(wideMenu(size));
      if (published.status !== 0) throw new Error(`publishing ${size} items failed: ${published.stderr}`);
      const server = await serveFolder(published.site);
      const page = await browser.newPage();
      await page.goto(server.url);
      const items = await page.evaluate(() => document.querySelectorAll('#VantraMenu1 li:not(.vantra-back)').length);
      if (items !== size) throw new Error(`the published menu has ${items} items, not ${size}`);
      const milliseconds = await medianStartup(page);
      results.push({ size, milliseconds });
      console.log(`start-up, ${size} items: ${milliseconds.toFixed(2)} ms median of ${RUNS}, ` +
        `${(milliseconds * 1000 / size).toFixed(3)} ms per 1,000 items`);
      await page.close();
      await server.close();
      fs.rmSync(published.scratch, { recursive: true, force: true });
    }
  } finally {
    await browser.close();
  }
  const ratio = results[1].milliseconds / results[0].milliseconds;
  const met = ratio <= MAX_RATIO;
  console.log(`ratio ${results[1].size} / ${results[0].size} items: ${ratio.toFixed(2)} (at most ${MAX_RATIO}): ${met ? 'met' : 'MISSED'}`);
  process.exitCode = met ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
