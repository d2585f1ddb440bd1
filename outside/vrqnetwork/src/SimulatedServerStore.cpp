#include "SimulatedServerStore.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {

namespace {

using Entries = std::vector<XCAPTypes::ListEntry>;

// XCAP errors for a store the list state does not allow.
constexpr int kListsUnusable = 503;
constexpr int kListFixed = 403;
constexpr int kBookDown = 503;
constexpr int kUnknownBook = 404;

Entries::iterator findIn(Entries& list, const std::wstring& uri) {
  return std::find_if(list.begin(), list.end(),
                      [&](const XCAPTypes::ListEntry& e) { return equalsIgnoreCase(e.uri, uri); });
}

bool contains(const Entries& list, const std::wstring& uri) {
  return std::any_of(list.begin(), list.end(),
                     [&](const XCAPTypes::ListEntry& e) { return equalsIgnoreCase(e.uri, uri); });
}

}  // namespace

SimulatedServerStore::SimulatedServerStore(Host host)
    : host_(std::move(host)),
      wallStartSeconds_(std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count()) {}

void SimulatedServerStore::send(ServerStoreEvent event) { host_.send(event); }

std::int64_t SimulatedServerStore::wallSeconds() const { return wallStartSeconds_ + host_.now() / 1000; }

std::wstring SimulatedServerStore::stamp() const {
  const std::time_t t = static_cast<std::time_t>(wallSeconds());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return fromUtf8(text);
}

void SimulatedServerStore::signedIn(const std::wstring& user, const std::shared_ptr<const UserStore>& scenario) {
  const Entries contacts = host_.contactList();
  unsigned g;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    g = ++generation_;
    scenario_ = scenario;
    current_ = &kept_[user];
    if (!current_->seeded && scenario != nullptr) {
      current_->lists = scenario->lists;
      current_->offline = scenario->alwaysOffline;
      current_->refusalsLeft = scenario->storeRefusals;
      for (const XCAPTypes::ListEntry& e : current_->lists[XCAPTypes::PendingList]) current_->askedAt[e.uri] = 0;
      for (const UserStore::Attended& a : scenario->attended) current_->attended.push_back(a.user);
    }
    current_->seeded = true;
    // Each session plays the attended users' calls afresh.
    current_->takenByAssistant.clear();
    current_->lists[XCAPTypes::PresenceList] = contacts;
    listsState_ = scenario != nullptr ? scenario->listsState : 0;
  }
  if (scenario == nullptr) return;
  sendAll();
  sendAttended();
  // The scenario's timeline of this session: nothing of it after a sign-out.
  auto during = [this, g](std::int64_t atMs, std::function<void()> work) {
    host_.after(atMs, [this, g, work] {
      if (g == generation_) work();
    });
  };
  for (std::size_t u = 0; u < scenario->attended.size(); ++u)
    for (const UserStore::AttendedCallScript& call : scenario->attended[u].calls)
      for (const UserStore::AttendedCallScript::Step& step : call.steps)
        during(step.atMs, [this, u, call, step] { callStep(u, call, step.state); });
  for (const UserStore::StateChange& change : scenario->stateChanges)
    during(change.atMs, [this, change] {
      listsState_ = change.state;
      ServerStoreEvent e;
      e.kind = ServerStoreEvent::ListsState;
      e.code = change.state;
      send(e);
    });
  for (const UserStore::OwnDevices& step : scenario->ownDevices)
    during(step.atMs, [this, step] {
      ServerStoreEvent e;
      e.kind = ServerStoreEvent::SelfPresence;
      e.devices = step.devices;
      send(e);
    });
  for (const UserStore::WatchRequest& request : scenario->watchRequests)
    during(request.atMs, [this, request] { arrive(request); });
}

void SimulatedServerStore::signedOut() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++generation_;
  if (current_ != nullptr) {
    current_->watching.clear();
    // Calls are of the session: the next sign-in starts without them.
    for (AttendedUser& user : current_->attended) user.calls.clear();
  }
  current_ = nullptr;
}

