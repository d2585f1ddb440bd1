// The calls page in the preferences window: the dialing prefixes with their
// default as the list is edited, the checks at OK, the pop-up and
// notification settings in both skin modes, and what an OK stores.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "PrefsPageFixture.h"
#include "UI/Preferences/CallsPrefsPage.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"

namespace prefspagetest {
namespace {

using VRQ::UI::CallsPrefsPage;
using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;

// Works the calls page in a live preferences window and compares what it shows with what OK
// stores. A test usually stores prefixes, opens the page, edits through the fixture's helpers,
// presses OK and reads the preferences back through this accessor. Row 0 of the list is the
// add-new row, so prefixes start at row 1, and defaultRow is -1 when no listed prefix is the
// default. A refused OK leaves the window open and a message box recorded, which takeBoxes hands
// over and clears. The helpers go through page_, so openCalls has to succeed first.
VRQ::Data::CallsPrefs& calls() { return VRQ::Data::PreferencesManager::instance().getCallsPrefs(); }

// Compared as a whole with the recorded box, so a change in the page's wording has to be made here
// too.
const std::wstring kNoDefault = L"A default dialing prefix must be set when dialing prefix usage is enabled.";

class CallsPrefsPageTest : public PrefsPageFixture {
 protected:
  // page_ is set while the window is being built, before it is known whether opening worked, so
  // callers must rely on the returned pointer and assert it.
  CallsPrefsPage* openCalls() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<CallsPrefsPage>(controller, services));
          page_ = static_cast<CallsPrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::CALLS, CallsPrefsPage::Id::callsPrefsPage}};
        },
        L"Calls");
    return opened != nullptr ? page_ : nullptr;
  }
  VRQ::UI::SkinListEdit& list() { return page_->dialingPrefixList_; }
  // The list sorts its prefixes, so a row number holds only until the next edit: "9" moves from
  // row 1 to row 2 once "0" is added. Looking the row up by text avoids that, and -1 means the
  // text is not listed.
  int rowOf(const std::wstring& text) {
    for (int i = 0; i < list().GetItemCount(); ++i)
      if (list().GetItemText(i, 0) == text) return i;
    return -1;
  }
  // Edits a row's label as a user does: the field, the text, Enter.
  void editLabel(int row, const std::wstring& text) {
    // On row 0 this adds a prefix; on a later row it renames the one there.
    CEdit* edit = list().EditLabel(row);
    // A failed assertion leaves only this helper, and the test goes on to its own checks.
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text.c_str());
    VRQTest::pressKey(VK_RETURN);
    VRQTest::pumpUntilIdle();
  }
  // Clears every row before setting the wanted ones, so the selection becomes exactly `rows`; an
  // empty vector leaves nothing selected. The mask limits the change to the selected state and
  // keeps the focused row.
  void select(std::vector<int> rows) {
    for (int i = 0; i < list().GetItemCount(); ++i) list().SetItemState(i, 0, LVIS_SELECTED);
    for (int row : rows) list().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // The search starts before the first row and ends when no further selected row is found, so the
  // rows come out in ascending order.
  std::vector<int> selectedRows() {
    std::vector<int> rows;
    for (int row = list().GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list().GetNextItem(row, LVNI_SELECTED))
      rows.push_back(row);
    return rows;
  }
  // A box clicked by the user: it turns over, then tells the page.
  void toggle(VRQ::UI::SkinCheckbox& box) {
    box.setChecked(!box.isChecked());
    clickButton(*page_, box.GetDlgCtrlID());
  }
  // Writes straight to the preferences, so it belongs before openCalls if the page is to show the
  // values. The default is not checked against the prefixes, and one test stores a default that is
  // not among them.
  void store(const std::vector<std::wstring>& prefixes, const std::wstring& defaultPrefix, bool use) {
    calls().setDialingPrefixes(prefixes);
    calls().setDialingPrefix(defaultPrefix);
    calls().setUseDialingPrefix(use);
  }

  CallsPrefsPage* page_ = nullptr;
};

