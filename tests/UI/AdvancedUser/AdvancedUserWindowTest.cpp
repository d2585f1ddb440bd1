// The advanced-user window over the log store, as the view manager pairs it
// with its controller; the save chooser and the boxes are answered by the
// test.

#include <gtest/gtest.h>
#include <win/hotkeys.h>
#include <win/testing.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Controller/AdvancedUser/AdvancedUserController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/AdvancedUser/AdvancedUserTextPanel.h"
#include "UI/AdvancedUser/AdvancedUserWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/CaptionlessScreen.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/PreTranslatedKeys.h"
#include "support/ThemedViewsTest.h"
#include "support/ViewHost.h"
#include "support/WindowTexts.h"
#include "vrqdata/LogMessages.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Controller::AdvancedUserController;
using VRQ::Data::LogMessages;
using VRQ::UI::AdvancedUserWindow;

// The chooser gives `chosen` (cancels when empty); boxes are kept and
// answered with `boxAnswer`.
struct Answers {
  std::wstring chosen;
  // As the tests use it, 2 is Yes and 3 is No.
  int boxAnswer = 2;
  std::vector<std::wstring> boxes;
};

// Replaces only the two prompts that would wait for a user; clearing and saving run through the
// real controller.
class TestController : public AdvancedUserController {
 public:
  explicit TestController(Answers& answers) : answers_(answers) {}

 protected:
  // 0 means a file was chosen and 1 means cancelled, so an empty chosen path plays the user who
  // closes the chooser.
  int chooseSaveFile(std::wstring& path, const std::wstring&) override {
    path = answers_.chosen;
    return path.empty() ? 1 : 0;
  }
  int showBox(const std::wstring& text, const std::wstring&, int, int) override {
    answers_.boxes.push_back(text);
    return answers_.boxAnswer;
  }

 private:
  Answers& answers_;
};

// Binary mode keeps every \r and \n as written, which the line-end tests depend on. A file that
// cannot be opened reads as an empty string.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Opens the real window through the view manager, with TestController in place of the usual
// controller. The log store and the ini settings are singletons, so what a test puts there before
// open() is what the window starts from.
class AdvancedUserWindowTest : public VRQTest::ThemedViewsTest {
 protected:
  AdvancedUserWindowTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    openViews();
    // Each controller refers to the fixture's answers_, so a test may change the chosen file or
    // the box answer after the window is open.
    VRQ::UI::registerAdvancedUserViews(*views_, [this] { return new TestController(answers_); });
  }
  // The views are closed here, while answers_ still exists, because the controllers refer to it.
  ~AdvancedUserWindowTest() override { closeViews(); }

  // The view manager owns the window; the reference is good until it closes. A test may call this
  // again after OnClose and a pump to get a new window.
  AdvancedUserWindow& open() {
    views_->createView(AdvancedUserWindow::Id::advancedUserWindowID, nullptr, false);
    views_->showView(AdvancedUserWindow::Id::advancedUserWindowID, 0);
    VRQTest::pumpUntilIdle();
    auto* window = dynamic_cast<AdvancedUserWindow*>(views_->getView(AdvancedUserWindow::Id::advancedUserWindowID));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // The panel of a message the window lists first, double-clicked; null
  // when none opened.
  static HWND openPanel(AdvancedUserWindow& window) {
    // The first line is the heading and the second becomes the panel's title, by which it is found
    // below. The message must land at index 0, so the list has to be empty beforehand.
    window.addNewSipMessage(L"12-18/26 12:00:00:000 SENT\nREGISTER sip:demo SIP/2.0\r\nVia: x");
    window.sipList().SetCurSel(0);
    window.OnDoubleClickMsgListBox();
    VRQTest::pumpUntilIdle();
    // Found by title alone, so a panel with the same title left over from earlier would be
    // mistaken for this one.
    return ::FindWindowW(nullptr, L"REGISTER sip:demo SIP/2.0");
  }
  static std::vector<std::wstring> lines(CListBox& list) {
    std::vector<std::wstring> all;
    for (int i = 0; i < list.GetCount(); ++i) {
      // GetTextLen leaves out the terminator that GetText writes, hence one extra place that is
      // cut off again: "abc" needs four characters and ends up with three.
      std::wstring text(static_cast<std::size_t>(list.GetTextLen(i)) + 1, L'\0');
      list.GetText(i, text.data());
      text.resize(static_cast<std::size_t>(list.GetTextLen(i)));
      all.push_back(text);
    }
    return all;
  }
  static std::wstring text(CWnd& window) { return VRQTest::windowText(window.GetSafeHwnd()); }
  // The tests call this before open().
  void setMaxMessages(int limit) {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nMaxSipMsgsLogged=" + std::to_string(limit) + "\n");
  }

  Answers answers_;
  VRQTest::ScratchFolder folder_;
};

