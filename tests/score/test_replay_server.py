#!/usr/bin/env python3
"""The score server re-plays rising scores with the game's verifier: a round a script really
played, recorded by the game, raises a record to its score; the same save with the score raised by
one, a trace that is no link, a board the generator did not make, a hand faster than a human's, a
cut-short or an oversized replay is refused and leaves the record as it was."""

import copy
import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from scoreserver import ServerTestCase, new_object_id, raw_call, sign_up  # noqa: E402
from wpgame import Game, read_save  # noqa: E402

VERIFIER = os.environ.get("WP_VERIFIER_EXE", "wobbleparade-verify")


def play_recorded_round():
    """(score, replay) of a round the game plays from a script: four boards, then the time runs out."""
    game = Game()
    try:
        start = 92 + 250
        solves = "".join(f"{start + 4 + board * 50} solve\n" for board in range(4))
        run = game.run(f"90 tap @play\n{solves}{start + 250 + 12 * 60 + 30} quit\n", seed=12)
        if run.returncode != 0:
            raise AssertionError(run.log())
        save = read_save(os.path.join(run.writable_dir, "data1.bin"))
        return save["GameScore01"], json.loads(save["BestReplay"])
    finally:
        game.cleanup()


def with_cells(replay, board, trace, cells):
    forged = copy.deepcopy(replay)
    forged["boards"][board]["traces"][trace]["cells"] = cells
    return forged


def not_a_link(replay):
    """The first board (2 x 2, one link of two): one of the link's cells and a filler."""
    cells = replay["boards"][0]["traces"][0]["cells"]
    taken = {(x, y) for x, y, _ in cells}
    filler = next(cell for cell in [(0, 0), (1, 0), (0, 1), (1, 1)] if cell not in taken)
    return with_cells(replay, 0, 0, [cells[0], [filler[0], filler[1], cells[1][2]]])


def other_board(replay):
    forged = copy.deepcopy(replay)
    state = int(forged["boards"][2]["state"], 16) ^ 0x5A5A5A0000
    forged["boards"][2]["state"] = f"{state:012x}"
    return forged


def too_fast(replay):
    forged = copy.deepcopy(replay)
    for board in forged["boards"]:
        for trace in board["traces"]:
            first = trace["cells"][0][2]
            trace["cells"] = [[x, y, first] for x, y, _ in trace["cells"]]
            trace["up"] = first + 10
    return forged


def cut_short(replay):
    forged = copy.deepcopy(replay)
    forged["boards"] = forged["boards"][:2]
    return forged


def oversized(replay):
    forged = copy.deepcopy(replay)
    forged["boards"].append({"state": forged["boards"][-1]["state"],
                             "traces": [{"cells": [[0, 0, 5], [1, 0, 9]], "up": 12}] * 4000})
    return forged


class ReplayServerTest(ServerTestCase):
    server_environment = {"SCORE_VERIFIER": VERIFIER}

    @classmethod
    def setUpClass(cls):
        cls.score, cls.replay = play_recorded_round()
        super().setUpClass()

    def save(self, method, record, score, replay, session):
        """(status, reply text) of the game's save of a record."""
        body = {"playerName": "Replayed", "score": score, "replay": replay}
        if method == "POST":
            path, body = "/classes/Zumbra", {"objectId": record, **body}
        else:
            path = f"/classes/Zumbra/{record}"
        status, _, raw = raw_call(self.settings, method, path, body, {"X-Parse-Session-Token": session})
        return status, raw.decode("utf-8", "replace")

    def test_a_recorded_round_raises_its_record_and_forgeries_change_nothing(self):
        self.assertEqual(self.score, 4)
        session = sign_up(self.settings)
        record = self.create("Replayed", 0, session)
        # what is forged, the save, and a part of the server's answer (an oversized body never
        # reaches the verifier: the server's body limit answers first)
        forgeries = {
            "score raised by one": (self.score + 1, self.replay, "score does not match the replay"),
            "a trace that is no link": (self.score, not_a_link(self.replay), "board 1: not solved"),
            "a board the generator did not make": (self.score, other_board(self.replay),
                                                   "board 3: not a board the generator made"),
            "a hand faster than a human's": (self.score, too_fast(self.replay), "faster than a hand"),
            "a cut-short replay": (self.score, cut_short(self.replay), "the round did not end"),
            "an oversized replay": (self.score, oversized(self.replay), ""),
            "no replay": (self.score, None, "needs the replay"),
        }
        for name, (score, replay, reason) in forgeries.items():
            with self.subTest(name):
                status, reply = self.save("PUT", record, score, replay, session)
                self.assertGreaterEqual(status, 400, reply)
                self.assertIn(reason, reply)
                row = self.row(record)
                self.assertEqual((row["playerName"], row["score"]), ("Replayed", 0))
                new_record = new_object_id()
                status, reply = self.save("POST", new_record, score, replay, sign_up(self.settings))
                self.assertGreaterEqual(status, 400, reply)
                self.assertIsNone(self.row(new_record))

        status, reply = self.save("PUT", record, self.score, self.replay, session)
        self.assertEqual(status, 200, reply)
        self.assertEqual(self.row(record)["score"], self.score)
        # and a new player's first save of the same round is accepted as it is created
        new_record = new_object_id()
        status, reply = self.save("POST", new_record, self.score, self.replay, sign_up(self.settings))
        self.assertEqual(status, 201, reply)
        self.assertEqual(self.row(new_record)["score"], self.score)


class ServeModeTest(unittest.TestCase):
    """The verifier as the server keeps it running: one answer a line, in order, whatever the line."""

    def test_each_line_gets_its_answer_and_the_next_one_still_counts(self):
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "verifier",
                               "replay-30-boards.json")) as f:
            replay = json.load(f)
        lines = {
            "a real round": ({"score": 30, "replay": replay}, {"ok": True, "score": 30}),
            "its score raised": ({"score": 31, "replay": replay}, {"ok": False, "error": "score does not match the replay (it reaches 30)"}),
            "a line past the cap": ("x" * 300000, {"ok": False, "error": "request too large"}),
            "not JSON": ("{", None),
            "the real round again": ({"score": 30, "replay": replay}, {"ok": True, "score": 30}),
        }
        text = "".join((line if isinstance(line, str) else json.dumps(line)) + "\n" for line, _ in lines.values())
        done = subprocess.run([VERIFIER, "--serve"], input=text, capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        answers = [json.loads(line) for line in done.stdout.splitlines()]
        self.assertEqual(len(answers), len(lines), done.stdout)
        for (case, (_, expected)), answer in zip(lines.items(), answers):
            with self.subTest(case):
                if expected is None:
                    self.assertIs(answer["ok"], False)
                else:
                    self.assertEqual(answer, expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