void SimulatedServerStore::contactListChanged(const std::vector<XCAPTypes::ListEntry>& contacts) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr || current_->lists[XCAPTypes::PresenceList] == contacts) return;
    current_->lists[XCAPTypes::PresenceList] = contacts;
  }
  if (scenario_ != nullptr) sendList(XCAPTypes::PresenceList);
}

void SimulatedServerStore::ownPresence(const PresenceStatusInfo& status) {
  std::lock_guard<std::mutex> lock(mutex_);
  own_ = status;
}

void SimulatedServerStore::sendAll() {
  ServerStoreEvent state;
  state.kind = ServerStoreEvent::ListsState;
  state.code = listsState_;
  send(state);
  for (int list = 0; list < XCAPTypes::ListCount; ++list) sendList(list);
  ServerStoreEvent rules;
  rules.kind = ServerStoreEvent::PresRules;
  rules.globalRules = scenario_->globalRules;
  rules.adminRules = scenario_->adminRules;
  send(rules);
  ServerStoreEvent feature;
  feature.kind = ServerStoreEvent::WatchFeature;
  feature.code = scenario_->watchAuthorization ? 1 : 0;
  send(feature);
  for (int id = 0; id < WatcherList::LAST; ++id) sendWatcherList(id);
  ServerStoreEvent books;
  books.kind = ServerStoreEvent::GabBooks;
  for (const UserStore::Book& book : scenario_->books) books.books.push_back(book.name);
  send(books);
}

void SimulatedServerStore::sendList(int listType) {
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::List;
  e.id = listType;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    e.entries = current_->lists[listType];
  }
  send(e);
}

std::vector<XCAPTypes::ListEntry>* SimulatedServerStore::watcherListLocked(int id) {
  switch (id) {
    case WatcherList::ALLOWED:
      return &current_->lists[XCAPTypes::AllowedList];
    case WatcherList::BANNED:
      return &current_->lists[XCAPTypes::BlockedList];
    case WatcherList::OFFLINE:
      return &current_->offline;
    case WatcherList::PENDING:
      return &current_->lists[XCAPTypes::PendingList];
    default:
      return nullptr;
  }
}

void SimulatedServerStore::sendWatcherList(int id) {
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::WatcherList;
  e.id = id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    if (id == WatcherList::ACTIVE) {
      for (const std::wstring& uri : current_->watching) {
        XCAPTypes::ListEntry entry(uri);
        for (const Entries* list : {&current_->lists[XCAPTypes::AllowedList], &current_->offline,
                                    &current_->lists[XCAPTypes::PendingList]}) {
          auto it = std::find_if(list->begin(), list->end(),
                                 [&](const XCAPTypes::ListEntry& w) { return equalsIgnoreCase(w.uri, uri); });
          if (it != list->end()) entry.displayName = it->displayName;
        }
        e.entries.push_back(entry);
      }
    } else if (Entries* list = watcherListLocked(id)) {
      e.entries = *list;
    }
    // The service numbers the watchers of a list from 1, in list order.
    for (std::size_t i = 0; i < e.entries.size(); ++i) e.ids.push_back(static_cast<std::uint32_t>(i + 1));
  }
  send(e);
}

int SimulatedServerStore::ruleFor(const std::wstring& uri) const {
  // The user's own rules win over the administrator's.
  const int global = scenario_->globalRules.test(uri);
  return global != 0 ? global : scenario_->adminRules.test(uri);
}