TEST_F(AdvancedUserWindowTest, OpeningShowsTheStoredEntriesTheListsTrimmedToTheirLimit) {
  setMaxMessages(3);
  LogMessages& logs = LogMessages::instance();
  logs.keepLogLine("first line");
  logs.keepLogLine("second line");
  logs.addSystemInfo("Version 1.0");
  // Five messages against a limit of three: 1 and 2 are dropped, 3 to 5 remain.
  for (int i = 1; i <= 5; ++i) logs.logSipMessage(true, "REGISTER " + std::to_string(i));
  AdvancedUserWindow& window = open();
  EXPECT_EQ(text(window.logEdit()), L"first line\r\nsecond line\r\n");
  // Searched rather than compared whole, because the system information can hold other entries
  // besides this one.
  EXPECT_NE(text(window.sysInfoEdit()).find(L"Version 1.0\r\n"), std::wstring::npos);
  const std::vector<std::wstring> sip = lines(window.sipList());
  ASSERT_EQ(sip.size(), 3u);
  EXPECT_NE(sip[0].find(L"REGISTER 3"), std::wstring::npos);
  EXPECT_NE(sip[2].find(L"REGISTER 5"), std::wstring::npos);
  // The SIP messages are the page a new window shows first.
  EXPECT_TRUE(window.sipList().IsWindowVisible());
  EXPECT_FALSE(window.logEdit().IsWindowVisible());
}

TEST_F(AdvancedUserWindowTest, EachListKeepsItsLimitOldestFirst) {
  struct Case {
    int limit;
    std::vector<std::wstring> kept;
  };
  // A limit of 3 keeps the last three of five entries, oldest first. Zero and a negative limit
  // both keep nothing.
  for (const Case& c : {Case{3, {L"c", L"d", L"e"}}, Case{0, {}}, Case{-2, {}}}) {
    setMaxMessages(c.limit);
    AdvancedUserWindow& window = open();
    for (const wchar_t* entry : {L"a", L"b", L"c", L"d", L"e"}) window.addNewSipMessage(entry);
    EXPECT_EQ(lines(window.sipList()), c.kept) << "limit " << c.limit;
    // The window is closed and the queue pumped so that the next pass opens a new one under its
    // own limit.
    window.OnClose();
    VRQTest::pumpUntilIdle();
  }
}

TEST_F(AdvancedUserWindowTest, TheExtentFollowsTheNewestLineAndGoesBackToZeroWhenCleared) {
  AdvancedUserWindow& window = open();
  window.addNewSipMessage(L"short");
  const int shortExtent = window.sipList().GetHorizontalExtent();
  EXPECT_GT(shortExtent, 0);
  window.addNewSipMessage(L"a much longer line than the first one was");
  const int longExtent = window.sipList().GetHorizontalExtent();
  EXPECT_GT(longExtent, shortExtent);
  // The longest line is still in the list, so a shorter one must not reduce the scroll range.
  window.addNewSipMessage(L"x");
  EXPECT_EQ(window.sipList().GetHorizontalExtent(), longExtent) << "never shrinks";
  // The SIP page is the current tab here, so this clears the list being measured, and the extent
  // goes back to 0.
  window.onClearTab();
  EXPECT_EQ(window.sipList().GetHorizontalExtent(), 0);
}

