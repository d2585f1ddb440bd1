// The presence-status menu: its two layouts, the contiguous renumbering of
// the status entries as states come and go, choosing, enabling and checking
// entries, and taking the menu down and building it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplaysFixture.h"
#include "Controls/SkinMenu.h"
#include "UI/MainWindow/PresenceStatusMenu.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace {

using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::PresenceStatusMenu;
using VRQ::UI::SkinMenu;

// Drives a PresenceStatusMenu built on a real popup menu and checks the result in that popup, not
// in the object under test. The fixture owns the popup; layout() turns it into id, text and order,
// item() reaches one entry's drawing data, and GetMenuState gives its marks. Managed notes and ini
// text live in singletons shared with the menu, so the tests set them before they build it. The
// last tests check the static statusDisplay() alone and then a status change as it reaches the
// popup and a recording Host.
class PresenceStatusMenuTest : public VRQTest::DisplaysFixture {
 protected:
  PresenceStatusMenuTest() { skinMenu_.createPopup(); }

  // Gives each text state 1 and passes the list to the UserStatusManager singleton. Called before
  // createStatusMenu(), it lengthens the numbering: with no notes the states end at 14003, with
  // two they end at 14005.
  void notes(const std::vector<std::wstring>& texts) {
    std::vector<PresenceStatusInfo> list;
    for (const auto& t : texts) list.emplace_back(1, t);
    VRQ::Data::UserStatusManager::instance().setManagedNotes(list);
  }

  // One line per entry: "id text", "-" for a separator.
  std::vector<std::wstring> layout() {
    std::vector<std::wstring> out;
    HMENU menu = skinMenu_.GetSafeHmenu();
    // Goes by position because the order of entries is part of what the tests compare.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
      GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
      // The type is a set of bits, and an entry may be separator and owner-drawn at once, so the
      // separator bit is tested first.
      if (info.fType & MFT_SEPARATOR) {
        out.push_back(L"-");
        continue;
      }
      std::wstring text;
      if (info.fType & MFT_OWNERDRAW) {
        // Windows has no string to give back for an owner-drawn entry. The text comes from the
        // SkinMenuItem behind dwItemData, so such an entry in this popup has to carry that
        // pointer, and MIIM_DATA has to be in the mask.
        text = reinterpret_cast<SkinMenu::SkinMenuItem*>(info.dwItemData)->text_;
      } else {
        WCHAR buffer[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), buffer, 128, MF_BYPOSITION);
        text = buffer;
      }
      out.push_back(std::to_wstring(info.wID) + L" " + text);
    }
    return out;
  }

  // Looks the entry up by command id, not by position. An entry that is not owner-drawn gives
  // nullptr, and so does an unknown id, since info then keeps its zeroed type. The pointer is
  // borrowed from the menu entry.
  SkinMenu::SkinMenuItem* item(UINT id) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    GetMenuItemInfoW(skinMenu_.GetSafeHmenu(), id, FALSE, &info);
    return (info.fType & MFT_OWNERDRAW) ? reinterpret_cast<SkinMenu::SkinMenuItem*>(info.dwItemData) : nullptr;
  }

  SkinMenu skinMenu_;
};

// Do Not Disturb is offered once, by its own entry: no state of that name
// beside it.
TEST_F(PresenceStatusMenuTest, TheNotesLayoutSetsTheFirstTwoStatesApart) {
  // The true brings the 5369 entry at the end; the next test passes false, and its list stops at
  // 5406.
  PresenceStatusMenu menu(skinMenu_, true, VRQTest::runMainWindowServices());
  menu.createStatusMenu();
  // Separators take no status id: 14001 and 14002 are neighbours in number though a line stands
  // between them.
  const std::vector<std::wstring> expected = {
      L"5358 Do Not Disturb (DND)", L"-", L"14000 Available", L"14001 Unavailable", L"-", L"14002 Away",
      L"14003 Busy", L"-", L"5406 New Note...", L"5369 Manage Notes..."};
  EXPECT_EQ(expected, layout());
  // The end id is the last one in use, not one past it: four states from 14000 end at 14003.
  EXPECT_EQ(14003u, menu.endStatusMenuId());

  menu.removeStatusMenu();
  EXPECT_EQ(std::vector<std::wstring>{L"5358 Do Not Disturb (DND)"}, layout()) << "only Do Not Disturb stays";
  // Entry 5358 outlived the removal, so building again must not add a second one.
  menu.createStatusMenu();
  EXPECT_EQ(expected, layout()) << "built again, the same menu";
}

