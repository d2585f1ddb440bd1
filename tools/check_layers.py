#!/usr/bin/env python3
"""Fails when a lower layer includes a header of a higher one.

Layers, lowest first: platform/ (the operating system's stand-ins and the
voice engine) -> support library (src/Misc, src/Hxr) -> Ferrow (src/Audio)
-> the outside libraries' stand-ins (outside/: vrqdata, vrqnetwork, vrqmisc,
vrqimport) -> skin engine (src/ImageEngine, src/Skin) -> skinned controls
(src/Controls) -> view kit, controllers, feature windows and shell -> the
program (src/Quenby). An include is judged by the header it names ("Skin/..."
names the skin engine, <vrqdata/...> the outside libraries); a relative one
("../UI/...") by the file it lands on.

The skin engine and the controls sit on the outside libraries but use only
what OUTSIDE_USED names of them; from the view kit up, any of them.

Ferrow is reached from above only by the network library's stand-in, through
Ferrow's export header; Ferrow and the client (everything above the outside
libraries) never include each other.

Within the top layer the UI is ordered as well (UI_ORDER): the shell above
the feature windows, above the controllers (the whiteboard's model beneath
them), above the dialogs, above the views, above the UI support. The
controllers' feature folders are ordered among themselves (CONTROLLER_ORDER):
a folder includes only the folders below it. A feature
window that receives the data model's state through its controller
(MODEL_THROUGH_CONTROLLER) never asks a data singleton of that state for it.

Within platform/, the modules are ordered too (PLATFORM_BELOW): a module
includes only the headers of the modules below it. A module's headers are
what its include/ folder holds: each sub-folder (<win/...>) and each file at
its top (<windows.h>) names that module.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PLATFORM, SUPPORT, FERROW, OUTSIDE, SKIN_ENGINE, CONTROLS, TOP_LAYER, PROGRAM = range(8)

# The outside libraries; a folder of outside/ not listed here is one too.
OUTSIDE_LIBRARIES = ("vrqdata", "vrqnetwork", "vrqmisc", "vrqimport")

# Include prefix -> layer. An include of "Skin/..." names the skin engine.
LAYER_OF_PREFIX = {
    "Misc": SUPPORT,
    "Hxr": SUPPORT,
    "Audio": FERROW,
    **{library: OUTSIDE for library in OUTSIDE_LIBRARIES},
    "Skin": SKIN_ENGINE,
    "ImageEngine": SKIN_ENGINE,
    "Controls": CONTROLS,
    "ViewKit": TOP_LAYER,
    "UI": TOP_LAYER,
    "Controller": TOP_LAYER,
    "WhiteboardModel": TOP_LAYER,
    "VRQSoap": TOP_LAYER,
    "ClientAPI": TOP_LAYER,
    "Update": TOP_LAYER,
    "Setup": TOP_LAYER,
    "Launcher": TOP_LAYER,
    "Shell": TOP_LAYER,
    "Quenby": PROGRAM,
}
LAYER_NAMES = {SKIN_ENGINE: "the skin engine", CONTROLS: "the controls"}

# What the layers between the outside libraries and the view kit use of
# them: the skin engine reads its files through vrqmisc; the controls run
# vrqmisc's commands and show the network library's presence state, a value
# they are handed, and never talk to the network or the data model.
OUTSIDE_USED = {
    SKIN_ENGINE: ("vrqmisc",),
    CONTROLS: ("vrqmisc", "vrqnetwork/PresenceStatusInfo.h"),
}

# Inside the top layer: include prefix -> rank; a file includes nothing of a
# higher rank. Folders of feature windows not listed take the feature rank.
UI_SUPPORT, UI_VIEWS, UI_DIALOGS, CONTROLLERS, FEATURE_WINDOWS, SHELL = range(6)
UI_ORDER = {
    "ViewKit/Support": UI_SUPPORT,
    "WhiteboardModel": UI_SUPPORT,
    "VRQSoap": UI_SUPPORT,
    "Update": UI_SUPPORT,
    "ViewKit/Views": UI_VIEWS,
    "ViewKit/Dialogs": UI_DIALOGS,
    "Controller": CONTROLLERS,
    "UI": FEATURE_WINDOWS,
    "ClientAPI": FEATURE_WINDOWS,
    "Shell": SHELL,
}
# The controllers' feature folders, lowest first: Controller/<Feature>
# includes only the folders before it. The session router sits at the bottom
# with the faces it asks of the sessions (their calls, messages and the park
# list), so that it includes none of them.
CONTROLLER_ORDER = ("Context", "SessionRouting", "SignIn", "Contacts", "Presence", "Directory", "Devices", "Calls",
                    "IM", "CallLogs", "Whiteboard", "Share", "Session", "MainWindow", "Wizards", "AdvancedUser")

# Ferrow lies beneath the outside libraries: it and the client never include
# each other. The one arrow into it from above: the network library's
# stand-in carries the calls' media through Ferrow's export header, and
# through nothing else.
FERROW_EXPORTS = "Audio/RtpApi.h"
FERROW_CALLERS = ("outside/vrqnetwork/",)
# The one arrow from the outside libraries into the client: the network
# library builds the client API's events and takes its records, so its
# stand-in includes the event sink's header (which brings the schema's
# classes), and nothing else of the client.
CLIENT_API_EXPORTS = "VRQSoap/IEventDispatchIF.h"
CLIENT_API_CALLERS = ("outside/vrqnetwork/",)

# Folders whose windows are told the model's state by their controller, and
# the data singletons that hold that state.
MODEL_THROUGH_CONTROLLER = ("src/UI/BuddyList", "src/UI/MainWindow")
# Files there whose own work is to read that state: the tray icon and the
# status menu show the user's presence, the displays the connection and the
# presence lists' state, and the window joins the status manager's list.
MODEL_READ_BY_VIEW = ("src/UI/MainWindow/SystrayIcon.cpp", "src/UI/MainWindow/PresenceStatusMenu.cpp",
                      "src/UI/MainWindow/MainWindow.cpp", "src/UI/MainWindow/MainWindowListeners.cpp",
                      "src/UI/MainWindow/MainWindowDisplays.cpp", "src/UI/MainWindow/MainWindowDisplayWindow.cpp")
MODEL_SINGLETONS = ("Directory", "UserStatusManager", "PresenceSubscriptionManager",
                    "PresenceAuthorizationManager", "ConnectionManager", "SessionLog")
SINGLETON_CALL = re.compile(r"\b(" + "|".join(MODEL_SINGLETONS) + r")::(instance|getInstance)\s*\(")

# The calls of the run's managers (`X::instance()`) per folder: a folder's
# figure may fall, never rise. Code takes what it needs at construction, from
# whoever makes it; a fall is written down here so that it stays.
INSTANCE_CALL = re.compile(r"\b[A-Za-z_0-9]+::instance\(\)")
INSTANCE_CALLS_FILE = os.path.join("tools", "instance_calls.txt")
INSTANCE_CALLS_HEADER = """# Calls of the run's managers (X::instance()) per folder, checked by
# tools/check_layers.py: a figure may fall, never rise. After a fall, write
# the figures anew: tools/check_layers.py . --instance-calls > tools/instance_calls.txt
"""
# Folders counted three deep (one count per feature); the rest two deep.
INSTANCE_FEATURE_FOLDERS = ("src/Controller/", "src/UI/", "src/ViewKit/")


def instance_folder(rel):
    parts = rel.split("/")
    depth = 3 if rel.startswith(INSTANCE_FEATURE_FOLDERS) else 2
    return "/".join(parts[:depth]) if len(parts) > depth else "/".join(parts[:-1])


def read_instance_calls(path):
    figures = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                count, folder = line.split()
                figures[folder] = int(count)
    return figures


def check_instance_calls(counted, errors):
    path = os.path.join(ROOT, INSTANCE_CALLS_FILE)
    if not os.path.exists(path):
        return
    allowed = read_instance_calls(path)
    for folder in sorted(set(counted) | set(allowed)):
        have, may = counted.get(folder, 0), allowed.get(folder, 0)
        if have > may:
            errors.append(f"{folder}: {have} calls of X::instance(), {may} allowed "
                          f"({INSTANCE_CALLS_FILE}): take what is needed at construction instead")
        elif have < may:
            errors.append(f"{folder}: {have} calls of X::instance(), fewer than the {may} "
                          f"of {INSTANCE_CALLS_FILE}: lower its figure there to {have}")


# Platform module -> the modules directly below it that it may include (the
# order is transitive). kernel < gdi < win < controls < display < mfc; xml,
# http and com sit on the kernel, html on win (the clipboard); win also uses com (accessible
# objects of windows). The outside libraries'
# stand-ins sit on top and may use any module.
PLATFORM_BELOW = {
    "kernel": [],
    "gdi": ["kernel"],
    "win": ["gdi", "com"],
    "controls": ["win"],
    "display": ["controls"],
    "mfc": ["display"],
    "com": ["kernel"],
    "xml": ["com"],
    "http": ["kernel"],
    "html": ["win"],
    "crypt": ["kernel"],
    "netcfg": ["com"],
    "difx": ["netcfg"],
    "cryptui": ["mfc", "crypt"],
    "power": ["kernel"],
    "msi": ["kernel"],
}
OUTSIDE_STANDINS = ("vrq", "voiceengine")

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")


def longest_prefix(table, path):
    """(prefix, value) of the longest prefix of table that path lies under."""
    best = None
    for prefix, value in table.items():
        if path == prefix or path.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, value)
    return best


def layer_of_include(path):
    return longest_prefix(LAYER_OF_PREFIX, path)


def layer_of_file(rel):
    parts = rel.split("/")
    if parts[0] == "platform":
        return PLATFORM
    if parts[0] == "outside":
        return OUTSIDE
    if parts[0] == "src":
        found = layer_of_include("/".join(parts[1:]))
        return found[1] if found else None
    return None


def ui_rank(path):
    return longest_prefix(UI_ORDER, path)


def check_top_layer_include(rel, path):
    """The UI order, for a file of the top layer."""
    found = layer_of_include(path)
    if found is None or found[1] != TOP_LAYER:
        return None
    own_path = rel[len("src/"):]
    own, target = ui_rank(own_path), ui_rank(path)
    if own and target and target[1] > own[1]:
        return f"includes {path} from a higher UI layer ({target[0]} above {own[0]})"
    return check_controller_include(own_path, path)


def controller_folder(path):
    """The feature folder of a path under Controller/, else None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "Controller" else None


