// The shared score table: parse-server on PostgreSQL, serving the "Zumbra" class under /parse.
// Every setting comes from the environment (tools/scoreserver.sh sets them):
//   SCORE_PORT, SCORE_HOST (default 127.0.0.1), SCORE_DATABASE_URI, SCORE_APP_ID,
//   SCORE_REST_API_KEY, SCORE_MASTER_KEY, SCORE_PAGE_CACHE_MS (how long the leaderboard page's
//   tables are kept, default 5000), SCORE_RATE_LIMIT (requests per minute and address
//   to the class, default 300), SCORE_LOGS_DIR (default ./logs), SCORE_MAX (the highest score
//   accepted, default 100000), SCORE_TRUST_PROXY (the proxies whose X-Forwarded-For is believed,
//   for example "loopback", so that each player is counted by their own address).
// The server keeps no state of its own, so several of them can serve one database.
'use strict';

const express = require('express');
const { ParseServer } = require('parse-server');
const { ensureScoreClass } = require('./schema');
const { webRoutes } = require('./web/routes');

// Printed once the class is locked down and clients may come.
const READY_LINE = 'score server ready on';

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`${name} is not set`);
    process.exit(2);
  }
  return value;
}

async function main() {
  const port = Number(required('SCORE_PORT'));
  const host = process.env.SCORE_HOST || '127.0.0.1';
  const mount = '/parse';
  const serverURL = `http://${host}:${port}${mount}`;
  const rateLimit = Number(process.env.SCORE_RATE_LIMIT || 300);
  const config = {
    databaseURI: required('SCORE_DATABASE_URI'),
    appId: required('SCORE_APP_ID'),
    restAPIKey: required('SCORE_REST_API_KEY'),
    masterKey: required('SCORE_MASTER_KEY'),
    masterKeyIps: ['127.0.0.1', '::1'],
    serverURL,
    cloud: `${__dirname}/cloud/main.js`,
    allowClientClassCreation: false,
    enableAnonymousUsers: false,
    maxLimit: 100,
    maxUploadSize: '16kb',
    // Loopback clients count too: a proxy on the same machine (see SCORE_TRUST_PROXY), and tests.
    rateLimit: [
      {
        requestPath: '/classes{/*rest}',
        requestTimeWindow: 60 * 1000,
        requestCount: rateLimit,
        includeInternalRequests: true,
      },
    ],
    ...(process.env.SCORE_TRUST_PROXY ? { trustProxy: process.env.SCORE_TRUST_PROXY } : {}),
    logLevel: process.env.SCORE_LOG_LEVEL || 'error',
    logsFolder: process.env.SCORE_LOGS_DIR || './logs',
  };
  const server = new ParseServer(config);
  await server.start();

  const app = express();
  // The public leaderboard page at the server's root, read through the same public path.
  app.use(webRoutes({ serverURL, appId: config.appId, restKey: config.restAPIKey, ttlMs: Number(process.env.SCORE_PAGE_CACHE_MS || 5000) }));
  app.use(mount, server.app);
  await new Promise((resolve, reject) => app.listen(port, host, error => (error ? reject(error) : resolve())));
  await ensureScoreClass(serverURL, config.appId, config.masterKey);
  console.log(`${READY_LINE} ${serverURL}`);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
