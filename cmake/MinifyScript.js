'use strict';
// Run by the build: node MinifyScript.js SOURCE OUTPUT. Writes the client script as published pages
// get it, minified by the pinned terser; plain ASCII and ended by CR LF like the readable source.
const fs = require('node:fs');
const path = require('node:path');

// Private members (a leading "_") get short names that keep the "_", so that the plug-in still refuses
// to call them as methods; the start-up steps keep the names pages and tests know them by.
const KEPT_MEMBERS = ['_init', '_config', '_initEvents', '_resetMenu'];
const LETTERS = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ';
const privateName = {
  get(n) {
    let name = '_';
    do {
      name += LETTERS[n % LETTERS.length];
      n = Math.floor(n / LETTERS.length);
    } while (n > 0);
    return KEPT_MEMBERS.includes(name) ? `${name}$` : name;
  },
};

async function main() {
  const [source, output] = process.argv.slice(2);
  const { minify } = require(path.join(__dirname, '..', 'node_modules', 'terser'));
  const result = await minify(fs.readFileSync(source, 'utf8'), {
    compress: { passes: 2 },
    mangle: { properties: { regex: /^_/, reserved: KEPT_MEMBERS, nth_identifier: privateName } },
    format: { ascii_only: true, comments: false },
  });
  fs.mkdirSync(path.dirname(output), { recursive: true });
  // Written in full before it takes its name, so that an interrupted build leaves no half script.
  fs.writeFileSync(`${output}.tmp`, `${result.code}\r\n`);
  fs.renameSync(`${output}.tmp`, output);
}

main().catch((error) => {
  console.error(`minifying the client script failed: ${error.message}`);
  process.exitCode = 1;
});
