"""Builds the pet's asset set: the character sheet (bones, costume and head-part pieces) and the emoji
sheet as texture archives with their frame lists, the armature files "Character.xml" and "Emoji.xml",
the catalogues "costumes.plist" and "head_parts.plist", and the contact sheets docs/assets/pet-*.png.

Pictures are drawn at DENSITY sheet pixels per design point (sharp on the largest phones, where a
design point is about 1.7 pixels, and small enough for one 2048 x 1024 sheet); each armature's root
bone carries the scale 1 / DENSITY, so a pet stands about 200 design points tall whatever the density."""
import argparse
import os
import plistlib
from concurrent.futures import ThreadPoolExecutor

from common import ASSETS, WORK, ensure_dir, render_svg, save_png, write_text
from pack_sheets import pack_sheet
import pet_art
import pet_effects
import pet_motions
import pet_preview

DENSITY = 1.75
# the figure-space window every picture is drawn into before it is cropped
VIEW = (-120, -260, 240, 292)


def render_cropped(body):
    """Renders a figure-space drawing and crops it to its pixels. Returns (image, left, top) where
    left/top are the crop's corner in sheet pixels relative to the figure's origin."""
    x0, y0, w, h = VIEW
    pw, ph = round(w * DENSITY), round(h * DENSITY)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">%s</svg>'
           % (pw, ph, x0, y0, w, h, body))
    image = render_svg(svg, pw, ph)
    box = image.getchannel("A").point(lambda a: 255 if a > 2 else 0).getbbox()
    if box is None:
        raise ValueError("empty picture")
    left, top, right, bottom = box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1
    # even sizes keep every centre on a whole pixel, so the catalogue offsets are integers
    right += (right - left) % 2
    bottom += (bottom - top) % 2
    image = image.crop((left, top, right, bottom))
    return image, left + round(x0 * DENSITY), top + round(y0 * DENSITY)


class Picture:
    def __init__(self, name, image, left, top):
        self.name, self.image, self.left, self.top = name, image, left, top

    @property
    def centre(self):
        return self.left + self.image.width // 2, self.top + self.image.height // 2


def render_all(jobs):
    """jobs: name -> svg body; renders them in parallel (rsvg-convert is a separate process)."""
    with ThreadPoolExecutor(max_workers=6) as pool:
        results = dict(zip(jobs, pool.map(render_cropped, jobs.values())))
    return {name: Picture(name, *results[name]) for name in jobs}


# ------------------------------------------------------------------ the character data set

def piece_name(kind, ident, index, count):
    return "redfox/%s_%d%s.png" % (kind, ident, "" if count == 1 else "_%d" % (index + 1))


def character_jobs():
    jobs = {frame: pet_art.BONES[bone] for bone, frame in pet_art.BONE_FRAMES.items()}
    head_files, costume_files = {}, {}
    for ident, (kind, pieces) in sorted(pet_art.HEAD_PARTS.items()):
        drawn = [p for p in pieces if not p[2]]
        names = []
        for svg, skin, flip, rotate in pieces:
            if flip:
                names.append(names[-1])  # the mirrored copy shows the picture before it
                continue
            name = piece_name(kind, ident, len(set(names)), len(drawn))
            jobs[name] = svg
            names.append(name)
        head_files[ident] = names
    for ident, (kind, pieces) in sorted(pet_art.COSTUMES.items()):
        names = []
        for index, (bone, svg) in enumerate(pieces):
            name = piece_name(kind, ident, index, len(pieces))
            jobs[name] = svg
            names.append(name)
        costume_files[ident] = names
    return jobs, head_files, costume_files


def offset(picture, bone_picture):
    (px, py), (bx, by) = picture.centre, bone_picture.centre
    return px - bx, py - by


def catalogues(pictures, head_files, costume_files):
    bones = {bone: pictures[frame] for bone, frame in pet_art.BONE_FRAMES.items()}
    heads = {}
    for ident, (kind, pieces) in sorted(pet_art.HEAD_PARTS.items()):
        entries = []
        for (svg, skin, flip, rotate), name in zip(pieces, head_files[ident]):
            x, y = offset(pictures[name], bones["head"])
            entries.append({"file": name, "skinColor": skin, "x": x, "y": y, "flip": flip, "rotate": rotate})
        heads[str(ident)] = entries
    costumes = {}
    for ident, (kind, pieces) in sorted(pet_art.COSTUMES.items()):
        entries = []
        for (bone, svg), name in zip(pieces, costume_files[ident]):
            x, y = offset(pictures[name], bones[bone])
            entries.append({"attach": pet_art.BONE_NUMBER[bone], "file": name, "x": x, "y": y})
        costumes[str(ident)] = entries
    return costumes, heads


def write_plist(name, value):
    write_text(os.path.join(ASSETS, name), plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True).decode("utf-8"))