void SimulatedServerStore::arrive(const UserStore::WatchRequest& request) {
  bool pending = false;
  std::int64_t askedAt = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    Kept& k = *current_;
    Entries& allowed = k.lists[XCAPTypes::AllowedList];
    Entries& blocked = k.lists[XCAPTypes::BlockedList];
    Entries& waiting = k.lists[XCAPTypes::PendingList];
    const bool decided = contains(allowed, request.uri) || contains(blocked, request.uri) ||
                         contains(k.offline, request.uri);
    if (!decided) {
      const int rule = ruleFor(request.uri);
      if (rule == 1) {
        allowed.emplace_back(request.uri, request.name);
      } else if (rule == 2) {
        blocked.emplace_back(request.uri, request.name);
      } else if (!contains(waiting, request.uri)) {
        waiting.emplace_back(request.uri, request.name, L"false",
                             request.requestTime.empty() ? stamp() : request.requestTime);
        askedAt = host_.now();
        k.askedAt[request.uri] = askedAt;
        pending = true;
      }
    }
    // A banned party's subscription is refused; the others watch.
    if (!contains(blocked, request.uri) &&
        std::none_of(k.watching.begin(), k.watching.end(),
                     [&](const std::wstring& w) { return equalsIgnoreCase(w, request.uri); }))
      k.watching.push_back(request.uri);
  }
  VRQ_TRACE(DbgMsg::EntryId, "watch request from " << request.uri);
  for (int list : {XCAPTypes::AllowedList, XCAPTypes::BlockedList, XCAPTypes::PendingList}) sendList(list);
  for (int id : {WatcherList::ALLOWED, WatcherList::BANNED, WatcherList::PENDING, WatcherList::ACTIVE})
    sendWatcherList(id);
  if (pending && scenario_->pendingKeptMs > 0) {
    const unsigned g = generation_;
    const std::wstring uri = request.uri;
    host_.after(scenario_->pendingKeptMs, [this, g, uri, askedAt] {
      if (g == generation_) ageOut(uri, askedAt);
    });
  }
}

void SimulatedServerStore::ageOut(const std::wstring& uri, std::int64_t askedAt) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    Kept& k = *current_;
    auto asked = k.askedAt.find(uri);
    // Answered, or asked again since: not this request's to remove.
    if (asked == k.askedAt.end() || asked->second != askedAt) return;
    Entries& waiting = k.lists[XCAPTypes::PendingList];
    auto it = findIn(waiting, uri);
    if (it == waiting.end()) return;
    waiting.erase(it);
    k.askedAt.erase(asked);
    k.watching.erase(std::remove_if(k.watching.begin(), k.watching.end(),
                                    [&](const std::wstring& w) { return equalsIgnoreCase(w, uri); }),
                     k.watching.end());
  }
  sendList(XCAPTypes::PendingList);
  sendWatcherList(WatcherList::PENDING);
  sendWatcherList(WatcherList::ACTIVE);
}

void SimulatedServerStore::handle(const ServerStoreRequest& request) {
  switch (request.kind) {
    case ServerStoreRequest::StoreList:
      storeList(request.list, request.entries);
      break;
    case ServerStoreRequest::RefreshLists:
      for (int list = 0; list < XCAPTypes::ListCount; ++list) sendList(list);
      break;
    case ServerStoreRequest::RefreshPresRules:
      if (scenario_ != nullptr && current_ != nullptr) {
        ServerStoreEvent rules;
        rules.kind = ServerStoreEvent::PresRules;
        rules.globalRules = scenario_->globalRules;
        rules.adminRules = scenario_->adminRules;
        send(rules);
      }
      break;
    case ServerStoreRequest::RefreshWatcherList:
      host_.after(host_.answerDelayMs(), [this, request] {
        if (current_ == nullptr || request.list < 0 || request.list >= WatcherList::LAST) {
          ServerStoreEvent e;
          e.kind = ServerStoreEvent::WatcherListRetrievalFailure;
          e.id = request.list;
          send(e);
          return;
        }
        sendWatcherList(request.list);
      });
      break;
    case ServerStoreRequest::MoveWatchers:
      host_.after(host_.answerDelayMs(),
                  [this, request] { moveWatchers(request.list, request.toList, request.addresses); });
      break;
    case ServerStoreRequest::SearchGab:
      search(request);
      break;
    case ServerStoreRequest::ToggleRoute:
      toggleRoute(request.book);
      break;
    case ServerStoreRequest::RetrieveCall:
      retrieveParked(request.book);
      break;
    case ServerStoreRequest::AdHocPickup:
      break;  // the service's calls answer it
  }
}

