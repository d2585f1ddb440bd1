#!/usr/bin/env python3
"""Makes build/bin/setup: the bare setup program with its payloads appended
as "BINARY" resources.

The payloads come from the build's own installation, staged (stripped) with
`cmake --install` in the build tree:
  130 SetupFiles.zip  the product package "Corvane Orvelle.msi" (one file
                      row per staged file), one transform per culture, the
                      setup files of resources/setup (Screens.ini stored as
                      screens.ini), the culture folders, and the libraries
                      Setup loads (the installer msi.dll and ShFolder.dll),
                      so that it needs nothing beside it
  131 VRQFiles.zip    the staged installation itself
  133, 134            the stand-in of the Windows Installer redistributable
  137 msxml3usa.msi   registers the SAX reader class
  138 ISScript8.msi   the script engine's product
"""
import argparse
import configparser
import os
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msi_package  # noqa: E402

PRODUCT_CODE = "{3C5E7A91-2B4D-4F6A-9C8E-1D2F3A4B5C6D}"
ISSCRIPT_CODE = "{790EC520-CCCC-4810-A0FE-061633204CE4}"
MSXML_CODE = "{5A6B7C8D-9E0F-4A1B-8C2D-3E4F5A6B7C8D}"
SAX_READER = "CLSID\\{079AA557-4A18-424A-8EEE-E39F0A8D41B9}\\InprocServer32"
# Windows language ids of the cultures, for the transforms.
LANGUAGE_IDS = {"de": 1031, "en": 1033, "es_ES": 3082, "fr": 1036, "ja_JP": 1041, "ko": 1042, "pt": 2070,
                "ru": 1049, "zh": 2052, "zh_CN": 2052}
# Installed files of this size or more (the programs and the voice library,
# nine tenths of the installation's bytes, which deflate shrinks by about
# 2.5 times) are stored in the payload rather than deflated: inflating them
# was the largest part of a silent install's time, and Setup reads a stored
# entry straight from its own file.
STORED_FROM_BYTES = 1 << 20
# The earliest time a zip entry can hold.
EARLIEST_TIME = (1980, 1, 1, 0, 0, 0)


def stage(build, cmake, folder):
    shutil.rmtree(folder, ignore_errors=True)
    # Stripped: what a person installs carries no debugging information, which
    # would be most of the payload.
    subprocess.run([cmake, "--install", build, "--prefix", folder, "--strip"], check=True, stdout=subprocess.DEVNULL)


def staged_files(folder):
    """Relative paths of every file below the folder, in a stable order."""
    out = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            out.append(os.path.relpath(os.path.join(root, name), folder))
    return out


def entry_time(source):
    """The file's modification time as an entry records it: local standard
    time, which is how Setup reads an entry's time back (without daylight
    saving), so that an installed file keeps the date of the file shipped."""
    fields = time.gmtime(int(os.stat(source).st_mtime) - time.timezone)[:6]
    return max(fields, EARLIEST_TIME)


