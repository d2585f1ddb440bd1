#pragma once
// The session window: the top-level window of one conversation, paired for
// its whole life with the session controller it gets at construction. It
// shows the party (name, number, photo, presence), the call panel, the
// conversation view, the action buttons and, in skins with tab buttons, one
// section at a time. When something arrives while it is not in front it
// comes up minimised and flashes on the task bar (timer 10), or slides a
// floater in near the notification area (timer 11 slides it out again).
// The same class serves the four session kinds; the skin file decides what
// is shown.

#include <memory>
#include <string>

#include "Controller/Session/InSessionController.h"
#include "Misc/VRQException.h"
#include "UI/Components/SkinButton.h"
#include "UI/Components/SkinCollapsible.h"
#include "UI/Components/SkinComboBox.h"
#include "UI/Components/SkinContainer.h"
#include "UI/Components/SkinFileImage.h"
#include "UI/Components/SkinFloaterContainer.h"
#include "UI/Components/SkinFrameWnd.h"
#include "UI/Components/SkinMultiStateButton.h"
#include "UI/Components/SkinStatic.h"
#include "UI/Components/SkinUrlLink.h"
#include "UI/Components/SmartCollapsible.h"
#include "UI/Contacts/ContactImage.h"
#include "UI/Views/IManagedView.h"

