// The installer's messages as the page that started the operation hears
// them: the handler's dispatch and its three parsers, over a page that
// records every call.

#include <gtest/gtest.h>

#include <msi.h>

#include <string>
#include <vector>

#include "Setup/MsiEventHandler.h"
#include "Setup/PageManager.h"
#include "Setup/PropertyPage.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::Setup::MsiEventHandlerWrapper;
namespace ProgressBarDirection = VRQ::Setup::ProgressBarDirection;

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A page without a window: each handler notes its arguments and answers 7.
struct MessagePage : VRQ::Setup::PropertyPage {
  std::vector<std::string> calls;
  int note(const std::string& call) {
    calls.push_back(call);
    return 7;
  }
  std::wstring getSkinFileName() override { return L""; }
  void populateResourceNameValueMap(VRQ::Setup::PageManager&) override {}
  int onInstallerInitialize() override { return note("initialize"); }
  int onInstallerTerminate() override { return note("terminate"); }
  int onInstallerActionStart(const std::wstring& time, const std::wstring& action,
                             const std::wstring& description) override {
    return note("start " + narrow(time) + "|" + narrow(action) + "|" + narrow(description));
  }
  int onInstallerActionData(const std::wstring& text) override { return note("data " + narrow(text)); }
  int onInstallerShowDialog(const std::wstring& dialog) override { return note("dialog " + narrow(dialog)); }
  int onInstallerProgressReset(int total, ProgressBarDirection::Enum direction, bool executing) override {
    return note("reset " + std::to_string(total) + " " + std::to_string(direction) + (executing ? " true" : " false"));
  }
  int onInstallerProgressAction(int ticks, bool step) override {
    return note("action " + std::to_string(ticks) + (step ? " true" : " false"));
  }
  int onInstallerProgressReport(int ticks) override { return note("report " + std::to_string(ticks)); }
  int onInstallerProgressAddition(int ticks) override { return note("addition " + std::to_string(ticks)); }
  int onInstallerCommonDataLanguage(int language, int codePage) override {
    return note("language " + std::to_string(language) + " " + std::to_string(codePage));
  }
  int onInstallerCommonDataCaption(const std::wstring& caption) override {
    return note("caption [" + narrow(caption) + "]");
  }
  int onInstallerCommonDataCancelShow(bool show) override { return note(show ? "cancel true" : "cancel false"); }
  int onInstallerFatalExit(int flags, const std::wstring& text) override {
    return note("fatal " + std::to_string(flags) + " " + narrow(text));
  }
  int onInstallerError(int flags, const std::wstring& text) override {
    return note("error " + std::to_string(flags) + " " + narrow(text));
  }
  int onInstallerWarning(int flags, const std::wstring& text) override {
    return note("warning " + std::to_string(flags) + " " + narrow(text));
  }
  int onInstallerUser(int flags, const std::wstring& text) override {
    return note("user " + std::to_string(flags) + " " + narrow(text));
  }
  int onInstallerInfo(int flags, const std::wstring& text) override {
    return note("info " + std::to_string(flags) + " " + narrow(text));
  }
  int onInstallerFilesInUse(int, const std::wstring&) override { return note("filesinuse"); }
  int onInstallerOutOfDiskSpace(int flags, const std::wstring& text) override {
    return note("diskspace " + std::to_string(flags) + " " + narrow(text));
  }
};

struct InstallerMessages : ::testing::Test {
  InstallerMessages() { page.showView(&VRQ::Setup::PageManager::instance()); }
  ~InstallerMessages() override {
    page.hideView();
    // Its windows go with the test.
    VRQ::Setup::PageManager::destroyInstance();
  }
  int send(UINT type, const wchar_t* text) { return MsiEventHandlerWrapper(&page, type, text); }
  MessagePage page;
};

