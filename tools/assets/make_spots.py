"""Renders the spot pictures (assets/spots/*.png, 96 x 96, transparent) and writes assets/spot.plist."""
import os
import plistlib

from PIL import Image, ImageFilter

from common import ART, ASSETS, DOCS, render_svg, write_text, save_png
from contact import contact_sheet

SIZE = 96      # picture size in pixels
ART_SIZE = 86  # the emoji inside it, leaving room for the soft shadow


def read_lists():
    """spot type name -> list of picture names, from tools/art/spots/spots.txt."""
    lists, current = {}, None
    with open(os.path.join(ART, "spots", "spots.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                current = line.strip("[]")
                lists[current] = []
            else:
                lists[current].append(line)
    return lists


def render_picture(name):
    with open(os.path.join(ART, "spots", "twemoji", name + ".svg"), encoding="utf-8") as f:
        art = render_svg(f.read(), ART_SIZE, ART_SIZE)
    canvas = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    at = ((SIZE - ART_SIZE) // 2, (SIZE - ART_SIZE) // 2 - 1)
    # a soft warm shadow under the picture lifts it off the tile
    shadow_mask = Image.new("L", (SIZE, SIZE), 0)
    shadow_mask.paste(art.getchannel("A"), (at[0], at[1] + 3))
    shadow_mask = shadow_mask.filter(ImageFilter.GaussianBlur(2.0)).point(lambda a: a * 30 // 100)
    shadow = Image.new("RGBA", (SIZE, SIZE), (90, 50, 10, 0))
    shadow.putalpha(shadow_mask)
    canvas.alpha_composite(shadow)
    canvas.alpha_composite(art, at)
    return canvas


def main():
    lists = read_lists()
    catalogue = {}
    review = []
    for spot_type, names in lists.items():
        entries = []
        for name in names:
            file_name = "spots/%s.png" % name
            picture = render_picture(name)
            save_png(picture, os.path.join(ASSETS, file_name))
            entries.append({"file": file_name, "name": name})
            review.append((name, picture, "%s %d" % (spot_type, len(entries) - 1)))
        catalogue[spot_type] = entries
    # pictures dropped from the lists leave no stale files behind
    shipped = {entry["file"] for entries in catalogue.values() for entry in entries}
    for old in os.listdir(os.path.join(ASSETS, "spots")):
        if "spots/" + old not in shipped:
            os.remove(os.path.join(ASSETS, "spots", old))
    data = plistlib.dumps(catalogue, fmt=plistlib.FMT_XML, sort_keys=True).decode("utf-8")
    write_text(os.path.join(ASSETS, "spot.plist"), data)
    # the pictures as the question area shows them: 64 px on the cream board
    contact_sheet(review, os.path.join(DOCS, "spots_64px.png"), cell=(92, 100), columns=12, fit=64,
                  title="Spot pictures at 64 px: name, spot type and index", checker=False)


if __name__ == "__main__":
    main()