void SimulatedServerStore::storeList(int listType, const Entries& entries) {
  if (listType < 0 || listType >= XCAPTypes::ListCount) return;
  int refusal = 0;
  bool xcapRoad = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == nullptr) return;
    Kept& k = *current_;
    if (listsState_ == 1 || listsState_ == 2) {
      refusal = kListsUnusable;
    } else if (listsState_ == 3 && listType == XCAPTypes::AllowedList && entries != k.lists[listType]) {
      refusal = kListFixed;
    } else if (k.refusalsLeft > 0) {
      --k.refusalsLeft;
      refusal = scenario_ != nullptr ? scenario_->storeError : 409;
      xcapRoad = true;
    }
    if (refusal == 0) {
      k.lists[listType] = entries;
      // A party off every list of the user's decisions stops watching;
      // a banned one is cut off.
      Entries& blocked = k.lists[XCAPTypes::BlockedList];
      k.watching.erase(std::remove_if(k.watching.begin(), k.watching.end(),
                                      [&](const std::wstring& w) {
                                        return contains(blocked, w) ||
                                               (!contains(k.lists[XCAPTypes::AllowedList], w) &&
                                                !contains(k.offline, w) &&
                                                !contains(k.lists[XCAPTypes::PendingList], w));
                                      }),
                       k.watching.end());
      for (auto it = k.askedAt.begin(); it != k.askedAt.end();)
        it = contains(k.lists[XCAPTypes::PendingList], it->first) ? std::next(it) : k.askedAt.erase(it);
    }
  }
  if (refusal != 0) {
    VRQ_TRACE_ERROR("The service refused the list " << listType << ": " << refusal);
    ServerStoreEvent e;
    e.kind = ServerStoreEvent::ListError;
    e.id = listType;
    e.code = refusal;
    send(e);
    if (xcapRoad)
      host_.xcapError(static_cast<unsigned long>(refusal), [this, listType, entries] { storeList(listType, entries); });
  } else if (listType == XCAPTypes::PresenceList) {
    host_.changeContactList(entries);
  }
  // The list as the service now keeps it, so that the client's copy is the
  // service's after a refusal too.
  sendList(listType);
  if (refusal == 0 && listType >= XCAPTypes::AllowedList) {
    sendWatcherList(listType == XCAPTypes::AllowedList   ? WatcherList::ALLOWED
                    : listType == XCAPTypes::BlockedList ? WatcherList::BANNED
                                                         : WatcherList::PENDING);
    sendWatcherList(WatcherList::ACTIVE);
  }
}

void SimulatedServerStore::moveWatchers(int from, int to, const std::vector<std::wstring>& addresses) {
  bool refused = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Entries* source = current_ != nullptr ? watcherListLocked(from) : nullptr;
    Entries* target = current_ != nullptr ? watcherListLocked(to) : nullptr;
    refused = source == nullptr || target == nullptr || source == target || listsState_ == 1 || listsState_ == 2 ||
              (listsState_ == 3 && (from == WatcherList::ALLOWED || to == WatcherList::ALLOWED));
    if (!refused) {
      for (const std::wstring& uri : addresses) {
        auto it = findIn(*source, uri);
        if (it == source->end()) continue;
        XCAPTypes::ListEntry moved(it->uri, it->displayName);
        source->erase(it);
        if (!contains(*target, uri)) target->push_back(moved);
        current_->askedAt.erase(moved.uri);
        if (to == WatcherList::BANNED)
          current_->watching.erase(std::remove_if(current_->watching.begin(), current_->watching.end(),
                                                  [&](const std::wstring& w) { return equalsIgnoreCase(w, uri); }),
                                   current_->watching.end());
      }
    }
  }
  if (refused) {
    ServerStoreEvent e;
    e.kind = ServerStoreEvent::WatcherListUpdateFailure;
    e.id = from;
    send(e);
    return;
  }
  auto xcapOf = [](int id) {
    return id == WatcherList::ALLOWED ? XCAPTypes::AllowedList
           : id == WatcherList::BANNED ? XCAPTypes::BlockedList
           : id == WatcherList::PENDING ? XCAPTypes::PendingList
                                        : -1;
  };
  for (int id : {from, to})
    if (xcapOf(id) >= 0) sendList(xcapOf(id));
  sendWatcherList(from);
  sendWatcherList(to);
  sendWatcherList(WatcherList::ACTIVE);
}

