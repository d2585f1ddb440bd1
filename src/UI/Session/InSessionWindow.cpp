#include "UI/Session/InSessionWindow.h"

#include "Misc/DbgMsg.h"
#include "Misc/MainActionQueue.h"
#include "Skin/SkinGlobals.h"
#include "UI/CallView/CallView.h"
#include "UI/Components/ComponentExceptions.h"
#include "UI/IM/InstantMessageView.h"
#include "UI/Session/SessionWindowRules.h"
#include "UI/Session/SessionWindowServices.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

using Controller::InSessionController;

BEGIN_MESSAGE_MAP(InSessionWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_BN_CLICKED(InSessionWindow::kStopButton, &InSessionWindow::onStopButton)
ON_BN_CLICKED(InSessionWindow::kCallButton, &InSessionWindow::onCallButton)
ON_BN_CLICKED(InSessionWindow::kInstMsgButton, &InSessionWindow::onInstMsgButton)
ON_BN_CLICKED(InSessionWindow::kCallTabButton, &InSessionWindow::onCallTab)
ON_BN_CLICKED(InSessionWindow::kIMTabButton, &InSessionWindow::onIMTab)
ON_BN_CLICKED(InSessionWindow::kShareTabButton, &InSessionWindow::onShareTab)
ON_BN_CLICKED(InSessionWindow::kContactPhoto, &InSessionWindow::onContactPhotoClicked)
ON_BN_CLICKED(InSessionWindow::kAddBuddyButton, &InSessionWindow::onContactPhotoClicked)
ON_BN_CLICKED(InSessionWindow::kRemotePartyStatusButton, &InSessionWindow::onRemotePartyStatus)
ON_CONTROL(1, InSessionWindow::kContactPhoto, &InSessionWindow::onRemotePartyStatus)
ON_BN_CLICKED(InSessionWindow::kSysTrayClose, &InSessionWindow::onSysTrayCloseButton)
ON_BN_CLICKED(InSessionWindow::kSysTrayIMOpen, &InSessionWindow::onNotifOpen)
ON_BN_CLICKED(InSessionWindow::kSysTrayShareOpen, &InSessionWindow::onNotifOpen)
ON_BN_CLICKED(InSessionWindow::kSysTrayCallAnswer, &InSessionWindow::onCallNotifAnswer)
ON_BN_CLICKED(InSessionWindow::kSysTrayReplyWithIM, &InSessionWindow::onCallNotifReplyWithIM)
ON_BN_CLICKED(InSessionWindow::kSysTrayCallIgnore, &InSessionWindow::onCallNotifIgnore)
ON_BN_CLICKED(InSessionWindow::kSysTrayCallDecline, &InSessionWindow::onCallNotifDecline)
ON_MESSAGE(WM_CALLVIEW_SYSTRAY_BUTTONS, &InSessionWindow::onUpdateSysTrayButtons)
END_MESSAGE_MAP()

InSessionWindow::InSessionWindow(int windowId, InSessionController* controller, SessionWindowServices* services,
                                 CallViewServices* callViewServices)
    : controller_(controller),
      services_(services != nullptr ? services : &applicationSessionWindowServices()),
      windowId_(windowId),
      // No credentials go with the party's picture address: it comes from the
      // other side of the call.
      contactPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      contents_(Skin::SkinGlobals::instance().getLinkInterpreter()) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != NULL);
  docked_ = services_->skinMode() == 1;
  if (controller_ != nullptr) {
    convergedSession_ = controller_->getConvergedCallController() != nullptr;
    // Calls live in the call dock in the docked skin mode: no panel here.
    if (!docked_ && !convergedSession_)
      callView_ = std::make_unique<CallView>(controller_->getCallController(), callViewServices);
    if (Controller::InstantMessageController* im = controller_->getInstantMessageController()) {
      imView_ = std::make_unique<InstantMessageView>(im);
      im->newUnmodifiedMessageHandlers_.add(this);
    }
    const std::wstring key = extractUserAtDomain(controller_->getRemotePartyInfo().getSipAddressForIM().getAddress(), true);
    contactPhoto_.setContactKey(key);
    if (docked_) contactPhoto_.imageUpdatedHandlers_.add(this);
  }
  create();
}

InSessionWindow::~InSessionWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    if (Controller::InstantMessageController* im = controller_->getInstantMessageController())
      im->newUnmodifiedMessageHandlers_.remove(this);
    controller_->viewDetached();
    controller_->statusChangedHandlers_.remove(this);
    controller_->modeChangedHandlers_.remove(this);
  }
  contactPhoto_.imageUpdatedHandlers_.remove(this);
  if (activeFloater_ != nullptr) services_->forgetFloater(activeFloater_);
  if (callView_ && ::IsWindow(callView_->GetSafeHwnd())) callView_->DestroyWindow();
  if (imView_ && ::IsWindow(imView_->GetSafeHwnd())) imView_->DestroyWindow();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int InSessionWindow::OnCreate(LPCREATESTRUCT createStruct) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::OnCreate");
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  try {
    createControls();
  } catch (const ComponentException& e) {
    VRQ_TRACE_ERROR("Throwing CreateInSessionWindowException(\"In-Session window creation failed\") : " << e.what());
    throw CreateInSessionWindowException("In-Session window creation failed");
  }
  if (controller_ != nullptr) {
    controller_->modeChangedHandlers_.add(this);
    controller_->statusChangedHandlers_.add(this);
    controller_->viewAttached(windowId_);
  }
  return 0;
}

