// What the docked call shows of its session: the party, the presence, the
// session texts, the status and the row the call dock keeps of it.

#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "UI/DockableCall/DockableCall.h"
#include "UI/DockableCall/DockableCallServices.h"
#include "UI/Session/SessionWindowRules.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

using Data::text;

namespace {

// Doubles each ampersand in place. The search goes on two characters further, past the pair just
// made, so the inserted one is not found again: "R&D" is hit at 1, becomes "R&&D", and the next
// search starts at the "D".
void replaceAmpersands(std::wstring& value) {
  for (std::size_t at = value.find(L'&'); at != std::wstring::npos; at = value.find(L'&', at + 2))
    value.insert(at, 1, L'&');
}

std::wstring presenceText(int state, const std::wstring& note) {
  return Data::UserStatusManager::presenceInfoToString(Net::PresenceStatusInfo(state, note));
}

}  // namespace

void DockableCall::onSessionInfoChanged(const std::wstring& value) { infoStatic_.SetWindowText(value.c_str()); }

void DockableCall::onSessionSubjectChanged(const std::wstring& subject) {
  VRQ_TRACE(DbgMsg::EntryId, "newSubject:" << subject);
  subjectEdit_.SetWindowText(subject.c_str());
}

namespace {

// The corner's lines keep to one line each: a text too long for its place
// is shortened there and read whole in the tool tip.
void showCornerText(SkinStatic& line, const std::wstring& value) {
  VRQ_TRACE(DbgMsg::EntryId, "newStatus = " << value);
  line.SetWindowText(value.c_str());
  line.setProperty(L"tooltip", value);
}

}  // namespace

void DockableCall::onCallDisplayStatusChanged(const std::wstring& value) {
  showCornerText(callDisplayStatusText_, value);
}

void DockableCall::onConsumerStatus1Changed(const std::wstring& value) { showCornerText(statusBarArea1_, value); }

void DockableCall::onConsumerStatus2Changed(const std::wstring& value) { showCornerText(statusBarArea2_, value); }

void DockableCall::onDirectoryContactsUpdated() {
  onPartyInfoChanged();
  updateStatusDisplay();
}

void DockableCall::fireDockInfo(int status) {
  // A copy: a listener may rename the call while the others are told.
  const std::wstring name = dockDisplayName_;
  dockInfoHandlers_.callHandlers(&IDockInfoChanged::onDockInfoChanged, static_cast<IDockedCall*>(this), status, name,
                                 isConference_);
}

