// Server-side checks of every record a client saves to a score table. Each record belongs to the
// player (the anonymous user) who made it: everyone may read it, only its owner may write it, and
// a record from before owners existed is never written by a client again. A name has 1 to 16
// characters (the game's name field), none of them control, direction, zero-width or separator
// characters, and not only spaces; a score is a whole number from 0 to a plausible best that
// never goes down, and every rise is re-played by the verifier before it is stored.
'use strict';

const { SCORE_CLASSES } = require('../classes');
const verifier = require('../verifier');
const { scoreServer } = require('../state');

const NAME_MAX_CHARACTERS = 16;
const SCORE_MAX = Number(process.env.SCORE_MAX || 100000);
const CONTROL_CHARACTERS = /[\u0000-\u001f\u007f-\u009f]/u;
// Direction controls, zero-width characters and line or paragraph separators.
const INVISIBLE_CHARACTERS = /[\u061c\u200b-\u200f\u202a-\u202e\u2060\u2066-\u2069\ufeff\u2028\u2029]/u;
const OBJECT_ID = /^[A-Za-z0-9]{10}$/;
const VERIFIER_SETTINGS = verifier.settings(process.env);
const VERIFIER = VERIFIER_SETTINGS.program ? new verifier.VerifierPool(VERIFIER_SETTINGS) : null;

function refuse(message) {
  throw new Parse.Error(Parse.Error.VALIDATION_ERROR, message);
}

function checkName(name) {
  if (typeof name !== 'string') refuse('playerName must be text');
  const characters = [...name].length;
  if (characters === 0 || characters > NAME_MAX_CHARACTERS) refuse(`playerName must have 1 to ${NAME_MAX_CHARACTERS} characters`);
  if (CONTROL_CHARACTERS.test(name)) refuse('playerName may not hold control characters');
  if (INVISIBLE_CHARACTERS.test(name)) refuse('playerName may not hold direction, zero-width or separator characters');
  if (/^\s*$/u.test(name)) refuse('playerName may not be only spaces');
}

function ownerAcl(user) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setWriteAccess(user.id, true);
  return acl;
}

async function checkScore(spec, request, score) {
  if (!Number.isInteger(score) || score < 0 || score > SCORE_MAX) refuse(`score must be a whole number from 0 to ${SCORE_MAX}`);
  const previous = request.original ? request.original.get('score') : 0;
  if (score < previous) refuse('score may not go down');
  if (score === previous || !VERIFIER) return;
  const replay = request.context?.replay;
  if (replay === null || typeof replay !== 'object' || Array.isArray(replay)) refuse('a new score needs the replay of its game');
  const reason = await VERIFIER.verify({ score, replay, ...spec.verifierInput(request.object) });
  if (reason) refuse(`score refused: ${reason}`);
}

async function beforeSave(spec, request) {
  if (request.master) return;
  const record = request.object;
  if (!request.user) refuse('sign up first');
  const allowed = new Set(request.original ? spec.updatable : spec.creatable);
  for (const key of record.dirtyKeys()) {
    if (!allowed.has(key)) refuse(`field ${key} may not be set`);
  }
  if (request.original) {
    if (!request.original.getACL()) refuse('this record has no owner and cannot be changed');
  } else {
    // The game picks its record's id before it creates it, so that a retried creation finds it.
    if (record.id !== undefined && !OBJECT_ID.test(record.id)) refuse('objectId must be 10 letters or digits');
    record.setACL(ownerAcl(request.user));
    if (spec.ownRecordQuery) {
      const values = [request.user.id, record.id ?? '', ...spec.rankingOfRecord(record)];
      if (await scoreServer.ranking.db.oneOrNone(spec.ownRecordQuery, values)) refuse('this player has that record already');
    }
  }
  checkName(record.get('playerName'));
  const problem = spec.checkFields(record, request.original);
  if (problem) refuse(problem);
  await checkScore(spec, request, record.get('score'));
}

for (const [className, spec] of Object.entries(SCORE_CLASSES)) {
  Parse.Cloud.beforeSave(className, request => beforeSave(spec, request));
  Parse.Cloud.afterSave(className, request => scoreServer.ranking?.noteSaved(className, request.object));
  Parse.Cloud.beforeDelete(className, request => {
    if (!request.master) refuse('records are never deleted');
  });
}
