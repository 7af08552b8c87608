#!/usr/bin/env python3
"""Prints the folder graph of src/ and host/: which folder includes which, how often, and whether
the arrow runs up the game's stack; then the folders that form a cycle.

  folder_graph.py GRAPH_JSON [ROOT]

GRAPH_JSON is the build's include_graph.json (the game's stack and hosts, as the include check
reads them). Folders are listed from the bottom of the stack up, the hosts last; "UP" marks an
arrow to a folder above."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402  (the same reading of the tree as the include check)


def folder_edges(root, graph):
    edges = {}
    for rel, full in check_includes.sources(root):
        if not rel.startswith(("src/", "host/")):
            continue
        frm = graph.game_folder(rel)
        for _, target in check_includes.includes(full):
            to = graph.target_folder(target)
            if target.startswith("desktop/") or (to is None and frm == "host/desktop" and "/" not in target):
                to = "host/desktop"
            if frm and to and to != frm:
                edges.setdefault(frm, {}).setdefault(to, 0)
                edges[frm][to] += 1
    return edges


def cycles(folders, edges):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component, key=folders.index))

    for v in folders:
        if v not in index:
            visit(v)
    return found


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "..")
    graph = check_includes.load_graph(argv[1])
    folders = graph.layers + graph.hosts
    rank = {f: (i if f in graph.layers else len(folders)) for i, f in enumerate(folders)}
    edges = folder_edges(root, graph)
    upward = 0
    for frm in folders:
        arrows = []
        for to in sorted(edges.get(frm, {}), key=folders.index):
            up = rank[to] > rank[frm] or (to in graph.hosts and frm in graph.layers)
            upward += up
            arrows.append(f"{to} ({edges[frm][to]}{', UP' if up else ''})")
        print(f"{frm:14} -> {', '.join(arrows) if arrows else '-'}")
    found = cycles(folders, edges)
    for component in found:
        print("cycle: " + ", ".join(component))
    print(f"folder arrows up the stack: {upward}; folders in a cycle: {sum(len(c) for c in found)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
