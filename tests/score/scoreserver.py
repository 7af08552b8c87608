"""Starts and stops the shared score server on loopback (tools/scoreserver.sh) for a test, and
talks to it as a client would."""

import json
import os
import subprocess
import unittest
import urllib.error
import urllib.request

SOURCE_DIR = os.environ.get("WP_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE_DIR, "tools", "scoreserver.sh")


def start_server(environment=None):
    """The server's settings (SCORE_DIR, SCORE_SERVER_URL, SCORE_APP_ID, ...); raises when it fails.
    environment: more variables for the server (SCORE_RATE_LIMIT, ...)."""
    done = subprocess.run(["bash", SCRIPT, "start"], capture_output=True, text=True, timeout=180,
                          env={**os.environ, **(environment or {})})
    if done.returncode != 0:
        raise RuntimeError("scoreserver.sh start failed:\n" + done.stdout + done.stderr)
    return dict(line.split("=", 1) for line in done.stdout.splitlines() if "=" in line)


def stop_server(settings):
    subprocess.run(["bash", SCRIPT, "stop", settings["SCORE_DIR"]], timeout=120, check=True)


def call(settings, method, path, body=None, key=None):
    """(status, reply) of a request with the client's keys (or another REST key)."""
    request = urllib.request.Request(
        settings["SCORE_SERVER_URL"] + path, method=method,
        data=None if body is None else json.dumps(body).encode(),
        headers={"X-Parse-Application-Id": settings["SCORE_APP_ID"],
                 "X-Parse-REST-API-Key": key or settings["SCORE_REST_API_KEY"],
                 "Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, json.loads(error.read() or b"{}")


class ServerTestCase(unittest.TestCase):
    """Tests sharing one server, started before the first and stopped after the last."""

    server_environment = {}

    @classmethod
    def setUpClass(cls):
        cls.settings = start_server(cls.server_environment)

    @classmethod
    def tearDownClass(cls):
        stop_server(cls.settings)

    def call(self, method, path, body=None, key=None):
        return call(self.settings, method, path, body, key)