namespace VRQ {
namespace UI {

class CallView;
class CallViewServices;
class InstantMessageView;
class SessionWindowServices;
class ViewManager;

VRQ_DECLARE_EXCEPTION(CreateInSessionWindowException, VRQ::VRQException);

class InSessionWindow : public SkinFrameWnd,
                        public IManagedView,
                        public Controller::InSessionController::ISessionStatusChangedHandler,
                        public Controller::InSessionController::IModeChangedHandler,
                        public SkinFloaterContainer::IAnimationListener,
                        public Controller::InstantMessageController::INewUnmodifiedMessageHandler,
                        public ContactImage::IImageUpdatedHandler {
 public:
  using FeatureActivation = Controller::InSessionController::FeatureActivation;

  enum : int {
    inSessionWindowID = 5046,
    inConvergedSessionWindowID = 5047,
    inNoCallSessionWindowID = 5048,
    cstaInSessionWindowID = 5049,
  };
  enum ControlId : int {
    kUserIdentText = 5050,
    kCallDisplayStatusText = 5051,
    kRemotePartyNameText = 5052,
    kRemotePartyStatusButton = 5053,
    kRemotePartyStatus = 5054,
    kPhoneNumberText = 5055,
    kStopButton = 5056,
    kCallButton = 5057,
    kInstMsgButton = 5058,
    kSendFileButton = 5059,
    kShareButton = 5063,
    kContactPhoto = 5064,
    kInfoStatic = 5067,
    kStatusStatic = 5068,
    kSubjectContainer = 5073,
    kPrecedenceContainer = 5076,
    kPrecedenceText = 5077,
    kPrecedenceComboBox = 5078,
    kSubjectEdit = 5075,
    kIMCollapsible = 5079,
    kCallCollapsible = 5080,
    kShareCollapsible = 5081,
    kStatusBarArea1 = 5083,
    kStatusBarArea2 = 5084,
    kCallTab = 5085,
    kIMTab = 5086,
    kShareTab = 5087,
    kCallTabButton = 5088,
    kIMTabButton = 5089,
    kShareTabButton = 5090,
    kContents = 5094,
    kSysTrayIM = 5132,
    kSysTrayIMText = 5133,
    kSysTrayIMContact = 5134,
    kSysTrayIMOpen = 5137,
    kSysTrayClose = 5138,
    kSysTrayCall = 5139,
    kSysTrayCallTitle = 5140,
    kSysTrayCallContact = 5141,
    kSysTrayCallAnswer = 5143,
    kSysTrayReplyWithIM = 5144,
    kSysTrayCallIgnore = 5145,
    kSysTrayCallDecline = 5146,
    kSysTrayShare = 5147,
    kSysTrayShareTitle = 5148,
    kSysTrayShareContact = 5149,
    kSysTrayShareOpen = 5151,
    kAddBuddyButton = 5152,
  };
  // Window timers.
  enum : UINT_PTR { kFlashTimer = 10, kNotificationTimer = 11 };
  static constexpr UINT kFlashPeriodMs = 1500;
  static constexpr UINT kNotificationStayMs = 10000;

  // Null services: the client's own.
  InSessionWindow(int windowId, Controller::InSessionController* controller,
                  SessionWindowServices* services = nullptr, CallViewServices* callViewServices = nullptr);
  ~InSessionWindow() override;
  InSessionWindow(const InSessionWindow&) = delete;
  InSessionWindow& operator=(const InSessionWindow&) = delete;

  // ---- ISkinWindow ----
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- IManagedView ----
  bool showView(int showState) override;

  // ---- ISessionStatusChangedHandler ----
  void onPartyInfoChanged() override;
  void onSessionInfoChanged(const std::wstring& text) override;
  void onSessionStatusChanged(const std::wstring& text) override;
  void onSessionSubjectChanged(const std::wstring& subject) override;
  void onActivated(const FeatureActivation& record) override;
  void onVideoStreamStatus(int) override {}
  void onCallDisplayStatusChanged(const std::wstring& text) override;
  void onConsumerStatus1Changed(const std::wstring& text) override;
  void onConsumerStatus2Changed(const std::wstring& text) override;
  void onEventStatusChanged(int status) override;
  void onUpdateStatusDisplay() override;
  void onCollapseIMRequest(bool collapse) override;
  // ---- IModeChangedHandler ----
  void onModeChanged() override;
  // ---- IAnimationListener ----
  void animationStarted(SkinFloaterContainer*, bool) override {}
  void animationCompleted(SkinFloaterContainer* floater, bool atB) override;
  // ---- INewUnmodifiedMessageHandler: the IM floater shows the first message ----
  void onNewUnmodifiedMessage(const std::wstring& text) override;
  // ---- IImageUpdatedHandler ----
  void onImageUpdated(int width, int height) override;

  // Tabs: 0 none, 1 call, 2 IM, 3 share; true when the tab was switched.
  bool showTab(int tab, bool invasive);
  void showAvailableTab();
  void updateWindowTitle(std::wstring extra);
  bool isConferenceSession();
  // The precedence chooser (InSessionWindowPrecedence.cpp): the levels the
  // user may call with, or the level of the call in progress, locked.
  void populatePrecedenceList();
  void updatePrecedence();

  // Read-outs for the owner and the tests.
  int windowId() const { return windowId_; }
  int currentTab() const { return currentTab_; }
  bool hasToggleButtons() const { return hasToggleButtons_; }
  CallView* callView() const { return callView_.get(); }
  InstantMessageView* imView() const { return imView_.get(); }
  SkinFloaterContainer* activeFloater() const { return activeFloater_; }
  UINT_PTR flashTimer() const { return flashTimer_; }
  UINT_PTR notificationTimer() const { return notificationTimer_; }
  SkinMultiStateButton& tabButton(int tab);
  SkinContainer& tabPage(int tab);
  SkinFloaterContainer& callFloater() { return sysTrayCall_; }
  SkinFloaterContainer& imFloater() { return sysTrayIM_; }
  SkinFloaterContainer& shareFloater() { return sysTrayShare_; }
  CWnd& control(int id);
  SkinUrlLink& contents() { return contents_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void onStopButton();
  afx_msg void onCallButton();
  afx_msg void onInstMsgButton();
  afx_msg void onCallTab();
  afx_msg void onIMTab();
  afx_msg void onShareTab();
  afx_msg void onContactPhotoClicked();
  afx_msg void onRemotePartyStatus();
  afx_msg void onSysTrayCloseButton();
  afx_msg void onNotifOpen();
  afx_msg void onCallNotifAnswer();
  afx_msg void onCallNotifReplyWithIM();
  afx_msg void onCallNotifIgnore();
  afx_msg void onCallNotifDecline();
  afx_msg LRESULT onUpdateSysTrayButtons(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  using CollapsibleButton = SmartCollapsible<SkinButton>;
  using CollapsibleImage = SmartCollapsible<SkinFileImage>;
  using CollapsibleContainer = SmartCollapsible<SkinContainer>;
  using TabButton = SmartCollapsible<SkinMultiStateButton>;

  void createControls();
  void applyTab(int tab);
  void startFlashing();
  void stopFlashing();
  void hideNotification(SkinFloaterContainer* floater);
  void slideFloaterIn();
  void saveWindowState();
  void restoreWindowState();
  bool isEmergencyCall();
  int callStatus();
  // The name of the call's precedence level while it rings or is up; empty
  // without one.
  std::wstring callPrecedenceName();
  // The precedence feature turned on (the user may choose, when local) or off.
  void onPrecedenceActivated(bool active, bool local);
  // The tool tip of a button, formatted with the party's name.
  void setTooltip(CWnd& button, const std::wstring& formatKey, const std::wstring& name);
  void sendToCallPanel(int command);

  Controller::InSessionController* controller_;
  SessionWindowServices* services_;
  int windowId_;
  bool notificationShown_ = false;
  bool firstMessageShown_ = false;
  UINT_PTR flashTimer_ = 0;
  UINT_PTR notificationTimer_ = 0;
  bool convergedSession_ = false;
  bool docked_ = false;

  SkinStatic infoStatic_;
  SkinStatic statusStatic_;
  SkinButton stopButton_;
  SkinButton addBuddyButton_;
  CollapsibleButton callButton_{false};
  CollapsibleButton instMsgButton_{false};
  CollapsibleButton sendFileButton_{false};
  CollapsibleButton shareButton_{false};
  SkinStatic userIdentText_;
  SkinStatic callDisplayStatusText_;
  SkinStatic remotePartyNameText_;
  CollapsibleButton remotePartyStatusButton_{false};
  CollapsibleImage remotePartyStatus_{false};
  SkinStatic phoneNumberText_;
  SkinStatic statusBarArea1_;
  SkinStatic statusBarArea2_;
  ContactImage contactPhoto_;  // built on the UI action queue, without credentials
  CollapsibleContainer subjectContainer_{false};
  SkinStatic subjectEdit_;
  CollapsibleContainer precedenceContainer_{false};
  SkinStatic precedenceText_;
  SkinComboBox precedenceComboBox_;
  std::unique_ptr<CallView> callView_;
  SkinCollapsible callCollapsible_{true};
  SkinCollapsible shareCollapsible_{true};
  std::unique_ptr<InstantMessageView> imView_;
  SkinCollapsible imCollapsible_{true};
  SkinContainer callTab_;
  SkinContainer imTab_;
  SkinContainer shareTab_;
  TabButton callTabButton_{false};
  TabButton imTabButton_{false};
  TabButton shareTabButton_{false};
  SkinFloaterContainer sysTrayCall_{this};
  SkinFloaterContainer sysTrayIM_{this};
  SkinFloaterContainer sysTrayShare_{this};
  SkinFloaterContainer* activeFloater_ = nullptr;
  SkinStatic sysTrayCallTitle_;
  SkinStatic sysTrayShareTitle_;
  SkinStatic sysTrayIMText_;
  SkinStatic sysTrayIMContact_;
  SkinStatic sysTrayCallContact_;
  SkinStatic sysTrayShareContact_;
  SkinButton sysTrayIMOpen_;
  SkinButton sysTrayShareOpen_;
  SkinButton sysTrayClose_;
  SkinButton sysTrayCallAnswer_;
  SkinButton sysTrayCallIgnore_;
  SkinButton sysTrayCallDecline_;
  CollapsibleButton sysTrayReplyWithIM_{false};
  bool hasToggleButtons_ = false;
  int currentTab_ = 0;
  SkinUrlLink contents_;
  bool restoreOnFirstShow_ = true;
  bool maximizeOnRestore_ = false;
};

// The four session kinds: a new session opens its window through them.
void registerSessionWindowViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