def check_controller_include(own_path, path):
    """The order of the controllers' feature folders."""
    own, target = controller_folder(own_path), controller_folder(path)
    if own is None or target is None or own == target:
        return None
    for folder in (own, target):
        if folder not in CONTROLLER_ORDER:
            return f"Controller/{folder}: no place in the controller order (add it to CONTROLLER_ORDER in {__file__})"
    if CONTROLLER_ORDER.index(target) > CONTROLLER_ORDER.index(own):
        return f"includes {path} from a higher controller folder (Controller/{target} above Controller/{own})"
    return None


def resolve_relative(rel, path):
    """The include a relative path stands for, judged by where it lands:
    "../UI/X.h" from src/Shell/ names "UI/X.h", one into an outside library
    or a platform module names that module's header. Other paths as written."""
    if not (path.startswith("./") or path.startswith("../") or "/../" in path or "/./" in path):
        return path
    landed = os.path.normpath(os.path.join(os.path.dirname(rel), path)).replace(os.sep, "/").split("/")
    if landed[0] == "src":
        return "/".join(landed[1:])
    if landed[0] in ("outside", "platform") and len(landed) > 2:
        # A module's include/ folder holds its headers by their names; any
        # other file of the module stands for the module itself.
        return "/".join(landed[3:] if landed[2] == "include" else landed[1:])
    return path


