// The call controller's end of a call: hang-up and release, the network
// library's hang-up event with its reason, the failure of an outgoing call,
// and the delayed final hang-up after a time-out or a failure.

#include <cwctype>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

// Ends a call with two handles: callHandler_ for the live call and hungUpCall_ for one that has
// ended but is not yet released. A hang-up request goes to the network library, or straight to
// onHangUp when no handle is left. onHangUp moves the handle, takes sound, text and closing rule
// from a table, and fires CS_Ended before it finishes, defers or waits ten seconds. A failed
// outgoing call keeps its handle and starts the same timer, which leads back through hangUp.
// onCallDone releases the kept handle last.
struct HangUpRow {
  int sound;  // -1 none
  bool loop;
  // An empty key means no status text, and onHangUp then skips the lookup.
  const wchar_t* key;
  bool endTime;
  // 0 leaves closeAllowed_ as it was; it does not clear it.
  int closeAllowed;  // 0 no, 1 yes, 2 when the call was for an assisted user
};

// An unlisted reason gets a silent row with no text, so the call still runs through the whole of
// onHangUp.
HangUpRow hangUpRow(int reason) {
  using S = CallServices;
  switch (reason) {
    case Net::ICallEventListener::HUR_Timeout: return {S::SoundBusy, true, L"INSESSION_STATUS_TIMEOUT", false, 0};
    case Net::ICallEventListener::HUR_Cancel:
    case Net::ICallEventListener::HUR_Pickedup:
      return {S::SoundCallDone, false, L"INSESSION_STATUS_FINISHED", false, 0};
    case Net::ICallEventListener::HUR_LocalCancel: return {-1, false, L"INSESSION_STATUS_REQUESTTERMINATED", false, 0};
    case Net::ICallEventListener::HUR_Bye: return {S::SoundCallDone, false, L"INSESSION_STATUS_FINISHED", true, 2};
    case Net::ICallEventListener::HUR_LocalBye: return {-1, false, L"INSESSION_STATUS_FINISHED", true, 0};
    case Net::ICallEventListener::HUR_LocalDeclined:
    case Net::ICallEventListener::HUR_Ignored: return {-1, false, L"INSESSION_STATUS_FINISHED", false, 0};
    case Net::ICallEventListener::HUR_MediaError: return {-1, false, L"INSESSION_STATUS_MEDIAERROR", false, 0};
    case Net::ICallEventListener::HUR_Retrieved: return {-1, false, L"INSESSION_STATUS_RETRIEVED", false, 1};
    case Net::ICallEventListener::HUR_Transferred: return {-1, false, L"INSESSION_STATUS_TRANSFERRED", true, 1};
    case Net::ICallEventListener::HUR_ConvergedByeBeforeNotify:
      return {S::SoundCallDone, false, L"INSESSION_STATUS_FINISHED", false, 2};
    case Net::ICallEventListener::HUR_SessionExpires:
      return {-1, false, L"INSESSION_STATUS_SESSION_EXPIRES", false, 0};
    default: return {-1, false, L"", false, 0};
  }
}

// The failure reasons' texts; true in `busy` plays the busy tone, true in
// `comment` lets the far end's comment stand in for the text.
struct FailureRow {
  bool busy;
  const wchar_t* key;
  bool comment;
};

// The reason is the index into the table, so the order of the rows is the mapping: reason 7 gives
// USERBUSY with the comment allowed. A new row goes at the end, and the bound of 20 moves with it.
FailureRow failureRow(int reason) {
  static const FailureRow rows[] = {
      {true, L"INSESSION_STATUS_TIMEOUT", false},
      {true, L"INSESSION_STATUS_DECLINED", true},
      {true, L"INSESSION_STATUS_INVALIDUSER", false},
      {true, L"INSESSION_STATUS_INVALIDDOMAIN", false},
      {true, L"INSESSION_STATUS_UNAVAILLABLE", true},
      {true, L"INSESSION_STATUS_ERROR", false},
      {true, L"INSESSION_STATUS_AUTHERROR", false},
      {true, L"INSESSION_STATUS_USERBUSY", true},
      {true, L"INSESSION_STATUS_REQUESTTERMINATED", false},
      {true, L"INSESSION_STATUS_SERVER_INTERNAL_ERROR", false},
      {true, L"INSESSION_STATUS_SERVICE_UNAVAILABLE", false},
      {true, L"INSESSION_STATUS_ERROR", false},
      {false, L"INSESSION_STATUS_CALLPARK_ERROR_TITLE", false},
      {false, L"INSESSION_STATUS_REQUESTTERMINATED", false},
      {true, L"INSESSION_STATUS_FORBIDDEN", false},
      {true, L"INSESSION_STATUS_BUSY_EVERYWHERE", false},
      {false, L"REDIRECTERROR_TITLE", false},
      {false, L"", false},
      {true, L"INSESSION_STATUS_NOTACCEPTABLEHERE", false},
      {true, L"INSESSION_STATUS_UNSUPPORTEDMEDIA", false},
      {false, L"INSESSION_STATUS_ACTIVECALLPRESENT", false},
  };
  // An unknown reason still plays the busy tone, but shows no text.
  if (reason < 0 || reason > 20) return {true, L"", false};
  return rows[reason];
}

