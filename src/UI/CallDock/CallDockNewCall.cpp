// The call dock's lower area: the new-call box with its contact search, the
// dial pad and its routing of keys to the box or to the active call, the
// multimedia buttons' address, and the button states that follow what the
// service allows and what the dock shows.

#include <afxwin.h>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinGrid.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "UI/CallDock/CallDock.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {
using Result = Controller::MakeSessionUtils::MakeSessionResult;
}  // namespace

// Picks the combo as the new-call box while it has any width, else the plain edit; reading and
// writing the number both go through this choice. Typing in the combo empties its list and hands
// the text to the controller as a filter, and contacts come back through a separate update.
// Dialling takes the box's text, and a failed attempt leaves mode and text alone. newCallMode_ and
// the active dock client decide whether dial pad keys and the multimedia buttons concern the box
// or the call. Changes to either are followed by a refresh of the button states.
CWnd& CallDock::newCallBox() {
  if (dialCombo_.GetSafeHwnd() == nullptr) return dialEdit_;
  CRect client;
  dialCombo_.GetClientRect(&client);
  return client.Width() < 1 ? static_cast<CWnd&>(dialEdit_) : static_cast<CWnd&>(dialCombo_);
}

std::wstring CallDock::getNewCallBoxText() { return windowTextOf(newCallBox()); }

void CallDock::setNewCallBoxText(const std::wstring& text) {
  CWnd& box = newCallBox();
  if (box.GetSafeHwnd() != nullptr) box.SetWindowText(text.c_str());
}

bool CallDock::isNewCallNumberContainTelURI() { return getSipUrlScheme(getNewCallBoxText()) == SipProtocol::Tel; }

void CallDock::OnNewCallBoxChange() { refreshControls(); }

void CallDock::OnNewCallComboBoxChange() {
  refreshControls();
  // The list is closed before its content is replaced below.
  dialCombo_.SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
  if (windowTextOf(dialCombo_).empty()) {
    dialCombo_.updateNewCallList(false);
    // A search still waiting for the old text would fill the list over the
    // empty box.
    if (controller_ != nullptr) controller_->setFilterValue(L"");
    return;
  }
  // The selection must be read before ResetContent() destroys it. It comes packed, start in the
  // low word and end in the high word: a caret behind three characters reads as 0x00030003.
  const DWORD selection = static_cast<DWORD>(dialCombo_.SendMessage(CB_GETEDITSEL, 0, 0));
  // PreTranslateMessage puts this copy back on Escape.
  newCallBoxText_ = windowTextOf(dialCombo_);
  // Emptying the list clears the edit field: the text and the caret go back.
  dialCombo_.ResetContent();
  dialCombo_.SetWindowText(newCallBoxText_.c_str());
  dialCombo_.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(selection), HIWORD(selection)));
  if (controller_ != nullptr) controller_->setFilterValue(newCallBoxText_);
}

// Once the box has lost the keyboard there is no typed text to return to, so a later Escape
// restores an empty field.
void CallDock::OnNewCallBoxKillFocus() { newCallBoxText_.clear(); }

void CallDock::onContactsUpdated(const std::vector<VRQ::Data::Directory::ContactList>& contacts) {
  if (dialCombo_.GetSafeHwnd() == nullptr || controller_ == nullptr) return;
  // Either source is enough: the feature bit of the service or the older presence setting.
  const bool presence = (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Presence) != 0 ||
                        Data::ProvisioningManager::instance().getHaveOldPresence();
  std::vector<VRQ::Data::Directory::ContactList> lists = contacts;
  dialCombo_.updateContactsList(lists, presence, false);
}

// Results without a case of their own, success among them, end without a message box.
void CallDock::showDialResult(int result) {
  switch (result) {
    case Result::InvalidAddress: showInvalidAddressBox(); break;
    case Result::NotConnected: showNotConnectedBox(); break;
    case 4: showInvalidOperationForContactTypeBox(); break;
    default: break;
  }
}

void CallDock::onDial() {
  if (controller_ == nullptr) return;
  const std::wstring number = getNewCallBoxText();
  // An empty box has nothing to call; no box about an invalid address.
  if (number.empty()) return;
  // Of the fixed arguments only the third differs from the one in startVideoCall(), which passes
  // true there.
  const int result = controller_->makePhoneCall(number, std::wstring(), false, true, getSelectedPrecedence());
  // On failure the method leaves before the reset below, so the number stays in the box and can be
  // corrected.
  if (result != Result::CallPlaced) {
    showDialResult(result);
    return;
  }
  newCallMode_ = false;
  if (dialCombo_.GetSafeHwnd() != nullptr) {
    // This also clears the combo's edit field, which is how the dialled number disappears from the
    // box.
    dialCombo_.ResetContent();
    dialCombo_.updateNewCallList(false);
  }
  updateVisbleContainers();
}

