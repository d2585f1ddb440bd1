// The call controller's transfers (direct, to voice mail, announced through
// a second call), their results, the remote side's request to transfer this
// party, and conferences through the service's bridge.
//
// References: every call handler put into conference or new-call parameters
// carries one reference of its own, which the network library gives back
// with the conference or the call. A handler that gets no reference never
// goes into the parameters, and parameters that are not sent give theirs
// back here.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/CallTrace.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Contacts/PartyName.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace Controller {

// Both ways into a conference fill their parameters here, so they differ only in fromCommand and
// in the calls. The list of calls is left alone: onConferenceCommand sends it as it is, while
// makeConference adds its handlers afterwards.
void CallController::fillConferenceParams(Net::ConferenceParams& params, bool fromCommand) {
  params.quality = preferredAudioQuality();
  params.videoOffered = services_->canOfferVideo();
  params.deskPhoneActive = services_->deskPhoneActive();
  params.callerIdBlocked = false;
  params.fromCommand = fromCommand;
  params.last = false;
}

// With fewer than two calls there is nothing to join, so the command opens a new call instead.
// From two calls on, the port limit decides: with 6 ports, 2 to 5 calls start a conference and 6
// calls bring up the box, because the comparison is strict.
void CallController::onConferenceCommand() {
  if (callCount_ < 2) {
    makeNewCall(1);
    return;
  }
  // A negative count stands for no service package. It has to be caught before the comparison
  // below, which would otherwise fail and show the user a box with a negative number of ports.
  const int ports = services_->conferencePorts();
  if (ports < 0) {
    VRQ_TRACE_ERROR("Assertion failed: pack != NULL (Service package shouldn't be null at this time)");
    return;
  }
  if (callCount_ < ports) {
    Net::ConferenceParams params;
    fillConferenceParams(params, true);
    network().startConference(params);
    return;
  }
  advLog("CallController::onConferenceCommand(): Total calls to join conference: " + std::to_string(callCount_) +
         " ; Max ports of conference: " + std::to_string(ports));
  services_->messageBox(owner_, services_->text(L"CALLVIEW_TOOMANYCONFPORT_MSG") + formatString(L" %d", ports),
                        services_->text(L"CALLVIEW_TOOMANYCONFPORT_TITLE"), 0, 3);
}

// Finds out whether some session still owns the handler by comparing pointers only. The handler
// itself is never dereferenced or passed to the network library, so the question can be asked of a
// pointer whose call may be gone. Sessions without a new-call listener are passed over.
bool CallController::isCallActive(Net::CallHandler* handler) {
  for (ISessionListener* session : services_->sessions().getAllSessions()) {
    INewCallListener* listener = session->getNewCallListener();
    if (listener != nullptr && listener->getCallHandler() == handler) return true;
  }
  return false;
}

// Joins this call with the given ones. Everything that can refuse the conference as a whole comes
// before the first reference is taken, so those early returns have nothing to give back.
void CallController::makeConference(const std::vector<Net::CallHandler*>& calls) {
  advLog("MAKING A CONFERENCE");
  if (calls.empty()) return;
  const int ports = services_->conferencePorts();
  if (ports < 0) {
    VRQ_TRACE_ERROR("Assertion failed: pack != NULL (Service package shouldn't be null at this time)");
    return;
  }
  // The one added is this call. The total comes from the list as handed in, before the loop below
  // filters it. Three calls make a total of 4, which is refused with 4 ports and accepted with 5,
  // the same strict limit as in onConferenceCommand.
  const int total = static_cast<int>(calls.size()) + 1;
  if (total >= ports) {
    advLog("CallController::makeConference: Total calls to join the conference: " + std::to_string(total) +
           " ; Max ports of conference: " + std::to_string(ports));
    // The box is queued instead of shown here, so this method returns without waiting for the
    // user. The action is bound to life_ because it runs later, when this controller may no longer
    // exist. Without a queue only the log entry above remains.
    if (ActionQueue* queue = services_->secondQueue())
      queue->push_back(bindToLife(life_, this, &CallController::onConferencePortExceeded, ports), 5);
    return;
  }
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("no callhandler available");
    return;
  }
  Net::ConferenceParams params;
  fillConferenceParams(params, false);
  // This call goes in first and takes its reference before it enters the list, as every other
  // handler does in the loop.
  network().callHandler_AddRef(callHandler_);
  params.calls.push_back(callHandler_);
  for (Net::CallHandler* handler : calls) {
    // This call is in the list already; a call no session owns any more
    // gets no reference and stays out.
    if (handler == callHandler_ || handler == nullptr || !isCallActive(handler)) continue;
    network().callHandler_AddRef(handler);
    params.calls.push_back(handler);
  }
  // A conference needs this call and at least one other. If the list held only null entries, ended
  // calls or this call itself, the size is still 1 and nothing is sent.
  if (params.calls.size() > 1) {
    network().startConference(params);
    return;
  }
  // The parameters were not sent, so the network library will not give these references back;
  // without this loop the handler would stay referenced after its call has ended.
  for (Net::CallHandler* handler : params.calls) network().callHandler_Release(handler);
}

