// The score server under load, on loopback: the game's own requests (the ranking GET with gzip, a
// verified save: a PUT that raises a record to the 30-board round of bench/verifier) at 1, 16 and
// 64 clients, against one process and against four on the same database, with the table filled
// by COPY to 10,000, 100,000 and 1,000,000 records; beside it the ranking query sent straight to
// PostgreSQL. Run by load_bench.sh, which starts PostgreSQL and the first server and passes
// their settings (and LOAD_SERVER_CPUS, the cores the other three are pinned to). Every loop is
// bounded in requests and in time.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { Worker, isMainThread, parentPort, workerData } = require('worker_threads');

const ROOT = path.join(__dirname, '..', '..');
const pgp = require(path.join(ROOT, 'server', 'node_modules', 'pg-promise'))();
const { SCORE_CLASSES } = require(path.join(ROOT, 'server', 'classes.js'));

const RANKING_PATH = '/classes/Zumbra?order=-score,createdAt&limit=100&keys=objectId,playerName,score';
// LOAD_SIZES and LOAD_CLIENTS (comma-separated) run a part of it.
const SIZES = (process.env.LOAD_SIZES || '10000,100000,1000000').split(',').map(Number);
const CLIENTS = (process.env.LOAD_CLIENTS || '1,16,64').split(',').map(Number);
const RANKING_SECONDS = 4;
const RANKING_MAX_REQUESTS = 200000;
const SAVES_PER_CLIENT = { 1: 200, 16: 40, 64: 16 };
const WORKERS = 4;

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : NaN;
}

// ---- load workers: each keeps its share of the clients busy until the time or count runs out.
async function runWorker({ urls, headers, clients, seconds, maxRequests }) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: clients });
  const until = Date.now() + seconds * 1000;
  const latencies = [];
  let failures = 0;
  let sent = 0;
  const one = url =>
    new Promise(resolve => {
      const start = process.hrtime.bigint();
      const request = http.get(url + RANKING_PATH, { agent, headers: { ...headers, 'Accept-Encoding': 'gzip' } }, reply => {
        reply.on('data', () => {});
        reply.on('end', () => {
          if (reply.statusCode !== 200) failures++;
          latencies.push(Number(process.hrtime.bigint() - start) / 1e6);
          resolve();
        });
      });
      request.on('error', () => {
        failures++;
        resolve();
      });
    });
  const loop = async index => {
    while (Date.now() < until && sent < maxRequests) {
      sent++;
      await one(urls[(index + sent) % urls.length]);
    }
  };
  await Promise.all(Array.from({ length: clients }, (_, i) => loop(i)));
  agent.destroy();
  return { latencies, failures };
}

if (!isMainThread) {
  runWorker(workerData).then(result => parentPort.postMessage(result));
  return;
}

// ---- the main thread: the servers, the table and the runs.
const env = process.env;
const HEADERS = { 'X-Parse-Application-Id': env.SCORE_APP_ID, 'X-Parse-REST-API-Key': env.SCORE_REST_API_KEY };
const db = pgp(env.SCORE_DATABASE_URI);
const replay = JSON.parse(fs.readFileSync(path.join(ROOT, 'bench', 'verifier', 'replay-30-boards.json'), 'utf8'));

async function rankingRun(urls, clients) {
  const shares = Array.from({ length: Math.min(WORKERS, clients) }, (_, i) =>
    Math.floor(clients / Math.min(WORKERS, clients)) + (i < clients % Math.min(WORKERS, clients) ? 1 : 0));
  const started = Date.now();
  const results = await Promise.all(shares.map(share => new Promise((resolve, reject) => {
    const worker = new Worker(__filename, {
      workerData: { urls, headers: HEADERS, clients: share, seconds: RANKING_SECONDS, maxRequests: RANKING_MAX_REQUESTS / shares.length },
    });
    worker.once('message', resolve);
    worker.once('error', reject);
  })));
  const seconds = (Date.now() - started) / 1000;
  const latencies = results.flatMap(r => r.latencies).sort((a, b) => a - b);
  return { rate: latencies.length / seconds, p50: percentile(latencies, 0.5), p99: percentile(latencies, 0.99),
           failures: results.reduce((n, r) => n + r.failures, 0) };
}

