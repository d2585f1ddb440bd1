// Emergency mode, the desk phone, parked and picked-up calls, the forwarded
// call's reminder and the software update's questions.

#include "Controller/MainWindow/DeskPhoneType.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr int kPhoneConnectionLost = 5;

}  // namespace

// Silences the client for the emergency by turning do-not-disturb on. The user's own setting has
// to be read before it is overwritten, because onEmergencyModeDeactivated restores it from
// savedDoNotDisturb_.
void MainWindowController::onEmergencyModeActivated(unsigned long viewId) {
  VRQ_TRACE(DbgMsg::EntryId, "viewId=" + std::to_string(viewId));
  emergencyMode_ = true;
  Data::UserSettings& user = prefs_.getUserSettings();
  savedDoNotDisturb_ = user.getDoNotDisturb();
  user.setDoNotDisturb(true);
  views_.disableAllViews(viewId);
}

void MainWindowController::onEmergencyModeDeactivated() {
  VRQ_TRACE_FUNCTION();
  // A deactivation without a matching activation must stop here, or it would overwrite the user's
  // do-not-disturb setting with an old saved value.
  if (!emergencyMode_) {
    VRQ_TRACE_ERROR("Trying to deactivate emergency mode but we're not in emergency mode!");
    return;
  }
  emergencyMode_ = false;
  views_.enableAllViews();
  prefs_.getUserSettings().setDoNotDisturb(savedDoNotDisturb_);
}

void MainWindowController::checkAndDoEmergencyWarning() {
  VRQ_TRACE_FUNCTION();
  Data::UserIntfPrefs& userIntf = prefs_.getUserIntfPrefs();
  if (userIntf.getDontWarnAboutEmergencyValue()) return;
  // The keys are used against their names: the "caption" is the body.
  if (views_.askBox(L"E911_DISCLAIMER_CAPTION", L"E911_DISCLAIMER_MESSAGE", 0, 0, L"E911_WARNING_DLG_DONTSHOW", 0).checked)
    userIntf.setDontWarnAboutEmergency(true);
}

// The message box is for the SIP desk phone alone, but the state change is passed on for every
// phone type.
void MainWindowController::onPhoneConnectionLost() {
  VRQ_TRACE_FUNCTION();
  if (prefs_.getk700xPrefs().getPhoneType() == kSipDeskPhone)
    views_.infoBox(L"PELLINET_CONNECTFAILED_MSG", L"PELLINET_CONNECTFAILED_CAPTION", 3, 0);
  onPhoneStateChanged(kPhoneConnectionLost);
}

// The instance appears only in the log; the user gets a general message without it.
void MainWindowController::onPhoneControlFailed(const std::wstring& instance) {
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "MainWindowController::onPhoneControlFailed - sip instance no longer valid: " + toUtf8(instance));
  views_.messageBox(L"PREFERENCES_K700X_INSTANCENOTAVAILABLEMSG", L"PREFERENCES_K700X_INSTANCENOTAVAILABLEERR", 0, 0);
}

// The text matters only on failure. A successful transfer closes without a message.
void MainWindowController::onParkedCallTransferResult(bool succeeded, const std::wstring& text) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("ParkedCallTransfer succeeded:") + (succeeded ? "1" : "0"));
  if (succeeded) return;
  views_.infoBox(text, L"CALLVIEW_TRANSFER_FAILED_TITLE", 3, 0);
}

void MainWindowController::retrieveParkedCallWithId() {
  VRQ_TRACE_FUNCTION();
  // The one-line dialog reads and fills its request record.
  SingleEditRequest record;
  // The dialog works on the local record through this pointer, so the record has to live until the
  // modal call returns. Any result but 0 drops the request, and no call is retrieved.
  if (views_.showModalDialog(IControllerViews::Id::retrieveParkedCallDialogID, &record) != 0) return;
  retrieveParkedCallWithId(record.text);
}

