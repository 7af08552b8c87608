// The score tables clients write to, and what a client may set in each. Every class listed here
// gets the same treatment: owned records (everyone reads, only the owner writes), the name and
// score checks, a re-play of every rising score, the ranking route and its index.
//   creatable / updatable: the fields a client may send when it creates or updates a record
//   fields:                the class's schema
//   verifierInput:         what the verifier needs besides the score and the replay
//   rankingIndex:          the index the ranking reads (made at start-up)
'use strict';

const SCORE_CLASSES = {
  Zumbra: {
    fields: {
      playerName: { type: 'String', required: true },
      score: { type: 'Number', required: true },
    },
    creatable: ['playerName', 'score'],
    updatable: ['playerName', 'score'],
    verifierInput: () => ({}),
    rankingIndex: 'CREATE INDEX IF NOT EXISTS zumbra_ranking ON "Zumbra" (score DESC, "createdAt" ASC)',
    rankingQuery: 'SELECT "objectId", "playerName", score FROM "Zumbra" ORDER BY score DESC, "createdAt" ASC LIMIT 100',
  },
};

module.exports = { SCORE_CLASSES };
