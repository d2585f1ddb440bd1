#!/usr/bin/env python3
"""Every text key the program's code names has an English text.

A key without one reaches the screen as the key itself. The code names
its keys as wide literals in capitals with underscores (L"MAINWINDOW_...");
the English table is resources/lang/Strings.en.properties (with
Strings.default.properties, read under every language), and Setup's
(src/Setup) is resources/setup/strings.en.properties. A key meant to
have no text (it shows as itself) is named in the table on a comment line
"# no text: KEY".
Exit status 1 and the missing keys with where they are named, else 0.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
key = re.compile(r'L"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)"')



def read_table(relative):
    keys = set()
    for line in (root / relative).read_text(encoding="utf-8", errors="replace").splitlines():
        line = line.strip()
        if line.startswith("# no text:"):
            keys.add(line[len("# no text:"):].strip())
        elif line and not line.startswith(("#", "!")) and "=" in line:
            keys.add(line.split("=", 1)[0].strip())
    return keys


# The default table is read under every language, so its keys have a text too.
client_table = read_table("resources/lang/Strings.en.properties") | read_table("resources/lang/Strings.default.properties")
setup_table = read_table("resources/setup/strings.en.properties")

missing = {}
for path in sorted((root / "src").rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    table = setup_table if (root / "src/Setup") in path.parents else client_table
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        for name in key.findall(line):
            if name not in table:
                missing.setdefault(name, f"{path.relative_to(root)}:{number}")

for name, where in sorted(missing.items()):
    print(f"{name} has no English text (named at {where})")
sys.exit(1 if missing else 0)
