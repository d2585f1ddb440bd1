/*
 * Decides what the call dock may offer and carries out what the user picks there. The feature
 * checks read the enabled-feature mask, the service package and the Telvox mode afresh on each
 * call, so a change only requires the view to refresh its controls. Commands for an existing call
 * are sent as window messages to that call's row, which does the work. New sessions go through the
 * buddy list services, MakeSessionUtils or the network library, mostly after the matching check
 * has been repeated. The controller listens for feature and pickup changes from construction to
 * destruction, and close() ends its life.
 */
#include "Controller/Calls/CallDockController.h"

#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

using Package = Data::ServicePackage;


// The voice service: it also governs the audio pages of the preferences.
bool voiceFlag(const Package& pack) { return pack.haveSoftphone(); }
// Video is offered when the service names the codecs it carries.
bool videoFlag(const Package& pack) { return !pack.getValue(L"VideoCodecs").empty(); }

// The values for which the general parking place is off.
bool generalParkingOff(int mode) { return mode == 1 || mode == 4; }

}  // namespace

// Registers this object with three sources that keep a pointer to it. Each registration needs its
// counterpart in the destructor, or the source would call into a deleted object.
CallDockController::CallDockController(const ClientData& data, ClientContext& context)
    : context_(context), data_(data) {
  VRQ_TRACE_FUNCTION();
  addEnabledFeaturesListener(this);
  data_.callPickup.addAdHocListener(this);
  data_.callPickup.addActiveGroupListener(this);
}

CallDockController::~CallDockController() {
  VRQ_TRACE_FUNCTION();
  removeEnabledFeaturesListener(this);
  data_.callPickup.removeAdhocListener(this);
  data_.callPickup.removeActiveGroupListener(this);
}

void CallDockController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void CallDockController::viewDetached() { VRQ_TRACE_FUNCTION(); }

// The view goes first, while its controller still exists, then the registration, then the object
// itself. The controller must have been created with new, and neither this method after the delete
// nor its caller afterwards may touch it.
void CallDockController::close() {
  VRQ_TRACE_FUNCTION();
  context_.buddyList().destroyView(kCallDockView);
  context_.buddyList().removeController(kCallDockView);
  delete this;
}

// Brings the pickup information up to date as soon as the dock is in place, instead of waiting for
// the next change to be reported.
void CallDockController::viewDocked() {
  if (callPickupAllowed()) onGroupCallPickupInfoUpdated();
}

// No check result is stored in this class, so asking the view to query the checks again is enough.
// Features can change while no view is attached, hence the null test.
void CallDockController::onEnabledFeaturesChanged() {
  if (view_ != nullptr) view_->refreshControlsAvailability();
}

void CallDockController::startNewCall(bool conference) {
  VRQ_TRACE_FUNCTION_ARGS("conference=" << conference);
  // Remembered even without a dock: the next call from the box carries it.
  newCallForConference_ = conference;
  if (view_ == nullptr) {
    VRQ_TRACE_ERROR("startNewCall without a call dock");
    return;
  }
  view_->onNewCall();
}

// ---- Feature checks ----

bool CallDockController::instantMessageAllowed() { return (getEnabledFeatures() & Package::InstantMessaging) != 0; }
// Each of these checks tests a single bit of the current mask. They decide whether a control or
// menu entry is offered and are asked again when the action runs.
bool CallDockController::chatSessionAllowed() { return (getEnabledFeatures() & Package::Chat) != 0; }
bool CallDockController::sendFileAllowed() { return (getEnabledFeatures() & Package::SendFile) != 0; }
bool CallDockController::shareWhiteboardAllowed() { return (getEnabledFeatures() & Package::ShareWhiteboard) != 0; }
bool CallDockController::sendClipBoardAllowed() { return (getEnabledFeatures() & Package::TransferClipboard) != 0; }
bool CallDockController::sendWebPageAllowed() { return (getEnabledFeatures() & Package::SendWebPage) != 0; }
bool CallDockController::launchMeetMeAllowed() { return (getEnabledFeatures() & Package::MeetMe) != 0; }
bool CallDockController::smsAllowed() { return (getEnabledFeatures() & Package::Sms) != 0; }
bool CallDockController::softPhoneAllowed() { return (getEnabledFeatures() & Package::Calls) != 0; }

