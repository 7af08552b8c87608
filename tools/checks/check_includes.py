#!/usr/bin/env python3
"""Checks every #include under engine/, src/ and host/ against the allowed graph.

  check_includes.py GRAPH_JSON [ROOT]

GRAPH_JSON is the graph the build writes (include_graph.json): the engine's modules (each one's
folders, the modules it builds on and its third-party libraries) and the game's stack (its folders
from the bottom up, each with its third-party libraries, and the hosts above them). An engine file
may include its own module and the modules below it; nothing in engine/ includes the game or the
host. A game file (src/) may include the engine but not its backends (render/gl, platform/sdl), and
of the game its own folder and the folders below it; src/game/model/ includes no engine at all. The
hosts (src/services/jni/, host/desktop/) may include the whole game; the game includes neither.
A third-party header is included only where its library is declared (a module's or a folder's),
SDL headers only under engine/platform/sdl/ (and the audio module's mixer), GL headers only under
engine/render/gl/. Includes are read in both spellings, "x" and <x>.

Game includes that still run up the stack are listed, one "FILE: INCLUDE" a line, in
tools/checks/upward_includes.txt below ROOT; a listed one that is gone is reported too, so the
list only shrinks. Prints one line per broken rule and exits 1 when there is any."""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
BACKENDS = ("engine/render/gl/", "engine/platform/sdl/")
UPWARD_LIST = "tools/checks/upward_includes.txt"
# Third-party headers: the library each belongs to.
THIRD_PARTY = [
    (re.compile(r"^SDL_mixer\.h$"), "SDL2_MIXER"),
    (re.compile(r"^SDL(\.h$|_)|^SDL2/"), "SDL2"),
    (re.compile(r"^(GLES2|GLES3|EGL|GL)/"), "GLES2"),
    (re.compile(r"^pugixml\.hpp$"), "PUGIXML"),
    (re.compile(r"^zlib\.h$"), "ZLIB"),
    (re.compile(r"^png\.h$"), "PNG"),
    (re.compile(r"^ft2build\.h$|^freetype/"), "FREETYPE"),
    (re.compile(r"^(hb|hb-ft)\.h$|^harfbuzz/"), "HARFBUZZ"),
    (re.compile(r"^curl/"), "CURL"),
    (re.compile(r"^sqlite3\.h$"), "SQLITE3"),
    (re.compile(r"^nlohmann/"), "nlohmann_json"),
    (re.compile(r"^jni\.h$"), "JNI"),
]
# Folders to which some third-party headers are confined, whatever the module declares.
CONFINED = {
    "SDL2": ("engine/platform/sdl/", "engine/audio/"),
    "SDL2_MIXER": ("engine/audio/",),
    "GLES2": ("engine/render/gl/",),
}


class Graph:
    def __init__(self, data):
        engine = data["engine"]
        self.folder_module = {d: name for name, m in engine.items() for d in m["dirs"]}
        self.module_libs = {name: set(m.get("libs", [])) for name, m in engine.items()}
        self.below = {}
        for name in engine:
            seen = {name}
            todo = [name]
            while todo:
                for dep in engine[todo.pop()]["deps"]:
                    if dep not in seen:
                        seen.add(dep)
                        todo.append(dep)
            self.below[name] = seen
        game = data["game"]
        self.layers = [layer["dir"] for layer in game["stack"]]
        self.hosts = [host["dir"] for host in game["hosts"]]
        self.folder_libs = {entry["dir"]: set(entry["libs"]) for entry in game["stack"] + game["hosts"]}

    def engine_module(self, path):
        parts = path.split("/")
        return self.folder_module.get(parts[1]) if len(parts) > 2 and parts[0] == "engine" else None

    def game_folder(self, path):
        """The stack layer or host of a file under src/ or host/ (longest folder that holds it)."""
        return self.target_folder(path[len("src/"):] if path.startswith("src/") else path)

    def target_folder(self, target):
        """The game folder a game include ("app/X.h") names, or None."""
        best = None
        for folder in self.layers + self.hosts:
            if target.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best


