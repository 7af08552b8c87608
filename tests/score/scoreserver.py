"""Starts and stops the shared score server on loopback (tools/scoreserver.sh) for a test, and
talks to it as a client would."""

import gzip
import json
import os
import subprocess
import unittest
import urllib.error
import urllib.request
import uuid

SOURCE_DIR = os.environ.get("WP_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE_DIR, "tools", "scoreserver.sh")
SERVER = os.path.join(SOURCE_DIR, "server", "index.js")


def start_server(environment=None):
    """The server's settings (SCORE_DIR, SCORE_SERVER_URL, SCORE_APP_ID, and from the folder's
    settings file the master key and SCORE_DATABASE_URI); raises when it fails.
    environment: more variables for the server (SCORE_RATE_LIMIT, ...)."""
    done = subprocess.run(["bash", SCRIPT, "start"], capture_output=True, text=True, timeout=180,
                          env={**os.environ, **(environment or {})})
    if done.returncode != 0:
        raise RuntimeError("scoreserver.sh start failed:\n" + done.stdout + done.stderr)
    printed = dict(line.split("=", 1) for line in done.stdout.splitlines() if "=" in line)
    with open(os.path.join(printed["SCORE_DIR"], "settings")) as settings:
        return {**printed, **dict(line.rstrip("\n").split("=", 1) for line in settings if "=" in line)}


def stop_server(settings):
    subprocess.run(["bash", SCRIPT, "stop", settings["SCORE_DIR"]], timeout=120, check=True)


def psql(settings, sql, database_uri=None):
    """The output of one SQL command sent straight to the server's database."""
    done = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1",
                           database_uri or settings["SCORE_DATABASE_URI"], "-c", sql],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"psql failed: {done.stderr}")
    return done.stdout


def ranking_query():
    """The SQL the server's ranking runs."""
    return subprocess.run(["node", "-e", "process.stdout.write(require(process.argv[1]).SCORE_CLASSES.Zumbra.rankingQuery)",
                           os.path.join(SOURCE_DIR, "server", "classes.js")],
                          capture_output=True, text=True, check=True, timeout=30).stdout


def raw_call(settings, method, path, body=None, headers=None):
    """(status, headers, raw reply bytes) of a request with the client's keys and more headers."""
    request = urllib.request.Request(
        settings["SCORE_SERVER_URL"] + path, method=method,
        data=None if body is None else json.dumps(body).encode(),
        headers={"X-Parse-Application-Id": settings["SCORE_APP_ID"],
                 "X-Parse-REST-API-Key": settings["SCORE_REST_API_KEY"],
                 "Content-Type": "application/json", **(headers or {})})
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, reply.headers, reply.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


def call(settings, method, path, body=None, key=None, session=None):
    """(status, reply) of a request with the client's keys (or another REST key), signed in with
    a session token when one is given."""
    headers = {}
    if key:
        headers["X-Parse-REST-API-Key"] = key
    if session:
        headers["X-Parse-Session-Token"] = session
    status, reply_headers, raw = raw_call(settings, method, path, body, headers)
    if reply_headers.get("Content-Encoding") == "gzip":
        raw = gzip.decompress(raw)
    return status, json.loads(raw or b"{}")


def sign_up(settings, anonymous_id=None):
    """The session token of a new anonymous player (or of the one with this id)."""
    status, reply = call(settings, "POST", "/users", {"authData": {"anonymous": {"id": anonymous_id or str(uuid.uuid4())}}})
    if status not in (200, 201):
        raise RuntimeError(f"sign-up failed: {status} {reply}")
    return reply["sessionToken"]


def new_object_id():
    return uuid.uuid4().hex[:10]


class ServerTestCase(unittest.TestCase):
    """Tests sharing one server, started before the first and stopped after the last."""

    server_environment = {}

    @classmethod
    def setUpClass(cls):
        cls.settings = start_server(cls.server_environment)

    @classmethod
    def tearDownClass(cls):
        stop_server(cls.settings)

    def call(self, method, path, body=None, key=None, session=None):
        return call(self.settings, method, path, body, key, session)

    def create(self, name, score, session, extra=None):
        """A new record of this player's; returns its id."""
        record = new_object_id()
        status, reply = self.call("POST", "/classes/Zumbra", {"objectId": record, "playerName": name, "score": score,
                                                              **(extra or {})}, session=session)
        self.assertEqual(status, 201, reply)
        return record

    def ranking(self):
        status, reply = self.call("GET", "/classes/Zumbra?order=-score,createdAt&limit=100&keys=objectId,playerName,score")
        self.assertEqual(status, 200, reply)
        return reply["results"]

    def row(self, record):
        return next((row for row in self.ranking() if row["objectId"] == record), None)
