// The prerequisite check: Windows, Internet Explorer, the installer (and
// its redistributable), the SAX reader, the product's state; silently and
// in its dialog.

#include <gtest/gtest.h>
#include <kernel/resources.h>

#include <afxwin.h>
#include <controls/trackbar.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>
#include <kernel/version.h>
#include <msi.h>
#include <win/keys.h>
#include <win/modal.h>
#include <win/testing.h>
#include <xml/sax.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "SetupWorld.h"
#include "Misc/ResourcesManager.h"
#include "Setup/ExtractionManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/PageManager.h"
#include "Setup/PrepareDialog.h"
#include "platform/msi/MsiPackages.h"
#include "support/CaptureLogger.h"
#include "support/ReferencePicture.h"

namespace {

using VRQ::Setup::MsiHelper;
using VRQ::Setup::PageManager;
using VRQ::Setup::PrepareDialog;

void setMachineText(const wchar_t* path, const wchar_t* name, const wchar_t* value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, static_cast<SECURITY_ATTRIBUTES*>(nullptr), &key,
                            nullptr),
            ERROR_SUCCESS);
  if (value == nullptr) {
    RegDeleteValueW(key, name);
  } else {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

struct ScopedEnvironment {
  explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> values) : values_(std::move(values)) {
    for (const auto& v : values_) ::setenv(v.first.c_str(), v.second.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (const auto& v : values_) ::unsetenv(v.first.c_str());
  }
  std::vector<std::pair<std::string, std::string>> values_;
};

// Every message box answered with `button`; their texts kept.
struct Boxes {
  explicit Boxes(int button = IDOK)
      : answer_([this, button](win::ModalLoop& loop) {
          if (loop.kind() != win::ModalKind::MessageBox) return;
          texts.push_back(loop.description);
          loop.end(button);
        }) {}
  std::vector<std::wstring> texts;
  win::ScopedModalAnswer answer_;
};

// The failures a silent run logged in place of its boxes.
std::vector<std::wstring> silentlyLogged(VRQTest::ScopedCapture& capture) {
  const std::string mark = "Silent run: ";
  std::vector<std::wstring> texts;
  for (const std::string& line : capture.logger().linesWith(mark))
    texts.push_back(win::fromUtf8(line.substr(line.find(mark) + mark.size())));
  return texts;
}

struct Prepare : SetupTest::SetupWorld {
  Prepare() { win::resetReportedVersion(); }
  ~Prepare() override { win::resetReportedVersion(); }
  void start(const std::map<int, std::string>& resources = {}) {
    usePayloads(resources);
    startUpTo();
  }
  // A silent check; whether it passed.
  bool check() {
    PrepareDialog dialog(nullptr, PageManager::instance());
    dialog.beginPrepare();
    mode = dialog.getExecutionMode();
    cancelled = dialog.wasCancelled();
    return !dialog.hasFailed();
  }
  int mode = -1;
  bool cancelled = false;
};

TEST_F(Prepare, WindowsVersionClasses) {
  const struct {
    DWORD major, minor, platform;
    const char* servicePack;
    int windowsClass;
    int servicePackNumber;
  } cases[] = {
      {4, 0, VER_PLATFORM_WIN32_WINDOWS, "", 1, 0},
      {4, 0, VER_PLATFORM_WIN32_NT, "Service Pack 5", 2, 5},
      {4, 0, VER_PLATFORM_WIN32_NT, "Service Pack 6a", 2, 6},
      {4, 10, VER_PLATFORM_WIN32_WINDOWS, "", 3, 0},
      {4, 90, VER_PLATFORM_WIN32_WINDOWS, "", 4, 0},
      {4, 3, VER_PLATFORM_WIN32_WINDOWS, "", 0, 0},
      {4, 1, VER_PLATFORM_WIN32_NT, "", 0, 0},
      {4, 0, VER_PLATFORM_WIN32s, "", 0, 0},
      {4, 0, 3, "", 8, 0},
      {3, 51, VER_PLATFORM_WIN32_NT, "", 0, 0},
      {5, 0, VER_PLATFORM_WIN32_NT, "Service Pack 4", 5, 4},
      {5, 1, VER_PLATFORM_WIN32_NT, "", 6, 0},
      {5, 2, VER_PLATFORM_WIN32_NT, "", 7, 0},
      {5, 3, VER_PLATFORM_WIN32_NT, "", 8, 0},
      {6, 1, VER_PLATFORM_WIN32_NT, "", 8, 0},
  };
  for (const auto& c : cases) {
    win::setReportedVersion(c.major, c.minor, 0, c.platform, c.servicePack);
    PrepareDialog dialog(nullptr, PageManager::instance());
    dialog.detectWindowsVersion();
    EXPECT_EQ(dialog.getWindowsVersion(), c.windowsClass) << c.major << "." << c.minor << " on " << c.platform;
    EXPECT_EQ(dialog.getServicePack(), c.servicePackNumber) << c.servicePack;
  }
  EXPECT_EQ(PrepareDialog::parseServicePack(L"Service Pack"), 0) << "shorter than 14 characters";
  EXPECT_EQ(PrepareDialog::parseServicePack(L"Service Pack 12"), 12);
}

TEST_F(Prepare, OldWindowsIsRefusedAndTheRestPasses) {
  start();
  const struct {
    DWORD major, minor, platform;
    const char* servicePack;
    bool passes;
  } cases[] = {{4, 0, VER_PLATFORM_WIN32_WINDOWS, "", false},          {4, 0, VER_PLATFORM_WIN32_NT, "Service Pack 5", false},
               {4, 0, VER_PLATFORM_WIN32_NT, "Service Pack 6a", true}, {4, 10, VER_PLATFORM_WIN32_WINDOWS, "", true},
               {4, 90, VER_PLATFORM_WIN32_WINDOWS, "", true},          {5, 0, VER_PLATFORM_WIN32_NT, "", true},
               {5, 1, VER_PLATFORM_WIN32_NT, "", true},                {6, 1, VER_PLATFORM_WIN32_NT, "", true}};
  for (const auto& c : cases) {
    win::setReportedVersion(c.major, c.minor, 0, c.platform, c.servicePack);
    Boxes boxes;
    EXPECT_EQ(check(), c.passes) << c.major << "." << c.minor << " " << c.servicePack;
    if (!c.passes) {
      EXPECT_EQ(boxes.texts, std::vector<std::wstring>{
                                 L"This software needs at least Microsoft Windows XP, Windows Vista, or Windows 7"});
    } else {
      EXPECT_TRUE(boxes.texts.empty());
    }
  }
}

TEST_F(Prepare, InternetExplorerVersions) {
  const wchar_t* key = L"SOFTWARE\\Microsoft\\Internet Explorer";
  const struct {
    const wchar_t* version;
    bool sufficient;
  } cases[] = {{L"9.11.19041.0", true},   {L"5.50.4807.2300", true}, {L"5.00.2919.6307", false},
               {L"5.00.3700.1000", false}, {L"6.0.2800", false},      {L"4.72.3110.8", false},
               {L"6.0.2800.1106", true},   {nullptr, false}};
  for (const auto& c : cases) {
    setMachineText(key, L"Version", c.version);
    PrepareDialog dialog(nullptr, PageManager::instance());
    EXPECT_EQ(dialog.isInternetExplorerSufficient(), c.sufficient) << (c.version ? win::toUtf8(c.version) : "none");
  }
  start();
  Boxes boxes;
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"This software needs at least Internet Explorer 5.5"});
}

