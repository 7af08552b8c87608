"""The shared score table for real: parse-server on PostgreSQL, started on loopback by
tools/scoreserver.sh for each group of tests and stopped after it. Tries the server as another
player would (over plain HTTP, with only the keys every game ships), then runs the game's REST
back end against it (the score_rest_server_tests program named by WP_SCORE_REST_TESTS).

Needs node, the server's packages (npm ci in server/) and PostgreSQL: tools/setup.sh installs
them. When they are missing the test fails; it never skips.
"""

import concurrent.futures
import gzip
import json
import os
import socket
import subprocess
import time
import unittest

from scoreserver import (SERVER, ServerTestCase, call, new_object_id, psql, ranking_query, raw_call, sign_up,
                         start_server, stop_server)

STUB_VERIFIER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stub_verifier.py")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class OwnershipTest(ServerTestCase):
    def test_only_the_owner_changes_a_record(self):
        ann, bo = sign_up(self.settings), sign_up(self.settings)
        record = self.create("Ann", 40, ann)
        attempts = {
            "another player": bo,
            "no session": None,
            "a made-up session": "r:" + "0" * 32,
        }
        for case, session in attempts.items():
            with self.subTest(case):
                for body in ({"playerName": "Hijacked", "score": 40}, {"playerName": "Ann", "score": 951}):
                    status, reply = self.call("PUT", f"/classes/Zumbra/{record}", body, session=session)
                    self.assertGreaterEqual(status, 400, reply)
        self.assertEqual(self.row(record), {"objectId": record, "playerName": "Ann", "score": 40})

        self.assertEqual(self.call("PUT", f"/classes/Zumbra/{record}", {"playerName": "Annie", "score": 41},
                                   session=ann)[0], 200)
        self.assertEqual(self.row(record), {"objectId": record, "playerName": "Annie", "score": 41},
                         "the ranking shows a save that enters it at once")
        status, reply = self.call("POST", "/classes/Zumbra", {"objectId": record, "playerName": "Bo", "score": 99},
                                  session=bo)
        self.assertGreaterEqual(status, 400, "a stolen id cannot be created again")

    def test_a_player_has_one_daily_record_a_day(self):
        ann, bo = sign_up(self.settings), sign_up(self.settings)

        def create(session, day, record=None):
            body = {"objectId": record or new_object_id(), "playerName": "Day", "score": 0, "day": day}
            return self.call("POST", "/classes/ZumbraDaily", body, session=session)

        first = new_object_id()
        self.assertEqual(create(ann, "2027-01-01", first)[0], 201)
        status, reply = create(ann, "2027-01-01", first)
        self.assertEqual((status, reply.get("code")), (400, 137), "a creation tried again is a duplicate")
        self.assertEqual(create(ann, "2027-01-01")[0], 400, "a second record of the same day")
        self.assertEqual(create(ann, "2027-01-02")[0], 201, "the next day has a record of its own")
        self.assertEqual(create(bo, "2027-01-01")[0], 201, "another player's record of that day")

    def test_a_record_made_before_owners_stays_as_it_was(self):
        legacy = new_object_id()
        psql(self.settings, "INSERT INTO \"Zumbra\" (\"objectId\", \"playerName\", score, \"createdAt\", \"updatedAt\") "
                            f"VALUES ('{legacy}', 'Old', 7, now(), now())")
        status, reply = self.call("PUT", f"/classes/Zumbra/{legacy}", {"playerName": "Old", "score": 8},
                                  session=sign_up(self.settings))
        self.assertGreaterEqual(status, 400, reply)
        self.assertEqual(psql(self.settings, f"SELECT score FROM \"Zumbra\" WHERE \"objectId\" = '{legacy}'").strip(), "7")

    def test_creation_with_a_chosen_id_happens_once(self):
        ann = sign_up(self.settings)
        record = new_object_id()
        body = {"objectId": record, "playerName": "Once", "score": 3}
        self.assertEqual(self.call("POST", "/classes/Zumbra", body, session=ann)[0], 201)
        status, reply = self.call("POST", "/classes/Zumbra", body, session=ann)
        self.assertEqual((status, reply.get("code")), (400, 137), "a repeated creation is a duplicate")
        for bad in ("short", "ten-chars!", "x" * 40):
            with self.subTest(bad):
                self.assertGreaterEqual(self.call("POST", "/classes/Zumbra", {**body, "objectId": bad}, session=ann)[0], 400)

    def test_the_ranking_reveals_only_names_scores_and_record_ids(self):
        session = sign_up(self.settings)
        self.create("Private", 12, session)
        status, headers, raw = raw_call(self.settings, "GET", "/classes/Zumbra?limit=1000&keys=ACL,createdAt&count=1",
                                        headers={"Accept-Encoding": "gzip"})
        self.assertEqual((status, headers.get("Content-Encoding")), (200, "gzip"))
        text = gzip.decompress(raw).decode()
        rows = json.loads(text)["results"]
        self.assertTrue(rows)
        self.assertEqual({key for row in rows for key in row}, {"objectId", "playerName", "score"})
        self.assertNotIn(session, text)
        self.assertNotIn("count", text)