void CallDock::dialActiveNumber() {
  if (!isNewCallNumberEditEmpty()) onDial();
}

void CallDock::startVideoCall() {
  if (controller_ == nullptr || !controller_->videoAllowed()) return;
  const int result =
      controller_->makePhoneCall(getNewCallBoxText(), std::wstring(), true, true, getSelectedPrecedence());
  if (result != Result::CallPlaced) {
    showDialResult(result);
    return;
  }
  newCallMode_ = false;
  setNewCallBoxText(std::wstring());
  updateVisbleContainers();
}

bool CallDock::isVideoEnabled() {
  const Data::VideoPrefs& video = Data::PreferencesManager::instance().getVideoPrefs();
  // Video can be started from here only for a number in the box, so a docked call rules it out
  // unless a new call has been begun. Receive-only counts as no video, since nothing would be
  // sent.
  return (dockedCalls_.empty() || newCallMode_) && !isNewCallNumberEditEmpty() && video.isVideoEnabled() &&
         !video.getReceiveOnly() && !Data::TelvoxModeManager::instance().isConverged();
}

// An empty result means there is no address to use, and the message and file buttons then do
// nothing. The active call comes first; the box counts only in new-call mode or without such a
// call.
std::wstring CallDock::getMultimediaAddressForCurrentContact() {
  IDockedCall* active = getActiveDockableCall();
  if (!newCallMode_ && active != nullptr) {
    Controller::CallController* call = active->getCallController();
    if (call == nullptr) return std::wstring();
    const Net::RemotePartyInfo party = call->getRemotePartyInfo();
    std::wstring result;
    const FullSipAddress im = party.getSipAddressForIM();
    // A telephone party or a tel address cannot take messages, so the result stays empty here. The
    // callable URL then steps in only if the configuration allows that fallback.
    if (!party.isToPSTNParty() && im.getProtocol() != SipProtocol::Tel) result = im.getFullSipAddress();
    if (result.empty() && Data::KeswinIni::instance().callableUrlFallback())
      result = addSipUrlScheme(party.getCallableURL(), party.getCallableURLProtocol());
    return result;
  }
  // A typed tel address yields an empty string, while other text is returned as it stands.
  if (!isNewCallNumberEditEmpty() && !isNewCallNumberContainTelURI()) return getNewCallBoxText();
  return std::wstring();
}

void CallDock::onIMButton() {
  const std::wstring address = getMultimediaAddressForCurrentContact();
  if (!address.empty() && controller_ != nullptr) controller_->makeInstantMessage(address);
}

void CallDock::onSendFileButton() {
  const std::wstring address = getMultimediaAddressForCurrentContact();
  if (!address.empty() && controller_ != nullptr) controller_->transferFile(address);
}

void CallDock::onNewCall() {
  // The mode is set first, so that the steps below treat the box as the target even while a call
  // is active.
  newCallMode_ = true;
  setNewCallBoxText(std::wstring());
  updateVisbleContainers();
  bringDockToUser();
  if (dialCombo_.GetSafeHwnd() != nullptr) dialCombo_.updateNewCallList(false);
  refreshControls();
}

// ---- The dial pad ----

void CallDock::onDialPadButton() { showDialpad(); }

void CallDock::onDialPadExitButton() { dialPadPopup_.unpopup(); }

void CallDock::onDialPadButtons(UINT id) {
  CRect pad;
  dialPadPopup_.GetWindowRect(&pad);
  // The pad is popped up only when it has a size on the screen.
  if (pad.Width() > 0 && pad.Height() > 0) dialPadPopup_.popup();
  // The flag covers both steps: the echo in the pad's own field and the forwarding, during which
  // the call may report the same key back to onVRQNotify().
  dialPadKeyInProgress_ = true;
  processKeyPadEvent(id, dialPadEdit_.GetSafeHwnd(), true, false);
  updateNewCallNumber(id, true);
  dialPadKeyInProgress_ = false;
  refreshControls();
}

// In new-call mode or without an active client the key goes into the box, whatever forward says.
// With a call active it is sent on only if forward is true; false marks a key that came from the
// call itself.
void CallDock::updateNewCallNumber(UINT keyId, bool forward) {
  IDockClient* active = activeDockClient_;
  if (active == nullptr || newCallMode_) {
    processKeyPadEvent(keyId, newCallBox().GetSafeHwnd(), false, true);
    return;
  }
  // The docked call hands the key on to its call panel.
  if (forward) ::SendMessage(windowOf(active), WM_COMMAND, MAKEWPARAM(keyId, 0), 0);
}

