// Which panel shows and which button is usable for each call status, and the
// messages the panel sends its host.

#include <sstream>

#include "CallViewFixture.h"
#include "support/MessagePump.h"
#include "support/MlppPackage.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;

const struct {
  const char* name;
  int id;
} kPanels[] = {{"incall", CallView::Id::callViewInCallSubView},
               {"incoming", CallView::Id::callViewIncomingCallSubView},
               {"pickup", CallView::Id::callViewPickupCallSubView},
               {"end", CallView::Id::callViewEndCallSubView},
               {"voicemail", CallView::Id::callViewVoiceMailSubView}};

const struct {
  const char* name;
  int id;
} kButtons[] = {
    {"hangup", CallView::Id::callViewHangUpButton},       {"hold", CallView::Id::callViewHoldButton},
    {"mute", CallView::Id::callViewMuteButton},           {"more", CallView::Id::callViewMoreButton},
    {"camera", CallView::Id::callViewStartCameraButton},  {"park", CallView::Id::callViewParkCallButton},
    {"conf", CallView::Id::callViewConferenceButton},     {"transfer", CallView::Id::callViewTransContainerButton},
    {"answer", CallView::Id::callViewAnswerButton},       {"ignore", CallView::Id::callViewIgnoreButton},
    {"decline", CallView::Id::callViewDeclineButton},     {"reply", CallView::Id::callViewReplyWithIMButton},
    {"pickup", CallView::Id::callViewPickupAnswerButton}, {"vmhangup", CallView::Id::callViewVoiceMailHangUpButton},
    {"vmreply", CallView::Id::callViewReplyButton},       {"vmplay", CallView::Id::callViewPlayButton},
    {"redial", CallView::Id::callViewRedialButton}};

class CallViewPanelsTest : public CallViewTest {
 protected:
  std::string shownPanels() {
    std::string out;
    for (const auto& p : kPanels) {
      if (shown(p.id)) out += (out.empty() ? "" : " ") + std::string(p.name);
    }
    return out;
  }
  std::string enabledButtons() {
    std::string out;
    for (const auto& b : kButtons) {
      if (enabled(b.id)) out += (out.empty() ? "" : " ") + std::string(b.name);
    }
    return out;
  }
};

TEST_F(CallViewPanelsTest, ThePanelTheButtonsAndRedialFollowTheStatusTheCallAndTheMode) {
  const struct {
    int status;
    bool incoming;
    bool voiceMail;
    int telvox;
    bool mlpp;
    bool ringing;  // the ring volume was being shown (an incoming call rang)
    const char* panels;
    const char* buttons;
    bool redialShown;
    bool precedenceShown;
    bool transferPrecedenceShown;
  } cases[] = {
      {3, true, false, 0, false, false, "incoming", "hangup answer ignore decline reply", false, false, false},
      {3, false, false, 0, false, false, "incall", "hangup answer ignore decline reply", false, false, false},
      {3, true, true, 0, false, false, "voicemail", "vmhangup vmreply vmplay", false, false, false},
      {6, true, false, 0, false, false, "incall", "hangup hold mute more camera park conf transfer", false, false,
       false},
      {6, true, true, 0, false, false, "voicemail", "more vmhangup vmreply vmplay", false, false, false},
      {6, true, true, 3, false, false, "voicemail", "more vmhangup", false, false, false},
      {6, true, true, 6, false, false, "voicemail", "more vmhangup", false, false, false},
      {7, true, false, 0, false, false, "incall", "redial", true, false, false},
      {7, true, true, 0, false, false, "incall voicemail", "vmhangup vmreply vmplay redial", true, false, false},
      {8, true, false, 0, false, false, "", "park redial", true, false, false},
      {10, true, false, 0, false, false, "end", "redial", true, false, false},
      {10, true, true, 0, false, false, "end", "vmhangup vmreply vmplay redial", true, false, false},
      {4, true, false, 0, false, false, "pickup", "pickup redial", true, false, false},
      {4, false, false, 0, false, false, "", "pickup redial", true, false, false},
      {21, true, false, 0, false, true, "incoming pickup", "hangup vmhangup redial", false, false, false},
      {21, true, false, 0, false, false, "incall", "hangup vmhangup redial", false, false, false},
      {21, true, true, 0, false, false, "voicemail", "vmhangup redial", false, false, false},
      {0, false, false, 0, false, false, "", "hangup redial", true, false, false},
      {1, true, false, 0, false, false, "", "redial", true, false, false},
      {22, true, false, 0, false, false, "", "redial", true, false, false},
      {2, true, false, 0, false, false, "", "redial", true, false, false},
      {5, true, false, 0, false, false, "", "redial", true, false, false},
      {9, true, false, 0, false, false, "", "redial", true, false, false},
      {13, false, false, 0, false, false, "", "redial", true, false, false},
      {14, false, true, 0, false, false, "voicemail", "vmhangup vmreply vmplay redial", true, false, false},
      {15, false, false, 0, false, false, "", "redial", true, false, false},
      {18, false, false, 0, true, false, "", "redial", true, false, true},
      {19, false, false, 0, false, false, "", "redial", true, false, false},
      {20, false, false, 3, false, false, "", "redial", true, false, false},
      {10, true, false, 0, true, false, "end", "redial", true, true, true},
      {6, true, false, 0, true, false, "incall", "hangup hold mute more camera park conf transfer", false, false,
       true},
      {3, true, false, 0, true, false, "incoming", "hangup answer ignore decline reply", false, false, true},
  };
  // A user above routine: the ended call's choosers offer the user's levels.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  open();
  for (const auto& c : cases) {
    std::ostringstream row;
    row << "status " << c.status << (c.incoming ? " incoming" : " outgoing") << (c.voiceMail ? " voice mail" : "")
        << " telvox " << c.telvox << (c.mlpp ? " mlpp" : "") << (c.ringing ? " ringing" : "");
    services.telvox = c.telvox;
    services.features = VRQ::Data::ServicePackage::CallPark | VRQ::Data::ServicePackage::InstantMessaging |
                        (c.mlpp ? std::uint32_t{VRQ::Data::ServicePackage::Precedence} : 0u);
    VRQ::Controller::CallController::CallInfo info;
    info.incoming = c.incoming;
    info.voiceMailCall = c.voiceMail;
    controller.tellNewCall(info);
    view().onEnabledFeaturesChanged();
    controller.tellStatus(c.ringing ? 3 : 5);
    ASSERT_EQ(c.ringing, view().ringVolumeShown()) << row.str();
    view().setActivePanel(c.status, c.incoming);
    EXPECT_EQ(c.panels, shownPanels()) << row.str();
    EXPECT_EQ(c.buttons, enabledButtons()) << row.str();
    EXPECT_EQ(c.redialShown, shown(CallView::Id::callViewRedialContainer)) << row.str();
    EXPECT_EQ(c.precedenceShown, shown(CallView::Id::callViewPrecedenceContainer)) << row.str();
    EXPECT_EQ(c.precedenceShown, enabled(CallView::Id::callViewIncomingPrecedenceComboBox)) << row.str();
    EXPECT_EQ(c.transferPrecedenceShown, shown(CallView::Id::callViewTransferPrecedenceContainer)) << row.str();
    EXPECT_EQ(c.status, view().activeStatus()) << row.str();
  }
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
}

