#!/usr/bin/env python3
"""The include check on planted trees: each case is one file in an otherwise empty tree, and the
check must report exactly the expected line (or nothing).

  planted_includes.py GRAPH_JSON CHECKER"""
import importlib.util
import os
import sys
import tempfile

# (file, its text, the line the check reports or None, extra files)
CASES = [
    ("engine/base/Planted.h", '#include "engine/core/Scheduler.h"\n',
     'engine/base/Planted.h: "engine/core/Scheduler.h": base may not include core (above it or beside it)'),
    ("engine/base/Planted.h", "#include <engine/core/Scheduler.h>\n",
     'engine/base/Planted.h: "engine/core/Scheduler.h": base may not include core (above it or beside it)'),
    ("engine/base/Planted.h", "#include <app/Utility.h>\n",
     'engine/base/Planted.h: "app/Utility.h": the engine includes only engine headers'),
    ("engine/armature/Planted.cpp", "#include <png.h>\n",
     "engine/armature/Planted.cpp: <png.h>: PNG is not declared for the armature module"),
    ("engine/armature/Planted.cpp", "#include <pugixml.hpp>\n", None),
    ("src/app/Planted.cpp", "#include <SDL2/SDL.h>\n",
     "src/app/Planted.cpp: <SDL2/SDL.h> belongs under engine/platform/sdl/ or engine/audio/"),
    ("src/app/Planted.cpp", "#include <engine/render/gl/GLRenderDevice.h>\n",
     'src/app/Planted.cpp: "engine/render/gl/GLRenderDevice.h": the game does not include an engine backend'),
    ("src/storage/Planted.cpp", '#include "scene/TrackScene.h"\n',
     'src/storage/Planted.cpp: "scene/TrackScene.h": storage may not include scene (above it in the game\'s stack)'),
    ("src/storage/Planted.cpp", "#include <scene/TrackScene.h>\n",
     'src/storage/Planted.cpp: "scene/TrackScene.h": storage may not include scene (above it in the game\'s stack)'),
    ("src/scene/Planted.cpp", '#include "storage/SaveFile.h"\n', None),
    ("src/game/model/Planted.cpp", '#include "engine/base/Log.h"\n',
     'src/game/model/Planted.cpp: "engine/base/Log.h": src/game/model/ includes no engine'),
    ("src/ui/Planted.cpp", "#include <sqlite3.h>\n",
     "src/ui/Planted.cpp: <sqlite3.h>: SQLITE3 is not declared for ui"),
    ("src/app/Planted.cpp", '#include "desktop/ScriptPlayer.h"\n',
     'src/app/Planted.cpp: "desktop/ScriptPlayer.h": the game does not include the host'),
    ("src/app/Planted.cpp", '#include "services/jni/JavaHost.h"\n',
     'src/app/Planted.cpp: "services/jni/JavaHost.h": the game does not include a host'),
    ("host/desktop/Planted.cpp", '#include "scene/TrackScene.h"\n#include <sqlite3.h>\n', None),
    ("src/storage/Planted.cpp", '#include "scene/TrackScene.h"\n', None,
     {"tools/checks/upward_includes.txt": "# listed\nsrc/storage/Planted.cpp: scene/TrackScene.h\n"}),
    ("src/storage/Planted.cpp", "\n",
     "tools/checks/upward_includes.txt: src/storage/Planted.cpp: scene/TrackScene.h: no longer runs up; take it off the list",
     {"tools/checks/upward_includes.txt": "src/storage/Planted.cpp: scene/TrackScene.h\n"}),
]


def main(argv):
    spec = importlib.util.spec_from_file_location("check_includes", argv[2])
    checker = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(checker)
    graph = checker.load_graph(argv[1])
    failures = 0
    for case in CASES:
        path, text, expected = case[:3]
        extra = case[3] if len(case) > 3 else {}
        with tempfile.TemporaryDirectory() as root:
            for name, content in {path: text, **extra}.items():
                os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
                with open(os.path.join(root, name), "w") as f:
                    f.write(content)
            found, _ = checker.problems(root, graph)
        if found != ([expected] if expected else []):
            failures += 1
            print(f"FAIL {path} {text.strip()!r}: expected {expected!r}, got {found!r}")
    print(f"{len(CASES) - failures} of {len(CASES)} planted cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
