// The session window's precedence chooser through the session's own call
// statuses, for each kind of service package and call; and the window of an
// emergency call, locked to its call until the call ends.

#include <kernel/thread.h>

#include <string>

#include "Controller/Calls/CallStatus.h"
#include "Misc/StringUtils.h"
#include "SessionWindowFixture.h"
#include "Controls/ICollapsible.h"
#include "support/MessagePump.h"
#include "support/MlppPackage.h"
#include "vrqdata/ProvisioningManager.h"

namespace VRQTest {
namespace {

using VRQ::Net::MlppResourcePriority;
using VRQ::UI::InSessionWindow;

class SessionWindowPrecedenceTest : public SessionWindowTest {
 protected:
  // Bit 18, the precedence feature. Tests that need other features replace the whole mask before
  // open(), so they have to add this bit again if they want the chooser.
  SessionWindowPrecedenceTest() { services.features = 0x40000; }
  ~SessionWindowPrecedenceTest() override {
  }
  CComboBox& chooser() {
    return static_cast<CComboBox&>(window->control(InSessionWindow::Id::inSessionPrecedenceComboBox));
  }
  // Just COLLAPSE_NONE counts as shown. A container without the ICollapsible interface counts as
  // not shown.
  bool sectionShown() {
    auto* section =
        dynamic_cast<VRQ::UI::ICollapsible*>(&window->control(InSessionWindow::Id::inSessionPrecedenceContainer));
    return section != nullptr && section->getCollapsedState() == VRQ::UI::COLLAPSE_NONE;
  }
  // An empty result means that nothing is selected, which is what the table expects for a chooser
  // without entries.
  std::string selected() {
    const int index = chooser().GetCurSel();
    if (index < 0) return "";
    wchar_t text[64] = {};
    chooser().GetLBText(index, text);
    return VRQ::toUtf8(text);
  }
  // The priority is put into the call's data before the call is made, so it is already known when
  // the status arrives and the window decides about the chooser.
  void call(const MlppResourcePriority& priority, int status) {
    VRQ::Controller::CallController::CallInfo info;
    info.priority = priority;
    newCall(info);
    callStatus(status);
  }
};

// One service package and one call, with the state the chooser has to end in. Shown, filled and
// enabled are separate, because a folded section can still hold its list: the routine user's row
// keeps five entries out of sight.
struct ChooserRow {
  const char* what;
  bool mlpp;
  int configured;  // the user's own level: 0 is routine
  MlppResourcePriority priority;
  bool ended;  // the call was hung up: 6, then 10 and 20
  bool shown;
  int entries;
  const char* selected;
  bool enabled;
};

// Level 2 of "dsn" is IMMEDIATE and is locked while the call is up. After the call the selection
// returns to ROUTINE instead of staying at the call's level, and the user's own level decides
// whether the section is offered: 0 folds it, 4 shows it.
const ChooserRow kChooserRows[] = {
    {"MLPP off", false, 4, MlppResourcePriority("dsn", 2), false, false, 0, "", true},
    {"a call without priority", true, 4, MlppResourcePriority(-1), false, false, 0, "", false},
    {"a call of an unknown namespace", true, 4, MlppResourcePriority("xx", 2), false, false, 0, "", false},
    {"the call's own level, locked", true, 4, MlppResourcePriority("dsn", 2), false, true, 5, "IMMEDIATE", false},
    {"a routine user after the call", true, 0, MlppResourcePriority("dsn", 2), true, false, 5, "ROUTINE", true},
    {"a user above routine after the call", true, 4, MlppResourcePriority("dsn", 2), true, true, 5, "ROUTINE",
     true},
};

class SessionWindowChooserTest : public SessionWindowPrecedenceTest,
                                 public ::testing::WithParamInterface<ChooserRow> {};

TEST_P(SessionWindowChooserTest, FollowsTheServicePackageAndTheCall) {
  const ChooserRow& row = GetParam();
  SCOPED_TRACE(row.what);
  // The package and the feature bit are both set before open(), and both follow the mlpp column,
  // so the first row lacks the one as well as the other.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage(0, row.configured, row.mlpp));
  services.features = row.mlpp ? 0x40000 : 0;
  open();
  call(row.priority, VRQ::Controller::CS_Active);
  // Ended and Done are sent one after the other, as the end of a call goes through both. Rows
  // without this step are checked while the call is still active.
  if (row.ended) {
    callStatus(VRQ::Controller::CS_Ended);
    callStatus(VRQ::Controller::CS_Done);
  }
  EXPECT_EQ(sectionShown(), row.shown);
  EXPECT_EQ(chooser().GetCount(), row.entries);
  EXPECT_EQ(selected(), row.selected);
  EXPECT_EQ(chooser().IsWindowEnabled() != FALSE, row.enabled);
}

INSTANTIATE_TEST_SUITE_P(Packages, SessionWindowChooserTest, ::testing::ValuesIn(kChooserRows));

// After a call the Call button places the next at the level the user chose.
TEST_F(SessionWindowPrecedenceTest, TheCallButtonPlacesTheCallAtTheChosenLevel) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage(0, 4, true));
  open();
  call(MlppResourcePriority("dsn", 2), VRQ::Controller::CS_Active);
  callStatus(VRQ::Controller::CS_Ended);
  callStatus(VRQ::Controller::CS_Done);
  // Entry 1 has to exist before it is selected and its data is read.
  ASSERT_GT(chooser().GetCount(), 1);
  chooser().SetCurSel(1);
  const int level = static_cast<int>(chooser().GetItemData(1));
  // GetItemData returns CB_ERR, which is -1, when it fails. Such a value must not be searched for
  // in the recorded line as if it were a level.
  ASSERT_NE(-1, level);
  // Sends the notification a click on the button would cause, so the call goes through the
  // window's own command handling.
  window->SendMessage(WM_COMMAND, MAKEWPARAM(InSessionWindow::Id::inSessionCallButton, BN_CLICKED), 0);
  pumpUntilIdle();
  const Lines placed = rig->with("place");
  // Exactly one call is placed. The level is compared with the entry's item data and not with its
  // index, since the two need not be equal.
  ASSERT_EQ(1u, placed.size());
  EXPECT_NE(std::string::npos, placed[0].find("precedence " + std::to_string(level))) << placed[0];
}

