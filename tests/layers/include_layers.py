#!/usr/bin/env python3
"""Fails when a file of a layer includes one of a layer above it, or one outside the layers.

The top-level folders are layers, lowest first; a file may include files of its own folder and of
the folders below it. Tests, benchmarks and tools sit outside the layers and may use any. Every
include is resolved to the file the compiler would read, however it is written: quoted or in angle
brackets, through "..", through a link, in a file of any name, behind comments, spread over
continued lines, set off by any blank the compiler takes (form feeds and vertical tabs too), on
lines a carriage return alone ends, in a file with a byte order mark or null characters, or named
by a macro the tree defines. An include that names no file of the tree is a system header.
"""
import os
import re
import sys

LAYERS = ["platform", "kernel", "services", "scene", "render", "modelling", "exchange",
          "manufacturing", "app"]
# A directive; "%:" is the digraph of "#". The compiler takes form feeds and vertical tabs for
# blanks there too.
DIRECTIVE = re.compile(r'^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(include_next|include|import)\b[ \t\f\v]*(.*)$')
NAMED = re.compile(r'^("([^"\n]*)"|<([^>\n]*)>)')
MACRO_NAME = re.compile(r'^([A-Za-z_]\w*)')
DEFINE = re.compile(r'^[ \t\f\v]*(?:#|%:)[ \t\f\v]*define[ \t\f\v]+([A-Za-z_]\w*)(.*)$')
# What a comment or a literal is, for the comments to be taken out as the compiler does.
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


def layer_of(relative):
    parts = relative.split(os.sep)
    return parts[0] if parts[0] in LAYERS and len(parts) > 1 else None


def preprocessed_lines(text):
    """The lines as the compiler's directives see them: a carriage return alone ends a line too,
    continued lines are joined, comments gone."""
    text = text.replace("\r\n", "\n").replace("\r", "\n").replace("\\\n", "")

    def blank(match):
        token = match.group(0)
        if token.startswith("//"):
            return " "
        if token.startswith("/*"):
            return " " + "\n" * token.count("\n")
        return token
    return TOKENS.sub(blank, text).split("\n")


def source_files(root):
    for top in LAYERS:
        for folder, folders, files in os.walk(os.path.join(root, top)):
            folders.sort()
            for name in sorted(files):
                yield os.path.join(folder, name)


def read_text(path):
    """The text as the compiler reads it, which passes over null characters and a byte order mark."""
    with open(path, "rb") as source:
        data = source.read()
    return data.replace(b"\0", b"").decode("utf-8-sig", errors="replace")


def macro_definitions(root):
    """What each macro the tree defines may stand for: a header's name, or None for anything else."""
    definitions = {}
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if not f.startswith(".") and f != "build")
        for name in files:
            for line in preprocessed_lines(read_text(os.path.join(folder, name))):
                define = DEFINE.match(line)
                if define:
                    value = define.group(2).strip()
                    named = NAMED.match(value)
                    whole = named is not None and named.group(1) == value and define.group(2)[:1] in " \t"
                    definitions.setdefault(define.group(1), set()).add(value if whole else None)
    return definitions


def resolve(root, including, named):
    """The real path of the file of the tree that the include names, or None."""
    quoted = named.startswith('"')
    name = named[1:-1]
    candidates = [os.path.join(os.path.dirname(including), name)] if quoted else []
    candidates.append(os.path.join(root, name))
    for candidate in candidates:
        if os.path.isfile(candidate):
            real = os.path.realpath(candidate)
            return real if real.startswith(os.path.realpath(root) + os.sep) else None
    return None


def violations(root):
    root = os.path.abspath(root)
    real_root = os.path.realpath(root)
    definitions = macro_definitions(root)
    found = []
    for path in source_files(root):
        relative = os.path.relpath(path, root)
        own = layer_of(relative)
        if own is None:
            continue
        for number, line in enumerate(preprocessed_lines(read_text(path)), 1):
            directive = DIRECTIVE.match(line)
            if not directive:
                continue
            operand = directive.group(2).strip()
            named = NAMED.match(operand)
            macro = MACRO_NAME.match(operand)
            # A macro the tree does not define is an outside library's, naming its own headers.
            operands = [named.group(1)] if named else definitions.get(macro.group(1), set()) if macro else {None}
            if None in operands:
                found.append(f"{relative}:{number}: {own}/ has an include the guard cannot read: {operand}")
                continue
            for each in sorted(operands):
                target = resolve(root, path, each)
                if target is None:
                    continue
                named = os.path.relpath(target, real_root)
                layer = layer_of(named)
                if layer is None:
                    found.append(f"{relative}:{number}: {own}/ includes {named}, outside the layers")
                elif LAYERS.index(layer) > LAYERS.index(own):
                    found.append(f"{relative}:{number}: {own}/ includes {named}, a layer above it")
    return found


def report(found):
    """Prints what was found; the exit status: 1 when anything was."""
    for line in found:
        print(line)
    print(f"layers, lowest first: {' < '.join(LAYERS)}")
    return 1 if found else 0


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    return report(violations(root))


if __name__ == "__main__":
    sys.exit(main())
