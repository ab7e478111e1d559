#!/usr/bin/env python3
"""Fails when a class leaves a reference member out of its ENGINE_REFERENCES list: a WeakRef (or a
container of them) or a HandlerList that is not listed is not pointed into a copied subtree, so
the copy's member goes on pointing at the original, and nothing else says so.

    tools/check-references.py DIR...

The classes checked are every component (a class derived, through any of its bases, from
Component) and every class that lists references. Static members (the managers' `instance`
slots) are no object's references and are passed by.
"""
import pathlib
import re
import sys

COMMENT_OR_TEXT = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)
TYPE = re.compile(r'(?:^|[;{}>\s])(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?((?:\w+::)*\w+)'
                  r'(?:\s+final)?\s*(?::(?!:)([^;{}]*))?$')
BASE_NAME = re.compile(r'(\w+)\s*(?:<.*)?$')
REFERENCE = re.compile(r'\b(?:WeakRef\s*<|HandlerList\b)')
MEMBER = re.compile(r'(\w+)\s*(?:=[^;]*|\{[^;]*\})?\s*$')
LISTED = re.compile(r'ENGINE_REFERENCES\s*\(((?:[^()]|\([^()]*\))*)\)')


def blank(match):
    # Keeps the line count, so positions still name the right line.
    return "\n" * match.group(0).count("\n") + " "


def bases(clause):
    """The unqualified names of the classes in a base clause."""
    names, depth, part = [], 0, ""
    for char in (clause or "") + ",":
        depth += (char == "<") - (char == ">")
        if char == "," and depth == 0:
            part = re.sub(r'\b(?:public|protected|private|virtual)\b', "", part).strip()
            found = BASE_NAME.search(part.split("<")[0].strip())
            if found:
                names.append(found.group(1))
            part = ""
        else:
            part += char
    return names


class Definition:
    def __init__(self, path, name, bases, text, body, end):
        self.path, self.name, self.bases = path, name, bases
        self.text, self.body, self.end = text, body, end


def definitions(path):
    """Every class or struct defined in the file, with its body's place in the cleaned text."""
    text = COMMENT_OR_TEXT.sub(blank, path.read_text(encoding="utf-8"))
    text = re.sub(r'^[ \t]*#[^\n]*', lambda m: " " * len(m.group(0)), text, flags=re.M)
    stack = []
    start = 0
    for match in re.finditer(r'[{};]', text):
        at, char = match.start(), match.group(0)
        head = text[start:at].strip()
        start = at + 1
        if char == ";":
            continue
        if char == "{":
            named = None if head.startswith("enum") else TYPE.search(head)
            stack.append((named, at + 1))
            continue
        if stack:
            named, body = stack.pop()
            if named:
                yield Definition(path, named.group(1).split("::")[-1], bases(named.group(2)),
                                 text, body, at)


def members(definition):
    """Each declaration at the class's own level (not inside its functions or nested types),
    with where it starts."""
    text = LISTED.sub(lambda m: ";" + " " * (len(m.group(0)) - 1), definition.text)
    start = definition.body
    braces = []  # for each open brace: whether it is a member's initialiser (`name{...}`)
    for match in re.finditer(r'[{};]', text[definition.body:definition.end]):
        at = definition.body + match.start()
        char = match.group(0)
        if char == "{":
            head = text[start:at]
            braces.append(not braces and bool(re.search(r'\w\s*$', head)) and "(" not in head)
        elif char == "}":
            initialiser = braces.pop() if braces else False
            if not braces and not initialiser:
                start = at + 1
        elif not braces:
            yield text[start:at], start
            start = at + 1


def unlisted(definition):
    inner = definition.text[definition.body:definition.end]
    listed = set()
    for group in LISTED.findall(inner):
        for item in group.split(","):
            listed.add(re.sub(r'ENGINE_OPTIONAL_REFERENCE\s*\((\w+)\)', r'\1', item).strip())
    for declaration, offset in members(definition):
        declaration = re.sub(r'^\s*(?:(?:public|protected|private)\s*:\s*)+', "",
                             declaration).strip()
        if not REFERENCE.search(declaration) or re.match(r'(?:inline\s+)?static\b', declaration):
            continue
        if "(" in re.split(r'[={]', declaration)[0]:
            continue  # a function
        member = MEMBER.search(declaration)
        if member and member.group(1) not in listed:
            line = definition.text.count("\n", 0, offset + definition.text[offset:].find(
                member.group(1))) + 1
            yield (f"{definition.path}:{line}: {definition.name}::{member.group(1)} is a "
                   "reference left out of the class's ENGINE_REFERENCES")


def main(folders):
    found = [d for folder in folders for path in sorted(pathlib.Path(folder).rglob("*"))
             if path.suffix in (".h", ".cpp") for d in definitions(path)]
    by_name = {}
    for definition in found:
        by_name.setdefault(definition.name, []).append(definition)
    # ComponentOf reaches Component through a base given as a template argument.
    components = {"Component", "ComponentOf"}
    grown = True
    while grown:
        grown = False
        for definition in found:
            if definition.name not in components and any(b in components for b in
                                                         definition.bases):
                components.add(definition.name)
                grown = True
    problems = []
    for definition in found:
        lists = LISTED.search(definition.text[definition.body:definition.end])
        if definition.name in components or lists:
            problems.extend(unlisted(definition))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