TEST_F(AdvancedUserWindowTest, LockedScrollingKeepsTheLogPageOnItsLines) {
  AdvancedUserWindow& window = open();
  // The log page is brought up first, since the test is about which of its lines are in view.
  window.selectTab(1);
  for (int i = 0; i < 100; ++i) window.addNewLog(L"line " + std::to_wstring(i));
  const int bottom = window.logEdit().GetFirstVisibleLine();
  EXPECT_GT(bottom, 50) << "the end is in view";
  window.logEdit().LineScroll(-(bottom - 10));
  const int shown = window.logEdit().GetFirstVisibleLine();
  window.onBnClickedScrollButton();
  EXPECT_EQ(text(window.scrollButton()), L"Unlock Scroll");
  for (int i = 100; i < 120; ++i) window.addNewLog(L"line " + std::to_wstring(i));
  // Twenty lines were added while locked, and the view has not followed them to the end.
  EXPECT_EQ(window.logEdit().GetFirstVisibleLine(), shown);
  window.onBnClickedScrollButton();
  EXPECT_EQ(text(window.scrollButton()), L"Lock Scroll");
  // Unlocking does not have to scroll by itself; the next line added must bring the end back into
  // view.
  window.addNewLog(L"the last");
  EXPECT_GT(window.logEdit().GetFirstVisibleLine(), 100) << "the end is in view again";
}

TEST_F(AdvancedUserWindowTest, TheTextPagesKeepTheirBoundDroppingWholeLinesFromTheTop) {
  AdvancedUserWindow& window = open();
  // Five lines more than the bound, numbered from 0, so 0 to 4 must go and the page starts with 5.
  for (int i = 0; i < AdvancedUserWindow::kMaxTextLines + 5; ++i) window.addNewSysInfo(std::to_wstring(i));
  // Every line ends with a line end, so the edit control counts one more, empty line after the
  // last; the -1 takes it off.
  EXPECT_EQ(window.sysInfoEdit().GetLineCount() - 1, AdvancedUserWindow::kMaxTextLines);
  const std::wstring all = text(window.sysInfoEdit());
  EXPECT_EQ(all.substr(0, 3), L"5\r\n");
}

TEST_F(AdvancedUserWindowTest, OpeningShowsTheNewestLinesOfABigStoreUpToTheBound) {
  // The lines are stored before the window exists, so this tests the filling at opening, not the
  // live path. Two over the bound means 0 and 1 are left out.
  for (int i = 0; i < AdvancedUserWindow::kMaxTextLines + 2; ++i) LogMessages::instance().keepLogLine(std::to_string(i));
  AdvancedUserWindow& window = open();
  EXPECT_EQ(window.logEdit().GetLineCount() - 1, AdvancedUserWindow::kMaxTextLines);
  EXPECT_EQ(text(window.logEdit()).substr(0, 3), L"2\r\n");
}

TEST_F(AdvancedUserWindowTest, ClearActsOnTheCurrentTab) {
  LogMessages& logs = LogMessages::instance();
  logs.logSipMessage(false, "SIP/2.0 200 OK");
  logs.keepLogLine("a line");
  logs.addSystemInfo("system");
  AdvancedUserWindow& window = open();
  window.selectTab(2);
  const std::wstring system = text(window.sysInfoEdit());
  // Clearing does nothing on the system information page, so its text is compared with what it
  // held before.
  window.onClearTab();
  EXPECT_EQ(text(window.sysInfoEdit()), system);
  window.selectTab(1);
  window.onClearTab();
  EXPECT_EQ(text(window.logEdit()), L"");
  // The store may receive other lines after the clear, so it need not be empty; it only must not
  // still begin with the cleared one.
  EXPECT_TRUE(logs.getLogEntries(LogMessages::LOG_LINE, 0).empty() ||
              logs.getLogEntries(LogMessages::LOG_LINE, 0).front() != L"a line");
  window.selectTab(0);
  window.onClearTab();
  EXPECT_EQ(window.sipList().GetCount(), 0);
  EXPECT_TRUE(logs.getLogEntries(LogMessages::SIP_MESSAGE, 0).empty());
}

