// The session window's tabs, title, session texts, presence and party.

#include "Controller/IM/InstantMessageController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "Controls/WindowText.h"
#include "UI/IM/InstantMessageView.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowRules.h"
#include "UI/Session/SessionWindowServices.h"
#include "UI/Share/ShareView.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

using Data::text;

namespace {

void setTextIfChanged(CWnd& window, const std::wstring& value) {
  if (windowTextOf(window) != value) window.SetWindowText(value.c_str());
}


}  // namespace

bool InSessionWindow::showTab(int tab, bool invasive) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::showTab tab=" << tab << "; invasive = " << invasive);
  const SessionWindowRules::TabSwitch change =
      SessionWindowRules::showTab(hasToggleButtons_, currentTab_, tab, invasive);
  if (change.switched) {
    applyTab(tab);
    currentTab_ = tab;
    return true;
  }
  if (change.blink) {
    static const unsigned int kBlink[] = {0, 1};
    tabButton(tab).startSequence(kBlink, 500, -1);
  }
  return false;
}

void InSessionWindow::showAvailableTab() {
  const int tab = callTabButton_.IsWindowEnabled() ? 1
                  : imTabButton_.IsWindowEnabled() ? 2
                  : shareTabButton_.IsWindowEnabled() ? 3
                                                     : 0;
  showTab(tab, true);
}

// Without tabs the sections are the views: the one asked for comes to the
// front of those the skin lays in its place.
void InSessionWindow::onCallTab() {
  showTab(1, true);
  if (!hasToggleButtons_ && controller_ != nullptr && controller_->inActiveCall())
    bringSectionForward(callCollapsible_);
}

void InSessionWindow::onShareTab() {
  showTab(3, true);
  if (!hasToggleButtons_) bringSectionForward(shareCollapsible_);
}

void InSessionWindow::onIMTab() {
  Controller::InstantMessageController* im =
      controller_ != nullptr ? controller_->getInstantMessageController() : nullptr;
  if (im == nullptr || !imView_) {
    VRQ_TRACE_ERROR("IM is not supported for this window.");
    return;
  }
  if (!im->inActiveIM()) controller_->startIM();
  showTab(2, true);
  if (!hasToggleButtons_) bringSectionForward(imCollapsible_);
  imView_->setFocusOnMessageEdit();
}

bool InSessionWindow::isConferenceSession() {
  if (controller_ == nullptr) return false;
  return SessionWindowRules::isConferenceName(controller_->getRemotePartyInfo().getUserName(false));
}

void InSessionWindow::updateWindowTitle(std::wstring extra) {
  if (controller_ == nullptr) return;
  const Net::RemotePartyInfo party = controller_->getRemotePartyInfo();
  SessionWindowRules::TitleParts parts;
  parts.displayName = party.getNormalizedDisplayName(true, false);
  parts.assistedUser = party.getAssistedUser();
  parts.conference = isConferenceSession();
  parts.conferenceTitle = text(L"CALLVIEW_CONFERENCE_TITLE");
  parts.callingText = text(L"INSESSIONWINDOW_CALLING_TEXT");
  parts.presenceText = std::move(extra);
  parts.precedenceName = callPrecedenceName();
  const std::wstring base = SessionWindowRules::titleBase(parts);
  setTextIfChanged(sysTrayIMContact_, base);
  setTextIfChanged(sysTrayCallContact_, base);
  setTextIfChanged(sysTrayShareContact_, base);
  setTextIfChanged(*this, SessionWindowRules::composeTitle(parts));
}

void InSessionWindow::onSessionInfoChanged(const std::wstring& value) { infoStatic_.SetWindowText(value.c_str()); }

void InSessionWindow::onSessionStatusChanged(const std::wstring& value) {
  VRQ_TRACE(DbgMsg::EntryId, "newStatus = " << value);
  statusStatic_.SetWindowText(value.c_str());
  statusStatic_.setProperty(L"tooltip", value);
}

void InSessionWindow::onSessionSubjectChanged(const std::wstring& subject) {
  VRQ_TRACE(DbgMsg::EntryId, "newSubject:" << subject);
  subjectEdit_.SetWindowText(subject.c_str());
}

void InSessionWindow::onCallDisplayStatusChanged(const std::wstring& value) {
  VRQ_TRACE(DbgMsg::EntryId, "newStatus = " << value);
  callDisplayStatusText_.SetWindowText(value.c_str());
  // Kept to its corner's one line: the tip shows a longer one whole.
  callDisplayStatusText_.setProperty(L"tooltip", value);
}

void InSessionWindow::onConsumerStatus1Changed(const std::wstring& value) {
  VRQ_TRACE(DbgMsg::EntryId, "newStatus = " << value);
  statusBarArea1_.SetWindowText(value.c_str());
}

