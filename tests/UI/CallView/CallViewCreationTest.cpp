// The panel's creation and attachment: a control that cannot be made leaves
// the controller as it was; a skinning pass re-applies what the panel shows.

#include <windows.h>

#include <set>

#include "CallViewFixture.h"
#include "Skin/SkinManager.h"
#include "Controls/WindowText.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;

// Fails the creation of the panel's child with this id.
int g_failingId = 0;
LRESULT CALLBACK failOneControl(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
    if (cs->hwndParent != nullptr && ::GetDlgCtrlID(cs->hwndParent) == CallView::Id::callViewID &&
        static_cast<int>(reinterpret_cast<INT_PTR>(cs->hMenu)) == g_failingId)
      return 1;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Stand-ins already in the controller's lists and slots.
struct Others : VRQ::Controller::CallController::INewCallHandler,
                VRQ::Controller::CallController::ICallEventHandler,
                VRQ::Controller::CallController::IAudioQualityChangedHandler,
                VRQ::Controller::CallController::IRecentTransferListUpdatedHandler,
                VRQ::Controller::CallController::IContactsListUpdatedHandler,
                VRQ::Controller::CallController::IActiveCallListUpdatedHandler,
                VRQ::Controller::CallController::IShowViewHandler {
  void handleNewCall(const VRQ::Controller::CallController::CallInfo&) override {}
  void onCallStatusChanged(int) override {}
  void onAudioQualityChanged(int) override {}
  void onRecentTransferListUpdated() override {}
  void onContactsListUpdated(const VRQ::Controller::CallController::ContactLists&) override {}
  void onActiveCallListUpdated() override {}
  void showConference() override {}
  void showTransfer() override {}
};

// The ids of the windows a panel makes as its own children.
std::vector<int> childIds(RecordingCallController& controller, TestCallViewServices& services) {
  Parent parent;
  CallView view(&controller, &services);
  view.create(&parent, CallView::Id::callViewID);
  std::vector<int> ids;
  for (HWND child = ::GetWindow(view.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ids.push_back(::GetDlgCtrlID(child));
  return ids;
}

TEST_F(CallViewTest, AControlThatCannotBeMadeLeavesTheControllerAsItWasAndFailsTheCreation) {
  const std::vector<int> ids = childIds(controller, services);
  ASSERT_EQ(100u, ids.size());
  Others others;
  controller.newCallHandlers_.add(&others);
  controller.callEventHandlers_.add(&others);
  controller.audioQualityChangedHandlers_.add(&others);
  controller.recentTransferListHandler_ = &others;
  controller.contactsListHandler_ = &others;
  controller.activeCallListHandler_ = &others;
  controller.showViewHandler_ = &others;
  HHOOK hook = ::SetWindowsHookExW(WH_CBT, failOneControl, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(nullptr, hook);
  for (int id : ids) {
    g_failingId = id;
    Parent parent;
    {
      CallView view(&controller, &services);
      try {
        view.create(&parent, CallView::Id::callViewID);
        ADD_FAILURE() << "made without control " << id;
      } catch (const VRQ::UI::CreateCallViewException& e) {
        EXPECT_STREQ("Call view creation failed", e.what()) << id;
      }
      EXPECT_FALSE(controller.newCallHandlers_.contains(&view)) << id;
      EXPECT_FALSE(controller.callEventHandlers_.contains(&view)) << id;
      EXPECT_FALSE(controller.audioQualityChangedHandlers_.contains(&view)) << id;
      EXPECT_FALSE(VRQ::Data::PreferencesManager::instance().getVideoPrefs().videoPrefsHandlers_.contains(&view));
      EXPECT_FALSE(::IsWindow(view.GetSafeHwnd())) << id;
    }
    // The view that was never attached is gone and took nothing with it.
    EXPECT_TRUE(controller.newCallHandlers_.contains(&others)) << id;
    EXPECT_TRUE(controller.callEventHandlers_.contains(&others)) << id;
    EXPECT_TRUE(controller.audioQualityChangedHandlers_.contains(&others)) << id;
    EXPECT_EQ(&others, controller.recentTransferListHandler_) << id;
    EXPECT_EQ(&others, controller.contactsListHandler_) << id;
    EXPECT_EQ(&others, controller.activeCallListHandler_) << id;
    EXPECT_EQ(&others, controller.showViewHandler_) << id;
  }
  ::UnhookWindowsHookEx(hook);
  // The failures left the system's window creation as it was: the next
  // panel is made.
  {
    Parent parent;
    CallView view(&controller, &services);
    EXPECT_NO_THROW(view.create(&parent, CallView::Id::callViewID));
    EXPECT_TRUE(controller.newCallHandlers_.contains(&view));
  }
  controller.newCallHandlers_.remove(&others);
  controller.callEventHandlers_.remove(&others);
  controller.audioQualityChangedHandlers_.remove(&others);
}

TEST_F(CallViewTest, AMadeViewRegistersEverywhereAndLeavesEverywhereWhenDestroyed) {
  {
    Parent parent;
    CallView view(&controller, &services);
    view.create(&parent, CallView::Id::callViewID);
    EXPECT_TRUE(controller.newCallHandlers_.contains(&view));
    EXPECT_TRUE(controller.callEventHandlers_.contains(&view));
    EXPECT_TRUE(controller.audioQualityChangedHandlers_.contains(&view));
    EXPECT_EQ(&view, static_cast<CallView*>(controller.showViewHandler_));
    EXPECT_EQ(&view, static_cast<CallView*>(controller.activeCallListHandler_));
    // Made before any call: the in-call and end panels, no redial yet.
    EXPECT_TRUE(view.isPanelShown(CallView::Id::callViewInCallSubView));
    EXPECT_TRUE(view.isPanelShown(CallView::Id::callViewEndCallSubView));
    EXPECT_FALSE(view.isPanelShown(CallView::Id::callViewIncomingCallSubView));
    EXPECT_FALSE(view.control(CallView::Id::callViewRedialButton).IsWindowEnabled());
  }
  EXPECT_TRUE(controller.newCallHandlers_.empty());
  EXPECT_TRUE(controller.callEventHandlers_.empty());
  EXPECT_TRUE(controller.audioQualityChangedHandlers_.empty());
  EXPECT_EQ(nullptr, controller.showViewHandler_);
  EXPECT_EQ(nullptr, controller.recentTransferListHandler_);
  EXPECT_EQ(nullptr, controller.contactsListHandler_);
  EXPECT_EQ(nullptr, controller.activeCallListHandler_);
}

TEST_F(CallViewTest, SkinnedBeforeAnyCallItShowsTheEndOfACall) {
  open();
  EXPECT_EQ(10, view().activeStatus());
  EXPECT_TRUE(shown(CallView::Id::callViewEndCallSubView));
  EXPECT_FALSE(shown(CallView::Id::callViewInCallSubView));
  EXPECT_TRUE(enabled(CallView::Id::callViewRedialButton));
}

TEST_F(CallViewTest, ASecondSkinningReappliesTheLastStatusPartyListsAndTransferControls) {
  open();
  newCall(true);
  controller.setStatus(6);
  controller.tellStatus(6);
  controller.otherCalls = {{L"Ben Okafor", reinterpret_cast<VRQ::Net::CallHandler*>(0x10)}};
  view().onActiveCallListUpdated();
  view().conferenceList().SetSel(0, TRUE);
  controller.party = VRQ::Net::RemotePartyInfo(L"sip:4711@example.com", L"Jonas Berg");
  view().transferCombo().SetWindowText(L"20");

  // A new skin is applied as the view manager applies one: the old one reset first.
  host->resetSkin();
  host->resetProperties();
  VRQ::Skin::SkinManager::instance().skinWindow(host.get(), 990153);
  pumpUntilIdle();

  EXPECT_EQ(6, view().activeStatus());
  EXPECT_TRUE(shown(CallView::Id::callViewInCallSubView));
  EXPECT_FALSE(shown(CallView::Id::callViewEndCallSubView));
  EXPECT_TRUE(enabled(CallView::Id::callViewHoldButton));
  EXPECT_EQ(L"Jonas Berg", VRQ::UI::windowTextOf(view().control(CallView::Id::callViewCallerName)));
  EXPECT_EQ(L"4711", VRQ::UI::windowTextOf(view().control(CallView::Id::callViewCallerNumber)));
  ASSERT_EQ(1, view().conferenceList().GetCount());
  EXPECT_GT(view().conferenceList().GetSel(0), 0);
  EXPECT_TRUE(enabled(CallView::Id::callViewConferenceJoinButton));
  EXPECT_EQ(L"20", VRQ::UI::windowTextOf(view().transferCombo()));
  // Transfer controls wait for a target typed after the re-skin.
  EXPECT_FALSE(enabled(CallView::Id::callViewTransferDirectButton));
}

// Session routing leaves a session whose call is still offered for pickup
// out of its party matches: the call controller says whether it is one.
TEST(CallControllerPickupOffer, TheControllerSaysWhileItHoldsAPickupOffer) {
  RecordingCallController call;
  auto* holder = dynamic_cast<VRQ::Controller::IPickupOfferHolder*>(
      static_cast<VRQ::Controller::INewCallListener*>(&call));
  ASSERT_NE(nullptr, holder);
  EXPECT_FALSE(holder->holdsPickupOffer());
  call.info().pickupCall = true;
  EXPECT_TRUE(holder->holdsPickupOffer());
}

}  // namespace
}  // namespace VRQTest
