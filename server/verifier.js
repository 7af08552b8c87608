// Re-plays a rising score with the game's own verifier (the program SCORE_VERIFIER names). The
// server keeps a few of them running with --serve: one request per line on a process's standard
// input, {"score", "replay", ...}, one answer line on its standard output, {"ok":true,"score":N}
// or {"ok":false,"error":"..."}. Each runs under an address-space limit and each request under a
// time limit; anything but an acceptance of exactly the claimed score is a refusal. A process
// that dies, is late or answers out of turn is killed and another takes its place.
'use strict';

const { spawn } = require('child_process');

const OUTPUT_MAX_BYTES = 4096;
const UNCHECKED = 'the replay could not be checked';

function settings(env) {
  return {
    program: env.SCORE_VERIFIER || '',
    inputMaxBytes: Number(env.SCORE_REPLAY_MAX_BYTES || 48 * 1024),
    timeoutMs: Number(env.SCORE_VERIFIER_TIMEOUT_MS || 2000),
    memoryBytes: Number(env.SCORE_VERIFIER_MEMORY_MB || 256) * 1024 * 1024,
    processes: Math.max(1, Number(env.SCORE_VERIFIER_PROCESSES || 2)),
  };
}

// The reason an answer line refuses input.score, or null when it accepts it.
function verdict(line, input) {
  let answer = null;
  try {
    answer = JSON.parse(line);
  } catch {
    return UNCHECKED;
  }
  if (answer?.ok === true && answer.score === input.score) return null;
  return typeof answer?.error === 'string' ? answer.error.slice(0, 200) : 'the replay does not reach the score';
}

// One long-lived verifier process; it checks one request at a time.
class VerifierProcess {
  constructor(options, onGone) {
    this.options = options;
    this.onGone = onGone;
    this.pending = null;  // { input, resolve, timer } of the request it is checking
    this.output = '';
    this.gone = false;
    this.child = spawn('prlimit', [`--as=${options.memoryBytes}`, '--', options.program, '--serve'], {
      stdio: ['pipe', 'pipe', 'ignore'],
    });
    this.child.stdout.setEncoding('utf8');
    this.child.stdout.on('data', chunk => this.read(chunk));
    this.child.stdin.on('error', () => {});  // a process that died; 'close' reports it
    this.child.on('error', () => this.end());
    this.child.on('close', () => this.end());
  }

  get busy() {
    return this.pending !== null;
  }

  check(input, text, resolve) {
    const timer = setTimeout(() => this.end(), this.options.timeoutMs);
    this.pending = { input, resolve, timer };
    this.child.stdin.write(`${text}\n`);
  }

  read(chunk) {
    this.output += chunk;
    const newline = this.output.indexOf('\n');
    if (newline < 0) {
      if (this.output.length > OUTPUT_MAX_BYTES) this.end();
      return;
    }
    const line = this.output.slice(0, newline);
    this.output = this.output.slice(newline + 1);
    if (!this.pending || this.output.length > 0) return this.end();  // answers nobody asked for
    const reason = verdict(line, this.pending.input);
    if (reason === UNCHECKED) return this.end();  // a process that babbles is not trusted again
    this.finish(reason);
  }

  finish(reason) {
    const { resolve, timer } = this.pending;
    clearTimeout(timer);
    this.pending = null;
    resolve(reason);
    if (!this.gone) this.onGone(this, false);
  }

  // Kills the process and refuses what it was checking; the pool starts another when needed.
  end() {
    if (this.gone) return;
    this.gone = true;
    this.child.kill('SIGKILL');
    if (this.pending) this.finish(UNCHECKED);
    this.onGone(this, true);
  }
}

class VerifierPool {
  constructor(options) {
    this.options = options;
    this.processes = [];
    this.waiting = [];  // [input, text, resolve] of requests no process is free for
  }

  // Resolves to null when the verifier accepts input.score, or to the reason it was refused.
  verify(input) {
    const text = JSON.stringify(input);
    if (Buffer.byteLength(text) > this.options.inputMaxBytes) return Promise.resolve('the replay is too long');
    return new Promise(resolve => {
      this.waiting.push([input, text, resolve]);
      this.dispatch();
    });
  }

  dispatch() {
    while (this.waiting.length > 0) {
      let free = this.processes.find(worker => !worker.busy);
      if (!free && this.processes.length < this.options.processes) {
        free = new VerifierProcess(this.options, (worker, dead) => this.released(worker, dead));
        this.processes.push(free);
      }
      if (!free) return;
      free.check(...this.waiting.shift());
    }
  }

  released(worker, dead) {
    if (dead) this.processes = this.processes.filter(other => other !== worker);
    this.dispatch();
  }
}

module.exports = { settings, VerifierPool };
