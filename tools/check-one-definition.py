#!/usr/bin/env python3
"""Fails when two files define a class or struct of the same qualified name outside an unnamed
namespace: linked into one program, the two definitions break the one-definition rule without a
word from the compiler or the linker (GCC's -Wodr sees only clashes of layout, and only with
link-time optimisation).

    tools/check-one-definition.py [--skip DIR]... DIR...

Files under a --skip folder are left out: they go into another program (the browser build's
backends stand in for the desktop's under the same names), so each program is checked on its own.
"""
import pathlib
import re
import sys

COMMENT_OR_TEXT = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)
NAMESPACE = re.compile(r'(?:^|[;{}\s])(?:inline\s+)?namespace\s*([\w:]*)\s*$')
TYPE = re.compile(r'(?:^|[;{}>\s])(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?((?:\w+::)*\w+)'
                  r'(?:\s+final)?\s*(?::(?!:)[^;{}]*)?$')


def blank(match):
    # Keeps the line count, so positions still name the right line.
    return "\n" * match.group(0).count("\n") + " "


def definitions(path):
    """Yields (qualified name, line) for every type defined outside an unnamed namespace, a
    function or a local block."""
    text = COMMENT_OR_TEXT.sub(blank, path.read_text(encoding="utf-8"))
    text = re.sub(r'^[ \t]*#[^\n]*', "", text, flags=re.M)
    scopes = []  # (kind, name): kind is "namespace", "anonymous", "type" or "block"
    start = 0
    for at, char in ((m.start(), m.group(0)) for m in re.finditer(r'[{};]', text)):
        head = text[start:at].strip()
        start = at + 1
        if char == ";":
            continue
        if char == "}":
            if scopes:
                scopes.pop()
            continue
        local = any(kind in ("anonymous", "block") for kind, _ in scopes)
        namespace = NAMESPACE.search(head)
        named_type = TYPE.search(head)
        if namespace:
            scopes.append(("namespace", namespace.group(1)) if namespace.group(1) else
                          ("anonymous", ""))
        elif named_type and not head.startswith("enum"):
            name = named_type.group(1)
            scopes.append(("type", name))
            if not local:
                qualified = "::".join([n for _, n in scopes if n])
                yield qualified, text.count("\n", 0, at) + 1
        else:
            scopes.append(("block", ""))


def main(arguments):
    skipped = [pathlib.Path(arguments[i + 1]) for i, a in enumerate(arguments) if a == "--skip"]
    folders = [a for i, a in enumerate(arguments)
               if a != "--skip" and (i == 0 or arguments[i - 1] != "--skip")]
    seen = {}
    clashes = []
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or any(s in path.parents for s in skipped):
                continue
            for name, line in definitions(path):
                where = f"{path}:{line}"
                first = seen.setdefault(name, where)
                if first.split(":")[0] != str(path):
                    clashes.append(f"{where}: {name} is also defined at {first}")
    for clash in clashes:
        print(clash, file=sys.stderr)
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