// Clearing has to cover three states at once: lines already on the page, lines handed to the
// window but not yet shown, and a line logged just before the clear.
TEST_F(AdvancedUserWindowTest, LinesOnTheirWayWhenTheTabIsClearedAreClearedWithIt) {
  AdvancedUserWindow& window = open();
  LogMessages& logs = LogMessages::instance();
  // One message dispatched: some lines may be shown, the rest are on their way.
  for (int i = 0; i < AdvancedUserWindow::kMaxTextLines; ++i) logs.keepLogLine("before " + std::to_string(i));
  MSG message{};
  // Logging must have posted something to the queue, or there would be nothing to take here. Only
  // this one message is dispatched, which leaves the rest pending.
  ASSERT_TRUE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  ::DispatchMessageW(&message);
  logs.keepLogLine("queued");
  window.selectTab(1);
  window.onClearTab();
  // Logged after the clear, so it is the only line that may appear once the queue runs dry.
  logs.keepLogLine("after");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(text(window.logEdit()), L"after\r\n");
}

TEST_F(AdvancedUserWindowTest, TabsShowTheirPagesAndAnUnknownIndexChangesNothing) {
  AdvancedUserWindow& window = open();
  const struct {
    int tab;
    CWnd* page;
  } tabs[] = {{0, &window.sipList()}, {1, &window.logEdit()}, {2, &window.sysInfoEdit()}, {3, &window.soapList()}};
  for (const auto& each : tabs) {
    window.selectTab(each.tab);
    // Checks every page on every switch: the chosen one is visible and the other three are hidden.
    for (const auto& other : tabs) EXPECT_EQ(other.page->IsWindowVisible() != FALSE, other.tab == each.tab);
  }
  // No page has index 7, so the page of tab 3 from the loop's last pass stays up.
  window.selectTab(7);
  EXPECT_TRUE(window.soapList().IsWindowVisible());
}

TEST_F(AdvancedUserWindowTest, APanelIsTitledByTheMessagesFirstLineAfterItsHeading) {
  struct Case {
    std::wstring message;
    std::wstring title;
  };
  // The title is the second line, but only when a line end closes it: "A\nB\nC" gives B, while
  // "A\nB" falls back to the general title. An empty second line that is closed gives an empty
  // title, not the fallback.
  for (const Case& c : {Case{L"A\nB\nC", L"B"}, Case{L"A\nB", L"SIP Message"}, Case{L"A", L"SIP Message"},
                        Case{L"A\n\nC", L""}}) {
    EXPECT_EQ(AdvancedUserWindow::panelTitle(c.message), c.title);
  }
}

TEST_F(AdvancedUserWindowTest, APanelShowsTheMessageAndOutlivesTheWindow) {
  AdvancedUserWindow& window = open();
  HWND panel = openPanel(window);
  ASSERT_NE(panel, nullptr);
  // The panel is not a child of the window: closing the window removes its view, and the panel
  // stays.
  window.OnClose();
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(views_->hasView(AdvancedUserWindow::Id::advancedUserWindowID));
  EXPECT_TRUE(::IsWindow(panel));
  HWND edit = ::GetDlgItem(panel, 1);
  // The lone \n after SENT became \r\n for the edit control, and the \r\n already in the message
  // was not doubled.
  EXPECT_EQ(VRQTest::windowText(edit), L"12-18/26 12:00:00:000 SENT\r\nREGISTER sip:demo SIP/2.0\r\nVia: x");
  EXPECT_EQ(VRQTest::windowText(panel), L"REGISTER sip:demo SIP/2.0");
  // Escape, with the keyboard in its text, closes it.
  ::SetForegroundWindow(panel);
  ::SetFocus(edit);
  // The key goes through message pre-translation, as the keyboard focus is in the edit control and
  // not in the panel itself.
  VRQTest::pressPreTranslated(VK_ESCAPE);
  EXPECT_FALSE(::IsWindow(panel)) << "Escape left the panel open";
  // After a failure the panel is removed by hand, or a later test would find it by its title.
  if (::IsWindow(panel)) ::DestroyWindow(panel);
}

