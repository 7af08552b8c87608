"""Shared helpers of the asset generators: paths, deterministic PNG output, SVG rendering."""
import io
import os
import subprocess

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "tools", "art")
ASSETS = os.path.join(ROOT, "assets")
DOCS = os.path.join(ROOT, "docs", "assets")
WORK = os.environ.get("WP_ASSET_WORK", os.path.join(ROOT, "build-assets", "art"))

FONT_DISPLAY = os.path.join(ASSETS, "fonts", "font_kronika.ttf")


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)
    return path


def save_png(image, path):
    """Writes a PNG without any time stamp or text chunk, so equal pixels give equal bytes."""
    ensure_dir(os.path.dirname(path))
    buf = io.BytesIO()
    image.save(buf, format="PNG", optimize=False, compress_level=9)
    data = buf.getvalue()
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def write_text(path, text):
    ensure_dir(os.path.dirname(path))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def render_svg(svg, width, height):
    """Renders an SVG document to an RGBA image of the given pixel size with rsvg-convert."""
    out = subprocess.run(
        ["rsvg-convert", "--format=png", "--width=%d" % width, "--height=%d" % height],
        input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    image = Image.open(io.BytesIO(out))
    image.load()
    return image.convert("RGBA")
