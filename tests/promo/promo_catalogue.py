#!/usr/bin/env python3
"""Writes the cross-promotion fixture into a folder: "zumbra.plist", a catalogue of three games with
names in four languages whose addresses start with "@BASE@" (the loopback server puts its own
address there), and their promo pictures and icons as small PNGs of one colour each.

  promo_catalogue.py DIR
"""
import os
import plistlib
import struct
import sys
import zlib

# package id, app id, names (en, sc, tc, jp), promo picture colour, icon colour
GAMES = [
    ("com.tavik.bubblebarn", "bubblebarn", ("Bubble Barn", "泡泡谷仓", "泡泡穀倉", "バブルバーン"),
     (236, 64, 122), (255, 193, 7)),
    ("com.tavik.moonmarket", "moonmarket", ("Moon Market", "月亮市场", "月亮市場", "ムーンマーケット"),
     (63, 81, 181), (76, 175, 80)),
    ("com.tavik.snailrace", "snailrace", ("Snail Race", "蜗牛赛跑", "蝸牛賽跑", "カタツムリレース"),
     (0, 150, 136), (156, 39, 176)),
]
PROMO_SIZE = (480, 720)
ICON_SIZE = (96, 96)


def png(width, height, colour):
    """An RGB PNG of one colour with a lighter frame, so scaling shows on screen."""
    light = bytes(min(255, c + 80) for c in colour)
    border = max(2, width // 24)
    edge_row = b"\x00" + light * width
    inner_row = b"\x00" + light * border + bytes(colour) * (width - 2 * border) + light * border
    raw = edge_row * border + inner_row * (height - 2 * border) + edge_row * border

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def catalogue(base="@BASE@/files"):
    promo = []
    for package, appid, names, _, _ in GAMES:
        promo.append({
            "android": package,
            "appid": appid,
            "url_scheme": appid,
            "image_p": f"{base}/promo_{appid}.png",
            "image_p_sc": f"{base}/promo_{appid}_sc.png",
            "image_p_tc": f"{base}/promo_{appid}_tc.png",
            "icon": {"url": f"{base}/icon_{appid}.png",
                     "name": dict(zip(("en", "sc", "tc", "jp"), names))},
        })
    return {"promo": promo}


def write(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zumbra.plist"), "wb") as f:
        plistlib.dump(catalogue(), f)
    for _, appid, _, promo_colour, icon_colour in GAMES:
        for suffix in ("", "_sc", "_tc"):
            with open(os.path.join(folder, f"promo_{appid}{suffix}.png"), "wb") as f:
                f.write(png(*PROMO_SIZE, promo_colour))
        with open(os.path.join(folder, f"icon_{appid}.png"), "wb") as f:
            f.write(png(*ICON_SIZE, icon_colour))


if __name__ == "__main__":
    write(sys.argv[1])
