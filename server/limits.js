// A fixed-window request counter per key (an address), for the routes served before
// parse-server's own rate limits see the request.
'use strict';

class WindowLimiter {
  constructor(requestCount, windowMs) {
    this.requestCount = requestCount;
    this.windowMs = windowMs;
    this.windowStart = Date.now();
    this.counts = new Map();
  }

  // True when the key may make one more request in this window.
  take(key) {
    const now = Date.now();
    if (now - this.windowStart >= this.windowMs) {
      this.windowStart = now;
      this.counts.clear();
    }
    const count = (this.counts.get(key) || 0) + 1;
    this.counts.set(key, count);
    return count <= this.requestCount;
  }
}

module.exports = { WindowLimiter };