def check_layer_include(rel, own, path):
    """The order of the layers, Ferrow's place and the outside libraries'
    use, for `rel` of layer `own` including `path`; None when allowed."""
    found = layer_of_include(path)
    if found is None:
        return None
    target = found[1]
    own_ferrow = own == FERROW and rel.startswith("src/")
    client = rel.startswith("src/") and max(own, target) > OUTSIDE
    if client and own_ferrow != (target == FERROW):
        return f"includes {path}: Ferrow and the client never include each other"
    if target > own and not (path == CLIENT_API_EXPORTS and rel.startswith(CLIENT_API_CALLERS)):
        return f"includes {path} from a higher layer"
    if target == FERROW and not own_ferrow and not (path == FERROW_EXPORTS and rel.startswith(FERROW_CALLERS)):
        return f"includes {path}: Ferrow is reached only through {FERROW_EXPORTS}, by {', '.join(FERROW_CALLERS)}"
    used = OUTSIDE_USED.get(own)
    if target == OUTSIDE and used is not None and longest_prefix(dict.fromkeys(used), path) is None:
        return f"includes {path}: of the outside libraries, {LAYER_NAMES[own]} may use only {', '.join(used)}"
    if own == TOP_LAYER:
        return check_top_layer_include(rel, path)
    return None


def is_standin(module):
    return module.startswith(OUTSIDE_STANDINS)


# Module -> the top folder that holds it (platform/ or outside/).
MODULE_TOP = {}


def platform_modules():
    found = []
    for top in ("platform", "outside"):
        base = os.path.join(ROOT, top)
        if not os.path.isdir(base):
            continue
        for n in sorted(os.listdir(base)):
            if os.path.isdir(os.path.join(base, n)):
                MODULE_TOP[n] = top
                found.append(n)
    return sorted(found)


def module_of_header_names(modules, errors):
    """First component of an include path -> the platform module that owns it."""
    owner = {}
    for module in modules:
        include = os.path.join(ROOT, MODULE_TOP[module], module, "include")
        if not os.path.isdir(include):
            continue
        for name in os.listdir(include):
            if name in owner and owner[name] != module:
                errors.append(f"{MODULE_TOP[module]}/{module}/include/{name}: also a header of {MODULE_TOP[owner[name]]}/{owner[name]}")
            owner[name] = module
    return owner


