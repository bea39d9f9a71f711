#!/usr/bin/python3
"""Fails when a source includes a file of a layer that its own layer does not build on, so the
layers stay as docs/development.md draws them: core at the ground, the toolkit-free window
logic on it, the hosts and the front ends above, the programs on top.

Each #include is resolved as the compiler finds it: a quoted name beside the including file
first, then from the checkout's root (the build's one include folder), so "../window/x.h" is
caught as well as "window/x.h", and a link is followed to the file it names. A name found
neither way that ends a path of the tree ("x.h" through an include folder added to a target) is
taken as that file. An include whose name is not written out (a macro) cannot be resolved, and
is a finding too. Every folder holding sources needs a row in the table below.

Usage: check-layers.py [ROOT]   (ROOT: a checkout, this one unless told; exits 1 on a finding)
"""

import os
import re
import subprocess
import sys
from pathlib import Path

# What each layer builds on. A layer may include its own files and those of every layer it
# builds on, directly or through another. A new folder of sources gets a row here.
BUILDS_ON = {
    "core": [],
    "window": ["core"],  # the files directly in window/, which know no toolkit
    "host/posix": [],
    "host/qt": ["core", "host/posix"],
    "platform/win32": ["core"],  # the Windows helpers that the host and the window share
    "host/win32": ["core", "platform/win32"],
    "window/qt": ["window", "host/qt"],
    "window/win32": ["window", "host/win32"],
    "app/qt": ["window/qt"],
    "app/win32": ["window/win32"],
    "bench": ["window/qt", "window/win32"],
    # Tests build on what they test. The hosts' runs go through the window's document opener.
    "tests/support": ["core"],
    "tests/core": ["core", "tests/support"],
    "tests/fuzz": ["tests/core"],
    "tests/window": ["window", "tests/support"],
    "tests/host/posix": ["host/posix", "tests/support"],
    "tests/host/qt": ["host/qt", "window", "tests/host/posix", "tests/support"],
    "tests/host/win32": ["host/win32", "window", "tests/support"],
    "tests/window/qt": ["window/qt", "tests/host/qt"],
    "tests/window/win32": ["window/win32", "tests/host/win32"],
    "tests/app/win32": ["app/win32", "tests/host/win32"],
}

SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inl", ".ipp", ".rc"}
INCLUDE = re.compile(r"^\s*#\s*include(?:_next)?\b\s*(.*)$")
HAS_INCLUDE = re.compile(r"__has_include(?:_next)?\s*\(\s*([\"<][^\">]*[\">])\s*\)")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)


def mayInclude(layer, seen=None):
    """The layer itself and every layer it builds on, directly or not."""
    seen = set() if seen is None else seen
    if layer not in seen:
        seen.add(layer)
        for below in BUILDS_ON[layer]:
            mayInclude(below, seen)
    return seen


def layerOf(relative):
    """The table's most specific folder holding the file, or None."""
    parts = relative.split("/")[:-1]
    for length in range(len(parts), 0, -1):
        folder = "/".join(parts[:length])
        if folder in BUILDS_ON:
            return folder
    return None


def sources(root):
    """The checkout's sources, committed or not, without what .gitignore leaves out (builds);
    outside git, every file but those of hidden folders and build trees."""
    try:
        listed = subprocess.run(
            ["git", "-C", str(root), "ls-files", "-z", "--cached", "--others",
             "--exclude-standard"], capture_output=True, check=True).stdout
        names = {name for name in listed.decode().split("\0") if name}
    except (OSError, subprocess.CalledProcessError):
        names = set()
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [s for s in subfolders if not s.startswith(".") and s != "build"
                             and not Path(folder, s, "CMakeCache.txt").exists()]
            names.update(Path(folder, f).relative_to(root).as_posix() for f in files)
    return sorted(n for n in names
                  if Path(n).suffix in SOURCE_SUFFIXES and (root / n).is_file())


def includes(text):
    """Each include's line number and what it names, as written; comments left out."""
    text = BLOCK_COMMENT.sub(lambda comment: "\n" * comment.group().count("\n"), text)
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split("//")[0]
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1).strip()
        for operand in HAS_INCLUDE.findall(line):
            yield number, operand


def resolve(root, relative, written, byEnd):
    """The files of the tree an include may name (paths from the root); [] for the system's."""
    name = written[1:-1]
    here = (root / relative).parent
    places = [here, root] if written.startswith('"') else [root]
    for place in places:
        candidate = Path(os.path.realpath(place / name))
        if candidate.is_file():
            try:
                return [candidate.relative_to(root).as_posix()]
            except ValueError:
                return []  # outside the checkout
    return byEnd.get(Path(name).as_posix().lstrip("./"), [])


def findings(root):
    files = sources(root)
    byEnd = {}
    for name in files:
        parts = name.split("/")
        for start in range(len(parts)):
            byEnd.setdefault("/".join(parts[start:]), []).append(name)
    for relative in files:
        layer = layerOf(relative)
        if layer is None:
            yield f"{relative}: its folder has no row in the table of {Path(__file__).name}"
            continue
        allowed = mayInclude(layer)
        text = (root / relative).read_text(errors="replace")
        for number, written in includes(text):
            where = f"{relative}:{number}: #include {written}"
            if not re.fullmatch(r'"[^"]+"|<[^>]+>', written):
                yield f"{where}: a name not written out cannot be checked"
                continue
            named = resolve(root, relative, written, byEnd)
            layers = {layerOf(target) or f"{Path(target).parent.as_posix()}/ (no row)"
                      for target in named}
            if named and not layers & allowed:
                shown = ", ".join(sorted(layers))
                yield (f"{where}: {layer} may include {', '.join(sorted(allowed))}, "
                       f"not {shown} ({', '.join(named)})")


def main():
    root = Path(os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else
                                 Path(__file__).resolve().parent.parent))
    found = list(findings(root))
    for finding in found:
        print(finding, file=sys.stderr)
    if found:
        print(f"check-layers: {len(found)} include(s) across the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