// Until the service package has arrived nothing that it grants is allowed.
// The pickup kinds are the package's values as provisioning stores them.
bool CallDockController::callPickupAllowed() {
  // The package is fetched once into a local, so the null test and the query see the same one even
  // if provisioning replaces it in between. The other package checks follow the same pattern.
  const auto pack = data_.provisioning.getServicePackage();
  return pack && pack->hasFeature(Package::CallPickup);
}
bool CallDockController::groupCallPickupAllowed() {
  const auto pack = data_.provisioning.getServicePackage();
  return pack && pack->groupCallPickupAllowed();
}
bool CallDockController::directedCallPickupAllowed() {
  const auto pack = data_.provisioning.getServicePackage();
  return pack && pack->directedCallPickupAllowed();
}
bool CallDockController::targetedCallPickupAllowed() {
  const auto pack = data_.provisioning.getServicePackage();
  return pack && pack->targetedCallPickupAllowed();
}
// Retrieving by id needs call park in the package, a general parking place, a Telvox mode other
// than 2 and the voice service. A parkService() of 1 or 4 refuses it even when the CallPark
// feature is granted.
bool CallDockController::retrieveWithIdAllowed() {
  const auto pack = data_.provisioning.getServicePackage();
  return pack && pack->hasFeature(Package::CallPark) && !generalParkingOff(pack->parkService()) &&
         data_.modes.getTelvoxMode() != 2 && voiceFlag(*pack);
}
// Video needs both a non-empty codec list and the voice service, and is off in Telvox modes 2 and
// 3 whatever the package grants.
bool CallDockController::videoAllowed() {
  const int mode = data_.modes.getTelvoxMode();
  const auto pack = data_.provisioning.getServicePackage();
  return mode != 2 && mode != 3 && pack && videoFlag(*pack) && voiceFlag(*pack);
}

// ---- Call commands ----

