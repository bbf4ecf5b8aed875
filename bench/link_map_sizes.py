#!/usr/bin/env python3
"""Bytes per archive in a GNU ld link map (-Wl,-Map=FILE), largest first.

Sums the sizes of the input sections the linker kept, by the archive they came from (an object
file given on the command line counts under its own name), split into code (.text), read-only
and writable data (.rdata, .data, .bss, .tls, ...) and unwind tables (.eh_frame), so that a
change of build flags or of one call shows where the program's bytes went. Sections the linker
discarded (--gc-sections) are listed before the memory map and are not counted. Not a test.

    python3 bench/link_map_sizes.py MAP                 bytes per archive
    python3 bench/link_map_sizes.py MAP --members NAME  bytes per member of the archive NAME
                                                        (e.g. libstdc++.a), largest first
    python3 bench/link_map_sizes.py MAP --top N         only the N largest rows
The figures are section sizes before the file's alignment, so their sum is a little below the
file's size; the resource section (.rsrc) is left out, and so are the debugging sections
(.debug_*) that the runtime's archives bring into an unstripped link and -s strips.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

# An input section line: " .text$name  0xADDRESS  0xSIZE  FILE"; a long section name puts the
# address, size and file on the next line, indented.
SECTION = re.compile(r"^ (\.[^\s]+|COMMON)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(.+))?$")
CONTINUATION = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(.+)$")
OUTPUT_SECTION = re.compile(r"^(\.[^\s]+)\s")
ARCHIVE_MEMBER = re.compile(r"^(.*?)\(([^()]+)\)$")

COLUMNS = ("code", "data", "unwind")


def column_of(output_section):
    if output_section == ".text":
        return "code"
    if output_section.startswith(".eh_fram"):
        return "unwind"
    return "data"


def origin_of(path):
    """The archive's file name and the member's, or the object file's name twice."""
    match = ARCHIVE_MEMBER.match(path)
    if match:
        return os.path.basename(match.group(1)), match.group(2)
    return os.path.basename(path), os.path.basename(path)


def read_sections(lines):
    """Yields (output section, input file, size) for every kept input section."""
    in_map = False
    output = None
    pending = False
    for line in lines:
        line = line.rstrip("\n")
        if not in_map:
            in_map = line.startswith("Linker script and memory map")
            continue
        if line.startswith("/DISCARD/"):
            output = None
            continue
        head = OUTPUT_SECTION.match(line)
        if head:
            output = head.group(1)
            pending = False
            continue
        if output is None or output == ".rsrc" or output.startswith(".debug"):
            continue
        if pending:
            pending = False
            cont = CONTINUATION.match(line)
            if cont and not cont.group(3).startswith(("0x", "*")):
                yield output, cont.group(3).strip(), int(cont.group(2), 16)
            continue
        match = SECTION.match(line)
        if not match:
            continue
        if match.group(2) is None:
            pending = True
            continue
        yield output, match.group(4).strip(), int(match.group(3), 16)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map")
    parser.add_argument("--members", metavar="ARCHIVE")
    parser.add_argument("--top", type=int, default=0)
    args = parser.parse_args()
    try:
        with open(args.map, encoding="utf-8", errors="replace") as stream:
            sections = list(read_sections(stream))
    except OSError as error:
        sys.exit(f"{args.map}: {error.strerror}")
    if not sections:
        sys.exit(f"{args.map}: no memory map in it (link with -Wl,-Map=FILE)")

    rows = defaultdict(lambda: dict.fromkeys(COLUMNS, 0))
    for output, path, size in sections:
        archive, member = origin_of(path)
        if args.members:
            if archive != args.members:
                continue
            key = member
        else:
            key = archive
        rows[key][column_of(output)] += size
    if args.members and not rows:
        sys.exit(f"{args.map}: nothing kept from {args.members}")

    ordered = sorted(rows.items(), key=lambda item: -sum(item[1].values()))
    if args.top:
        ordered = ordered[: args.top]
    print(f"{'':40} {'total':>9} {'code':>9} {'data':>9} {'unwind':>9}")
    totals = dict.fromkeys(COLUMNS, 0)
    for key, sizes in ordered:
        for column in COLUMNS:
            totals[column] += sizes[column]
        print(f"{key[:40]:40} {sum(sizes.values()):9} " + " ".join(f"{sizes[c]:9}" for c in COLUMNS))
    print(f"{'(sum of the rows above)':40} {sum(totals.values()):9} "
          + " ".join(f"{totals[c]:9}" for c in COLUMNS))


if __name__ == "__main__":
    main()
