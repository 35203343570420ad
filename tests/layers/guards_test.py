#!/usr/bin/env python3
"""The layer guards judged on small trees: each way of pointing up fails, the tree without it passes.
  guards_test.py <c++ compiler> <ar> <nm>
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_layers  # noqa: E402
import link_layers  # noqa: E402

# A tree whose kernel/ includes only what it may.
TREE = {
    "platform/base.h": "#pragma once\nint Base();\n",
    "kernel/kernel.h": "#pragma once\n#include \"platform/base.h\"\n",
    "kernel/sub/deep.h": "#pragma once\n#include <vector>\n#include \"../kernel.h\"\n",
    "kernel/fonts.cpp": "#include FT_FREETYPE_H\n#include \"kernel.h\"\n",
    "scene/scene.h": "#pragma once\nint Scene();\n",
    "tests/support/fixture.h": "#pragma once\n",
    "tests/uses_all.cpp": "#include \"scene/scene.h\"\n#include \"kernel/kernel.h\"\n",
    # Text that only looks like an include.
    "kernel/quiet.cpp": "// #include \"scene/scene.h\"\n/*\n#include \"scene/scene.h\"\n*/\n"
                        "const char* text = \"#include <scene/scene.h>\";\n",
}

# Each a file of kernel/ (or the tree's files it needs) that points up.
INCLUDES_UP = {
    "quoted": {"kernel/up.cpp": "#include \"scene/scene.h\"\n"},
    "angle brackets": {"kernel/up.cpp": "#include <scene/scene.h>\n"},
    "through ..": {"kernel/up.cpp": "#include \"../scene/scene.h\"\n"},
    "through .. from a folder inside": {"kernel/sub/up.h": "#include \"../../scene/scene.h\"\n"},
    "a .hpp file": {"kernel/up.hpp": "#include \"scene/scene.h\"\n"},
    "a file of any name": {"kernel/up.inl": "#include \"scene/scene.h\"\n"},
    "spaces and tabs": {"kernel/up.cpp": "  #  \tinclude\t\"scene/scene.h\"\n"},
    "the digraph": {"kernel/up.cpp": "%:include \"scene/scene.h\"\n"},
    "after a comment": {"kernel/up.cpp": "/* why */ # /* not */ include \"scene/scene.h\" // so\n"},
    "a continued line": {"kernel/up.cpp": "#include \\\n  \"scene/scene.h\"\n"},
    "a form feed before it": {"kernel/up.cpp": "\f#include \"scene/scene.h\"\n"},
    "a vertical tab within it": {"kernel/up.cpp": "#\vinclude\v\"scene/scene.h\"\n"},
    "lines a carriage return alone ends": {"kernel/up.cpp": "int x;\r#include \"scene/scene.h\"\r"},
    "after a byte order mark": {"kernel/up.cpp": "\ufeff#include \"scene/scene.h\"\n"},
    "in a file with a null character": {"kernel/up.cpp": "// \0\n#include \"scene/scene.h\"\n"},
    "include_next": {"kernel/up.cpp": "#include_next <scene/scene.h>\n"},
    "import": {"kernel/up.cpp": "#import \"scene/scene.h\"\n"},
    "a macro": {"kernel/up.cpp": "#define UP \"scene/scene.h\"\n#include UP\n"},
    "a macro defined elsewhere": {"kernel/names.h": "#define UP <scene/scene.h>\n",
                                  "kernel/up.cpp": "#include \"kernel/names.h\"\n#include UP\n"},
    "a macro the guard cannot follow": {"kernel/up.cpp": "#define NAME(x) #x\n#include NAME(scene/scene.h)\n"},
    "a link to a header above": {"kernel/up.cpp": "#include \"kernel/alias.h\"\n", "kernel/alias.h": "->"},
    "test code": {"kernel/up.cpp": "#include \"tests/support/fixture.h\"\n"},
}

# Sources of a tree of libraries: platform/ below kernel/ below scene/.
LIBRARIES = {
    "platform/base.cpp": "int Base() { return 1; }\n",
    "kernel/kernel.cpp": "int Base();\nint Kernel() { return Base() + 1; }\n",
    "scene/scene.cpp": "int Kernel();\nint Scene() { return Kernel() + 1; }\n",
}

CALLS_UP = {
    "a call into the layer above": {"platform/up.cpp": "int Kernel();\nint Up() { return Kernel(); }\n"},
    "a call two layers up": {"platform/up.cpp": "int Scene();\nint Up() { return Scene(); }\n"},
    "a weak call into the layer above": {
        "platform/up.cpp": "__attribute__((weak)) int Kernel();\nint Up() { return Kernel ? Kernel() : 0; }\n"},
    "a class whose virtual functions are defined above": {
        "kernel/shape.cpp": "struct Shape { virtual ~Shape(); virtual int Sides() const; };\n"
                            "int Count() { Shape s; return s.Sides(); }\n",
        "scene/shape.cpp": "struct Shape { virtual ~Shape(); virtual int Sides() const; };\n"
                           "Shape::~Shape() = default;\nint Shape::Sides() const { return 3; }\n"},
    "a call into test code": {"kernel/up.cpp": "int Fixture();\nint Up() { return Fixture(); }\n"},
}


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if text == "->":
            os.symlink(os.path.relpath(os.path.join(root, "scene", "scene.h"), os.path.dirname(path)), path)
        else:
            with open(path, "w", encoding="utf-8", newline="") as out:
                out.write(text)


def build_libraries(root, compiler, ar):
    """Compiles each layer's sources of the tree into build/<layer>/lib<layer>.a."""
    build = os.path.join(root, "build")
    for layer in os.listdir(root):
        sources = [os.path.join(root, layer, name) for name in sorted(os.listdir(os.path.join(root, layer)))
                   if name.endswith(".cpp")] if os.path.isdir(os.path.join(root, layer)) else []
        if layer == "build" or not sources:
            continue
        objects = []
        for source in sources:
            objects.append(os.path.join(build, layer, os.path.basename(source) + ".o"))
            os.makedirs(os.path.dirname(objects[-1]), exist_ok=True)
            subprocess.run([compiler, "-c", source, "-o", objects[-1]], check=True)
        subprocess.run([ar, "rcs", os.path.join(build, layer, f"lib{layer}.a")] + objects, check=True)
    return build


