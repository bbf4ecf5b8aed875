#!/usr/bin/env python3
"""Makes the reference payload for the builder benchmark from files installed on this machine:
1,848 files of about 40 MB, a realistic mix of Windows DLLs and executables (Wine's), C headers,
text documents and PNG pictures. The choice is deterministic: sorted paths, fixed counts and a
byte budget, and names that Windows would take for the same file are left out."""

import os
import shutil
import sys

TOTAL_FILES = 1848
BINARY_BUDGET = 28 * 1024 * 1024  # Windows programs, up to this many bytes
BINARY_MAX = 2 * 1024 * 1024      # no single giant DLL dominates
HEADER_COUNT = 1000
TEXT_COUNT = 300
SMALL_MAX = 64 * 1024  # headers and texts as most products ship them


def walk(root, accept):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and not os.path.islink(path) and accept(name):
                found.append(path)
    return sorted(found)


def pick(paths, count=None, budget=None, max_size=None):
    chosen, total = [], 0
    for path in paths:
        size = os.path.getsize(path)
        if max_size is not None and size > max_size:
            continue
        if budget is not None and total + size > budget:
            continue
        chosen.append(path)
        total += size
        if count is not None and len(chosen) == count:
            break
    return chosen


def main(out):
    wine = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"
    binaries = pick(walk(wine, lambda n: n.endswith((".dll", ".exe"))), budget=BINARY_BUDGET,
                    max_size=BINARY_MAX)
    headers = pick(walk("/usr/include", lambda n: n.endswith(".h")), count=HEADER_COUNT,
                   max_size=SMALL_MAX)
    texts = pick(walk("/usr/share/doc", lambda n: n == "copyright"), count=TEXT_COUNT,
                 max_size=SMALL_MAX)
    images_left = TOTAL_FILES - len(binaries) - len(headers) - len(texts)
    images = pick(walk("/usr/share/icons", lambda n: n.endswith(".png")), count=images_left)

    if os.path.exists(out):
        shutil.rmtree(out)
    seen = set()
    plan = ([(p, os.path.join("bin", os.path.basename(p))) for p in binaries] +
            [(p, os.path.join("include", os.path.relpath(p, "/usr/include"))) for p in headers] +
            [(p, os.path.join("doc", os.path.relpath(p, "/usr/share/doc"))) for p in texts] +
            [(p, os.path.join("images", os.path.relpath(p, "/usr/share/icons"))) for p in images])
    written, total = 0, 0
    for source, relative in plan:
        folded = relative.upper()
        if folded in seen:  # one file on Windows
            continue
        seen.add(folded)
        target = os.path.join(out, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
        written += 1
        total += os.path.getsize(source)
    print(f"payload: {written} files, {total / 1048576:.1f} MB "
          f"({len(binaries)} programs, {len(headers)} headers, {len(texts)} texts, "
          f"{len(images)} pictures) in {out}")
    if written != TOTAL_FILES:
        print(f"warning: {written} files instead of {TOTAL_FILES} on this machine", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1])
