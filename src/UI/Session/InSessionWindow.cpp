#include "UI/Session/InSessionWindow.h"

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinGlobals.h"
#include "UI/CallView/CallView.h"
#include "UI/IM/InstantMessageView.h"
#include "UI/PairedCalls/CSTACallView.h"
#include "UI/PairedCalls/ConvergedCallView.h"
#include "UI/PairedCalls/DL3CallView.h"
#include "UI/Session/InSessionWindowKeypad.h"
#include "UI/Session/SessionWindowRules.h"
#include "UI/Session/SessionWindowServices.h"
#include "UI/Share/ShareView.h"
#include "vrqdata/ServicePackage.h"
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
ON_MESSAGE(WM_DROPFILES, &InSessionWindow::onDropFilesMessage)
ON_CONTROL(1, InSessionWindow::kContactPhoto, &InSessionWindow::onRemotePartyStatus)
ON_MESSAGE(WM_CALLVIEW_SYSTRAY_BUTTONS, &InSessionWindow::onUpdateSysTrayButtons)
ON_CONTROL(CBN_SELENDOK, InSessionWindow::kVideoSizeCombo, &InSessionWindow::onVideoSizeChanged)
ON_COMMAND_RANGE(InSessionWindow::kMenuContents, InSessionWindow::kMenuAbout, &InSessionWindow::onCommandMenu)
ON_COMMAND_RANGE(InSessionWindow::kMenuVideoEmbedded, InSessionWindow::kMenuVideoFullScreen,
                 &InSessionWindow::onVideoSizeChangeMenuCommand)
ON_COMMAND_RANGE(InSessionWindow::kMenuFontBold, InSessionWindow::kMenuFontUnderline, &InSessionWindow::onFontStyle)
ON_COMMAND_RANGE(InSessionWindow::kMenuFontColorFirst, InSessionWindow::kMenuFontColorLast,
                 &InSessionWindow::onFontColor)
END_MESSAGE_MAP()

InSessionWindow::InSessionWindow(int windowId, InSessionController* controller, SessionWindowServices* services,
                                 CallViewServices* callViewServices)
    : ManagedWindow(controller),
      services_(services != nullptr ? services : &applicationSessionWindowServices()),
      windowId_(windowId),
      // No credentials go with the party's picture address: it comes from the
      // other side of the call.
      contactPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      contents_(Skin::SkinGlobals::instance().getLinkInterpreter()),
      sysTrayCallPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      sysTrayIMPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      sysTraySharePhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      voiceMailImage_(Skin::SkinGlobals::instance().getActionQueue(), nullptr) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != NULL);
  docked_ = services_->skinMode() == 1;
  if (controller_ != nullptr) {
    convergedSession_ = controller_->getConvergedCallController() != nullptr;
    // Calls live in the call dock in the docked skin mode: no panel here.
    // A session of the paired phone has the panel of its call's kind.
    if (!docked_) {
      if (Controller::CallController* dl3 = controller_->getDL3CallController()) {
        callView_ = std::make_unique<DL3CallView>(dl3, callViewServices);
      } else if (Controller::CallController* csta = controller_->getCSTACallController()) {
        callView_ = std::make_unique<CSTACallView>(csta, callViewServices);
        callPanelId_ = CSTACallView::kView;
      } else if (Controller::ConvergedCallController* duoline = controller_->getConvergedCallController()) {
        convergedView_ = std::make_unique<ConvergedCallView>(duoline);
      } else {
        callView_ = std::make_unique<CallView>(controller_->getCallController(), callViewServices);
      }
    }
    if (Controller::InstantMessageController* im = controller_->getInstantMessageController()) {
      imView_ = std::make_unique<InstantMessageView>(im);
      im->newUnmodifiedMessageHandlers_.add(this);
    }
    if (Controller::ShareController* share = controller_->getShareController())
      shareView_ = std::make_unique<ShareView>(share);
    const std::wstring key = extractUserAtDomain(controller_->getRemotePartyInfo().getSipAddressForIM().getAddress(), true);
    for (ContactImage* photo : {&contactPhoto_, &sysTrayCallPhoto_, &sysTrayIMPhoto_, &sysTraySharePhoto_})
      photo->setContactKey(key);
    if (docked_) contactPhoto_.imageUpdatedHandlers_.add(this);
  }
  create();
}

