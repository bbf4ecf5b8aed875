#!/usr/bin/env python3
"""Runs scripts/include_layers.py on small source trees and checks what it reports and its exit
status: an include upwards or sideways, or a Windows header in the portable core, fails; includes
downwards, within a folder and of system headers pass."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "include_layers.py")

# (files of the tree, expected status, text expected in the report)
CASES = [
    ({"setup/window/a.cpp": '#include "setup/engine/b.h"\n#include "setup/window/c.h"\n',
      "setup/engine/b.h": '#include "common/bytes/bytes.h"\n#include <string>\n'}, 0, ""),
    ({"common/bytes/bytes.h": '#include "common/format/package_reader.h"\n'}, 1,
     "common/bytes/bytes.h:1: common/bytes includes common/format/package_reader.h, which is not below it"),
    ({"uninstall/main.cpp": '\n#include "setup/engine/installation_run.h"\n'}, 1,
     "uninstall/main.cpp:2: uninstall includes setup/engine/installation_run.h"),
    ({"setup/engine/run.cpp": '#include "ui/win32/application.h"\n'}, 1,
     "setup/engine/run.cpp:1: setup/engine includes ui/win32/application.h"),
    ({"tools/setupkit/pe/pe_image.cpp": '#include "tools/setupkit/input/payload_walk.h"\n'}, 1,
     "tools/setupkit/pe includes tools/setupkit/input/payload_walk.h"),
    ({"common/paths/x.cpp": "#include <windows.h>\n"}, 1,
     "common/paths/x.cpp:1: the portable core includes a Windows header"),
    ({"misc/x.cpp": "int x;\n"}, 0, ""),  # outside the source folders: not read
]


def main():
    failures = 0
    for files, status, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        if run.returncode != status or expected not in run.stdout:
            failures += 1
            print(f"FAIL {sorted(files)}: status {run.returncode} (expected {status}), "
                  f"output:\n{run.stdout}{run.stderr}")
    print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
