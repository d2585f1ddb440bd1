// The install run: the installer command lines, the script engine, the two
// modes, and a restart request.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <kernel/cmdline.h>
#include <kernel/resources.h>
#include <kernel/utf8.h>
#include <msi.h>
#include <win/modal.h>
#include <win/testing.h>

#include "SetupWorld.h"
#include "Setup/ExtractionManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/PageManager.h"
#include "platform/msi/MsiPackages.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::Setup::MsiHelper;
using VRQ::Setup::PageManager;

const DWORD kLogMode = INSTALLLOGMODE_INFO | INSTALLLOGMODE_ACTIONSTART;
std::wstring demoCode() { return win::fromUtf8(MsiTest::kDemoProductCode); }

struct InstallRun : SetupTest::SetupWorld {
  PageManager& pages = PageManager::instance();

  // Start-up as far as the run needs, with the /v parameters `parameters`.
  void startWith(const std::wstring& parameters, const std::string& package = "") {
    usePayloads({}, package);
    commandLine(parameters.empty() ? L"/s" : L"/s " + win::quoteArgument(L"/v" + parameters));
    startUpTo();
    pages.getUserOptions().setInstallFolder(win::fromUtf8(prefix() + "/"));
    // The installer loaded, as the prerequisites page leaves it.
    MsiHelper::instance().initialize(L"");
  }
  std::wstring commandLineFor(bool ui, const std::wstring& extra = L"ACTION=INSTALL") {
    pages.setDisplayUI(ui);
    return pages.buildMsiCommandLine(extra, kLogMode);
  }
  void chooseOptions(const std::wstring& folder) {
    VRQ::Setup::UserOptions& options = pages.getUserOptions();
    options.setAllUsers(true);
    options.setDesktopIcon(true);
    options.setOutlookAddin(false);
    options.setLaunchAtStartup(true);
    options.setInstallFolder(folder);
  }
};

TEST_F(InstallRun, CommandLinesOfBothLayouts) {
  startWith(L"");
  chooseOptions(L"C:\\Apps\\");
  EXPECT_EQ(commandLineFor(true),
            L"ALLUSERS=2 ADDCHECK=1 INSTALLDIR=\"C:\\Apps\\\" OPCHECK=0 AUTOCHECK=1 ACTION=INSTALL TRANSFORMS=en.mst "
            L"REBOOT=ReallySuppress");
  pages.getUserOptions().setAllUsers(false);
  EXPECT_EQ(commandLineFor(false, L"REMOVE=ALL"),
            L"ALLUSERS=\"\" ADDCHECK=1 INSTALLDIR=\"C:\\Apps\\\" OPCHECK=0 AUTOCHECK=1 REMOVE=ALL TRANSFORMS=en.mst "
            L"REBOOT=ReallySuppress");
}

TEST_F(InstallRun, ParametersComeFirstInAWizardRunAndKeepTheirOwnValues) {
  const struct {
    const wchar_t* parameters;
    const wchar_t* folder;
    const wchar_t* expected;
  } cases[] = {
      // The parser ends each kept token with a blank.
      {L"FOO=1", L"C:\\Apps\\",
       L"FOO=1  ACTION=INSTALL TRANSFORMS=en.mst ALLUSERS=1 ADDCHECK=1 INSTALLDIR=\"C:\\Apps\\\" AUTOCHECK=1 OPCHECK=0"},
      {L"ALLUSERS=1 FOO=1", L"C:\\Apps\\",
       L"ALLUSERS=1 FOO=1  ACTION=INSTALL TRANSFORMS=en.mst ADDCHECK=1 INSTALLDIR=\"C:\\Apps\\\" AUTOCHECK=1 OPCHECK=0"},
      {L"allusers=1", L"C:\\Apps\\",
       L"allusers=1  ACTION=INSTALL TRANSFORMS=en.mst ALLUSERS=1 ADDCHECK=1 INSTALLDIR=\"C:\\Apps\\\" AUTOCHECK=1 "
       L"OPCHECK=0"},
      {L"FOO=1", L"", L"FOO=1  ACTION=INSTALL TRANSFORMS=en.mst ALLUSERS=1 ADDCHECK=1 AUTOCHECK=1 OPCHECK=0"},
  };
  for (const auto& c : cases) {
    app_.reset(new VRQ::Setup::SetupApplication());
    VRQ::Setup::ExtractionManager::destroyInstance();
    startWith(c.parameters);
    chooseOptions(c.folder);
    EXPECT_EQ(commandLineFor(true), c.expected) << win::toUtf8(c.parameters);
  }
  // A silent run puts them at the end.
  EXPECT_EQ(commandLineFor(false),
            L"ALLUSERS=2 ADDCHECK=1 INSTALLDIR=\"\" OPCHECK=0 AUTOCHECK=1 ACTION=INSTALL TRANSFORMS=en.mst "
            L"REBOOT=ReallySuppress FOO=1 ");
}

