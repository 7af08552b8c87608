// Re-plays a rising score with the game's own verifier (the program SCORE_VERIFIER names): one
// JSON document {"score", "replay", ...} on its standard input, one line {"ok":true,"score":N}
// or {"ok":false,"error":"..."} on its standard output. It runs under a time limit and an
// address-space limit; anything but an acceptance of exactly the claimed score is a refusal.
'use strict';

const { spawn } = require('child_process');

const OUTPUT_MAX_BYTES = 4096;

function settings(env) {
  return {
    program: env.SCORE_VERIFIER || '',
    inputMaxBytes: Number(env.SCORE_REPLAY_MAX_BYTES || 48 * 1024),
    timeoutMs: Number(env.SCORE_VERIFIER_TIMEOUT_MS || 2000),
    memoryBytes: Number(env.SCORE_VERIFIER_MEMORY_MB || 256) * 1024 * 1024,
  };
}

// Resolves to null when the verifier accepts input.score, or to the reason it was refused.
function verify(options, input) {
  const text = JSON.stringify(input);
  if (Buffer.byteLength(text) > options.inputMaxBytes) return Promise.resolve('the replay is too long');
  return new Promise(resolve => {
    const child = spawn('prlimit', [`--as=${options.memoryBytes}`, '--', options.program], {
      stdio: ['pipe', 'pipe', 'ignore'],
      timeout: options.timeoutMs,
      killSignal: 'SIGKILL',
    });
    let output = '';
    child.stdout.on('data', chunk => {
      output += chunk;
      if (output.length > OUTPUT_MAX_BYTES) child.kill('SIGKILL');
    });
    child.stdin.on('error', () => {});  // a verifier that exits before reading it all
    child.on('error', () => resolve('the replay could not be checked'));
    child.on('close', (code, signal) => {
      if (signal) return resolve('the replay could not be checked');
      let answer = null;
      try {
        answer = JSON.parse(output);
      } catch {
        return resolve('the replay could not be checked');
      }
      if (code === 0 && answer?.ok === true && answer.score === input.score) return resolve(null);
      resolve(typeof answer?.error === 'string' ? answer.error.slice(0, 200) : 'the replay does not reach the score');
    });
    child.stdin.end(text);
  });
}

module.exports = { settings, verify };