TEST_F(Prepare, AnOldInstallerRunsTheRedistributable) {
  // Its temporary folder has blanks: the program is named and quoted.
  const std::string blanks = tempFolder() + "/with blanks";
  ::mkdir(blanks.c_str(), 0700);
  ::setenv("TMPDIR", blanks.c_str(), 1);
  start({{134, SETUP_TEST_INSTMSI}});
  win::setReportedVersion(5, 0, 2195, VER_PLATFORM_WIN32_NT, "Service Pack 4");
  const std::string arguments = scratch_.path() + "/arguments";
  const struct {
    const char* exitCode;
    const char* version;
    bool passes;
    bool cancelled;
    const wchar_t* text;
    bool reboot;
  } cases[] = {
      {"0", "2.0", true, false, nullptr, false},
      {"3010", "2.0", true, false, nullptr, true},
      {"1602", "2.0", false, true, nullptr, false},
      {"5", "2.0", false, false,
       L"Administrative permissions are required.  Please log on as an administrator and try again.", false},
      {"1603", "2.0", false, false, L"Unable to install Windows Installer 2.0, error code: 1603", false},
      // Ran, and the installer is still too old.
      {"0", "1.5", false, false, L"Unable to install Windows Installer 2.0, error code: 0", false},
  };
  for (const auto& c : cases) {
    NewProcess process(*this);
    setMachineText(MSI_INSTALLER_KEY, L"Version", L"1.2");
    startUpTo();
    ScopedEnvironment environment(
        {{"QUENBY_INSTMSI_EXIT", c.exitCode}, {"QUENBY_INSTMSI_VERSION", c.version}, {"QUENBY_INSTMSI_ARGUMENTS", arguments}});
    Boxes boxes;
    EXPECT_EQ(check(), c.passes) << c.exitCode;
    EXPECT_EQ(cancelled, c.cancelled) << c.exitCode;
    EXPECT_EQ(boxes.texts, c.text ? std::vector<std::wstring>{c.text} : std::vector<std::wstring>{}) << c.exitCode;
    EXPECT_EQ(PageManager::instance().getRequestedRebootState(), c.reboot) << c.exitCode;
    const std::string program = win::toUtf8(VRQ::Setup::ExtractionManager::instance().getTempPath()) + "instmsi.exe";
    EXPECT_EQ(VRQTest::readFile(arguments), program + "\n/q\n/c:msiinst /delayrebootq\n") << c.exitCode;
  }
  setMachineText(MSI_INSTALLER_KEY, L"Version", nullptr);
}