void InSessionWindow::createControls() {
  stopButton_.create(this, kStopButton);
  addBuddyButton_.create(this, kAddBuddyButton);
  callButton_.create(this, kCallButton);
  instMsgButton_.create(this, kInstMsgButton);
  sendFileButton_.create(this, kSendFileButton);
  shareButton_.create(this, kShareButton);
  contactPhoto_.create(this, kContactPhoto);
  infoStatic_.create(this, kInfoStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  statusStatic_.create(this, kStatusStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  subjectContainer_.create(this, kSubjectContainer);
  subjectEdit_.create(this, kSubjectEdit, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  precedenceContainer_.create(this, kPrecedenceContainer);
  precedenceText_.create(this, kPrecedenceText, SkinStatic::TYPE_TEXT);
  precedenceComboBox_.create(this, kPrecedenceComboBox);
  if (callView_) callView_->create(this, CallView::kView);
  callCollapsible_.create(this, kCallCollapsible);
  shareCollapsible_.create(this, kShareCollapsible);
  if (imView_) imView_->create(this, InstantMessageView::kViewId);
  imCollapsible_.create(this, kIMCollapsible);
  userIdentText_.create(this, kUserIdentText, SkinStatic::TYPE_TEXT);
  callDisplayStatusText_.create(this, kCallDisplayStatusText, SkinStatic::TYPE_TEXT);
  remotePartyNameText_.create(this, kRemotePartyNameText, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  remotePartyStatusButton_.create(this, kRemotePartyStatusButton);
  remotePartyStatus_.create(this, kRemotePartyStatus);
  phoneNumberText_.create(this, kPhoneNumberText, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  statusBarArea1_.create(this, kStatusBarArea1, SkinStatic::TYPE_TEXT);
  statusBarArea2_.create(this, kStatusBarArea2, SkinStatic::TYPE_TEXT);
  callTab_.create(this, kCallTab);
  imTab_.create(this, kIMTab);
  shareTab_.create(this, kShareTab);
  callTabButton_.create(this, kCallTabButton, 3);
  imTabButton_.create(this, kIMTabButton, 3);
  shareTabButton_.create(this, kShareTabButton, 3);
  contents_.create(this, kContents);
  sysTrayIM_.create(this, kSysTrayIM);
  sysTrayIMContact_.create(this, kSysTrayIMContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  sysTrayIMText_.create(this, kSysTrayIMText, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  sysTrayIMOpen_.create(this, kSysTrayIMOpen);
  sysTrayClose_.create(this, kSysTrayClose);
  sysTrayCall_.create(this, kSysTrayCall);
  sysTrayCallTitle_.create(this, kSysTrayCallTitle, SkinStatic::TYPE_TEXT);
  sysTrayCallContact_.create(this, kSysTrayCallContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  sysTrayCallAnswer_.create(this, kSysTrayCallAnswer);
  sysTrayReplyWithIM_.create(this, kSysTrayReplyWithIM);
  sysTrayCallIgnore_.create(this, kSysTrayCallIgnore);
  sysTrayCallDecline_.create(this, kSysTrayCallDecline);
  sysTrayShare_.create(this, kSysTrayShare);
  sysTrayShareTitle_.create(this, kSysTrayShareTitle, SkinStatic::TYPE_TEXT);
  sysTrayShareContact_.create(this, kSysTrayShareContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX);
  sysTrayShareOpen_.create(this, kSysTrayShareOpen);
}

void InSessionWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name == L"hastogglebuttons") {
    hasToggleButtons_ = value == L"true" || value == L"1";
    if (!hasToggleButtons_) showTab(0, false);
    return;
  }
  SkinFrameWnd::setProperty(name, value);
}

void InSessionWindow::resetProperties() {
  hasToggleButtons_ = false;
  for (int tab = 1; tab <= 3; ++tab) {
    tabPage(tab).ShowWindow(SW_HIDE);
    tabButton(tab).setState(0);
  }
  SkinFrameWnd::resetProperties();
}

void InSessionWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  if (hasToggleButtons_ && currentTab_ >= 0 && currentTab_ <= 3) applyTab(currentTab_);
  // Sharing joins sessions later: until then its section, tab and buttons
  // stay away, as in a session with sharing turned off.
  shareTabButton_.collapse();
  shareButton_.collapse();
  sendFileButton_.collapse();
  shareCollapsible_.collapse();
  // The chooser shows only when the package and the panel have levels to offer.
  populatePrecedenceList();
  if (!imView_) {
    imTabButton_.collapse();
    instMsgButton_.collapse();
  }
  // The floaters wait in the window, out of sight, until they slide in.
  for (SkinFloaterContainer* floater : {&sysTrayCall_, &sysTrayIM_, &sysTrayShare_}) {
    if (!floater->isShown()) floater->ShowWindow(SW_HIDE);
  }
  onPartyInfoChanged();
  userIdentText_.SetWindowText(services_->userDisplayName().c_str());
  if (contents_.getRedirectionLink().empty()) contents_.setProperty(L"url", services_->helpUrl());
}

void InSessionWindow::applyTab(int tab) {
  for (int each = 1; each <= 3; ++each) {
    tabButton(each).stopSequence();
    tabPage(each).ShowWindow(each == tab ? SW_SHOW : SW_HIDE);
    tabButton(each).setState(each == tab ? 2 : 0);
  }
}

SkinMultiStateButton& InSessionWindow::tabButton(int tab) {
  return tab == 1 ? callTabButton_ : tab == 2 ? imTabButton_ : shareTabButton_;
}

SkinContainer& InSessionWindow::tabPage(int tab) { return tab == 1 ? callTab_ : tab == 2 ? imTab_ : shareTab_; }

CWnd& InSessionWindow::control(int id) {
  // By member: the panels inside hold controls of their own under the same
  // numbers as some of these.
  switch (id) {
    case kUserIdentText: return userIdentText_;
    case kRemotePartyNameText: return remotePartyNameText_;
    case kPhoneNumberText: return phoneNumberText_;
    case kCallButton: return callButton_;
    case kInstMsgButton: return instMsgButton_;
    case kAddBuddyButton: return addBuddyButton_;
    case kStopButton: return stopButton_;
    case kStatusStatic: return statusStatic_;
    case kInfoStatic: return infoStatic_;
    case kContactPhoto: return contactPhoto_;
    case kSysTrayCallContact: return sysTrayCallContact_;
    case kSysTrayIMText: return sysTrayIMText_;
    case kPrecedenceContainer: return precedenceContainer_;
    case kPrecedenceComboBox: return precedenceComboBox_;
    default: break;
  }
  CWnd* child = GetDlgItem(id);
  VRQ_ASSERT(child != NULL);
  return child != nullptr ? *child : *static_cast<CWnd*>(this);
}

BOOL InSessionWindow::PreTranslateMessage(MSG* msg) {
  if (!convergedSession_ && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && callView_ &&
      controller_ != nullptr && controller_->inActiveCall()) {
    const bool inside = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
    // What is typed into the conversation stays there, also during a call.
    const bool inIM = imView_ && (msg->hwnd == imView_->m_hWnd || ::IsChild(imView_->m_hWnd, msg->hwnd));
    if (inside && !inIM && (!hasToggleButtons_ || currentTab_ == 1)) {
      const bool used = msg->message == WM_KEYDOWN ? callView_->preTranslateKeyDown(msg)
                                                   : callView_->preTranslateChar(msg, false);
      if (used) return TRUE;
    }
  }
  return SkinFrameWnd::PreTranslateMessage(msg);
}

void InSessionWindow::OnSize(UINT type, int cx, int cy) {
  if (type == SIZE_RESTORED && maximizeOnRestore_) {
    maximizeOnRestore_ = false;
    ShowWindow(SW_SHOWMAXIMIZED);
    return;
  }
  SkinFrameWnd::OnSize(type, cx, cy);
}

bool InSessionWindow::isEmergencyCall() { return callStatus() == 7; }

int InSessionWindow::callStatus() {
  Controller::CallController* call = callView_ ? callView_->getController() : nullptr;
  return call != nullptr ? static_cast<int>(call->getCallStatus()) : -1;
}

void InSessionWindow::OnClose() {
  // An emergency call's window stays until the call ends.
  if (isEmergencyCall()) return;
  saveWindowState();
  if (controller_ != nullptr) controller_->close();
}

void InSessionWindow::onStopButton() {
  if (controller_ != nullptr) controller_->close();
}

void InSessionWindow::onCallButton() {
  if (controller_ != nullptr) controller_->makeCall(std::wstring(), Net::MlppResourcePriority());
}

void InSessionWindow::onInstMsgButton() { onIMTab(); }

void InSessionWindow::onContactPhotoClicked() {
  if (controller_ != nullptr) controller_->onContactPhotoClicked();
}

void InSessionWindow::onRemotePartyStatus() {
  if (controller_ != nullptr) controller_->onRequestPresence();
}

void InSessionWindow::onCollapseIMRequest(bool collapse) {
  if (collapse)
    imCollapsible_.collapse();
  else
    imCollapsible_.uncollapse();
}

}  // namespace UI
}  // namespace VRQ
