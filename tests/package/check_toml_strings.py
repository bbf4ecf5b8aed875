"""check_toml_strings.py DIR: each case<N>.txt of DIR, as bytes, must be what the key caseN of
DIR/strings.toml reads as; and every case has its key."""
import pathlib
import sys
import tomllib

folder = pathlib.Path(sys.argv[1])
table = tomllib.loads((folder / "strings.toml").read_text(encoding="utf-8"))
cases = sorted(folder.glob("case*.txt"))
bad = []
for case in cases:
    want = case.read_bytes().decode("utf-8")
    got = table.get(case.stem)
    if got != want:
        bad.append(f"{case.stem}: read {got!r}, written {want!r}")
if len(table) != len(cases) or not cases:
    bad.append(f"{len(table)} keys for {len(cases)} cases")
print("\n".join(bad) or f"{len(cases)} texts read back as written")
sys.exit(1 if bad else 0)