void CallDock::onToggleKeypad() {
  // The button takes the opposite of the present position, so the position must be read before
  // toggle() changes it.
  keypadButton_.setChecked(!keypadFlyout_.isAtPositionB());
  keypadFlyout_.toggle();
}

void CallDock::onToggleCallList() {
  showCallsButton_.setChecked(!callsFlyout_.isAtPositionB());
  callsFlyout_.toggle();
}

// ---- Button states ----

void CallDock::refreshControls() {
  // This can be called before the controls exist; the message button's window stands for all of
  // them.
  if (controller_ == nullptr || imButton_.GetSafeHwnd() == nullptr) return;
  const bool empty = isNewCallNumberEditEmpty();
  const bool tel = !empty && isNewCallNumberContainTelURI();
  const bool conference = isActiveCallConference();
  const bool callShown = !newCallMode_ && getActiveDockableCall() != nullptr;
  // With "tel:123" typed and no call, multimedia is false but video below is true, as video asks
  // only for text or a shown call. A selected conference switches multimedia off in either case.
  const bool multimedia = !conference && ((!empty && !tel) || callShown);
  imButton_.EnableWindow(multimedia);
  sendFileButton_.EnableWindow(multimedia);
  const bool video = !empty || callShown;
  videoButton_.EnableWindow(video);
  // The call's own preview button goes with a running camera.
  IDockedCall* active = getActiveDockableCall();
  if (video && active != nullptr) {
    // Both conditions are needed: if neither start nor stop is active, no camera counts as running
    // and the preview button is hidden.
    const bool running = !active->getCallViewStartCameraActive() && active->getCallViewStopCameraActive();
    active->showHideVideoPreviewButton(running ? SW_SHOW : SW_HIDE);
  }
  const bool withParty = !empty || getActiveDockableCall() != nullptr;
  // The first four services work without a partner; clipboard, web page and whiteboard count only
  // when there is a number or an active call to share with.
  const bool more = controller_->instantMessageAllowed() || controller_->smsAllowed() ||
                    controller_->chatSessionAllowed() || controller_->retrieveWithIdAllowed() ||
                    (withParty && (controller_->sendClipBoardAllowed() || controller_->sendWebPageAllowed() ||
                                   controller_->shareWhiteboardAllowed()));
  moreButton_.EnableWindow(more);
}

void CallDock::onVideoPrefsChanged() {
  if (controller_ == nullptr || videoButton_.GetSafeHwnd() == nullptr) return;
  const bool video =
      controller_->videoAllowed() && Data::PreferencesManager::instance().getVideoPrefs().isVideoEnabled();
  collapseIf(videoButton_, !video);
}

// Applies what the service allows, whereas refreshControls() follows what the dock shows at the
// moment. It therefore runs after the permissions are applied.
void CallDock::refreshControlsAvailability() {
  if (controller_ == nullptr || imButton_.GetSafeHwnd() == nullptr) return;
  const bool softPhone = controller_->softPhoneAllowed();
  dialPadButton_.enable(softPhone);
  dialButton_.ShowWindow(softPhone ? SW_SHOW : SW_HIDE);
  imButton_.enable(controller_->instantMessageAllowed());
  sendFileButton_.enable(controller_->sendFileAllowed());
  if (controller_->callPickupAllowed()) {
    callPickupButton_.enable(true);
  } else {
    // Losing the pickup permission also empties the group list and closes its panel, so no stale
    // groups stay on view.
    callPickupButton_.disable();
    pickupGroupList_.clear();
    updateCallDockSize(kPickupGroupPanel, false);
  }
  updatePickupListButton();
  // No partner is asked for here: one allowed service is enough to offer the button, and
  // refreshControls() decides whether it can be pressed now.
  moreButton_.enable(controller_->instantMessageAllowed() || controller_->smsAllowed() ||
                     controller_->chatSessionAllowed() || controller_->retrieveWithIdAllowed() ||
                     controller_->sendClipBoardAllowed() || controller_->sendWebPageAllowed() ||
                     controller_->shareWhiteboardAllowed());
  bool precedenceRow = false;
  rebuildPrecedenceCombo(precedenceRow);
  onVideoPrefsChanged();
  refreshControls();
  updateCallDockSize(kPrecedenceRow, precedenceRow);
}

}  // namespace UI
}  // namespace VRQ
