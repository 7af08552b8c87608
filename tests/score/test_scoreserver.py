"""The shared score table for real: parse-server on PostgreSQL, started on loopback by
tools/scoreserver.sh for this test and stopped after it. Checks that the class is locked down
(over plain HTTP, as any client could try), then runs the game's REST back end against it
(the score_rest_server_tests program named by WP_SCORE_REST_TESTS).

Needs node, the server's packages (npm ci in server/) and PostgreSQL: tools/setup.sh installs
them. When they are missing the test fails; it never skips.
"""

import os
import subprocess
import unittest

from scoreserver import ServerTestCase


class ScoreServerTest(ServerTestCase):
    def create(self, name, score):
        status, reply = self.call("POST", "/classes/Zumbra", {"playerName": name, "score": score})
        self.assertEqual(status, 201, reply)
        return reply["objectId"]

    def test_clients_find_get_create_and_update_but_never_delete(self):
        record = self.create("Lock", 12)
        self.assertEqual(self.call("GET", f"/classes/Zumbra/{record}")[1]["score"], 12)
        self.assertEqual(self.call("PUT", f"/classes/Zumbra/{record}", {"playerName": "Lock", "score": 13})[0], 200)
        status, reply = self.call("DELETE", f"/classes/Zumbra/{record}")
        self.assertNotEqual(status, 200, reply)
        self.assertEqual(self.call("GET", f"/classes/Zumbra/{record}")[0], 200, "the record is still there")

    def test_refuses_new_fields_classes_and_bad_records(self):
        record = self.create("Kim", 20)
        refused = {
            "a 10,000-character name": ("POST", "/classes/Zumbra", {"playerName": "x" * 10000, "score": 1}),
            "an empty name": ("POST", "/classes/Zumbra", {"playerName": "", "score": 1}),
            "a control character": ("POST", "/classes/Zumbra", {"playerName": "a\nb", "score": 1}),
            "a fractional score": ("POST", "/classes/Zumbra", {"playerName": "ab", "score": 1.5}),
            "a negative score": ("POST", "/classes/Zumbra", {"playerName": "ab", "score": -1}),
            "a score going down": ("PUT", f"/classes/Zumbra/{record}", {"playerName": "Kim", "score": 19}),
            "a new field": ("POST", "/classes/Zumbra", {"playerName": "ab", "score": 1, "admin": True}),
            "a new class": ("POST", "/classes/Cheat", {"playerName": "ab", "score": 1}),
            "a schema change": ("PUT", "/schemas/Zumbra", {"fields": {"x": {"type": "String"}}}),
        }
        for case, (method, path, body) in refused.items():
            with self.subTest(case):
                status, reply = self.call(method, path, body)
                self.assertGreaterEqual(status, 400, reply)
        self.assertEqual(self.call("GET", f"/classes/Zumbra/{record}")[1]["score"], 20)
        self.assertEqual(self.call("GET", "/classes/Zumbra", key="wrong")[0], 403)

    def test_the_game_back_end(self):
        program = os.environ["WP_SCORE_REST_TESTS"]
        done = subprocess.run([program], env={**os.environ, **self.settings}, capture_output=True, text=True,
                              timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


class RateLimitTest(ServerTestCase):
    server_environment = {"SCORE_RATE_LIMIT": "5"}

    def test_requests_to_the_class_beyond_the_limit_are_refused(self):
        statuses = [self.call("GET", "/classes/Zumbra")[0] for _ in range(7)]
        self.assertEqual(statuses, [200] * 5 + [429] * 2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