// A flood comes to the window as one batch: its lines go onto the page in
// order, each once, and the page keeps the newest up to its bound.
TEST_F(AdvancedUserWindowTest, ABurstOfLinesArrivesInOrderAndThePageKeepsTheNewest) {
  AdvancedUserWindow& window = open();
  LogMessages& logs = LogMessages::instance();
  logs.keepLogLine("before");
  VRQTest::pumpUntilIdle();
  // Together with "before" there are four lines too many, so "before", 0, 1 and 2 are dropped and
  // the page starts with 3.
  const int burst = AdvancedUserWindow::kMaxTextLines + 3;
  for (int i = 0; i < burst; ++i) logs.keepLogLine(std::to_string(i));
  // Pumped only after the whole burst, so the lines pile up before the window handles them.
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(window.logEdit().GetLineCount() - 1, AdvancedUserWindow::kMaxTextLines);
  // The whole page (the helper reads only its beginning).
  std::wstring all(static_cast<std::size_t>(window.logEdit().GetWindowTextLength()) + 1, L'\0');
  // Cut to the number of characters actually copied, so the checks on the end of the text do not
  // meet the terminator.
  all.resize(static_cast<std::size_t>(window.logEdit().GetWindowText(all.data(), static_cast<int>(all.size()))));
  EXPECT_EQ(all.substr(0, 3), L"3\r\n");
  const std::wstring last = std::to_wstring(burst - 1) + L"\r\n";
  EXPECT_EQ(all.substr(all.size() - last.size()), last);
  // An empty line would mean that a line end was added twice where one line or batch joins the
  // next.
  EXPECT_EQ(all.find(L"\r\n\r\n"), std::wstring::npos);
  EXPECT_NE(all.find(L"\r\n4\r\n5\r\n"), std::wstring::npos);
}

TEST_F(AdvancedUserWindowTest, EntriesOfAnotherThreadArriveWhileTheUIThreadWaitsForIt) {
  AdvancedUserWindow& window = open();
  window.selectTab(1);
  // The UI thread waits for the writer without pumping: a window that sent
  // itself the entries would hang here.
  std::thread writer([] {
    for (int i = 0; i < 50; ++i) LogMessages::instance().keepLogLine("from the writer " + std::to_string(i));
    LogMessages::instance().logSipMessage(true, "OPTIONS");
  });
  // The join blocks the UI thread without a message loop, so the writer's calls must return
  // without waiting for the window.
  writer.join();
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(window.logEdit().GetLineCount() - 1, 50);
  EXPECT_EQ(window.sipList().GetCount(), 1);
}

