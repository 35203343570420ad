#!/usr/bin/env python3
"""Fails when a layer's libraries need a symbol that neither they, the layers below them nor the
system libraries define.

Each layer is the static libraries built from its folder (build/<layer>/...). Every symbol they
leave undefined must be defined by one of them, by a layer below, or by a shared library that the
given programs load (names reserved to the compiler and its runtime, beginning "__", come from
its start files, and the linker makes _GLOBAL_OFFSET_TABLE_). So a call from a layer into one
above it fails here, whatever order the linker would have taken the libraries in, and so does one
into test code.
  link_layers.py <nm> <build folder> <program>...
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_layers import LAYERS, report  # noqa: E402


def symbols(nm, arguments):
    """The (defined, undefined) global symbol names nm lists for the arguments."""
    listing = subprocess.run([nm, "-g", "-P"] + arguments, check=True, capture_output=True,
                             text=True).stdout
    defined, undefined = set(), set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) < 2 or fields[0].endswith(":") or fields[0].endswith("]"):
            continue
        name, kind = fields[0].split("@")[0], fields[1]
        # A weak reference ("w", "v") is a call all the same when the program holds its target.
        if kind in ("U", "w", "v"):
            undefined.add(name)
        else:
            defined.add(name)
    return defined, undefined


def layer_archives(build):
    archives = {}
    for layer in LAYERS:
        for folder, folders, files in os.walk(os.path.join(build, layer)):
            folders.sort()
            archives.setdefault(layer, []).extend(
                os.path.join(folder, name) for name in sorted(files) if name.endswith(".a"))
    return archives


def shared_libraries(programs):
    libraries = set()
    for program in programs:
        listing = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
        for line in listing.splitlines():
            path = line.split("=>")[-1].split("(")[0].strip()
            if os.path.isabs(path):
                libraries.add(os.path.realpath(path))
    return sorted(libraries)


def violations(nm, build, programs):
    archives = layer_archives(build)
    system = set()
    for library in shared_libraries(programs):
        system |= symbols(nm, ["-D", "--defined-only", library])[0]
    defined, undefined = {}, {}
    for layer in LAYERS:
        defined[layer], undefined[layer] = symbols(nm, archives[layer]) if archives.get(layer) else (set(), set())
    found = []
    for index, layer in enumerate(LAYERS):
        below = set().union(*(defined[lower] for lower in LAYERS[:index + 1]))
        for name in sorted(undefined[layer] - below):
            above = [upper for upper in LAYERS[index + 1:] if name in defined[upper]]
            if above:
                found.append(f"{layer}/ calls {above[0]}/, a layer above it: {demangled(name)}")
            elif name not in system and not name.startswith("__") and name != "_GLOBAL_OFFSET_TABLE_":
                found.append(f"{layer}/ needs what no layer below and no system library defines: "
                             f"{demangled(name)}")
    return found


def demangled(name):
    result = subprocess.run(["c++filt", name], capture_output=True, text=True)
    return result.stdout.strip() or name


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    return report(violations(sys.argv[1], sys.argv[2], sys.argv[3:]))


if __name__ == "__main__":
    sys.exit(main())