TEST_F(SessionWindowPrecedenceTest, TheCallsLevelIsInTheTitleWhileTheCallIsUp) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  InSessionWindow& w = open();
  call(MlppResourcePriority("dsn", 3), VRQ::Controller::CS_Active);
  wchar_t title[128] = {};
  w.GetWindowText(title, 128);
  // Level 3 of "dsn" gives FLASH, behind the party's name.
  EXPECT_EQ(std::wstring(title), L"Carol Lewis (FLASH)");
  // The level leaves the title at Ended already, without waiting for Done.
  callStatus(VRQ::Controller::CS_Ended);
  w.GetWindowText(title, 128);
  EXPECT_EQ(std::wstring(title).find(L"FLASH"), std::wstring::npos);
}

TEST_F(SessionWindowPrecedenceTest, WithoutACallPanelThereIsNoSection) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  services.skin = 1;
  InSessionWindow& w = open(InSessionWindow::Id::inNoCallSessionWindowID);
  // Makes sure the window really lacks the call panel. The package grants precedence, so the
  // missing panel is what keeps the section away below.
  ASSERT_EQ(w.callView(), nullptr);
  call(MlppResourcePriority("dsn", 2), VRQ::Controller::CS_Active);
  EXPECT_FALSE(sectionShown());
  callStatus(VRQ::Controller::CS_Ended);
  callStatus(VRQ::Controller::CS_Done);
  EXPECT_FALSE(sectionShown());
  // The list is not even filled, where a window with a call panel has five entries after the same
  // steps.
  EXPECT_EQ(chooser().GetCount(), 0);
}

// After the call the features decide: the chooser is offered for the next
// call while the precedence feature is on, and put away when it goes.
TEST_F(SessionWindowPrecedenceTest, AFeatureChangeAfterTheCallOffersOrPutsAwayTheChooser) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  InSessionWindow& w = open();
  call(MlppResourcePriority("dsn", 2), VRQ::Controller::CS_Active);
  callStatus(VRQ::Controller::CS_Ended);
  callStatus(VRQ::Controller::CS_Done);
  // The mask is read again in the handler, so changing it has no effect on the window until the
  // call below.
  services.features = 0;
  w.onEnabledFeaturesChanged();
  EXPECT_FALSE(sectionShown());
  EXPECT_FALSE(chooser().IsWindowEnabled());
  services.features = 0x40000;
  w.onEnabledFeaturesChanged();
  EXPECT_TRUE(sectionShown());
  EXPECT_TRUE(chooser().IsWindowEnabled());
  // The chooser comes back with its full list and not just as an enabled, empty box.
  EXPECT_EQ(chooser().GetCount(), 5);
}