bool equalsIgnoringCase(const std::wstring& a, const std::wstring& b) {
  // Equal lengths are settled first, so the loop can index b by the size of a.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

}  // namespace

// With no handle the end is played out locally as HUR_Cancel. This is the path after a time-out:
// onHangUp has already cleared callHandler_, so the timer's hangUp comes here and brings the
// CS_Done that was held back.
void CallController::hangUp() {
  if (callHandler_ != nullptr) {
    network().callHandler_Hangup(callHandler_);
  } else {
    onHangUp(HUR_Cancel);
  }
}

void CallController::releaseCall() {
  if (callHandler_ != nullptr) {
    network().callHandler_ReleaseCall(callHandler_);
  } else {
    onHangUp(HUR_Cancel);
  }
}

void CallController::onHangUpTimer() {
  // The timer has fired, so its pointer is dropped before hangUp can reach the cancelTimer in
  // onHangUp.
  hangUpTimer_ = nullptr;
  hangUp();
}

// Clearing the pointer after the release makes a repeated report do nothing.
void CallController::onCallDone() {
  VRQ_TRACE_FUNCTION();
  if (hungUpCall_ == nullptr) return;
  network().callHandler_Release(hungUpCall_);
  hungUpCall_ = nullptr;
}

void CallController::onHangUp(int reason) {
  // The flag swallows one hang-up event and is then used up; the next one is handled in full.
  if (pickupEnded_) {
    pickupEnded_ = false;
    VRQ_TRACE(DbgMsg::EntryId, "hang-up of a failed takeover: ended already");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, std::string("CALL HUNG UP WITH REASON: ") + hangUpReasonToString(reason));
  services_->stopSound();
  // The handle is moved before any status is fired, so listeners already find no live call. An
  // older handle still waiting is released first, as overwriting it would lose the last pointer to
  // it.
  if (callHandler_ != nullptr) {
    if (hungUpCall_ != nullptr) network().callHandler_Release(hungUpCall_);
    hungUpCall_ = callHandler_;
    callHandler_ = nullptr;
  }
  if (preemptionHandler_ != nullptr) endedByPreemption_ = true;
  onMuted(false);
  // A timer left by onOutgoingCallFailed would otherwise hang up a second time.
  cancelTimer(hangUpTimer_);
  const HangUpRow row = hangUpRow(reason);
  if (reason == HUR_Pickedup) services_->setCallPickedup(callInfo_.callLogId);
  if (row.sound >= 0) services_->playSound(static_cast<CallServices::Sound>(row.sound), row.loop, false);
  if (row.closeAllowed == 1 || (row.closeAllowed == 2 && callInfo_.forAssistedUser)) closeAllowed_ = true;
  if (relatedCallHandler_ != nullptr) {
    network().callHandler_Release(relatedCallHandler_);
    relatedCallHandler_ = nullptr;
    closeAllowed_ = true;
  }
  services_->setCallEndTime(callInfo_.callLogId, logReceived(), row.endTime);
  statusText_ = *row.key != 0 ? services_->text(row.key) : std::wstring();
  fireCallStatusChanged(CS_Ended);
  // Every reason but a time-out finishes at once, unless a modal dialog is open: then the dialogs
  // are aborted and CS_Done is left to endStatusDeferred_. HUR_Bye with a dialog open thus fires
  // only CS_Ended here.
  if (reason != HUR_Timeout) {
    if (modalDialogOpen_) {
      services_->abortModalDialogs(owner_);
      endStatusDeferred_ = true;
    } else {
      fireCallStatusChanged(CS_Done);
    }
  } else {
    hangUpTimer_ = schedule(&CallController::onHangUpTimer, 10000);
    fireCallStatusChanged(CS_EndedAwaitingClose);
  }
  if (emergencyCall_) {
    emergencyCall_ = false;
    services_->sessions().deactivateEmergencyMode();
  }
  // The text is meant for the events fired above and must not carry over into later ones.
  statusText_.clear();
  refreshCallSessions();
  if (preemptionHandler_ != nullptr) {
    // A time-out has fired CS_EndedAwaitingClose but not CS_Done, so CS_Done is fired now and the
    // waiting call need not sit out the ten seconds. A deferred end is left alone.
    if (callStatus_ != CS_Done && !endStatusDeferred_) fireCallStatusChanged(CS_Done);
    // The waiting precedence call is routed from inside this call: forget
    // the handler first.
    IPreemptionHandler* handler = preemptionHandler_;
    preemptionHandler_ = nullptr;
    handler->onPreempted();
  }
}

