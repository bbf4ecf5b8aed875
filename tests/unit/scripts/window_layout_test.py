#!/usr/bin/env python3
"""Holds resources/artwork/window_layout.txt, from which the branding templates are drawn, against
the windows: every box of the uninstaller's windows must be the one its window code gives on the
line that names it, and every box in that code must have its row (the installer's pages are held
against the form itself, in the window tests). In every window, a safe area must lie inside the
window and clear of every control the window shows."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
LAYOUT = os.path.join(ROOT, "resources", "artwork", "window_layout.txt")
UNINSTALLER_CODE = {
    "confirm": "uninstall/confirm_window.cpp",
    "removing": "uninstall/progress_window.cpp",
    "finished": "uninstall/finished_window.cpp",
}
SHARED_CODE = "uninstall/uninstaller_window.cpp"  # the icon, the same in every window
BOX = re.compile(r"\{(\d+), (\d+), (\d+), (\d+)\}")
SIZE = re.compile(r"\.ClientSize = \{(\d+), (\d+)\}")


def read_layout():
    rows = []
    with open(LAYOUT, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            fields = line.split(None, 8)
            if not fields or fields[0].startswith("#"):
                continue
            window, name, left, top, width, height, kind = fields[:7]
            rows.append({"line": number, "window": window, "name": name, "kind": kind,
                         "box": (int(left), int(top), int(width), int(height))})
    return rows


def code_boxes(path):
    """(line number, text, box) of every box literal in a file; the client size as (0, 0, w, h)."""
    found = []
    with open(os.path.join(ROOT, path), encoding="utf-8") as file:
        for number, text in enumerate(file, 1):
            for match in SIZE.finditer(text):
                found.append((number, text, (0, 0, int(match[1]), int(match[2]))))
            for match in BOX.finditer(text):
                found.append((number, text, tuple(int(n) for n in match.groups())))
    return found


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def main():
    rows = read_layout()
    problems = []
    boxes_in = {path: code_boxes(path) for path in list(UNINSTALLER_CODE.values()) + [SHARED_CODE]}
    listed = set()
    for row in rows:
        path = UNINSTALLER_CODE.get(row["window"])
        if path is None or row["kind"] not in ("size", "control", "variant"):
            continue
        word = re.compile(r"\b%s\b" % re.escape(row["name"]))
        named = [(p, n, box) for p in (path, SHARED_CODE) for n, text, box in boxes_in[p]
                 if word.search(text)]
        where = "window_layout.txt:%d %s %s" % (row["line"], row["window"], row["name"])
        if len(named) != 1:
            problems.append("%s: %d lines of box code name it, not one" % (where, len(named)))
            continue
        p, n, box = named[0]
        listed.add((p, n) if p != SHARED_CODE else (p, n, row["window"]))
        if box != row["box"]:
            problems.append("%s: %s, but %s:%d has %s" % (where, row["box"], p, n, box))
    for window, path in UNINSTALLER_CODE.items():
        for n, text, box in boxes_in[path]:
            if (path, n) not in listed:
                problems.append("%s:%d: the box %s of %s has no row in window_layout.txt"
                                % (path, n, box, window))
        for n, text, box in boxes_in[SHARED_CODE]:
            if box[0] or box[1]:  # the window's own size is not a control's box
                if (SHARED_CODE, n, window) not in listed:
                    problems.append("%s:%d: the box %s has no row of %s in window_layout.txt"
                                    % (SHARED_CODE, n, box, window))
    for window in sorted({row["window"] for row in rows}):
        mine = [row for row in rows if row["window"] == window]
        sizes = [row["box"] for row in mine if row["kind"] == "size"]
        if len(sizes) != 1:
            problems.append("%s: %d sizes in window_layout.txt, not one" % (window, len(sizes)))
            continue
        size = sizes[0]
        for safe in (row for row in mine if row["kind"] == "safe"):
            where = "window_layout.txt:%d %s %s" % (safe["line"], window, safe["name"])
            left, top, width, height = safe["box"]
            if left < 0 or top < 0 or left + width > size[2] or top + height > size[3]:
                problems.append("%s: %s reaches out of the window %s" % (where, safe["box"], size))
            for control in (row for row in mine if row["kind"] == "control"):
                if overlaps(safe["box"], control["box"]):
                    problems.append("%s: %s overlaps %s at %s"
                                    % (where, safe["box"], control["name"], control["box"]))
    for problem in problems:
        print(problem)
    print("%d problem(s) in %d rows" % (len(problems), len(rows)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