def character_skeleton(pictures):
    """Bones of the pet: rest transform relative to the parent (sheet pixels, y up) and the display
    pivot (the joint inside the bone picture)."""
    bones = []
    for bone, frame in pet_art.BONE_FRAMES.items():
        picture = pictures[frame]
        jx, jy = (v * DENSITY for v in pet_art.JOINTS[bone])
        parent = pet_art.PARENTS[bone]
        if parent:
            px, py = (v * DENSITY for v in pet_art.JOINTS[parent])
            x, y, scale = jx - px, -(jy - py), 1
        else:
            x, y, scale = jx / DENSITY, -jy / DENSITY, 1.0 / DENSITY
        pivot = ((jx - picture.left) / picture.image.width, (picture.top + picture.image.height - jy) / picture.image.height)
        bones.append(dict(name=bone, parent=parent, x=x, y=y, scale=scale, z=pet_art.BONE_Z[bone],
                          frames=[frame], pivot=pivot))
    return bones


# ------------------------------------------------------------------ armature XML

def fmt(v):
    if isinstance(v, float):
        s = "%.4f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def xml_attr(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;")


def armature_xml(armatures):
    """armatures: list of (name, bones, movements); see pet_motions for the movement records."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<armatures version="1">']
    for name, bones, movements in armatures:
        out.append('  <armature name="%s">' % xml_attr(name))
        for b in bones:
            attrs = 'name="%s" parent="%s" x="%s" y="%s"' % (xml_attr(b["name"]), xml_attr(b["parent"]), fmt(b["x"]),
                                                            fmt(b["y"]))
            if b.get("rotation"):
                attrs += ' rotation="%s"' % fmt(b["rotation"])
            if b["scale"] != 1:
                attrs += ' scaleX="%s" scaleY="%s"' % (fmt(b["scale"]), fmt(b["scale"]))
            attrs += ' z="%d"' % b["z"]
            if not b["frames"]:
                out.append("    <bone %s/>" % attrs)
                continue
            out.append("    <bone %s>" % attrs)
            for frame in b["frames"]:
                out.append('      <display frame="%s" pivotX="%s" pivotY="%s"/>'
                           % (xml_attr(frame), fmt(float(b["pivot"][0])), fmt(float(b["pivot"][1]))))
            out.append("    </bone>")
        for m in movements:
            out.append('    <movement name="%s" fps="%d" duration="%d" loop="%d" blend="%d">'
                       % (xml_attr(m.name), m.fps, m.duration, m.loop, m.blend))
            for bone, keys in m.tracks():
                out.append('      <track bone="%s">' % xml_attr(bone))
                for key in keys:
                    out.append("        <key %s/>" % " ".join('%s="%s"' % (k, fmt(v)) for k, v in key))
                out.append("      </track>")
            out.append("    </movement>")
        out.append("  </armature>")
    out.append("</armatures>")
    return "\n".join(out) + "\n"


def texarchive_tool():
    parser = argparse.ArgumentParser()
    parser.add_argument("--texarchive", help="path of the texarchive tool; without it only the plists and "
                                             "atlas PNGs are written")
    return parser.parse_args().texarchive


def save_frames(pictures, folder):
    frames_dir = ensure_dir(os.path.join(WORK, folder))
    for picture in pictures.values():
        save_png(picture.image, os.path.join(frames_dir, picture.name))
    return frames_dir


def main():
    texarchive = texarchive_tool()

    jobs, head_files, costume_files = character_jobs()
    pictures = render_all(jobs)
    costumes, heads = catalogues(pictures, head_files, costume_files)
    write_plist("costumes.plist", costumes)
    write_plist("head_parts.plist", heads)
    bones = character_skeleton(pictures)
    character = ("RedFox_masterRENDER", bones, pet_motions.movements(DENSITY))
    write_text(os.path.join(ASSETS, "Character.xml"), armature_xml([character]))
    frames_dir = save_frames(pictures, "pet_frames")
    _, size = pack_sheet("Character", sorted(pictures), frames_dir, texarchive)
    print("Character: %d frames, %dx%d" % (len(pictures), size[0], size[1]))

    effect_jobs = pet_effects.picture_jobs()
    effect_pictures = render_all(effect_jobs)
    effects = pet_effects.armatures(effect_pictures, DENSITY)
    write_text(os.path.join(ASSETS, "Emoji.xml"), armature_xml(effects))
    frames_dir = save_frames(effect_pictures, "emoji_frames")
    _, size = pack_sheet("Emoji", sorted(effect_pictures), frames_dir, texarchive)
    print("Emoji: %d frames, %dx%d" % (len(effect_pictures), size[0], size[1]))

    pet_preview.contact_sheets(pictures, costumes, heads, bones, character[2], effect_pictures, effects, DENSITY)


if __name__ == "__main__":
    main()
