// The simulated service's side of what it keeps for the user: its store
// wired to the service's thread, clock, contact lists and XCAP error road.

#include "ServiceContactLists.h"
#include "SimulatedCalls.h"
#include "SimulatedServerStore.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Net {

void SimulatedService::makeStore() {
  SimulatedServerStore::Host host;
  host.after = [this](std::int64_t delayMs, std::function<void()> work) { after(delayMs, std::move(work)); };
  host.now = [this] { return currentTime(); };
  host.answerDelayMs = [this] { return scenario_.timing.dnsMs; };
  host.contactList = [this] {
    return user_ != nullptr ? contactListOf(*user_) : std::vector<XCAPTypes::ListEntry>();
  };
  host.changeContactList = [this](const std::vector<XCAPTypes::ListEntry>& list) {
    if (user_ != nullptr) contactLists_->change(user_->name, user_->domain, list);
  };
  host.xcapError = [this](unsigned long error, std::function<void()> retry) {
    // The refused store waits for the user: retry or cancel.
    XCAPRequestHandler* request = events_->newXCAPRequest();
    xcap_[request] = XcapRequest{error, 0, std::move(retry)};
    events_->onXCAPError(request, error);
  };
  host.send = [this](const ServerStoreEvent& event) { events_->onServerStoreEvent(event); };
  host.offerCall = [this](const std::wstring& key, const AttendedUser& user, const AttendedCall& call) {
    calls_->offerAttended(key, user, call);
  };
  host.withdrawCall = [this](const std::wstring& key, bool answered) { calls_->withdrawAttended(key, answered); };
  host.events = [this] { return events_; };
  store_ = std::make_unique<SimulatedServerStore>(std::move(host));
  calls_->setAttendedTaken([this](const std::wstring& key) { store_->attendedCallTaken(key); });
}

void SimulatedService::serverStoreRequest(const ServerStoreRequest& request) {
  // Signed out, the store answers what must be answered (a search) and
  // ignores the rest. Pickup requests ask the calls that ring.
  if (request.kind == ServerStoreRequest::AdHocPickup) {
    post([this, request] { calls_->answerAdHocPickup(request.text, request.list != 0); });
    return;
  }
  post([this, request] { store_->handle(request); });
}

PresenceStatusInfo SimulatedService::presenceSeenBy(const std::wstring& party) const {
  return store_->presenceSeenBy(party);
}

std::vector<XCAPTypes::ListEntry> SimulatedService::storedList(int listType) const {
  return store_->list(listType);
}

std::vector<XCAPTypes::ListEntry> SimulatedService::storedWatcherList(int watcherListID) const {
  return store_->watcherList(watcherListID);
}

}  // namespace Net
}  // namespace VRQ
