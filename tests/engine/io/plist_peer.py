"""Peer for the property-list tests: checks a file our writer made and writes one for our reader.

usage: plist_peer.py check IN          (exit 0 when IN holds the expected values with the right types)
       plist_peer.py check-awkward IN  (exit 0 when IN holds AWKWARD: what XML can carry of awkward text)
       plist_peer.py write OUT         (writes the expected values with Python's own writer)
"""
import math
import plistlib
import sys

EXPECTED = {
    "flag_on": True,
    "flag_off": False,
    "count": 42,
    "negative": -7,
    "big": 1 << 40,
    "ratio": 0.25,
    "third": 1.0 / 3.0,
    "whole_real": 2.0,
    "name": "Wobble & <Parade> \u00e9\u4e2d",
    "empty": "",
    "spaces": "  padded  ",
    "list": [1, "two", 3.5, False, [], {}],
    "nested": {"inner": {"deep": [{"k": "v"}]}},
}

# What our writer keeps of text XML cannot hold: control characters are dropped, bytes that are
# not UTF-8 become U+FFFD (the C++ side writes the raw forms).
AWKWARD = {
    "control": "beep",
    "broken": "ab\ufffd\ufffdc",
    "truncated": "x\ufffd\ufffd",
    "keys\u00e9": "tab\tand\nline",
    "emoji": "\U0001f98a",
}


def same(a, b):
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float):
        return math.isclose(a, b, rel_tol=0, abs_tol=0) or a == b
    return a == b


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode in ("check", "check-awkward"):
        with open(path, "rb") as f:
            data = f.read()
        head = data.split(b"\n")[:3]
        assert head[0] == b'<?xml version="1.0" encoding="UTF-8"?>', head[0]
        assert head[1].startswith(b"<!DOCTYPE plist PUBLIC"), head[1]
        assert head[2] == b'<plist version="1.0">', head[2]
        got = plistlib.loads(data, fmt=plistlib.FMT_XML)
        if not same(got, AWKWARD if mode == "check-awkward" else EXPECTED):
            print("got", got)
            return 1
        return 0
    with open(path, "wb") as f:
        plistlib.dump(EXPECTED, f, fmt=plistlib.FMT_XML)
    return 0


if __name__ == "__main__":
    sys.exit(main())
