// Server-side checks of every record saved to the score table by a client: a name of 1 to 16
// characters (the game's name field) without control characters, and a whole score from 0 to a
// plausible best that never goes down. Only the two fields may be set, and a daily record's day.
'use strict';

const NAME_MAX_CHARACTERS = 16;
const SCORE_MAX = Number(process.env.SCORE_MAX || 100000);
const ALLOWED_FIELDS = new Set(['playerName', 'score']);
const DAILY_FIELDS = new Set([...ALLOWED_FIELDS, 'day']);
const { isDay } = require('../web/day');
const CONTROL_CHARACTERS = /[\u0000-\u001f\u007f-\u009f]/u;

function refuse(message) {
  throw new Parse.Error(Parse.Error.VALIDATION_ERROR, message);
}

function checkRecord(request, allowedFields) {
  const record = request.object;
  for (const key of record.dirtyKeys()) {
    if (!allowedFields.has(key)) refuse(`field ${key} may not be set`);
  }
  const name = record.get('playerName');
  if (typeof name !== 'string') refuse('playerName must be text');
  const characters = [...name].length;
  if (characters === 0 || characters > NAME_MAX_CHARACTERS) refuse(`playerName must have 1 to ${NAME_MAX_CHARACTERS} characters`);
  if (CONTROL_CHARACTERS.test(name)) refuse('playerName may not hold control characters');

  const score = record.get('score');
  if (!Number.isInteger(score) || score < 0 || score > SCORE_MAX) refuse(`score must be a whole number from 0 to ${SCORE_MAX}`);
  if (request.original && score < request.original.get('score')) refuse('score may not go down');
}

Parse.Cloud.beforeSave('Zumbra', request => {
  if (!request.master) checkRecord(request, ALLOWED_FIELDS);
});

// A daily record belongs to its UTC day ("YYYY-MM-DD") for good.
Parse.Cloud.beforeSave('ZumbraDaily', request => {
  if (request.master) return;
  checkRecord(request, DAILY_FIELDS);
  const day = request.object.get('day');
  if (typeof day !== 'string' || !isDay(day)) refuse('day must be a date YYYY-MM-DD');
  if (request.original && day !== request.original.get('day')) refuse('day may not change');
});

for (const className of ['Zumbra', 'ZumbraDaily']) {
  Parse.Cloud.beforeDelete(className, request => {
    if (!request.master) refuse('records are never deleted');
  });
}
