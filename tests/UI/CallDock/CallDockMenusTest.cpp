// The call dock's menus and button states: the row menu of each kind of
// call, the More menu and its button, the video menu, the precedence combo
// and Escape in the new-call box.

#include <win/testing.h>

#include "CallDockFixture.h"

#include "vrqdata/TelvoxModeManager.h"

namespace {

using Package = VRQ::Data::ServicePackage;

// The entries of the menu a scripted answer sees, greyed or not; the menu
// is then cancelled.
class MenuRecorder {
 public:
  // The answer runs inside the menu's own loop each time a menu opens while the recorder lives,
  // and adds one list of entries per menu.
  MenuRecorder()
      : answer_([this](win::MenuLoopControl& menu) {
          Lines shown;
          HMENU handle = menu.menu();
          for (int i = 0; i < ::GetMenuItemCount(handle); ++i) {
            // Starts empty, so an entry that yields no text is recorded as an empty line and still
            // counts.
            wchar_t label[128] = L"";
            ::GetMenuStringW(handle, static_cast<UINT>(i), label, 128, MF_BYPOSITION);
            const UINT state = ::GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION);
            shown.push_back(VRQ::toUtf8(label) + ((state & MF_GRAYED) != 0 ? " (grey)" : ""));
          }
          menus.push_back(shown);
          // Ends the menu loop; without it the message that opened the menu would not return.
          menu.cancel();
        }) {}
  // Declared before the answer that fills it, so it is built first and destroyed last.
  std::vector<Lines> menus;

 private:
  win::ScopedMenuAnswer answer_;
};

class CallDockMenusTest : public CallDockNewCallTest {
 public:
  // Sent, not posted: the menu has opened and been answered by the time this returns, so a
  // MenuRecorder has to exist already.
  void rightClick(int listId, VRQ::UI::SkinGrid& list) {
    NMITEMACTIVATE note{};
    note.hdr.hwndFrom = list.GetSafeHwnd();
    note.hdr.idFrom = static_cast<UINT_PTR>(listId);
    note.hdr.code = NM_RCLICK;
    dock->SendMessage(WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&note));
  }
  // The texts of a command tree's entries, "(grey)" for disabled ones.
  static Lines entries(const VRQ::CommandNode& root) {
    Lines out;
    for (std::size_t i = 0; i < root.getNumberOfChildren(); ++i) {
      const VRQ::CommandNode& child = root.children[i];
      out.push_back(std::to_string(child.id) + " " + VRQ::toUtf8(child.text) + (child.enabled ? "" : " (grey)"));
    }
    return out;
  }
  // Each item reads as its label and item data, which is the precedence value, with the current
  // one marked: "PRIORITY=2 *".
  Lines comboItems() {
    Lines out;
    VRQ::UI::SkinComboBox& combo = dock->precedenceCombo();
    for (int i = 0; i < combo.GetCount(); ++i) {
      wchar_t label[64] = L"";
      combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(label));
      out.push_back(VRQ::toUtf8(label) + "=" + std::to_string(combo.GetItemData(i)) +
                    (i == combo.GetCurSel() ? " *" : ""));
    }
    return out;
  }
  // Goes by whether the container is enabled, not by whether it is visible.
  bool precedenceRowShown() {
    return dock->control(CallDock::Id::callDockPrecedenceContainer).IsWindowEnabled() != FALSE;
  }
};