void removeSaxReader() {
  RegDeleteKeyW(HKEY_CLASSES_ROOT, kSAXXMLReaderRegistration);
  RegDeleteKeyW(HKEY_CLASSES_ROOT, L"CLSID\\{079AA557-4A18-424A-8EEE-E39F0A8D41B9}");
}

TEST_F(Prepare, AMissingSaxReaderIsInstalledAndLookedForAgain) {
  const std::string withReader = scratch_.path() + "/msxml.msi";
  MsiTest::writePackage(withReader, R"({"tables": {
      "Property": [["ProductCode", "{5A6B7C8D-9E0F-4A1B-8C2D-3E4F5A6B7C8D}"], ["ProductName", "MSXML 3"]],
      "Directory": [["TARGETDIR", null, "SourceDir"]],
      "Component": [["Reader", null, "TARGETDIR", 0, null, null]],
      "Feature": [{"Feature": "Complete", "Level": 1}], "FeatureComponents": [["Complete", "Reader"]],
      "Registry": [["SaxReader", 0, "CLSID\\{079AA557-4A18-424A-8EEE-E39F0A8D41B9}\\InprocServer32", null,
                    "msxml3.dll", "Reader"]]}})");
  const std::string withoutReader = scratch_.path() + "/empty.msi";
  MsiTest::writePackage(withoutReader, R"({"tables": {"Property": [
      ["ProductCode", "{5A6B7C8D-9E0F-4A1B-8C2D-3E4F5A6B7C8E}"], ["ProductName", "Nothing"]]}})");
  start({{137, withReader}});
  PrepareDialog dialog(nullptr, PageManager::instance());
  EXPECT_TRUE(dialog.isSaxParserAvailable()) << "registered as on a current machine";
  removeSaxReader();
  EXPECT_FALSE(dialog.isSaxParserAvailable());
  {
    Boxes boxes;
    EXPECT_TRUE(check());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(dialog.isSaxParserAvailable()) << "the package registered it";
  }
  removeSaxReader();
  VRQ::Setup::ExtractionManager::destroyInstance();
  usePayloads({{137, withoutReader}});
  startUpTo();
  Boxes boxes;
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"Unable to use MSXML3, error code: 0."});
}