class LockedClassesTest(ServerTestCase):
    def test_everything_but_sign_up_and_own_records_is_refused(self):
        session = sign_up(self.settings)
        record = self.create("Lock", 12, session)
        refused = {
            "list users": ("GET", "/users", None),
            "read a user": ("GET", "/classes/_User", None),
            "who am I": ("GET", "/users/me", None),
            "sessions": ("GET", "/sessions", None),
            "session class": ("GET", "/classes/_Session", None),
            "roles": ("GET", "/roles", None),
            "make a role": ("POST", "/roles", {"name": "admin"}),
            "installations": ("POST", "/installations", {"deviceType": "android", "installationId": "x"}),
            "products": ("GET", "/classes/_Product", None),
            "one record": ("GET", f"/classes/Zumbra/{record}", None),
            "find through a POST": ("POST", "/classes/Zumbra", {"_method": "GET"}),
            "delete": ("DELETE", f"/classes/Zumbra/{record}", None),
            "batch": ("POST", "/batch", {"requests": [{"method": "DELETE", "path": f"/parse/classes/Zumbra/{record}"}]}),
            "a new field": ("POST", "/classes/Zumbra", {"objectId": new_object_id(), "playerName": "ab", "score": 1,
                                                        "admin": True}),
            "an ACL of its own": ("PUT", f"/classes/Zumbra/{record}", {"ACL": {"*": {"write": True}}}),
            "a new class": ("POST", "/classes/Cheat", {"playerName": "ab", "score": 1}),
            "a schema change": ("PUT", "/schemas/Zumbra", {"fields": {"x": {"type": "String"}}}),
            "config": ("GET", "/config", None),
            "a function": ("POST", "/functions/hello", {}),
        }
        for case, (method, path, body) in refused.items():
            with self.subTest(case):
                status, reply = self.call(method, path, body, session=session)
                self.assertGreaterEqual(status, 400, reply)
        self.assertEqual(self.row(record)["score"], 12)
        self.assertEqual(self.call("GET", "/classes/Zumbra", key="wrong")[0], 403)

    def test_bad_records_are_refused(self):
        session = sign_up(self.settings)
        record = self.create("Kim", 20, session)
        names = {
            "a 10,000-character name": "x" * 10000,
            "an empty name": "",
            "a control character": "a\nb",
            "only spaces": "   ",
            "only an ideographic space": "\u3000",
        }
        names.update({f"U+{ord(c):04X}": f"a{c}b" for c in
                      "\u202a\u202e\u2066\u2069\u200e\u200f\u061c\u200b\u200d\u2060\ufeff\u2028\u2029"})
        scores = {"a fractional score": 1.5, "a negative score": -1, "a score past the maximum": 100001}
        cases = {case: {"playerName": name, "score": 1} for case, name in names.items()}
        cases.update({case: {"playerName": "ab", "score": score} for case, score in scores.items()})
        for case, body in cases.items():
            with self.subTest(case):
                status, reply = self.call("POST", "/classes/Zumbra", {"objectId": new_object_id(), **body}, session=session)
                self.assertGreaterEqual(status, 400, reply)
        self.assertGreaterEqual(self.call("PUT", f"/classes/Zumbra/{record}", {"playerName": "Kim", "score": 19},
                                          session=session)[0], 400, "a score going down")
        self.assertEqual(self.call("PUT", f"/classes/Zumbra/{record}", {"playerName": "Kim \u2605 ok", "score": 20},
                                   session=session)[0], 200, "other letters and symbols are fine")

    def test_the_ranking_query_reads_the_index(self):
        psql(self.settings, "INSERT INTO \"Zumbra\" (\"objectId\", \"playerName\", score, \"createdAt\", \"updatedAt\") "
                            "SELECT 'e' || lpad(i::text, 9, '0'), 'P', i % 5000, now(), now() "
                            "FROM generate_series(1, 50000) AS i; ANALYZE \"Zumbra\"")
        plan = psql(self.settings, "EXPLAIN " + ranking_query())
        self.assertIn("zumbra_ranking", plan)
        self.assertNotIn("Seq Scan", plan)