TEST_F(CallDockMenusTest, EachKindOfCallHasItsRowMenu) {
  allow(Package::Calls | Package::CallPickup);
  open();
  TestCall& ringing = call(L"Ann");
  ringing.givePanel();
  ringing.state.setIncoming();
  ASSERT_TRUE(dock->initiateDocking(0, 0, &ringing));
  // The same call is clicked twice, first at status 3 for the incoming menu and then at status 6
  // for the active one, so the status alone makes the difference.
  ringing.report(3);
  MenuRecorder recorder;
  rightClick(CallDock::Id::callDockList, dock->callList());
  ringing.report(6);
  rightClick(CallDock::Id::callDockList, dock->callList());
  TestCall& offered = call(L"Dan", 2);
  offered.givePanel();
  offered.state.setPickupEntry(1, L"sip:dan@example.test");
  ASSERT_TRUE(dock->initiateDocking(0, 0, &offered));
  // Brings the offered call into the ad hoc pickup list, whose own right-click is tested next; the
  // two assertions make sure there is a selected row to open a menu for.
  dock->updatePickupCallListSubView(L"dan", 1);
  ASSERT_EQ(1u, dock->adHocPickupCallList().getItemCount());
  ASSERT_NE(nullptr, dock->adHocPickupCallList().getSelectedItem());
  VRQTest::pumpUntilIdle();
  rightClick(CallDock::Id::callDockAdHocPickupCallList, dock->adHocPickupCallList());
  ASSERT_EQ(3u, recorder.menus.size());
  // The entries are drawn by the skin; their number tells the lists apart.
  EXPECT_EQ(controller.getIncomingCallListPossibleCommands(ringing.callPanelWindow()).getNumberOfChildren(),
            recorder.menus[0].size());
  EXPECT_EQ(controller.getActiveCallListPossibleCommands(ringing.callPanelWindow(), &ringing.state)
                .getNumberOfChildren(),
            recorder.menus[1].size());
  EXPECT_EQ(2u, recorder.menus[2].size()) << "pick up and ignore";

  // Without a selected row there is nothing to show.
  dock->callList().clearSelection();
  rightClick(CallDock::Id::callDockList, dock->callList());
  EXPECT_EQ(3u, recorder.menus.size());
  dock->onBacktoMainCallListButton();
}

TEST_F(CallDockMenusTest, TheMoreButtonGoesWithoutAnyOfItsSevenFeatures) {
  // Messages, SMS and chat enable the button with an empty box, whereas the sharing features need
  // an address in it. Without any of them even a typed address does not bring the button back.
  struct Case {
    const char* what;
    unsigned features;
    bool party;  // text in the box
    bool shown;
    bool enabled;
  } cases[] = {
      {"none of the seven", Package::Calls, true, false, false},
      {"instant messages", Package::Calls | Package::InstantMessaging, false, true, true},
      {"SMS alone", Package::Calls | Package::Sms, false, true, true},
      {"chat sessions", Package::Calls | Package::Chat, false, true, true},
      {"sharing, nobody to share with", Package::Calls | Package::TransferClipboard, false, true, false},
      {"sharing with an address typed", Package::Calls | Package::SendWebPage, true, true, true},
      {"a whiteboard with an address typed", Package::Calls | Package::ShareWhiteboard, true, true, true},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Features and box text are both set before the refresh, which works out the button from the
    // two together.
    allow(c.features);
    dock->setNewCallBoxText(c.party ? L"ann@example.test" : L"");
    dock->refreshControlsAvailability();
    EXPECT_EQ(!c.shown, collapsed(CallDock::Id::callDockMoreButton));
    EXPECT_EQ(c.enabled, enabled(CallDock::Id::callDockMoreButton));
  }
  allow(Package::Calls | Package::Sms | Package::InstantMessaging);
  MenuRecorder recorder;
  // Opens the menu within this call; the recorder made above cancels it.
  press(CallDock::Id::callDockMoreButton);
  ASSERT_EQ(1u, recorder.menus.size());
  EXPECT_EQ(2u, recorder.menus[0].size()) << "broadcast IM and SMS";
}

TEST_F(CallDockMenusTest, ThePreviewButtonOfTheCallGoesWithItsRunningCamera) {
  allow(Package::Calls);
  open();
  TestCall& ann = dockCall(L"Ann");
  // The button is shown in just one of the four combinations, when the camera can be stopped and
  // cannot be started, that is, while it runs.
  struct Case {
    bool start, stop;
    int shown;
  } cases[] = {{true, false, SW_HIDE}, {false, true, SW_SHOW}, {false, false, SW_HIDE}, {true, true, SW_HIDE}};
  for (const Case& c : cases) {
    ann.canStartCamera = c.start;
    ann.canStopCamera = c.stop;
    dock->refreshControls();
    EXPECT_EQ(c.shown, ann.previewButton);
  }
}

