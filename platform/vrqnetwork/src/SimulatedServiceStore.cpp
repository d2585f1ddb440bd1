// The simulated service's side of what it keeps for the user: its store
// wired to the service's thread, clock, contact lists and XCAP error road.

#include <cwchar>
#include <fstream>
#include <sstream>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ServiceContactLists.h"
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
  host.xcapError = [this](unsigned long error) {
    // The refused store waits for the user: retry or cancel.
    XCAPRequestHandler* request = events_->newXCAPRequest();
    xcap_[request] = XcapRequest{error, 0};
    events_->onXCAPError(request, error);
  };
  host.send = [this](const ServerStoreEvent& event) { events_->onServerStoreEvent(event); };
  host.events = [this] { return events_; };
  store_ = std::make_unique<SimulatedServerStore>(std::move(host));
}

void SimulatedService::serverStoreRequest(const ServerStoreRequest& request) {
  // Signed out, the store answers what must be answered (a search) and
  // ignores the rest.
  post([this, request] { store_->handle(request); });
}

int SimulatedService::serviceFile(const std::wstring& url, std::string& bytes) {
  // http(s)://host/name, the host one of the scenario's photo hosts.
  std::wstring rest;
  for (const wchar_t* scheme : {L"http://", L"https://"})
    if (url.size() > std::wcslen(scheme) && equalsIgnoreCase(url.substr(0, std::wcslen(scheme)), scheme))
      rest = url.substr(std::wcslen(scheme));
  const std::size_t slash = rest.find(L'/');
  if (rest.empty() || slash == std::wstring::npos) return 0;
  const std::wstring host = rest.substr(0, slash);
  const UserStore* store = nullptr;
  for (const Scenario::User& user : scenario_.users)
    if (user.store != nullptr && !user.store->photoHost.empty() && equalsIgnoreCase(user.store->photoHost, host))
      store = user.store.get();
  if (store == nullptr) return 0;
  // Only a plain name of the pictures folder: no separator, no "..", no
  // hidden file, nothing after a "?" taken as part of it.
  const std::wstring name = rest.substr(slash + 1);
  if (name.empty() || name[0] == L'.' || name.find_first_of(L"/\\?#%:") != std::wstring::npos ||
      name.find(L"..") != std::wstring::npos || scenario_.folder.empty()) {
    VRQ_TRACE_ERROR("Simulated service: refused to serve " << url);
    return 2;
  }
  const std::string path = scenario_.folder + "/" + store->photoFolder + "/" + toUtf8(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return 2;
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return 1;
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