TEST_F(InstallRun, ASilentRunInstallsTheProductAndTheScriptEngine) {
  startWith(L"");
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_DEFAULT);
  EXPECT_EQ(MsiHelper::instance().queryProductState(PageManager::kIsScriptProductCode), INSTALLSTATE_DEFAULT);
  EXPECT_FALSE(pages.getRequestedRebootState());
  VRQ::Setup::ExtractionManager::instance().waitForDeletion();
  EXPECT_FALSE(VRQTest::fileExists(win::toUtf8(VRQ::Setup::ExtractionManager::instance().getTempPath()) +
                                   "VRQFiles.zip"))
      << "the product files' archive is deleted";
  // The installer's settings are given back.
  HWND window = nullptr;
  EXPECT_EQ(MsiHelper::instance().setInternalUI(INSTALLUILEVEL_NOCHANGE, &window), INSTALLUILEVEL_DEFAULT);
  EXPECT_EQ(MsiHelper::instance().setExternalUI(nullptr, 0, nullptr), nullptr);
}

int topLevelWindows() {
  int count = 0;
  EnumWindows(
      [](HWND, LPARAM counted) {
        ++*reinterpret_cast<int*>(counted);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// The wizard's frame and pages are never shown in a silent run: none is
// made for it, and they come when a page is asked for.
TEST_F(InstallRun, ASilentRunMakesNoWizardWindows) {
  startWith(L"");
  PageManager::destroyInstance();
  const int before = topLevelWindows();
  PageManager& silent = PageManager::instance();
  silent.getUserOptions().setInstallFolder(win::fromUtf8(prefix() + "/"));
  silent.setExecutionMode(1);
  ASSERT_TRUE(silent.install(nullptr));
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
  EXPECT_EQ(topLevelWindows(), before);
  EXPECT_NE(silent.getDialog(VRQ::Setup::Dialogs::Welcome), nullptr);
  EXPECT_GT(topLevelWindows(), before);
}

TEST_F(InstallRun, TheScriptEngineIsInstalledWhenMissingAndRepairedWhenPresent) {
  startWith(L"");
  const wchar_t* engine = PageManager::kIsScriptProductCode;
  ASSERT_EQ(MsiHelper::instance().queryProductState(engine), INSTALLSTATE_UNKNOWN);
  // Installed for another user only: installed for this one too.
  SetupTest::addOtherUsersProduct(engine);
  ASSERT_EQ(MsiHelper::instance().queryProductState(engine), INSTALLSTATE_ABSENT);
  EXPECT_TRUE(pages.verifyInstallScriptInstallation());
  EXPECT_EQ(MsiHelper::instance().queryProductState(engine), INSTALLSTATE_DEFAULT);
  EXPECT_TRUE(pages.verifyInstallScriptInstallation()) << "installed for this user: repaired";
  EXPECT_EQ(MsiHelper::instance().queryProductState(engine), INSTALLSTATE_DEFAULT);
}

TEST_F(InstallRun, AnAdvertisedScriptEngineIsInstalled) {
  startWith(L"");
  const wchar_t* engine = PageManager::kIsScriptProductCode;
  SetupTest::addAdvertisedProduct(engine);
  ASSERT_EQ(MsiHelper::instance().queryProductState(engine), INSTALLSTATE_ADVERTISED);
  EXPECT_TRUE(pages.verifyInstallScriptInstallation());
  EXPECT_EQ(MsiHelper::instance().queryProductState(engine), INSTALLSTATE_DEFAULT);
}

TEST_F(InstallRun, AnInstalledProductIsRemovedAndInstalledAgain) {
  const std::string log = scratch_.path() + "/install.log";
  startWith(L"/L*v " + win::fromUtf8(log));
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  VRQTest::writeFile(prefix() + "/readme.txt", "changed");
  pages.setExecutionMode(2);
  ASSERT_TRUE(pages.install(nullptr));
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_DEFAULT);
  // The log was enabled again before the second run, which overwrote it.
  const std::string written = VRQTest::readFile(log);
  EXPECT_NE(written.find("Installation completed successfully"), std::string::npos) << written;
  EXPECT_EQ(written.find("Removal completed successfully"), std::string::npos) << written;
}

// A run over the installed product into a folder that cannot take files
// (a path through a file) fails before the removal: the product installed
// stays, rather than being removed with nothing installed in its place.
TEST_F(InstallRun, AFolderThatCannotTakeFilesFailsTheRunBeforeTheRemoval) {
  startWith(L"");
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  pages.getUserOptions().setInstallFolder(win::fromUtf8(prefix() + "/readme.txt/elsewhere/"));
  pages.setExecutionMode(2);
  EXPECT_FALSE(pages.install(nullptr));
  EXPECT_EQ(pages.getLastInstallerResult(), static_cast<UINT>(ERROR_INSTALL_FAILURE));
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_DEFAULT);
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
}

// How a person removes the product: a run over it with REMOVE=ALL removes
// it and ends there, with success (installing again would fail, there being
// nothing left to install over).
TEST_F(InstallRun, ARunAskedToRemoveTheProductRemovesItAndSucceeds) {
  startWith(L"");
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  app_.reset(new VRQ::Setup::SetupApplication());
  VRQ::Setup::ExtractionManager::destroyInstance();
  startWith(L"REMOVE=ALL");
  pages.setExecutionMode(2);
  EXPECT_TRUE(pages.install(nullptr));
  EXPECT_EQ(pages.getLastInstallerResult(), static_cast<UINT>(ERROR_SUCCESS));
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_UNKNOWN);
  EXPECT_FALSE(VRQTest::fileExists(prefix() + "/readme.txt"));
}