def write_zip(path, entries, stored=()):
    """entries: (name in the zip, file on disk); those named in `stored` are
    stored as they are, the rest deflated. Stable bytes for equal inputs (the
    files' contents, modes and dates)."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, source in entries:
            info = zipfile.ZipInfo(name.replace(os.sep, "/"), entry_time(source))
            info.compress_type = zipfile.ZIP_STORED if name in stored else zipfile.ZIP_DEFLATED
            info.external_attr = (os.stat(source).st_mode & 0o777) << 16
            with open(source, "rb") as f:
                z.writestr(info, f.read())


def product_description(stage_folder, files):
    directories = [["TARGETDIR", None, "SourceDir"], ["INSTALLDIR", "TARGETDIR", "Corvane Orvelle:."]]
    folder_ids = {"": "INSTALLDIR"}
    components = []
    links = []
    file_rows = []

    def folder_id(folder):
        if folder in folder_ids:
            return folder_ids[folder]
        parent, name = os.path.split(folder)
        parent_id = folder_id(parent)
        ident = "D%d" % len(folder_ids)
        folder_ids[folder] = ident
        directories.append([ident, parent_id, name])
        return ident

    component_of = {}
    for sequence, relative in enumerate(files, 1):
        folder = os.path.dirname(relative)
        directory = folder_id(folder)
        if directory not in component_of:
            component = "C%d" % (len(component_of) + 1)
            component_of[directory] = component
            components.append([component, None, directory, 0, None, None])
            links.append(["Complete", component])
        size = os.path.getsize(os.path.join(stage_folder, relative))
        file_rows.append(["F%d" % sequence, component_of[directory], os.path.basename(relative), size, None, None, 0,
                          sequence])
    # The optional desktop and start-up entries.
    directories += [["DesktopFolder", None, "Desktop:."], ["StartupFolder", None, "Autostart:."]]
    components += [["DesktopEntry", None, "DesktopFolder", 0, 'ADDCHECK="1"', None],
                   ["StartupEntry", None, "StartupFolder", 0, 'AUTOCHECK="1"', None]]
    links += [["Complete", "DesktopEntry"], ["Complete", "StartupEntry"]]
    file_rows += [["DesktopFile", "DesktopEntry", "corvane-orvelle.desktop", 0, None, None, 0, len(files) + 1],
                  ["StartupFile", "StartupEntry", "corvane-orvelle-autostart.desktop", 0, None, None, 0,
                   len(files) + 2]]
    return {"tables": {
        "Property": [["ProductCode", PRODUCT_CODE], ["ProductName", "Corvane Orvelle"], ["ProductVersion", "1.0.0"],
                     ["ProductLanguage", "1033"], ["Manufacturer", "Corvane"], ["ADDCHECK", "0"],
                     ["AUTOCHECK", "0"], ["OPCHECK", "1"],
                     # Setup unpacks the files into its private folder for the run alone: the
                     # installer moves them into place.
                     ["TemporarySource", "1"]],
        "Directory": directories,
        "Component": components,
        "Feature": [{"Feature": "Complete", "Level": 1}],
        "FeatureComponents": links,
        "File": file_rows,
        "Registry": [["InstallPath", 1, "Software\\Corvane\\Corvane Orvelle", "InstallPath", "[INSTALLDIR]",
                      "C1"]],
    }}


def cultures(setup_files):
    icf = configparser.ConfigParser(interpolation=None)
    icf.optionxform = str
    icf.read(os.path.join(setup_files, "standard.icf"), encoding="utf-8")
    return [c.strip() for c in icf.get("skininfo", "languages", fallback="en").split(",")]


def main():
    parser = argparse.ArgumentParser()
    for option in ("build", "cmake", "stage", "work", "setup-files", "program", "instmsi", "resources-tool",
                   "output"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--strip", default="")
    args = parser.parse_args()

    stage(args.build, args.cmake, args.stage)
    files = staged_files(args.stage)
    work = args.work
    shutil.rmtree(work, ignore_errors=True)
    setup_folder = os.path.join(work, "setup-files")
    os.makedirs(setup_folder)

    # Largest first: Setup's two readers each take the next entry, so the
    # client program starts at once and the small files even out the end.
    by_size = sorted(files, key=lambda f: -os.path.getsize(os.path.join(args.stage, f)))
    stored = {f for f in files if os.path.getsize(os.path.join(args.stage, f)) >= STORED_FROM_BYTES}
    write_zip(os.path.join(work, "VRQFiles.zip"), [(f, os.path.join(args.stage, f)) for f in by_size], stored)

    msi_package.write_package(product_description(args.stage, files), os.path.join(setup_folder,
                                                                                  "Corvane Orvelle.msi"))
    codes = cultures(args.setup_files)
    for code in codes:
        msi_package.write_package({"tables": {"Property": [["ProductLanguage", str(LANGUAGE_IDS.get(code, 1033))]]},
                                   "omit": [t for t in msi_package.SCHEMA if t != "Property"]},
                                  os.path.join(setup_folder, code + ".mst"))
    entries = []
    for root, dirs, names in os.walk(args.setup_files):
        dirs.sort()
        for name in sorted(names):
            source = os.path.join(root, name)
            relative = os.path.relpath(source, args.setup_files)
            # Stored in lower case, as shipped; found whatever its case.
            entries.append(("screens.ini" if relative == "Screens.ini" else relative, source))
    english = os.path.join(args.setup_files, "en")
    for code in codes:
        for document in ("LICENSE.rtf", "INFORMATION.rtf"):
            if not os.path.exists(os.path.join(args.setup_files, code, document)):
                entries.append((code + "/" + document, os.path.join(english, document)))
    # Setup loads these from its setup files' folder, wherever it was copied.
    shutil.copy2(os.path.join(args.stage, "lib", "msi.dll"), os.path.join(setup_folder, "msi.dll"))
    shutil.copy2(os.path.join(args.build, "lib", "ShFolder.dll"), os.path.join(setup_folder, "ShFolder.dll"))
    if args.strip:
        subprocess.run([args.strip, "--strip-unneeded", os.path.join(setup_folder, "ShFolder.dll")], check=True)
    for name in sorted(os.listdir(setup_folder)):
        entries.append((name, os.path.join(setup_folder, name)))
    write_zip(os.path.join(work, "SetupFiles.zip"), entries)

    msi_package.write_package({"tables": {"Property": [["ProductCode", ISSCRIPT_CODE],
                                                       ["ProductName", "InstallScript 8 engine"],
                                                       ["ProductVersion", "8.0"]]}},
                              os.path.join(work, "ISScript8.msi"))
    msi_package.write_package({"tables": {
        "Property": [["ProductCode", MSXML_CODE], ["ProductName", "MSXML 3"], ["ProductVersion", "3.0"]],
        "Directory": [["TARGETDIR", None, "SourceDir"]],
        "Component": [["Reader", None, "TARGETDIR", 0, None, None]],
        "Feature": [{"Feature": "Complete", "Level": 1}],
        "FeatureComponents": [["Complete", "Reader"]],
        "Registry": [["SaxReader", 0, SAX_READER, None, "msxml3.dll", "Reader"]]}},
        os.path.join(work, "msxml3usa.msi"))

    temporary = args.output + ".new"
    shutil.copyfile(args.program, temporary)
    resources = {130: os.path.join(work, "SetupFiles.zip"), 131: os.path.join(work, "VRQFiles.zip"),
                 133: args.instmsi, 134: args.instmsi, 137: os.path.join(work, "msxml3usa.msi"),
                 138: os.path.join(work, "ISScript8.msi")}
    subprocess.run([args.resources_tool, temporary] + ["%d=%s" % item for item in sorted(resources.items())],
                   check=True)
    os.chmod(temporary, 0o755)
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