TEST_F(PresenceStatusMenuTest, StatesComingAndGoingKeepTheIdsContiguous) {
  notes({L"Lunch & Learn", L"Gym"});
  PresenceStatusMenu menu(skinMenu_, false, VRQTest::runMainWindowServices());
  menu.createStatusMenu();
  // Four built-in states and two notes make six entries, 14000 to 14005. The steps below count on
  // these numbers, hence the ASSERT.
  ASSERT_EQ(14005u, menu.endStatusMenuId());
  // Position 7 follows Do Not Disturb, a separator, two states, a separator, Away and Busy. The
  // ampersand is stored doubled because a single one would underline the next letter.
  EXPECT_EQ(L"14004 Lunch && Learn", layout()[7]) << "an ampersand shows as itself";

  menu.onUserStatusRemoved(L"Away");  // 14002
  EXPECT_EQ(14004u, menu.endStatusMenuId());
  // A command gives the zero-based place of the state, 14002 - 14000 = 2. Busy has moved down from
  // 14003 to fill the gap.
  EXPECT_EQ(2, menu.onStatusMenuCommand(14002)) << "the entry now numbered 14002 is the third state";
  EXPECT_EQ(L"14002 Busy", layout()[5]);
  // 14005 was a valid id until the removal, so the upper bound has to shrink with the list.
  EXPECT_EQ(-1, menu.onStatusMenuCommand(14005)) << "above the last status id";
  EXPECT_EQ(-1, menu.onStatusMenuCommand(14500));

  menu.onUserStatusRemoved(L"No such state");
  menu.onUserStatusRemoved(L"");
  EXPECT_EQ(14004u, menu.endStatusMenuId());

  // The second argument names the state being replaced, in its plain text with one ampersand.
  // Lunch & Learn leaves 14003, Gym moves down to it from 14004, and Tea takes 14004, so the
  // number of states stays the same.
  menu.onUserStatusAdded(L"Tea", L"Lunch & Learn");
  const std::vector<std::wstring> expected = {
      L"5358 Do Not Disturb (DND)", L"-", L"14000 Available", L"14001 Unavailable", L"-", L"14002 Busy",
      L"14003 Gym", L"14004 Tea", L"-", L"5406 New Note..."};
  EXPECT_EQ(expected, layout()) << "the new state follows the last one";
  EXPECT_EQ(4, menu.onStatusMenuCommand(14004));
}

TEST_F(PresenceStatusMenuTest, ThePersonalStatesLayoutPicturesEveryState) {
  // This setting selects the other layout, where Do Not Disturb is a numbered state, 14004, and
  // the notes start at 14005. Entries 5358 and 5406 are absent there.
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=1\n");
  notes({L"Gym", L"Tea"});
  PresenceStatusMenu menu(skinMenu_, true, VRQTest::runMainWindowServices());
  menu.createStatusMenu();
  const std::vector<std::wstring> expected = {
      L"14000 Available", L"14001 Unavailable",  L"14002 Away", L"14003 Busy", L"14004 Do Not Disturb", L"-",
      L"14005 Gym",       L"14006 Tea",      L"-",          L"5369 Management of Personal States..."};
  EXPECT_EQ(expected, layout());
  // The five built-in states use the picture of their own place, 0 to 4; the personal ones share
  // picture 5.
  const int images[] = {0, 1, 2, 3, 4, 5, 5};
  for (UINT i = 0; i < 7; ++i) {
    SkinMenu::SkinMenuItem* entry = item(14000 + i);
    ASSERT_NE(nullptr, entry) << i;
    EXPECT_EQ(images[i], entry->imageIndex_) << i;
    EXPECT_EQ(static_cast<unsigned>(GetSystemMetrics(SM_CXMENUSIZE)), entry->width_);
    EXPECT_EQ(static_cast<unsigned>(GetSystemMetrics(SM_CYMENUSIZE)), entry->height_);
  }
  menu.onUserStatusRemoved(L"Gym");
  // An empty second argument replaces nothing. Tea has already moved from 14006 to 14005, so Walk
  // gets 14006.
  menu.onUserStatusAdded(L"Walk", L"");
  ASSERT_NE(nullptr, item(14006));
  EXPECT_EQ(L"Walk", item(14006)->text_);
  EXPECT_EQ(5, item(14006)->imageIndex_) << "a personal state's picture";
  EXPECT_EQ(L"14005 Tea", layout()[6]);
}