InSessionWindow::~InSessionWindow() {
  VRQ_TRACE_FUNCTION();
  services_->keypadWindow(this, false);
  if (controller_ != nullptr) {
    controller_->removeEnabledFeaturesListener(this);
    if (Controller::InstantMessageController* im = controller_->getInstantMessageController())
      im->newUnmodifiedMessageHandlers_.remove(this);
    controller_->viewDetached();
    controller_->statusChangedHandlers_.remove(this);
    controller_->modeChangedHandlers_.remove(this);
  }
  contactPhoto_.imageUpdatedHandlers_.remove(this);
  if (activeFloater_ != nullptr) services_->forgetFloater(activeFloater_);
  if (callView_ && ::IsWindow(callView_->GetSafeHwnd())) callView_->DestroyWindow();
  if (convergedView_ && ::IsWindow(convergedView_->GetSafeHwnd())) convergedView_->DestroyWindow();
  if (imView_ && ::IsWindow(imView_->GetSafeHwnd())) imView_->DestroyWindow();
  if (shareView_ && ::IsWindow(shareView_->GetSafeHwnd())) shareView_->DestroyWindow();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int InSessionWindow::OnCreate(LPCREATESTRUCT createStruct) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::OnCreate");
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateInSessionWindowException>("In-Session window creation failed", [this] { createControls(); });
  if (controller_ != nullptr) {
    controller_->modeChangedHandlers_.add(this);
    controller_->statusChangedHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->viewAttached(windowId_);
  }
  services_->keypadWindow(this, true);
  if ((services_->enabledFeatures() & VRQ::Data::ServicePackage::SendFile) != 0) ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

void InSessionWindow::createControls() {
  createChildren(
      this, child(stopButton_, kStopButton).onClick(&InSessionWindow::onStopButton),
      child(addBuddyButton_, kAddBuddyButton).onClick(&InSessionWindow::onContactPhotoClicked),
      child(callButton_, kCallButton).onClick(&InSessionWindow::onCallButton),
      child(instMsgButton_, kInstMsgButton).onClick(&InSessionWindow::onInstMsgButton),
      child(sendFileButton_, kSendFileButton).onClick(&InSessionWindow::onSendFileButton),
      child(shareWhiteboardButton_, kShareWhiteboardButton).onClick(&InSessionWindow::onShareWhiteboardButton),
      child(sendClipboardButton_, kSendClipboardButton).onClick(&InSessionWindow::onSendClipboardButton),
      child(sendWebpushButton_, kSendWebpushButton).onClick(&InSessionWindow::onSendWebpushButton),
      child(shareButton_, kShareButton).onClick(&InSessionWindow::onShareButton),
      child(contactPhoto_, kContactPhoto).onClick(&InSessionWindow::onContactPhotoClicked),
      child(voiceMailImage_, kVoiceMailImage),
      child(videoPreviewButton_, kVideoPreviewButton, 7).onClick(&InSessionWindow::onVideoPreviewButton),
      child(videoPauseButton_, kVideoPauseButton).onClick(&InSessionWindow::onVideoPauseButton));
  videoPauseButton_.EnableWindow(FALSE);
  videoSizeCombo_.create(this, kVideoSizeCombo);
  for (const wchar_t* key : {L"INSESSION_VIDEO_EMBEDDED", L"INSESSION_VIDEO_1X", L"INSESSION_VIDEO_2X", L"INSESSION_VIDEO_4X"})
    videoSizeCombo_.AddString(Data::text(key).c_str());
  videoSizeCombo_.SetCurSel(0);
  createChildren(this, child(infoStatic_, kInfoStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(statusStatic_, kStatusStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(subjectContainer_, kSubjectContainer),
                 child(subjectEdit_, kSubjectEdit, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(precedenceContainer_, kPrecedenceContainer),
                 child(precedenceText_, kPrecedenceText, SkinStatic::TYPE_TEXT),
                 child(precedenceComboBox_, kPrecedenceComboBox));
  if (callView_) callView_->create(this, callPanelId_);
  if (convergedView_) convergedView_->create(this, ConvergedCallView::kView, 0);
  callCollapsible_.create(this, kCallCollapsible);
  if (shareView_) shareView_->create(this, ShareView::kViewId);
  shareCollapsible_.create(this, kShareCollapsible);
  if (imView_) imView_->create(this, InstantMessageView::kViewId);
  createChildren(
      this, child(imCollapsible_, kIMCollapsible), child(userIdentText_, kUserIdentText, SkinStatic::TYPE_TEXT),
      child(callDisplayStatusText_, kCallDisplayStatusText, SkinStatic::TYPE_TEXT),
      child(remotePartyNameText_, kRemotePartyNameText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(remotePartyStatusButton_, kRemotePartyStatusButton).onClick(&InSessionWindow::onRemotePartyStatus),
      child(remotePartyStatus_, kRemotePartyStatus),
      child(phoneNumberText_, kPhoneNumberText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(statusBarArea1_, kStatusBarArea1, SkinStatic::TYPE_TEXT),
      child(statusBarArea2_, kStatusBarArea2, SkinStatic::TYPE_TEXT), child(callTab_, kCallTab), child(imTab_, kIMTab),
      child(shareTab_, kShareTab), child(callTabButton_, kCallTabButton, 3).onClick(&InSessionWindow::onCallTab),
      child(imTabButton_, kIMTabButton, 3).onClick(&InSessionWindow::onIMTab),
      child(shareTabButton_, kShareTabButton, 3).onClick(&InSessionWindow::onShareTab), child(contents_, kContents));
  createMenuControls();
  createChildren(
      this, child(sysTrayIM_, kSysTrayIM),
      child(sysTrayIMContact_, kSysTrayIMContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayIMText_, kSysTrayIMText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayIMOpen_, kSysTrayIMOpen).onClick(&InSessionWindow::onNotifOpen),
      child(sysTrayClose_, kSysTrayClose).onClick(&InSessionWindow::onSysTrayCloseButton),
      child(sysTrayCall_, kSysTrayCall), child(sysTrayCallTitle_, kSysTrayCallTitle, SkinStatic::TYPE_TEXT),
      child(sysTrayCallContact_, kSysTrayCallContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayCallAnswer_, kSysTrayCallAnswer).onClick(&InSessionWindow::onCallNotifAnswer),
      child(sysTrayReplyWithIM_, kSysTrayReplyWithIM).onClick(&InSessionWindow::onCallNotifReplyWithIM),
      child(sysTrayCallIgnore_, kSysTrayCallIgnore).onClick(&InSessionWindow::onCallNotifIgnore),
      child(sysTrayCallDecline_, kSysTrayCallDecline).onClick(&InSessionWindow::onCallNotifDecline),
      child(sysTrayShare_, kSysTrayShare), child(sysTrayShareTitle_, kSysTrayShareTitle, SkinStatic::TYPE_TEXT),
      child(sysTrayShareContact_, kSysTrayShareContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayShareOpen_, kSysTrayShareOpen).onClick(&InSessionWindow::onNotifOpen),
      child(sysTrayCallPhoto_, kSysTrayCallPhoto).onClick(&InSessionWindow::onContactPhotoClicked),
      child(sysTrayIMPhoto_, kSysTrayIMPhoto).onClick(&InSessionWindow::onContactPhotoClicked),
      child(sysTraySharePhoto_, kSysTraySharePhoto).onClick(&InSessionWindow::onContactPhotoClicked),
      child(callAtMenu_, kCallAtMenu), child(fullScreenCallControls_, kFullScreenCallControls),
      child(fullScreenMuteButton_, kFullScreenMute).onClick(&InSessionWindow::onFullScreenMute),
      child(fullScreenHoldButton_, kFullScreenHold).onClick(&InSessionWindow::onFullScreenHold),
      child(fullScreenHangupButton_, kFullScreenHangup).onClick(&InSessionWindow::onFullScreenHangup),
      child(fullScreenStartCameraButton_, kFullScreenStartCamera).onClick(&InSessionWindow::onFullScreenStartCamera),
      child(fullScreenStopCameraButton_, kFullScreenStopCamera).onClick(&InSessionWindow::onFullScreenStopCamera),
      child(fullScreenHoldNotification_, kFullScreenHoldNotification));
}

void InSessionWindow::createMenuControls() {
  createFontMenu();
  createMenus();
}

void InSessionWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name == L"hastogglebuttons") {
    hasToggleButtons_ = value == L"true" || value == L"1";
    if (!hasToggleButtons_) showTab(0, false);
    return;
  }
  static const wchar_t* const kMenuProperties[MenuCount] = {
      L"mainmenuitems",    L"viewmenuitems",        L"helpmenuitems",    L"actionmenuitems", L"callmenuitems",
      L"imactionmenuitems", L"shareactionmenuitems", L"declinemenuitems", L"videomenuitems",  L"settingsmenuitems"};
  for (int m = 0; m < MenuCount; ++m) {
    if (name != kMenuProperties[m]) continue;
    std::vector<std::wstring> names;
    std::wstring::size_type start = 0;
    while (start <= value.size()) {
      std::wstring::size_type comma = value.find(L',', start);
      if (comma == std::wstring::npos) comma = value.size();
      names.push_back(trim(value.substr(start, comma - start)));
      start = comma + 1;
    }
    fillMenuItemVector(menuItems_[m], names);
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
  resetMenus();
  SkinFrameWnd::resetProperties();
}

void InSessionWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  if (hasToggleButtons_ && currentTab_ >= 0 && currentTab_ <= 3) applyTab(currentTab_);
  // The share section opens with a collaboration or the Share button: it
  // stays closed while nothing is shared, and always without a share
  // controller.
  Controller::ShareController* share = services_->sharingJoined(controller_) ? controller_->getShareController() : nullptr;
  if (share == nullptr || !share->inActiveCollab()) shareCollapsible_.collapse();
  // The chooser shows only when the package and the panel have levels to offer.
  populatePrecedenceList();
  // The floaters wait in the window, out of sight, until they slide in.
  for (SkinFloaterContainer* floater : {&sysTrayCall_, &sysTrayIM_, &sysTrayShare_}) {
    if (!floater->isShown()) floater->ShowWindow(SW_HIDE);
  }
  onPartyInfoChanged();
  if (!convergedSession_) {
    for (MenuId m : {MainMenu, ViewMenu, HelpMenu, CallMenu, IMActionMenu, ShareActionMenu, ActionMenu, DeclineMenu,
                     VideoMenu, SettingsMenu})
      fillMenu(&menus_[m], &menuItems_[m]);
    ::SetMenu(m_hWnd, menus_[MainMenu].GetSafeHmenu());
  }
  userIdentText_.SetWindowText(services_->userDisplayName().c_str());
  onEnabledFeaturesChanged();
  if (videoSizeCombo_.IsWindowEnabled()) onVideoSizeChanged();
  if (contents_.getRedirectionLink().empty()) contents_.setProperty(L"url", services_->helpUrl());
}

void InSessionWindow::applyTab(int tab) {
  for (int each = 1; each <= 3; ++each) {
    tabButton(each).stopSequence();
    tabPage(each).ShowWindow(each == tab ? SW_SHOW : SW_HIDE);
    tabButton(each).setState(each == tab ? 2 : 0);
  }
}

namespace {

bool overlap(SkinCollapsible& a, SkinCollapsible& b) {
  int ax = 0, ay = 0, aw = 0, ah = 0, bx = 0, by = 0, bw = 0, bh = 0;
  a.getBounds(ax, ay, aw, ah);
  b.getBounds(bx, by, bw, bh);
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

bool InSessionWindow::sectionCovered(SkinCollapsible& section) {
  if (section.getCollapsedState()) return false;
  for (SkinCollapsible* other : {&callCollapsible_, &imCollapsible_, &shareCollapsible_})
    if (other != &section && !other->getCollapsedState() && overlap(section, *other)) return true;
  return false;
}

void InSessionWindow::bringSectionForward(SkinCollapsible& section) {
  section.uncollapse();
  for (SkinCollapsible* other : {&callCollapsible_, &imCollapsible_, &shareCollapsible_})
    if (other != &section && !other->getCollapsedState() && overlap(section, *other)) other->collapse();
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
    case kSendFileButton: return sendFileButton_;
    case kSendClipboardButton: return sendClipboardButton_;
    case kShareWhiteboardButton: return shareWhiteboardButton_;
    case kSendWebpushButton: return sendWebpushButton_;
    case kShareButton: return shareButton_;
    case kVoiceMailImage: return voiceMailImage_;
    case kSysTrayReplyWithIM: return sysTrayReplyWithIM_;
    case kSubjectContainer: return subjectContainer_;
    case kCallCollapsible: return callCollapsible_;
    case kIMCollapsible: return imCollapsible_;
    case kShareCollapsible: return shareCollapsible_;
    case kSubjectEdit: return subjectEdit_;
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
  if (msg->message == WM_RBUTTONDOWN && msg->hwnd == callButton_.GetSafeHwnd()) {
    POINT at{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    ::ClientToScreen(msg->hwnd, &at);
    displayCallAtMenu(at.x, at.y);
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

void InSessionWindow::onContactPhotoClicked() {
  if (controller_ != nullptr) controller_->onContactPhotoClicked();
}

void InSessionWindow::onRemotePartyStatus() {
  if (controller_ != nullptr) controller_->onRequestPresence();
}

}  // namespace UI
}  // namespace VRQ
