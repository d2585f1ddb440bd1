// The install run: the installer command lines, the script engine, the two
// modes, and a restart request.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
  // A later run of Setup in the same world: a new application and its
  // extraction, as a second start of the program has.
  void startAgainWith(const std::wstring& parameters) {
    app_.reset(new VRQ::Setup::SetupApplication());
    VRQ::Setup::ExtractionManager::destroyInstance();
    startWith(parameters);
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
    startAgainWith(c.parameters);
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
  startWith(L"");
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  VRQTest::writeFile(prefix() + "/readme.txt", "changed");
  pages.setExecutionMode(2);
  ASSERT_TRUE(pages.install(nullptr));
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_DEFAULT);
}

// A run over the installed product is two installer runs into the one log
// asked for: the installation adds to what the removal wrote. The run
// itself begins the log afresh unless "+" asks to add to it.
TEST_F(InstallRun, ARunsLogHoldsTheRemovalAndTheInstallation) {
  const struct {
    const wchar_t* option;
    bool keepsTheOldLog;
  } cases[] = {{L"/L*v", false}, {L"/L+*v", true}, {L"/L*v+", true}};
  for (const auto& c : cases) {
    const std::string log = scratch_.path() + "/install.log";
    startAgainWith(L"");
    pages.setExecutionMode(1);
    ASSERT_TRUE(pages.install(nullptr));
    VRQTest::writeFile(log, "an old log\n");
    startAgainWith(std::wstring(c.option) + L" " + win::fromUtf8(log));
    pages.setExecutionMode(2);
    ASSERT_TRUE(pages.install(nullptr));
    const std::string written = VRQTest::readFile(log);
    const std::size_t removal = written.find("Removal completed successfully");
    const std::size_t installation = written.find("Installation completed successfully");
    EXPECT_NE(removal, std::string::npos) << win::toUtf8(c.option) << "\n" << written;
    EXPECT_NE(installation, std::string::npos) << win::toUtf8(c.option) << "\n" << written;
    EXPECT_LT(removal, installation) << win::toUtf8(c.option);
    EXPECT_EQ(written.find("an old log") == 0, c.keepsTheOldLog) << win::toUtf8(c.option) << "\n" << written;
    // Uninstalled again for the next case.
    startAgainWith(L"REMOVE=ALL");
    pages.setExecutionMode(2);
    ASSERT_TRUE(pages.install(nullptr));
  }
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

// No installer run writes the log then: Setup puts the reason there itself,
// by the log's own rule for beginning afresh or adding.
TEST_F(InstallRun, TheFolderChecksReasonIsInTheLogAskedFor) {
  const struct {
    const wchar_t* option;
    bool keepsTheOldLog;
  } cases[] = {{L"/L*v", false}, {L"/L+*v", true}};
  for (const auto& c : cases) {
    const std::string log = scratch_.path() + "/install.log";
    startAgainWith(L"");
    pages.setExecutionMode(1);
    ASSERT_TRUE(pages.install(nullptr));
    VRQTest::writeFile(log, "an old log\n");
    startAgainWith(std::wstring(c.option) + L" " + win::fromUtf8(log));
    const std::string blocked = prefix() + "/readme.txt/elsewhere/";
    pages.getUserOptions().setInstallFolder(win::fromUtf8(blocked));
    pages.setExecutionMode(2);
    EXPECT_FALSE(pages.install(nullptr));
    const std::string written = VRQTest::readFile(log);
    EXPECT_NE(written.find("setup: Setup cannot write to "), std::string::npos) << written;
    EXPECT_NE(written.find("Nothing was removed or installed: the installed product stays as it is.\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("an old log") == 0, c.keepsTheOldLog) << win::toUtf8(c.option) << "\n" << written;
  }
}

// How a person removes the product: a run over it with REMOVE=ALL removes
// it and ends there, with success (installing again would fail, there being
// nothing left to install over).
TEST_F(InstallRun, ARunAskedToRemoveTheProductRemovesItAndSucceeds) {
  startWith(L"");
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  startAgainWith(L"REMOVE=ALL");
  pages.setExecutionMode(2);
  EXPECT_TRUE(pages.install(nullptr));
  EXPECT_EQ(pages.getLastInstallerResult(), static_cast<UINT>(ERROR_SUCCESS));
  EXPECT_EQ(MsiHelper::instance().queryProductState(demoCode().c_str()), INSTALLSTATE_UNKNOWN);
  EXPECT_FALSE(VRQTest::fileExists(prefix() + "/readme.txt"));
}

// An update's files are unknown to the installer: a removal after one
// takes them too, with the folders they alone kept, and leaves the folder
// as after a product never updated. A person's own file stays.
TEST_F(InstallRun, ARemovalAfterAnUpdateTakesWhatTheUpdateWrote) {
  const struct {
    const char* what;
    bool withAFileOfMyOwn;
  } cases[] = {{"only the update's files", false}, {"a person's file among them", true}};
  auto removeAll = [this] {
    startAgainWith(L"REMOVE=ALL");
    pages.setExecutionMode(2);
    return pages.install(nullptr);
  };
  auto below = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix()))
      names.push_back(std::filesystem::relative(entry.path(), prefix()).string());
    std::sort(names.begin(), names.end());
    return names;
  };
  startWith(L"");
  pages.setExecutionMode(1);
  ASSERT_TRUE(pages.install(nullptr));
  ASSERT_TRUE(removeAll());
  const std::vector<std::string> neverUpdated = below();
  for (const auto& c : cases) {
    startAgainWith(L"");
    pages.setExecutionMode(1);
    ASSERT_TRUE(pages.install(nullptr));
    // The update: a shipped file replaced, a new one beside it, one in a
    // folder of its own, and the block's spent archive.
    VRQTest::writeFile(prefix() + "/bin/tool.dat", "updated");
    VRQTest::writeFile(prefix() + "/UpdateNotes.txt", "notes");
    std::filesystem::create_directories(prefix() + "/bin/plugins");
    VRQTest::writeFile(prefix() + "/bin/plugins/extra.dat", "extra");
    SetupTest::writeZip(prefix() + "/bin/update.jar",
                        {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n\r\nName: tool.dat\r\nSHA1-Digest: A"
                                                  "\r\n\r\nName: plugins/extra.dat\r\nSHA1-Digest: B\r\n\r\n"
                                                  "Name: ../UpdateNotes.txt\r\nSHA1-Digest: C\r\n\r\n"}});
    SetupTest::writeZip(prefix() + "/notes.jar",
                        {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n\r\nName: UpdateNotes.txt\r\n"
                                                  "SHA1-Digest: D\r\n\r\n"}});
    if (c.withAFileOfMyOwn) VRQTest::writeFile(prefix() + "/bin/mine.txt", "mine");
    ASSERT_TRUE(removeAll()) << c.what;
    const std::vector<std::string> left = below();
    std::vector<std::string> expected = neverUpdated;
    if (c.withAFileOfMyOwn) {
      expected.push_back("bin");
      expected.push_back("bin/mine.txt");
      std::sort(expected.begin(), expected.end());
      std::filesystem::remove_all(prefix() + "/bin");
    }
    EXPECT_EQ(left, expected) << c.what;
  }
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
