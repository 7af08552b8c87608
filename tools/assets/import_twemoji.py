"""One-off import of the spot pictures' SVG sources from the Twemoji set (CC-BY 4.0).

    npm pack @iconify-json/twemoji@1.2.5 && tar xzf iconify-json-twemoji-1.2.5.tgz
    python3 tools/assets/import_twemoji.py package/icons.json

writes tools/art/spots/twemoji/<name>.svg for every name listed in tools/art/spots/spots.txt.
The SVGs are committed, so regenerating the assets needs neither npm nor the network."""
import json
import os
import sys

from common import ART, write_text
from make_spots import read_lists


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        data = json.load(f)
    icons, aliases = data["icons"], data.get("aliases", {})
    width, height = data.get("width", 36), data.get("height", 36)
    for names in read_lists().values():
        for name in names:
            icon = icons.get(name) or icons[aliases[name]["parent"]]
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d">%s</svg>\n'
                   % (icon.get("width", width), icon.get("height", height), icon["body"]))
            write_text(os.path.join(ART, "spots", "twemoji", name + ".svg"), svg)


if __name__ == "__main__":
    main()
