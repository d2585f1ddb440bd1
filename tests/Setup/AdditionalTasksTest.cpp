// The additional tasks page's boxes as the options, Outlook in the
// registry and the product package set them, what Next stores of them, and
// the ready-to-install summary, byte for byte.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <kernel/registry.h>
#include <kernel/utf8.h>

#include "Misc/ResourcesManager.h"
#include "Setup/AdditionalTasks.h"
#include "Setup/MsiHelper.h"
#include "Setup/UserOptions.h"
#include "platform/msi/MsiPackages.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace additionaltaskstest {

using VRQ::Setup::AdditionalTaskBoxes;
using VRQ::Setup::UserOptions;

// Creates the key if it is absent and otherwise opens it, so several values can be put under one
// key. A failed ASSERT returns from this helper alone: the calling test is marked failed but runs
// on.
void setValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size is in bytes and counts the closing null, as REG_SZ wants: "x64" is stored as four
  // wide characters.
  ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

enum class Outlook { None, Bits32, Bits64 };

// An Outlook of 32 bits is told by the absence of the Bitness value: both kinds get the
// InstallRoot path, and only Bits64 adds Bitness "x64". None writes nothing, so it relies on a
// registry without these keys.
void installOutlook(Outlook outlook) {
  if (outlook == Outlook::None) return;
  const std::wstring key = L"SOFTWARE\\Microsoft\\Office\\14.0\\Outlook";
  setValue(key + L"\\InstallRoot", L"Path", L"C:\\Program Files\\Microsoft Office\\Office14\\");
  if (outlook == Outlook::Bits64) setValue(key, L"Bitness", L"x64");
}

struct AdditionalTasksTest : ::testing::Test {
  AdditionalTasksTest() {
    // The installer loaded, as the prerequisites page leaves it.
    VRQ::Setup::MsiHelper::instance().initialize(L"");
    const std::string withAddin = R"({"tables": {"Property": [["ProductName", "x"]], "File": [)"
                                  R"(["quintar.DLL", "Main", "quintar.dll"], ["tool", "Main", "tool.dat"]]}})";
    // This package also has a row with quintar.dll in its third column, but its first column lacks
    // the ".DLL". The tests expect no add-in here, so the add-in has to be recognised by the row's
    // key in the first column, not by the file name.
    const std::string without = R"({"tables": {"Property": [["ProductName", "x"]], "File": [)"
                                R"(["tool", "Main", "tool.dat"], ["quintar", "Main", "quintar.dll"]]}})";
    MsiTest::writePackage(folder.file("addin.msi"), withAddin);
    MsiTest::writePackage(folder.file("plain.msi"), without);
  }
  // Members are built before the constructor's body runs, so both the home and the folder are
  // there when the installer is initialized and the packages are written.
  VRQTest::ScopedQuenbyHome home;
  VRQTest::ScratchFolder folder;
};