def allowed_below(modules, errors):
    """Module -> every module it may include, its own included."""
    allowed = {}

    def below(module, seen):
        if module in allowed:
            return allowed[module]
        if module in seen:
            errors.append(f"platform order: a cycle through {module}")
            return set()
        found = {module}
        for lower in PLATFORM_BELOW.get(module, []):
            found |= below(lower, seen | {module})
        allowed[module] = found
        return found

    for module in modules:
        if is_standin(module):
            allowed[module] = set(modules)
        elif module not in PLATFORM_BELOW:
            errors.append(f"platform/{module}: no place in the module order (add it to PLATFORM_BELOW in {__file__})")
            allowed[module] = set(modules)
        else:
            below(module, frozenset())
    return allowed


def check_platform_include(rel, full, quote, path, owner, allowed):
    parts = rel.split("/")
    module = parts[1]
    # A quoted include found beside the file is the module's own.
    if quote == '"' and os.path.exists(os.path.join(os.path.dirname(full), path)):
        return None
    target = owner.get(path.split("/")[0])
    if target is None or target in allowed[module]:
        return None
    return f"includes {path} of {MODULE_TOP[target]}/{target}, which is not below {MODULE_TOP[module]}/{module}"


# The enabled-feature bits have one definition, VRQ::Data::ServicePackage::Feature;
# a copy of a bit elsewhere drifts from it unseen. Caught: a k-constant named
# for a feature given a number, and a feature word masked with a number.
FEATURE_BITS_HOME = "outside/vrqdata/include/vrqdata/ServicePackage.h"
_NUMBER = r"(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*"
_FEATURE_WORD = r"(?:\b(?:get)?[eE]nabledFeatures\(\)|\bgetAllowedFeatures\(\)|\bgetFeatures\(\)|\bfeatures\w*)"
FEATURE_CONSTANT = re.compile(r"\bk\w*Features?(?:Bits?)?\s*=\s*" + _NUMBER)
FEATURE_WORD_MASK = re.compile(
    _FEATURE_WORD + r"\s*&=?\s*~?\(*\s*" + _NUMBER + r"|\b" + _NUMBER + r"\s*\)*\s*&\s*" + _FEATURE_WORD)


def feature_mask_problem(rel, line):
    """A feature bit defined or masked outside the service package, on one line."""
    if rel == FEATURE_BITS_HOME or not rel.startswith(("src/", "outside/")):
        return None
    code = line.split("//")[0]
    if FEATURE_CONSTANT.search(code) or FEATURE_WORD_MASK.search(code):
        return "a local feature mask; use VRQ::Data::ServicePackage's feature bits"
    return None


def main(argv):
    # A tree other than this checkout's may be named (the layering's own test plants faults in one).
    global ROOT
    if len(argv) > 1:
        ROOT = os.path.abspath(argv[1])
    errors = []
    modules = platform_modules()
    for module in modules:
        if MODULE_TOP[module] == "outside":
            LAYER_OF_PREFIX.setdefault(module, OUTSIDE)
    owner = module_of_header_names(modules, errors)
    allowed = allowed_below(modules, errors)
    instance_calls = {}
    for top in ("platform", "outside", "src"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, ROOT)
                own = layer_of_file(rel)
                if own is None and top == "platform":
                    continue
                in_platform = top in ("platform", "outside") and rel.count("/") >= 2
                model_view = (rel.startswith(tuple(d + "/" for d in MODEL_THROUGH_CONTROLLER))
                              and rel not in MODEL_READ_BY_VIEW)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        calls = len(INSTANCE_CALL.findall(line.split("//")[0]))
                        if calls:
                            folder = instance_folder(rel)
                            instance_calls[folder] = instance_calls.get(folder, 0) + calls
                        mask = feature_mask_problem(rel, line)
                        if mask:
                            errors.append(f"{rel}:{lineno}: {mask}")
                        if own is None:
                            continue
                        if model_view:
                            call = SINGLETON_CALL.search(line.split("//")[0])
                            if call:
                                errors.append(f"{rel}:{lineno}: asks {call.group(1)} for the model's state; "
                                              "its controller tells the window")
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        quote, written = m.group(1), m.group(2)
                        path = resolve_relative(rel, written)
                        if path != written:
                            # Found by where it lands, not beside the file.
                            quote = "<"
                        problem = check_layer_include(rel, own, path)
                        if problem is None and in_platform:
                            problem = check_platform_include(rel, full, quote, path, owner, allowed)
                        if problem:
                            errors.append(f"{rel}:{lineno}: {problem}")
    check_instance_calls(instance_calls, errors)
    if len(argv) > 2 and argv[2] == "--instance-calls":
        print(INSTANCE_CALLS_HEADER, end="")
        for folder in sorted(instance_calls):
            print(f"{instance_calls[folder]} {folder}")
        return 0
    for e in errors:
        print(e)
    if errors:
        return 1
    print("layering: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
