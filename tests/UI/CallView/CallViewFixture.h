#pragma once
// The call panel hosted in a small skinned frame that notes the host
// messages it receives, over a call controller that writes down every
// operation the panel asks of it, with services the test sets.

#include <afxwin.h>
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/CallController.h"
#include "Controls/SkinFrameWnd.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/CallViewServices.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQTest {

class RecordingCallController : public VRQ::Controller::CallController {
 public:
  RecordingCallController() : CallController(nullptr, nullptr) {}

  std::vector<std::string> calls;
  std::list<ActiveCall> otherCalls;
  bool adHoc = true;
  int soundEffectVolume = 70;
  VRQ::Net::RemotePartyInfo party;
  std::vector<std::wstring> transferTargets;
  int transferKind = -1;
  int transferPriority = -2;
  int redialPriority = -2;
  std::list<VRQ::Net::CallHandler*> conference;
  std::vector<int> tones;
  std::wstring filter;

  // The call's state as the controller would have it.
  void setStatus(int status) { callStatus_ = status; }
  void tellStatus(int status) { fireCallStatusChanged(status); }
  void tellNewCall(const CallInfo& info) {
    callInfo_ = info;
    fireNewCall(info);
  }
  CallInfo& info() { return callInfo_; }
  void setMusicOnHold(bool on) { musicOnHold_ = on; }
  std::string last() const { return calls.empty() ? "" : calls.back(); }

  void hangUp() override { calls.push_back("hangUp"); }
  void onAnswerCommand() override { calls.push_back("onAnswerCommand"); }
  void onAnswerWithCamCommand() override { calls.push_back("onAnswerWithCamCommand"); }
  void ignore() override { calls.push_back("ignore"); }
  void declineCall(bool reason) override { calls.push_back(reason ? "declineCall(true)" : "declineCall(false)"); }
  void redirectCall() override { calls.push_back("redirectCall"); }
  void replyWithIM() override { calls.push_back("replyWithIM"); }
  void makeNewCall(int purpose) override { calls.push_back("makeNewCall(" + std::to_string(purpose) + ")"); }
  void sendDTMFTone(int tone) override { tones.push_back(tone); }
  void replyToVoiceMail() override { calls.push_back("replyToVoiceMail"); }
  void callBack() override { calls.push_back("callBack"); }
  void prevVoiceMailMessage() override { calls.push_back("prevVoiceMailMessage"); }
  void nextVoiceMailMessage() override { calls.push_back("nextVoiceMailMessage"); }
  void playVoiceMailMessage() override { calls.push_back("playVoiceMailMessage"); }
  void deleteVoiceMailMessage() override { calls.push_back("deleteVoiceMailMessage"); }
  void userDefinedVoiceMailOperation(int n) override {
    calls.push_back("userDefinedVoiceMailOperation(" + std::to_string(n) + ")");
  }
  void onHoldCommand() override { calls.push_back("onHoldCommand"); }
  void onAudioMuteCommand() override { calls.push_back("onAudioMuteCommand"); }
  void onMuteCommand() override { calls.push_back("onMuteCommand"); }
  void startCamera() override { calls.push_back("startCamera"); }
  void stopCamera() override { calls.push_back("stopCamera"); }
  void parkCall() override { calls.push_back("parkCall"); }
  void changeAudioQuality() override { calls.push_back("changeAudioQuality"); }
  void onConferenceCommand() override { calls.push_back("onConferenceCommand"); }
  void onTransferCommand() override { calls.push_back("onTransferCommand"); }
  void onCallPickupCommand() override { calls.push_back("onCallPickupCommand"); }
  void onPickupIgnoreCommand() override { calls.push_back("onPickupIgnoreCommand"); }
  void transferCall(const std::vector<std::wstring>& targets, int kind,
                    const VRQ::Net::MlppResourcePriority& priority) override {
    calls.push_back("transferCall");
    transferTargets.assign(targets.begin(), targets.end());
    transferKind = kind;
    transferPriority = priority.getValue();
  }
  void completeTransfer() override { calls.push_back("completeTransfer"); }
  void onExitButton() override { calls.push_back("onExitButton"); }
  void onRedialButton(const VRQ::Net::MlppResourcePriority& priority) override {
    calls.push_back("onRedialButton");
    redialPriority = priority.getValue();
  }
  void onVolumeSliderReleased() override { calls.push_back("onVolumeSliderReleased"); }
  void onVolumeSliderMoving() override { calls.push_back("onVolumeSliderMoving"); }
  void setMicrophoneLevel(int level) override { calls.push_back("setMicrophoneLevel(" + std::to_string(level) + ")"); }
  void setSpeakersLevel(int level) override { calls.push_back("setSpeakersLevel(" + std::to_string(level) + ")"); }
  int getSoundEffectVolume() override { return soundEffectVolume; }
  void makeConference(const std::vector<VRQ::Net::CallHandler*>& chosen) override {
    calls.push_back("makeConference");
    conference.assign(chosen.begin(), chosen.end());
  }
  bool hasAdHoc() override { return adHoc; }
  // The first-call and desk-phone rules of the controller, as the test sets them.
  bool answerAllowed = true;
  bool isAnswerButtonAllowed() override { return answerAllowed; }
  std::list<ActiveCall> getOtherActiveCalls() override { return otherCalls; }
  void setFilterValue(const std::wstring& text) override {
    calls.push_back("setFilterValue");
    filter = text;
  }
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party; }
};

