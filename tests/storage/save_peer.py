"""data1.bin between the game and Python's zlib/hmac/plistlib, in both directions.

Usage: save_peer.py STORAGE_PEER_TOOL SAVETOOL CONFIG_PLIST
The key is the configured "SaveKey" (WOBBLEPARADE_SaveKey overrides the file).
"""
import hashlib
import hmac
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path


def configured_key(config_path):
    with open(config_path, "rb") as f:
        value = os.environ.get("WOBBLEPARADE_SaveKey") or plistlib.load(f)["SaveKey"]
    return value, bytes.fromhex(value)


def read_save(path, key):
    data = Path(path).read_bytes()
    body, tag = data[:-32], data[-32:]
    assert hmac.compare_digest(tag, hmac.new(key, body, hashlib.sha256).digest()), "MAC of data1.bin"
    text = zlib.decompress(body)
    (length,) = struct.unpack("<i", text[:4])
    assert length == len(text) - 4, "length prefix"
    return plistlib.loads(text[4:])


def write_save(path, key, dictionary):
    text = plistlib.dumps(dictionary, fmt=plistlib.FMT_XML)
    body = zlib.compress(struct.pack("<i", len(text)) + text)
    Path(path).write_bytes(body + hmac.new(key, body, hashlib.sha256).digest())


def check_game_save(tool, key_hex, key):
    expected = {
        "GameCenterSignedIn": True,
        "ViralRated": False,
        "ViralLiked": False,
        "SettingBGM": 1,
        "SettingSFX": 0,
        "ParseUserObjectId": "",
        "ParseGameScoreObjectId": "a1B2c3",
        "GameScore01": 120,
        "GameScore02": -7,
        "TotalPlayGlobal": 2147483647,
        "PlayerName": 'Zoë <&> "✓"',
    }
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([tool, "save", folder, key_hex], check=True)
        loaded = read_save(Path(folder) / "data1.bin", key)
    assert loaded == expected, f"{loaded} != {expected}"
    for name, value in expected.items():
        assert type(loaded[name]) is type(value), f"type of {name}"


def check_peer_save(tool, key_hex, key):
    written = {
        "GameCenterSignedIn": False,
        "ViralRated": True,
        "ViralLiked": True,
        "SettingBGM": 0,
        "SettingSFX": 1,
        "PlayerName": "Peer Player ñ",
        "ParseUserObjectId": "",
        "ParseGameScoreObjectId": "xYz",
        "GameScore01": 99,
        "TotalPlayGlobal": 12,
    }
    described = {
        name: ("bool " + ("true" if value else "false")) if isinstance(value, bool)
        else f"int {value}" if isinstance(value, int) else f"string {value}"
        for name, value in written.items()
    }
    with tempfile.TemporaryDirectory() as folder:
        write_save(Path(folder) / "data1.bin", key, written)
        out = subprocess.run([tool, "load", folder, key_hex], check=True, capture_output=True, text=True).stdout
    loaded = dict(line.split(" ", 1) for line in out.splitlines())
    assert loaded == described, f"{loaded} != {described}"


def check_guest_names_differ(tool):
    with tempfile.TemporaryDirectory() as folder:
        names = {subprocess.run([tool, "guest", folder], check=True, capture_output=True, text=True).stdout.strip()
                 for _ in range(3)}
    assert all(len(n) == 12 and n.startswith("Guest_") and n[6:].isdigit() for n in names), names
    assert len(names) == 3, f"fresh installs share a guest name: {names}"


def check_savetool(savetool, config, key):
    dictionary = {"PlayerName": "Tool & Co", "GameScore01": 7, "ViralRated": True}
    with tempfile.TemporaryDirectory() as folder:
        text_path, save_path = Path(folder) / "in.plist", Path(folder) / "data1.bin"
        text_path.write_bytes(plistlib.dumps(dictionary))
        subprocess.run([savetool, "--config", config, "write", text_path, save_path], check=True)
        assert read_save(save_path, key) == dictionary, "savetool write"
        printed = subprocess.run([savetool, "--config", config, "print", save_path],
                                 check=True, capture_output=True).stdout
        assert plistlib.loads(printed) == dictionary, "savetool print"
        damaged = bytearray(save_path.read_bytes())
        damaged[len(damaged) // 2] ^= 4
        save_path.write_bytes(bytes(damaged))
        result = subprocess.run([savetool, "--config", config, "print", save_path], capture_output=True)
        assert result.returncode == 1 and not result.stdout, "savetool printed a damaged file"


def main():
    tool, savetool, config = sys.argv[1], sys.argv[2], sys.argv[3]
    key_hex, key = configured_key(config)
    check_game_save(tool, key_hex, key)
    check_peer_save(tool, key_hex, key)
    check_guest_names_differ(tool)
    check_savetool(savetool, config, key)
    print("save peer: both directions agree")


if __name__ == "__main__":
    main()