// Reads the remote party once and spreads it over the contact lines, the photos, the title, the
// dock's name and the call panel, then tells the dock listeners. Nothing changes while there is no
// controller. It can run again at any time: the larger texts are compared before they are set.
void DockableCall::onPartyInfoChanged() {
  if (controller_ == nullptr) return;
  Net::RemotePartyInfo party = controller_->getRemotePartyInfo();
  const std::wstring remoteUser = party.getUserName(false);
  isConference_ = SessionWindowRules::isConferenceName(remoteUser);
  const std::wstring pictureUrl = party.getPictureUrl();
  const std::wstring raw = party.getRawDisplayName();
  // The raw display name is preferred; a party without one is shown by its user name.
  const std::wstring contactLine = raw.empty() ? remoteUser : raw;
  notificationContact_.SetWindowText(contactLine.c_str());
  fullScreenContact_.SetWindowText(contactLine.c_str());

  std::wstring displayName;
  std::wstring userName;
  if (isConference_) {
    // A conference shows one fixed text in both places, so the party's own names reach neither the
    // title nor the photos.
    displayName = userName = text(L"CALLVIEW_CONFERENCE");
    callIconContainer_.ShowWindow(SW_HIDE);
    conferenceIconContainer_.ShowWindow(SW_SHOW);
  } else {
    callIconContainer_.ShowWindow(SW_SHOW);
    conferenceIconContainer_.ShowWindow(SW_HIDE);
    userName = remoteUser;
    displayName = party.getNormalizedDisplayName(false, false);
  }
  if (windowTextOf(phoneNumberText_) != displayName) phoneNumberText_.SetWindowText(displayName.c_str());

  // Only a picture served over the web is fetched: the address is the
  // other side's choice.
  const std::wstring shownUrl = SessionWindowRules::isFetchedPicture(pictureUrl) ? pictureUrl : std::wstring();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Setting photo url to :" << urlWithoutCredentials(pictureUrl));
  for (ContactImage* photo : {&notificationPhoto_, &fullScreenPhoto_}) {
    // A picture that cannot be set costs only the picture: the image is cleared and the loop still
    // sets the text and goes on to the other photo.
    try {
      photo->setUrlImage(shownUrl);
    } catch (const std::exception&) {
      VRQ_TRACE_ERROR("Could not set url image");
      photo->setUrlImage(std::wstring());
    }
    photo->setText(displayName);
  }

  std::wstring assisted = party.getAssistedUser();
  std::wstring title;
  if (!assisted.empty()) {
    // From here on the string carries its own leading space and the calling text, so it can be
    // appended as it is. With user "ann" and assisted user "bob" the title becomes "ann", the
    // calling text and "bob". With no assisted user it stays empty and adds nothing to the dock's
    // name below.
    assisted = L" " + text(L"INSESSIONWINDOW_CALLING_TEXT") + L" " + assisted;
    title = userName + assisted;
  } else {
    title = isConference_ ? text(L"CALLVIEW_CONFERENCE_TITLE") : userName;
  }
  int state = 0;
  std::wstring note;
  // Presence goes into the title only for a single party and only when the controller reports one;
  // a conference title stays without brackets.
  if (!isConference_ && controller_->getRemotePartyPresence(state, note))
    title += L" (" + presenceText(state, note) + L")";
  if (windowTextOf(*this) != title) SetWindowText(title.c_str());

  VRQ_TRACE(DbgMsg::AdvUserLogId, "Setting photo url to :" << urlWithoutCredentials(pictureUrl));
  try {
    contactPhoto_.setUrlImage(shownUrl);
  } catch (const std::exception&) {
    VRQ_TRACE_ERROR("Could not set url image");
    contactPhoto_.setUrlImage(std::wstring());
  }
  // Must come before updateStatusDisplay(), which reads this text back to build the tool tips.
  contactPhoto_.setText(displayName);
  updateStatusDisplay();
  // Taken before the ampersands are doubled, so the dock's listeners get "R&D" and not "R&&D". It
  // also has to be set before fireDockInfo(), which sends this field.
  dockDisplayName_ = displayName + assisted;

  // The call panel's statics take "&" as a mnemonic mark.
  replaceAmpersands(displayName);
  if (!convergedCall_) {
    // The doubled name goes into the local party object, which is then handed to the call panel. A
    // converged call skips this step.
    party.setRawDisplayName(displayName, 0);
    if (callView_) callView_->onCallInfoChanged(party);
  }
  // Without a call controller there is no status to report, so the listeners are not told; the new
  // name then waits in dockDisplayName_ for the next fireDockInfo().
  if (Controller::CallController* call = getCallController()) fireDockInfo(call->getCallStatus());
}

// Sets the status image on the contact photo and the presence tool tips. The icon stays 0 when the
// controller reports no presence. Image and icon tips are written only when they differ from what
// is shown.
void DockableCall::updateStatusDisplay() {
  if (controller_ == nullptr) return;
  int state = 0;
  std::wstring note;
  int icon = 0;
  if (controller_->getRemotePartyPresence(state, note))
    icon = SessionWindowRules::presenceStateToIcon(state, note, services_->bypassClientDoNotDisturb());
  if (contactPhoto_.getStatusImage() != icon) contactPhoto_.setStatusImage(icon);
  const std::wstring tip = contactPhoto_.getText() + L" (" + presenceText(state, note) + L")";
  // The photo's tip names the presence only when the Presence feature is enabled, otherwise just
  // the contact; the presence icons below get the full tip either way.
  const std::wstring photoTip =
      (services_->enabledFeatures() & VRQ::Data::ServicePackage::Presence) ? tip : contactPhoto_.getText();
  contactPhoto_.setProperty(L"tooltip", photoTip);
  // The two icons get their tips together here, so the first one's tip stands for both in the
  // comparison.
  if (notificationPresenceIcon_.getToolTip() != tip) {
    notificationPresenceIcon_.setToolTip(tip);
    fullScreenPresenceIcon_.setToolTip(tip);
  }
}

