// The Office add-ins' registration kept in line with the Office preferences:
// through a recording executor (the order of the registrations and the
// helper each used), and through the engine's own executor with test
// add-ins at the installation's bin/ and bin/x64/, here and through the
// elevated helper; the update engine's start with the controller.

#include <com/registration.h>
#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>

#include <atomic>
#include <set>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Update/ASUScriptExecutor.h"
#include "support/CaptureLogger.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqmisc/ComRegistration.h"

namespace {

using namespace VRQTest;

std::wstring installationRoot() {
  std::wstring root = VRQ::getInstallationPath();
  VRQ::ensureTrailingPathSeparator(root);
  return root;
}

std::wstring relative(const std::wstring& path) {
  const std::wstring root = installationRoot();
  return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

bool is32BitSet(const std::wstring& path) { return path.find(L"bin/x64/") == std::wstring::npos; }

// A class registration of the library in the registry store, as its own
// entry point would write it.
void markRegistered(const std::wstring& path, bool registered) {
  std::wstring id = L"{test-" + relative(path) + L"}";
  for (wchar_t& c : id)
    if (c == L'/') c = L'_';
  if (registered)
    ASSERT_EQ(win::registerInprocServer(id, path, is32BitSet(path)), S_OK);
  else
    ASSERT_EQ(win::unregisterInprocServer(id, is32BitSet(path)), S_OK);
}

// Notes each registration with the helper program set for it, and keeps the
// store in line as the library would.
class RecordingExecutor : public ASUScriptEngine::ASUScriptExecutor {
 public:
  explicit RecordingExecutor(Lines& calls) : calls_(calls) {}
  ~RecordingExecutor() override { calls_.push_back("executor deleted, helper " + VRQ::toUtf8(relative(helperPath_))); }
  bool registerDLL(const std::wstring& path, bool doRegister) override {
    calls_.push_back((doRegister ? "register " : "unregister ") + VRQ::toUtf8(relative(path)) + " with " +
                     VRQ::toUtf8(relative(helperPath_)));
    markRegistered(path, doRegister);
    return true;
  }
  using ASUScriptExecutor::workFolder_;

 private:
  Lines& calls_;
};

// An Outlook in the registry store, as its installer leaves it: 2007 (of 32
// bits, no bitness) or 2010 of 64 bits.
void installOutlook(bool x64) {
  HKEY key = nullptr;
  const std::wstring outlook = std::wstring(L"SOFTWARE\\Microsoft\\Office\\") + (x64 ? L"14.0" : L"12.0") + L"\\Outlook";
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (outlook + L"\\InstallRoot").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring path = L"C:\\Program Files\\Microsoft Office\\Office14\\";
  RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  if (!x64) return;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, outlook.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring bitness = L"x64";
  RegSetValueExW(key, L"Bitness", 0, REG_SZ, reinterpret_cast<const BYTE*>(bitness.c_str()),
                 static_cast<DWORD>((bitness.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

struct OfficeCase {
  const char* name;
  bool outlook, smartTags, outlook32, outlook64;
  std::set<std::wstring> registered;
  Lines calls;
};

TEST(Office, RegistrationFollowsThePreferences) {
  const OfficeCase cases[] = {
      {"wanted, only a 32-bit Outlook", true, false, true, false, {},
       {"register bin/Brenlow.dll with bin/Orrick", "register bin/KRVOutlookClient.dll with bin/Orrick",
        "register bin/Dorvash.dll with bin/Orrick"}},
      {"not wanted, no Outlook: everything registered goes", false, false, false, false,
       {L"bin/Brenlow.dll", L"bin/x64/KRVOutlookClient.dll", L"bin/x64/Quintar.dll"},
       {"unregister bin/Brenlow.dll with bin/Orrick", "unregister bin/x64/KRVOutlookClient.dll with bin/Orrick64",
        "unregister bin/x64/Quintar.dll with bin/Orrick64"}},
      {"the updates' launcher stays while wanted", true, false, true, false,
       {L"bin/Brenlow_asu.dll", L"bin/KRVOutlookClient.dll"}, {"register bin/Dorvash.dll with bin/Orrick"}},
      {"the updates' launcher goes when not wanted", false, false, false, false, {L"bin/x64/Brenlow_asu.dll"},
       {"unregister bin/x64/Brenlow_asu.dll with bin/Orrick64"}},
      {"already in line: no registration", true, true, true, true,
       {L"bin/Brenlow.dll", L"bin/KRVOutlookClient.dll", L"bin/Dorvash.dll", L"bin/Quintar.dll",
        L"bin/x64/Brenlow.dll", L"bin/x64/KRVOutlookClient.dll", L"bin/x64/Dorvash64.dll", L"bin/x64/Quintar.dll"},
       {}},
      {"smart tags wanted, only a 64-bit Outlook", false, true, false, true, {},
       {"register bin/x64/Quintar.dll with bin/Orrick64"}},
  };
  for (const OfficeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lines calls;
    ControllerFixture f;
    if (c.outlook32) installOutlook(false);
    if (c.outlook64) installOutlook(true);
    for (const std::wstring& name : c.registered) markRegistered(installationRoot() + name, true);
    f.extras.makeUpdateExecutor = [&calls] { return std::make_unique<RecordingExecutor>(calls); };
    f.prefs().getMSOfficePrefs().setEnableOutlookPlugin(c.outlook);
    f.prefs().getMSOfficePrefs().setOfficeTagsValue(c.smartTags);
    // The controller brings the registration in line once at start-up, and
    // leaves no helper path set (which stops the helper).
    f.start();
    f.destroyController();
    Lines expected = c.calls;
    expected.push_back("executor deleted, helper ");
    EXPECT_EQ(calls, expected);
  }
}

TEST(Office, ASecureBuildOnlyLogs) {
  VRQTest::ScopedCapture capture("ADVUSERLOG");
  Lines calls;
  ControllerFixture f;
  installOutlook(false);
  f.settings().buildSecure = true;
  f.extras.makeUpdateExecutor = [&calls] { return std::make_unique<RecordingExecutor>(calls); };
  auto& ctl = f.start();
  ctl.updateMSOfficeSettings();  // as when the Office preferences change
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(capture.logger().contains("MSOfficeSettings are not supported in secure builds"));
}

TEST(Office, WithoutAnExecutorNothingIsRegistered) {
  ControllerFixture f;
  installOutlook(false);
  f.extras.makeUpdateExecutor = [] { return std::unique_ptr<ASUScriptEngine::ASUScriptExecutor>(); };
  f.prefs().getMSOfficePrefs().setEnableOutlookPlugin(true);
  f.start();
  EXPECT_FALSE(VRQ::isDLLRegisterred(installationRoot() + L"bin/Brenlow.dll", true));
}

TEST(UpdateEngineStart, TheLogAndTheUserFolder) {
  RecordingExecutor* executor = nullptr;
  Lines calls;
  ControllerFixture f;
  // The user folder: the installation's name in the user's profile folder.
  std::wstring installation = VRQ::getInstallationPath();
  const std::wstring name = installation.substr(installation.find_last_of(L"/\\") + 1);
  const std::string userFolder = f.home.path() + "/" + VRQ::toUtf8(name);
  ASSERT_EQ(::FileUtils::createDirectories(userFolder), 0u);
  f.extras.makeUpdateExecutor = [&] {
    auto made = std::make_unique<RecordingExecutor>(calls);
    executor = made.get();
    return made;
  };
  f.start();
  ASSERT_NE(executor, nullptr);
  EXPECT_EQ(VRQ::toUtf8(executor->workFolder_), userFolder + "/");
  const std::string log = readFile(f.home.path() + "/ASU/quenby.log");
  EXPECT_NE(log.find(" Log begin"), std::string::npos) << log;
  EXPECT_EQ(log.find("Log begin"), 24u) << "the file begins with it, after the time stamp: " << log;
  f.destroyController();
  EXPECT_EQ(calls.back(), "executor deleted, helper ");
}

// The engine's own executor with the test add-ins the build places at the
// installation's bin/ and bin/x64/, and the installed helper bin/Orrick.
class OfficeAddIns : public ::testing::Test {
 protected:
  OfficeAddIns() {
    previousConsent_ = win::setConsentPrompt([this](const std::string&) {
      ++consentAsked_;
      return true;
    });
  }
  ~OfficeAddIns() override {
    win::setConsentPrompt(previousConsent_);
    win::clearProtectedRoots();
  }
  static bool registered(const wchar_t* name) {
    const std::wstring path = installationRoot() + name;
    return VRQ::isDLLRegisterred(path, is32BitSet(path));
  }
  void runWith(ControllerFixture& f, bool outlook) {
    f.prefs().getMSOfficePrefs().setEnableOutlookPlugin(outlook);
    f.prefs().getMSOfficePrefs().setOfficeTagsValue(false);
    f.start();
  }

  std::atomic<int> consentAsked_{0};
  win::ConsentPrompt previousConsent_;
};

const wchar_t* const kOutlookSet32[] = {L"bin/Brenlow.dll", L"bin/KRVOutlookClient.dll", L"bin/Dorvash.dll"};
const wchar_t* const kOutlookSet64[] = {L"bin/x64/Brenlow.dll", L"bin/x64/KRVOutlookClient.dll",
                                        L"bin/x64/Dorvash64.dll"};

TEST_F(OfficeAddIns, AWritableStoreIsChangedHere) {
  ControllerFixture f;
  installOutlook(false);
  runWith(f, true);
  for (const wchar_t* name : kOutlookSet32) EXPECT_TRUE(registered(name)) << VRQ::toUtf8(name);
  for (const wchar_t* name : kOutlookSet64) EXPECT_FALSE(registered(name)) << VRQ::toUtf8(name);
  EXPECT_FALSE(registered(L"bin/Brenlow_asu.dll"));
  EXPECT_FALSE(registered(L"bin/Quintar.dll"));
  EXPECT_EQ(consentAsked_, 0);
}

TEST_F(OfficeAddIns, ProtectedRegistrationsGoThroughTheHelperAndBackOut) {
  ControllerFixture f;
  installOutlook(false);
  installOutlook(true);
  win::setProtectedRoots({}, {win::classRegistrationsKey(false), win::classRegistrationsKey(true)});
  runWith(f, true);
  for (const wchar_t* name : kOutlookSet32) EXPECT_TRUE(registered(name)) << VRQ::toUtf8(name);
  for (const wchar_t* name : kOutlookSet64) EXPECT_TRUE(registered(name)) << VRQ::toUtf8(name);
  // One helper for each set, each stopped when its set is done.
  EXPECT_EQ(consentAsked_, 2);
  const std::string log = readFile(f.home.path() + "/ASU/quenby.log");
  EXPECT_NE(log.find("Registration done with helper: result: 1"), std::string::npos) << log;
}

TEST_F(OfficeAddIns, NotWantedUnregistersEveryRegisteredLibraryOfBothSets) {
  ControllerFixture f;
  {
    // Registered by the libraries themselves, as a run that wanted them left it.
    ASUScriptEngine::ASUScriptExecutor executor;
    for (const wchar_t* name : kOutlookSet32) ASSERT_TRUE(executor.registerDLL(installationRoot() + name, true));
    for (const wchar_t* name : kOutlookSet64) ASSERT_TRUE(executor.registerDLL(installationRoot() + name, true));
  }
  // No Outlook installed at all.
  runWith(f, false);
  for (const wchar_t* name : kOutlookSet32) EXPECT_FALSE(registered(name)) << VRQ::toUtf8(name);
  for (const wchar_t* name : kOutlookSet64) EXPECT_FALSE(registered(name)) << VRQ::toUtf8(name);
  EXPECT_EQ(consentAsked_, 0);
}

}  // namespace