TEST_F(CallDockMenusTest, ThePrecedenceComboKeepsOrResetsItsChoice) {
  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}, {3, "IMMEDIATE"}}, 3);
  open();
  dock->refreshControlsAvailability();
  EXPECT_EQ((Lines{"ROUTINE=1 *", "PRIORITY=2", "IMMEDIATE=3"}), comboItems());
  EXPECT_TRUE(precedenceRowShown());
  // An index, not a level: position 2 is IMMEDIATE, whose item data 3 is what
  // getSelectedPrecedence() returns.
  dock->precedenceCombo().SetCurSel(2);
  dock->refreshControlsAvailability();
  EXPECT_EQ((Lines{"ROUTINE=1", "PRIORITY=2", "IMMEDIATE=3 *"}), comboItems()) << "kept";
  EXPECT_EQ(3, dock->getSelectedPrecedence().getValue());

  // The chosen index 2 is not below the new count of 2, so the choice falls back to index 0.
  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}}, 2);
  dock->refreshControlsAvailability();
  EXPECT_EQ((Lines{"ROUTINE=1 *", "PRIORITY=2"}), comboItems()) << "no longer below the count: the first";

  // The levels are still offered, but with a highest level of 0 the user may use none of them.
  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}}, 0);
  dock->refreshControlsAvailability();
  EXPECT_FALSE(precedenceRowShown()) << "a routine user";
}

TEST_F(CallDockMenusTest, ConvergedModeHidesThePrecedenceRow) {
  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}}, 2);
  open();
  dock->refreshControlsAvailability();
  // Makes sure the row was there before the mode changes, so that its absence below is due to the
  // mode.
  ASSERT_TRUE(precedenceRowShown());
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(2);
  ASSERT_TRUE(VRQ::Data::TelvoxModeManager::instance().isConverged());
  dock->refreshControlsAvailability();
  EXPECT_FALSE(precedenceRowShown());
  // The manager is one shared instance, so the mode is put back for whatever runs next.
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(0);
}

TEST_F(CallDockMenusTest, EscapeGivesTheBoxBackTheTextTypedBeforeTheDropList) {
  open();
  HWND combo = dock->control(CallDock::Id::callDockDialCombo).GetSafeHwnd();
  // The combo's first child window is its edit field, which is where typed characters go.
  HWND field = ::GetWindow(combo, GW_CHILD);
  ASSERT_NE(nullptr, field);
  dock->control(CallDock::Id::callDockDialCombo).SetFocus();
  // Sent one by one as key input, so that the dock takes them for typed text, in contrast to the
  // text set on the next line.
  for (const wchar_t ch : std::wstring(L"ann")) ::SendMessage(field, WM_CHAR, ch, 0);
  dock->setNewCallBoxText(L"Ann Example <sip:ann@example.test>");  // as a drop-list entry would
  // Both halves of the key stroke must be swallowed, and the key coming up must not disturb the
  // text that the key going down restored.
  for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    MSG msg{field, message, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(dock->PreTranslateMessage(&msg));
    EXPECT_EQ("ann", text(CallDock::Id::callDockDialCombo));
    DWORD start = 0, end = 0;
    ::SendMessage(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Start and end are both 3, the length of "ann": the caret is at the end and nothing is
    // selected, so typing goes on from there.
    EXPECT_EQ(3u, start);
    EXPECT_EQ(3u, end);
  }
}

TEST_F(CallDockMenusTest, CallsComingAndGoingLeaveAnotherWindowsMenuOpen) {
  open();
  dockCall(L"Ann");
  // A contact's menu in the main window, open while a second call docks
  // and goes: the person's choice still reaches it.
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 42, L"Send Instant Message");
  // Runs inside the loop of TrackPopupMenu() below. The second call unfolds the call list and goes
  // again before the entry is chosen, so the dock changes its layout under the open menu.
  win::ScopedMenuAnswer answer([this](win::MenuLoopControl& loop) {
    TestCall& second = dockCall(L"Ben");
    EXPECT_FALSE(collapsed(CallDock::Id::callDockListContainer));
    dock->notifyClientDestroyed(&second);
    loop.chooseCommand(42);
  });
  // TPM_RETURNCMD makes the call return the chosen id; had the dock closed the menu, the result
  // would be 0 instead of 42.
  EXPECT_EQ(42, menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, host.get()));
}

}  // namespace
