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

  // { json, gzip } of the class's ranking reply ({"results":[{objectId, playerName, score}...]}).
  reply(className) {
    const entry = this.entries.get(className);
    if (entry && (entry.pending || Date.now() < entry.expires)) return entry.pending || Promise.resolve(entry);
    const pending = this.read(className).finally(() => {
      if (this.entries.get(className)?.pending === pending) this.entries.delete(className);
    });
    this.entries.set(className, { pending });
    return pending;
  }

  async read(className) {
    const rows = await this.db.any(SCORE_CLASSES[className].rankingQuery);
    const json = Buffer.from(JSON.stringify({ results: rows }));
    const entry = {
      json,
      gzip: zlib.gzipSync(json),
      ids: new Set(rows.map(row => row.objectId)),
      lowest: rows.length < ROWS ? -Infinity : rows[rows.length - 1].score,
      expires: Date.now() + this.ttlMs,
    };
    this.entries.set(className, entry);
    return entry;
  }

  noteSaved(className, record) {
    const entry = this.entries.get(className);
    if (!entry || entry.pending) return;
    if (record.get('score') >= entry.lowest || entry.ids.has(record.id)) this.entries.delete(className);
  }
}

// Serves GET /classes/<score class> to clients with the application id and REST key; anything
// else (another key, the master key) goes on to parse-server, which answers it itself.
function rankingRoute({ appId, restKey, cache, limiter }) {
  return async (req, res, next) => {
    const { className } = req.params;
    if (!Object.hasOwn(SCORE_CLASSES, className)) return next();
    if (req.get('X-Parse-Application-Id') !== appId || req.get('X-Parse-REST-API-Key') !== restKey) return next();
    if (!limiter.take(req.ip)) {
      res.status(429).json({ code: 155, error: 'Too many requests.' });
      return;
    }
    try {
      const entry = await cache.reply(className);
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
