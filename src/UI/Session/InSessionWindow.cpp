/*
 * Puts up the window of one session with a remote party: header controls, tabs, notification
 * floaters, and panels for call, messages and sharing. The constructor picks the panels from the
 * controllers that the session controller offers, then creates the window, which makes OnCreate
 * build the children and only then subscribe to the controller. doneSkinning fits the window to a
 * new skin by restoring tabs, sections and menus from the members. The pointer of a panel that the
 * session lacks stays null, so code that uses one tests it first.
 */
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

// The contact photo has two routes: its notification code 1 arrives here and asks for presence,
// while its click is bound in createControls and goes to onContactPhotoClicked. The command ranges
// include both ends, so an ID added between them lands in the same handler.
BEGIN_MESSAGE_MAP(InSessionWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_DROPFILES, &InSessionWindow::onDropFilesMessage)
ON_CONTROL(1, InSessionWindow::Id::inSessionContactPhotoUrl, &InSessionWindow::onRemotePartyStatus)
ON_MESSAGE(WM_CALLVIEW_SYSTRAY_BUTTONS, &InSessionWindow::onUpdateSysTrayButtons)
ON_CONTROL(CBN_SELENDOK, InSessionWindow::Id::inSessionVideoSizeCombo, &InSessionWindow::onVideoSizeChanged)
ON_COMMAND_RANGE(InSessionWindow::Id::inSessionContents, InSessionWindow::kMenuAbout, &InSessionWindow::onCommandMenu)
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
  // Settled before any panel is made, because it decides below whether this window gets a call
  // panel at all.
  docked_ = services_->skinMode() == 1;
  if (controller_ != nullptr) {
    // Recorded in the docked mode too, where no panel is made; the menus and the key handling
    // depend on it later.
    convergedSession_ = controller_->getConvergedCallController() != nullptr;
    // Calls live in the call dock in the docked skin mode: no panel here.
    // A session of the paired phone has the panel of its call's kind.
    if (!docked_) {
      // The first match wins, in the order DL3, CSTA, converged, and the ordinary call panel is
      // what remains, so a session gets one call panel. Only the CSTA panel changes callPanelId_,
      // the control ID under which createControls creates callView_. The converged panel has its
      // own pointer, which leaves callView_ null.
      if (Controller::CallController* dl3 = controller_->getDL3CallController()) {
        callView_ = std::make_unique<DL3CallView>(dl3, callViewServices);
      } else if (Controller::CallController* csta = controller_->getCSTACallController()) {
        callView_ = std::make_unique<CSTACallView>(csta, callViewServices);
        callPanelId_ = CSTACallView::Id::cstaCallViewID;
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
    // The header photo and the three floater photos show the same party, so they share one key
    // made from its messaging address.
    for (ContactImage* photo : {&contactPhoto_, &sysTrayCallPhoto_, &sysTrayIMPhoto_, &sysTraySharePhoto_})
      photo->setContactKey(key);
    if (docked_) contactPhoto_.imageUpdatedHandlers_.add(this);
  }
  // Has to be the last step: creating the window runs OnCreate, and createControls then creates
  // windows only for the panels that exist by now.
  create();
}

InSessionWindow::~InSessionWindow() {
  VRQ_TRACE_FUNCTION();
  // Takes back the keypad registration that OnCreate made with true.
  services_->keypadWindow(this, false);
  if (controller_ != nullptr) {
    // The controller's lists hold this window as a bare pointer, so every subscription made in the
    // constructor and in OnCreate is taken back before the windows go.
    controller_->removeEnabledFeaturesListener(this);
    if (Controller::InstantMessageController* im = controller_->getInstantMessageController())
      im->newUnmodifiedMessageHandlers_.remove(this);
    controller_->viewDetached();
    controller_->statusChangedHandlers_.remove(this);
    controller_->modeChangedHandlers_.remove(this);
  }
  contactPhoto_.imageUpdatedHandlers_.remove(this);
  if (activeFloater_ != nullptr) services_->forgetFloater(activeFloater_);
  // The panels' windows are destroyed one by one before the frame, since destroying the frame
  // would take its child windows along with it. IsWindow covers a panel whose window was not
  // created, as when creation failed halfway.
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
    // Subscribed only after createControls, because the handlers work on controls that have to
    // exist. The controller learns of the view last, when the window can already receive its
    // changes.
    controller_->modeChangedHandlers_.add(this);
    controller_->statusChangedHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->viewAttached(windowId_);
  }
  services_->keypadWindow(this, true);
  // Without this call Windows sends no WM_DROPFILES, so dropping files does nothing unless the
  // service package includes sending them.
  if ((services_->enabledFeatures() & VRQ::Data::ServicePackage::SendFile) != 0) ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

void InSessionWindow::createControls() {
  createChildren(
      this, child(stopButton_, Id::inSessionStopButton).onClick(&InSessionWindow::onStopButton),
      child(addBuddyButton_, Id::inSessionAddBuddyButton).onClick(&InSessionWindow::onContactPhotoClicked),
      child(callButton_, Id::inSessionCallButton).onClick(&InSessionWindow::onCallButton),
      child(instMsgButton_, Id::inSessionInstMsgButton).onClick(&InSessionWindow::onInstMsgButton),
      child(sendFileButton_, Id::inSessionSendFileButton).onClick(&InSessionWindow::onSendFileButton),
      child(shareWhiteboardButton_, Id::inSessionShareWhiteboardButton)
          .onClick(&InSessionWindow::onShareWhiteboardButton),
      child(sendClipboardButton_, Id::inSessionSendClipboardButton).onClick(&InSessionWindow::onSendClipboardButton),
      child(sendWebpushButton_, Id::inSessionSendWebpushButton).onClick(&InSessionWindow::onSendWebpushButton),
      child(shareButton_, Id::inSessionShareButton).onClick(&InSessionWindow::onShareButton),
      child(contactPhoto_, Id::inSessionContactPhotoUrl).onClick(&InSessionWindow::onContactPhotoClicked),
      child(voiceMailImage_, Id::inSessionVoiceMailImage),
      child(videoPreviewButton_, Id::inSessionVideoPreviewButton, 7).onClick(&InSessionWindow::onVideoPreviewButton),
      child(videoPauseButton_, Id::inSessionVideoPauseButton).onClick(&InSessionWindow::onVideoPauseButton));
  videoPauseButton_.EnableWindow(FALSE);
  videoSizeCombo_.create(this, Id::inSessionVideoSizeCombo);
  // The order matters, as the position in the combo box is the selection: 0 is the embedded size
  // and 3 is 4X. New sizes belong at the end unless the code that reads the selection changes too.
  for (const wchar_t* key : {L"INSESSION_VIDEO_EMBEDDED", L"INSESSION_VIDEO_1X", L"INSESSION_VIDEO_2X", L"INSESSION_VIDEO_4X"})
    videoSizeCombo_.AddString(Data::text(key).c_str());
  videoSizeCombo_.SetCurSel(0);
  createChildren(this, child(infoStatic_, Id::inSessionInfoStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(statusStatic_, Id::inSessionStatusStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(subjectContainer_, Id::inSessionSubjectContainer),
                 child(subjectEdit_, Id::inSessionSubjectEdit, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(precedenceContainer_, Id::inSessionPrecedenceContainer),
                 child(precedenceText_, Id::inSessionPrecedenceText, SkinStatic::TYPE_TEXT),
                 child(precedenceComboBox_, Id::inSessionPrecedenceComboBox));
  // A panel gets a window only if the constructor made it, whereas the collapsible sections are
  // always created, so code may use those without a test.
  if (callView_) callView_->create(this, callPanelId_);
  if (convergedView_) convergedView_->create(this, ConvergedCallView::Id::convergedCallViewID, 0);
  callCollapsible_.create(this, Id::inSessionCallCollapsible);
  if (shareView_) shareView_->create(this, ShareView::Id::shareViewID);
  shareCollapsible_.create(this, Id::inSessionShareCollapsible);
  if (imView_) imView_->create(this, InstantMessageView::Id::instantMessageID);
  createChildren(this, child(imCollapsible_, Id::inSessionIMCollapsible),
                 child(userIdentText_, Id::inSessionUserIdentText, SkinStatic::TYPE_TEXT),
                 child(callDisplayStatusText_, Id::inSessionCallDisplayStatusText, SkinStatic::TYPE_TEXT),
                 child(remotePartyNameText_, Id::inSessionRemotePartyNameText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(remotePartyStatusButton_, Id::inSessionRemotePartyStatusButton)
                     .onClick(&InSessionWindow::onRemotePartyStatus),
                 child(remotePartyStatus_, Id::inSessionRemotePartyStatus),
                 child(phoneNumberText_, Id::inSessionPhoneNumberText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(statusBarArea1_, Id::inSessionStatusBarArea1, SkinStatic::TYPE_TEXT),
                 child(statusBarArea2_, Id::inSessionStatusBarArea2, SkinStatic::TYPE_TEXT),
                 child(callTab_, Id::inSessionCallTab), child(imTab_, Id::inSessionIMTab),
                 child(shareTab_, Id::inSessionShareTab),
                 child(callTabButton_, Id::inSessionCallTabButton, 3).onClick(&InSessionWindow::onCallTab),
                 child(imTabButton_, Id::inSessionIMTabButton, 3).onClick(&InSessionWindow::onIMTab),
                 child(shareTabButton_, Id::inSessionShareTabButton, 3).onClick(&InSessionWindow::onShareTab),
                 child(contents_, Id::inSessionContents));
  createMenuControls();
  createChildren(
      this, child(sysTrayIM_, Id::inSessionSysTrayIM),
      child(sysTrayIMContact_, Id::inSessionSysTrayIMContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayIMText_, Id::inSessionSysTrayIMText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayIMOpen_, Id::inSessionSysTrayIMOpen).onClick(&InSessionWindow::onNotifOpen),
      child(sysTrayClose_, Id::inSessionSysTrayClose).onClick(&InSessionWindow::onSysTrayCloseButton),
      child(sysTrayCall_, Id::inSessionSysTrayCall),
      child(sysTrayCallTitle_, Id::inSessionSysTrayCallTitle, SkinStatic::TYPE_TEXT),
      child(sysTrayCallContact_, Id::inSessionSysTrayCallContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayCallAnswer_, Id::inSessionSysTrayCallAnswer).onClick(&InSessionWindow::onCallNotifAnswer),
      child(sysTrayReplyWithIM_, Id::inSessionSysTrayReplyWithIM).onClick(&InSessionWindow::onCallNotifReplyWithIM),
      child(sysTrayCallIgnore_, Id::inSessionSysTrayCallIgnore).onClick(&InSessionWindow::onCallNotifIgnore),
      child(sysTrayCallDecline_, Id::inSessionSysTrayCallDecline).onClick(&InSessionWindow::onCallNotifDecline),
      child(sysTrayShare_, Id::inSessionSysTrayShare),
      child(sysTrayShareTitle_, Id::inSessionSysTrayShareTitle, SkinStatic::TYPE_TEXT),
      child(sysTrayShareContact_, Id::inSessionSysTrayShareContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(sysTrayShareOpen_, Id::inSessionSysTrayShareOpen).onClick(&InSessionWindow::onNotifOpen),
      child(sysTrayCallPhoto_, Id::inSessionSysTrayCallContactPhotoUrl)
          .onClick(&InSessionWindow::onContactPhotoClicked),
      child(sysTrayIMPhoto_, Id::inSessionSysTrayIMContactPhotoUrl).onClick(&InSessionWindow::onContactPhotoClicked),
      child(sysTraySharePhoto_, Id::inSessionSysTrayShareContactPhotoUrl)
          .onClick(&InSessionWindow::onContactPhotoClicked),
      child(callAtMenu_, Id::inSessionCallAtMenu), child(fullScreenCallControls_, Id::fullScreenCallControls),
      child(fullScreenMuteButton_, Id::fullScreenMuteButton).onClick(&InSessionWindow::onFullScreenMute),
      child(fullScreenHoldButton_, Id::fullScreenHoldButton).onClick(&InSessionWindow::onFullScreenHold),
      child(fullScreenHangupButton_, Id::fullScreenHangupButton).onClick(&InSessionWindow::onFullScreenHangup),
      child(fullScreenStartCameraButton_, Id::fullScreenStartCameraButton)
          .onClick(&InSessionWindow::onFullScreenStartCamera),
      child(fullScreenStopCameraButton_, Id::fullScreenStopCameraButton)
          .onClick(&InSessionWindow::onFullScreenStopCamera),
      child(fullScreenHoldNotification_, Id::fullScreenHoldNotification));
}

void InSessionWindow::createMenuControls() {
  createFontMenu();
  createMenus();
}

void InSessionWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name == L"hastogglebuttons") {
    // Only these two spellings count as yes; other text, "True" included, means no tab buttons.
    hasToggleButtons_ = value == L"true" || value == L"1";
    if (!hasToggleButtons_) showTab(0, false);
    return;
  }
  // The position in this table is the index into menuItems_, so it must follow the order of the
  // menu IDs. Another menu needs its name here as well: a missing entry would be a null pointer,
  // which the comparison below must not get.
  static const wchar_t* const kMenuProperties[MenuCount] = {
      L"mainmenuitems",    L"viewmenuitems",        L"helpmenuitems",    L"actionmenuitems", L"callmenuitems",
      L"imactionmenuitems", L"shareactionmenuitems", L"declinemenuitems", L"videomenuitems",  L"settingsmenuitems"};
  for (int m = 0; m < MenuCount; ++m) {
    if (name != kMenuProperties[m]) continue;
    std::vector<std::wstring> names;
    std::wstring::size_type start = 0;
    // Splits at commas and trims each piece. For "a, b" the first pass takes "a" and moves start
    // to 2, the second finds no comma and takes "b", and start becomes 5, beyond the length of 4.
    // Because of the <= an empty value still yields one empty name, and so does a comma at the
    // end.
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

// Returns to the state without tab buttons, so a skin that does not set the property gets none.
// currentTab_ is not changed in this method, which lets doneSkinning bring the same page back if
// the new skin has tabs again.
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
  // Tab 0 is valid here and stands for no page: applyTab then hides all three.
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
    // A floater that is out at the moment stays visible through a change of skin.
    if (!floater->isShown()) floater->ShowWindow(SW_HIDE);
  }
  onPartyInfoChanged();
  // A converged session gets neither filled menus nor a menu bar from this step.
  if (!convergedSession_) {
    for (MenuId m : {MainMenu, ViewMenu, HelpMenu, CallMenu, IMActionMenu, ShareActionMenu, ActionMenu, DeclineMenu,
                     VideoMenu, SettingsMenu})
      fillMenu(&menus_[m], &menuItems_[m]);
    ::SetMenu(m_hWnd, menus_[MainMenu].GetSafeHmenu());
  }
  userIdentText_.SetWindowText(services_->userDisplayName().c_str());
  onEnabledFeaturesChanged();
  if (videoSizeCombo_.IsWindowEnabled()) onVideoSizeChanged();
  // The help address is only a default: a link already set on the page is kept when the skin
  // changes.
  if (contents_.getRedirectionLink().empty()) contents_.setProperty(L"url", services_->helpUrl());
}

void InSessionWindow::applyTab(int tab) {
  for (int each = 1; each <= 3; ++each) {
    // A running sequence is stopped before the state is set, so that it cannot go on to change it.
    // State 2 marks the chosen tab and 0 the others.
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
  // Two rectangles overlap when each starts before the other ends, on both axes. The comparisons
  // are strict, so sections that merely touch do not count: with a from 0 to 100 and b starting at
  // 100, the test 100 < 100 fails.
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

// Judges by bounds alone: a section counts as covered as soon as another open one shares some of
// its area, whichever is in front. A collapsed section never does.
bool InSessionWindow::sectionCovered(SkinCollapsible& section) {
  if (section.getCollapsedState()) return false;
  for (SkinCollapsible* other : {&callCollapsible_, &imCollapsible_, &shareCollapsible_})
    if (other != &section && !other->getCollapsedState() && overlap(section, *other)) return true;
  return false;
}

// Collapses only the open sections that share space with this one, so a skin that places the
// sections side by side keeps them all open. The section is opened before the comparison, so that
// its bounds are read after the change.
void InSessionWindow::bringSectionForward(SkinCollapsible& section) {
  section.uncollapse();
  for (SkinCollapsible* other : {&callCollapsible_, &imCollapsible_, &shareCollapsible_})
    if (other != &section && !other->getCollapsedState() && overlap(section, *other)) other->collapse();
}

// Tabs count from 1, and any number other than 1 or 2 ends up at the share tab. Callers therefore
// have to keep tab 0, which means no page, away from here and from tabPage.
SkinMultiStateButton& InSessionWindow::tabButton(int tab) {
  return tab == 1 ? callTabButton_ : tab == 2 ? imTabButton_ : shareTabButton_;
}

SkinContainer& InSessionWindow::tabPage(int tab) { return tab == 1 ? callTab_ : tab == 2 ? imTab_ : shareTab_; }

CWnd& InSessionWindow::control(int id) {
  // By member: the panels inside hold controls of their own under the same
  // numbers as some of these.
  switch (id) {
    case Id::inSessionUserIdentText:
      return userIdentText_;
    case Id::inSessionRemotePartyNameText:
      return remotePartyNameText_;
    case Id::inSessionPhoneNumberText:
      return phoneNumberText_;
    case Id::inSessionCallButton:
      return callButton_;
    case Id::inSessionInstMsgButton:
      return instMsgButton_;
    case Id::inSessionAddBuddyButton:
      return addBuddyButton_;
    case Id::inSessionStopButton:
      return stopButton_;
    case Id::inSessionStatusStatic:
      return statusStatic_;
    case Id::inSessionInfoStatic:
      return infoStatic_;
    case Id::inSessionCallDisplayStatusText:
      return callDisplayStatusText_;
    case Id::inSessionContactPhotoUrl:
      return contactPhoto_;
    case Id::inSessionSysTrayCallContact:
      return sysTrayCallContact_;
    case Id::inSessionSysTrayIMText:
      return sysTrayIMText_;
    case Id::inSessionPrecedenceContainer:
      return precedenceContainer_;
    case Id::inSessionPrecedenceComboBox:
      return precedenceComboBox_;
    case Id::inSessionSendFileButton:
      return sendFileButton_;
    case Id::inSessionSendClipboardButton:
      return sendClipboardButton_;
    case Id::inSessionShareWhiteboardButton:
      return shareWhiteboardButton_;
    case Id::inSessionSendWebpushButton:
      return sendWebpushButton_;
    case Id::inSessionShareButton:
      return shareButton_;
    case Id::inSessionVoiceMailImage:
      return voiceMailImage_;
    case Id::inSessionSysTrayReplyWithIM:
      return sysTrayReplyWithIM_;
    case Id::inSessionSubjectContainer:
      return subjectContainer_;
    case Id::inSessionCallCollapsible:
      return callCollapsible_;
    case Id::inSessionIMCollapsible:
      return imCollapsible_;
    case Id::inSessionShareCollapsible:
      return shareCollapsible_;
    case Id::inSessionSubjectEdit:
      return subjectEdit_;
    default: break;
  }
  // For an ID not listed above, the direct children are searched. MFC may return a temporary
  // object for such a window, so the reference is for immediate use and not for keeping.
  CWnd* child = GetDlgItem(id);
  VRQ_ASSERT(child != NULL);
  // A reference cannot be null, so an unknown ID gives the window itself, and what the caller does
  // then applies to the whole frame.
  return child != nullptr ? *child : *static_cast<CWnd*>(this);
}

BOOL InSessionWindow::PreTranslateMessage(MSG* msg) {
  // During an active call the panel gets keys before the focused control does, provided the call
  // page is on show; in a skin without tab buttons that condition falls away. A key the panel does
  // not use continues on its normal way.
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
    // The message carries coordinates relative to the button, while the menu is placed in screen
    // coordinates. The click is not swallowed and still reaches the base class below.
    POINT at{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    ::ClientToScreen(msg->hwnd, &at);
    displayCallAtMenu(at.x, at.y);
  }
  return SkinFrameWnd::PreTranslateMessage(msg);
}

void InSessionWindow::OnSize(UINT type, int cx, int cy) {
  if (type == SIZE_RESTORED && maximizeOnRestore_) {
    // Cleared before ShowWindow, which sends another WM_SIZE into this method before it returns.
    // That one is of the maximized type and goes to the base class, so the frame is not laid out
    // for the restored size in between.
    maximizeOnRestore_ = false;
    ShowWindow(SW_SHOWMAXIMIZED);
    return;
  }
  SkinFrameWnd::OnSize(type, cx, cy);
}

// Gives -1 when there is no call panel, as in the docked mode or a converged session, so callers
// need no null test of their own.
int InSessionWindow::callStatus() {
  Controller::CallController* call = callView_ ? callView_->getController() : nullptr;
  return call != nullptr ? static_cast<int>(call->getCallStatus()) : -1;
}

void InSessionWindow::OnClose() {
  // An emergency call's window stays until the call ends.
  if (isEmergencyCall()) return;
  // The state is saved while the window surely still exists, since the controller's close may end
  // it.
  saveWindowState();
  if (controller_ != nullptr) controller_->close();
}

// Shared by the add-buddy button, the header photo and the three floater photos; what the click
// leads to is left to the controller.
void InSessionWindow::onContactPhotoClicked() {
  if (controller_ != nullptr) controller_->onContactPhotoClicked();
}

void InSessionWindow::onRemotePartyStatus() {
  if (controller_ != nullptr) controller_->onRequestPresence();
}

}  // namespace UI
}  // namespace VRQ
