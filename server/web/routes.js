// The public leaderboard page: "/" shows today's table and the all-time top 100, "/daily/YYYY-MM-DD"
// a given day's. The page is plain HTML with a small script that reads the two tables as JSON
// from this module, which reads them through the server's own public read path (the same query,
// application id and REST key the game uses) and keeps each for a few seconds, so a busy page
// costs the database one ranking read per table and period. Nothing here writes, and no key
// reaches the browser.
'use strict';

const express = require('express');
const path = require('path');
const { isDay } = require('./day');

const ALL_TIME_CLASS = 'Zumbra';
const DAILY_CLASS = 'ZumbraDaily';
const RANKING_QUERY = 'order=-score,createdAt&limit=100&keys=playerName,score';
const PAGE_MAX_AGE_S = 300;
const FILES = { 'leaderboard.js': 'text/javascript', 'leaderboard.css': 'text/css' };
// The game's own fonts (assets/fonts/), so the page looks like the game and shows every name.
const FONT_DIR = path.join(__dirname, '..', '..', 'assets', 'fonts');
const FONTS = { 'kronika.ttf': 'font_kronika.ttf', 'cjk.ttf': 'font_fallback_cjk.ttf', 'thai.ttf': 'font_fallback_thai.ttf' };
const FONT_MAX_AGE_S = 86400;

// The page may only load its own script and style; nothing on it can run anything else.
function sendFile(res, file, type, maxAgeS) {
  res.set('Cache-Control', `public, max-age=${maxAgeS}`);
  res.set('Content-Security-Policy',
    "default-src 'none'; script-src 'self'; style-src 'self'; font-src 'self'; connect-src 'self'");
  res.set('X-Content-Type-Options', 'nosniff');
  res.type(type);
  res.sendFile(file);
}

class TableReader {
  constructor({ serverURL, appId, restKey, ttlMs }) {
    this.serverURL = serverURL;
    this.headers = { 'X-Parse-Application-Id': appId, 'X-Parse-REST-API-Key': restKey };
    this.ttlMs = ttlMs;
    this.entries = new Map();
  }

  // {results: [{playerName, score}...]} of a table, best first, from memory while it is fresh.
  read(className, where) {
    const query = where ? `${RANKING_QUERY}&where=${encodeURIComponent(JSON.stringify(where))}` : RANKING_QUERY;
    const key = `${className}?${query}`;
    const entry = this.entries.get(key);
    if (entry && Date.now() < entry.expires) return entry.reply;
    const reply = this.fetch(className, query);
    this.entries.set(key, { reply, expires: Date.now() + this.ttlMs });
    reply.catch(() => this.entries.delete(key));
    // Expired entries of days nobody asks for again do not pile up.
    for (const [other, { expires }] of this.entries) if (expires <= Date.now()) this.entries.delete(other);
    return reply;
  }

  async fetch(className, query) {
    const response = await fetch(`${this.serverURL}/classes/${className}?${query}`, { headers: this.headers });
    if (!response.ok) throw new Error(`${className}: status ${response.status}`);
    const body = await response.json();
    const rows = Array.isArray(body.results) ? body.results : [];
    return {
      results: rows
        .filter(row => typeof row.playerName === 'string' && Number.isInteger(row.score))
        .map(row => ({ playerName: row.playerName, score: row.score })),
    };
  }
}

function webRoutes({ serverURL, appId, restKey, ttlMs }) {
  const tables = new TableReader({ serverURL, appId, restKey, ttlMs });
  const router = express.Router();
  const maxAgeS = Math.max(1, Math.round(ttlMs / 1000));

  const page = (req, res) => sendFile(res, path.join(__dirname, 'leaderboard.html'), 'text/html', PAGE_MAX_AGE_S);
  router.get('/', page);
  router.get('/daily/:day', (req, res, next) => (isDay(req.params.day) ? page(req, res) : next()));
  for (const [name, type] of Object.entries(FILES)) {
    router.get(`/${name}`, (req, res) => sendFile(res, path.join(__dirname, name), type, PAGE_MAX_AGE_S));
  }
  for (const [name, file] of Object.entries(FONTS)) {
    router.get(`/fonts/${name}`, (req, res) => sendFile(res, path.join(FONT_DIR, file), 'font/ttf', FONT_MAX_AGE_S));
  }

  const answer = (res, reply) =>
    reply.then(
      body => res.set('Cache-Control', `public, max-age=${maxAgeS}`).json(body),
      () => res.status(502).set('Cache-Control', 'no-store').json({ error: 'the table cannot be read' }),
    );
  router.get('/ranking/all-time', (req, res) => answer(res, tables.read(ALL_TIME_CLASS)));
  router.get('/ranking/daily/:day', (req, res) => {
    if (!isDay(req.params.day)) return res.status(404).json({ error: 'not a date' });
    return answer(res, tables.read(DAILY_CLASS, { day: req.params.day }));
  });
  return router;
}

module.exports = { webRoutes };
