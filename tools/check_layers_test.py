#!/usr/bin/env python3
"""The layering check catches what it is there to catch: each case plants one
include or call in a small tree of its own and expects the check to name it,
and the same tree without the planted line passes."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def load_checker():
    spec = importlib.util.spec_from_file_location("check_layers", os.path.join(HERE, "check_layers.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# (file, planted line, what the report must say)
PLANTED = [
    ("src/ViewKit/Views/ListView.cpp", '#include "Shell/VRQApp.h"', "from a higher UI layer (Shell above ViewKit/Views)"),
    ("src/ViewKit/Dialogs/Box.cpp", '#include "Controller/MainWindowController.h"', "(Controller above ViewKit/Dialogs)"),
    ("src/Controller/Ctl.cpp", '#include "UI/MainWindow/MainWindow.h"', "(UI above Controller)"),
    ("src/UI/MainWindow/Main.cpp", '#include "Shell/VRQApp.h"', "(Shell above UI)"),
    ("src/ViewKit/Support/Log.cpp", '#include "ViewKit/Views/ViewManager.h"', "(ViewKit/Views above ViewKit/Support)"),
    ("src/Audio/Rtp.cpp", '#include "Controller/MainWindowController.h"', "Ferrow and the client never include each other"),
    ("src/Shell/App.cpp", '#include "Audio/RtpApi.h"', "Ferrow and the client never include each other"),
    ("src/Skin/Parser.cpp", '#include "Controls/SkinStatic.h"', "from a higher layer"),
    ("outside/vrqnetwork/src/Media.cpp", '#include "Audio/RtpStream.h"', "Ferrow is reached only through Audio/RtpApi.h"),
    ("outside/vrqdata/src/Sound.cpp", '#include "Audio/RtpApi.h"', "Ferrow is reached only through Audio/RtpApi.h"),
    ("src/Misc/Prefs.cpp", "#include <vrqdata/Directory.h>", "includes vrqdata/Directory.h from a higher layer"),
    ("src/Misc/Prefs.cpp", '#include "../../outside/vrqdata/include/vrqdata/Directory.h"',
     "includes vrqdata/Directory.h from a higher layer"),
    ("src/Hxr/HxrTrace.cpp", "#include <vrqmisc/KeswinIni.h>", "includes vrqmisc/KeswinIni.h from a higher layer"),
    ("src/Audio/Rtp.cpp", '#include "vrqnetwork/INetwork.h"', "includes vrqnetwork/INetwork.h from a higher layer"),
    ("src/Skin/Theme.cpp", '#include "vrqnetwork/INetwork.h"', "the skin engine may use only vrqmisc"),
    ("src/ImageEngine/Png.cpp", "#include <vrqdata/PreferencesManager.h>", "the skin engine may use only vrqmisc"),
    ("src/Controls/Status.cpp", "#include <vrqnetwork/INetwork.h>", "the controls may use only vrqmisc"),
    ("src/Controls/Button.cpp", '#include "../UI/MainWindow/MainWindow.h"',
     "includes UI/MainWindow/MainWindow.h from a higher layer"),
    ("src/ViewKit/Views/List.cpp", '#include "../../Shell/VRQApp.h"', "(Shell above ViewKit/Views)"),
    ("src/UI/BuddyList/Pane.cpp", "  auto& d = VRQ::Data::Directory::instance();", "asks Directory for the model's state"),
    ("src/UI/BuddyList/Pane.cpp", "  UserStatusManager::getInstance ().add(this);", "asks UserStatusManager"),
    ("src/UI/Share/Pane.cpp", "constexpr std::uint32_t kWhiteboardFeature = 0x80;", "a local feature mask"),
    ("src/Controller/Ctl.cpp", "  if ((getEnabledFeatures() & 0x200) != 0) share();", "a local feature mask"),
    # The controllers' feature folders: the router beneath the sessions' controllers.
    ("src/Controller/SessionRouting/Activate.cpp", '#include "Controller/IM/InstantMessageController.h"',
     "from a higher controller folder (Controller/IM above Controller/SessionRouting)"),
    ("src/Controller/Contacts/Favorites.h", '#include "Controller/Presence/NetworkPresenceController.h"',
     "(Controller/Presence above Controller/Contacts)"),
    ("src/Controller/Devices/Env.cpp", '#include "Controller/MainWindow/QuickStartController.h"',
     "(Controller/MainWindow above Controller/Devices)"),
    ("src/Controller/Voicemail/Box.cpp", '#include "Controller/Calls/CallController.h"',
     "Controller/Voicemail: no place in the controller order"),
]

# Lines that stay allowed in the same places.
ALLOWED = [
    ("src/Shell/App.cpp", '#include "UI/MainWindow/MainWindow.h"'),
    ("src/UI/MainWindow/Main.cpp", '#include "Controller/MainWindowController.h"'),
    ("src/Controller/Ctl.cpp", '#include "ViewKit/Dialogs/UIUtilsBoxes.h"'),
    ("src/ViewKit/Dialogs/Box.cpp", '#include "ViewKit/Views/ViewManager.h"'),
    ("src/UI/BuddyList/Pane.cpp", "  // Directory::instance() is asked by the controller"),
    ("src/UI/BuddyList/Pane.cpp", "  auto& prefs = VRQ::Data::PreferencesManager::instance();"),
    ("src/Audio/Rtp.cpp", '#include "Misc/Trace.h"'),
    ("outside/vrqnetwork/src/Media.cpp", '#include "Audio/RtpApi.h"'),
    ("src/Misc/Prefs.cpp", '#include "Misc/StringUtils.h"'),
    ("src/Misc/Prefs.cpp", '#include "../Hxr/HxrTrace.h"'),
    ("src/Hxr/HxrTrace.cpp", "#include <ace/Singleton.h>"),
    ("src/Audio/Rtp.cpp", "#include <voiceengine/VoiceEngine.h>"),
    ("src/Skin/Theme.cpp", '#include "vrqmisc/PreferenceFile.h"'),
    ("src/ImageEngine/Png.cpp", '#include "vrqmisc/FileSearch.h"'),
    ("src/Controls/Status.cpp", "#include <vrqnetwork/PresenceStatusInfo.h>"),
    ("src/Controls/Button.cpp", '#include "../Skin/SkinParser.h"'),
    ("src/ViewKit/Views/List.cpp", '#include "../Support/Log.h"'),
    ("src/ViewKit/Views/List.cpp", '#include "vrqdata/Directory.h"'),
    ("src/Controller/Ctl.cpp", "  if ((getEnabledFeatures() & Data::ServicePackage::ShareWhiteboard) != 0) share();"),
    # The session's activation record has bits of its own, not the feature word's.
    ("src/Controller/Ctl.cpp", "    FeatureCollaboration = 8,"),
    ("outside/vrqdata/include/vrqdata/ServicePackage.h", "  static constexpr std::uint32_t kSharingFeatures = 0x380;"),
    ("src/Controller/IM/Conversation.cpp", '#include "Controller/SessionRouting/IMSessionHandlers.h"'),
    ("src/Controller/Calls/Dock.cpp", '#include "Controller/Calls/CallController.h"'),
    ("src/Controller/Session/InSession.cpp", '#include "Controller/Calls/CallController.h"'),
]


class LayeringTest(unittest.TestCase):
    def run_check(self, rel, line):
        checker = load_checker()
        checker.MODEL_THROUGH_CONTROLLER = ("src/UI/BuddyList",)
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "platform", "kernel", "include"))
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write("// planted\n" + line + "\n")
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = checker.main(["check_layers.py", root])
            return status, out.getvalue()

    def test_planted_violations_fail(self):
        for rel, line, expected in PLANTED:
            with self.subTest(file=rel, line=line):
                status, out = self.run_check(rel, line)
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)
                self.assertIn(rel + ":2:", out)

    def test_allowed_lines_pass(self):
        for rel, line in ALLOWED:
            with self.subTest(file=rel, line=line):
                status, out = self.run_check(rel, line)
                self.assertEqual(status, 0, out)


class InstanceCallsTest(unittest.TestCase):
    """A folder's count of the run's managers' calls may fall, never rise."""

    def run_check(self, lines, allowed):
        checker = load_checker()
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "platform", "kernel", "include"))
            os.makedirs(os.path.join(root, "tools"))
            with open(os.path.join(root, "tools", "instance_calls.txt"), "w") as f:
                f.write("# planted\n" + allowed)
            path = os.path.join(root, "src", "UI", "Directory", "Pane.cpp")
            os.makedirs(os.path.dirname(path))
            with open(path, "w") as f:
                f.write("\n".join(lines) + "\n")
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = checker.main(["check_layers.py", root])
            return status, out.getvalue()

    CALL = "  VRQ::Data::PreferencesManager::instance().savePrefs(false);"

    def test_a_folder_at_its_figure_passes(self):
        status, out = self.run_check([self.CALL, "  // Directory::instance() in a comment is not a call"],
                                     "1 src/UI/Directory\n")
        self.assertEqual(status, 0, out)

    def test_a_planted_extra_call_fails(self):
        status, out = self.run_check([self.CALL, self.CALL], "1 src/UI/Directory\n")
        self.assertEqual(status, 1, out)
        self.assertIn("src/UI/Directory: 2 calls of X::instance(), 1 allowed", out)

    def test_a_call_in_a_folder_with_no_figure_fails(self):
        status, out = self.run_check([self.CALL], "")
        self.assertEqual(status, 1, out)
        self.assertIn("src/UI/Directory: 1 calls of X::instance(), 0 allowed", out)

    def test_a_fall_is_to_be_written_down(self):
        status, out = self.run_check(["// none left"], "3 src/UI/Directory\n")
        self.assertEqual(status, 1, out)
        self.assertIn("lower its figure there to 0", out)


if __name__ == "__main__":
    unittest.main()
