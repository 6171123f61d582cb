'use strict';
// What the browser tests of one describe block share: a scratch folder for the sites they publish,
// a server on the loopback address for each site, and one browser.
const fs = require('node:fs');

const { launchBrowser } = require('./browser');
const { serveFolder } = require('./server');
const { scratchFolder } = require('./vantra');

function browserSession() {
  const session = {
    scratch: scratchFolder(),
    servers: {},
    browser: undefined,
    async serve(name, site) {
      session.servers[name] = await serveFolder(site);
    },
    async launch(options) {
      session.browser = await launchBrowser(options);
    },
    // Closes the browser and the servers, and removes the scratch folder.
    async end() {
      await session.browser?.close();
      for (const server of Object.values(session.servers)) await server.close();
      fs.rmSync(session.scratch, { recursive: true, force: true });
    },
  };
  return session;
}

module.exports = { browserSession };
