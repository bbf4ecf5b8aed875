#!/usr/bin/env python3
"""skipped_tests.py [--accept TEXT] RESULTS.xml...: lists the tests that ctest skipped or left
disabled, with the reason each gave, from ctest's JUnit files (ctest --output-junit), and the
GoogleTest cases skipped inside a test that ctest counts as run (a program whose cases run as one
ctest test). Exits 1 when there is one, not counting those whose reason begins with TEXT (listed
as accepted).

A reason is what the test printed: GoogleTest's message after "Skipped" (GTEST_SKIP() << ...), or
a script's line "SKIPPED: ..." before it exits with its SKIP_RETURN_CODE."""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

GTEST_SKIPPED_CASE = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)$")


def gtest_skips(output):
    """The GoogleTest cases skipped in `output`, as (case, reason) pairs."""
    skips, reason = [], []
    for i, line in enumerate(output):
        if line.endswith(": Skipped"):
            reason = []
            for following in output[i + 1:]:
                if not following.strip() or following.startswith("[  SKIPPED ]"):
                    break
                reason.append(following.strip())
        match = GTEST_SKIPPED_CASE.match(line)
        if match:
            skips.append((match.group(1), " ".join(reason) or "no reason given"))
            reason = []
    return skips


def reason_of(case, output):
    if case.get("status") == "disabled":
        return "disabled in the build"
    lines = [line[len("SKIPPED: "):] for line in output if line.startswith("SKIPPED: ")]
    lines += [reason for _, reason in gtest_skips(output)]
    if lines:
        return " ".join(lines)
    skipped = case.find("skipped")
    return "no reason given (%s)" % (skipped.get("message") if skipped is not None else "?")


def main(arguments):
    accepted = None
    if arguments[:1] == ["--accept"]:
        accepted, arguments = arguments[1], arguments[2:]
    found = 0

    def report(name, reason):
        nonlocal found
        note = ""
        if accepted and reason.startswith(accepted):
            note = " (accepted)"
        else:
            found += 1
        print("  %s: %s%s" % (name, reason, note))

    for path in arguments:
        suite = os.path.splitext(os.path.basename(path))[0]
        for case in ElementTree.parse(path).getroot().iter("testcase"):
            output = (case.findtext("system-out") or "").splitlines()
            name = "%s [%s]" % (case.get("name"), suite)
            if case.get("status") in ("notrun", "disabled"):
                report(name, reason_of(case, output))
            else:
                for skipped_case, reason in gtest_skips(output):
                    report("%s, its case %s" % (name, skipped_case), reason)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