void CallDockController::sendCallCommand(HWND callView, int command) {
  // The row's window may have been destroyed while its menu was open, so the handle is tested
  // before use. SendMessage returns only after the view has handled the command. With lParam 0 and
  // a command id below 65536, it arrives like a menu choice, with no control handle and a
  // notification code of 0.
  if (callView == nullptr || !::IsWindow(callView)) return;
  ::SendMessage(callView, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The menu actions send the ids of the row's own buttons, so a choice in the menu and a click on
// the row reach the same handler in the view.
void CallDockController::onAnswerCommand(HWND callView) { sendCallCommand(callView, Id::callViewAnswerButton); }
void CallDockController::onIgnoreCommand(HWND callView) { sendCallCommand(callView, Id::callViewIgnoreButton); }
void CallDockController::onDeclineCommand(HWND callView, bool withReason) {
  sendCallCommand(callView, withReason ? kDeclineWithReasonCommand : kDeclineCommand);
}
void CallDockController::onRedirectCommand(HWND callView) { sendCallCommand(callView, Id::callViewRedirectButton); }
void CallDockController::onToggleHold(HWND callView) { sendCallCommand(callView, Id::callViewHoldButton); }
void CallDockController::onMuteCommand(HWND callView) { sendCallCommand(callView, Id::callViewMuteButton); }
void CallDockController::onAudioCommand(HWND callView) { sendCallCommand(callView, Id::callViewAudioSettingsButton); }
void CallDockController::onParkCallCommand(HWND callView) { sendCallCommand(callView, Id::callViewParkCallButton); }
void CallDockController::onAnswerPickupCommand(HWND callView) {
  sendCallCommand(callView, Id::callViewPickupAnswerButton);
}
void CallDockController::onIgnorePickupcallCommand(HWND callView) {
  sendCallCommand(callView, Id::callViewPickupIgnoreButton);
}

// ---- Session starts ----

void CallDockController::showView(unsigned long viewId) {
  // viewId names the kind of view, while id is the one created. Creation can fail, for which
  // kNoView stands, and then there is nothing to show.
  const unsigned long id = context_.buddyList().createView(viewId, nullptr);
  if (id != BuddyListServices::kNoView) context_.buddyList().showView(id, UI::IManagedView::SHOW);
}

// Places a call with the conference mark left by startNewCall. A refusal for lack of the calls
// feature also returns CallPlaced, so the caller cannot tell it from the result; only the trace
// shows it.
int CallDockController::makePhoneCall(const std::wstring& address, const std::wstring& subject, bool video,
                                      bool autoHold, const Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS(L"conference=" << newCallForConference_);
  if (!softPhoneAllowed()) {
    VRQ_TRACE_ERROR("makePhoneCall refused: calls are not enabled");
    return MakeSessionUtils::CallPlaced;
  }
  return MakeSessionUtils(context_.makeSession())
      .makePhoneCall(FullSipAddress(address), subject, video, autoHold, std::wstring(), this, priority,
                     newCallForConference_, 0);
}

// This and the methods below repeat the check made when the menu was built, because the feature
// may have been withdrawn since then.
void CallDockController::makeInstantMessage(const std::wstring& address) {
  if (instantMessageAllowed()) context_.buddyList().makeInstantMessage(address);
}
void CallDockController::transferFile(const std::wstring& address) {
  if (sendFileAllowed()) context_.buddyList().transferFile(address);
}
void CallDockController::shareWhiteBoard(const std::wstring& address) {
  if (shareWhiteboardAllowed()) context_.buddyList().shareWhiteBoard(address);
}
void CallDockController::sendClipboard(const std::wstring& address) {
  if (sendClipBoardAllowed()) context_.buddyList().transferClipboard(address);
}
void CallDockController::sendWebPage(const std::wstring& address) {
  if (sendWebPageAllowed()) context_.buddyList().sendWebPage(address);
}
void CallDockController::broadcastIM() {
  if (instantMessageAllowed()) showView(kBroadcastIMView);
}

void CallDockController::chatSession() {
  if (!chatSessionAllowed()) return;
  const auto pack = data_.provisioning.getServicePackage();
  // Chat rooms are refused to users with privacy enabled, who are told so in a box. Without a
  // package this test is skipped and the feature bit alone decides.
  if (pack && pack->isPrivacyEnabled()) {
    context_.buddyList().messageBox(this, L"CHAT_ANONYMOUS_ERROR", L"CHAT_ANONYMOUS_ERROR_TITLE", 0, 3);
    return;
  }
  showView(kSelectChatroomView);
}

void CallDockController::sendSMS() {
  if (!smsAllowed()) return;
  // The sender number is tested before the window limit, so a user who fails both is told about
  // the missing number, which opening fewer windows would not cure.
  if (data_.prefs.getSmsPrefs().getSenderDns().empty()) {
    context_.buddyList().messageBox(nullptr, L"PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG", L"SMS_WINDOW_TITLE", 0, 0);
    return;
  }
  if (context_.buddyList().canOpenMoreSmsWindows())
    showView(kSmsView);
  else
    context_.buddyList().messageBox(nullptr, L"SMS_WINDOW_TOOMANYOPENWINDOWS_TEXT", L"SMS_WINDOW_TITLE", 0, 0);
}

void CallDockController::launchMeetMeConf() {
  if (launchMeetMeAllowed()) MakeSessionUtils(context_.makeSession()).launchMeetMeConf(this);
}

void CallDockController::displayParkedCallDialog() {
  if (!retrieveWithIdAllowed()) return;
  SingleEditRequest record;  // empty, no length limit
  // The dialog writes the typed id into record, which can live on the stack because the dialog is
  // modal. A result of 0 means the user confirmed; anything else discards the text.
  if (context_.buddyList().showModalDialog(kRetrieveParkedCallDialog, this, &record) == 0)
    retrieveParkedCallWithId(record.text);
}

void CallDockController::retrieveParkedCallWithId(const std::wstring& id) {
  VRQ_TRACE_FUNCTION_ARGS(L"id=" << id);
  // Asked again because the dialog may have been open for a while, and because this method can
  // also be called without it.
  if (!retrieveWithIdAllowed()) return;
  Data::PreferencesManager& prefs = data_.prefs;
  Net::NewCallParams params;
  // High-bandwidth codecs on a fast connection only.
  params.quality = prefs.getConnectionPrefs().getConnectionSpeed() == Data::ConnectionSpeed::High ? 0 : 1;
  params.callerIdBlocked = prefs.getUserSettings().getCallerIdBlocking();
  params.video = prefs.getVideoPrefs().getAutoTransmit();
  // A network library set on this object takes precedence over the shared instance. Both can be
  // missing, in which case the retrieval is dropped with a trace.
  Net::INetwork* network = network_ != nullptr ? network_ : Net::INetwork::instance();
  if (network == nullptr) {
    VRQ_TRACE_ERROR("retrieveParkedCallWithId without a network library");
    return;
  }
  network->retrieveCallWithToken(id, params);
}

void CallDockController::onDirectoryCommand() { showView(kDirectoryView); }
void CallDockController::onCallLogsCommand() { showView(kCallLogsView); }

}  // namespace Controller
}  // namespace VRQ
