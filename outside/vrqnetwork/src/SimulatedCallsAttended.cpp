// The attended users' ringing calls offered to their assistant: an incoming
// call from the same remote party, naming the attended user it rings for,
// which goes when the call stops ringing there and takes the call from the
// attended user when the assistant answers it.

#include "SimulatedCalls.h"

namespace VRQ {
namespace Net {

namespace {
using H = ICallEventListener;
}  // namespace

void SimulatedCalls::offerAttended(const std::wstring& key, const AttendedUser& user, const AttendedCall& call) {
  if (events_ == nullptr || attendedOffers_.count(key) != 0) return;
  const CallId id = events_->newCallHandle(CallMode::Sip);
  Call& c = calls_[id];
  c.incoming = true;
  c.address = call.remoteAddress;
  c.party = scenario_.findParty(call.remoteAddress);
  attendedOffers_[key] = id;
  INewCallListener::CallDetails d;
  d.incoming = true;
  d.remoteParty = partyOf(call.remoteAddress);
  if (!call.remoteDisplayName.empty()) d.remoteParty.setRawDisplayName(call.remoteDisplayName);
  d.remoteParty.setPictureUrl(call.remotePictureURL);
  d.remoteParty.setAssistedUser(user.address);
  events_->onNewCall(id, CallMode::Sip, d);
  countChanged();
}

void SimulatedCalls::withdrawAttended(const std::wstring& key, bool answeredThere) {
  auto it = attendedOffers_.find(key);
  if (it == attendedOffers_.end()) return;
  const CallId id = it->second;
  attendedOffers_.erase(it);
  Call* c = find(id);
  if (c != nullptr && c->state == State::Ringing) end(id, answeredThere ? H::HUR_Pickedup : H::HUR_Cancel);
}

void SimulatedCalls::attendedAnswered(CallId id) {
  for (auto it = attendedOffers_.begin(); it != attendedOffers_.end(); ++it)
    if (it->second == id) {
      const std::wstring key = it->first;
      attendedOffers_.erase(it);
      if (attendedTaken_) attendedTaken_(key);
      return;
    }
}

void SimulatedCalls::forgetAttendedOffer(CallId id) {
  for (auto it = attendedOffers_.begin(); it != attendedOffers_.end(); ++it)
    if (it->second == id) {
      attendedOffers_.erase(it);
      return;
    }
}

}  // namespace Net
}  // namespace VRQ