TEST_F(CallViewPanelsTest, ACallThatCannotBeAnsweredWithAMessageKeepsReplyDisabled) {
  open();
  newCall(true);
  controller.info().callKind = 2;
  view().setActivePanel(3, true);
  EXPECT_TRUE(enabled(CallView::Id::callViewAnswerButton));
  EXPECT_FALSE(enabled(CallView::Id::callViewReplyWithIMButton));
}

TEST_F(CallViewPanelsTest, TheMusicOnHoldPartyOffersNoCameraConferenceTransferOrPark) {
  open();
  newCall(false);
  controller.setMusicOnHold(true);
  view().setActivePanel(6, false);
  EXPECT_TRUE(enabled(CallView::Id::callViewHoldButton));
  for (int id : {CallView::Id::callViewStartCameraButton, CallView::Id::callViewConferenceButton,
                 CallView::Id::callViewTransferButton, CallView::Id::callViewParkCallButton})
    EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(CallViewPanelsTest, TheHostHidesItsControlsWhileTheTransferOrConferencePanelIsOpen) {
  open();
  newCall(false);
  controller.setStatus(6);
  controller.tellStatus(6);
  controller.otherCalls = {{L"Ben Okafor", reinterpret_cast<VRQ::Net::CallHandler*>(0x10)}};
  host->hideables.clear();
  const int refreshes = host->sysTrayRefreshes;

  click(CallView::Id::callViewTransContainerButton);
  click(CallView::Id::callViewConfContainerButton);
  click(CallView::Id::callViewConferenceCancelButton);
  click(CallView::Id::callViewTransContainerButton);
  click(CallView::Id::callViewTransferCancelButton);
  EXPECT_EQ((std::vector<WPARAM>{0, 0, 5, 0, 5}), host->hideables);
  // The conference panel replaced the transfer panel: only one is ever open.
  EXPECT_FALSE(shown(CallView::Id::callViewTransferContainer));

  view().setActivePanel(6, false);
  EXPECT_EQ(refreshes + 1, host->sysTrayRefreshes);
  EXPECT_EQ(5u, host->hideables.back());
}

TEST_F(CallViewPanelsTest, AStatusThatEndsTransferClosesItsOpenPanel) {
  open();
  newCall(false);
  controller.setStatus(6);
  controller.tellStatus(6);
  click(CallView::Id::callViewTransContainerButton);
  ASSERT_TRUE(shown(CallView::Id::callViewTransferContainer));
  controller.setStatus(8);
  controller.tellStatus(10);
  EXPECT_FALSE(shown(CallView::Id::callViewTransferContainer));
  EXPECT_EQ(5u, host->hideables.back());
}

TEST_F(CallViewPanelsTest, DraggingAVolumeSliderTellsTheControllerEachStepAndTheEnd) {
  open();
  newCall(false);
  CWnd& mic = view().control(CallView::Id::callViewMicVolumeSlider);
  static_cast<CSliderCtrl&>(mic).SetPos(40);
  controller.calls.clear();
  for (UINT code : {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK})
    view().SendMessage(WM_HSCROLL, MAKEWPARAM(code, 40), reinterpret_cast<LPARAM>(mic.m_hWnd));
  EXPECT_EQ((std::vector<std::string>{"onVolumeSliderMoving", "setMicrophoneLevel(40)", "setMicrophoneLevel(40)",
                                      "onVolumeSliderReleased", "setMicrophoneLevel(40)"}),
            controller.calls);
}

}  // namespace
}  // namespace VRQTest
