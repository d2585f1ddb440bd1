// What the session window switches on a change of the controller's mode, of
// the enabled features and on the call's event statuses.

#include <gtest/gtest.h>

#include <string>

#include "SessionWindowFixture.h"
#include "UI/CallView/CallView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;
using Controller = VRQ::Controller::InSessionController;

// The using-declarations make two members nameable from the tests. They still belong to
// Controller, so &ModeAccess::controllerMode_ is a pointer to a member of Controller and ->*
// applies it to the session as it is. No ModeAccess object is created and the session is not cast.
struct ModeAccess : Controller {
  using Controller::controllerMode_;
  using Controller::multimediaCapable_;
};

class SessionModeTest : public SessionWindowTest {
 protected:
  // Reads the control's own enabled flag. A disabled parent blocks input to its children but does
  // not change what this returns for them.
  bool on(int id) { return window->control(id).IsWindowEnabled() != FALSE; }
  // IsWindowVisible also needs each parent to be visible, so a test that uses this has to show the
  // window first.
  bool seen(int id) { return window->control(id).IsWindowVisible() != FALSE; }
  // The control is asked for its ICollapsible side by a cross-cast. One without that interface
  // counts as not collapsed, so a false result does not prove that the control can fold at all.
  bool collapsed(int id) {
    auto* c = dynamic_cast<VRQ::UI::ICollapsible*>(&window->control(id));
    return c != nullptr && c->getCollapsedState() != 0;
  }
  // Returns the visible flag of the first item with this id. A missing item and a hidden one both
  // give false, so the tests cannot tell them apart.
  bool menuEntry(InSessionWindow::MenuId which, INT_PTR id) {
    for (const InSessionWindow::MenuItem& each : window->menuItems(which))
      if (each.id == id) return each.visible;
    return false;
  }
  // A popup entry is looked up by its menu handle instead of a command number. Converted to
  // INT_PTR, the handle can be passed to menuEntry() as the id of an entry in MainMenu.
  INT_PTR submenu(InSessionWindow::MenuId which) {
    return reinterpret_cast<INT_PTR>(window->menu(which).GetSafeHmenu());
  }
  // Writes the field and then calls the window's handler by hand, since the bare assignment tells
  // nobody. The pump lets messages posted by the handler run before the test looks at the
  // controls.
  void mode(int m) {
    session->*(&ModeAccess::controllerMode_) = m;
    window->onModeChanged();
    pumpUntilIdle();
  }
};

TEST_F(SessionModeTest, AnEmergencyCallLocksTheWindowToTheCallSection) {
  services.sharing = true;
  // Bits 23 and 5 to 9 are set: 0x800000 + 0x3E0. With everything granted, whatever is off after
  // the mode change was switched off by the mode and not by a missing feature.
  services.features = 0x8003E0;
  open();
  window->setProperty(L"hastogglebuttons", L"true");
  // Asks for another tab first, so that tab 1 below is the result of the mode change and not of
  // where the window happened to start.
  window->showTab(2, true);
  mode(Controller::ModeEmergency);
  EXPECT_EQ(1, window->currentTab());
  EXPECT_FALSE(collapsed(InSessionWindow::Id::inSessionCallCollapsible));
  EXPECT_TRUE(collapsed(InSessionWindow::Id::inSessionIMCollapsible));
  EXPECT_TRUE(collapsed(InSessionWindow::Id::inSessionShareCollapsible));
  // The Stop and Call buttons are locked too, not just the message and sharing ones, although the
  // call section itself stays open.
  for (int id : {InSessionWindow::Id::inSessionStopButton, InSessionWindow::Id::inSessionCallButton,
                 InSessionWindow::Id::inSessionInstMsgButton, InSessionWindow::Id::inSessionSendFileButton,
                 InSessionWindow::Id::inSessionShareWhiteboardButton, InSessionWindow::Id::inSessionSendClipboardButton,
                 InSessionWindow::Id::inSessionSendWebpushButton, InSessionWindow::Id::inSessionShareButton})
    EXPECT_FALSE(on(id)) << id;
  // The pages are checked apart from the buttons, because disabling a page would leave the
  // buttons' own flags unchanged.
  EXPECT_FALSE(window->tabPage(2).IsWindowEnabled());
  EXPECT_FALSE(window->tabPage(3).IsWindowEnabled());
}