TEST_F(InstallerMessages, EachMessageReachesItsHandlerWithItsValues) {
  const struct {
    UINT type;
    const wchar_t* text;
    int answer;
    const char* call;  // null: the page is not called
  } cases[] = {
      {INSTALLMESSAGE_PROGRESS, L"1: 0 2: 1850 3: 0 4: 1 ", 7, "reset 1850 1 false"},
      {INSTALLMESSAGE_PROGRESS, L"1: 0 2: 1850 3: 1 4: 0 ", 7, "reset 1850 -1 true"},
      {INSTALLMESSAGE_PROGRESS, L"1: 1 2: 24 3: 1 ", 7, "action 24 true"},
      {INSTALLMESSAGE_PROGRESS, L"1: 1 2: 0 3: 0 ", 7, "action 0 false"},
      {INSTALLMESSAGE_PROGRESS, L"1: 2 2: 57 ", 7, "report 57"},
      {INSTALLMESSAGE_PROGRESS, L"1: 3 2: 400 ", 7, "addition 400"},
      {INSTALLMESSAGE_PROGRESS, L"1: 9 2: 400 ", 1, nullptr},
      {INSTALLMESSAGE_COMMONDATA, L"1: 0 2: 1033 3: 1252 ", 7, "language 1033 1252"},
      {INSTALLMESSAGE_COMMONDATA, L"1: 0 2: 1033 ", 7, "language 1033 0"},
      {INSTALLMESSAGE_COMMONDATA, L"1: 1 2:   Corvane  Orvelle Setup   3: 1 ", 7, "caption [Corvane  Orvelle Setup]"},
      {INSTALLMESSAGE_COMMONDATA, L"1: 2 2: 0 ", 7, "cancel false"},
      {INSTALLMESSAGE_COMMONDATA, L"1: 2 2: 1 ", 7, "cancel true"},
      {INSTALLMESSAGE_COMMONDATA, L"1: 2 2: 2 ", 7, "cancel false"},
      {INSTALLMESSAGE_COMMONDATA, L"1: 5 2: 2 ", 1, nullptr},
      {INSTALLMESSAGE_ACTIONSTART, L"Action 17:04:55: InstallFiles. Copying new files", 7,
       "start 17:04:55|InstallFiles|Copying new files"},
      {INSTALLMESSAGE_ACTIONSTART, L"Action 09:00:01: Custom. Step 1.2: done", 7, "start 09:00:01|Custom|Step 1.2: done"},
      {INSTALLMESSAGE_ACTIONSTART, L"Action 09:00:01: Custom.", 7, "start 09:00:01|Custom|"},
      {INSTALLMESSAGE_PROGRESS, L"", 1, nullptr},
      {INSTALLMESSAGE_COMMONDATA, L"", 1, nullptr},
      {INSTALLMESSAGE_ACTIONDATA, L"File: a.txt", 7, "data File: a.txt"},
      {INSTALLMESSAGE_INITIALIZE, L"", 7, "initialize"},
      {INSTALLMESSAGE_TERMINATE, L"", 7, "terminate"},
      {INSTALLMESSAGE_SHOWDIALOG, L"ExitDialog", 7, "dialog ExitDialog"},
      {INSTALLMESSAGE_ERROR | MB_RETRYCANCEL | MB_ICONERROR, L"disk", 7, "error 21 disk"},
      {INSTALLMESSAGE_FATALEXIT | MB_OK, L"gone", 7, "fatal 0 gone"},
      {INSTALLMESSAGE_WARNING | MB_YESNO, L"w", 7, "warning 4 w"},
      {INSTALLMESSAGE_USER | MB_OK, L"u", 7, "user 0 u"},
      {INSTALLMESSAGE_INFO, L"i", 7, "info 0 i"},
      {INSTALLMESSAGE_OUTOFDISKSPACE | MB_OK, L"full", 7, "diskspace 0 full"},
      {INSTALLMESSAGE_FILESINUSE, L"a b", 1, nullptr},
      {INSTALLMESSAGE_RESOLVESOURCE, L"", 0, nullptr},
      {0x0F000000u, L"x", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.text));
    page.calls.clear();
    EXPECT_EQ(send(c.type, c.text), c.answer);
    EXPECT_EQ(page.calls, c.call != nullptr ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

TEST_F(InstallerMessages, AProgressMessageWhileCancellingAnswersCancel) {
  VRQ::Setup::PageManager::instance().setCancel(true);
  EXPECT_EQ(send(INSTALLMESSAGE_PROGRESS, L"1: 2 2: 57 "), IDCANCEL);
  EXPECT_EQ(page.calls, std::vector<std::string>{"report 57"}) << "the page hears it all the same";
  EXPECT_EQ(send(INSTALLMESSAGE_ACTIONDATA, L"x"), 7) << "only progress messages carry the cancel";
}

TEST_F(InstallerMessages, WithoutContextOrTextEveryMessageAnswersZero) {
  for (UINT type : {INSTALLMESSAGE_PROGRESS, INSTALLMESSAGE_ERROR, INSTALLMESSAGE_INITIALIZE}) {
    EXPECT_EQ(MsiEventHandlerWrapper(nullptr, type, L"1: 2 2: 5 "), 0);
    EXPECT_EQ(MsiEventHandlerWrapper(&page, type, nullptr), 0);
  }
  EXPECT_TRUE(page.calls.empty());
}

// A text that lacks a field or piece past a failed check is not handled:
// the page is not called and the installer goes on.
TEST_F(InstallerMessages, ABrokenShapeIsLoggedAndAnsweredZeroWithoutThePage) {
  VRQTest::ScopedCapture capture("ERROR");
  VRQTest::CaptureLogger& log = capture.logger();
  const struct {
    UINT type;
    const wchar_t* text;
    const char* logged;
  } cases[] = {
      {INSTALLMESSAGE_PROGRESS, L"1: 0 2: 1850", "thirdFieldStart < size"},
      {INSTALLMESSAGE_PROGRESS, L"1: 0 2: 1850 3: 0", "thirdFieldEnd != -1"},
      {INSTALLMESSAGE_PROGRESS, L"1: 0 2: 1850 3: 0 ", "fourthFieldStart < size"},
      {INSTALLMESSAGE_PROGRESS, L"1: 1 2: 24", "thirdFieldStart < size"},
      {INSTALLMESSAGE_PROGRESS, L"1:", "size >= secondFieldStart"},
      {INSTALLMESSAGE_COMMONDATA, L"1", "size >= secondFieldStart"},
      {INSTALLMESSAGE_ACTIONSTART, L"Action 17:04 InstallFiles", "colonTokens.size ( ) >= 4"},
      {INSTALLMESSAGE_ACTIONSTART, L"Action at 17:04:55: InstallFiles.", "2 == spaceTokens.size ( )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.text));
    page.calls.clear();
    log.clear();
    EXPECT_EQ(send(c.type, c.text), 0);
    EXPECT_TRUE(page.calls.empty());
    EXPECT_TRUE(log.contains(c.logged));
  }
}

TEST_F(InstallerMessages, AWrongFieldIsLoggedAndTheParseGoesOn) {
  VRQTest::ScopedCapture capture("ERROR");
  VRQTest::CaptureLogger& log = capture.logger();
  EXPECT_EQ(send(INSTALLMESSAGE_PROGRESS, L"1: 2 X: 57 "), 7);
  EXPECT_EQ(page.calls, std::vector<std::string>{"report 57"});
  EXPECT_TRUE(log.contains("L'2' == message[5]"));
  EXPECT_EQ(send(INSTALLMESSAGE_PROGRESS, L"1: 0 2: 10 3: 0 4: 7 "), 7);
  EXPECT_TRUE(log.contains("L'0' == field4 || L'1' == field4"));
}

}  // namespace
