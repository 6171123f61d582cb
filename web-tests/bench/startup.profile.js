'use strict';
// Where the client script's start-up spends its time: a CPU profile of starting published menus of
// the benchmark's tree in Chromium, printed as a call tree of the start with each function's share.
// Run after building: node web-tests/bench/startup.profile.js [DEPTH] (4, 11,110 items, by default);
// it profiles the readable script of output/client/, so that the tree shows the functions' own names.
const fs = require('node:fs');
const path = require('node:path');

const { launchBrowser } = require('../support/browser');
const { root } = require('../support/paths');
const { serveFolder } = require('../support/server');
const { publishMenu } = require('../support/vantra');
const { itemCount, tree } = require('./startup.bench');

const ITEMS_PER_RUN = 100000;
const RUNS = 10;
const SAMPLING_US = 50;
// Functions below this share of the start's samples are left out of the tree.
const SMALLEST_SHARE = 0.005;

// Starts fresh copies of the published menu, as the benchmark does; the profile covers only the starts.
function startCopies(page, copies) {
  return page.evaluate(async ({ count, runs }) => {
    const source = await (await fetch(location.href)).text();
    const pristine = new DOMParser().parseFromString(source, 'text/html').getElementById('VantraMenu1');
    for (let run = 0; run < runs; ++run) {
      const menus = [];
      for (let n = 0; n < count; ++n) {
        const copy = document.importNode(pristine, true);
        copy.id = `VantraMenuCopy${n}`;
        document.body.appendChild(copy);
        menus.push(copy);
      }
      for (const menu of menus) window.jQuery(menu).vantramenu({ backText: 'back' });
      window.jQuery(menus).remove();
    }
  }, { count: copies, runs: RUNS });
}

// The call tree below the plug-in's entry point, each node with its share of the plug-in's time.
function printStartTree(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  profile.samples.forEach((id, n) => self.set(id, (self.get(id) || 0) + (profile.timeDeltas[n] || 0)));
  const total = (node) => (self.get(node.id) || 0) + (node.children || []).reduce((sum, id) => sum + total(nodes.get(id)), 0);
  const starts = profile.nodes.filter((node) => node.callFrame.functionName === '$.fn.vantramenu');
  const whole = starts.reduce((sum, node) => sum + total(node), 0);
  const print = (node, depth) => {
    const share = total(node) / whole;
    if (share < SMALLEST_SHARE) return;
    const { functionName, lineNumber } = node.callFrame;
    const own = (self.get(node.id) || 0) / whole;
    console.log(`${'  '.repeat(depth)}${(100 * share).toFixed(1)}% ${functionName || '(anonymous)'}` +
      `${lineNumber >= 0 ? `:${lineNumber + 1}` : ''}${own >= SMALLEST_SHARE ? ` (itself ${(100 * own).toFixed(1)}%)` : ''}`);
    for (const id of node.children || []) print(nodes.get(id), depth + 1);
  };
  for (const node of starts) print(node, 0);
}

async function main() {
  const depth = Number(process.argv[2] || 4);
  const size = itemCount(depth);
  const published = publishMenu({ items: tree(depth) });
  if (published.status !== 0) throw new Error(`publishing ${size} items failed: ${published.stderr}`);
  fs.copyFileSync(path.join(root, 'output', 'client', 'cv.vantramenu.js'), path.join(published.site, 'cv.vantramenu.js'));
  const server = await serveFolder(published.site);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    const copies = Math.max(1, Math.round(ITEMS_PER_RUN / size));
    await startCopies(page, copies); // warm-up
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: SAMPLING_US });
    await cdp.send('Profiler.start');
    await startCopies(page, copies);
    const { profile } = await cdp.send('Profiler.stop');
    console.log(`start-up of ${RUNS} x ${copies} menus of ${size} items, shares of the script's own time:`);
    printStartTree(profile);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(published.scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