// The shortcut clears the list only while this window is active; otherwise it would take the keys
// from other windows.
TEST_F(AdvancedUserWindowTest, CtrlShiftCInAnotherWindowChangesNothing) {
  AdvancedUserWindow& window = open();
  window.addNewSipMessage(L"kept");
  HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
  ::SetActiveWindow(other);
  // The activation change is pumped through before the key is injected, because it decides whether
  // the window takes the shortcut.
  VRQTest::pumpUntilIdle();
  // False means no one took the key. Once the window is active again the same key is taken and the
  // list is emptied.
  EXPECT_FALSE(win::InjectHotKey(MOD_CONTROL | MOD_SHIFT, 'C'));
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(window.sipList().GetCount(), 1);
  ::SetActiveWindow(window.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(win::InjectHotKey(MOD_CONTROL | MOD_SHIFT, 'C'));
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(window.sipList().GetCount(), 0);
  ::DestroyWindow(other);
}

TEST_F(AdvancedUserWindowTest, SavingWritesEachLineWithOneLineEnd) {
  AdvancedUserWindow& window = open();
  for (const wchar_t* entry : {L"one", L"two\nlines\nhere", L"three"}) window.addNewSipMessage(entry);
  // The list shows a message on one row with " | " for its line ends, but saving must write the
  // original lines, not this display form.
  EXPECT_EQ(lines(window.sipList()), (std::vector<std::wstring>{L"one", L"two | lines | here", L"three"}));
  answers_.chosen = VRQ::fromUtf8(folder_.file("messages"));
  window.onBnClickedSaveButton();
  // Each \n inside a message becomes \r\n and each entry ends with one, so the three entries make
  // five lines.
  EXPECT_EQ(fileBytes(folder_.file("messages")), "one\r\ntwo\r\nlines\r\nhere\r\nthree\r\n");
  window.selectTab(1);
  window.addNewLog(L"A");
  window.addNewLog(L"B");
  answers_.chosen = VRQ::fromUtf8(folder_.file("logs.txt"));
  window.onBnClickedSaveButton();
  // The text page already holds \r\n, which must go to the file as it is, without another \r.
  EXPECT_EQ(fileBytes(folder_.file("logs.txt")), "A\r\nB\r\n");
  EXPECT_TRUE(answers_.boxes.empty());
}

TEST_F(AdvancedUserWindowTest, SavingOverAFileAsksFirst) {
  AdvancedUserWindow& window = open();
  window.addNewSipMessage(L"new");
  const std::string path = folder_.file("old.txt");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the save looks at it.
  std::ofstream(path) << "old";
  answers_.chosen = VRQ::fromUtf8(path);
  answers_.boxAnswer = 3;  // No
  window.onBnClickedSaveButton();
  ASSERT_EQ(answers_.boxes.size(), 1u);
  EXPECT_NE(answers_.boxes[0].find(L"already exists"), std::wstring::npos);
  // The answer must come before the file is opened for writing, as opening it would already empty
  // it.
  EXPECT_EQ(fileBytes(path), "old");
  answers_.boxAnswer = 2;  // Yes
  window.onBnClickedSaveButton();
  EXPECT_EQ(fileBytes(path), "new\r\n");
}

TEST_F(AdvancedUserWindowTest, AFileThatCannotBeOpenedIsToldAndCancellingWritesNothing) {
  AdvancedUserWindow& window = open();
  window.addNewSipMessage(L"line");
  // The folder does not exist, so the file cannot be created and one box must say so.
  answers_.chosen = VRQ::fromUtf8(folder_.file("missing/folder/file.txt"));
  window.onBnClickedSaveButton();
  ASSERT_EQ(answers_.boxes.size(), 1u);
  EXPECT_NE(answers_.boxes[0].find(L"could not be written"), std::wstring::npos);
  // An empty path stands for a cancelled chooser: no write is tried, so the number of boxes stays
  // at one.
  answers_.chosen.clear();
  window.onBnClickedSaveButton();
  EXPECT_EQ(answers_.boxes.size(), 1u);
}

TEST_F(AdvancedUserWindowTest, TheButtonRowIsCentredAndStartsAtTheLeftWhenNarrow) {
  AdvancedUserWindow& window = open();
  struct Case {
    int width;
    int left;
  };
  // At 765 the row starts at 100, so it is about 565 wide. At 400 centring would give a negative
  // start, about -82, and the row is held at 0.
  for (const Case& c : {Case{765, 100}, Case{400, 0}}) {
    CRect frame, client;
    window.GetWindowRect(&frame);
    window.GetClientRect(&client);
    // SetWindowPos takes the outer size while the cases give the client width, so the frame's
    // share is added.
    const int border = frame.Width() - client.Width();
    window.SetWindowPos(nullptr, 0, 0, c.width + border, frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    VRQTest::pumpUntilIdle();
    CRect button;
    window.scrollButton().GetWindowRect(&button);
    window.ScreenToClient(&button);
    EXPECT_EQ(button.left, c.left) << "width " << c.width;
  }
}

TEST_F(AdvancedUserWindowTest, ADragLaysTheWindowOutOnceAtItsEnd) {
  AdvancedUserWindow& window = open();
  CRect before;
  window.closeButton().GetWindowRect(&before);
  CRect frame;
  window.GetWindowRect(&frame);
  // These two messages are what Windows sends around a user's drag; in between, size changes must
  // not move the controls.
  window.SendMessage(WM_ENTERSIZEMOVE);
  window.SetWindowPos(nullptr, 0, 0, frame.Width() + 100, frame.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
  VRQTest::pumpUntilIdle();
  CRect during;
  window.closeButton().GetWindowRect(&during);
  EXPECT_EQ(during, before) << "nothing moves while the drag lasts";
  window.SendMessage(WM_EXITSIZEMOVE);
  VRQTest::pumpUntilIdle();
  CRect after;
  window.closeButton().GetWindowRect(&after);
  // The centred row moves by half the added width, 50 of 100, and by the full 40 down, as it keeps
  // its distance from the bottom.
  EXPECT_EQ(after.left - before.left, 50);
  EXPECT_EQ(after.top - before.top, 40);
}

// On a screen that frames no caption, the window and its message panel each
// show one of their own across the top, their contents below it: dragging
// it moves the window, and its cross closes it. Where the screen frames
// them, nothing takes that room.
TEST_F(AdvancedUserWindowTest, WithoutACaptionFromTheScreenTheWindowAndItsPanelMoveAndCloseByTheirOwn) {
  struct Case {
    const char* what;
    bool framed;
  };
  for (const Case& c : {Case{"a bare screen", false}, Case{"a framing screen", true}}) {
    SCOPED_TRACE(c.what);
    // Set up before the window opens and kept until the end of the pass, so the window and its
    // panel are both created on the bare screen.
    std::unique_ptr<VRQTest::CaptionlessScreen> bare;
    if (!c.framed) bare = std::make_unique<VRQTest::CaptionlessScreen>();
    AdvancedUserWindow& window = open();
    HWND panel = openPanel(window);
    ASSERT_NE(panel, nullptr);
    auto* panelWnd = dynamic_cast<VRQ::UI::AdvancedUserTextPanel*>(CWnd::FromHandle(panel));
    ASSERT_NE(panelWnd, nullptr);
    // The height the window's own caption should take: nothing where the screen draws one.
    const int room = c.framed ? 0 : VRQ::UI::OwnCaption::kHeight;
    struct Framed {
      CWnd* frame;
      VRQ::UI::OwnCaption& caption;
      CWnd& below;
    };
    for (const Framed& f : {Framed{&window, window.ownCaption(), window.tabCtrl()},
                            Framed{panelWnd, panelWnd->ownCaption(), panelWnd->edit()}}) {
      EXPECT_EQ(f.caption.height(), room);
      CRect below;
      f.below.GetWindowRect(&below);
      // Converted to the frame's client area, so the top is the distance from where the contents
      // may begin.
      f.frame->ScreenToClient(&below);
      EXPECT_EQ(below.top, room) << "what lies below the caption";
    }
    // With a framing screen there is no own caption to drag or click, so this pass ends here and
    // closes both windows itself.
    if (c.framed) {
      ::DestroyWindow(panel);
      window.OnClose();
      VRQTest::pumpUntilIdle();
      continue;
    }
    for (const Framed& f : {Framed{panelWnd, panelWnd->ownCaption(), panelWnd->edit()},
                            Framed{&window, window.ownCaption(), window.tabCtrl()}}) {
      // The handle is taken now because the window object may be gone once the cross has closed
      // it; a handle can still be asked about.
      const HWND frame = f.frame->GetSafeHwnd();
      CRect before;
      ::GetWindowRect(frame, &before);
      // Pressed at (50, 10) and moved to (80, 30), which is a shift of 30 by 20. Letting go at the
      // last point must add nothing to it.
      f.caption.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
      f.caption.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 30));
      f.caption.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 30));
      CRect after;
      ::GetWindowRect(frame, &after);
      EXPECT_EQ(after.TopLeft() - before.TopLeft(), CSize(30, 20)) << "the caption's drag";
      EXPECT_EQ(after.Size(), before.Size());
      // Pressed on the cross and let go off it, nothing closes; let go on it,
      // the window closes.
      CRect caption;
      f.caption.GetClientRect(&caption);
      // Eight pixels in from the right edge, which lies on the cross.
      const LPARAM cross = MAKELPARAM(caption.right - 8, 10);
      f.caption.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cross);
      f.caption.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
      VRQTest::pumpUntilIdle();
      // Asserted because the next clicks go through the caption, which would be gone with its
      // window.
      ASSERT_TRUE(::IsWindow(frame)) << "let go off the cross";
      f.caption.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cross);
      f.caption.SendMessage(WM_LBUTTONUP, 0, cross);
      VRQTest::pumpUntilIdle();
      EXPECT_FALSE(::IsWindow(frame)) << "its cross left it open";
      if (::IsWindow(frame)) ::DestroyWindow(frame);
    }
    // Closing by the cross must also take the view out of the view manager, not just destroy the
    // window.
    EXPECT_FALSE(views_->hasView(AdvancedUserWindow::Id::advancedUserWindowID));
  }
}