async function directRun(clients) {
  const query = SCORE_CLASSES.Zumbra.rankingQuery;
  const until = Date.now() + RANKING_SECONDS * 1000;
  const pool = pgp({ connectionString: env.SCORE_DATABASE_URI, max: clients });
  const latencies = [];
  const started = Date.now();
  await Promise.all(Array.from({ length: clients }, async () => {
    while (Date.now() < until && latencies.length < RANKING_MAX_REQUESTS) {
      const start = process.hrtime.bigint();
      await pool.any(query);
      latencies.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
  }));
  await pool.$pool.end();
  latencies.sort((a, b) => a - b);
  return { rate: latencies.length / ((Date.now() - started) / 1000), p50: percentile(latencies, 0.5), p99: percentile(latencies, 0.99), failures: 0 };
}

function call(url, method, pathName, body, session) {
  return new Promise(resolve => {
    const data = body ? JSON.stringify(body) : undefined;
    const request = http.request(url + pathName, {
      method,
      headers: { ...HEADERS, 'Content-Type': 'application/json', ...(session ? { 'X-Parse-Session-Token': session } : {}) },
    }, reply => {
      let text = '';
      reply.on('data', chunk => (text += chunk));
      reply.on('end', () => resolve({ status: reply.statusCode, body: text }));
    });
    request.on('error', error => resolve({ status: 0, body: String(error) }));
    request.end(data);
  });
}

// Players with sessions, each owning `records` records at score 0 (made by COPY as the server
// would make them: readable by all, writable by the owner).
async function preparePlayers(url, count, records, tag) {
  const players = [];
  for (let i = 0; i < count; i++) {
    const reply = await call(url, 'POST', '/users', { authData: { anonymous: { id: `${tag}-${i}-${Date.now()}` } } });
    const user = JSON.parse(reply.body);
    players.push({ session: user.sessionToken, user: user.objectId, ids: [] });
  }
  const lines = [];
  players.forEach((player, p) => {
    for (let r = 0; r < records; r++) {
      const id = `s${tag.padStart(2, "0")}${p.toString(36).padStart(3, '0')}${r.toString(36).padStart(3, '0')}`.slice(0, 10).padEnd(10, '0');
      player.ids.push(id);
      lines.push(`${id}\tSaver\t0\t2027-01-01 00:00:00+00\t2027-01-01 00:00:00+00\t{*}\t{${player.user}}`);
    }
  });
  await copyRows(lines.join('\n') + '\n');
  return players;
}

function copyRows(text) {
  return new Promise((resolve, reject) => {
    const psql = spawn('psql', ['-X', '-q', '-v', 'ON_ERROR_STOP=1', env.SCORE_DATABASE_URI, '-c',
      'COPY "Zumbra" ("objectId", "playerName", score, "createdAt", "updatedAt", _rperm, _wperm) FROM STDIN'],
      { stdio: ['pipe', 'inherit', 'inherit'] });
    psql.on('close', code => (code === 0 ? resolve() : reject(new Error(`COPY failed: ${code}`))));
    psql.stdin.end(text);
  });
}

// Rows from `from` up to `to`: scores spread over 0..99,999 with many ties, one second apart.
async function fill(from, to) {
  const chunk = 100000;
  for (let start = from; start < to; start += chunk) {
    const lines = [];
    for (let i = start; i < Math.min(to, start + chunk); i++) {
      const seconds = 1700000000 + i;
      const stamp = new Date(seconds * 1000).toISOString().replace('T', ' ').replace('Z', '+00');
      lines.push(`r${i.toString(36).padStart(9, '0')}\tPlayer ${i}\t${(i * 7919) % 100000}\t${stamp}\t${stamp}\t{*}\t{}`);
    }
    await copyRows(lines.join('\n') + '\n');
  }
  await db.none('ANALYZE "Zumbra"');
}

// Seconds of CPU of the server processes and their children: those that ended (counted in the
// parent's stat) and those still running, such as the verifiers a server keeps.
function cpuOf(pids) {
  const tick = 100;  // USER_HZ
  const stats = fs.readdirSync('/proc').filter(name => /^\d+$/.test(name)).flatMap(name => {
    try {
      return [{ pid: name, fields: fs.readFileSync(`/proc/${name}/stat`, 'utf8').split(') ')[1].split(' ') }];
    } catch {
      return [];  // a process that ended meanwhile
    }
  });
  const servers = new Set(pids.map(String));
  return stats.reduce((sum, { pid, fields }) => {
    // fields[1] is the parent's pid; 11..14 utime, stime, cutime, cstime
    const own = servers.has(pid) || servers.has(fields[1]);
    return own ? sum + (Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14])) / tick : sum;
  }, 0);
}