// Shows a new session text, or a "connected" text in its place, and reports a row status to the
// dock listeners. The replacement happens when video is streaming or the text is empty, and a SIP
// or DL3 call has status 6. For example, an empty text on such a call without video shows
// DOCKABLECALL_CONNECTED; without such a call the status line is left empty.
void DockableCall::onSessionStatusChanged(const std::wstring& statusText) {
  currentStatus_ = statusText;
  // The status is matched as a part of the text, in the language shown, so words around it do not
  // matter. The flag is only cleared here, never set again by a later text.
  if (!statusText.empty() && statusText.find(text(L"INSESSION_STATUS_CALLPARKED")) != std::wstring::npos)
    keepInDock_ = false;
  const bool retrieving =
      !statusText.empty() && statusText.find(text(L"INSESSION_STATUS_RETRIEVING_CALL")) != std::wstring::npos;
  // The row status depends on the incoming text alone: 15 while a call is being retrieved, 20 for
  // anything else, even when the shown text was replaced by a "connected" one.
  const int rowStatus = retrieving ? 15 : 20;
  if (videoStreamActive_ || statusText.empty()) {
    Controller::CallController* dl3 = controller_ != nullptr ? controller_->getDL3CallController() : nullptr;
    const bool connected = sipCallStatus() == 6 || (dl3 != nullptr && dl3->getCallStatus() == 6);
    if (connected)
      currentStatus_ = text(videoStreamActive_ ? L"DOCKABLECALL_CONNECTED_VIDEO_CALL" : L"DOCKABLECALL_CONNECTED");
  }
  statusStatic_.SetWindowText(currentStatus_.c_str());
  statusStatic_.setProperty(L"tooltip", currentStatus_);
  updatePickupReturnButton();
  fireDockInfo(rowStatus);
}

// Handles one status in turn: the notification, the running time, the full-screen controls, then
// the listeners and the dock. Two separate switches are used because a status can matter to both,
// as 18 does: it stops the timer and also brings the main window forward.
void DockableCall::onCallStatusChanged(Controller::CallController::CallStatus status) {
  // Status 6 closes a notification that was set up for the call, whichever way the call reached
  // that status.
  if (activeFloater_ != nullptr && status == 6) onCallNotifClose();
  // The call's running time, as the call panel counts it: from the answer
  // until the call is parked, fails or ends.
  switch (status) {
    case 6:
    case 7:
      callTimer_.start();
      break;
    case 10:
    case 13:
    case 14:
    case 18:
      callTimer_.stop();
      break;
    default:
      break;
  }
  switch (status) {
    case 3:
    case 18:
      // The main window does not come forward while the services report a full-screen video.
      if (!services_->otherFullScreenVideo(nullptr)) showMainWindow(4);
      break;
    case 6:
    case 7:
      fullScreenHoldFloater_.hide();
      fullScreenMuteButton_.setChecked(false);
      break;
    case 12:
      // The full-screen mute button follows the call: 11 checks it, 12 clears it, and so do 6 and
      // 7 above.
      fullScreenMuteButton_.setChecked(false);
      break;
    case 11:
      fullScreenMuteButton_.setChecked(true);
      break;
    case 8:
    case 10:
    case 13:
    case 14:
    case 20:
      fullScreenHoldFloater_.hide();
      if (fullScreenVideo()) {
        // The controls are hidden only when there is a main window to come back to; the
        // full-screen flag is cleared in both cases.
        if (services_->mainWindow() != nullptr) {
          fullScreenControlsFloater_.hide();
          showMainWindow(IManagedView::SHOW);
        }
        controller_->fullScreenVideo_ = false;
      }
      break;
    default:
      break;
  }
  // The listeners get the status the call controller holds now, while the dock below gets the one
  // passed in.
  if (Controller::CallController* call = getCallController()) fireDockInfo(call->getCallStatus());
  if (callDock_ != nullptr) callDock_->onCallStatusChanged(this, status);
}

