'use strict';
// The client script's start-up on published menus of 1,110, 11,110 and 111,110 items in Chromium,
// beside hc-offcanvas-nav (the pinned npm version, started as its README shows on the same tree), all
// measured in one run. Goals: at 11,110 items at most a hundredth of the peer's time and at most 5 ms
// per 1,000 items; at 111,110 items no more per 1,000 items than at 1,110.
// Run after building: node web-tests/bench/startup.bench.js
const fs = require('node:fs');
const path = require('node:path');

const { launchBrowser } = require('../support/browser');
const { root } = require('../support/paths');
const { serveFolder } = require('../support/server');
const { publishMenu } = require('../support/vantra');

// Ten entries a level, three to five levels deep.
const DEPTHS = [3, 4, 5];
// Each timed run of the menu starts enough copies to cover this many items: the browser's coarse
// clock does not swamp the small menus, and every size starts on a document of the same size.
const ITEMS_PER_RUN = 100000;
const WARM_UPS = 3;
const RUNS = 11;
// The peer takes seconds on large trees: one copy a run, and fewer runs once they take long.
const PEER_BUDGET_MS = 20000;
const PEER_MIN_RUNS = 3;
const PEER_WARM_UPS = 1;
const MAX_SHARE_OF_PEER = { 11110: 1 / 100 };
const MAX_MS_PER_1000 = { 11110: 5 };
const PEER = path.join(root, 'node_modules', 'hc-offcanvas-nav', 'dist');

function itemCount(depth) {
  let count = 0;
  for (let level = 1; level <= depth; ++level) count += 10 ** level;
  return count;
}

function tree(depth, prefix = '') {
  const items = [];
  for (let n = 0; n < 10; ++n) {
    const caption = `${prefix}${n}`;
    items.push(depth > 1 ? { caption: `Branch ${caption}`, children: tree(depth - 1, `${caption}.`) }
      : { caption: `Leaf ${caption}`, link: `page${n}.html` });
  }
  return items;
}

// Starts our menu on fresh copies of the published markup, as the page's own start call does.
async function ourStartup(page, copies) {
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

// Starts hc-offcanvas-nav on the same tree in the markup its README shows: a nav of nested lists.
async function peerStartup(page) {
  await page.addStyleTag({ path: path.join(PEER, 'hc-offcanvas-nav.css') });
  await page.addScriptTag({ path: path.join(PEER, 'hc-offcanvas-nav.js') });
  return page.evaluate(async ({ budget, minRuns, warmUps, runs }) => {
    const source = await (await fetch(location.href)).text();
    const list = new DOMParser().parseFromString(source, 'text/html').querySelector('#VantraMenu1 > ul');
    const pristine = document.createElement('nav');
    pristine.appendChild(document.importNode(list, true));
    for (const element of pristine.querySelectorAll('[class]')) element.removeAttribute('class');
    const times = [];
    const begun = performance.now();
    for (let run = 0; run < warmUps + runs; ++run) {
      const nav = pristine.cloneNode(true);
      nav.id = `peer-nav-${run}`;
      document.body.appendChild(nav);
      const start = performance.now();
      const instance = new window.hcOffcanvasNav(`#${nav.id}`, {});
      const elapsed = performance.now() - start;
      if (run >= warmUps) times.push(elapsed);
      instance.close?.();
      for (const element of document.querySelectorAll('.hc-offcanvas-nav, .hc-nav-trigger, [id^="peer-nav-"]')) element.remove();
      if (times.length >= minRuns && performance.now() - begun > budget) break;
    }
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(times.length / 2)], runs: times.length };
  }, { budget: PEER_BUDGET_MS, minRuns: PEER_MIN_RUNS, warmUps: PEER_WARM_UPS, runs: RUNS });
}

async function measure(browser, depth) {
  const size = itemCount(depth);
  const published = publishMenu({ items: tree(depth) });
  if (published.status !== 0) throw new Error(`publishing ${size} items failed: ${published.stderr}`);
  const server = await serveFolder(published.site);
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    const items = await page.evaluate(() => document.querySelectorAll('#VantraMenu1 li:not(.vantra-back)').length);
    if (items !== size) throw new Error(`the published menu has ${items} items, not ${size}`);
    const ours = await ourStartup(page, Math.max(1, Math.round(ITEMS_PER_RUN / size)));
    await page.close();
    const peerPage = await browser.newPage();
    await peerPage.goto(server.url);
    const peer = await peerStartup(peerPage);
    await peerPage.close();
    return { size, ours, peer };
  } finally {
    await server.close();
    fs.rmSync(published.scratch, { recursive: true, force: true });
  }
}

function verdict(value, limit, text) {
  if (limit === undefined) return { met: true, text: '' };
  const met = value <= limit;
  return { met, text: ` (${text}): ${met ? 'met' : 'MISSED'}` };
}

async function main() {
  const browser = await launchBrowser();
  const results = [];
  try {
    for (const depth of DEPTHS) results.push(await measure(browser, depth));
  } finally {
    await browser.close();
  }
  let met = true;
  for (const { size, ours, peer } of results) {
    const per1000 = ours * 1000 / size;
    const share = ours / peer.median;
    const perGoal = verdict(per1000, MAX_MS_PER_1000[size], `at most ${MAX_MS_PER_1000[size]}`);
    const shareGoal = verdict(share, MAX_SHARE_OF_PEER[size], `at most 1/${Math.round(1 / MAX_SHARE_OF_PEER[size])}`);
    met = met && perGoal.met && shareGoal.met;
    console.log(`start-up, ${size} items: ${ours.toFixed(2)} ms median of ${RUNS}, ${per1000.toFixed(3)} ms per 1,000 items${perGoal.text}`);
    console.log(`  hc-offcanvas-nav: ${peer.median.toFixed(1)} ms median of ${peer.runs}; ours takes 1/${(1 / share).toFixed(0)} of it${shareGoal.text}`);
  }
  const first = results[0];
  const last = results[results.length - 1];
  const growth = (last.ours / last.size) / (first.ours / first.size);
  const growthGoal = verdict(growth, 1, 'at most 1');
  met = met && growthGoal.met;
  console.log(`per 1,000 items at ${last.size} items against ${first.size} items: ${growth.toFixed(2)}${growthGoal.text}`);
  process.exitCode = met ? 0 : 1;
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}

module.exports = { itemCount, tree };