TEST_F(PresenceStatusMenuTest, EnablingAndCheckingCoverEveryStatusEntry) {
  PresenceStatusMenu menu(skinMenu_, true, VRQTest::runMainWindowServices());
  menu.createStatusMenu();
  HMENU h = skinMenu_.GetSafeHmenu();
  menu.enableStatusMenu(false);
  // Takes the first and last status ids and both note entries, so a range that stops short at
  // either end shows up.
  for (UINT id : {14000u, 14003u, 5406u, 5369u}) EXPECT_TRUE(GetMenuState(h, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  EXPECT_FALSE(GetMenuState(h, 5358, MF_BYCOMMAND) & MF_GRAYED) << "Do Not Disturb is not the status menu's to gray";
  menu.enableStatusMenu(true);
  EXPECT_FALSE(GetMenuState(h, 14003, MF_BYCOMMAND) & MF_GRAYED);

  menu.checkStatus(L"Away");
  // The second check must clear the first: of the four states, just 14003 may keep the mark.
  menu.checkStatus(L"Busy");
  for (UINT id = 14000; id <= 14003; ++id)
    EXPECT_EQ(id == 14003, (GetMenuState(h, id, MF_BYCOMMAND) & MF_CHECKED) != 0) << id;
}

TEST_F(PresenceStatusMenuTest, TheStatusDisplayTable) {
  struct Case {
    int state;
    bool presenceFeature;
    std::wstring note;
    bool valid;
    int displayState;
    std::wstring text;
    bool menus;
  };
  // State 0 depends on the feature: with it the display state is 0, without it 4, and then the
  // note "Unknown" is blanked while "Signing in" is kept. States 4 and 5 move up by one to 5 and
  // 6, while 1, 3 and 7 stay. States 6 and 9 are refused. Among the valid rows, state 0 alone
  // turns the menus off.
  const Case cases[] = {
      {0, true, L"Unknown", true, 0, L"Unknown", false}, {0, false, L"Unknown", true, 4, L"", false},
      {0, false, L"Signing in", true, 4, L"Signing in", false}, {1, true, L"Gym", true, 1, L"Gym", true},
      {3, true, L"Busy", true, 3, L"Busy", true},       {4, true, L"x", true, 5, L"x", true},
      {5, true, L"y", true, 6, L"y", true},             {7, false, L"z", true, 7, L"z", true},
      {6, true, L"?", false, 0, L"", false},            {9, true, L"?", false, 0, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state);
    auto d = PresenceStatusMenu::statusDisplay(PresenceStatusInfo(c.state, c.note), c.presenceFeature);
    EXPECT_EQ(c.valid, d.valid);
    if (!c.valid) continue;
    EXPECT_EQ(c.displayState, d.displayState);
    EXPECT_EQ(c.text, d.text);
    EXPECT_EQ(c.menus, d.menusEnabled);
  }
}

// Records what the menu asks of its surroundings. The two Do Not Disturb calls end in one flag,
// and shown joins display state and text so that a single comparison covers both.
struct StatusHost : PresenceStatusMenu::Host {
  std::uint32_t enabledFeatures() override { return 0x2000; }
  void clearDoNotDisturbState() override { dnd = false; }
  void changeDoNotDisturbState() override { dnd = true; }
  void setStatusControl(int displayState, const std::wstring&, const std::wstring& text) override {
    shown = std::to_wstring(displayState) + L" " + text;
  }
  void enableSystrayManageNotesMenuItem(bool enable) override { trayManageNotes = enable; }
  bool alertsOwnSystrayTooltip() override { return alertsOwnTooltip; }
  void setSystrayIconTooltip(const std::wstring& text) override { tooltip = text; }
  std::wstring standardSystrayTooltip() override { return L"Status: now"; }
  void setSystrayIconConnected(bool) override { ++trayImages; }
  bool connectionStatus() override { return true; }
  void refreshVoiceMailAlert() override {}

  bool dnd = false;
  std::wstring shown;
  bool trayManageNotes = false;
  bool alertsOwnTooltip = false;
  // Starts with a text the menu does not produce, so an untouched tooltip can be told from one set
  // to "Status: now".
  std::wstring tooltip = L"There are new calls.";
  int trayImages = 0;
};

TEST_F(PresenceStatusMenuTest, AStatusChangeChecksItsEntryAndCouplesDoNotDisturb) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=1\n");
  StatusHost host;
  PresenceStatusMenu menu(skinMenu_, true, VRQTest::runMainWindowServices(), &host);
  menu.createStatusMenu();
  HMENU h = skinMenu_.GetSafeHmenu();

  host.alertsOwnTooltip = true;
  menu.onUserStatusChanged(PresenceStatusInfo(1, L"DO NOT DISTURB"));
  EXPECT_TRUE(host.dnd) << "the DND note, in any letter case";
  EXPECT_EQ(L"1 DO NOT DISTURB", host.shown);
  menu.onUserStatusChanged(PresenceStatusInfo(1, L"Do Not Disturb"));
  // Id 14004 is Do Not Disturb because of the ini text above; in the other layout without notes
  // the ids end at 14003.
  EXPECT_TRUE(GetMenuState(h, 14004, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(L"There are new calls.", host.tooltip) << "the alerts keep the tray tooltip";

  host.alertsOwnTooltip = false;
  menu.onUserStatusChanged(PresenceStatusInfo(1, L"Away"));
  EXPECT_FALSE(host.dnd);
  EXPECT_FALSE(GetMenuState(h, 14004, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(h, 14002, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(L"Status: now", host.tooltip);
  EXPECT_TRUE(host.trayManageNotes);

  // Set by hand because Away has just cleared it; otherwise a wrong clearing would go unseen.
  host.dnd = true;
  menu.onUserStatusChanged(PresenceStatusInfo(0, L"Unknown"));
  EXPECT_TRUE(host.dnd) << "an unknown state leaves Do Not Disturb alone";
  EXPECT_TRUE(GetMenuState(h, 14000, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(host.trayManageNotes);
  // Two Do Not Disturb changes, Away and Unknown make four.
  EXPECT_EQ(4, host.trayImages) << "every change shows its tray image";
}

}  // namespace
