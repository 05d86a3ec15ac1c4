#!/usr/bin/env python3
"""Checks the folder arrows against docs/layout.md.

Reads every source's #include lines of our folders and the link graph that
cmake --graphviz writes, and names each arrow between two of our folders
that the layout does not allow. A quoted include must name the folder of
ours it comes from (or be a header the build generates): "local.h" would
hide an arrow. Exit 0 when every arrow is allowed and every include named,
1 when not, 2 when the inputs cannot be read.

Usage: check-layout.py [--graph GRAPH.dot] [--root DIR] [--layout FILE]
"""
import argparse
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".rc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([A-Za-z0-9_./-]+)[">]')
GENERATED = re.compile(r"configure_file\s*\([^)]*/generated/([A-Za-z0-9_.-]+)\s*(?:@ONLY)?\s*\)")
ARROW = re.compile(r"^\s*-\s*`([a-z_/]+)/`\s*->\s*(.*?)\s*$")
NAMED_FOLDER = re.compile(r"`([a-z_/]+)/`")
TARGET = re.compile(r"\b(?:add_library|add_executable|vantrel_test)\s*\(\s*([A-Za-z0-9_.+-]+)([^)]*)\)")
SOURCE = re.compile(r"^[A-Za-z0-9_./-]+\.(?:c|cc|cpp|rc)$")
NODE = re.compile(r'^\s*"?(node\d+)"?\s*\[\s*label\s*=\s*"([^"]+)"')
EDGE = re.compile(r'^\s*"?(node\d+)"?\s*->\s*"?(node\d+)"?')


def read_layout(path):
    """The folders and, for each, the folders it may use."""
    allowed = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        match = ARROW.match(line)
        if match:
            allowed.setdefault(match.group(1), set()).update(NAMED_FOLDER.findall(match.group(2)))
    return allowed


def folder_of(path, folders):
    """The layout's folder that holds a path relative to the root: the
    deepest one, so that a folder listed inside another counts as its own."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def files_below(root, folders):
    """Every file in the layout's top folders, in a stable order."""
    for top in sorted({folder.split("/")[0] for folder in folders}):
        base = root / top
        if base.is_dir():
            yield from (path for path in sorted(base.rglob("*")) if path.is_file())


def generated_headers(root):
    """The headers the build writes into its generated/ folder."""
    path = root / "CMakeLists.txt"
    return set(GENERATED.findall(path.read_text(encoding="utf-8"))) if path.is_file() else set()


def include_arrows(root, folders, unnamed):
    """(from, to) -> the first line that makes the arrow, from #include lines.
    Quoted includes that name no folder of ours go to `unnamed`."""
    arrows = {}
    generated = generated_headers(root)
    for path in files_below(root, folders):
        if path.suffix in SOURCE_SUFFIXES:
            folder = folder_of(path.relative_to(root).as_posix(), folders)
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                where = f"{path.relative_to(root)}:{number}: {line.strip()}"
                used = folder_of(match.group(2), folders)
                if used and used != folder:
                    arrows.setdefault((folder, used), where)
                elif not used and match.group(1) == '"' and match.group(2) not in generated:
                    unnamed.append(where)
    return arrows


def target_folders(root, folders):
    """Each target we define, by the folder of its first source, or of the
    CMake file that defines it where it has none."""
    owners = {}
    for path in files_below(root, folders):
        if path.name == "CMakeLists.txt" or path.suffix == ".cmake":
            here = path.parent.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            for name, rest in TARGET.findall(text):
                sources = [word for word in rest.split() if SOURCE.match(word)]
                place = f"{here}/{sources[0]}" if sources else f"{here}/CMakeLists.txt"
                owners[name] = folder_of(place, folders)
    return owners


def link_arrows(graph, owners):
    """(from, to) -> the link that makes the arrow, from the graphviz file."""
    labels = {}
    edges = []
    for line in graph.read_text(encoding="utf-8").splitlines():
        node = NODE.match(line)
        if node:
            labels[node.group(1)] = node.group(2)
            continue
        edge = EDGE.match(line)
        if edge:
            edges.append((edge.group(1), edge.group(2)))
    arrows = {}
    for source, target in edges:
        a, b = labels.get(source), labels.get(target)
        if a in owners and b in owners and owners[a] != owners[b]:
            arrows.setdefault((owners[a], owners[b]), f"{a} links {b}")
    return arrows, len(edges)


def main():
    here = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path, default=here)
    parser.add_argument("--layout", type=pathlib.Path)
    parser.add_argument("--graph", type=pathlib.Path)
    parser.add_argument("--list", action="store_true", help="print every arrow found")
    options = parser.parse_args()
    layout = options.layout or options.root / "docs" / "layout.md"
    allowed = read_layout(layout)
    if not allowed:
        print(f"{layout}: no folder arrows found", file=sys.stderr)
        return 2
    folders = set(allowed)
    for targets in allowed.values():
        folders |= targets

    # Each arrow with what makes it: its first #include line, its first link.
    unnamed = []
    found = {arrow: [where] for arrow, where in include_arrows(options.root, folders, unnamed).items()}
    checked = f"{len(found)} include arrows"
    if options.graph:
        owners = target_folders(options.root, folders)
        links, edge_count = link_arrows(options.graph, owners)
        if edge_count == 0:
            print(f"{options.graph}: no links in the graph", file=sys.stderr)
            return 2
        for arrow, where in links.items():
            found.setdefault(arrow, []).append(where)
        checked += f", {len(links)} link arrows from {len(owners)} targets"

    if options.list:
        for (a, b), reasons in sorted(found.items()):
            print(f"{a}/ -> {b}/   ({'; '.join(reasons)})")
    forbidden = [(a, b, reasons) for (a, b), reasons in sorted(found.items())
                 if b not in allowed.get(a, set())]
    for a, b, reasons in forbidden:
        for where in reasons:
            print(f"forbidden arrow {a}/ -> {b}/: {where}")
    for where in unnamed:
        print(f"include names no folder of ours: {where}")
    if forbidden:
        print(f"{layout.name} does not allow {len(forbidden)} arrow(s)")
    if unnamed:
        print(f"{len(unnamed)} include(s) name no folder")
    if forbidden or unnamed:
        return 1
    print(f"layout holds: {checked}, all allowed by {layout.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
