// The ranking (the best 100 records of a score class) straight from PostgreSQL, kept a few
// seconds and shared by every request, with its gzip form made once. A save that enters the
// ranking (or changes a record in it) makes the next request read it again, so the player who
// just saved sees it at once on this process; other processes see it within the cache's time.
'use strict';

const zlib = require('zlib');
const { SCORE_CLASSES } = require('./classes');

const ROWS = 100;

class RankingCache {
  constructor(db, ttlMs) {
    this.db = db;
    this.ttlMs = ttlMs;
    this.entries = new Map();
  }

  // { json, gzip } of a ranking reply ({"results":[{objectId, playerName, score}...]}): the class's
  // ranking query with these parameters (a daily table's day).
  reply(className, parameters) {
    const key = JSON.stringify([className, ...parameters]);
    const entry = this.entries.get(key);
    if (entry && (entry.pending || Date.now() < entry.expires)) return entry.pending || Promise.resolve(entry);
    this.dropExpired();
    const pending = this.read(key, className, parameters).finally(() => {
      if (this.entries.get(key)?.pending === pending) this.entries.delete(key);
    });
    this.entries.set(key, { pending });
    return pending;
  }

  // Rankings nobody asked for again (days gone by) do not pile up.
  dropExpired() {
    const now = Date.now();
    for (const [key, entry] of this.entries) if (!entry.pending && entry.expires <= now) this.entries.delete(key);
  }

  async read(key, className, parameters) {
    const rows = await this.db.any(SCORE_CLASSES[className].rankingQuery, parameters);
    const json = Buffer.from(JSON.stringify({ results: rows }));
    const entry = {
      json,
      gzip: zlib.gzipSync(json),
      ids: new Set(rows.map(row => row.objectId)),
      lowest: rows.length < ROWS ? -Infinity : rows[rows.length - 1].score,
      expires: Date.now() + this.ttlMs,
    };
    this.entries.set(key, entry);
    return entry;
  }

  noteSaved(className, record) {
    const key = JSON.stringify([className, ...SCORE_CLASSES[className].rankingOfRecord(record)]);
    const entry = this.entries.get(key);
    if (!entry || entry.pending) return;
    if (record.get('score') >= entry.lowest || entry.ids.has(record.id)) this.entries.delete(key);
  }
}

// Serves GET /classes/<score class> to clients with the application id and REST key: the
// ranking, whatever else the query asks (a daily table's names its day in where); anything else
// (another key, the master key) goes on to parse-server, which answers it itself.
function rankingRoute({ appId, restKey, cache, limiter }) {
  return async (req, res, next) => {
    const { className } = req.params;
    if (!Object.hasOwn(SCORE_CLASSES, className)) return next();
    if (req.get('X-Parse-Application-Id') !== appId || req.get('X-Parse-REST-API-Key') !== restKey) return next();
    if (!limiter.take(req.ip)) {
      res.status(429).json({ code: 155, error: 'Too many requests.' });
      return;
    }
    const parameters = SCORE_CLASSES[className].rankingOfQuery(req.query);
    if (!parameters) {
      res.status(400).json({ code: 102, error: 'this ranking needs its day' });
      return;
    }
    try {
      const entry = await cache.reply(className, parameters);
      const gzip = /\bgzip\b/.test(req.get('Accept-Encoding') || '');
      res.set('Content-Type', 'application/json; charset=utf-8');
      res.set('Vary', 'Accept-Encoding');
      if (gzip) res.set('Content-Encoding', 'gzip');
      res.end(gzip ? entry.gzip : entry.json);
    } catch (error) {
      next(error);
    }
  };
}

module.exports = { RankingCache, rankingRoute };
