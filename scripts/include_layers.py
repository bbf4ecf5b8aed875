#!/usr/bin/env python3
"""include_layers.py [--graph] [ROOT]: checks that the project's source folders include each other
only as DEPENDS_ON allows (each folder the folders below it, never one above or beside it), that
those allowances form no cycle, and that the portable core includes no Windows header. Prints each
breach as FILE:LINE and exits 1 when there is one. With --graph, prints the folder graph first, one
edge a line with the number of includes behind it.

Tests, fuzz targets and benchmarks sit above everything and are not checked."""
import os
import re
import sys

COMMON = ["common/bytes", "common/paths", "common/format", "common/texts", "common/run"]
# What each folder may include besides itself: the folders directly below it (and, through them,
# everything below those). A folder not listed takes the entry of its nearest listed parent.
DEPENDS_ON = {
    "common/bytes": [],
    "common/paths": ["common/bytes"],
    "common/format": ["common/paths"],
    "common/texts": ["common/format"],
    "common/run": ["common/texts"],
    "platform": ["common/run"],
    "ui": ["platform"],
    "ui/win32": ["ui"],
    "setup/controls": ["ui"],
    "setup/engine": ["platform"],
    "setup/window": ["setup/engine", "setup/controls", "ui/win32"],
    "uninstall": ["ui/win32"],
    "tools/setupkit": ["common/run"],  # errors.h, the builder's error, under all its folders
    "tools/setupkit/system": ["tools/setupkit"],
    "tools/setupkit/pe": ["tools/setupkit/system"],
    "tools/setupkit/input": ["tools/setupkit/pe"],
    "tools/setupkit/installer": ["tools/setupkit/input"],
    "tools/setupkit/commands": ["tools/setupkit/installer"],
    "tools/setupkit/stub": ["common/run"],
}
SOURCE_ROOTS = ("common", "platform", "ui", "setup", "uninstall", "tools")
PORTABLE = ("common",)  # knows nothing of Windows
WINDOWS_HEADER = re.compile(r"#\s*include\s*<(windows|winbase|winuser|shlobj|objbase)\.h>", re.I)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def listed_folder(folder):
    """The nearest listed folder that holds `folder`, or None."""
    while folder and folder not in DEPENDS_ON:
        folder = os.path.dirname(folder)
    return folder or None


def below(folder, seen=()):
    """Every folder that `folder` may include, through the folders it depends on. Raises
    ValueError on a cycle."""
    if folder in seen:
        raise ValueError("DEPENDS_ON has a cycle: " + " -> ".join(seen + (folder,)))
    result = set()
    for lower in DEPENDS_ON[folder]:
        result |= {lower} | below(lower, seen + (folder,))
    return result


def sources(root):
    for top in SOURCE_ROOTS:
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(directory, name), root)


def check(root):
    """(breaches, edges): the breaches as text lines, the edges as {(from, to): count}."""
    breaches, edges = [], {}
    for path in sources(root):
        own_folder = listed_folder(os.path.dirname(path))
        if own_folder is None:
            breaches.append(f"{path}: folder in no layer of include_layers.py")
            continue
        allowed = below(own_folder)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                if path.startswith(PORTABLE) and WINDOWS_HEADER.search(line):
                    breaches.append(f"{path}:{number}: the portable core includes a Windows header")
                match = INCLUDE.match(line)
                if not match:
                    continue
                folder = listed_folder(os.path.dirname(match.group(1)))
                if folder is None or folder == own_folder:
                    continue
                edges[(own_folder, folder)] = edges.get((own_folder, folder), 0) + 1
                if folder not in allowed:
                    breaches.append(f"{path}:{number}: {own_folder} includes {match.group(1)}, "
                                    f"which is not below it")
    return breaches, edges


def main(argv):
    graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for folder in DEPENDS_ON:
        below(folder)  # raises on a cycle
    breaches, edges = check(root)
    if graph:
        for (source, target), count in sorted(edges.items()):
            print(f"{source} -> {target} ({count})")
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