// Picks one status text, fires CS_OutgoingFailed and leaves the hang-up to the timer. The
// exception is a park retrieval refused with CP3, which can return early with the call kept.
void CallController::onOutgoingCallFailed(int reason, const std::wstring& phrase, const std::wstring& comment) {
  VRQ_TRACE(DbgMsg::EntryId, "reason=" + std::to_string(reason) + " reasonPhrase=" + toUtf8(phrase) +
                                 " userComment=" + toUtf8(comment));
  const bool telvox2 = services_->telvoxMode() == 2;
  services_->stopSound();
  if (relatedCallHandler_ != nullptr)
    services_->infoBox(formatString(services_->text(L"CALLVIEW_TRANSFER_FAILED_MSG"), phrase),
                       services_->text(L"CALLVIEW_TRANSFER_FAILED_TITLE"), 3, 0);
  const FailureRow row = failureRow(reason);
  if (row.busy) services_->playSound(CallServices::SoundBusy, true, false);
  std::wstring key = row.key;
  bool isKey = true;
  // The first match wins, so a far-end comment comes before the special cases. Reason 1 with the
  // comment "In a meeting" shows those words; with an empty comment it shows the DECLINED text.
  if (row.comment && !comment.empty()) {
    key = comment;
    isKey = false;
  } else if (reason == 14 && equalsIgnoringCase(phrase, L"Forbidden - Inactive Account")) {
    key = L"INSESSION_STATUS_FORBIDDEN_INACTIVE_ACCOUNT";
  } else if (reason == 5 && services_->callLogMissing()) {
    key = L"INSESSION_STATUS_CALL_LOG_NOT_EXIST";
  } else if (reason == 17) {
    // The table has no text for reason 17, so the phrase itself is shown, not looked up.
    key = phrase;
    isKey = false;
  } else if (reason == 13) {
    // The phrase goes into the box only; the status keeps the table's text.
    services_->infoBox(phrase, services_->text(L"REGISTRATION_PROBLEM_TITLE"), 3, 11);
  } else if (reason == 12 && !phrase.empty()) {
    // For reason 12 the phrase is a code that also completes a text key: "CP3" is logged with the
    // text of INSESSION_STATUS_CALLPARK_ERROR_CP3.
    const bool cp3 = equalsIgnoringCase(phrase, L"CP3");
    if (cp3) key = L"INSESSION_STATUS_CALLPARK_ANOTHER_RETRIEVE";
    if (cp3 && !telvox2) {
      // Retrieved elsewhere meanwhile: the window stays open, since closing
      // it would lose the call.
      closeAllowed_ = false;
      // onHoldCommand saves the parked status before it asks for the retrieval, so the views can
      // go back to it. The return below skips the end time and the hang-up timer.
      fireCallStatusChanged(previousCallStatus_);
      services_->infoBox(services_->text(L"INSESSION_STATUS_CALLPARK_ERROR_CP3"),
                         services_->text(L"INSESSION_STATUS_CALLPARK_ERROR_TITLE"), 1, 14);
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "Call park retrieval failed because it is being retrived remotely.  Keep the window open because "
                "the call cannot get retrieved if it is closed.");
      return;
    }
    closeAllowed_ = true;
    VRQ_TRACE(DbgMsg::AdvUserLogId,
              toUtf8(services_->text(L"INSESSION_STATUS_CALLPARK_ERROR_" + phrase)));
  }
  services_->setCallEndTime(callInfo_.callLogId, logReceived(), false);
  // Literal text is used as it stands, and an empty key is not looked up; reason 21 therefore ends
  // with an empty status text.
  statusText_ = isKey && !key.empty() ? services_->text(key) : key;
  fireCallStatusChanged(CS_OutgoingFailed);
  statusText_.clear();
  // The old timer is cancelled before its pointer is overwritten, so one hang-up stays pending and
  // the ten seconds start afresh.
  cancelTimer(hangUpTimer_);
  hangUpTimer_ = schedule(&CallController::onHangUpTimer, 10000);
}

}  // namespace Controller
}  // namespace VRQ
