#!/usr/bin/env python3
"""Fails when a folder of the source tree includes a folder that includes it back.

Each folder of the tree (src/ by default) is one level of the program. An include such as
"library/clsMain.h" in a file of src/scan/ makes scan stand on library. A ring of folders
standing on each other (library -> scan -> library, or a longer one) means no folder of the
ring can be understood, built or tested without the others, so the check fails and names
the ring with one include for each step.

    check-include-loops.py [SOURCE_ROOT]
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"/]+)/[^"]+"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}


def folder_includes(root):
    """{folder: {included folder: "file:line" of its first include}} for the folders of root."""
    folders = {p.name for p in root.iterdir() if p.is_dir()}
    graph = {folder: {} for folder in folders}
    for folder in sorted(folders):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target == folder or target not in folders:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                graph[folder].setdefault(target, f"{path.relative_to(root)}:{line}")
    return graph


def rings(graph):
    """The strongly connected groups of more than one folder (Tarjan), each sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        on_stack.add(folder)
        for target in sorted(graph[folder]):
            if target not in index:
                visit(target)
                low[folder] = min(low[folder], low[target])
            elif target in on_stack:
                low[folder] = min(low[folder], index[target])
        if low[folder] == index[folder]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == folder:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for folder in sorted(graph):
        if folder not in index:
            visit(folder)
    return found


def one_cycle(graph, group):
    """A path through the group from its first folder back to it, as a list of folders."""
    start = group[0]
    members = set(group)
    path, seen = [start], {start}

    def walk(folder):
        for target in sorted(graph[folder]):
            if target == start:
                return True
            if target in members and target not in seen:
                seen.add(target)
                path.append(target)
                if walk(target):
                    return True
                path.pop()
        return False

    walk(start)
    return path + [start]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    if not root.is_dir():
        print(f"no such folder: {root}", file=sys.stderr)
        return 2
    graph = folder_includes(root)
    found = rings(graph)
    for group in found:
        cycle = one_cycle(graph, group)
        print(f"include loop: {' -> '.join(cycle)}")
        for folder, target in zip(cycle, cycle[1:]):
            print(f"  {folder} -> {target}: {graph[folder][target]}")
    if not found:
        print(f"no include loops among the {len(graph)} folders of {root}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
