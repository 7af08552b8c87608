// The start-up migration: parse-server's own tables, the score classes with their class-level
// permissions, the built-in classes locked to the master key, and each ranking's index. Several
// processes may start at the same moment on one database, so the whole migration runs under a
// PostgreSQL advisory lock: one process at a time, the others wait and then find it done.
'use strict';

const { SCORE_CLASSES } = require('./classes');

// Any fixed number shared by every process of this server.
const MIGRATION_LOCK = 0x57505343;

const MASTER_ONLY = {
  find: {},
  get: {},
  count: {},
  create: {},
  update: {},
  delete: {},
  addField: {},
  protectedFields: {},
};

// Clients read the ranking only through its own route (server/ranking.js), create and update
// their own records when signed in, and nothing else.
const SCORE_CLASS_PERMISSIONS = {
  ...MASTER_ONLY,
  create: { requiresAuthentication: true },
  update: { requiresAuthentication: true },
};

// The game signs up (an anonymous user); nobody may read, list or change users.
const USER_PERMISSIONS = { ...MASTER_ONLY, create: { '*': true } };

const LOCKED_CLASSES = ['_Session', '_Installation', '_Role', '_Product'];

async function request(serverURL, appId, masterKey, method, path, body) {
  const response = await fetch(`${serverURL}${path}`, {
    method,
    headers: { 'X-Parse-Application-Id': appId, 'X-Parse-Master-Key': masterKey, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
}

async function ensureClass(call, existing, className, fields, classLevelPermissions) {
  const path = `/schemas/${className}`;
  const made = existing.has(className)
    ? await call('PUT', path, { classLevelPermissions })
    : await call('POST', path, { className, fields, classLevelPermissions });
  if (made.status !== 200) throw new Error(`cannot set up ${className}: ${JSON.stringify(made.body)}`);
}

// Runs start() (parse-server's own initialisation and listening) and the migration under the lock.
async function migrate({ db, start, serverURL, appId, masterKey }) {
  const call = (method, path, body) => request(serverURL, appId, masterKey, method, path, body);
  await db.task(async connection => {
    await connection.one('SELECT pg_advisory_lock($1)', [MIGRATION_LOCK]);
    try {
      await start();
      const schemas = await call('GET', '/schemas');
      if (schemas.status !== 200) throw new Error(`cannot read the schemas: ${JSON.stringify(schemas.body)}`);
      const existing = new Set(schemas.body.results.map(schema => schema.className));
      await ensureClass(call, existing, '_User', {}, USER_PERMISSIONS);
      for (const className of LOCKED_CLASSES) await ensureClass(call, existing, className, {}, MASTER_ONLY);
      for (const [className, spec] of Object.entries(SCORE_CLASSES)) {
        await ensureClass(call, existing, className, spec.fields, SCORE_CLASS_PERMISSIONS);
        await connection.none(spec.rankingIndex);
      }
    } finally {
      await connection.one('SELECT pg_advisory_unlock($1)', [MIGRATION_LOCK]);
    }
  });
}

module.exports = { migrate };
