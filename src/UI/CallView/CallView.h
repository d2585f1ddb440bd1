#pragma once
// The call panel: one call of one call controller in a skinned sub-view,
// made of five alternative panels (in call, incoming, pickup, end of call,
// voice mail), pop-ups (dial pad, audio settings, two More pop-ups), a
// transfer panel and a conference panel. It turns clicks and keys into
// calls on its controller and talks to its host window by messages only:
// WM_APP+9 (5 show, 0 hide the host's controls under the transfer and
// conference panels) and WM_APP+13 (refresh the notification-area buttons).
//
// The DL3 and CSTA call views derive from it: the order of its virtual
// operations is part of their contract.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/CallController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinChrono.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinPhotoUrl.h"
#include "Controls/SkinPopupContainer.h"
#include "Controls/SkinProgressBar.h"
#include "Controls/SkinSlider.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinSubView.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/VideoPrefs.h"

namespace VRQ {
namespace UI {

class CallViewServices;

// The host messages.
constexpr UINT WM_CALLVIEW_HOST_HIDEABLES = WM_APP + 9;
constexpr UINT WM_CALLVIEW_SYSTRAY_BUTTONS = WM_APP + 13;
// The notification the call dock hears for each dial-pad key: the skin
// notification (wParam the address of a notifyDialPadButton) with code 18.
constexpr UINT WM_CALLVIEW_DOCK_NOTIFY = WM_APP + 1;
constexpr int kCallViewDialPadNotification = 18;

// The dial pad pop-up: its keys are typed from the keyboard while it is up.
class DialPadPopup : public SkinPopupContainer {
 public:
  BOOL PreTranslateMessage(MSG* msg) override;
};

class CallView : public SkinSubView,
                 public Controller::CallController::INewCallHandler,
                 public Controller::CallController::ICallEventHandler,
                 public Controller::CallController::IAudioQualityChangedHandler,
                 public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                 public Controller::CallController::IRecentTransferListUpdatedHandler,
                 public Controller::CallController::IContactsListUpdatedHandler,
                 public Controller::CallController::IActiveCallListUpdatedHandler,
                 public Controller::CallController::IShowViewHandler,
                 public Data::VideoPrefs::IVideoPrefsHandler {
 public:
  using CallController = Controller::CallController;
  using ButtonT = SmartCollapsible<SkinButton>;
  using MultiStateT = SmartCollapsible<SkinMultiStateButton>;
  using ToggleT = SmartCollapsible<SkinToggleButton>;

  using Id = Skin::ControlId;
  enum {
    kDynamicMenu = 5166,
    kDeclineMenuDecline = 5182,
    kDeclineMenuWithReason = 5183,
    kDialPadKeyFirst = Id::dialPadButton0,
    kDialPadKeyLast = Id::dialPadButton11,
  };

  // `services` null: the client's own (data library and shared dialogs).
  explicit CallView(CallController* controller, CallViewServices* services = nullptr);
  ~CallView() override;

  // Throws CreateCallViewException "Call view creation failed" when one of
  // its controls cannot be made; the view is then left without a window.
  void create(CWnd* parent, int id, int extraValue) override;
  using SkinSubView::create;
  void setCallDockHwnd(HWND dock) { dockListener_ = dock; }

  // ---- MFC window ----
  BOOL PreTranslateMessage(MSG* msg) override;
  // ---- ISkinWindow ----
  void doneSkinning() override;

  // ---- Own virtual operations, in their fixed order ----
  virtual void setActivePanel(int status, bool incoming);
  virtual void buildDeclineMenu();
  virtual void detachFromController();
  virtual void mirrorIncomingCallButtons(CWnd* answer, CWnd* replyWithIM, CWnd* ignore, CWnd* decline);

  // ---- INewCallHandler ----
  void handleNewCall(const CallController::CallInfo& info) override;
  // ---- ICallEventHandler ----
  void onCallStatusChanged(int status) override;
  void onVideoStatusChanged(int value) override;
  void onNetworkMonitoringUpdated(int kind, int value) override;
  void onCallCountChange(int count) override;
  void onCallIsVoiceMail() override;
  void onCallParkRefresh() override;
  void onCallSuspended(int suspended) override;
  // ---- IAudioQualityChangedHandler ----
  void onAudioQualityChanged(int quality) override;
  // ---- IEnabledFeaturesChangedListener ----
  void onEnabledFeaturesChanged() override;
  // ---- IRecentTransferListUpdatedHandler ----
  void onRecentTransferListUpdated() override;
  // ---- IContactsListUpdatedHandler ----
  void onContactsListUpdated(const Controller::CallController::ContactLists& results) override;
  // The transfer field's drop list, one text a match.
  void showContacts(const std::vector<std::wstring>& contacts);
  // ---- IActiveCallListUpdatedHandler ----
  void onActiveCallListUpdated() override;
  // ---- IShowViewHandler ----
  void showConference() override { onShowConference(); }
  void showTransfer() override { onShowTransfer(); }
  // ---- IVideoPrefsHandler ----
  void onVideoPrefsChanged() override;

  // The remote party changed (also from the host).
  void onCallInfoChanged(const Net::RemotePartyInfo& party);

  // ---- Operations of the hosts, the keypad and the call dock ----
  // A video report re-applies the panel at the engine's pace: it then gives
  // the focus only within the active window (takeActivation false).
  void updateActivePanelFocus(int status, bool incoming, bool takeActivation = true);
  void updateHostHideables();
  void updateSysTrayButtons();
  // The room kept for the transfer and conference panels while neither is
  // open (0 while one is, or when the skin has neither): a host may fold it
  // away until a panel opens.
  int idlePanelRoom();
  bool getStartCameraActive();
  bool getStopCameraActive();
  void togglePreview();
  void increaseSpeakerVolume();
  void decreaseSpeakerVolume();
  void focusView();
  bool preTranslateKeyDown(MSG* msg);
  bool preTranslateChar(MSG* msg, bool skipFocusCheck);
  bool isVoiceMail() const { return voiceMail_; }
  CallController* getController() const { return controller_; }

  // ---- Buttons ----
  void onHangUpButton();
  void onAnswerButton();
  void onConferenceButton();
  void onStartCameraButton();
  void onStopCameraButton();
  void onPickupButton();
  void onDialPadButtons(UINT id);

  // ---- Read by tests ----
  CWnd& control(int id);
  bool isPanelShown(int id);
  int activeStatus() const { return activeStatus_; }
  bool ringVolumeShown() const { return ringVolumeShown_; }
  SkinComboBox& transferCombo() { return transferContactCombo_; }
  SkinListBox& conferenceList() { return conferenceCallList_; }
  SkinMenu& declineMenu() { return declineMenu_; }
  const std::map<std::wstring, std::wstring>& quickDialMap() const { return quickDialMap_; }
  std::wstring processQuickDialEntry(const std::wstring& text);
  void enableTransferControls(bool enable, bool parked);
  // The precedence choosers (CallViewPrecedence.cpp): refilled for a status,
  // the current call's level selected, and whether the call is above routine.
  void populatePrecedenceList(int status);
  void updatePrecedence(int status);
  bool existingCallIsPrecedence();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onDialPadButton();
  afx_msg void onDialPadButtonsRange(UINT id);
  afx_msg void onDialPadExitButton();
  afx_msg void onHoldButton();
  afx_msg void onMuteButton();
  afx_msg void onMoreButton();
  afx_msg void onAudioMuteButton();
  afx_msg void onParkCallButton();
  afx_msg void onAudioQualityButton();
  afx_msg void onNewCallButton();
  afx_msg void onTransferButton();
  afx_msg void onCompleteTransferButton();
  afx_msg void onReplyWithIMButton();
  afx_msg void onIgnoreButton();
  afx_msg void onAnswerWithCamButton();
  afx_msg void onDeclineButton();
  afx_msg void onRedirectButton();
  afx_msg void onDecline();
  afx_msg void onDeclineWithReason();
  afx_msg void onPickupIgnoreButton();
  afx_msg void onReplyButton();
  afx_msg void onCallBackButton();
  afx_msg void onVoiceMailUserDef1Button();
  afx_msg void onPrevMessageButton();
  afx_msg void onNextMessageButton();
  afx_msg void onPlayButton();
  afx_msg void onDeleteButton();
  afx_msg void onVoiceMailUserDef2Button();
  afx_msg void onVoiceMailMoreButton();
  afx_msg void onAudioSettingsButton();
  afx_msg void onAudioSettingsExitButton();
  afx_msg void onRedialButton();
  afx_msg void onExitButton();
  afx_msg void onShowTransfer();
  afx_msg void onShowConference();
  afx_msg void onCancelTransfer();
  afx_msg void onCancelConference();
  afx_msg void onTransferDirect();
  afx_msg void onTransferAnnounce();
  afx_msg void onTransferVoicemail();
  afx_msg void onTransferSearch();
  afx_msg void onConferenceJoin();
  afx_msg void onIdd();
  afx_msg void onEditTransferContact();
  afx_msg void OnTransferContactDropDownResize();
  afx_msg void OnTransferDropDownChange();
  afx_msg void onConferenceSelChange();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void onStaticClicked();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CallController* controller_;
  HWND hostWindow_ = nullptr;

  // ---- Controls, in the order they are made ----
  SkinContainer dialpadAndTimerContainer_;
  SkinContainer voiceActivityContainer_;
  SkinContainer dl3TimerTextContainer_;
  ButtonT dialPadButton_;
  DialPadPopup dialPadContainer_;
  SkinButton dialPadExitButton_;
  SkinEdit dialPadEdit_;
  SkinButton dialPadKeys_[12];
  ButtonT audioSettingsButton_;
  SkinPopupContainer audioSettingsContainer_;
  SkinButton audioSettingsExitButton_;
  SkinSlider micVolumeSlider_;
  SkinSlider speakersVolumeSlider_;
  SkinChrono callTimer_;
  SkinProgressBar signalLossProgress_;
  SkinProgressBar localVoiceActivityProgress_;
  SkinProgressBar remoteVoiceActivityProgress_;
  SkinStatic signalLossProgressText_;
  SkinStatic localVoiceActivityProgressText_;
  SkinStatic remoteVoiceActivityProgressText_;
  SkinSubView inCallSubView_;
  SkinSubView incomingCallSubView_;
  SkinSubView pickupCallSubView_;
  SkinSubView endCallSubView_;
  SkinSubView voiceMailSubView_;
  MultiStateT hangUpButton_;
  ToggleT holdButton_;
  ButtonT moreButton_;
  SkinDynamicMenu dynamicMenu_;
  MultiStateT muteButton_;
  ToggleT audioMuteButton_;
  ButtonT startCameraButton_;
  ButtonT stopCameraButton_;
  ButtonT parkCallButton_;
  MultiStateT audioQualityButton_;
  ButtonT newCallButton_;
  MultiStateT conferenceButton_;
  ButtonT transferButton_;
  MultiStateT completeTransferButton_;
  MultiStateT answerButton_;
  ButtonT replyWithIMButton_;
  ButtonT ignoreButton_;
  MultiStateT answerWithCamButton_;
  ButtonT declineButton_;
  ButtonT redirectButton_;
  MultiStateT pickupAnswerButton_;
  ButtonT pickupIgnoreButton_;
  SkinMenu declineMenu_;
  SkinContainer precedenceContainer_;
  SkinComboBox precedenceComboBox_;
  SkinContainer incomingPrecedenceContainer_;
  SkinComboBox incomingPrecedenceComboBox_;
  MultiStateT voiceMailHangUpButton_;
  ToggleT voiceMailHoldButton_;
  ButtonT replyButton_;
  ButtonT callBackButton_;
  ButtonT prevMessageButton_;
  ButtonT nextMessageButton_;
  ButtonT playButton_;
  ButtonT deleteButton_;
  ButtonT voiceMailUserDef1Button_;
  ButtonT voiceMailFixedDef1Button_;
  ButtonT voiceMailUserDef2Button_;
  ButtonT voiceMailFixedDef2Button_;
  SkinButton voiceMailMoreButton_;
  SkinPopupContainer voiceMailMoreContainer_;
  SkinPopupContainer moreContainer_;
  SkinContainer redialContainer_;
  ButtonT redialButton_;
  SkinPhotoUrl callIcon_;
  SmartCollapsible<SkinFileImage> remotePartyStatus_;
  SkinStatic callerName_;
  SkinStatic callerNumber_;
  SkinContainer conferenceContainer_;
  SkinButton confContainerButton_;
  SkinListBox conferenceCallList_;
  SkinButton conferenceJoinButton_;
  SkinButton conferenceCancelButton_;
  SkinContainer conferenceNoCallersContainer_;
  SkinButton transContainerButton_;
  SkinContainer transferContainer_;
  SkinComboBox transferContactCombo_;
  SkinButton transferSearchButton_;
  SkinButton transferDirectButton_;
  SkinButton transferAnnounceButton_;
  SkinButton transferToVoicemailButton_;
  SkinButton transferCancelButton_;
  SkinContainer transferPrecedenceContainer_;
  SkinComboBox transferPrecedenceCombo_;
  SkinButton iddButton_;

  bool voiceMail_ = false;
  bool attached_ = false;
  bool ringVolumeShown_ = false;
  bool parkAllowed_ = false;
  int activeStatus_ = 10;
  bool activeIncoming_ = false;
  bool startCameraShown_ = false;
  bool stopCameraShown_ = false;
  bool quickDialsInTransfer_ = false;
  std::map<std::wstring, std::wstring> quickDialMap_;
  // The transfer field's suggestions: each line shown, and the address
  // choosing it transfers to.
  std::map<std::wstring, std::wstring> transferSuggestions_;
  bool remoteVideoStarted_ = false;
  HWND dockListener_ = nullptr;

  // The ids of the in-call, incoming and voice-mail panels: a subclass with
  // panels of its own skin files sets them before the window is made.
  int inCallSubViewId_ = Id::callViewInCallSubView;
  int incomingCallSubViewId_ = Id::callViewIncomingCallSubView;
  int voiceMailSubViewId_ = Id::callViewVoiceMailSubView;

  // Ends a button's blinking on its first state.
  void stopBlinking(SkinMultiStateButton& button);
  // A transfer's steps on the buttons: 16 under way, 17 waiting to be
  // completed (the complete button blinks), 19 done. False, with nothing
  // done, for any other status.
  bool showTransferStep(int status);
  CallViewServices& services() { return *services_; }

 private:
  void createControls();
  void attachToController();
  void transfer(int kind);
  std::wstring transferTargetText();
  // The target text, or the address of the suggestion it is.
  std::wstring chosenTransferTarget();
  // A contact picked in the directory that Search opened: its address is
  // the target while the transfer panel is open; false once it is closed.
  bool takePickedTransferTarget(const std::wstring& address);
  void sizePopupToChildren(SkinPopupContainer& popup);
  void setVoiceActivity(SkinProgressBar& bar, SkinStatic& text, int value);
  void onVolumeScroll(UINT code, CScrollBar* bar, bool vertical);
  bool transferPanelShown();
  bool isParkedCall();
  bool conferencePanelShown();
  bool isVerticalSlider(SkinSlider& slider);

  std::map<int, CWnd*> controls_;
  bool controlsFailed_ = false;
  DWORD lastControlError_ = 0;
  std::unique_ptr<CallViewServices> ownServices_;
  CallViewServices* services_;
  // What the directory's pick holds of the view: gone with it.
  std::shared_ptr<CallView*> self_;
};

}  // namespace UI
}  // namespace VRQ
