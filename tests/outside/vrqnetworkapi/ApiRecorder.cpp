/*
 * Renders API events as text so that tests can compare whole sequences of them with plain string
 * lists. An event enters through dispatchEvent, which stores its line from lineOf and a clone side
 * by side under one mutex. The two stores then live apart: take empties the lines, while the
 * clones stay for the recorder's lifetime. The dialog lookups search those clones from the newest
 * back, so they still work after the lines have been taken.
 */
#include "ApiRecorder.h"

#include "Misc/StringUtils.h"
#include "Misc/ThreadUtils.h"

namespace VRQTest {

using namespace VRQClientAPI;

namespace {

// The pointer form of the cast gives null on a mismatch instead of throwing, which is what lets
// lineOf try one type after another.
template <class T>
const T* as(const API__Event& e) {
  return dynamic_cast<const T*>(&e);
}

std::string b(bool v) { return v ? "1" : "0"; }

}  // namespace

std::string ApiRecorder::lineOf(const API__Event& e) {
  using VRQ::toUtf8;
  if (auto* x = as<API__NewCallEvent>(e))
    return "new " + x->stateName + " " + toUtf8(x->remotePartyInfo.sipAddress) +
           (x->callDetails.incoming ? " in" : " out");
  if (auto* x = as<API__CallRingingEvent>(e)) return "ringing " + x->stateName;
  if (auto* x = as<API__CallActivatedEvent>(e))
    return "activated " + std::to_string(x->audioQuality) + " " + b(x->emergencyCall) + " " + x->stateName;
  if (auto* x = as<API__CallHeldEvent>(e)) return "held " + std::to_string(x->holdType) + " " + x->stateName;
  if (auto* x = as<API__CallHangupEvent>(e)) return "hangup " + std::to_string(x->hangupReason) + " " + x->stateName;
  if (auto* x = as<API__OutgoingCallFailedEvent>(e))
    return "failed " + std::to_string(x->reason) + " " + toUtf8(x->reasonPhrase);
  if (auto* x = as<API__CallMutedEvent>(e)) return "muted " + b(x->muted);
  if (auto* x = as<API__CallPartyInfoChangedEvent>(e)) return "party " + toUtf8(x->remotePartyInfo.sipAddress);
  // The suffix appears only when the remote tag differs between the two identities; a change in
  // any other part reads as plain "dialog updated".
  if (auto* x = as<API__UpdateDialogEvent>(e))
    return std::string("dialog updated") + (x->oldDialogId.toTag != x->newDialogId.toTag ? " new tag" : "");
  if (auto* x = as<API__TranserRequestEvent>(e))
    return "transfer request " + std::to_string(x->transferId) + " " + toUtf8(x->referTo);
  if (auto* x = as<API__CallTransferInitiatedEvent>(e)) return "transfer initiated " + toUtf8(x->destination);
  if (auto* x = as<API__CallTransferResultEvent>(e)) return "transfer result " + b(x->succeeded);
  if (auto* x = as<API__VideoDirectionChangedEvent>(e)) return "video direction " + std::to_string(x->videoDirection);
  if (auto* x = as<API__VideoStatusChangedEvent>(e)) return "video status " + std::to_string(x->videoStatus);
  if (auto* x = as<API__VideoWindowSizeChangedEvent>(e)) return "video size " + std::to_string(x->videoWindowSize);
  if (auto* x = as<API__CallCountEvent>(e)) return "count " + std::to_string(x->count);
  if (as<API__CallNotFoundEvent>(e) != nullptr) return "not found";
  if (auto* x = as<API__NewCallErrorEvent>(e)) return "new call error " + std::to_string(x->error);
  if (auto* x = as<API__NewIMEvent>(e))
    return std::string("im ") + (x->incoming ? "from " : "to ") + toUtf8(x->contact) + ": " + toUtf8(x->message);
  if (auto* x = as<API__IMResultEvent>(e))
    return "im result " + toUtf8(x->contact) + " " + std::to_string(x->resultCode);
  if (auto* x = as<API__IMPartyChangedEvent>(e)) return "im party " + toUtf8(x->remotePartyInfo.displayName);
  if (auto* x = as<API__NewWebPushEvent>(e))
    return std::string("push ") + (x->incoming ? "from " : "to ") + toUtf8(x->contact) + ": " + toUtf8(x->message);
  if (auto* x = as<API__WebPushResultEvent>(e)) return "push result " + std::to_string(x->resultCode);
  if (auto* x = as<API__NewCollabEvent>(e))
    return "collab " + std::to_string(x->collabDetails.type) + (x->collabDetails.incoming ? " in " : " out ") +
           toUtf8(x->remotePartyInfo.sipAddress);
  if (as<API__CollabActivatedEvent>(e) != nullptr) return "collab activated";
  if (auto* x = as<API__CollabDoneEvent>(e)) return "collab done " + std::to_string(x->doneCode);
  if (as<API__CollabPartyChangedEvent>(e) != nullptr) return "collab party";
  if (auto* x = as<API__NewCollabTaskEvent>(e))
    return "task " + std::to_string(x->collabDetails.type) + (x->collabDetails.incoming ? " in" : " out");
  if (auto* x = as<API__CollabTaskProgressEvent>(e)) return "progress " + std::to_string(x->progress);
  if (auto* x = as<API__CollabTaskDoneEvent>(e)) return "task done " + std::to_string(x->doneCode);
  if (as<API__IncomingFileTransferDoneEvent>(e) != nullptr) return "file received";
  if (as<API__IncomingClipboardTransferDoneEvent>(e) != nullptr) return "clipboard received";
  if (auto* x = as<API__LoginEvent>(e))
    return "login " + std::to_string(x->loginPhase) + "/" + std::to_string(x->loginStatus) + "/" +
           std::to_string(x->responseCode);
  if (auto* x = as<API__LogoutEvent>(e)) return "logout " + std::to_string(x->logoutReason);
  if (auto* x = as<API__FirewallEvent>(e)) return "firewall " + b(x->firewallDetected);
  if (auto* x = as<API__PresenceInfoLossEvent>(e)) return "presence lost " + toUtf8(x->address);
  // An event with no case above still leaves a line, so it shows up in a test's expected list
  // rather than vanishing.
  return "other event";
}

void ApiRecorder::dispatchEvent(const API__Event& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastThread = VRQ::currentThread();
  lines_.push_back(lineOf(event));
  // The clone outlives the caller's event and must keep its dynamic type, since the lookups below
  // cast it again.
  events_.emplace_back(event.clone());
}

std::vector<std::string> ApiRecorder::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  // Swapping with an empty vector hands the lines over and resets the store in one step under the
  // lock, so each line is returned once.
  out.swap(lines_);
  return out;
}

std::vector<std::shared_ptr<API__Event>> ApiRecorder::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The vector is copied under the lock, but its pointers share the recorder's stored clones.
  return events_;
}

API__DialogId ApiRecorder::lastCollabDialog() const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (auto* n = dynamic_cast<const API__CollabEventBase*>(it->get())) return n->dialogId;
  // With no collaboration event so far the result is a default-constructed identity, which a
  // caller has to tell apart itself, as by an empty callId.
  return API__DialogId();
}

API__DialogId ApiRecorder::lastDialog() const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (auto* n = dynamic_cast<const API__CallEventBase*>(it->get())) return n->dialogId;
  return API__DialogId();
}

}  // namespace VRQTest