// Retrieves the call by its token with the preferences as they stand now, so a change made while
// the call was parked takes effect.
void MainWindowController::retrieveParkedCallWithId(const std::wstring& parkedCallId) {
  VRQ_TRACE(DbgMsg::EntryId, "parkedCallId=" + toUtf8(parkedCallId));
  VRQ::Net::NewCallParams params;
  // Every connection speed other than High gives quality 1; only High gives 0.
  params.quality = prefs_.getConnectionPrefs().getConnectionSpeed() != Data::ConnectionSpeed::High ? 1 : 0;
  params.callerIdBlocked = prefs_.getUserSettings().getCallerIdBlocking();
  params.video = prefs_.getVideoPrefs().getAutoTransmit();
  net_.retrieveCallWithToken(parkedCallId, params);
}

void MainWindowController::onAdHocCallPickupInfoAvailable(const std::vector<Data::CallPickupEntry>& entries,
                                                          const std::wstring& pickupGroup, bool directed) {
  VRQ_TRACE(DbgMsg::EntryId,
            "entries=" + std::to_string(entries.size()) + " directed=" + std::string(directed ? "1" : "0"));
  // Both kinds carry the same entries and group; the flag only chooses which method of the
  // handlers is called.
  if (directed) {
    adHocPickupInfoUpdatedHandlers_.callHandlers(&IAdHocPickupInfoUpdatedHandler::handleDirectedPickupCallInfoUpdated,
                                                 entries, pickupGroup);
  } else {
    adHocPickupInfoUpdatedHandlers_.callHandlers(&IAdHocPickupInfoUpdatedHandler::handleTargetedPickupCallInfoUpdated,
                                                 entries, pickupGroup);
  }
}

// Plays the reminder ring for a forwarded call unless one of the checks below forbids it. Nothing
// is shown, and the call itself is not touched.
void MainWindowController::onCallForwarded() {
  VRQ_TRACE_FUNCTION();
  // The callback is optional. Without it the other calls are not considered, and the preferences
  // alone decide.
  if (services_.sessionCallStates) {
    // A call that rings or is being set up already has the user's ear.
    for (int state : services_.sessionCallStates()) {
      // One such call is enough: with states 4 and 2 the second one stops the reminder.
      if (state == 1 || state == 2) return;
    }
  }
  const Data::AudioPrefs& audio = prefs_.getAudioPrefs();
  // Both switches must be on: the reminder's own and the one for call sounds in general.
  if (!audio.getReminderRingState() || !audio.getCallSoundsEnabled()) return;
  // Do-not-disturb silences the reminder only in reduced mode; otherwise the ring plays in spite
  // of it.
  if (settings_.commandIni().reducedMode && prefs_.getUserSettings().getDoNotDisturb()) return;
  audio.getReminderRingSound().play(false);
}

void MainWindowController::onCriticalDownload() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(L"ASU_CRITICALDOWNLOAD", L"ASU_SOFTWAREUPDATE", 0, 0);
}

// The question is queued instead of asked here, so the caller does not wait until the user has
// answered.
void MainWindowController::onConfirmDownload() {
  VRQ_TRACE_FUNCTION();
  services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::onConfirmDownloadImpl), 5);
}

void MainWindowController::onConfirmDownloadImpl() {
  VRQ_TRACE_FUNCTION();
  Data::ASUManager& asu = *data_.asu;
  const bool stopChecking = asu.isStopCheckingEnabled();
  // Confirmed silently: the update side is not answered from here.
  if (keswinIni().getConfirmUpdatesSilently()) return;
  const IControllerViews::BoxAnswer answer =
      views_.askBox(L"ASU_CONFIRMDOWNLOAD", L"ASU_SOFTWAREUPDATE", 2, 2, L"ASU_STOPCHECKING", 0, stopChecking);
  // Result 2 is the confirming answer, as in exit(); any other counts as a refusal. The check box
  // is passed on in both cases, so a user can decline this download and stop further checks in one
  // step.
  asu.downloadConfirmed(answer.result == 2, answer.checked);
}

}  // namespace Controller
}  // namespace VRQ
