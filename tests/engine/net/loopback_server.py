#!/usr/bin/env python3
"""Loopback HTTP server for the network tests. Binds 127.0.0.1 on a free port and prints the port
on its first line of output. Behaviour is chosen by path:

  /files/NAME        a file below --root (404 when missing); "@BASE@" in it becomes this server's
                     address, so a catalogue can point at the server's other paths
  /status/CODE       an empty reply with that status
  /stall/SECONDS     waits, then replies 200
  /bytes/COUNT       COUNT bytes of 'x'
  /loop              redirects to itself for ever
  /redirect/N        N redirects, then 200 "arrived"
  /echo              the method, then the X-Test header, then the request body, one per line
  /_requests         the paths requested so far (this one excluded), one per line
"""
import argparse
import http.server
import os
import sys
import threading
import time

requests = []
requests_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        path = self.path.split("?", 1)[0]
        if path == "/_requests":
            with requests_lock:
                self.reply(200, "".join(p + "\n" for p in requests).encode())
            return
        with requests_lock:
            requests.append(path)
        parts = path.strip("/").split("/", 1)
        head, rest = parts[0], parts[1] if len(parts) > 1 else ""
        if head == "files":
            full = os.path.realpath(os.path.join(self.server.root, rest))
            if not full.startswith(self.server.root + os.sep) or not os.path.isfile(full):
                self.reply(404)
                return
            with open(full, "rb") as f:
                base = "http://127.0.0.1:%d" % self.server.server_address[1]
                self.reply(200, f.read().replace(b"@BASE@", base.encode()))
        elif head == "status":
            self.reply(int(rest))
        elif head == "stall":
            time.sleep(float(rest))
            self.reply(200, b"late")
        elif head == "bytes":
            self.reply(200, b"x" * int(rest))
        elif head == "loop":
            self.reply(302, headers=[("Location", "/loop")])
        elif head == "redirect":
            n = int(rest)
            if n == 0:
                self.reply(200, b"arrived")
            else:
                self.reply(302, headers=[("Location", "/redirect/%d" % (n - 1))])
        elif head == "echo":
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            text = "%s\n%s\n" % (self.command, self.headers.get("X-Test", ""))
            self.reply(200, text.encode() + body)
        else:
            self.reply(404)

    do_GET = do_POST = do_PUT = handle_any


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    args = parser.parse_args()
    http.server.ThreadingHTTPServer.request_queue_size = 64  # many requests at once
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = os.path.realpath(args.root)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