TEST_F(Prepare, TheProductsStateGivesTheExecutionMode) {
  start();
  EXPECT_TRUE(check());
  EXPECT_EQ(mode, 1) << "not installed";
  SetupTest::addAdvertisedProduct(win::fromUtf8(MsiTest::kDemoProductCode));
  EXPECT_TRUE(check());
  EXPECT_EQ(mode, 1) << "advertised";
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, (std::wstring(MSI_INSTALLER_KEY) + L"\\UserData\\S-1-22-1-" +
                                     std::to_wstring(::getuid()) + L"\\Products\\" +
                                     win::fromUtf8(MsiTest::kDemoProductCode))
                                        .c_str());
  SetupTest::addOtherUsersProduct(win::fromUtf8(MsiTest::kDemoProductCode));
  EXPECT_TRUE(check());
  EXPECT_EQ(mode, 2) << "installed for another user";
  ASSERT_TRUE(PageManager::instance().extractAndUnzipVrqFiles(nullptr));
  ASSERT_EQ(MsiHelper::instance().installProduct(app_->getPathToMsi().c_str(),
                                                 (L"INSTALLDIR=\"" + win::fromUtf8(prefix()) + L"\"").c_str()),
            ERROR_SUCCESS);
  EXPECT_TRUE(check());
  EXPECT_EQ(mode, 2) << "installed";
  app_->setPathToMsi(win::fromUtf8(scratch_.path() + "/missing.msi"));
  Boxes boxes;
  EXPECT_FALSE(check());
  EXPECT_EQ(mode, 0) << "no verdict";
  EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"The MSI file is either missing or corrupted."});
}

TEST_F(Prepare, ASilentRunWhoseCheckFailedEndsWith1603) {
  usePayloads();
  setMachineText(L"SOFTWARE\\Microsoft\\Internet Explorer", L"Version", L"5.0.0.0");
  app_->setCommandLine(L"setup /s");
  Boxes boxes;
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_FALSE(app_->InitInstance());
  EXPECT_TRUE(boxes.texts.empty()) << "nobody waits to click a silent run's box";
  EXPECT_EQ(silentlyLogged(capture), std::vector<std::wstring>{L"This software needs at least Internet Explorer 5.5"});
  EXPECT_EQ(app_->ExitInstance(), 1603);
}

// The dialog on the UI thread, the checks on its worker.
struct PrepareDialogRun : Prepare {
  PrepareDialogRun() {
    start();
    app_->createActionWindow();
  }
  ~PrepareDialogRun() override { app_->ExitInstance(); }
};