// Reports status 10 straight to the dock. It does not pass through onCallStatusChanged() of this
// class, so the call timer and the full-screen panels are left alone.
void DockableCall::convCallEnds() {
  if (callDock_ != nullptr) callDock_->onCallStatusChanged(this, 10);
}

// Uses the codes statusOfCategory() gives for categories 3 and 4: 8 when held, 6 when resumed.
void DockableCall::convCallHoldEvent(bool held) {
  if (callDock_ != nullptr) callDock_->onCallStatusChanged(this, held ? 8 : 6);
}

// Translates a converged call's state into the status codes the other controllers use, so
// getCallStatus() can return one kind of number. State 3 gives 8, for instance, and a state not
// listed, such as 5, gives 20.
int DockableCall::statusOfCategory(int category) {
  switch (category) {
    case 1:
    case 2:
      return 3;
    case 3:
      return 8;
    case 4:
      return 6;
    case 6:
      return 21;
    default:
      return 20;
  }
}

// Asks the controller that fits the telvox mode first. When that one is absent the search falls
// through to getCallController(), and 20 is the answer when nothing is found. In mode 2 without a
// DL3 controller, for example, the general one answers.
int DockableCall::getCallStatus() {
  if (controller_ == nullptr) return 20;
  const int mode = services_->telvoxMode();
  if (convergedCall_ && mode == 1) {
    if (Controller::ConvergedCallController* conv = controller_->getConvergedCallController())
      return statusOfCategory(conv->getCallState());
  }
  if (mode == 2)
    if (Controller::CallController* dl3 = controller_->getDL3CallController()) return dl3->getCallStatus();
  if (mode == 3 || mode == 6)
    if (Controller::CallController* csta = controller_->getCSTACallController()) return csta->getCallStatus();
  if (Controller::CallController* call = getCallController()) return call->getCallStatus();
  return 20;
}

void DockableCall::onModeChanged() {
  if (controller_ == nullptr) return;
  const int mode = controller_->getControllerMode();
  switch (mode) {
    case 1:
      contactPhoto_.ShowWindow(SW_HIDE);
      voiceMailImage_.ShowWindow(SW_SHOW);
      break;
    case 4:
      stopButton_.EnableWindow(FALSE);
      voiceMailImage_.ShowWindow(SW_HIDE);
      // In this mode the call panel stays open: its collapse button shrinks to nothing, the panel
      // is opened, and keepCallExpanded_ records it, as onActivated() does when a call starts.
      callCollapsible_.setButtonSize(0, 0);
      callCollapsible_.uncollapse();
      keepCallExpanded_ = true;
      break;
    case 0:
    case 2:
    case 3:
    case 5:
      notificationPhoto_.ShowWindow(SW_SHOW);
      contactPhoto_.ShowWindow(SW_SHOW);
      voiceMailImage_.ShowWindow(SW_HIDE);
      break;
    default:
      VRQ_ASSERT_MSG(false, "unknown mode: " << mode);
      break;
  }
}

void DockableCall::onEnabledFeaturesChanged() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr) return;
  // The client-ini switch can turn the multimedia buttons on for a session that reports no
  // support.
  const bool multimedia = controller_->getMultimediaFeaturesSupport() || services_->multimediaWithoutSupport();
  // Read before anything changes. It keeps a button that is already in the right state from being
  // collapsed or opened again, and lets the end of the method see whether the layout really
  // changed.
  const bool wasCollapsed = notificationReplyWithIMButton_.getCollapsedState() != 0;
  if (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::InstantMessaging) {
    // With instant messaging enabled the button takes its place in the notification, but can be
    // pressed only when multimedia is available too.
    notificationReplyWithIMButton_.EnableWindow(multimedia);
    if (wasCollapsed) notificationReplyWithIMButton_.uncollapse();
  } else {
    notificationReplyWithIMButton_.EnableWindow(FALSE);
    if (!wasCollapsed) notificationReplyWithIMButton_.collapse();
  }
  if (wasCollapsed != (notificationReplyWithIMButton_.getCollapsedState() != 0)) notificationFloater_.updateLayout();
  if (callDock_ != nullptr) callDock_->refreshMultimediaButtons(multimedia);
  UpdateWindow();
}

}  // namespace UI
}  // namespace VRQ