def system_program(root, compiler):
    """A program of the compiler's own libraries, which the trees' libraries may call."""
    source = os.path.join(root, "main.cpp")
    with open(source, "w", encoding="utf-8") as out:
        out.write("#include <string>\nint main(int argc, char**) { return std::string(argc, 'x').size() > 2; }\n")
    program = os.path.join(root, "main")
    subprocess.run([compiler, source, "-o", program], check=True)
    return program


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    compiler, ar, nm = sys.argv[1:]
    failures = []

    def expect(what, found, fails):
        if bool(found) != fails:
            failures.append(f"{what}: {'passed' if fails else 'failed'}: {found}")

    with tempfile.TemporaryDirectory() as root:
        write_tree(root, TREE)
        expect("include: the tree as it may be", include_layers.violations(root), False)
    for name, files in INCLUDES_UP.items():
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**TREE, **files})
            expect(f"include: {name}", include_layers.violations(root), True)

    with tempfile.TemporaryDirectory() as programs:
        program = system_program(programs, compiler)
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, LIBRARIES)
            expect("link: the tree as it may be",
                   link_layers.violations(nm, build_libraries(root, compiler, ar), [program]), False)
        for name, files in CALLS_UP.items():
            with tempfile.TemporaryDirectory() as root:
                write_tree(root, {**LIBRARIES, **files})
                expect(f"link: {name}", link_layers.violations(nm, build_libraries(root, compiler, ar), [program]),
                       True)

    for failure in failures:
        print(failure)
    print(f"{len(INCLUDES_UP) + len(CALLS_UP) + 2} trees, {len(failures)} misjudged")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
