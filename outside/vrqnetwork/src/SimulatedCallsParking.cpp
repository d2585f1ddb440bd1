// The simulated service's park lots and pickup groups: calls parked here and
// by others, the park list's handles on the latter with their park events,
// the lots' counts and the calls offered in the user's active pickup groups,
// both reported for the data library's managers.

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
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
  const std::wstring name = party != nullptr ? party->name : std::wstring();
  parked_[token] = Parked{id, 0, c->address, name, lot};
  const bool held = c->state == State::HeldHere;
  c->state = State::Parked;
  if (media_) media_->hold(id, false);
  Ev t = Ev::of(Ev::CallParkToken);
  t.text = token;
  event(id, t);
  event(id, Ev::of(Ev::Hold, held ? H::ParkedOnHold : H::Parked));
  // In the modes whose service keeps the lots' lists, the park list hears of
  // the client's own parked call as of anybody's.
  if (networkMode_ == 4 || networkMode_ == 5) {
    const std::wstring address = c->address;
    const CallId watcher = announceParked(address, name, lot);
    if (watcher != 0) parked_[token].watcher = watcher;
    lotChanged(lot, watcher);
  } else {
    lotChanged(lot);
  }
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
  parked_[p.token] = Parked{0, 0, p.from, p.name, p.lot};
  const CallId watcher = announceParked(p.from, p.name, p.lot);
  parked_[p.token].watcher = watcher;
  lotChanged(p.lot, watcher);
  if (p.retrievedElsewhereAfterMs > 0) {
    const std::wstring token = p.token;
    after_(p.retrievedElsewhereAfterMs, [this, token, g] {
      if (g == generation_) unpark(token, true);
    });
  }
}

CallId SimulatedCalls::announceParked(const std::wstring& address, const std::wstring& name, const std::wstring& lot) {
  if (events_ == nullptr) return 0;
  const CallId watcher = events_->newCallHandle(CallMode::Sip);
  Call& c = calls_[watcher];
  c.incoming = true;
  c.state = State::Parked;
  c.address = address;
  c.party = scenario_.findParty(address);
  c.watchedOnly = true;
  INewCallListener::CallDetails d;
  d.incoming = true;
  d.callPark = true;
  d.remoteParty = partyOf(address);
  if (!name.empty()) d.remoteParty.setRawDisplayName(name);
  // A call parked against a watched user belongs to that user's lot.
  if (lot != kGeneralLot) d.watchedUser = lot;
  events_->onNewCall(watcher, CallMode::Sip, d);
  event(watcher, Ev::of(Ev::Hold, H::Parked));
  return watcher;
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
  ringing_.clear();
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
      ringing_.push_back(offer);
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
  auto same = [&](const ScenarioCalls::PickupOffer* o) { return o->callId == callId; };
  ringing_.erase(std::remove_if(ringing_.begin(), ringing_.end(), same), ringing_.end());
  const std::size_t before = offered_.size();
  offered_.erase(std::remove_if(offered_.begin(), offered_.end(), same), offered_.end());
  if (offered_.size() != before) reportOffers();
}

PickupCall SimulatedCalls::pickupCallOf(const ScenarioCalls::PickupOffer& o) const {
  PickupCall pc;
  pc.remoteAddress = o.from;
  const ScenarioCalls::Party* party = scenario_.findParty(o.from);
  pc.displayName = !o.name.empty() ? o.name : party != nullptr ? party->name : std::wstring();
  pc.calleeAddress = o.callee;
  pc.callId = o.callId;
  pc.dialogId = o.callId;
  pc.groupName = o.group;
  return pc;
}

namespace {

// An address without its scheme: "ida@example.test".
std::wstring withoutScheme(const std::wstring& address) {
  for (const wchar_t* scheme : {L"sips:", L"sip:", L"tel:"}) {
    const std::wstring s(scheme);
    if (address.size() >= s.size() && equalsIgnoreCase(address.substr(0, s.size()), s)) return address.substr(s.size());
  }
  return address;
}

std::wstring userPart(const std::wstring& address) {
  const std::wstring bare = withoutScheme(address);
  return bare.substr(0, bare.find(L'@'));
}

std::wstring digitsOf(const std::wstring& number) {
  std::wstring digits;
  for (wchar_t ch : number)
    if (ch >= L'0' && ch <= L'9') digits += ch;
  return digits;
}

}  // namespace

bool SimulatedCalls::ringsFor(const ScenarioCalls::PickupOffer& offer, const std::wstring& target) const {
  const std::wstring bare = withoutScheme(target);
  if (bare.empty()) return false;
  const bool withDomain = bare.find(L'@') != std::wstring::npos;
  if (!offer.callee.empty()) {
    if (withDomain ? equalsIgnoreCase(withoutScheme(offer.callee), bare)
                   : equalsIgnoreCase(userPart(offer.callee), bare))
      return true;
  }
  if (offer.group.empty()) return false;
  // A group is named by its own name, an alias or its number, the domain a
  // client may have added left aside.
  const std::wstring name = userPart(bare);
  for (const PickupGroup& g : scenario_.pickupGroups) {
    if (!equalsIgnoreCase(g.name, offer.group)) continue;
    if (equalsIgnoreCase(g.name, name)) return true;
    for (const std::wstring& alias : g.aliases)
      if (equalsIgnoreCase(alias, name)) return true;
    // A number compares by its digits, whatever separators it was typed with.
    const std::wstring digits = digitsOf(name);
    const bool number = !digits.empty() && std::none_of(name.begin(), name.end(), [](wchar_t ch) {
      return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z');
    });
    if (number && !g.dirNumber.empty() && digitsOf(g.dirNumber) == digits) return true;
  }
  return false;
}

void SimulatedCalls::answerAdHocPickup(const std::wstring& target, bool directed) {
  using AdHoc = ScenarioCalls::AdHocPickup;
  if (scenario_.adHocPickup == AdHoc::Silent) {
    VRQ_TRACE(DbgMsg::EntryId, "ad-hoc pickup request left unanswered");
    return;
  }
  const unsigned g = generation_;
  after_(stepMs_, [this, target, directed, g] {
    if (g != generation_ || !report_) return;
    ServerStoreEvent e;
    e.pickupTarget = target;
    e.pickupDirected = directed;
    if (scenario_.adHocPickup == AdHoc::Refuse) {
      e.kind = ServerStoreEvent::AdHocPickupFailure;
      e.text = L"Call pickup is not available for " + target + L".";
    } else {
      e.kind = ServerStoreEvent::AdHocPickupCalls;
      for (const ScenarioCalls::PickupOffer* o : ringing_)
        if (ringsFor(*o, target)) e.pickupCalls.push_back(pickupCallOf(*o));
    }
    report_(e);
  });
}

void SimulatedCalls::reportOffers() {
  if (!report_) return;
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::PickupCalls;
  for (const ScenarioCalls::PickupOffer* o : offered_) e.pickupCalls.push_back(pickupCallOf(*o));
  report_(e);
}

}  // namespace Net
}  // namespace VRQ
