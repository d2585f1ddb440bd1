// The simulated service's park lots and pickup groups: calls parked here and
// by others, the park list's handles on the latter with their park events,
// the lots' counts and the calls offered in the user's active pickup groups,
// both reported for the data library's managers.

#include "Misc/DbgMsg.h"
#include "SimulatedCalls.h"

namespace VRQ {
namespace Net {

namespace {
using Ev = CallEvent;
using H = ICallEventListener;
const wchar_t kGeneralLot[] = L"general";
}  // namespace

std::map<std::wstring, SimulatedCalls::Parked>::iterator SimulatedCalls::parkedOf(CallId id) {
  for (auto it = parked_.begin(); it != parked_.end(); ++it)
    if (it->second.call == id || it->second.watcher == id) return it;
  return parked_.end();
}

void SimulatedCalls::park(CallId id, const std::wstring& target) {
  Call* c = find(id);
  if (c == nullptr) return;
  std::wstring token;
  do token = std::to_wstring(++nextToken_);
  while (parked_.count(token) != 0);
  const std::wstring lot = target.empty() ? kGeneralLot : target;
  const ScenarioCalls::Party* party = scenario_.findParty(c->address);
  parked_[token] = Parked{id, 0, c->address, party != nullptr ? party->name : std::wstring(), lot};
  const bool held = c->state == State::HeldHere;
  c->state = State::Parked;
  if (media_) media_->hold(id, false);
  Ev t = Ev::of(Ev::CallParkToken);
  t.text = token;
  event(id, t);
  event(id, Ev::of(Ev::Hold, held ? H::ParkedOnHold : H::Parked));
  lotChanged(lot);
  if (scenario_.parkTimeoutMs > 0)
    after_(scenario_.parkTimeoutMs, [this, id, token] {
      Call* p = find(id);
      auto entry = parked_.find(token);
      if (p == nullptr || p->state != State::Parked || entry == parked_.end() || entry->second.call != id) return;
      const std::wstring lot = entry->second.lot;
      parked_.erase(entry);
      event(id, Ev::of(Ev::CallParkEvent, H::PE_TimedOut));
      connect(id, AudioQuality::Resumed);
      lotChanged(lot);
    });
}

// Somebody else parks a call: the park list gets a handle on it that only
// watches (it counts as no call of the client's) until it is retrieved.
void SimulatedCalls::startParked(const ScenarioCalls::ParkedCall& p, unsigned g) {
  if (g != generation_ || events_ == nullptr || parked_.count(p.token) != 0) return;
  const CallId watcher = events_->newCallHandle(CallMode::Sip);
  Call& c = calls_[watcher];
  c.incoming = true;
  c.state = State::Parked;
  c.address = p.from;
  c.party = scenario_.findParty(p.from);
  c.watchedOnly = true;
  parked_[p.token] = Parked{0, watcher, p.from, p.name, p.lot};
  INewCallListener::CallDetails d;
  d.incoming = true;
  d.callPark = true;
  d.remoteParty = partyOf(p.from);
  if (!p.name.empty()) d.remoteParty.setRawDisplayName(p.name);
  // A call parked against a watched user belongs to that user's lot.
  if (p.lot != L"general") d.watchedUser = p.lot;
  events_->onNewCall(watcher, CallMode::Sip, d);
  event(watcher, Ev::of(Ev::Hold, H::Parked));
  lotChanged(p.lot, watcher);
  if (p.retrievedElsewhereAfterMs > 0) {
    const std::wstring token = p.token;
    after_(p.retrievedElsewhereAfterMs, [this, token, g] {
      if (g == generation_) unpark(token, true);
    });
  }
}

void SimulatedCalls::unpark(const std::wstring& token, bool elsewhere) {
  auto it = parked_.find(token);
  if (it == parked_.end() || it->second.call != 0) return;
  const Parked entry = it->second;
  parked_.erase(it);
  if (entry.watcher != 0 && find(entry.watcher) != nullptr) {
    if (elsewhere) event(entry.watcher, Ev::of(Ev::CallParkEvent, H::PE_RetrievedElsewhere));
    end(entry.watcher, H::HUR_Retrieved);
  }
  lotChanged(entry.lot);
}

// The lot's count goes to the parking-lot manager; the park list's other
// handles in the lot hear that the list changed (not `newcomer`, which
// learnt of its entry as it came).
void SimulatedCalls::lotChanged(const std::wstring& lot, CallId newcomer) {
  int count = 0;
  std::vector<CallId> watchers;
  for (const auto& p : parked_)
    if (p.second.lot == lot) {
      ++count;
      if (p.second.watcher != 0 && p.second.watcher != newcomer) watchers.push_back(p.second.watcher);
    }
  if (report_) {
    ServerStoreEvent e;
    e.kind = ServerStoreEvent::ParkingLot;
    e.lot = lot;
    e.code = count;
    report_(e);
  }
  for (CallId w : watchers) event(w, Ev::of(Ev::CallParkEvent, H::PE_ListChanged));
}

// --- Pickup groups -----------------------------------------------------------

void SimulatedCalls::startOffers(unsigned g) {
  offered_.clear();
  if (report_ && !scenario_.pickupGroups.empty()) {
    ServerStoreEvent e;
    e.kind = ServerStoreEvent::PickupGroups;
    e.pickupGroups = scenario_.pickupGroups;
    report_(e);
  }
  for (const auto& o : scenario_.pickups) {
    pickupTaken_[o.callId] = false;
    const ScenarioCalls::PickupOffer* offer = &o;
    after_(o.atMs, [this, offer, g] {
      if (g != generation_ || pickupTaken_[offer->callId]) return;
      for (const auto& sg : scenario_.pickupGroups)
        if (sg.active && sg.name == offer->group) {
          offered_.push_back(offer);
          reportOffers();
          break;
        }
    });
    if (o.pickedElsewhereAfterMs > 0)
      after_(o.atMs + o.pickedElsewhereAfterMs, [this, offer, g] {
        if (g != generation_) return;
        pickupTaken_[offer->callId] = true;
        withdrawOffer(offer->callId);
      });
  }
}

void SimulatedCalls::withdrawOffer(const std::wstring& callId) {
  const std::size_t before = offered_.size();
  offered_.erase(std::remove_if(offered_.begin(), offered_.end(),
                                [&](const ScenarioCalls::PickupOffer* o) { return o->callId == callId; }),
                 offered_.end());
  if (offered_.size() != before) reportOffers();
}

void SimulatedCalls::reportOffers() {
  if (!report_) return;
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::PickupCalls;
  for (const ScenarioCalls::PickupOffer* o : offered_) {
    PickupCall pc;
    pc.remoteAddress = o->from;
    const ScenarioCalls::Party* party = scenario_.findParty(o->from);
    pc.displayName = !o->name.empty() ? o->name : party != nullptr ? party->name : std::wstring();
    pc.calleeAddress = o->callee;
    pc.callId = o->callId;
    pc.dialogId = o->callId;
    pc.groupName = o->group;
    e.pickupCalls.push_back(pc);
  }
  report_(e);
}

}  // namespace Net
}  // namespace VRQ
