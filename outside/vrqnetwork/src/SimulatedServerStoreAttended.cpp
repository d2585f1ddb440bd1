// The users the signed-in assistant attends: their calls as the scenario
// plays them, their assistant routes, and parked calls taken back.

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "SimulatedServerStore.h"

namespace VRQ {
namespace Net {

// The list is copied under mutex_ and sent once the lock is released, because the mutex is not
// recursive and whatever receives the event may need it. An empty list sends nothing.
void SimulatedServerStore::sendAttended() {
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::AttendedUsers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr || current_->attended.empty()) return;
    e.attended = current_->attended;
  }
  send(e);
}

// Sends the user's whole entry, calls included, not just what changed. The index is checked again
// here because callers let go of mutex_ before they call.
void SimulatedServerStore::sendAttendedUser(std::size_t user) {
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::AttendedUserChanged;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr || user >= current_->attended.size()) return;
    e.attended.push_back(current_->attended[user]);
  }
  send(e);
}

namespace {
// Address "a@x" and call id "c1" give "a@x#c1". attendedCallTaken rebuilds keys the same way to
// find the call, so the two must agree.
std::wstring offerKey(const AttendedUser& user, const std::wstring& callId) { return user.address + L"#" + callId; }
}  // namespace

// Moves one scripted call to `state`, where 0 means the call is gone. What has to be told is
// gathered in locals under mutex_, and the sends and host callbacks run after the lock is
// released, so they may come back into the store without a deadlock.
void SimulatedServerStore::callStep(std::size_t user, const UserStore::AttendedCallScript& script, int state) {
  int before = 0;
  bool routed = false;
  std::wstring key;
  AttendedUser offeredFor;
  AttendedCall offered;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr || user >= current_->attended.size()) return;
    AttendedUser& attended = current_->attended[user];
    key = offerKey(attended, script.id);
    const auto& taken = current_->takenByAssistant;
    // A taken call is no longer in `calls`, so without this check its next scripted step would add
    // it again as a new one.
    if (std::find(taken.begin(), taken.end(), key) != taken.end()) return;
    auto it = std::find_if(attended.calls.begin(), attended.calls.end(),
                           [&](const AttendedCall& c) { return c.id == script.id; });
    if (it != attended.calls.end()) before = it->state;
    routed = attended.routeEnabled;
    if (state == 0) {
      // Ending a call that is not there changes nothing and sends nothing.
      if (it == attended.calls.end()) return;
      attended.calls.erase(it);
    } else {
      // The first step with a state other than 0 creates the call, so a script can begin in any
      // such state.
      if (it == attended.calls.end()) {
        AttendedCall call;
        call.id = script.id;
        call.startSeconds = wallSeconds();
        call.remoteAddress = script.remoteAddress;
        call.remoteDisplayName = script.remoteDisplayName;
        call.remotePictureURL = script.remotePictureURL;
        attended.calls.push_back(call);
        // push_back may move the vector's storage, so the iterator is taken anew.
        it = attended.calls.end() - 1;
      }
      // A parked call is a new event of its own: its time starts again.
      if (state == AttendedCall::Parked && it->state != AttendedCall::Parked) {
        it->startSeconds = wallSeconds();
        // Call "c1" gets the token "park-c1", which retrieveParked later looks for.
        it->parked = ParkedCallInfo{L"park-" + script.id, attended.address, script.remoteAddress,
                                    script.remoteDisplayName};
      }
      it->state = state;
      offered = *it;
      offeredFor = attended;
      // The offer passes the ringing call on its own, so the user's other calls are left out of
      // the copy.
      offeredFor.calls.clear();
    }
  }
  sendAttendedUser(user);
  // The assistant route sends the attended user's ringing calls here too.
  if (state == AttendedCall::Ringing && before != AttendedCall::Ringing) {
    // Only the change into Ringing makes an offer, so a repeated Ringing step does not offer
    // twice. The route counts as it stood at this step.
    if (routed && host_.offerCall) host_.offerCall(key, offeredFor, offered);
  } else if (before == AttendedCall::Ringing && state != AttendedCall::Ringing) {
    // Any state but 0 counts as answered: Ringing to 0 withdraws with false. The withdrawal comes
    // even if the route was off and nothing was offered.
    if (host_.withdrawCall) host_.withdrawCall(key, state != 0);
  }
}

void SimulatedServerStore::attendedCallTaken(const std::wstring& key) {
  std::size_t found = 0;
  bool removed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    // The key is recorded before the search, so later script steps stop even when the call has
    // already left the list.
    current_->takenByAssistant.push_back(key);
    for (std::size_t u = 0; u < current_->attended.size() && !removed; ++u) {
      auto& calls = current_->attended[u].calls;
      auto it = std::find_if(calls.begin(), calls.end(),
                             [&](const AttendedCall& c) { return offerKey(current_->attended[u], c.id) == key; });
      if (it == calls.end()) continue;
      calls.erase(it);
      found = u;
      removed = true;
    }
  }
  if (removed) sendAttendedUser(found);
}

void SimulatedServerStore::toggleRoute(const std::wstring& address) {
  std::size_t found = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    auto& users = current_->attended;
    auto it = std::find_if(users.begin(), users.end(),
                           [&](const AttendedUser& u) { return equalsIgnoreCase(u.address, address); });
    if (it == users.end()) {
      VRQ_TRACE_ERROR("Route of a user the assistant does not attend: " << address);
      return;
    }
    // Only later ringing is affected: calls already offered are neither withdrawn nor offered
    // again.
    it->routeEnabled = !it->routeEnabled;
    found = static_cast<std::size_t>(it - users.begin());
  }
  sendAttendedUser(found);
}

void SimulatedServerStore::retrieveParked(const std::wstring& token) {
  std::size_t found = 0;
  bool taken = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    for (std::size_t u = 0; u < current_->attended.size() && !taken; ++u) {
      auto& calls = current_->attended[u].calls;
      auto it = std::find_if(calls.begin(), calls.end(), [&](const AttendedCall& c) {
        // The state is tested as well as the token, because callStep leaves `parked` filled in
        // when a call moves on from Parked.
        return c.state == AttendedCall::Parked && c.parked.token == token;
      });
      if (it == calls.end()) continue;
      // The call leaves the park for this client.
      calls.erase(it);
      found = u;
      taken = true;
    }
  }
  if (!taken) {
    VRQ_TRACE_ERROR("No parked call to retrieve under " << token);
    return;
  }
  sendAttendedUser(found);
}

}  // namespace Net
}  // namespace VRQ