TEST_F(PrepareDialogRun, SkinningErrorsAreShownEachOnItsLine) {
  PageManager::instance().addSkinningError(L"PropertySheet.xml(12, 4) : Recoverable");
  PageManager::instance().addSkinningError(L"n/a(0, 0) : General");
  PrepareDialog dialog(nullptr, PageManager::instance());
  std::vector<std::wstring> texts;
  LRESULT position = -1;
  std::wstring progressText;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() != win::ModalKind::MessageBox) return;
    texts.push_back(loop.description);
    position = dialog.SendDlgItemMessage(PrepareDialog::IdProgress, PBM_GETPOS);
    wchar_t text[64] = {};
    ::GetWindowTextW(::GetDlgItem(dialog.GetSafeHwnd(), PrepareDialog::IdProgressText), text, 64);
    progressText = text;
    // Each progress text in turn, at its own position.
    const wchar_t* table[] = {L"Please stand by...", L"Checking Operating System Version",
                              L"Checking Internet Explorer version", L"Checking Windows Installer Version",
                              L"Installing Windows Installer 2.0", L"Checking XML Parser", L"Installing XML Parser",
                              L"Preparing user interface", L"Checking Installation State", L"Ready"};
    for (int value = 0; value <= 9; ++value) {
      dialog.setProgressText(static_cast<VRQ::Setup::PrepareDialogProgressText::Enum>(value));
      ::GetWindowTextW(::GetDlgItem(dialog.GetSafeHwnd(), PrepareDialog::IdProgressText), text, 64);
      EXPECT_EQ(std::wstring(text), table[value]);
      EXPECT_EQ(dialog.SendDlgItemMessage(PrepareDialog::IdProgress, PBM_GETPOS), value);
    }
    loop.end(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(texts, std::vector<std::wstring>{
                       L"Sorry, there is a problem with the installer that might make it unusable. Proceed at your own "
                       L"risk!\r\n    PropertySheet.xml(12, 4) : Recoverable\r\n    n/a(0, 0) : General"});
  EXPECT_EQ(position, 9);
  EXPECT_EQ(progressText, L"Ready");
  EXPECT_EQ(dialog.getExecutionMode(), 1);
}

TEST_F(PrepareDialogRun, WithoutSkinningErrorsTheDialogEndsWithOk) {
  PrepareDialog dialog(nullptr, PageManager::instance());
  Boxes boxes;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PrepareDialogRun, EnterCancelsWhileARedistributableRuns) {
  VRQ::Setup::ExtractionManager::destroyInstance();
  usePayloads({{134, SETUP_TEST_INSTMSI}});
  startUpTo();
  win::setReportedVersion(5, 0, 2195, VER_PLATFORM_WIN32_NT, "");
  // Ending with 1603, the checks show a failure box owned by the dialog
  // while its Cancel waits for them: it is answered all the same.
  for (const char* exitCode : {"0", "1603"}) {
    setMachineText(MSI_INSTALLER_KEY, L"Version", L"1.2");
    const std::string release = scratch_.path() + "/release" + exitCode;
    ScopedEnvironment environment({{"QUENBY_INSTMSI_WAIT", release}, {"QUENBY_INSTMSI_EXIT", exitCode}});
    VRQ::Setup::ExtractionManager::destroyInstance();
    app_->setPathToMsi(VRQ::Setup::ExtractionManager::instance().extractSetupFiles() + L"Corvane Orvelle.msi");
    PrepareDialog dialog(nullptr, PageManager::instance());
    std::vector<std::wstring> boxes;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::MessageBox) {
        boxes.push_back(loop.description);
        loop.end(IDOK);
        return;
      }
      ::PostMessageW(::GetDlgItem(dialog.GetSafeHwnd(), PrepareDialog::IdCancel), WM_KEYDOWN, VK_RETURN, 0);
      VRQTest::writeFile(release, "");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << exitCode;
    EXPECT_TRUE(dialog.wasCancelled()) << exitCode;
    EXPECT_EQ(boxes.size(), std::string(exitCode) == "0" ? 0u : 1u) << exitCode;
  }
  setMachineText(MSI_INSTALLER_KEY, L"Version", nullptr);
}

}  // namespace