TEST_F(InstallRun, AFailedRemovalEndsTheRun) {
  // Mode 2 over a product that cannot be removed (here: none installed):
  // installing over what a failed removal left would damage it.
  startWith(L"");
  pages.setExecutionMode(2);
  EXPECT_FALSE(pages.install(nullptr));
  EXPECT_EQ(pages.getLastInstallerResult(), static_cast<UINT>(ERROR_UNKNOWN_PRODUCT));
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_UNKNOWN);
  // The installer's settings are given back on this way out too.
  HWND window = nullptr;
  EXPECT_EQ(MsiHelper::instance().setInternalUI(INSTALLUILEVEL_NOCHANGE, &window), INSTALLUILEVEL_DEFAULT);
  EXPECT_EQ(MsiHelper::instance().setExternalUI(nullptr, 0, nullptr), nullptr);
}

TEST_F(InstallRun, ARestartAskedForByTheInstallerIsRecorded) {
  startWith(L"", MsiTest::demoDescription("", R"(["InstallFiles", null, 4000], ["ScheduleReboot", null, 6000],
      ["RegisterProduct", null, 6100])"));
  pages.setExecutionMode(1);
  EXPECT_TRUE(pages.install(nullptr));
  EXPECT_EQ(pages.getLastInstallerResult(), static_cast<UINT>(ERROR_SUCCESS_REBOOT_REQUIRED));
  EXPECT_TRUE(pages.getRequestedRebootState());
}

// The run is silent: the failure is logged, not put in a box nobody clicks.
TEST_F(InstallRun, AProductArchiveThatCannotBeWrittenFailsAndIsLogged) {
  startWith(L"");
  win::useResourceFile(scratch_.path() + "/none");
  pages.setExecutionMode(1);
  VRQTest::ScopedCapture capture("ERROR");
  std::wstring shown;
  win::ScopedModalAnswer answer([&shown](win::ModalLoop& loop) {
    shown = loop.description;
    loop.end(IDOK);
  });
  EXPECT_FALSE(pages.install(nullptr));
  EXPECT_EQ(shown, L"");
  EXPECT_TRUE(capture.logger().contains("Silent run: Unable to create temporary files.  Either the installer is "
                                        "corrupted or there is no more disk space available."));
  EXPECT_EQ(capture.logger().linesWith("Throwing ExtractBinaryException() : ").size(), 1u);
}

// A product archive that is there but cannot be read is told as one that
// cannot be written out, not left unsaid behind a failed run.
TEST_F(InstallRun, AProductArchiveThatCannotBeReadFailsAndIsLogged) {
  const std::string damaged = scratch_.path() + "/damaged.zip";
  VRQTest::writeFile(damaged, "no zip at all");
  usePayloads({{131, damaged}});
  commandLine(L"/s");
  startUpTo();
  pages.getUserOptions().setInstallFolder(win::fromUtf8(prefix() + "/"));
  MsiHelper::instance().initialize(L"");
  pages.setExecutionMode(1);
  VRQTest::ScopedCapture capture("ERROR");
  std::wstring shown;
  win::ScopedModalAnswer answer([&shown](win::ModalLoop& loop) {
    shown = loop.description;
    loop.end(IDOK);
  });
  EXPECT_FALSE(pages.install(nullptr));
  EXPECT_EQ(shown, L"");
  EXPECT_TRUE(capture.logger().contains("Silent run: Unable to create temporary files.  Either the installer is "
                                        "corrupted or there is no more disk space available."));
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_UNKNOWN);
}

}  // namespace
