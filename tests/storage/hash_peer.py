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
# Payload sizes at and around the SHA-256 block (64 bytes, 55/56 where the length spills into a
# second padding block), the stored hash's 32 bytes and the zip stream's 256-byte buffer.
SIZES = sorted({0, 1, 2, 31, 32, 33, 55, 56, 57, 63, 64, 65, 119, 120, 121, 127, 128, 129,
                191, 192, 193, 255, 256, 257, 267, 268, 269, 300, 511, 512, 513, 600})
ARGS = [str(n) for n in SIZES]


def pattern(size, salt):
    return bytes((i * 131 + salt * 7 + 13 + (i // 7) % 5) & 0xFF for i in range(size))


def mac(data):
    return hmac.new(KEY, data, hashlib.sha256).digest()


def check_game_files(tool, folder):
    out = subprocess.run([tool, "hash-write", folder, KEY_HEX, *ARGS], check=True, capture_output=True,
                         text=True).stdout
    digests = {int(n): h for _, n, h in (line.split() for line in out.splitlines())}
    assert sorted(digests) == SIZES, "missing digests"
    for n in SIZES:
        payload = pattern(n, n)
        assert digests[n] == hashlib.sha256(payload).hexdigest(), f"sha256 of {n} bytes"
        plain = (Path(folder) / f"plain_{n}.bin").read_bytes()
        assert plain == payload + mac(payload), f"plain file of {n} bytes"
        zipped = (Path(folder) / f"zip_{n}.bin").read_bytes()
        body, tag = zipped[:-32], zipped[-32:]
        assert hmac.compare_digest(tag, mac(body)), f"mac of zip file of {n} bytes"
        assert body == zlib.compress(payload), f"zlib stream of {n} bytes differs from zlib's default level"


def check_peer_files(tool, folder):
    for n in SIZES:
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
    result = subprocess.run([tool, "hash-verify", folder, KEY_HEX, *ARGS], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as game, tempfile.TemporaryDirectory() as peer:
        check_game_files(tool, game)
        check_peer_files(tool, peer)
    print("hash peer: every boundary size and read size agrees")


if __name__ == "__main__":
    main()