TEST_F(SessionModeTest, ModesShowTheVoiceMailImageOrThePartysPhoto) {
  open();
  struct Case {
    int mode;
    bool voiceMail;
    bool actions;
  } cases[] = {{Controller::ModeVoiceMail, true, false}, {Controller::ModeCall, false, true},
               {Controller::ModeDuoline, false, true},   {Controller::ModeCSTA, false, true}};
  // Both pictures would count as unseen in a hidden window. SW_SHOWNA shows the window without
  // activating it.
  window->ShowWindow(SW_SHOWNA);
  // One window serves all the cases, so their order matters: voice mail comes first, and ModeCall
  // then has to bring back the photo and the message button that it took away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mode(c.mode);
    EXPECT_EQ(c.voiceMail, seen(InSessionWindow::Id::inSessionVoiceMailImage));
    EXPECT_EQ(!c.voiceMail, seen(InSessionWindow::Id::inSessionContactPhotoUrl));
    EXPECT_EQ(c.actions, on(InSessionWindow::Id::inSessionInstMsgButton));
  }
  // An unknown mode changes nothing.
  mode(9);
  // ModeCSTA, the last case, left the photo showing, and mode 9 has to leave it so.
  EXPECT_TRUE(seen(InSessionWindow::Id::inSessionContactPhotoUrl));
}

TEST_F(SessionModeTest, TheFeaturesDecideTheButtonsSectionsAndMenuEntries) {
  struct Case {
    const char* name;
    std::uint32_t features;
    const wchar_t* address;
    bool multimedia;
    // The file button has two columns because it can be off in two ways: folded away, as for the
    // tel: party, or disabled in its place, as without multimedia.
    bool callButton, imButton, fileButton, fileCollapsed, shareButton, whiteboard;
    bool imEntry, fileEntry, shareTabEntry, actionMenu;
  } cases[] = {
      {"everything", 0x8003E0, L"sip:carol@example.test", true,
       true, true, true, false, true, true, true, true, true, true},
      {"no calls", 0x0003E0, L"sip:carol@example.test", true,
       false, true, true, false, true, true, true, true, true, true},
      {"a telephone-number party gets no sharing", 0x8003E0, L"tel:+15551234", true,
       true, true, false, true, false, false, true, false, false, false},
      {"without multimedia the sharing buttons stay in place, disabled", 0x8003E0, L"sip:carol@example.test", false,
       true, false, false, false, false, false, false, false, false, true},
      {"files only", 0x800040, L"sip:carol@example.test", true,
       true, false, true, false, true, false, false, true, true, true},
      {"nothing", 0, L"sip:carol@example.test", true,
       false, false, false, true, false, false, false, false, false, false},
  };
  // Sharing stays on for every row, so the rows differ just by feature mask, address and
  // multimedia.
  services.sharing = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.features = c.features;
    open(InSessionWindow::Id::inSessionWindowID, c.address);
    // The capability belongs to the session, which open() has to set up first. The window has
    // already decided its buttons by then, so the handler is called again to apply the new value.
    session->*(&ModeAccess::multimediaCapable_) = c.multimedia;
    window->onEnabledFeaturesChanged();
    EXPECT_EQ(c.callButton, on(InSessionWindow::Id::inSessionCallButton));
    // Without the call feature the button is folded as well as disabled, so one column serves both
    // checks.
    EXPECT_EQ(!c.callButton, collapsed(InSessionWindow::Id::inSessionCallButton));
    EXPECT_EQ(c.imButton, on(InSessionWindow::Id::inSessionInstMsgButton));
    EXPECT_EQ(c.fileButton, on(InSessionWindow::Id::inSessionSendFileButton));
    EXPECT_EQ(c.fileCollapsed, collapsed(InSessionWindow::Id::inSessionSendFileButton));
    EXPECT_EQ(c.shareButton, on(InSessionWindow::Id::inSessionShareButton));
    EXPECT_EQ(c.whiteboard, on(InSessionWindow::Id::inSessionShareWhiteboardButton));
    EXPECT_EQ(c.imEntry, menuEntry(InSessionWindow::ViewMenu, InSessionWindow::kMenuIMTab));
    EXPECT_EQ(c.fileEntry, menuEntry(InSessionWindow::ShareActionMenu, InSessionWindow::kMenuSendFile));
    EXPECT_EQ(c.shareTabEntry, menuEntry(InSessionWindow::ViewMenu, InSessionWindow::kMenuShareTab));
    EXPECT_EQ(c.actionMenu, menuEntry(InSessionWindow::MainMenu, submenu(InSessionWindow::ActionMenu)));
    // Needs no column, because the Call menu depends on bit 23 alone: it stays for the tel: party
    // and without multimedia, and goes in the "no calls" row.
    EXPECT_EQ((c.features & 0x800000) != 0, menuEntry(InSessionWindow::MainMenu, submenu(InSessionWindow::CallMenu)));
    // The old window is destroyed and its remaining messages are handled before the next row opens
    // another, so no state is carried from row to row.
    window.reset();
    pumpUntilIdle();
  }
}

