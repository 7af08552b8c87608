// Creates the score classes with the master key and locks them down: clients may find, get,
// create and update records, never delete them, count, add fields or create classes. "Zumbra" is
// the all-time table, "ZumbraDaily" the daily one (a record per player and UTC day).
'use strict';

const CLASS_NAME = 'Zumbra';
const DAILY_CLASS_NAME = 'ZumbraDaily';

const CLASS_LEVEL_PERMISSIONS = {
  find: { '*': true },
  get: { '*': true },
  create: { '*': true },
  update: { '*': true },
  delete: {},
  count: {},
  addField: {},
  protectedFields: { '*': [] },
};

const FIELDS = {
  playerName: { type: 'String', required: true },
  score: { type: 'Number', required: true },
};
const CLASS_FIELDS = {
  [CLASS_NAME]: FIELDS,
  [DAILY_CLASS_NAME]: { ...FIELDS, day: { type: 'String', required: true } },
};

async function request(url, method, appId, masterKey, body) {
  const response = await fetch(url, {
    method,
    headers: {
      'X-Parse-Application-Id': appId,
      'X-Parse-Master-Key': masterKey,
      'Content-Type': 'application/json',
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
}

// Several servers may start at once on one database: whoever creates the class first wins, the
// others find it there and only set the permissions again.
async function ensureClass(serverURL, appId, masterKey, className) {
  const url = `${serverURL}/schemas/${className}`;
  const existing = await request(url, 'GET', appId, masterKey);
  if (existing.status !== 200) {
    const created = await request(url, 'POST', appId, masterKey, {
      className,
      fields: CLASS_FIELDS[className],
      classLevelPermissions: CLASS_LEVEL_PERMISSIONS,
    });
    if (created.status === 200) return;
  }
  const updated = await request(url, 'PUT', appId, masterKey, { classLevelPermissions: CLASS_LEVEL_PERMISSIONS });
  if (updated.status !== 200) throw new Error(`cannot lock down ${className}: ${JSON.stringify(updated.body)}`);
}

async function ensureScoreClass(serverURL, appId, masterKey) {
  for (const className of Object.keys(CLASS_FIELDS)) await ensureClass(serverURL, appId, masterKey, className);
}

module.exports = { ensureScoreClass, CLASS_NAME, DAILY_CLASS_NAME };