void CallController::onConferencePortExceeded(int maxPorts) {
  services_->messageBox(nullptr, services_->text(L"CALLVIEW_TOOMANYCONFPORT_MSG") + formatString(L" %d", maxPorts),
                        services_->text(L"CALLVIEW_TOOMANYCONFPORT_TITLE"), 0, 3);
}

// Shows the transfer dialog and carries out the choice. Only an announced transfer places a new
// call with a precedence of its own, so only that case passes choice.priority; the other two pass
// -1. A dialog result outside the three cases, such as a cancelled dialog, does nothing.
void CallController::onTransferCommand() {
  MakeSessionParams choice;
  choice.existingCallPriority = callInfo_.priority;
  choice.onBehalf = callInfo_.forAssistedUser;
  const int result =
      showModalDialog(services_->transferWithQuickDials() ? kTransferQuickDialDialog : kTransferDialog, &choice);
  // The dialog is modal and the call can end while it is open, so the call's state is tested after
  // the dialog and not before it.
  if (!inActiveCall()) return;
  const std::vector<std::wstring> targets(choice.targets.begin(), choice.targets.end());
  switch (result) {
    case kTransferDirect: transferCall(targets, 0, Net::MlppResourcePriority(-1)); break;
    case kTransferAnnounced: transferCall(targets, 1, choice.priority); break;
    case kTransferToVoiceMail: transferCall(targets, 2, Net::MlppResourcePriority(-1)); break;
    default: break;
  }
}

// Transfers to the first selected contact; further ones are ignored. Type 0 is direct and type 2
// goes to voice mail, both acting on the existing call at once. Type 1 is announced: it places a
// second call, and the transfer is finished later through completeTransfer. Other types do
// nothing.
void CallController::transferCall(const std::vector<std::wstring>& selectedContacts, int transferType,
                                  const Net::MlppResourcePriority& priority) {
  if (selectedContacts.empty()) {
    VRQ_TRACE_ERROR("Assertion failed: selectedContacts.size() (Must transfer call to at least one contact.)");
    return;
  }
  advLog("TRANSFERRING A CALL");
  if (noCallHandler()) return;
  const std::wstring& target = selectedContacts.front();
  if (transferType == 0 || transferType == 2) {
    // The flag tells the desk phone side which kind of transfer begins: false here for one without
    // a second call, true below for an announced one. Both are reported before the network library
    // is asked to act.
    if (services_->deskPhoneActive()) services_->onLocalTransferInitiated(false);
    const int mode = services_->telvoxMode();
    if (mode == 3 || mode == 6) {
      network().callHandler_singleStepTransfer(callHandler_, target, FullSipAddress(target).getFullSipAddress());
    } else {
      network().callHandler_Transfer(callHandler_, FullSipAddress(target).getFullSipAddress(), transferType == 2,
                                     nullptr);
    }
    return;
  }
  if (transferType != 1) return;
  // Tested before the desk phone is notified and before a reference is taken, so a refused
  // transfer leaves no trace in either place.
  if (callStatus_ == CS_Parked) {
    services_->infoBox(services_->text(L"CALLVIEW_TRANSFER_NOT_ALLOWED_PARKED_CALL"),
                       services_->text(L"CALLVIEW_TRANSFER_NOT_ALLOWED_TITLE"), 3, 0);
    return;
  }
  if (services_->deskPhoneActive()) services_->onLocalTransferInitiated(true);
  Net::NewCallParams params;
  params.target = target;
  params.protocol = getSipUrlScheme(target);
  params.quality = preferredAudioQuality();
  params.relatedCall = callHandler_;
  params.autoHold = true;
  params.callerIdBlocked = services_->callerIdBlocking();
  params.deskPhoneActive = services_->deskPhoneActive();
  // Without MLPP, or when no precedence was chosen, the parameters keep the priority they were
  // constructed with.
  if (services_->mlppEnabled() && priority.hasPriority()) params.priority = priority;
  // The new call's reference on this one; the library gives it back when
  // the new call ends.
  network().callHandler_AddRef(callHandler_);
  services_->makePhoneCall(params, owner_);
}

// Belongs to the controller of the second call: relatedCallHandler_ is the call being transferred
// and callHandler_ the one to the target.
void CallController::completeTransfer() { network().consultativeTransfer(relatedCallHandler_, callHandler_); }

void CallController::onTransferInitiated() { VRQ_TRACE_FUNCTION(); }

