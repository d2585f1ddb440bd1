// The facade's operations on what the service keeps for the user, and the
// queuing of the store's events for the client.

#include "NetworkState.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NetworkBackend.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Net {

IServerStoreListener::~IServerStoreListener() = default;

namespace {

// Addresses of rules compare without their scheme and without case.
std::wstring bare(const std::wstring& address) {
  for (const wchar_t* scheme : {L"sips:", L"sip:", L"tel:"}) {
    const std::wstring s(scheme);
    if (address.size() >= s.size() && equalsIgnoreCase(address.substr(0, s.size()), s))
      return address.substr(s.size());
  }
  return address;
}

bool named(const XCAPTypes::IdentityList& list, const std::wstring& address) {
  for (const XCAPTypes::IdentityEntry& e : list)
    if (equalsIgnoreCase(bare(e.identity), bare(address))) return true;
  return false;
}

bool inDomain(const XCAPTypes::DomainMap& map, const std::wstring& address) {
  const std::wstring user = bare(address);
  const std::size_t at = user.rfind(L'@');
  if (at == std::wstring::npos) return false;
  std::wstring domain = user.substr(at + 1);
  domain = domain.substr(0, domain.find_first_of(L":;>"));
  for (const auto& rule : map)
    if (equalsIgnoreCase(rule.first, domain) && !named(rule.second, address)) return true;
  return false;
}

}  // namespace

int XCAPTypes::PresRules::test(const std::wstring& address) const {
  if (address.empty()) return 0;
  if (inDomain(allowedDomains, address)) return 1;
  if (inDomain(blockedDomains, address)) return 2;
  if (named(allowedIdentities, address)) return 1;
  if (named(blockedIdentities, address)) return 2;
  return 0;
}

void INetwork::setServerStoreListener(IServerStoreListener* listener) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->serverStore = listener;
}

void INetwork::storeServerList(int list, const std::vector<XCAPTypes::ListEntry>& entries) {
  VRQ_TRACE_FUNCTION_ARGS("list=" << list << " entries=" << entries.size());
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::StoreList;
  request.list = list;
  request.entries = entries;
  backend_->serverStoreRequest(request);
}

void INetwork::refreshServerLists() {
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::RefreshLists;
  backend_->serverStoreRequest(request);
}

void INetwork::refreshPresRules() {
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::RefreshPresRules;
  backend_->serverStoreRequest(request);
}

void INetwork::refreshWatcherList(int listID) {
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::RefreshWatcherList;
  request.list = listID;
  backend_->serverStoreRequest(request);
}

void INetwork::moveWatchers(int fromListID, int toListID, const std::vector<std::wstring>& addresses) {
  VRQ_TRACE_FUNCTION_ARGS("from=" << fromListID << " to=" << toListID << " watchers=" << addresses.size());
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::MoveWatchers;
  request.list = fromListID;
  request.toList = toListID;
  request.addresses = addresses;
  backend_->serverStoreRequest(request);
}

std::uint64_t INetwork::searchGlobalAddressBook(const std::wstring& book, unsigned fields, const std::wstring& text) {
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::SearchGab;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->serverStore == nullptr) {
      VRQ_TRACE_ERROR("Global address book search without a store listener refused");
      return 0;
    }
    request.search = ++state_->nextGabSearch;
  }
  request.book = book;
  request.fields = fields;
  request.text = text;
  backend_->serverStoreRequest(request);
  return request.search;
}

void INetwork::toggleAttendedUserRoute(const std::wstring& address) {
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::ToggleRoute;
  request.book = address;
  backend_->serverStoreRequest(request);
}

void INetwork::retrieveCallWithInfo(const ParkedCallInfo& info, const NewCallParams& params) {
  // The same road as a retrieval by token, with the record's token.
  retrieveCallWithToken(info.token, params);
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::RetrieveCall;
  request.book = info.token;
  backend_->serverStoreRequest(request);
}

void INetwork::requestAdHocPickup(const std::wstring& target, bool directed) {
  VRQ_TRACE_FUNCTION_ARGS((directed ? "directed" : "targeted") << " target=" << toUtf8(target));
  ServerStoreRequest request;
  request.kind = ServerStoreRequest::AdHocPickup;
  request.text = target;
  request.list = directed ? 1 : 0;
  backend_->serverStoreRequest(request);
}

}  // namespace Net
}  // namespace VRQ
