// The screen switches of Screens.ini and the user options filled from them
// and from the installer parameters.

#include <gtest/gtest.h>

#include <kernel/elevation.h>
#include <kernel/utf8.h>
#include <kernel/version.h>

#include "SetupWorld.h"
#include "Setup/ExtractionManager.h"
#include "Setup/PageManager.h"
#include "Setup/ScreenSettings.h"
#include "support/ChildTest.h"

namespace {

using VRQ::Setup::PageManager;
using VRQ::Setup::ScreenSettings;

struct Switches : SetupTest::SetupWorld {
  ScreenSettings read(const std::string& content) {
    return ScreenSettings(win::fromUtf8(content.empty() ? scratch_.path() + "/absent.ini"
                                                        : scratch_.write("Screens.ini", content)));
  }
};

TEST_F(Switches, WithoutTheFileTheDefaultsHold) {
  const ScreenSettings s = read("");
  EXPECT_TRUE(s.showLicense());
  EXPECT_TRUE(s.showReadMe());
  EXPECT_TRUE(s.showDestinationFolder());
  EXPECT_TRUE(s.showAdditionalTasks());
  EXPECT_FALSE(s.showSelectUsersDialog());
  EXPECT_FALSE(s.checkCreateDesktopShortcut());
  EXPECT_TRUE(s.checkInstallOutlookAddIn());
  EXPECT_FALSE(s.checkLaunchApplicationOnStartUp());
  EXPECT_FALSE(s.checkLaunchApplicationAfterInstall());
  EXPECT_FALSE(s.checkShowReadmeAfterInstall());
}

TEST_F(Switches, OnlyExactlyOneIsOn) {
  const ScreenSettings s = read("[Screens]\nshowLicense=2\nshowReadMe=yes\nshowSelectUsersDialog=1\n"
                                "checkInstallOutlookAddIn=0\ncheckShowReadmeAfterInstall=1\n");
  EXPECT_FALSE(s.showLicense());
  EXPECT_FALSE(s.showReadMe()) << "a word reads as 0";
  EXPECT_TRUE(s.showSelectUsersDialog());
  EXPECT_FALSE(s.checkInstallOutlookAddIn());
  EXPECT_TRUE(s.checkShowReadmeAfterInstall());
  EXPECT_TRUE(s.showDestinationFolder()) << "a missing key keeps its default";
}

// The switches are read once per process, from the setup files: each case
// runs in a process of its own.
TEST_F(Switches, TheParametersOverrideTheSwitches) {
  const char* which = std::getenv("SETUP_USER_OPTIONS_CASE");
  if (which == nullptr) {
    for (const char* c : {"addcheck1", "addcheckyes", "addcheckempty", "opcheck", "noparameters"})
      VRQTest::runChildTest("Switches", "TheParametersOverrideTheSwitches",
                            {std::string("SETUP_USER_OPTIONS_CASE=") + c});
    return;
  }
  usePayloads();
  const std::string test = which;
  const std::wstring parameters = test == "addcheck1"       ? L"/vADDCHECK=1"
                                  : test == "addcheckyes"   ? L"/vADDCHECK=yes"
                                  : test == "addcheckempty" ? L"\"/vADDCHECK= X=1\""
                                  : test == "opcheck"       ? L"/vopcheck=0"
                                                            : L"";
  app_->setCommandLine(L"setup " + parameters);
  app_->parseCommandLine();
  const std::wstring files = VRQ::Setup::ExtractionManager::instance().extractSetupFiles();
  VRQTest::writeFile(win::toUtf8(files) + "screens.ini", "[Screens]\ncheckCreateDesktopShortcut=1\n");
  PageManager& pages = PageManager::instance();
  pages.initializeUserOptions();
  const VRQ::Setup::UserOptions& options = pages.getUserOptions();
  if (test == "addcheck1") {
    EXPECT_TRUE(options.getDesktopIcon());
    EXPECT_EQ(app_->getMsiParameters(), L"");
  } else if (test == "addcheckyes") {
    EXPECT_FALSE(options.getDesktopIcon());
  } else if (test == "addcheckempty") {
    EXPECT_TRUE(options.getDesktopIcon()) << "an empty value leaves the switch's";
    EXPECT_EQ(app_->getMsiParameters(), L"X=1");
  } else if (test == "opcheck") {
    EXPECT_FALSE(options.getOutlookAddin()) << "the name is matched ignoring case";
    EXPECT_TRUE(options.getDesktopIcon());
  } else {
    EXPECT_TRUE(options.getDesktopIcon());
    EXPECT_TRUE(options.getOutlookAddin());
    EXPECT_FALSE(options.getLaunchAtStartup());
  }
}

TEST_F(Switches, TheAllUsersPageNeedsWindows2000AndAnAdministrator) {
  const struct {
    DWORD major;
    int admin;
    bool shown;
  } cases[] = {{5, 1, true}, {6, 1, true}, {6, 0, false}, {4, 1, false}};
  for (const auto& c : cases) {
    win::setReportedVersion(c.major, 0, 0, VER_PLATFORM_WIN32_NT, "");
    win::fixAdminAnswer(c.admin);
    EXPECT_EQ(PageManager::instance().getCanDisplaySelectUsersDialog(), c.shown) << c.major << " " << c.admin;
  }
  win::fixAdminAnswer(-1);
  win::resetReportedVersion();
}

}  // namespace
