'use strict';
// Runs the built vantra the way a user does.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { fixtures, vantra } = require('./paths');

function runVantra(args) {
  const result = spawnSync(vantra, args, { encoding: 'utf8' });
  if (result.error) throw new Error(`cannot run ${vantra}: ${result.error.message}; build first`);
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

function scratchFolder(prefix = 'vantra-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// A menu fixture of fixtures/ in its JSON form, each {{NAME}} in it replaced by values[NAME].
function menuFixture(name, values = {}) {
  const text = fs.readFileSync(path.join(fixtures, name), 'utf8');
  return JSON.parse(text.replace(/\{\{(\w+)\}\}/g, (_, key) => {
    if (!(key in values)) throw new Error(`${name}: no value for {{${key}}}`);
    return JSON.stringify(values[key]).slice(1, -1);
  }));
}

// A new project made by vantra import from a menu in its JSON form (an object, as JSON.parse gives it).
function projectOfMenu(menu, into = scratchFolder()) {
  const project = path.join(into, 'menu.vproj');
  const result = spawnSync(vantra, ['new', project, '--from', '-'], { input: JSON.stringify(menu), encoding: 'utf8' });
  if (result.error) throw new Error(`cannot run ${vantra}: ${result.error.message}; build first`);
  if (result.status !== 0) throw new Error(`vantra new --from failed: ${result.stderr}`);
  return project;
}

// Publishes a project into a new folder beside it; folders are "ext|folder" entries, language the
// page language that vantra language sets first.
function publishProject(project, { folders = [], language } = {}) {
  if (language) assert.equal(runVantra(['language', project, language]).status, 0);
  const into = path.dirname(project);
  const site = path.join(into, 'site');
  const result = runVantra(['publish', project, '-o', site, ...folders.flatMap((f) => ['--folder', f])]);
  return { ...result, site, scratch: into };
}

// Publishes a menu in its JSON form through a project that vantra import makes of it in the folder into.
function publishMenu(menu, { folders = [], language, into = scratchFolder() } = {}) {
  return publishProject(projectOfMenu(menu, into), { folders, language });
}

// A fixture of fixtures/ published through a project of its own, in a new folder inside scratch.
function publishFixture(scratch, name, { language } = {}) {
  return publishMenu(menuFixture(name), { language, into: fs.mkdtempSync(path.join(scratch, `${path.basename(name, '.json')}-`)) });
}

// The published page of a site with its start call given further options, written as NAME beside it.
function withStartOptions(site, name, options) {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const startCall = /vantramenu\(\{backText: '([^']*)'\}\)/;
  assert.match(page, startCall);
  const extra = Object.entries(options).map(([key, value]) => `, ${key}: ${JSON.stringify(value)}`).join('');
  fs.writeFileSync(path.join(site, name), page.replace(startCall, (_, back) => `vantramenu({backText: '${back}'${extra}})`));
}

// The sample menu of a new project, published into scratch/sample-site; links are [N, URL] pairs
// that vantra links sets first.
function publishSample(scratch, { links = [] } = {}) {
  const project = path.join(scratch, 'sample.vproj');
  assert.equal(runVantra(['new', project]).status, 0);
  for (const [n, url] of links) assert.equal(runVantra(['links', project, '--set', String(n), url]).status, 0);
  const site = path.join(scratch, 'sample-site');
  return { ...runVantra(['publish', project, '-o', site]), site };
}

module.exports = {
  runVantra, scratchFolder, menuFixture, projectOfMenu, publishProject, publishMenu, publishFixture, publishSample,
  withStartOptions,
};