// "9" typed into row 0 lands in row 1 and becomes the default. "0" then sorts ahead of it and
// pushes it to row 2, and the default must follow the text, not the row.
TEST_F(CallsPrefsPageTest, TheFirstPrefixBecomesTheDefaultAtOnce) {
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(-1, page->defaultRow());
  EXPECT_FALSE(page->isDirty());
  editLabel(0, L"9");
  EXPECT_EQ(L"9", page->defaultPrefix());
  EXPECT_EQ(1, page->defaultRow());
  EXPECT_TRUE(page->isDirty());
  // A second one leaves the default where it is, in its sorted row.
  editLabel(0, L"0");
  EXPECT_EQ(L"9", page->defaultPrefix());
  EXPECT_EQ(rowOf(L"9"), page->defaultRow());
  EXPECT_EQ(2, page->defaultRow());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ((std::vector<std::wstring>{L"0", L"9"}), calls().getDialingPrefixes());
  EXPECT_EQ(L"9", calls().getDialingPrefix());
}

// The remaining "8" is not promoted when the default "9" goes, so the page has no default, and OK
// is refused for as long as the use box is ticked.
TEST_F(CallsPrefsPageTest, RemovingTheDefaultLeavesNoneAndOkIsRefusedWhilePrefixesAreUsed) {
  store({L"8", L"9"}, L"9", true);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  ASSERT_EQ(rowOf(L"9"), page->defaultRow());
  select({rowOf(L"9")});
  clickButton(*page, CallsPrefsPage::Id::callsPrefsRemoveButton);
  EXPECT_EQ(L"", page->defaultPrefix());
  EXPECT_EQ(-1, page->defaultRow());
  EXPECT_EQ((std::list<std::wstring>{L"8"}), list().getEditItemList());
  pressOk();
  EXPECT_EQ(std::vector<std::wstring>{kNoDefault}, takeBoxes());
  ASSERT_NE(nullptr, window());
  // The refused OK wrote nothing: "9", already gone from the list, is still stored.
  EXPECT_EQ((std::vector<std::wstring>{L"8", L"9"}), calls().getDialingPrefixes());
  // Unused prefixes need no default.
  toggle(page->useDialingPrefixCheckBox_);
  pressOk();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(std::vector<std::wstring>{L"8"}, calls().getDialingPrefixes());
  EXPECT_EQ(L"", calls().getDialingPrefix());
  EXPECT_FALSE(calls().getUseDialingPrefix());
}

// Renaming "1" to "7" moves it behind "5", from row 1 to row 2. The default has to take both the
// new text and the new row.
TEST_F(CallsPrefsPageTest, RenamingTheDefaultInPlaceKeepsItTheDefault) {
  store({L"1", L"5"}, L"1", true);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  editLabel(rowOf(L"1"), L"7");
  EXPECT_EQ(L"7", page->defaultPrefix());
  EXPECT_EQ(rowOf(L"7"), page->defaultRow());
  EXPECT_EQ(2, page->defaultRow());
  pressOk();
  EXPECT_EQ(L"7", calls().getDialingPrefix());
  EXPECT_EQ((std::vector<std::wstring>{L"5", L"7"}), calls().getDialingPrefixes());
}

TEST_F(CallsPrefsPageTest, MakeDefaultTakesExactlyOneSelectedPrefix) {
  store({L"1", L"2", L"3"}, L"1", true);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  // With the add-new row at 0, prefixes "1", "2" and "3" sit in rows 1 to 3. The pair {2, 3}
  // leaves out the current default, so wrongly taking either row would show as a changed default.
  struct Case {
    const char* what;
    std::vector<int> rows;
  } ignored[] = {{"no row", {}}, {"two rows", {2, 3}}, {"only the add-new row", {0}}};
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.what);
    // Also clears the default row, which the page selects when it is shown.
    select(c.rows);
    clickButton(*page, CallsPrefsPage::Id::callsPrefsMakeDefaultButton);
    EXPECT_EQ(L"1", page->defaultPrefix());
    EXPECT_EQ(1, page->defaultRow());
    // A click that was ignored is no edit, so OK would have nothing to store.
    EXPECT_FALSE(page->isDirty());
  }
  select({3});
  clickButton(*page, CallsPrefsPage::Id::callsPrefsMakeDefaultButton);
  EXPECT_EQ(L"3", page->defaultPrefix());
  EXPECT_EQ(3, page->defaultRow());
  EXPECT_TRUE(page->isDirty());
}

