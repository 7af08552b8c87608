"""Packs the drawn frames into the three sprite sheets: an atlas PNG (work folder only), the frame list
assets/<sheet>.plist and the encrypted texture archive assets/<sheet>.pvr.ccz (through texarchive).
Also draws the contact sheet docs/assets/ui_frames.png. The spot pictures (assets/spots/*.png, from the
spots step) go into a fourth sheet, spot_sheet, whose frames are named by the catalogue's "file"
strings, so that a whole board of pictures draws from one texture."""
import argparse
import json
import os
import plistlib
import subprocess

from PIL import Image

from common import ASSETS, DOCS, WORK, ensure_dir, save_png, write_text
from contact import contact_sheet

PAD = 2  # transparent pixels between frames; the outer one repeats the frame's edge


def shelf_pack(sizes, width):
    """Places rectangles (sorted by height) on shelves; returns positions and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    places = [None] * len(sizes)
    x = y = PAD
    shelf = 0
    for i in order:
        w, h = sizes[i]
        if w + 2 * PAD > width:
            return None, None
        if x + w + PAD > width:
            x, y, shelf = PAD, y + shelf + PAD, 0
        places[i] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return places, y + shelf + PAD


def pot(n):
    p = 1
    while p < n:
        p *= 2
    return p


def best_layout(sizes):
    best = None
    for width in (256, 512, 1024, 2048):
        places, used = shelf_pack(sizes, width)
        if places is None:
            continue
        height = pot(used)
        if height > 2048:
            continue
        key = (width * height, max(width, height))
        if best is None or key < best[0]:
            best = (key, width, height, places)
    return best[1], best[2], best[3]


def extrude(atlas, image, x, y):
    """Pastes the frame and repeats its outermost pixels once around it (no seams when filtered)."""
    w, h = image.size
    atlas.paste(image.crop((0, 0, w, 1)), (x, y - 1))
    atlas.paste(image.crop((0, h - 1, w, h)), (x, y + h))
    atlas.paste(image.crop((0, 0, 1, h)), (x - 1, y))
    atlas.paste(image.crop((w - 1, 0, w, h)), (x + w, y))
    for cx, cy, px, py in ((0, 0, -1, -1), (w - 1, 0, w, -1), (0, h - 1, -1, h), (w - 1, h - 1, w, h)):
        atlas.putpixel((x + px, y + py), image.getpixel((cx, cy)))
    atlas.paste(image, (x, y))


def texture_key():
    with open(os.path.join(ASSETS, "config.plist"), "rb") as f:
        return plistlib.load(f)["TextureKey"]


def pack_sheet(sheet, names, frames_dir, texarchive):
    images = [Image.open(os.path.join(frames_dir, n)).convert("RGBA") for n in names]
    width, height, places = best_layout([im.size for im in images])
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = {}
    for name, image, (x, y) in zip(names, images, places):
        extrude(atlas, image, x, y)
        w, h = image.size
        frames[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    atlas_path = os.path.join(ensure_dir(os.path.join(WORK, "sheets")), sheet + ".png")
    save_png(atlas, atlas_path)
    plist = {
        "frames": frames,
        "metadata": {
            "format": 2,
            "realTextureFileName": sheet + ".pvr.ccz",
            "size": "{%d,%d}" % (width, height),
            "textureFileName": sheet + ".pvr.ccz",
        },
    }
    write_text(os.path.join(ASSETS, sheet + ".plist"),
               plistlib.dumps(plist, fmt=plistlib.FMT_XML, sort_keys=True).decode("utf-8"))
    if texarchive:
        subprocess.run([texarchive, "--key", texture_key(), atlas_path,
                        os.path.join(ASSETS, sheet + ".pvr.ccz")], check=True)
    return [(n, im) for n, im in zip(names, images)], (width, height)


def spot_files():
    """The catalogue's picture files in catalogue order (both spot types)."""
    with open(os.path.join(ASSETS, "spot.plist"), "rb") as f:
        catalogue = plistlib.load(f)
    return [entry["file"] for spot_type in sorted(catalogue) for entry in catalogue[spot_type]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--texarchive", help="path of the texarchive tool; without it only the plists and "
                                             "atlas PNGs are written")
    args = parser.parse_args()
    with open(os.path.join(WORK, "frames.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    frames_dir = os.path.join(WORK, "frames")
    review = []
    for sheet in ("ui_common", "ui_title1", "ui_title2"):
        items, size = pack_sheet(sheet, manifest[sheet], frames_dir, args.texarchive)
        print("%s: %d frames, %dx%d" % (sheet, len(items), size[0], size[1]))
        review += items
    spots = spot_files()
    _, size = pack_sheet("spot_sheet", spots, ASSETS, args.texarchive)
    print("spot_sheet: %d frames, %dx%d" % (len(spots), size[0], size[1]))
    review.sort(key=lambda item: item[0])
    contact_sheet(review, os.path.join(DOCS, "ui_frames.png"), cell=(200, 190), columns=7,
                  title="Wobbleparade sprite frames (ui_common, ui_title1, ui_title2): name and size in pixels")


if __name__ == "__main__":
    main()
