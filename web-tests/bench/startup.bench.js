'use strict';
// The client script's start-up on published menus of 1,000, 10,000 and 100,000 items in Chromium,
// measured in one run: the time per 1,000 items at each size, and how it grows. Goals: at most 5 ms
// per 1,000 items at 10,000 items, and ten times the items at most twelve times the time.
// Run after building: node web-tests/bench/startup.bench.js
const fs = require('node:fs');

const { launchBrowser } = require('../support/browser');
const { serveFolder } = require('../support/server');
const { settingsBlock, wideMenu } = require('../support/settings-block');
const { publishBlock } = require('../support/vantra');

const SIZES = [1000, 10000, 100000];
// Each timed run starts enough copies of the menu to cover this many items: the browser's coarse
// clock does not swamp the small menus, and every size starts on a document of the same size.
const ITEMS_PER_RUN = 100000;
const WARM_UPS = 3;
const RUNS = 11;
const MAX_MS_PER_1000 = { 10000: 5 };
const MAX_RATIO = 12;

// Starts the menu on fresh copies of the published markup, as the page's own start call does.
async function medianStartup(page, copies) {
  return page.evaluate(async ({ warmUps, runs, count }) => {
    const source = await (await fetch(location.href)).text();
    const pristine = new DOMParser().parseFromString(source, 'text/html').getElementById('VantraMenu1');
    const times = [];
    for (let run = 0; run < warmUps + runs; ++run) {
      const menus = [];
      for (let n = 0; n < count; ++n) {
        const copy = document.importNode(pristine, true);
        copy.id = `VantraMenuCopy${n}`;
        document.body.appendChild(copy);
        menus.push(copy);
      }
      const start = performance.now();
      for (const menu of menus) window.jQuery(menu).vantramenu({ backText: 'back' });
      const elapsed = (performance.now() - start) / count;
      window.jQuery(menus).remove();
      if (run >= warmUps) times.push(elapsed);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }, { warmUps: WARM_UPS, runs: RUNS, count: copies });
}

async function measure(browser, size) {
  const published = publishBlock(settingsBlock(wideMenu(size)));
  if (published.status !== 0) throw new Error(`publishing ${size} items failed: ${published.stderr}`);
  const server = await serveFolder(published.site);
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    const items = await page.evaluate(() => document.querySelectorAll('#VantraMenu1 li:not(.vantra-back)').length);
    if (items !== size) throw new Error(`the published menu has ${items} items, not ${size}`);
    const milliseconds = await medianStartup(page, Math.max(1, Math.round(ITEMS_PER_RUN / size)));
    await page.close();
    return milliseconds;
  } finally {
    await server.close();
    fs.rmSync(published.scratch, { recursive: true, force: true });
  }
}

async function main() {
  const browser = await launchBrowser();
  const perSize = {};
  try {
    for (const size of SIZES) perSize[size] = await measure(browser, size);
  } finally {
    await browser.close();
  }
  let met = true;
  for (const size of SIZES) {
    const per1000 = perSize[size] * 1000 / size;
    const limit = MAX_MS_PER_1000[size];
    const verdict = limit === undefined ? '' : per1000 <= limit ? ` (at most ${limit}): met` : ` (at most ${limit}): MISSED`;
    met = met && (limit === undefined || per1000 <= limit);
    console.log(`start-up, ${size} items: ${perSize[size].toFixed(2)} ms median of ${RUNS}, ` +
      `${per1000.toFixed(3)} ms per 1,000 items${verdict}`);
  }
  for (let n = 1; n < SIZES.length; ++n) {
    const ratio = perSize[SIZES[n]] / perSize[SIZES[n - 1]];
    const judged = n === 1;
    met = met && (!judged || ratio <= MAX_RATIO);
    console.log(`ratio ${SIZES[n]} / ${SIZES[n - 1]} items: ${ratio.toFixed(2)}` +
      (judged ? ` (at most ${MAX_RATIO}): ${ratio <= MAX_RATIO ? 'met' : 'MISSED'}` : ''));
  }
  process.exitCode = met ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
