#include <gtest/gtest.h>

#include <set>

#include "Controller/MainWindow/IOfficeRegistration.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "vrqdata/MSOfficePrefs.h"

namespace {

using namespace VRQTest;

// A machine with the libraries of `registered` registered (names relative to
// the installation folder) and the Outlooks given.
class FakeOffice : public VRQ::Controller::IOfficeRegistration {
 public:
  std::set<std::wstring> registered;
  bool outlook32 = false, outlook64 = false;
  Lines calls;

  bool isDLLRegisterred(const std::wstring& path, bool is32Bit) override {
    // The flag must match the folder: "bin/x64/" is the 64-bit one.
    EXPECT_EQ(is32Bit, path.find(L"bin/x64/") == std::wstring::npos) << VRQ::toUtf8(path);
    return registered.count(relative(path)) != 0;
  }
  bool canRegisterOutlookPlugin32() override { return outlook32; }
  bool canRegisterOutlookPlugin64() override { return outlook64; }
  void setTargetFolder(const std::wstring& helperPath) override {
    calls.push_back("helper " + VRQ::toUtf8(relative(helperPath)));
  }
  void registerDLL(const std::wstring& path, bool doRegister) override {
    calls.push_back((doRegister ? "register " : "unregister ") + VRQ::toUtf8(relative(path)));
  }

 private:
  static std::wstring relative(const std::wstring& path) {
    std::wstring root = VRQ::getInstallationPath();
    VRQ::ensureTrailingPathSeparator(root);
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
  }
};

struct OfficeCase {
  const char* name;
  bool outlook, smartTags, outlook32, outlook64;
  std::set<std::wstring> registered;
  Lines calls;
};

TEST(Office, RegistrationFollowsThePreferences) {
  const OfficeCase cases[] = {
      {"wanted, only a 32-bit Outlook", true, false, true, false, {},
       {"helper Orrick.exe", "register bin/Brenlow.dll", "register bin/KRVOutlookClient.dll",
        "register bin/Dorvash.dll", "helper Orrick.exe", "helper Orrick64.exe", ""}},
      {"not wanted, no Outlook: everything registered goes", false, false, false, false,
       {L"bin/Brenlow.dll", L"bin/x64/KRVOutlookClient.dll", L"bin/x64/Quintar.dll"},
       {"helper Orrick.exe", "unregister bin/Brenlow.dll", "helper Orrick.exe", "helper Orrick64.exe",
        "unregister bin/x64/KRVOutlookClient.dll", "helper Orrick64.exe", "unregister bin/x64/Quintar.dll", ""}},
      {"the updates' launcher stays while wanted", true, false, true, false,
       {L"bin/Brenlow_asu.dll", L"bin/KRVOutlookClient.dll"},
       {"helper Orrick.exe", "register bin/Dorvash.dll", "helper Orrick.exe", "helper Orrick64.exe", ""}},
      {"already in line: only the helpers", true, true, true, true,
       {L"bin/Brenlow.dll", L"bin/KRVOutlookClient.dll", L"bin/Dorvash.dll", L"bin/Quintar.dll",
        L"bin/x64/Brenlow.dll", L"bin/x64/KRVOutlookClient.dll", L"bin/x64/Dorvash64.dll", L"bin/x64/Quintar.dll"},
       {"helper Orrick.exe", "helper Orrick.exe", "helper Orrick64.exe", "helper Orrick64.exe", ""}},
  };
  for (const OfficeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeOffice office;
    office.registered = c.registered;
    office.outlook32 = c.outlook32;
    office.outlook64 = c.outlook64;
    ControllerFixture f;
    f.extras.officeRegistration = &office;
    f.prefs().getMSOfficePrefs().setEnableOutlookPlugin(c.outlook);
    f.prefs().getMSOfficePrefs().setOfficeTagsValue(c.smartTags);
    // The controller brings the registration in line once at start-up.
    f.start();
    // "helper " with nothing after it is the final stop of the helper.
    Lines expected;
    for (const std::string& line : c.calls) expected.push_back(line.empty() ? "helper " : line);
    EXPECT_EQ(office.calls, expected);
  }
}

TEST(Office, ASecureBuildOnlyLogs) {
  VRQTest::ScopedCapture capture("ADVUSERLOG");
  FakeOffice office;
  ControllerFixture f;
  f.settings().buildSecure = true;
  f.extras.officeRegistration = &office;
  auto& ctl = f.start();
  ctl.updateMSOfficeSettings();  // as when the Office preferences change
  EXPECT_TRUE(office.calls.empty());
  EXPECT_TRUE(capture.logger().contains("MSOfficeSettings are not supported in secure builds"));
}

}  // namespace