class GameBackEndTest(ServerTestCase):
    def test_the_game_back_end(self):
        program = os.environ["WP_SCORE_REST_TESTS"]
        done = subprocess.run([program], env={**os.environ, **self.settings}, capture_output=True, text=True,
                              timeout=180)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


class RateLimitTest(ServerTestCase):
    server_environment = {"SCORE_RATE_LIMIT": "8", "SCORE_SAVE_RATE_LIMIT": "3", "SCORE_SIGNUP_RATE_LIMIT": "2"}

    def test_each_address_each_session_and_sign_ups_have_a_limit(self):
        ann, bo = sign_up(self.settings), sign_up(self.settings)
        status, _ = call(self.settings, "POST", "/users", {"authData": {"anonymous": {"id": "c" * 36}}})
        self.assertEqual(status, 429, "sign-ups beyond the limit")
        record = self.create("Ann", 1, ann)
        saves = [self.call("PUT", f"/classes/Zumbra/{record}", {"playerName": "Ann", "score": 1}, session=ann)[0]
                 for _ in range(3)]
        self.assertEqual(saves, [200, 200, 429], "three saves a minute per session")
        self.assertEqual(self.call("PUT", f"/classes/Zumbra/{record}", {"playerName": "Ann", "score": 1},
                                   session=bo)[0], 404, "another session is counted on its own")
        rankings = [self.call("GET", "/classes/Zumbra")[0] for _ in range(9)]
        self.assertEqual(rankings, [200] * 8 + [429], "the ranking has the address's limit")