// A package granting one sharing feature (besides calls) enables that
// button and shows that share-menu entry, and no other sharing one.
TEST_F(SessionModeTest, EachSharingButtonAndEntryFollowsTheBitOfItsOwnFeature) {
  const struct {
    int bit;
    int button;
    INT_PTR entry;
  } sharing[] = {
      {7, InSessionWindow::Id::inSessionShareWhiteboardButton, InSessionWindow::kMenuSendWhiteboard},
      {8, InSessionWindow::Id::inSessionSendClipboardButton, InSessionWindow::kMenuTransferClipboard},
      {9, InSessionWindow::Id::inSessionSendWebpushButton, InSessionWindow::kMenuSendWebPage},
  };
  services.sharing = true;
  for (const auto& granted : sharing) {
    SCOPED_TRACE("bit " + std::to_string(granted.bit));
    // For the whiteboard this gives 0x800000 | 0x80 = 0x800080: the whiteboard button and entry
    // must be on, and those of bits 8 and 9 off.
    services.features = (1u << 23) | (1u << granted.bit);
    open(InSessionWindow::Id::inSessionWindowID, L"sip:carol@example.test");
    // Without multimedia the sharing buttons are disabled whatever the bits say, and the granted
    // one would fail.
    session->*(&ModeAccess::multimediaCapable_) = true;
    window->onEnabledFeaturesChanged();
    // Each grant is checked against all three rows, so two features with swapped bits are caught,
    // which a check of the granted button alone could also miss for a bit that enables too much.
    for (const auto& each : sharing) {
      EXPECT_EQ(each.bit == granted.bit, on(each.button)) << each.button;
      EXPECT_EQ(each.bit == granted.bit, menuEntry(InSessionWindow::ShareActionMenu, each.entry)) << each.entry;
    }
    window.reset();
    pumpUntilIdle();
  }
}

TEST_F(SessionModeTest, LosingAFeatureWhileItsTabIsCurrentMovesToTheFirstTabLeft) {
  services.sharing = true;
  services.features = 0x8003E0;
  open();
  window->setProperty(L"hastogglebuttons", L"true");
  window->onEnabledFeaturesChanged();
  window->showTab(2, true);
  // Stops here if the tab did not open, since the move to tab 1 below would then prove nothing.
  ASSERT_EQ(2, window->currentTab());
  // 0x8003E0 without bit 5, the message feature. Tab 2 loses its reason to exist while it is in
  // front; the sharing bits 6 to 9 stay, so tab 3 can still be opened next.
  services.features = 0x8003C0;
  window->onEnabledFeaturesChanged();
  EXPECT_EQ(1, window->currentTab());
  window->showTab(3, true);
  // Leaves just the call bit, which takes tab 3 away as well.
  services.features = 0x800000;
  window->onEnabledFeaturesChanged();
  EXPECT_EQ(1, window->currentTab());
}

