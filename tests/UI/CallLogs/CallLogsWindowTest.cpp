// The call-logs window skinned from the default theme over a call log of the
// test's own: which grid holds which call, the durations shown, the buttons
// driven by the list and the selection, and its two pictures.
#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/CallLogs/CallLogsWindow.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::FullSipAddress;
using VRQ::Controller::CallLogsController;
using VRQ::Data::SessionLog;
using VRQ::UI::CallLogsWindow;

// 14 November 2023, 22:13:20 UTC: every call of the tests starts from it.
constexpr std::int64_t kStart = 1700000000;

class CallLogsWindowTest : public ::testing::Test {
 protected:
  CallLogsWindowTest() {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    // The times shown are local: the pictures are drawn in one zone.
    setenv("TZ", "UTC", 1);
    tzset();
    VRQ::setMainActionQueue(&queue_);
    VRQTest::useDefaultTheme(names_);
    // Column widths kept by an earlier test must not reach this one.
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }
  ~CallLogsWindowTest() override {
    window_.reset();
    controller_.reset();
    VRQTest::pumpUntilIdle();
    queue_.runAll();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  // Logs a call of `seconds` (none while it has no end); its id.
  static int call(const wchar_t* party, const wchar_t* name, bool incoming, bool answered, std::int64_t startOffset,
                  std::int64_t seconds) {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.callableUrl = FullSipAddress(party);
    entry.address = FullSipAddress(party);
    entry.displayName = name;
    entry.userName = L"user";
    entry.isIncoming = incoming;
    entry.isMissedCall = incoming && !answered;
    entry.startTime = kStart + startOffset;
    const int id = SessionLog::instance().addCallLogEntry(entry);
    if (answered) SessionLog::instance().setCallAnswered(id, true);
    if (seconds >= 0) SessionLog::instance().setCallEndTime(id, incoming, kStart + startOffset + seconds);
    return id;
  }

  void open() {
    controller_ = std::make_unique<CallLogsController>(VRQ::Controller::ClientContext::current());
    window_ = std::make_unique<CallLogsWindow>(controller_.get(), nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(window_.get(), CallLogsController::VIEW_ID);
    VRQTest::pumpUntilIdle();
  }

  // The rows of a list, party and duration, top to bottom.
  std::vector<std::string> rows(int logType) {
    std::vector<std::string> out;
    VRQ::UI::SkinGrid& grid = window_->grid(logType);
    for (auto* row = grid.getFirstItem(); row != nullptr; row = grid.getSuccessor(row))
      out.push_back(VRQ::toUtf8(row->getSubItem(CallLogsWindow::PartyColumn)->getText()) + " " +
                    VRQ::toUtf8(row->getSubItem(CallLogsWindow::DurationColumn)->getText()));
    return out;
  }

  static bool shown(CWnd& control) { return (control.GetStyle() & WS_VISIBLE) != 0; }
  void click(int id) {
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(window_->button(id).GetSafeHwnd()));
  }
  bool enabled(int id) { return window_->button(id).IsWindowEnabled() != FALSE; }

  void drawnAs(const char* picture) {
    window_->ShowWindow(SW_SHOWNA);
    window_->getUndockFrame().ShowWindow(SW_SHOWNA);
    window_->UpdateWindow();
    VRQTest::pumpUntilIdle();
    VRQTest::ReferenceLook look;
    EXPECT_TRUE(look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_UICALLLOGS_DATA, picture));
  }

  VRQTest::ScratchFolder scratch_;
  VRQTest::ThemeListener names_;
  VRQTest::ManualActionQueue queue_;
  std::unique_ptr<CallLogsController> controller_;
  std::unique_ptr<CallLogsWindow> window_;
};

TEST_F(CallLogsWindowTest, EachCallIsInTheListsItBelongsToWithItsDuration) {
  call(L"sip:ana@example.com", L"Ana Ribeiro", true, true, 0, 75);
  call(L"sip:ben@example.com", L"Ben Okafor", true, false, 600, -1);
  call(L"sip:jonas@example.com", L"Jonas Berg", false, true, 1200, 3 * 3600 + 62);
  call(L"sip:elena@example.com", L"Elena Petrova", false, false, 1800, 0);
  open();
  EXPECT_TRUE(names_.errors.empty()) << VRQ::toUtf8(names_.errors.empty() ? L"" : names_.errors.front());
  // A missed call is received too; dialed calls are never missed or answered.
  EXPECT_EQ(2u, rows(SessionLog::Received).size());
  EXPECT_EQ(1u, rows(SessionLog::Answered).size());
  EXPECT_EQ(1u, rows(SessionLog::Missed).size());
  EXPECT_EQ(2u, rows(SessionLog::Dialed).size());
  const std::vector<std::string> missed = rows(SessionLog::Missed);
  EXPECT_EQ(0u, missed.front().find("Ben Okafor")) << missed.front();
  // Hours are not folded into days.
  bool longCall = false;
  for (const std::string& row : rows(SessionLog::Dialed)) longCall |= row.find("03:01:02") != std::string::npos;
  EXPECT_TRUE(longCall);
}

