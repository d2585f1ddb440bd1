#pragma once
// The in-process service behind the facade: users with passwords, proxies,
// DNS records, the registration road with its answers, service packages,
// contacts whose presence changes over time and events the server raises on
// its own, all as a scenario describes them. Its work runs on the library's
// thread ("VRQNetwork"). Time is the real clock for the program; tests use
// the manual clock and move it with `advance`, which returns once everything
// that fell due has run (or the thread waits for a certificate answer).

#include <kernel/manualclock.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/NetLink.h"
#include "vrqnetwork/NetworkBackend.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
namespace Net {

class ServiceContactLists;
class ServiceThread;
class SimulatedCalls;
class SimulatedServerStore;
struct ServerStoreRequest;
class SimulatedMessaging;
class SimulatedCollab;

class SimulatedService : public NetworkBackend {
 public:
  enum ClockMode { RealClock, ManualClock };

  SimulatedService(Scenario scenario, ClockMode mode);
  ~SimulatedService() override;

  // Presence notices fall due on ticks of `ms` and go out together, as a
  // presence server sends what fell due in batches: thousands of changing
  // contacts then wake the service's thread, and the client's, once a tick
  // rather than once a change. 0 (the default): each at its own time. Set
  // before the service starts.
  void setPresenceTick(std::int64_t ms) { presenceTickMs_ = ms; }
  static constexpr std::int64_t kClientPresenceTickMs = 1000;

  // Manual clock only: moves time on and runs what falls due.
  void advance(std::int64_t ms);
  // Runs what is queued now, without moving time.
  void settle() { advance(0); }
  // The service's time in milliseconds since it started.
  std::int64_t now();
  bool isRegistered() const { return registered_; }
  // The presence the user published last (read while the clock stands).
  PresenceStatusInfo publishedPresence() const { return own_; }
  // Where the users' changed contact lists are kept across runs (before
  // start; without it they last for this run).
  void keepContactListsIn(const std::wstring& folder);
  // TLS questions (certificate alerts, client-certificate requests) that
  // have blocked the library's thread so far, and the times it went on
  // after an answer.
  int questionsAsked() const;
  int questionsAnswered() const;

  void start(Events* events) override;
  void shutdown() override;
  void registerWithProxy(const ProxyInfo& info) override;
  void unregister(IConnectivityHandler::DisconnectReason reason) override;
  void stop(bool networkStopFlag) override;
  void setNewPassword(const VRQ::SelfCleanWString& password, bool confirmed) override;
  void authCancelled() override;
  void updateLocalAddress(const std::string& address, int mtu) override;
  void initDNS(const VRQ::NetLink& link) override;
  void querySRV(std::uint64_t query, const std::string& name) override;
  void queryAddress(std::uint64_t query, const std::string& host) override;
  void closeDNS() override;
  void publishPresence(const PresenceStatusInfo& status) override;
  void updateContactList(const std::vector<XCAPTypes::ListEntry>& contacts) override;
  void subscribePresence(const ServicePackages::Subscription& subscription, int expiry) override;
  void unsubscribePresence(const ServicePackages::Subscription& subscription) override;
  void serverStoreRequest(const ServerStoreRequest& request) override;
  // What a party sees of the signed-in user's presence, and the lists the
  // service keeps for the user now (any thread; ServerStore.h numbers them).
  PresenceStatusInfo presenceSeenBy(const std::wstring& party) const;
  std::vector<XCAPTypes::ListEntry> storedList(int listType) const;
  std::vector<XCAPTypes::ListEntry> storedWatcherList(int watcherListID) const;
  void retryXCAPRequest(XCAPRequestHandler* request) override;
  void cancelXCAPRequest(XCAPRequestHandler* request) override;
  CallBackend* calls() override;
  // The DTMF digits a remote party received from this client.
  std::string digitsReceivedBy(const std::wstring& address) const;
  // The calls' side of the service (its media figures, for tests).
  SimulatedCalls& simulatedCalls();
  void startTR87TestCall(const std::wstring& deviceId) override;
  void stopTR87TestCall() override;
  MessagingBackend* messaging() override;
  SimulatedMessaging& simulatedMessaging();
  CollabBackend* collab() override;
  SimulatedCollab& simulatedCollab();

 private:
  friend class SimulatedMessaging;
  friend class SimulatedCollab;

  enum class Reg { Idle, Registering, Challenged, Registered };
  using Work = std::function<void()>;

  // Thread and time (all but `post` on the library's thread).
  void post(Work work);
  // `onTick`: the work falls due on the next presence tick, if there are ticks.
  void after(std::int64_t delayMs, Work work, bool onTick = false);
  void runDue();
  void runUntil(std::int64_t target);
  void armRealTimer();
  std::int64_t currentTime();