TEST_F(AdditionalTasksTest, TheOutlookBoxIsOfferedOnlyWhereTheAddinCanBeRegistered) {
  // Visible follows the package alone. Checked needs the option, an Outlook and the add-in
  // together. Enabled is only ever taken away, when the option is set and there is no Outlook: the
  // third row ends disabled, the fourth, with the option off, stays enabled.
  const struct {
    const char* what;
    bool option;
    Outlook outlook;
    const char* package;
    bool enabledBefore;
    bool checked, enabled, visible;
  } cases[] = {
      {"asked for, Outlook of 32 bits", true, Outlook::Bits32, "addin.msi", true, true, true, true},
      {"asked for, Outlook of 64 bits", true, Outlook::Bits64, "addin.msi", true, true, true, true},
      {"asked for, no Outlook", true, Outlook::None, "addin.msi", true, false, false, true},
      {"not asked for, no Outlook: the box stays enabled", false, Outlook::None, "addin.msi", true, false, true, true},
      {"not asked for, Outlook there", false, Outlook::Bits32, "addin.msi", true, false, true, true},
      {"a box once disabled stays so", true, Outlook::Bits32, "addin.msi", false, true, false, true},
      {"no add-in in the package, whatever Outlook", true, Outlook::Bits64, "plain.msi", true, false, true, false},
      {"no add-in and no Outlook", true, Outlook::None, "plain.msi", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new registry for each case, since the rows without Outlook would otherwise meet the keys
    // an earlier row wrote.
    VRQTest::ScopedQuenbyHome registry;
    installOutlook(c.outlook);
    UserOptions options;
    options.setOutlookAddin(c.option);
    AdditionalTaskBoxes boxes;
    // Starts as the opposite of what is expected, so a call that leaves the box untouched fails.
    boxes.outlookChecked = !c.checked;
    // The enabled state is input as well as output: a box that comes in disabled is not enabled
    // again, even with Outlook there.
    boxes.outlookEnabled = c.enabledBefore;
    VRQ::Setup::showAdditionalTaskBoxes(options, VRQ::Setup::MsiHelper::instance(), folder.wfile(c.package), boxes);
    EXPECT_EQ(c.checked, boxes.outlookChecked);
    EXPECT_EQ(c.enabled, boxes.outlookEnabled);
    EXPECT_EQ(c.visible, boxes.outlookVisible);
    EXPECT_EQ(c.option, options.getOutlookAddin()) << "showing the page changes no option";

    // Storing looks at the tick alone. In the third row the option goes in true, the box is shown
    // unticked for want of Outlook, and Next turns the option to false.
    VRQ::Setup::storeAdditionalTaskBoxes(boxes, options);
    EXPECT_EQ(c.checked, options.getOutlookAddin()) << "Next stores the box, usable or not";
  }
}

TEST_F(AdditionalTasksTest, TheDesktopAndStartupBoxesMirrorTheirOptionsBothWays) {
  // Bit 0 stands for the desktop icon and bit 1 for the start-up, so the four rounds cover each
  // combination. With bits at 2 the boxes show off and on, and after the turn the options hold on
  // and off.
  for (int bits = 0; bits < 4; ++bits) {
    UserOptions options;
    options.setOutlookAddin(false);
    options.setDesktopIcon(bits & 1);
    options.setLaunchAtStartup(bits & 2);
    AdditionalTaskBoxes boxes;
    VRQ::Setup::showAdditionalTaskBoxes(options, VRQ::Setup::MsiHelper::instance(), folder.wfile("addin.msi"), boxes);
    EXPECT_EQ((bits & 1) != 0, boxes.desktopChecked);
    EXPECT_EQ((bits & 2) != 0, boxes.startupChecked);
    // The user turns both over; Next stores them, and showing again shows them so.
    boxes.desktopChecked = !boxes.desktopChecked;
    boxes.startupChecked = !boxes.startupChecked;
    VRQ::Setup::storeAdditionalTaskBoxes(boxes, options);
    EXPECT_EQ((bits & 1) == 0, options.getDesktopIcon());
    EXPECT_EQ((bits & 2) == 0, options.getLaunchAtStartup());
    // Fresh boxes, so that what they show can only come from the stored options.
    AdditionalTaskBoxes again;
    VRQ::Setup::showAdditionalTaskBoxes(options, VRQ::Setup::MsiHelper::instance(), folder.wfile("addin.msi"), again);
    EXPECT_EQ(boxes.desktopChecked, again.desktopChecked);
    EXPECT_EQ(boxes.startupChecked, again.startupChecked);
  }
}

TEST_F(AdditionalTasksTest, AnUnreadablePackageIsReported) {
  UserOptions options;
  AdditionalTaskBoxes boxes;
  // No package of this name was written to the folder. The failure reaches the caller as an
  // exception and is not taken for a package without the add-in, which would merely hide the box.
  EXPECT_THROW(VRQ::Setup::showAdditionalTaskBoxes(options, VRQ::Setup::MsiHelper::instance(), folder.wfile("missing.msi"), boxes),
               VRQ::Setup::MsiCouldNotBeQueriedException);
}

struct SummaryTest : ::testing::Test {
  SummaryTest() {
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before it is loaded below.
    std::ofstream(folder.file("strings.properties"))
        << "READYTOINSTALL_DESTINATIONFOLDER=Folder:\n"
           "STARTFOLDER_STRING=Menu:\n"
           "STARTFOLDER_TITLE=Orvelle\n"
           "READYTOINSTALL_ADDITIONALTASKS=Tasks:\n"
           "READYTOINSTALL_INSTALLADDIN=Add-in\n"
           "READYTOINSTALL_CREATEDESKTOPICON=Icon\n"
           "READYTOINSTALL_LAUNCHONSTARTUP=Start-up\n";
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(folder.file("strings.properties"));
  }
  VRQTest::ScratchFolder folder;
};

TEST_F(SummaryTest, TheSummaryListsTheFolderTheMenuFolderAndTheTasksByteForByte) {
  // The desktop and start-up options are left alone until after the first summary, which therefore
  // also relies on both being off by default.
  UserOptions options;
  options.setInstallFolder(L"/opt/orvelle/");
  options.setOutlookAddin(false);
  // Headings are indented by two blanks and entries by six. Lines end in CR LF, an empty line
  // parts the blocks, and nothing follows the last entry.
  EXPECT_EQ(L"  Folder:\r\n      /opt/orvelle/\r\n\r\n  Menu:\r\n      Orvelle",
            VRQ::Setup::buildReadyToInstallSummary(options))
      << "no option: no tasks heading";

  options.setOutlookAddin(true);
  options.setDesktopIcon(true);
  options.setLaunchAtStartup(true);
  EXPECT_EQ(L"  Folder:\r\n      /opt/orvelle/\r\n\r\n  Menu:\r\n      Orvelle"
            L"\r\n\r\n  Tasks:\r\n      Add-in\r\n      Icon\r\n      Start-up",
            VRQ::Setup::buildReadyToInstallSummary(options));

  // One task left is enough to keep the heading. The folder is printed as it was set, with its
  // backslashes and without a slash added at the end.
  options.setOutlookAddin(false);
  options.setLaunchAtStartup(false);
  options.setInstallFolder(L"C:\\Orvelle");
  EXPECT_EQ(L"  Folder:\r\n      C:\\Orvelle\r\n\r\n  Menu:\r\n      Orvelle\r\n\r\n  Tasks:\r\n      Icon",
            VRQ::Setup::buildReadyToInstallSummary(options))
      << "built again from the options as they stand";
}

}  // namespace additionaltaskstest
