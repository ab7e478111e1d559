#!/usr/bin/env python3
"""Fails when the folders of a tree import each other in a circle; otherwise prints their floors.

    tools/check-floors.py DIR

Each folder right under DIR is one room; a file's #include "..." of a file in another of them (by
its path from the working folder, or from the including file's folder) is an arrow from its folder
to that one. Folders import downward only exactly when the arrows make no circle: then every folder
stands on a floor above all that it imports (floor 1 imports none of the others), and the floors
are printed, top first. A circle is printed with the includes behind its arrows, and the check
fails: one of those arrows runs back up.
"""
import pathlib
import re
import sys

# The includes named for each arrow of a circle.
SHOWN = 3
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def arrows(root):
    """{(from folder, to folder): ["file:line includes path", ...]} over the .h and .cpp files."""
    found = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or len(path.relative_to(root).parts) < 2:
            continue
        source = path.relative_to(root).parts[0]
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            for target in (pathlib.Path(match.group(1)), path.parent / match.group(1)):
                if not target.is_file():
                    continue
                resolved = target.resolve()
                if not resolved.is_relative_to(pathlib.Path.cwd()):
                    break
                parts = resolved.relative_to(pathlib.Path.cwd()).parts
                inside = parts[:len(root.parts)] == root.parts and len(parts) > len(root.parts) + 1
                destination = parts[len(root.parts)] if inside else None
                if destination and destination != source:
                    line = text.count("\n", 0, match.start()) + 1
                    found.setdefault((source, destination), []).append(
                        f"{path}:{line} includes {match.group(1)}")
                break
    return found


def circles(folders, edges):
    """The groups of two folders or more that reach each other (Tarjan's strongly connected
    components)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        on_stack.add(folder)
        for _, other in (e for e in edges if e[0] == folder):
            if other not in index:
                visit(other)
                low[folder] = min(low[folder], low[other])
            elif other in on_stack:
                low[folder] = min(low[folder], index[other])
        if low[folder] == index[folder]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == folder:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for folder in folders:
        if folder not in index:
            visit(folder)
    return groups


def floors(folders, edges):
    floor = {}

    def height(folder):
        if folder not in floor:
            floor[folder] = 1 + max((height(b) for a, b in edges if a == folder), default=0)
        return floor[folder]

    for folder in folders:
        height(folder)
    return floor


def main(arguments):
    if len(arguments) != 1 or not pathlib.Path(arguments[0]).is_dir() or \
            not pathlib.Path(arguments[0]).resolve().is_relative_to(pathlib.Path.cwd()):
        print("usage: tools/check-floors.py DIR (a folder below the working folder)",
              file=sys.stderr)
        return 2
    root = pathlib.Path(arguments[0]).resolve().relative_to(pathlib.Path.cwd())
    folders = sorted(p.name for p in root.iterdir() if p.is_dir())
    edges = arrows(root)
    groups = circles(folders, edges)
    for group in groups:
        print(f"{root}: {', '.join(f + '/' for f in group)} import each other in a circle; "
              "its arrows, fewest includes first (the one that runs back up is most often "
              "among the first):", file=sys.stderr)
        inside = [(len(includes), a, b, includes) for (a, b), includes in edges.items()
                  if a in group and b in group]
        for count, a, b, includes in sorted(inside, key=lambda arrow: arrow[:3]):
            more = f"; and {count - SHOWN} more" if count > SHOWN else ""
            print(f"  {a}/ -> {b}/: {'; '.join(includes[:SHOWN])}{more}", file=sys.stderr)
    if groups:
        return 1
    floor = floors(folders, edges)
    print(f"{root}: {len(folders)} folders on {max(floor.values(), default=0)} floors, "
          f"{len(edges)} arrows, none back up")
    for level in sorted(set(floor.values()), reverse=True):
        print(f"floor {level}: {' '.join(f + '/' for f in folders if floor[f] == level)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