TEST_F(AdvancedUserWindowTest, SystemInformationIsNeverClearedAndSaysSo) {
  LogMessages::instance().addSystemInfo("kept");
  // The capture is in place before the refusal, so the logged message is caught.
  VRQTest::ScopedCapture capture;
  AdvancedUserController controller;
  controller.clearLogEntries(LogMessages::SYSTEM_INFO);
  // The number at the end is the value of SYSTEM_INFO.
  EXPECT_TRUE(capture.logger().contains("Cannot clear this type of entry:1"));
  EXPECT_EQ(LogMessages::instance().getLogEntries(LogMessages::SYSTEM_INFO, 0).back(), L"kept");
}

TEST_F(AdvancedUserWindowTest, TheWindowIsDrawnAsItsReferencePictures) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  // Well above the number of messages added, so none is trimmed from the picture.
  setMaxMessages(200);
  AdvancedUserWindow& window = open();
  window.addNewSipMessage(
      L"12-18/26 12:00:00:000 SENT\nREGISTER sip:demo.quenby.test SIP/2.0\r\nTo: <sip:ana@demo.quenby.test>\r\n"
      L"Expires: 3600");
  window.addNewSipMessage(L"12-18/26 12:00:00:120 RECV\nSIP/2.0 200 OK");
  window.addNewSoapMessage(L"12-18/26 12:00:01:000 <getServicePackage/>");
  for (const wchar_t* line : {L"12-18/26 12:00:00:000 [1a2b] - Signing in", L"12-18/26 12:00:00:130 [1a2b] - Registered"})
    window.addNewLog(line);
  const char* const pictures[] = {"advanced-user-messages.png", "advanced-user-logs.png",
                                  "advanced-user-sysinfo.png", "advanced-user-soap.png"};
  // Replaces the real system information, which would differ from one machine to the next.
  window.sysInfoEdit().SetWindowText(L"Version: 1.0\r\nSystem: Linux\r\n");
  // The tab index also picks the picture, so the names above must stay in tab order.
  for (int tab = 0; tab < 4; ++tab) {
    window.selectTab(tab);
    ::UpdateWindow(window.GetSafeHwnd());
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(look.drawnAsReference(window.GetSafeHwnd(), QUENBY_UIADVANCEDUSER_DATA, pictures[tab]));
  }
  window.selectTab(0);
  // Row 0 is the REGISTER message, whose second line is the title looked up below.
  window.sipList().SetCurSel(0);
  window.OnDoubleClickMsgListBox();
  VRQTest::pumpUntilIdle();
  HWND panel = ::FindWindowW(nullptr, L"REGISTER sip:demo.quenby.test SIP/2.0");
  ASSERT_NE(panel, nullptr);
  ::UpdateWindow(panel);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(panel, QUENBY_UIADVANCEDUSER_DATA, "advanced-user-panel.png"));
  ::DestroyWindow(panel);
}

}  // namespace
