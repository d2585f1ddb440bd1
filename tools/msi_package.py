#!/usr/bin/env python3
"""Writes an installer package (an SQLite database holding the installer's
tables) from a description in JSON:

    {
      "tables": {
        "Property": [["ProductCode", "{...}"], ["ProductName", "Demo"]],
        "File": [{"File": "readme", "Component_": "Main", "FileName": "README.TXT|readme.txt",
                  "Sequence": 1}]
      },
      "schema": {"Extra": ["Key TEXT PRIMARY KEY", "Value TEXT"]}
    }

Rows are lists in column order or objects by column name. The installer's
tables have the columns the installer documents; "schema" adds others or
replaces one. Every table a package needs exists, empty unless given, except
those named in "omit".

    tools/msi_package.py description.json package.msi
"""
import json
import os
import sqlite3
import sys

SCHEMA = {
    "Property": ["`Property` TEXT PRIMARY KEY", "`Value` TEXT"],
    "Directory": ["`Directory` TEXT PRIMARY KEY", "`Directory_Parent` TEXT", "`DefaultDir` TEXT NOT NULL"],
    "Component": ["`Component` TEXT PRIMARY KEY", "`ComponentId` TEXT", "`Directory_` TEXT NOT NULL",
                  "`Attributes` INTEGER NOT NULL DEFAULT 0", "`Condition` TEXT", "`KeyPath` TEXT"],
    "Feature": ["`Feature` TEXT PRIMARY KEY", "`Feature_Parent` TEXT", "`Title` TEXT", "`Description` TEXT",
                "`Display` INTEGER", "`Level` INTEGER NOT NULL", "`Directory_` TEXT",
                "`Attributes` INTEGER NOT NULL DEFAULT 0"],
    "FeatureComponents": ["`Feature_` TEXT NOT NULL", "`Component_` TEXT NOT NULL",
                          "PRIMARY KEY (`Feature_`, `Component_`)"],
    "File": ["`File` TEXT PRIMARY KEY", "`Component_` TEXT NOT NULL", "`FileName` TEXT NOT NULL",
             "`FileSize` INTEGER NOT NULL DEFAULT 0", "`Version` TEXT", "`Language` TEXT",
             "`Attributes` INTEGER", "`Sequence` INTEGER NOT NULL DEFAULT 0"],
    "Registry": ["`Registry` TEXT PRIMARY KEY", "`Root` INTEGER NOT NULL", "`Key` TEXT NOT NULL", "`Name` TEXT",
                 "`Value` TEXT", "`Component_` TEXT NOT NULL"],
    "InstallExecuteSequence": ["`Action` TEXT PRIMARY KEY", "`Condition` TEXT", "`Sequence` INTEGER"],
}


def columns_of(definition):
    return [d.split("`")[1] for d in definition if d.startswith("`")]


def write_package(description, path):
    schema = dict(SCHEMA)
    schema.update(description.get("schema", {}))
    omitted = set(description.get("omit", []))
    tables = description.get("tables", {})
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    # Small pages keep a package of a few tables small.
    db.execute("PRAGMA page_size = 512")
    for name, definition in schema.items():
        if name in omitted or (name not in SCHEMA and name not in tables):
            continue
        db.execute("CREATE TABLE `%s` (%s)" % (name, ", ".join(definition)))
    for name, rows in tables.items():
        if name in omitted:
            continue
        if name not in schema:
            raise SystemExit("no columns are known for the table %s: give them under \"schema\"" % name)
        columns = columns_of(schema[name])
        for row in rows:
            if isinstance(row, dict):
                unknown = set(row) - set(columns)
                if unknown:
                    raise SystemExit("%s has no column %s" % (name, ", ".join(sorted(unknown))))
                names = list(row)
                values = [row[c] for c in names]
            else:
                names = columns[:len(row)]
                values = row
            db.execute("INSERT INTO `%s` (%s) VALUES (%s)" % (
                name, ", ".join("`%s`" % c for c in names), ", ".join("?" * len(values))), values)
    db.commit()
    db.close()


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        description = json.load(f)
    write_package(description, argv[2])


if __name__ == "__main__":
    main(sys.argv)
