'use strict';
// Where the tests find the built host, the client script and the pinned support packages.
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
const buildDir = process.env.VANTRA_BUILD_DIR || path.join(root, 'build');

module.exports = {
  root,
  buildDir,
  vantra: path.join(buildDir, 'vantra'),
  // The client script as publishing writes it, minified by the build.
  clientScript: path.join(buildDir, 'client', 'cv.vantramenu.js'),
  jquery: path.join(root, 'node_modules', 'jquery', 'dist', 'jquery.min.js'),
  fixtures: path.join(__dirname, '..', 'fixtures'),
  // Screenshots of published pages, to be looked at.
  pictures: path.join(buildDir, 'pictures'),
};
