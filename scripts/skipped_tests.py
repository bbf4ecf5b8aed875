#!/usr/bin/env python3
"""skipped_tests.py [--accept TEXT] RESULTS.xml...: lists the tests that ctest skipped or left
disabled, with the reason each gave, from ctest's JUnit files (ctest --output-junit). Exits 1 when
there is one, not counting those whose reason begins with TEXT (listed as accepted).

A reason is what the test printed: GoogleTest's message after "Skipped" (GTEST_SKIP() << ...), or
a script's line "SKIPPED: ..." before it exits with its SKIP_RETURN_CODE."""
import os
import sys
import xml.etree.ElementTree as ElementTree


def reason_of(case):
    output = (case.findtext("system-out") or "").splitlines()
    lines = []
    for i, line in enumerate(output):
        if line.startswith("SKIPPED: "):
            lines.append(line[len("SKIPPED: "):])
        elif line.endswith(": Skipped"):
            for following in output[i + 1:]:
                if not following.strip() or following.startswith("[  SKIPPED ]"):
                    break
                lines.append(following.strip())
    if lines:
        return " ".join(lines)
    skipped = case.find("skipped")
    if case.get("status") == "disabled":
        return "disabled in the build"
    return "no reason given (%s)" % (skipped.get("message") if skipped is not None else "?")


def main(arguments):
    accepted = None
    if arguments[:1] == ["--accept"]:
        accepted, arguments = arguments[1], arguments[2:]
    found = 0
    for path in arguments:
        suite = os.path.splitext(os.path.basename(path))[0]
        for case in ElementTree.parse(path).getroot().iter("testcase"):
            if case.get("status") not in ("notrun", "disabled"):
                continue
            reason = reason_of(case)
            note = ""
            if accepted and reason.startswith(accepted):
                note = " (accepted)"
            else:
                found += 1
            print("  %s [%s]: %s%s" % (case.get("name"), suite, reason, note))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
