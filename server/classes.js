// The score tables clients write to, and what a client may set in each. Every class listed here
// gets the same treatment: owned records (everyone reads, only the owner writes), the name and
// score checks, a re-play of every rising score, the ranking route and its index.
//   creatable / updatable: the fields a client may send when it creates or updates a record
//   fields:                the class's schema
//   verifierInput:         what the verifier needs besides the score and the replay
//   rankingIndex:          the index the ranking reads (made at start-up)
//   ownRecordQuery:        when set, a player may create one record only of what it finds (the
//                          player's id, the record's id and its ranking values as parameters)
'use strict';

const { isDay } = require('./web/day');

const RECORD_FIELDS = {
  playerName: { type: 'String', required: true },
  score: { type: 'Number', required: true },
};

// The day a daily ranking asks for, from the query's where ({"day":"YYYY-MM-DD"}); null when
// there is none.
function dayOfQuery(query) {
  try {
    const where = typeof query.where === 'string' ? JSON.parse(query.where) : null;
    return isDay(where?.day) ? where.day : null;
  } catch {
    return null;
  }
}

const SCORE_CLASSES = {
  // The all-time table.
  Zumbra: {
    fields: RECORD_FIELDS,
    creatable: ['playerName', 'score'],
    updatable: ['playerName', 'score'],
    checkFields: () => null,
    verifierInput: () => ({}),
    rankingIndex: 'CREATE INDEX IF NOT EXISTS zumbra_ranking ON "Zumbra" (score DESC, "createdAt" ASC)',
    rankingQuery: 'SELECT "objectId", "playerName", score FROM "Zumbra" ORDER BY score DESC, "createdAt" ASC LIMIT 100',
    // The values of the ranking query's parameters, from a request's query or from a record.
    rankingOfQuery: () => [],
    rankingOfRecord: () => [],
  },
  // The daily table: a record per player and UTC day ("YYYY-MM-DD"), which it keeps for good.
  ZumbraDaily: {
    fields: { ...RECORD_FIELDS, day: { type: 'String', required: true } },
    creatable: ['playerName', 'score', 'day'],
    updatable: ['playerName', 'score', 'day'],
    checkFields: (record, original) => {
      const day = record.get('day');
      if (!isDay(day)) return 'day must be a date YYYY-MM-DD';
      if (original && day !== original.get('day')) return 'day may not change';
      return null;
    },
    verifierInput: record => ({ day: record.get('day') }),
    rankingIndex:
      'CREATE INDEX IF NOT EXISTS zumbra_daily_ranking ON "ZumbraDaily" (day, score DESC, "createdAt" ASC)',
    rankingQuery:
      'SELECT "objectId", "playerName", score FROM "ZumbraDaily" WHERE day = $1 ORDER BY score DESC, "createdAt" ASC LIMIT 100',
    rankingOfQuery: query => {
      const day = dayOfQuery(query);
      return day ? [day] : null;
    },
    rankingOfRecord: record => [record.get('day')],
    // One record per player and day: another record the same player may write, of the same day
    // (a creation tried again under its own id is not another record).
    ownRecordQuery:
      'SELECT 1 FROM "ZumbraDaily" WHERE "objectId" <> $2 AND day = $3 AND _wperm @> ARRAY[$1::text] LIMIT 1',
  },
};

module.exports = { SCORE_CLASSES };