TEST_F(SessionWindowPrecedenceTest, TheLevelOfAFlashCallIsDrawnLockedInItsWindow) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  // Replaces the fixture's mask, so the precedence bit is added again. Together the bits make
  // 0x840020.
  services.features = 0x800020 | 0x40000;
  rig->services.realTexts = true;
  InSessionWindow& w = open();
  call(MlppResourcePriority("dsn", 3), VRQ::Controller::CS_Active);
  w.onActivated(VRQ::Controller::InSessionController::FeatureActivation{1, true, false, true});
  // The test clock is moved by a fixed 65 seconds, so whatever the window draws from the time is
  // the same in each run.
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  ASSERT_TRUE(sectionShown());
  EXPECT_TRUE(drawnAs(w.m_hWnd, "session-precedence-flash.png"));
}

// Hears the routing's emergency mode come and go.
struct EmergencyMode : VRQ::Controller::SessionListenersManager::IEmergencyCallHandler {
  // Keeps the view ids in the order they arrive, so comparing with a list of one id also proves
  // that the mode was announced once.
  std::vector<unsigned long> on;
  int off = 0;
  void onEmergencyModeActivated(unsigned long viewId) override { on.push_back(viewId); }
  void onEmergencyModeDeactivated() override { ++off; }
};

TEST_F(SessionWindowPrecedenceTest, AnEmergencyCallLocksItsWindowToTheCallUntilItEnds) {
  services.features = 0x800020;
  rig->services.realTexts = true;
  InSessionWindow& w = open();
  EmergencyMode mode;
  // The manager is given the address of a local object, which has to be removed again before the
  // test returns. The checks in between are EXPECTs for that reason: a failing ASSERT would return
  // early and leave the manager with a dangling pointer.
  rig->manager.emergencyCallHandlers_.add(&mode);
  newCall(false);
  VRQ::Controller::CallController* call = session->getCallController();
  // The call turns into an emergency call through its own activation. The routing, the
  // controller's mode and the window then have to follow by themselves; nothing here sets the mode
  // directly.
  call->onActivated(1, true);
  pumpUntilIdle();
  EXPECT_EQ(call->getCallStatus(), VRQ::Controller::CS_EmergencyActive);
  EXPECT_TRUE(rig->manager.isEmergencyMode());
  // Every window but this one is disabled.
  EXPECT_EQ(mode.on, std::vector<unsigned long>{static_cast<unsigned long>(w.windowId())});
  EXPECT_EQ(session->getControllerMode(), VRQ::Controller::InSessionController::ModeEmergency);
  for (int id : {InSessionWindow::Id::inSessionStopButton, InSessionWindow::Id::inSessionCallButton,
                 InSessionWindow::Id::inSessionInstMsgButton})
    EXPECT_FALSE(w.control(id).IsWindowEnabled()) << id;
  EXPECT_FALSE(w.tabPage(2).IsWindowEnabled());
  EXPECT_FALSE(w.tabPage(3).IsWindowEnabled());
  EXPECT_TRUE(drawnAs(w.m_hWnd, "session-emergency.png"));
  // Closing the window does nothing while the call is up.
  w.SendMessage(WM_CLOSE);
  pumpUntilIdle();
  // Three signs that the close was ignored: no placement was saved, the window handle still
  // exists, and no view was destroyed.
  EXPECT_TRUE(services.saved.empty());
  EXPECT_TRUE(::IsWindow(w.GetSafeHwnd()));
  EXPECT_TRUE(rig->with("destroy view").empty());

  // Ends the call from the network side, which is what releases the lock; the window's own Stop
  // button is disabled.
  call->onHangUp(VRQ::Net::ICallEventListener::HUR_Bye);
  pumpUntilIdle();
  EXPECT_FALSE(rig->manager.isEmergencyMode());
  EXPECT_EQ(mode.off, 1);
  EXPECT_FALSE(call->isEmergencyCall());
  // The lock is gone: closing saves the window's place and ends the session.
  w.SendMessage(WM_CLOSE);
  // Lets the session's shutdown run to its end before the queue is drained. The window is
  // destroyed on the way, so w must not be used from here on.
  rig->run(100);
  pumpUntilIdle();
  EXPECT_EQ(services.saved.size(), 1u);
  EXPECT_EQ(window, nullptr) << "the session stopped and took its window";
  rig->manager.emergencyCallHandlers_.remove(&mode);
}

}  // namespace
}  // namespace VRQTest