namespace {

// Start-up as a whole, in this process.
struct StartupRun : Prepare {
  // Everything the last silent run logged.
  std::vector<std::string> logged;
  std::vector<std::wstring> runSilently(const std::wstring& arguments, BOOL expected) {
    app_->setCommandLine(L"setup /s " + arguments);
    Boxes boxes;
    VRQTest::ScopedCapture capture("ERROR");
    EXPECT_EQ(app_->InitInstance(), expected);
    EXPECT_TRUE(boxes.texts.empty()) << "nobody waits to click a silent run's box";
    logged = capture.logger().lines();
    return silentlyLogged(capture);
  }
};

TEST_F(StartupRun, WithoutInstallDirTheProductGoesIntoTheProgramFilesFolder) {
  usePayloads();
  ScopedEnvironment programFiles({{std::string("QUENBY_PROGRAM_FILES"), prefix()}, {"QUENBY_UNUSED", ""}});
  EXPECT_TRUE(runSilently(L"", TRUE).empty());
  EXPECT_EQ(app_->ExitInstance(), 0);
  EXPECT_EQ(VRQTest::readFile(prefix() + "/Corvane Orvelle/readme.txt"), "read me now\n");
  EXPECT_EQ(PageManager::instance().getUserOptions().getInstallFolder(),
            win::fromUtf8(prefix() + "/Corvane Orvelle/"));
}

TEST_F(StartupRun, SetupFilesThatCannotBeWrittenEndTheRun) {
  win::useResourceFile(scratch_.path() + "/none");
  // No string table is loaded yet (as in a new process), and none can be:
  // the text is the program's own, never the key.
  const std::vector<std::wstring> text = {
      L"Unable to create temporary files.  Either the installer is corrupted or there is no more disk space available."};
  EXPECT_EQ(runSilently(L"", FALSE), text);
  EXPECT_EQ(app_->ExitInstance(), 1603);
  // With the wizard, in its box.
  NewProcess process(*this);
  app_->setCommandLine(L"setup");
  Boxes boxes;
  EXPECT_FALSE(app_->InitInstance());
  EXPECT_EQ(boxes.texts, text);
  EXPECT_EQ(app_->ExitInstance(), 1603);
}

TEST_F(StartupRun, ARedistributableCancelledByTheUserEndsWith1602) {
  usePayloads({{134, SETUP_TEST_INSTMSI}});
  win::setReportedVersion(5, 0, 2195, VER_PLATFORM_WIN32_NT, "");
  setMachineText(MSI_INSTALLER_KEY, L"Version", L"1.2");
  ScopedEnvironment environment({{"QUENBY_INSTMSI_EXIT", "1602"}, {"QUENBY_UNUSED", ""}});
  EXPECT_TRUE(runSilently(L"", FALSE).empty());
  EXPECT_EQ(app_->ExitInstance(), 1602);
  setMachineText(MSI_INSTALLER_KEY, L"Version", nullptr);
}

}  // namespace

namespace {

TEST_F(PrepareDialogRun, TheDialogLooksAsShipped) {
  // A skinning error holds the dialog on screen, its checks done.
  PageManager::instance().addSkinningError(L"n/a(0, 0) : General");
  VRQTest::ReferenceLook look;
  PrepareDialog dialog(nullptr, PageManager::instance());
  bool same = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() != win::ModalKind::MessageBox) return;
    ::UpdateWindow(dialog.GetSafeHwnd());
    same = look.drawnAsReference(dialog.GetSafeHwnd(), SETUP_TEST_DATA, "prepare-dialog.png");
    loop.end(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(same);
}

}  // namespace

namespace {

TEST_F(StartupRun, AMissingProductPackageIsLoggedAndTheCheckRefusesIt) {
  const std::string files = scratch_.path() + "/no-package";
  ::mkdir(files.c_str(), 0700);
  VRQTest::writeFile(files + "/standard.icf", "[skininfo]\nlanguages=en\n");
  VRQTest::writeFile(files + "/strings.default.properties",
                     VRQTest::readFile(SETUP_TEST_SETUP_FILES "/strings.default.properties"));
  SetupTest::zipFolder(scratch_.path() + "/no-package.zip", files);
  usePayloads({{130, scratch_.path() + "/no-package.zip"}});
  EXPECT_EQ(runSilently(L"", FALSE), std::vector<std::wstring>{L"The MSI file is either missing or corrupted."});
  EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                         [](const std::string& line) {
                           return line.find("Corvane MSI File cannot be found") != std::string::npos;
                         }),
            logged.end());
  EXPECT_EQ(app_->ExitInstance(), 1603);
}

}  // namespace
