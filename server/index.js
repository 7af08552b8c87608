// The shared score table: parse-server on PostgreSQL, serving the score classes under /parse.
// Every setting comes from the environment (tools/scoreserver.sh sets them):
//   SCORE_PORT, SCORE_HOST (default 127.0.0.1), SCORE_DATABASE_URI, SCORE_APP_ID,
//   SCORE_REST_API_KEY, SCORE_MASTER_KEY,
//   SCORE_RATE_LIMIT (requests a minute per address to any route, default 300),
//   SCORE_SAVE_RATE_LIMIT (saves a minute per session, default 30),
//   SCORE_SIGNUP_RATE_LIMIT (sign-ups a minute per address, default 20),
//   SCORE_RANKING_CACHE_MS (how long a ranking is served from memory, default 5000),
//   SCORE_PAGE_CACHE_MS (how long the leaderboard page's tables are kept, default 5000),
//   SCORE_VERIFIER (the program that re-plays a rising score; unset: scores are taken as sent),
//   SCORE_REPLAY_MAX_BYTES, SCORE_VERIFIER_TIMEOUT_MS, SCORE_VERIFIER_MEMORY_MB (its limits),
//   SCORE_VERIFIER_PROCESSES (how many verifiers are kept running, default 2),
//   SCORE_LOGS_DIR (default ./logs), SCORE_MAX (the highest score accepted, default 100000),
//   SCORE_TRUST_PROXY (the proxies whose X-Forwarded-For is believed, for example "loopback",
//   so that each player is counted by their own address).
// The server keeps no state of its own beyond a few seconds' cache, so several of them can serve
// one database.
'use strict';

const express = require('express');
const { ParseServer } = require('parse-server');
const { SCORE_CLASSES } = require('./classes');
const { WindowLimiter } = require('./limits');
const { RankingCache, rankingRoute } = require('./ranking');
const { migrate } = require('./schema');
const { scoreServer } = require('./state');
const { webRoutes } = require('./web/routes');

// Printed once the classes are locked down and clients may come.
const READY_LINE = 'score server ready on';
const MINUTE_MS = 60 * 1000;
const MAX_BODY = '64kb';

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`${name} is not set`);
    process.exit(2);
  }
  return value;
}

function setting(name, fallback) {
  return Number(process.env[name] || fallback);
}

// The routes a client may use: its records in the score classes, and signing up.
function allowedRoutes() {
  return ['users', ...Object.keys(SCORE_CLASSES).flatMap(name => [`classes/${name}`, `classes/${name}/[A-Za-z0-9]+`])];
}

function rateLimits() {
  return [
    { requestPath: '{/*rest}', requestCount: setting('SCORE_RATE_LIMIT', 300) },
    { requestPath: '/classes{/*rest}', requestMethods: ['POST', 'PUT'], zone: 'session', requestCount: setting('SCORE_SAVE_RATE_LIMIT', 30) },
    { requestPath: '/users', requestMethods: ['POST'], requestCount: setting('SCORE_SIGNUP_RATE_LIMIT', 20) },
  ].map(limit => ({ requestTimeWindow: MINUTE_MS, includeInternalRequests: true, ...limit }));
}

// A save's replay is for the verifier, not a field of the record: it travels to the cloud code
// as the request's context.
function replayToContext(req, res, next) {
  delete req.headers['x-parse-cloud-context'];
  const body = req.body;
  if (body && typeof body === 'object' && Object.hasOwn(body, 'replay')) {
    req.headers['x-parse-cloud-context'] = JSON.stringify({ replay: body.replay });
    delete body.replay;
  }
  next();
}

async function main() {
  const port = Number(required('SCORE_PORT'));
  const host = process.env.SCORE_HOST || '127.0.0.1';
  const mount = '/parse';
  const serverURL = `http://${host}:${port}${mount}`;
  const config = {
    databaseURI: required('SCORE_DATABASE_URI'),
    appId: required('SCORE_APP_ID'),
    restAPIKey: required('SCORE_REST_API_KEY'),
    masterKey: required('SCORE_MASTER_KEY'),
    masterKeyIps: ['127.0.0.1', '::1'],
    serverURL,
    cloud: `${__dirname}/cloud/main.js`,
    allowClientClassCreation: false,
    enableAnonymousUsers: true,
    allowCustomObjectId: true,
    routeAllowList: allowedRoutes(),
    maxLimit: 100,
    maxUploadSize: MAX_BODY,
    // Loopback clients count too: a proxy on the same machine (see SCORE_TRUST_PROXY), and tests.
    rateLimit: rateLimits(),
    logLevel: process.env.SCORE_LOG_LEVEL || 'error',
    logsFolder: process.env.SCORE_LOGS_DIR || './logs',
  };
  if (!process.env.SCORE_VERIFIER) console.log('SCORE_VERIFIER is not set: scores are stored without a re-play');
  const server = new ParseServer(config);
  // parse-server's own pool (pg-promise), for the ranking and the migration's raw SQL.
  const db = server.config.databaseController.adapter._client;
  scoreServer.ranking = new RankingCache(db, setting('SCORE_RANKING_CACHE_MS', 5000));

  const app = express();
  if (process.env.SCORE_TRUST_PROXY) app.set('trust proxy', process.env.SCORE_TRUST_PROXY);
  const rankingLimiter = new WindowLimiter(setting('SCORE_RATE_LIMIT', 300), MINUTE_MS);
  app.get(`${mount}/classes/:className`, rankingRoute({ appId: config.appId, restKey: config.restAPIKey, cache: scoreServer.ranking, limiter: rankingLimiter }));
  app.use(`${mount}/classes`, express.json({ limit: MAX_BODY }), replayToContext);
  // The public leaderboard page at the server's root, read through the same public path.
  app.use(webRoutes({ serverURL, appId: config.appId, restKey: config.restAPIKey, ttlMs: setting('SCORE_PAGE_CACHE_MS', 5000) }));
  app.use(mount, server.app);
  const start = async () => {
    await server.start();
    await new Promise((resolve, reject) => app.listen(port, host, error => (error ? reject(error) : resolve())));
  };
  await migrate({ db, start, serverURL, appId: config.appId, masterKey: config.masterKey });
  console.log(`${READY_LINE} ${serverURL}`);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