TEST_F(SessionModeTest, EventStatusesSwitchTheFullScreenButtonsAndTheMenus) {
  using W = InSessionWindow;
  // Each row holds the full expected state after its code, not just what the code changes. The
  // rows build on each other: 20 mutes, 22 adds hold, 21 takes mute away and 23 takes hold away.
  // Code 26 clears the time stamps, 25 sets them again, and the unknown 99 leaves the low quality
  // set by 29.
  struct Case {
    int code;
    bool mute, hold, muteEntry, holdEntry, answerEntry, callEntry, timeStamps, high, low;
  } cases[] = {
      // Start: an incoming call rings.
      {24, false, false, false, false, true, false, true, false, false},
      {27, false, false, false, false, false, false, true, false, false},
      {20, true, false, true, false, false, false, true, false, false},
      {22, true, true, true, true, false, false, true, false, false},
      {21, false, true, false, true, false, false, true, false, false},
      {23, false, false, false, false, false, false, true, false, false},
      {26, false, false, false, false, false, false, false, false, false},
      {25, false, false, false, false, false, false, true, false, false},
      {28, false, false, false, false, false, false, true, true, false},
      {29, false, false, false, false, false, false, true, false, true},
      {99, false, false, false, false, false, false, true, false, true},
  };
  open();
  newCall(true);
  callStatus(3);
  // An entry that is not in the menu reads as unchecked, so a false in the table is also met by a
  // missing entry. The same holds for enabledIn.
  auto checkedIn = [&](W::MenuId which, INT_PTR id) {
    for (const W::MenuItem& each : window->menuItems(which))
      if (each.id == id) return each.checked;
    return false;
  };
  auto enabledIn = [&](W::MenuId which, INT_PTR id) {
    for (const W::MenuItem& each : window->menuItems(which))
      if (each.id == id) return each.enabled;
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The call is taken into progress before the second row, which is why the Answer entry is
    // enabled for code 24 and disabled from 27 on.
    if (c.code == 27) callStatus(6);
    window->onEventStatusChanged(c.code);
    EXPECT_EQ(c.mute, window->fullScreenMuteButton().isChecked());
    EXPECT_EQ(c.hold, window->fullScreenHoldButton().isChecked());
    EXPECT_EQ(c.muteEntry, checkedIn(W::CallMenu, W::kMenuMute));
    EXPECT_EQ(c.holdEntry, checkedIn(W::CallMenu, W::kMenuHold));
    EXPECT_EQ(c.answerEntry, enabledIn(W::CallMenu, W::kMenuAnswer));
    EXPECT_EQ(c.callEntry, enabledIn(W::CallMenu, W::kMenuCall));
    EXPECT_EQ(c.timeStamps, checkedIn(W::IMActionMenu, W::kMenuTimeStamps));
    EXPECT_EQ(c.high, checkedIn(W::SettingsMenu, W::kMenuHighQuality));
    EXPECT_EQ(c.low, checkedIn(W::SettingsMenu, W::kMenuLowQuality));
  }
}

TEST_F(SessionModeTest, APreemptedCallDisablesEveryMessageAndSharingActionOnTheCallTab) {
  services.sharing = true;
  services.features = 0x8003E0;
  open();
  window->setProperty(L"hastogglebuttons", L"true");
  window->onEnabledFeaturesChanged();
  window->showTab(2, true);
  // Set beforehand so that the check below shows the event clearing it.
  window->fullScreenMuteButton().setChecked(true);
  window->onEventStatusChanged(30);
  EXPECT_EQ(1, window->currentTab());
  EXPECT_FALSE(window->fullScreenMuteButton().isChecked());
  for (int id : {InSessionWindow::Id::inSessionIMTabButton, InSessionWindow::Id::inSessionShareTabButton,
                 InSessionWindow::Id::inSessionInstMsgButton, InSessionWindow::Id::inSessionSendFileButton,
                 InSessionWindow::Id::inSessionShareWhiteboardButton, InSessionWindow::Id::inSessionSendClipboardButton,
                 InSessionWindow::Id::inSessionSendWebpushButton, InSessionWindow::Id::inSessionShareButton})
    EXPECT_FALSE(on(id)) << id;
  EXPECT_TRUE(collapsed(InSessionWindow::Id::inSessionIMCollapsible));
  EXPECT_TRUE(collapsed(InSessionWindow::Id::inSessionShareCollapsible));
  // Unlike in emergency mode, the Call button stays usable, so a new call can be placed after the
  // preemption.
  EXPECT_TRUE(on(InSessionWindow::Id::inSessionCallButton));
}

}  // namespace
}  // namespace VRQTest
