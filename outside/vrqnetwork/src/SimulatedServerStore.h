#pragma once
// The simulated service's store of what it keeps for each user: the XCAP
// lists with their state, the presence rules, the watcher lists with the
// parties that ask to watch and watch, and the global address books. Runs on
// the library's thread; what it keeps lasts for the run, across sign-ins.
// The view a party has of the user's presence may be read from any thread.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ServerStoreScenario.h"
#include "vrqnetwork/NetworkBackend.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Net {

class SimulatedServerStore {
 public:
  struct Host {
    std::function<void(std::int64_t delayMs, std::function<void()> work)> after;
    std::function<std::int64_t()> now;
    std::function<std::int64_t()> answerDelayMs;
    // The presence list is the user's contact list, which the service keeps.
    std::function<std::vector<XCAPTypes::ListEntry>()> contactList;
    std::function<void(const std::vector<XCAPTypes::ListEntry>&)> changeContactList;
    // Raises an XCAP error that the client answers (retry or cancel);
    // `retry` makes the refused store again when the client retries.
    std::function<void(unsigned long error, std::function<void()> retry)> xcapError;
    std::function<void(const ServerStoreEvent&)> send;
    // An attended user's call starts ringing: it is offered to the
    // assistant too, under `key`, until it stops ringing (`withdrawCall`,
    // `answered` when the attended user took it).
    std::function<void(const std::wstring& key, const AttendedUser& user, const AttendedCall& call)> offerCall;
    std::function<void(const std::wstring& key, bool answered)> withdrawCall;
    std::function<NetworkBackend::Events*()> events;
  };

  explicit SimulatedServerStore(Host host);

  // After each registration: everything the user has, then the timeline.
  void signedIn(const std::wstring& user, const std::shared_ptr<const UserStore>& scenario);
  void signedOut();
  void ownPresence(const PresenceStatusInfo& status);
  // The user's contact list, kept by the service, is the presence list.
  void contactListChanged(const std::vector<XCAPTypes::ListEntry>& contacts);
  void handle(const ServerStoreRequest& request);
  // Answers a subscription on demand as the scenario says; false when the
  // scenario says nothing of the address (the service's usual answer holds).
  bool answerSubscription(const ServicePackages::Subscription& subscription);

  // What a party sees of the user's presence, as the user decided (any thread).
  PresenceStatusInfo presenceSeenBy(const std::wstring& party) const;
  // The list as the service keeps it now (any thread).
  std::vector<XCAPTypes::ListEntry> list(int listType) const;
  std::vector<XCAPTypes::ListEntry> watcherList(int watcherListID) const;

 private:
  struct Kept {
    std::array<std::vector<XCAPTypes::ListEntry>, XCAPTypes::ListCount> lists;
    std::vector<XCAPTypes::ListEntry> offline;
    std::vector<std::wstring> watching;  // parties subscribed to the user now
    std::map<std::wstring, std::int64_t> askedAt;  // pending address: when it arrived (ms)
    std::vector<AttendedUser> attended;
    int refusalsLeft = 0;
    std::vector<std::wstring> takenByAssistant;  // keys of attended calls the assistant answered
    bool seeded = false;
  };

  void send(ServerStoreEvent event);
  void sendList(int listType);
  void sendWatcherList(int id);
  void sendAll();
  void arrive(const UserStore::WatchRequest& request);
  void ageOut(const std::wstring& uri, std::int64_t askedAt);
  void storeList(int listType, const std::vector<XCAPTypes::ListEntry>& entries);
  void moveWatchers(int from, int to, const std::vector<std::wstring>& addresses);
  void search(const ServerStoreRequest& request);
  // 0 the user decides, 1 allowed, 2 blocked by a rule.
  int ruleFor(const std::wstring& uri) const;
  std::vector<XCAPTypes::ListEntry>* watcherListLocked(int id);
  std::wstring stamp() const;
  std::int64_t wallSeconds() const;
  // Attended users (SimulatedServerStoreAttended.cpp).
  void sendAttended();
  void sendAttendedUser(std::size_t user);
  void callStep(std::size_t user, const UserStore::AttendedCallScript& call, int state);
  void toggleRoute(const std::wstring& address);
  void retrieveParked(const std::wstring& token);

 public:
  // The assistant answered the call offered under `key`: it leaves the
  // attended user's calls, and the rest of its script is not played.
  void attendedCallTaken(const std::wstring& key);

 private:

  Host host_;
  mutable std::mutex mutex_;  // kept_ and own_, read by presenceSeenBy from other threads
  std::map<std::wstring, Kept> kept_;
  Kept* current_ = nullptr;
  std::shared_ptr<const UserStore> scenario_;
  PresenceStatusInfo own_;
  unsigned generation_ = 0;
  int listsState_ = 0;
  std::int64_t wallStartSeconds_ = 0;
};

}  // namespace Net
}  // namespace VRQ
