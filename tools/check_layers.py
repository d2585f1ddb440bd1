#!/usr/bin/env python3
"""Fails when a lower layer includes a header of a higher one.

Layers, lowest first: platform -> support library -> skin engine core ->
skinned controls -> shell, controllers and feature windows. The outside
libraries' stand-ins (platform/vrq*) may use the support library.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Include prefix -> layer. An include of "Skin/..." names the skin engine.
LAYER_OF_PREFIX = {
    "Misc": 1,
    "Skin": 2,
    "ImageEngine": 2,
    "UI/Components": 3,
    "UI": 4,
    "Controller": 4,
    "Data": 4,
    "VRQSoap": 4,
    "ClientAPI": 4,
    "Update": 4,
    "Setup": 4,
    "Launcher": 4,
    "Audio": 4,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


def layer_of_include(path):
    best = None
    for prefix, layer in LAYER_OF_PREFIX.items():
        if path == prefix or path.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, layer)
    return best


def layer_of_file(rel):
    parts = rel.split("/")
    if parts[0] == "platform":
        return 1 if len(parts) > 1 and parts[1].startswith("vrq") else 0
    if parts[0] == "src":
        found = layer_of_include("/".join(parts[1:]))
        return found[1] if found else None
    return None


def main():
    errors = []
    for top in ("platform", "src"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".h", ".hpp", ".cpp", ".cc", ".c")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, ROOT)
                own = layer_of_file(rel)
                if own is None:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        found = layer_of_include(m.group(1))
                        if found and found[1] > own:
                            errors.append(f"{rel}:{lineno}: includes {m.group(1)} from a higher layer")
    for e in errors:
        print(e)
    if errors:
        return 1
    print("layering: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