TEST_F(CallLogsWindowTest, TheListButtonsSwitchGridsAndTheSelectionDrivesTheActions) {
  call(L"sip:ana@example.com", L"Ana Ribeiro", true, false, 0, -1);
  call(L"tel:+15550100", L"", false, true, 60, 30);
  open();
  EXPECT_EQ(SessionLog::Received, window_->activeLogType());
  // One grid at a time, also once the window has been laid out and resized.
  window_->getUndockFrame().SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(shown(window_->grid(SessionLog::Received)));
  for (int other : {SessionLog::Answered, SessionLog::Dialed, SessionLog::Missed})
    EXPECT_FALSE(shown(window_->grid(other))) << other;
  EXPECT_FALSE(enabled(CallLogsWindow::Id::callLogsDeleteEntryButton));
  // An unanswered call is there to be unmarked in the received list only.
  EXPECT_TRUE(enabled(CallLogsWindow::Id::callLogsUnmarkEntriesButton));

  click(CallLogsWindow::Id::callLogsOutboxButton);
  EXPECT_EQ(SessionLog::Dialed, window_->activeLogType());
  EXPECT_TRUE(shown(window_->grid(SessionLog::Dialed)));
  EXPECT_FALSE(shown(window_->grid(SessionLog::Received)));
  EXPECT_FALSE(enabled(CallLogsWindow::Id::callLogsUnmarkEntriesButton));

  // A number is deleted but not added to the directory.
  window_->grid(SessionLog::Dialed).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(enabled(CallLogsWindow::Id::callLogsDeleteEntryButton));
  EXPECT_FALSE(enabled(CallLogsWindow::Id::callLogsAddDirectoryButton));
}

// A deleted row that was selected leaves no task or button behind for it: the
// tasks of the call just deleted stayed, and Add to Directory opened an empty
// contact.
TEST_F(CallLogsWindowTest, DeletingTheSelectedEntryTakesItsTasksAndButtonsAway) {
  struct Case {
    int list;
    int button;
    bool incoming;
    bool answered;
  };
  const Case cases[] = {{SessionLog::Received, CallLogsWindow::Id::callLogsInboxButton, true, false},
                        {SessionLog::Missed, CallLogsWindow::Id::callLogsMissedButton, true, false},
                        {SessionLog::Answered, CallLogsWindow::Id::callLogsAnsweredButton, true, true},
                        {SessionLog::Dialed, CallLogsWindow::Id::callLogsOutboxButton, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const int id = call(L"sip:ben@example.com", L"Ben Okafor", c.incoming, c.answered, 0, 30);
    open();
    click(c.button);
    VRQ::UI::SkinGrid& grid = window_->grid(c.list);
    ASSERT_EQ(1u, grid.getItemCount());
    grid.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    VRQTest::pumpUntilIdle();
    const auto hasTask = [this](const std::wstring& text) {
      for (const auto& entry : window_->taskList().getEntries())
        if (entry->text == text) return true;
      return false;
    };
    ASSERT_TRUE(hasTask(L"Call Ben Okafor"));
    ASSERT_TRUE(enabled(CallLogsWindow::Id::callLogsDeleteEntryButton));

    controller_->deleteLogEntry(id, c.incoming, true);
    queue_.runAll();
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(0u, grid.getItemCount());
    EXPECT_FALSE(hasTask(L"Call Ben Okafor"));
    EXPECT_FALSE(hasTask(L"Add to Directory"));
    EXPECT_FALSE(enabled(CallLogsWindow::Id::callLogsDeleteEntryButton));
    EXPECT_FALSE(enabled(CallLogsWindow::Id::callLogsAddDirectoryButton));
    window_.reset();
    controller_.reset();
    VRQTest::pumpUntilIdle();
  }
}

// With the fonts the client draws with, a call's time fits its column (a
// missed call's in bold too): the columns came out even and cut the times
// to their dates.
TEST_F(CallLogsWindowTest, EachTimeFitsItsColumnWithTheMachinesFonts) {
  gdi::setTestFontEverywhere(false);
  // Two digits wherever a number can have them.
  call(L"sip:ana@example.com", L"Ana Ribeiro", true, true, 3600 * 24 * 28 + 3600, 75);
  call(L"sip:ben@example.com", L"Ben Okafor", true, false, 3600 * 24 * 28 + 7200, -1);
  open();
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  VRQTest::pumpUntilIdle();
  VRQ::UI::SkinGrid& grid = window_->grid(SessionLog::Received);
  const int column = grid.getHeaderIndexFromColumn(CallLogsWindow::TimeColumn);
  ASSERT_EQ(2u, grid.getItemCount());
  CClientDC dc(&grid);
  int row = 0;
  for (auto* item = grid.getFirstItem(); item != nullptr; item = grid.getSuccessor(item), ++row) {
    VRQ::UI::SkinGrid::SubItem* time = item->getSubItem(CallLogsWindow::TimeColumn);
    CFont* font = time->getFont() != nullptr ? time->getFont() : grid.GetFont();
    ASSERT_NE(nullptr, font);
    LOGFONTW description{};
    font->GetLogFont(&description);
    if (time->isBold()) description.lfWeight = FW_BOLD;
    CFont drawn;
    ASSERT_TRUE(drawn.CreateFontIndirect(&description));
    CFont* before = dc.SelectObject(&drawn);
    const std::wstring text = time->getText();
    const CSize needs = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    dc.SelectObject(before);
    const RECT cell = grid.getCellRect(row, column);
    EXPECT_LE(needs.cx, cell.right - cell.left) << VRQ::toUtf8(text) << (time->isBold() ? " (bold)" : "");
  }
}

TEST_F(CallLogsWindowTest, TheReceivedListWithAMissedCallAndTheDialedListAreDrawnAsTheirPictures) {
  call(L"sip:ana@example.com", L"Ana Ribeiro", true, true, 0, 75);
  call(L"sip:ben@example.com", L"Ben Okafor", true, false, 600, -1);
  call(L"sip:jonas@example.com", L"Jonas Berg", false, true, 1200, 3 * 3600 + 62);
  call(L"sip:elena@example.com", L"Elena Petrova", false, false, 1800, 0);
  open();
  drawnAs("calllogs-received.png");
  click(CallLogsWindow::Id::callLogsOutboxButton);
  VRQTest::pumpUntilIdle();
  drawnAs("calllogs-dialed.png");
}

}  // namespace
