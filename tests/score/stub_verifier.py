#!/usr/bin/env python3
"""Stands in for the game's verifier in the server's tests of how it calls one: the replay's
"answer" says what to do (accept, refuse, hang, babble, or accept another score)."""

import json
import sys
import time

document = json.load(sys.stdin)
answer = document["replay"].get("answer")
if answer == "accept":
    print(json.dumps({"ok": True, "score": document["score"]}))
elif answer == "other-score":
    print(json.dumps({"ok": True, "score": document["score"] - 1}))
elif answer == "hang":
    time.sleep(30)
elif answer == "babble":
    print("not json")
else:
    print(json.dumps({"ok": False, "error": "trace 3 is not a link"}))
    sys.exit(1)