// Reports a failed transfer; result 0 is success and shows nothing. The text starts as the general
// failure message and is replaced by a more exact one where the result, phrase or code allows it.
// Note that title holds a string key until the last line, while text is already looked up.
void CallController::onTransferResult(int result, const std::wstring& phrase, int code) {
  VRQ_TRACE(DbgMsg::EntryId, "phrase:" + toUtf8(phrase));
  if (result == 0) return;
  std::wstring title = L"CALLVIEW_TRANSFER_FAILED_TITLE";
  std::wstring text = formatString(services_->text(L"CALLVIEW_TRANSFER_FAILED_MSG"), phrase);
  if (result == 1) {
    // A prefix test that is also valid for phrases shorter than two characters, which simply don't
    // match. The key's ending is the phrase up to " -": "CP12 - busy" gives
    // INSESSION_STATUS_CALLPARK_ERROR_CP12. Without " -" the whole phrase is used.
    if (phrase.compare(0, 2, L"CP") == 0) {
      title = L"INSESSION_STATUS_CALLPARK_ERROR_TITLE";
      text = services_->text(L"INSESSION_STATUS_CALLPARK_ERROR_" + phrase.substr(0, phrase.find(L" -")));
    } else if (phrase.compare(0, 26, L"Unable to put call on hold") == 0) {
      title = L"CALLVIEW_HOLD_FAILED_TITLE";
      text = services_->text(L"CALLVIEW_HOLD_FAILED_MSG");
    } else if (code != 0 && phrase.find(L"Call Retrieved") == std::wstring::npos) {
      // A code gets its own text only where the string table has one: 603 looks for
      // CALLVIEW_TRANSFER_FAILED_603 and otherwise keeps the general message.
      const std::wstring key = formatString(L"CALLVIEW_TRANSFER_FAILED_%d", code);
      if (services_->stringExists(key)) text = services_->text(key);
    }
  } else if (result == 2) {
    title = L"CONFERENCE_FAILED_CSTA_TITLE";
    text = services_->text(L"CONFERENCE_FAILED_CSTA_MSG");
  }
  if (relatedCallHandler_ != nullptr) {
    // The second call of an announced transfer: the transferred call is let
    // go, and this call comes back if it waited on hold.
    title = L"CALLVIEW_COMPLETETRANSFER_FAILED_TITLE";
    text = formatString(services_->text(L"CALLVIEW_COMPLETETRANSFER_FAILED_MSG"), phrase);
    // Copied before the new status is fired, so that the hold test below goes by the state the
    // call was in when the transfer failed.
    const int status = callStatus_;
    // Gives back the reference held on the transferred call. The pointer is cleared before the
    // status is fired, so no listener finds a released handler here and a later failure cannot
    // release it twice.
    network().callHandler_Release(relatedCallHandler_);
    relatedCallHandler_ = nullptr;
    fireCallStatusChanged(CS_TransferCompleted);
    if (status == CS_HeldLocally && callHandler_ != nullptr)
      network().callHandler_Activate(callHandler_, Net::AudioQuality::Resumed);
  }
  services_->infoBox(text, services_->text(title), 3, 0);
}

// The remote side asks that this user be transferred. The question is queued, so the network
// library's callback does not wait for an answer. Without a queue nobody can be asked, and the
// request is refused at once instead of being left open.
void CallController::onTransferRequest(Net::CallHandler* handler, const std::wstring& from, const std::wstring& target,
                                       unsigned transferId, const Net::MlppResourcePriority& priority) {
  ActionQueue* queue = services_->secondQueue();
  if (queue == nullptr) {
    VRQ_TRACE_ERROR("no queue for the transfer request: refused");
    network().completeTransfer(handler, false, transferId, priority);
    return;
  }
  queue->push_back(
      bindToLife(life_, this, &CallController::completeTransferRequest, handler, from, target, transferId, priority),
      5);
}

// No is the default button: Enter or a closed box never transfers the
// user away.
void CallController::completeTransferRequest(Net::CallHandler* handler, std::wstring from, std::wstring target,
                                             unsigned transferId, Net::MlppResourcePriority priority) {
  // The parties by the names the person knows them by, not their addresses.
  const std::wstring text = formatString(services_->text(L"CALLVIEW_TRANSFERINGYOU_MSG"), partyNameForAddress(from),
                                         partyNameForAddress(target));
  const int answer = services_->messageBox(nullptr, text, services_->text(L"CALLVIEW_TRANSFERINGYOU_TITLE"),
                                           kYesNoDefaultNo, 0);
  // Answers with the handler and transferId that came with the request, not with callHandler_,
  // which may have changed while the question was waiting.
  network().completeTransfer(handler, answer == kAnswerYes, transferId, priority);
}

void CallController::showViewConference() {
  if (showViewHandler_ != nullptr) showViewHandler_->showConference();
}

void CallController::showViewTransfer() {
  if (showViewHandler_ != nullptr) showViewHandler_->showTransfer();
}

void CallController::onRecentCallsChanged() {
  if (recentTransferListHandler_ != nullptr) recentTransferListHandler_->onRecentTransferListUpdated();
}

}  // namespace Controller
}  // namespace VRQ
