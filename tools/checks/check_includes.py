#!/usr/bin/env python3
"""Checks every #include under engine/, src/ and host/ against the allowed graph.

  check_includes.py GRAPH_JSON [ROOT]

GRAPH_JSON is the engine's module graph the build writes (include_graph.json: module -> its folders
and the modules it builds on). An engine file may include its own module and the modules below it;
nothing in engine/ includes the game or the host; the game (src/) includes the engine but not its
backends (render/gl, platform/sdl); SDL headers appear only under engine/platform/sdl/ (and the
audio module's mixer), GL headers only under engine/render/gl/. Prints one line per broken rule
and exits 1 when there is any."""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
BACKENDS = ("engine/render/gl/", "engine/platform/sdl/")
# Third-party headers and the only folders that may include them.
THIRD_PARTY = [
    (re.compile(r"^SDL(_mixer)?\.h$|^SDL_"), ("engine/platform/sdl/", "engine/audio/")),
    (re.compile(r"^(GLES2|GLES3|EGL|GL)/"), ("engine/render/gl/",)),
]


def load_graph(path):
    with open(path) as f:
        graph = json.load(f)
    folder_module = {d: name for name, m in graph.items() for d in m["dirs"]}
    below = {}

    def reach(name, seen):
        for dep in graph[name]["deps"]:
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    for name in graph:
        below[name] = reach(name, {name})
    return folder_module, below


def engine_module(path, folder_module):
    parts = path.split("/")
    return folder_module.get(parts[1]) if len(parts) > 2 and parts[0] == "engine" else None


def problems(root, folder_module, below):
    for top in ("engine", "src", "host"):
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for kind, target in INCLUDE.findall(text):
                    yield from check(rel, kind, target, folder_module, below)


def check(rel, kind, target, folder_module, below):
    if kind == "<":
        for pattern, allowed in THIRD_PARTY:
            if pattern.search(target) and not rel.startswith(allowed):
                yield f"{rel}: <{target}> belongs under {' or '.join(allowed)}"
        return
    if not target.startswith("engine/"):
        if rel.startswith("engine/"):
            yield f"{rel}: \"{target}\": the engine includes only engine headers"
        elif rel.startswith("src/") and target.startswith(("desktop/", "host/")):
            yield f"{rel}: \"{target}\": the game does not include the host"
        return
    to = engine_module(target, folder_module)
    if to is None:
        yield f"{rel}: \"{target}\": not in any engine module"
        return
    if rel.startswith("engine/"):
        frm = engine_module(rel, folder_module)
        if frm is None:
            yield f"{rel}: not in any engine module"
        elif to not in below[frm]:
            yield f"{rel}: \"{target}\": {frm} may not include {to} (above it or beside it)"
        elif target.startswith(BACKENDS) and not rel.startswith(target.rsplit("/", 1)[0]) \
                and frm != "platform":
            yield f"{rel}: \"{target}\": a backend is included only by the platform"
    elif rel.startswith("src/") and target.startswith(BACKENDS):
        yield f"{rel}: \"{target}\": the game does not include an engine backend"


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "..")
    folder_module, below = load_graph(argv[1])
    found = list(problems(root, folder_module, below))
    for line in found:
        print(line)
    if not found:
        print("includes follow the module graph")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