  // The registration road.
  void doRegister(const ProxyInfo& info);
  void connect(const std::string& proxy);
  void sendRegister();
  void authenticate();
  void succeed();
  void afterRegistration(unsigned generation);
  void fail(int phase, int code, const std::wstring& reason);
  void doUnregister(IConnectivityHandler::DisconnectReason reason);
  void doStop();
  void doNewPassword(const VRQ::SelfCleanWString& password, bool confirmed);
  void progress(int phase);
  void endSession(IConnectivityHandler::DisconnectReason reason);
  int waitForClient(const std::function<int(const std::function<void()>&)>& ask);
  int askAlert(const Scenario::CertificateAlert& alert);
  void sip(bool sent, const std::string& message);
  // The dialogs of messages, web pushes and collaborations (calls number
  // their own): a new one with a far party, and a message of one, written
  // to the SIP log and returned; a new request of ours counts the CSeq on.
  SipDialog newDialog(const std::wstring& remote, const std::wstring& remoteName, bool incoming);
  std::string sessionSip(SipDialog& dialog, bool sent, const std::string& startLine, const std::string& method,
                         bool newRequest, const std::string& extra = std::string());
  unsigned nextSessionDialog_ = 1000000;
  bool passwordMatches() const;

  // DNS: checks the client and the server, then answers after the delay.
  void answerDns(std::uint64_t query, std::function<void()> answer);

  // Presence, server events, XCAP.
  void startPresence(unsigned generation);
  void scheduleCycle(unsigned generation, std::size_t contact);
  void deliverPresence(std::size_t contact, const PresenceStatusInfo& status);
  void startServerEvents(unsigned generation);
  void raise(const Scenario::ServerEvent& event);
  void releaseAllXCAP();
  PresenceStatusInfo presenceOf(const std::wstring& uri, bool& known) const;
  std::vector<XCAPTypes::ListEntry> contactListOf(const Scenario::User& user);

  Scenario scenario_;
  ClockMode mode_;
  std::unique_ptr<ServiceThread> thread_;
  // The due time the thread is to wake for (the service's clock).
  std::int64_t armedFor_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t presenceTickMs_ = 0;
  // With ticks: the notices of the moment being run, sent together after it.
  std::vector<ServicePackages::PresenceChange> presenceBatch_;
  void sendPresenceBatch();
  Events* events_ = nullptr;

  win::ManualClock manualClock_;
  std::int64_t realStart_ = 0;
  // Due work by time, in the order it was scheduled. Steps falling on one
  // tick share a bucket: scheduling thousands of contacts' steps walks a map
  // of a few hundred times, not a tree of every step.
  std::map<std::int64_t, std::vector<Work>> due_;

  // advance() waits on these.
  mutable std::mutex syncMutex_;
  std::condition_variable synced_;
  std::uint64_t ticketsAsked_ = 0;
  std::uint64_t ticketsDone_ = 0;
  bool blocked_ = false;
  int questionsAsked_ = 0;
  int questionsAnswered_ = 0;
  std::atomic<bool> registered_{false};

  // Session state, library thread only.
  Reg reg_ = Reg::Idle;
  unsigned generation_ = 0;
  // The TR/87 test call running (0: none); each call gets the next number.
  unsigned tr87Call_ = 0;
  unsigned tr87Calls_ = 0;
  bool stopped_ = false;
  ProxyInfo info_;
  VRQ::SelfCleanWString password_;
  const Scenario::User* user_ = nullptr;
  std::map<std::wstring, std::size_t> attemptsMade_;
  std::string proxy_;
  int redirectHops_ = 0;
  int challengePhase_ = 0;
  // The presence each contact of the signed-in user was last given, by its
  // place in the scenario (a step writes it without hashing the address), and
  // that place by address, as the scenario spells it, for subscriptions
  // (keyed by the scenario's own text, which the service holds as long).
  std::vector<PresenceStatusInfo> presence_;
  std::vector<bool> presenceGiven_;
  std::unordered_map<std::wstring_view, std::size_t> contactAt_;
  std::unique_ptr<ServiceContactLists> contactLists_;
  std::unique_ptr<SimulatedCalls> calls_;
  std::unique_ptr<SimulatedServerStore> store_;
  void makeStore();
  std::map<int, ServicePackages::Subscription> subscriptions_;
  PresenceStatusInfo own_;
  int permanentRequests_ = 0;
  struct XcapRequest {
    unsigned long error;
    int failuresLeft;
    std::function<void()> retry;  // what the request was, done again when it goes through
  };
  std::map<XCAPRequestHandler*, XcapRequest> xcap_;

  std::unique_ptr<SimulatedMessaging> messaging_;
  std::unique_ptr<SimulatedCollab> collab_;

  bool dnsOpen_ = false;
  unsigned dnsGeneration_ = 0;
  VRQ::NetLink dnsLink_;
};

}  // namespace Net
}  // namespace VRQ
