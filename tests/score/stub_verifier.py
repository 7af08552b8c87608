#!/usr/bin/env python3
"""Stands in for the game's verifier in the server's tests of how it calls one: the replay's
"answer" says what to do (accept, refuse, hang, babble, die, or accept another score). With
--serve it answers one request a line, as the server runs it."""

import json
import os
import sys
import time


def answer(document):
    """The answer line to print."""
    what = document["replay"].get("answer")
    if what == "accept":
        return json.dumps({"ok": True, "score": document["score"]})
    if what == "other-score":
        return json.dumps({"ok": True, "score": document["score"] - 1})
    if what == "hang":
        time.sleep(30)
    if what == "babble":
        return "not json"
    if what == "die":
        os._exit(3)
    return json.dumps({"ok": False, "error": "trace 3 is not a link"})


if sys.argv[1:] == ["--serve"]:
    for line in iter(sys.stdin.readline, ""):
        print(answer(json.loads(line)), flush=True)
else:
    reply = answer(json.load(sys.stdin))
    print(reply)
    sys.exit(0 if '"ok": true' in reply else 1)