class VerifierTest(ServerTestCase):
    # One verifier process: each one that dies or is killed must be replaced for the next save.
    server_environment = {"SCORE_VERIFIER": STUB_VERIFIER, "SCORE_VERIFIER_TIMEOUT_MS": "1500",
                          "SCORE_REPLAY_MAX_BYTES": "2000", "SCORE_VERIFIER_PROCESSES": "1"}

    def test_only_scores_the_verifier_accepts_are_stored(self):
        session = sign_up(self.settings)
        record = self.create("Vee", 50, session, {"replay": {"answer": "accept"}})
        path = f"/classes/Zumbra/{record}"
        refused = {
            "a refusal": ({"answer": "refuse"}, "trace 3 is not a link"),
            "another score": ({"answer": "other-score"}, "does not reach"),
            "no replay": (None, "needs the replay"),
            "a replay that is not an object": ([1, 2], "needs the replay"),
            "a hung verifier": ({"answer": "hang"}, "could not be checked"),
            "an unreadable answer": ({"answer": "babble"}, "could not be checked"),
            "a verifier that dies mid-request": ({"answer": "die"}, "could not be checked"),
            "an oversized replay": ({"answer": "accept", "padding": "x" * 3000}, "too long"),
        }
        for case, (replay, message) in refused.items():
            with self.subTest(case):
                body = {"playerName": "Vee", "score": 60, **({} if replay is None else {"replay": replay})}
                status, reply = self.call("PUT", path, body, session=session)
                self.assertEqual(status, 400, reply)
                self.assertIn(message, reply.get("error", ""))
        self.assertEqual(self.row(record)["score"], 50, "every refusal leaves the record as it was")
        self.assertEqual(self.call("PUT", path, {"playerName": "Vera", "score": 50}, session=session)[0], 200,
                         "a new name alone needs no replay")
        self.assertEqual(self.call("PUT", path, {"playerName": "Vee", "score": 61, "replay": {"answer": "accept"}},
                                   session=session)[0], 200)
        self.assertEqual(self.row(record), {"objectId": record, "playerName": "Vee", "score": 61})

    def test_saves_waiting_behind_a_hung_verifier_are_checked_after_it(self):
        players = [sign_up(self.settings) for _ in range(3)]
        records = [self.create("Wait", 0, session) for session in players]
        answers = ["hang", "accept", "die"]

        def save(index):
            body = {"playerName": "Wait", "score": 1, "replay": {"answer": answers[index]}}
            return self.call("PUT", f"/classes/Zumbra/{records[index]}", body, session=players[index])[0]

        with concurrent.futures.ThreadPoolExecutor(len(players)) as pool:
            statuses = list(pool.map(save, range(len(players))))
        self.assertEqual(statuses, [400, 200, 400])
        self.assertEqual([self.row(record)["score"] for record in records], [0, 1, 0])


class ConcurrentStartTest(unittest.TestCase):
    def test_four_processes_started_at_once_on_a_fresh_database_all_come_up(self):
        settings = start_server()
        try:
            fresh = settings["SCORE_DATABASE_URI"].rsplit("/", 1)[0] + "/fresh"
            psql(settings, "CREATE DATABASE fresh")
            ports = [free_port() for _ in range(4)]
            processes = [subprocess.Popen(["node", SERVER], cwd=settings["SCORE_DIR"], stdout=subprocess.PIPE,
                                          stderr=subprocess.STDOUT, text=True,
                                          env={**os.environ, "SCORE_PORT": str(port), "SCORE_DATABASE_URI": fresh,
                                               "SCORE_APP_ID": settings["SCORE_APP_ID"],
                                               "SCORE_REST_API_KEY": settings["SCORE_REST_API_KEY"],
                                               "SCORE_MASTER_KEY": settings["SCORE_MASTER_KEY"],
                                               "SCORE_LOGS_DIR": os.path.join(settings["SCORE_DIR"], "logs")})
                         for port in ports]
            try:
                outputs = []
                for process in processes:
                    lines = []
                    deadline = time.monotonic() + 90
                    while time.monotonic() < deadline:
                        line = process.stdout.readline()
                        if not line:
                            break
                        lines.append(line)
                        if line.startswith("score server ready on"):
                            break
                    outputs.append("".join(lines))
                for port, output in zip(ports, outputs):
                    with self.subTest(port=port):
                        self.assertIn("score server ready on", output, output[-2000:])
                        status, _ = call({**settings, "SCORE_SERVER_URL": f"http://127.0.0.1:{port}/parse"}, "GET",
                                         "/classes/Zumbra")
                        self.assertEqual(status, 200)
                indexes = psql(settings, "SELECT indexname FROM pg_indexes WHERE tablename = 'Zumbra'", fresh)
                self.assertIn("zumbra_ranking", indexes)
            finally:
                for process in processes:
                    process.kill()
                    process.wait(timeout=30)
                    process.stdout.close()
        finally:
            stop_server(settings)


if __name__ == "__main__":
    unittest.main(verbosity=2)