def sources(root):
    for top in ("engine", "src", "host"):
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def includes(full):
    with open(full, encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def third_party(rel, target, graph):
    for pattern, lib in THIRD_PARTY:
        if not pattern.search(target):
            continue
        confined = CONFINED.get(lib)
        if confined and not rel.startswith(confined):
            yield f"{rel}: <{target}> belongs under {' or '.join(confined)}"
            return
        module = graph.engine_module(rel)
        if module is not None:
            declared = graph.module_libs.get(module, set())
            owner = f"the {module} module"
        else:
            folder = graph.game_folder(rel)
            declared = graph.folder_libs.get(folder, set())
            owner = f"{folder}" if folder else rel
        if lib not in declared:
            yield f"{rel}: <{target}>: {lib} is not declared for {owner}"
        return


def check_engine_include(rel, target, graph):
    to = graph.engine_module(target)
    if to is None:
        yield f"{rel}: \"{target}\": not in any engine module"
        return
    if rel.startswith("engine/"):
        frm = graph.engine_module(rel)
        if frm is None:
            yield f"{rel}: not in any engine module"
        elif to not in graph.below[frm]:
            yield f"{rel}: \"{target}\": {frm} may not include {to} (above it or beside it)"
        elif target.startswith(BACKENDS) and not rel.startswith(target.rsplit("/", 1)[0]) \
                and frm != "platform":
            yield f"{rel}: \"{target}\": a backend is included only by the platform"
    elif rel.startswith("src/"):
        if target.startswith(BACKENDS):
            yield f"{rel}: \"{target}\": the game does not include an engine backend"
        elif graph.game_folder(rel) == "game/model":
            yield f"{rel}: \"{target}\": src/game/model/ includes no engine"


def check_game_include(rel, target, graph, upward):
    """A game include from src/ or host/: (problem lines, whether it is a listed upward one)."""
    frm = graph.game_folder(rel)
    to = graph.target_folder(target)
    if to is None or frm is None or frm in graph.hosts:
        return [], False
    if to in graph.hosts:
        return [f"{rel}: \"{target}\": the game does not include a host"], False
    if graph.layers.index(to) <= graph.layers.index(frm):
        return [], False
    if (rel, target) in upward:
        return [], True
    return [f"{rel}: \"{target}\": {frm} may not include {to} (above it in the game's stack)"], False


def read_upward(root):
    path = os.path.join(root, UPWARD_LIST)
    listed = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    rel, target = (part.strip() for part in line.split(":", 1))
                    listed.add((rel, target))
    return listed


def check_file(rel, full, graph, upward, seen_upward):
    for kind, target in includes(full):
        yield from third_party(rel, target, graph)
        if target.startswith("engine/"):
            yield from check_engine_include(rel, target, graph)
        elif rel.startswith("engine/"):
            if kind == '"' or graph.target_folder(target):
                yield f"{rel}: \"{target}\": the engine includes only engine headers"
        elif rel.startswith("src/") and target.startswith(("desktop/", "host/")):
            yield f"{rel}: \"{target}\": the game does not include the host"
        else:
            found, listed = check_game_include(rel, target, graph, upward)
            yield from found
            if listed:
                seen_upward.add((rel, target))


def problems(root, graph):
    """The broken rules, and how many listed upward includes are still there."""
    upward = read_upward(root)
    seen_upward = set()
    found = []
    for rel, full in sources(root):
        found.extend(check_file(rel, full, graph, upward, seen_upward))
    for rel, target in sorted(upward - seen_upward):
        found.append(f"{UPWARD_LIST}: {rel}: {target}: no longer runs up; take it off the list")
    return found, len(seen_upward)


def load_graph(path):
    with open(path) as f:
        return Graph(json.load(f))


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "..")
    graph = load_graph(argv[1])
    found, listed = problems(root, graph)
    for line in found:
        print(line)
    if not found:
        print(f"includes follow the module graph and the game's stack "
              f"({listed} upward includes still listed in {UPWARD_LIST})")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