// OK asks for a default, not for a filled list, so an empty list gives the same message as a
// removed default. Clearing the box lets the same empty list through.
TEST_F(CallsPrefsPageTest, TheUseBoxWithAnEmptyList) {
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  toggle(page->useDialingPrefixCheckBox_);
  // Confirms that the box started clear; had it been ticked, the toggle would have cleared it and
  // OK would not be refused.
  ASSERT_TRUE(page->useDialingPrefixCheckBox_.isChecked());
  pressOk();
  EXPECT_EQ(std::vector<std::wstring>{kNoDefault}, takeBoxes());
  ASSERT_NE(nullptr, window());
  toggle(page->useDialingPrefixCheckBox_);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(calls().getDialingPrefixes().empty());
  EXPECT_FALSE(calls().getUseDialingPrefix());
}

// The duplicate is refused as soon as the edit ends, without waiting for OK. The list, the default
// and its row stay as they were.
TEST_F(CallsPrefsPageTest, ADuplicatePrefixIsRefusedAndChangesNothing) {
  store({L"9"}, L"9", false);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  editLabel(0, L"9");
  EXPECT_EQ(std::vector<std::wstring>{L"That dialing prefix already exists."}, takeBoxes());
  EXPECT_EQ(std::list<std::wstring>{L"9"}, list().getEditItemList());
  EXPECT_EQ(L"9", page->defaultPrefix());
  EXPECT_EQ(1, page->defaultRow());
}

// In skin mode 1 the tray box decides both values: ticked stores pop-up 0 with notification 1,
// cleared stores pop-up 1 with notification 0. In skin mode 2 they are separate: bringing the call
// to the front stores pop-up 1, and the tick alone decides the notification, so both can be 1.
TEST_F(CallsPrefsPageTest, TheSkinModesMapThePopUpAndTheNotification) {
  auto& ui = VRQ::Data::PreferencesManager::instance().getUserIntfPrefs();
  struct Case {
    const char* what;
    int skinMode;
    int storedPopUp, storedNotification;
    // The box starts ticked only with pop-up 0 in the docked cases, whatever notification is
    // stored: stored 1 and 1 shows no tick and is saved as 1 and 0.
    bool trayCheckedAtStart, trayEnabledAtStart;
    bool toggleTray, bringToFront;
    int popUp, notification;
  } cases[] = {
      {"docked: tray ticked", 1, 1, 0, false, true, true, false, 0, 1},
      {"docked: tray cleared", 1, 0, 1, true, true, true, false, 1, 0},
      {"docked: a call brought to the front shows no tick", 1, 1, 1, false, true, false, false, 1, 0},
      {"session windows: minimised with the tray", 2, 0, 1, true, true, false, false, 0, 1},
      {"session windows: brought to front keeps the tick", 2, 0, 1, true, true, false, true, 1, 1},
      {"session windows: stored front disables the box", 2, 1, 0, false, false, true, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The preferences carry over from case to case, so the mode and both stored values are set
    // each time before the page opens.
    ui.setSkinMode(c.skinMode);
    calls().setCallPopUpMode(c.storedPopUp);
    calls().setCallNotificationType(c.storedNotification);
    CallsPrefsPage* page = openCalls();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(c.trayCheckedAtStart, page->sysTrayNotificationCheckBox_.isChecked());
    EXPECT_EQ(c.trayEnabledAtStart, page->sysTrayNotificationCheckBox_.IsWindowEnabled() != FALSE);
    // The last case toggles a disabled box. The helper sets its state directly, so the tick still
    // counts and notification 1 is stored.
    if (c.toggleTray) toggle(page->sysTrayNotificationCheckBox_);
    // Choosing the front disables the tray box without clearing it, which is why the fifth case
    // still stores notification 1.
    if (c.bringToFront) {
      clickButton(*page, CallsPrefsPage::Id::callsPrefsPopupPrefsMaximize);
      EXPECT_FALSE(page->sysTrayNotificationCheckBox_.IsWindowEnabled());
    }
    // The handler is called without turning the box over, so prefixes stay unused and OK does not
    // ask for a default.
    page->onUseDialingPrefixClicked();  // dirty, whatever the case changed
    pressOk();
    ASSERT_EQ(nullptr, window());
    EXPECT_EQ(c.popUp, calls().getCallPopUpMode());
    EXPECT_EQ(c.notification, calls().getCallNotificationType());
  }
}

// The default text and the default row can disagree: "00" is in no row, so the row is -1 while the
// text is kept. OK goes through without a default row although prefixes are in use.
TEST_F(CallsPrefsPageTest, AStoredDefaultThatIsNoStoredPrefixIsKept) {
  store({L"1", L"2"}, L"00", true);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(-1, page->defaultRow());
  EXPECT_EQ(L"00", page->defaultPrefix());
  // With no default the page selects no row when shown: Remove then takes
  // nothing.
  EXPECT_TRUE(selectedRows().empty());
  clickButton(*page, CallsPrefsPage::Id::callsPrefsRemoveButton);
  EXPECT_EQ((std::list<std::wstring>{L"1", L"2"}), list().getEditItemList());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"00", calls().getDialingPrefix());
}

