'use strict';
// Runs the built vantra the way a user does.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { vantra } = require('./paths');

function runVantra(args) {
  const result = spawnSync(vantra, args, { encoding: 'utf8' });
  if (result.error) throw new Error(`cannot run ${vantra}: ${result.error.message}; build first`);
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

function scratchFolder(prefix = 'vantra-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Publishes a settings block into a new folder; folders are "ext|folder" entries.
function publishBlock(block, { folders = [], into = scratchFolder() } = {}) {
  const blockFile = path.join(into, 'menu.block');
  fs.writeFileSync(blockFile, block);
  const site = path.join(into, 'site');
  const result = runVantra(['publish', '--block', blockFile, '-o', site, ...folders.flatMap((f) => ['--folder', f])]);
  return { ...result, site, scratch: into };
}

module.exports = { runVantra, scratchFolder, publishBlock };
