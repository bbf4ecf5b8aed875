#!/usr/bin/env python3
"""Runs scripts/skipped_tests.py on small JUnit files like ctest's and checks what it lists and
its exit status: a skip of any kind fails the run unless its reason is the accepted one."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "skipped_tests.py")

GTEST_SKIP_INSIDE = """<testcase name="win.window_tests" status="run"><system-out>[ RUN      ] Form1.A
[       OK ] Form1.A (3 ms)
[ RUN      ] Form1.B
/x/form1_test.cpp:275: Skipped
needs code page 936 or 950, not 1252
[  SKIPPED ] Form1.B (1 ms)
</system-out></testcase>"""
SCRIPT_SKIP = """<testcase name="setupkit.command_line" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>
<system-out>built
SKIPPED: no 64-bit Wine here
</system-out></testcase>"""
DISABLED = """<testcase name="e2e.later" status="disabled"><system-out></system-out></testcase>"""
SILENT_SKIP = """<testcase name="e2e.silent" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/><system-out></system-out></testcase>"""
PASSED = """<testcase name="unit.Ok" status="run"><system-out>[  PASSED  ] 1 test.</system-out></testcase>"""

# (cases, extra arguments, expected status, lines expected in the listing)
CASES = [
    ([PASSED], [], 0, []),
    ([PASSED, GTEST_SKIP_INSIDE], [], 1,
     ["win.window_tests [r], its case Form1.B: needs code page 936 or 950, not 1252"]),
    ([SCRIPT_SKIP], [], 1, ["setupkit.command_line [r]: no 64-bit Wine here"]),
    ([DISABLED], [], 1, ["e2e.later [r]: disabled in the build"]),
    ([SILENT_SKIP], [], 1, ["e2e.silent [r]: no reason given (SKIP_RETURN_CODE=77)"]),
    ([SCRIPT_SKIP], ["--accept", "no 64-bit"], 0,
     ["setupkit.command_line [r]: no 64-bit Wine here (accepted)"]),
    ([SCRIPT_SKIP, GTEST_SKIP_INSIDE], ["--accept", "no 64-bit"], 1,
     ["setupkit.command_line [r]: no 64-bit Wine here (accepted)",
      "win.window_tests [r], its case Form1.B: needs code page 936 or 950, not 1252"]),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "r.xml")
        for cases, extra, status, lines in CASES:
            with open(path, "w", encoding="utf-8") as junit:
                junit.write("<testsuite>%s</testsuite>" % "".join(cases))
            run = subprocess.run([sys.executable, SCRIPT] + extra + [path],
                                 capture_output=True, text=True)
            listed = [line.strip() for line in run.stdout.splitlines()]
            if run.returncode != status or listed != lines:
                failures += 1
                print("FAILED for %s %s: status %d, listed %r; expected %d, %r"
                      % ([c.split('"')[1] for c in cases], extra, run.returncode, listed,
                         status, lines))
    print("%d of %d cases failed" % (failures, len(CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