// The stored prefixes are listed once however often the window fills the
// page (at its creation and again once skinned): no error and no stack of
// the list in the log, a line that says what the list shows.
TEST_F(CallsPrefsPageTest, OpeningListsEachStoredPrefixOnceWithoutAnError) {
  store({L"1", L"2", L"3"}, L"2", true);
  // Has to start before the page opens, since the lines it looks for are logged while the list is
  // filled.
  VRQTest::ScopedCapture capture("ERROR,ADVUSERLOG");
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ((std::list<std::wstring>{L"1", L"2", L"3"}), list().getEditItemList());
  // Three prefixes and the add-new row.
  EXPECT_EQ(4, list().GetItemCount());
  EXPECT_FALSE(capture.logger().contains("already exists"));
  EXPECT_TRUE(capture.logger().linesWith("SkinListEdit").empty())
      << testing::PrintToString(capture.logger().linesWith("SkinListEdit"));
  EXPECT_TRUE(capture.logger().contains("Dialing prefixes shown: 3"));
}

// A prefix typed into the list leaves the keyboard with the list: F2 edits
// the row just added, and Escape ends that edit, not the window.
TEST_F(CallsPrefsPageTest, AfterAPrefixIsTypedTheListKeepsTheKeyboard) {
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  // The list must own the focus at the start, because the test is about the focus coming back to
  // it.
  list().SetFocus();
  CEdit* edit = list().EditLabel(0);
  ASSERT_NE(nullptr, edit);
  // Goes in as keystrokes, not as text set on the field as editLabel does, so the real path of the
  // keyboard is tested.
  VRQTest::typeText(L"7");
  VRQTest::pressKey(VK_RETURN);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ((std::list<std::wstring>{L"7"}), list().getEditItemList());
  // The edit field that had the focus is gone after Enter, so the focus must have been handed back
  // to the list.
  EXPECT_EQ(list().GetSafeHwnd(), ::GetFocus());
  VRQTest::pressKey(VK_F2);
  VRQTest::pumpUntilIdle();
  // Null unless a label is being edited, so this tells whether F2 reached the list.
  CEdit* again = list().GetEditControl();
  ASSERT_NE(nullptr, again) << "F2 edits again";
  EXPECT_EQ(L"7", textOf(*again)) << "the row just added";
  VRQTest::pressKey(VK_ESCAPE);
  VRQTest::pumpUntilIdle();
  EXPECT_NE(nullptr, window()) << "the window stays open";
  EXPECT_EQ(list().GetSafeHwnd(), ::GetFocus());
}

// "2" is the second prefix, and the add-new row ahead of it makes that row 2.
TEST_F(CallsPrefsPageTest, ShownTheDefaultRowIsSelected) {
  store({L"1", L"2"}, L"2", true);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(std::vector<int>{2}, selectedRows());
}

TEST_F(CallsPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  // Fixes the skin mode, the list and the notification before opening, so that the picture does
  // not hang on their defaults.
  VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().setSkinMode(1);
  store({L"0", L"9", L"+44"}, L"9", true);
  calls().setCallNotificationType(1);
  CallsPrefsPage* page = openCalls();
  ASSERT_NE(nullptr, page);
  PreferencesWindow* w = window();
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "calls-page.png"));
}

}  // namespace
}  // namespace prefspagetest
