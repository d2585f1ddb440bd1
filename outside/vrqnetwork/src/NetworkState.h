#pragma once
// What the facade shares with the functors it queues: the callback queue,
// the listeners and the DNS and subscription book-keeping. Functors hold it
// by shared pointer, so one that runs after the facade is gone finds no
// listener instead of a dead object.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ClientApiTap.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/PresenceListeners.h"
#include "vrqnetwork/SipPhones.h"

namespace VRQ {
class SSLEvent;

namespace Net {

struct INetwork::State {
  mutable std::mutex mutex;
  VRQ::ActionQueue* callbackQueue = nullptr;
  // Pushes taken the queue under the lock and on their way to it outside
  // (see pushCallback): a queue is replaced only once they are done.
  std::atomic<int> pushing{0};

  IConnectivityHandler* connectivity = nullptr;
  INewCallListener* newCall = nullptr;
  INewCollabListener* newCollab = nullptr;
  INewMessageListener* im = nullptr;
  IIncomingChatInvitationHandler* chatInvitation = nullptr;
  IRedirectHandler* redirect = nullptr;
  IAssociatedURIHandler* associatedUri = nullptr;
  ISipInstancesListener* sipInstances = nullptr;
  ITR87Listener* tr87 = nullptr;
  IXCAPUIListener* xcapUi = nullptr;
  IXCAPPermPresenceListener* xcapPermPresence = nullptr;
  IMediaMonitoringListener* mediaMonitoring = nullptr;
  IMWIHandler* mwi = nullptr;
  ServicePackages::INetPresenceChangeHandler* presence = nullptr;
  ServicePackages::INotifyHandler* presenceNotify = nullptr;
  ServicePackages::IServicePackageListener* servicePackage = nullptr;
  ISipMessageLogger* sipLogger = nullptr;
  IServerStoreListener* serverStore = nullptr;
  // The client API's side of the library, once it is in use, and what it
  // names messages, web pushes and collaborations by (ClientApiTap.h).
  ClientApiTap* apiTap = nullptr;
  std::map<std::uintptr_t, ClientApiTap::SessionInfo> apiSessions;
  std::uint64_t nextGabSearch = 0;

  IDNSListener* dnsListener = nullptr;
  std::set<std::uint64_t> pendingQueries;
  std::uint64_t nextQuery = 0;

  std::map<int, ServicePackages::Subscription> subscriptions;
  int nextSubscription = 0;

  // The TLS question the library's thread is waiting on, if any, and how to
  // refuse it.
  VRQ::SSLEvent* pendingEvent = nullptr;
  std::function<void()> refusePending;
  // The facade is going away: questions are refused without asking.
  bool closing = false;

  // The last package the service sent, for setAllowedVideoCodecs.
  std::shared_ptr<const ServicePackage> lastServicePackage;

  Values values;
  std::vector<std::string> steps;
  HandleRegistry handles;
};

}  // namespace Net
}  // namespace VRQ