async function saveRun(urls, pids, clients, tag) {
  const per = SAVES_PER_CLIENT[clients];
  const players = await preparePlayers(urls[0], clients, per, tag);
  const cpuBefore = cpuOf(pids);
  const started = Date.now();
  const latencies = [];
  let failures = 0;
  let refusal = '';
  await Promise.all(players.map(async (player, p) => {
    for (const id of player.ids) {
      const start = process.hrtime.bigint();
      const reply = await call(urls[p % urls.length], 'PUT', `/classes/Zumbra/${id}`, { playerName: 'Saver', score: 30, replay }, player.session);
      latencies.push(Number(process.hrtime.bigint() - start) / 1e6);
      if (reply.status !== 200) {
        failures++;
        refusal = reply.body.slice(0, 120);
      }
    }
  }));
  const seconds = (Date.now() - started) / 1000;
  const cpu = cpuOf(pids) - cpuBefore;
  latencies.sort((a, b) => a - b);
  return { rate: latencies.length / seconds, p50: percentile(latencies, 0.5), p99: percentile(latencies, 0.99), failures,
           refusal, cpuMs: (cpu * 1000) / latencies.length };
}

function startProcess(port) {
  const command = ['node', path.join(ROOT, 'server', 'index.js')];
  if (env.LOAD_SERVER_CPUS) command.unshift('taskset', '-c', env.LOAD_SERVER_CPUS);
  const child = spawn(command[0], command.slice(1), {
    cwd: env.SCORE_DIR, env: { ...env, SCORE_PORT: String(port) }, stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('a server process did not come up')), 90000);
    child.stdout.on('data', chunk => {
      text += chunk;
      if (text.includes('score server ready on')) {
        clearTimeout(timer);
        resolve(child);
      }
    });
    child.on('exit', code => reject(new Error(`a server process exited: ${code}`)));
  });
}

function line(what, r) {
  const extra = r.cpuMs === undefined ? '' : `  server CPU ${r.cpuMs.toFixed(2)} ms/save`;
  console.log(`${what.padEnd(44)} ${r.rate.toFixed(0).padStart(7)} req/s  p50 ${r.p50.toFixed(2).padStart(7)} ms  ` +
              `p99 ${r.p99.toFixed(2).padStart(7)} ms${r.failures ? `  failures ${r.failures} (${r.refusal})` : ''}${extra}`);
}

async function main() {
  console.log(`machine: ${os.cpus().length} cores (${os.cpus()[0].model}), ${(os.totalmem() / 2 ** 30).toFixed(0)} GiB, node ${process.version}, ` +
              `${(await db.one('SELECT version()')).version.split(' on ')[0]}; load average ${os.loadavg().map(n => n.toFixed(1)).join(' ')}`);
  if (env.LOAD_SERVER_CPUS) console.log(`servers and PostgreSQL on cores ${env.LOAD_SERVER_CPUS}, this client on ${env.LOAD_CLIENT_CPUS || 'any'}`);
  const first = { url: env.SCORE_SERVER_URL, pid: Number(env.SCORE_SERVER_PID) };
  const basePort = Number(new URL(first.url).port);
  const more = await Promise.all([1, 2, 3].map(i => startProcess(basePort + 100 + i)));
  const four = {
    urls: [first.url, ...[1, 2, 3].map(i => `http://127.0.0.1:${basePort + 100 + i}/parse`)],
    pids: [first.pid, ...more.map(child => child.pid)],
  };
  const one = { urls: [first.url], pids: [first.pid] };
  let rows = 0;
  let tag = 0;
  try {
    for (const size of SIZES) {
      await fill(rows, size);
      rows = size;
      const plan = await db.any(`EXPLAIN ${SCORE_CLASSES.Zumbra.rankingQuery}`);
      console.log(`\n${size} records; the ranking's plan: ${plan.map(r => r['QUERY PLAN'].trim()).slice(0, 2).join(' / ')}`);
      for (const clients of CLIENTS) {
        line(`ranking, straight to PostgreSQL, ${clients} clients`, await directRun(clients));
        line(`ranking, 1 process, ${clients} clients`, await rankingRun(one.urls, clients));
        line(`ranking, 4 processes, ${clients} clients`, await rankingRun(four.urls, clients));
        line(`verified save, 1 process, ${clients} clients`, await saveRun(one.urls, one.pids, clients, String(tag++ % 36)));
        line(`verified save, 4 processes, ${clients} clients`, await saveRun(four.urls, four.pids, clients, String(tag++ % 36)));
      }
    }
  } finally {
    for (const child of more) child.kill();
    pgp.end();
  }
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
