"""Hash-checked files between the game and Python's hashlib/hmac/zlib, in both directions.

Usage: hash_peer.py STORAGE_PEER_TOOL
"""
import hashlib
import hmac
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

KEY_HEX = "c0ffee00" * 4 + "0123456789abcdef" * 2
KEY = bytes.fromhex(KEY_HEX)
LARGEST = 600


def pattern(size, salt):
    return bytes((i * 131 + salt * 7 + 13 + (i // 7) % 5) & 0xFF for i in range(size))


def mac(data):
    return hmac.new(KEY, data, hashlib.sha256).digest()


def check_game_files(tool, folder):
    out = subprocess.run([tool, "hash-write", folder, KEY_HEX], check=True, capture_output=True, text=True).stdout
    digests = {int(n): h for _, n, h in (line.split() for line in out.splitlines())}
    assert len(digests) == LARGEST + 1, "missing digests"
    for n in range(LARGEST + 1):
        payload = pattern(n, n)
        assert digests[n] == hashlib.sha256(payload).hexdigest(), f"sha256 of {n} bytes"
        plain = (Path(folder) / f"plain_{n}.bin").read_bytes()
        assert plain == payload + mac(payload), f"plain file of {n} bytes"
        zipped = (Path(folder) / f"zip_{n}.bin").read_bytes()
        body, tag = zipped[:-32], zipped[-32:]
        assert hmac.compare_digest(tag, mac(body)), f"mac of zip file of {n} bytes"
        assert body == zlib.compress(payload), f"zlib stream of {n} bytes differs from zlib's default level"


def check_peer_files(tool, folder):
    for n in range(LARGEST + 1):
        payload = pattern(n, n)
        base = Path(folder) / str(n)
        signed = payload + mac(payload)
        base.with_suffix(".bin").write_bytes(signed)
        body = zlib.compress(payload, n % 10)
        base.with_suffix(".zbin").write_bytes(body + mac(body))
        bad = bytearray(signed)
        bit = (n * 37) % (8 * len(bad))
        bad[bit // 8] ^= 1 << (bit % 8)
        base.with_suffix(".bad").write_bytes(bytes(bad))
    result = subprocess.run([tool, "hash-verify", folder, KEY_HEX], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as game, tempfile.TemporaryDirectory() as peer:
        check_game_files(tool, game)
        check_peer_files(tool, peer)
    print("hash peer: all sizes and chunk sizes agree")


if __name__ == "__main__":
    main()