void InSessionWindow::onConsumerStatus2Changed(const std::wstring& value) {
  VRQ_TRACE(DbgMsg::EntryId, "newStatus = " << value);
  statusBarArea2_.SetWindowText(value.c_str());
}

void InSessionWindow::onUpdateStatusDisplay() {
  if (controller_ == nullptr) return;
  int state = 0;
  std::wstring note;
  bool isContact = false;
  const bool answered = controller_->getRemotePartyPresence(state, note, &isContact);
  const bool presence = answered && state != 0 && state != 5;
  const int icon =
      presence ? SessionWindowRules::presenceStateToIcon(state, note, services_->bypassClientDoNotDisturb()) : 0;
  if (contactPhoto_.getStatusImage() != icon) contactPhoto_.setStatusImage(icon);
  const bool conference = isConferenceSession();
  if (presence) {
    remotePartyStatusButton_.collapse();
    remotePartyStatus_.uncollapse();
    remotePartyStatus_.setProperty(L"tooltip", note);
  } else {
    remotePartyStatus_.collapse();
    remotePartyStatusButton_.collapse();
  }
  std::wstring presenceText;
  if (presence) presenceText = Data::UserStatusManager::presenceInfoToString(Net::PresenceStatusInfo(state, note));
  std::wstring tooltip = contactPhoto_.getText();
  if (presence) tooltip += L" (" + presenceText + L")";
  contactPhoto_.setProperty(L"tooltip", tooltip);
  addBuddyButton_.EnableWindow(!(conference || isContact));
  updateWindowTitle(presence && !conference ? presenceText : std::wstring());
}

void InSessionWindow::setTooltip(CWnd& button, const std::wstring& formatKey, const std::wstring& name) {
  // The texts are formats: the name goes in through the checked formatting,
  // so a "%" in it is shown as typed.
  auto* skinned = dynamic_cast<Skin::ISkinWindow*>(&button);
  if (skinned != nullptr) skinned->setProperty(L"tooltip", formatString(text(formatKey), name));
}

void InSessionWindow::onPartyInfoChanged() {
  if (controller_ == nullptr) return;
  const Net::RemotePartyInfo party = controller_->getRemotePartyInfo();
  std::wstring user;
  std::wstring name;
  std::wstring callFormat;
  if (isConferenceSession()) {
    user = name = text(L"CALLVIEW_CONFERENCE");
    callFormat = L"TOOLTIP_CALLCONFERENCE";
  } else {
    user = party.getUserName(true);
    name = party.getNormalizedDisplayName(true, false);
    callFormat = L"TOOLTIP_CALLUSER";
  }
  setTooltip(callButton_, callFormat, name);
  setTooltip(instMsgButton_, L"TOOLTIP_MESSAGEUSER", name);
  setTooltip(sendFileButton_, L"TOOLTIP_SENDUSER", name);
  setTooltip(shareWhiteboardButton_, L"TOOLTIP_SHAREWHITEBOARD", name);
  setTooltip(sendClipboardButton_, L"TOOLTIP_TRANSFERCLIPBOARD", name);
  setTooltip(sendWebpushButton_, L"TOOLTIP_SENDWEBPAGE", name);
  setTooltip(shareButton_, L"TOOLTIP_SHAREUSER", name);

  const std::wstring& url = party.getPictureUrl();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Setting photo url to :" << urlWithoutCredentials(url));
  try {
    contactPhoto_.setUrlImage(SessionWindowRules::isFetchedPicture(url) ? url : std::wstring());
  } catch (const std::exception&) {
    VRQ_TRACE_ERROR("Could not set url image");
    contactPhoto_.setUrlImage(std::wstring());
  }
  setTextIfChanged(phoneNumberText_, user);
  setTextIfChanged(remotePartyNameText_, name);
  if (contactPhoto_.getText() != name) contactPhoto_.setText(name);
  updatePrecedence();
  onUpdateStatusDisplay();
  // The share view's icons name the party in their tool tips.
  if (shareView_ && ::IsWindow(shareView_->GetSafeHwnd())) shareView_->updateTooltips(user);
  // A converged session's panel follows its own controller.
  if (!convergedSession_ && callView_) {
    Net::RemotePartyInfo shown = controller_->getRemotePartyInfo();
    shown.setRawDisplayName(name, 0);
    callView_->onCallInfoChanged(shown);
  }
}

void InSessionWindow::onImageUpdated(int width, int height) {
  int x = 0, y = 0, w = 0, h = 0;
  contactPhoto_.getBounds(x, y, w, h);
  SessionWindowRules::Bounds container{x, y, w, h};
  SessionWindowRules::Bounds photo{0, 0, w, h};
  // The photo area is as large as the skin made it at most.
  if (!SessionWindowRules::fitPhotoArea(width, height, w, h, container, photo)) return;
  contactPhoto_.setBounds(container.x, container.y, container.width, container.height);
}

}  // namespace UI
}  // namespace VRQ