class TestCallViewServices : public VRQ::UI::CallViewServices {
 public:
  std::uint32_t features = VRQ::Data::ServicePackage::CallPark | VRQ::Data::ServicePackage::InstantMessaging |
                           VRQ::Data::ServicePackage::Presence;
  int telvox = 0;
  int skin = 0;
  bool declineWithout = false;
  bool video = true;
  bool receiveOnly = false;
  bool quickDials = false;
  std::map<std::wstring, std::wstring> quickDialEntries;
  std::vector<std::wstring> recent = {L"2001", L"2002"};
  bool packageArrived = true;
  bool voiceMailShown = true;
  bool voiceMailAllowed = true;
  bool precedenceCall = false;
  bool moreWindows = true;
  int presenceIcon = 0;
  bool cursorKnown = true;
  std::vector<std::string> journal;
  std::vector<int> keypadStatuses;
  // What the last Search handed the directory.
  ContactPick pick;

  std::uint32_t enabledFeatures() override { return features; }
  void addEnabledFeaturesListener(FeaturesListener*) override {}
  void removeEnabledFeaturesListener(FeaturesListener*) override {}
  int telvoxMode() override { return telvox; }
  int skinMode() override { return skin; }
  bool declineWithoutReason() override { return declineWithout; }
  bool deskPhoneActive() override { return false; }
  bool keypadAllowed() override { return false; }
  bool videoEnabled() override { return video; }
  bool videoReceiveOnly() override { return receiveOnly; }
  bool answerWithCameraWhenReceiveOnly() override { return false; }
  bool quickDialsInTransfer() override { return quickDials; }
  std::map<std::wstring, std::wstring> quickDialMap() override { return quickDialEntries; }
  std::vector<std::wstring> newCallList(bool withQuickDials) override;
  bool voiceMailTransfer(bool& shown, bool& allowed) override {
    shown = voiceMailShown;
    allowed = voiceMailAllowed;
    return packageArrived;
  }
  bool completeTransferSupported(bool parked) override { return !parked; }
  bool existingCallIsPrecedence(const VRQ::Net::MlppResourcePriority&) override { return precedenceCall; }
  bool isRoutinePrecedence(const VRQ::Net::MlppResourcePriority& p) override { return p.getValue() <= 0; }
  std::wstring iddPrefix() override { return L"00"; }
  void showInvalidAddressBox() override { journal.push_back("invalid address box"); }
  bool canOpenMoreWindows() override { return moreWindows; }
  void showTooManyOpenWindowsBox() override { journal.push_back("too many windows box"); }
  void openDirectory(ContactPick p) override {
    journal.push_back("directory");
    pick = std::move(p);
  }
  int contactPresenceIcon(const VRQ::Net::RemotePartyInfo&) override { return presenceIcon; }
  std::wstring memoryKeyName(int n) override { return L"M" + std::to_wstring(n); }
  void setCallStatusOnKeypad(int status) override { keypadStatuses.push_back(status); }
  bool cursorPosition(POINT& p) override {
    p = POINT{100, 100};
    return cursorKnown;
  }
};

// The host: a frame with the panel as its only content.
class CallViewHost : public VRQ::UI::SkinFrameWnd {
 public:
  CallViewHost(VRQ::Controller::CallController* controller, VRQ::UI::CallViewServices* services)
      : view(controller, services) {}
  ~CallViewHost() override;

  VRQ::UI::CallView view;
  std::vector<WPARAM> hideables;
  int sysTrayRefreshes = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT onHideables(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onSysTrayButtons(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// A plain popup to make a call view in, the size of the dock's call row.
struct Parent : CWnd {
  Parent() { CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 300, 272, nullptr, nullptr); }
  ~Parent() override { DestroyWindow(); }
};

class CallViewTest : public ::testing::Test {
 protected:
  CallViewTest();
  ~CallViewTest() override;

  // Makes and skins the host with its panel.
  void open();
  VRQ::UI::CallView& view() { return host->view; }
  bool enabled(int id) { return view().control(id).IsWindowEnabled() != FALSE; }
  bool shown(int id) { return (view().control(id).GetStyle() & WS_VISIBLE) != 0; }
  void click(int id);
  // A control's notification with `code`, as the control sends it.
  void notify(int id, int code);
  // The panel as it is for a call in `status`, told by the controller.
  void newCall(bool incoming, bool voiceMail = false, bool pickup = false);

  ScratchFolder scratch;
  ManualActionQueue queue;
  ThemeListener names;
  RecordingCallController controller;
  TestCallViewServices services;
  std::unique_ptr<CallViewHost> host;
};

}  // namespace VRQTest