void SimulatedServerStore::search(const ServerStoreRequest& request) {
  ServerStoreEvent answer;
  answer.search = request.search;
  const UserStore::Book* book = nullptr;
  if (scenario_ != nullptr && current_ != nullptr)
    for (const UserStore::Book& b : scenario_->books)
      if (request.book.empty() ? book == nullptr : b.name == request.book) book = &b;
  if (book == nullptr || book->down) {
    answer.kind = ServerStoreEvent::GabFailure;
    answer.code = book == nullptr && current_ != nullptr ? kUnknownBook : kBookDown;
  } else {
    answer.kind = ServerStoreEvent::GabResults;
    answer.results = searchAddressBook(book->allEntries(), request.fields, request.text,
                                       static_cast<std::size_t>(scenario_->gabLimit));
  }
  host_.after(host_.answerDelayMs(), [this, answer] { send(answer); });
}

bool SimulatedServerStore::answerSubscription(const ServicePackages::Subscription& subscription) {
  if (scenario_ == nullptr || current_ == nullptr) return false;
  for (const UserStore::OnDemand& answer : scenario_->onDemand) {
    if (!equalsIgnoreCase(answer.uri, subscription.address)) continue;
    NetworkBackend::Events* events = host_.events();
    if (answer.respond == 0) {
      // Nobody answers: the client's own time-out must end the wait.
      VRQ_TRACE(DbgMsg::EntryId, "subscription to " << subscription.address << " left unanswered");
    } else if (answer.respond != 200) {
      events->onSubscribeError(subscription, answer.respond);
    } else {
      events->onSubscribed(subscription);
      ServicePackages::PresenceChange change;
      change.address = subscription.address;
      change.devices = answer.devices;
      if (change.devices.empty()) change.devices[0] = PresenceStatusInfo(PresenceStatusInfo::Unknown, L"");
      events->onPresenceChange(change);
    }
    return true;
  }
  return false;
}

PresenceStatusInfo SimulatedServerStore::presenceSeenBy(const std::wstring& party) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (current_ == nullptr) return PresenceStatusInfo(PresenceStatusInfo::Unavailable, PresenceStatusInfo::Note_Offline_);
  const Kept& k = *current_;
  if (contains(k.lists[XCAPTypes::BlockedList], party))
    return PresenceStatusInfo(PresenceStatusInfo::Forbidden, PresenceStatusInfo::Note_NotConnectedForbidden_);
  if (contains(k.offline, party))
    return PresenceStatusInfo(PresenceStatusInfo::Unavailable, PresenceStatusInfo::Note_Offline_);
  if (contains(k.lists[XCAPTypes::AllowedList], party)) return own_;
  if (contains(k.lists[XCAPTypes::PendingList], party))
    return PresenceStatusInfo(PresenceStatusInfo::Pending, PresenceStatusInfo::Note_PendingAuthorization_);
  return PresenceStatusInfo(PresenceStatusInfo::Unknown, L"");
}

std::vector<XCAPTypes::ListEntry> SimulatedServerStore::list(int listType) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (current_ == nullptr || listType < 0 || listType >= XCAPTypes::ListCount) return {};
  return current_->lists[listType];
}

std::vector<XCAPTypes::ListEntry> SimulatedServerStore::watcherList(int id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (current_ == nullptr) return {};
  if (id == WatcherList::ACTIVE) {
    std::vector<XCAPTypes::ListEntry> out;
    for (const std::wstring& uri : current_->watching) out.emplace_back(uri);
    return out;
  }
  Entries* list = const_cast<SimulatedServerStore*>(this)->watcherListLocked(id);
  return list != nullptr ? *list : Entries{};
}

}  // namespace Net
}  // namespace VRQ
