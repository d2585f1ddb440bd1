#include "vrqdata/SessionLog.h"
#include "Misc/Runtime.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <ctime>
#include <algorithm>
#include <set>
#include <utility>

#include <kernel/thread.h>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "LocalTime.h"
#include "WholeFile.h"
#include "vrqmisc/TextMatcher.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Data {
namespace {

enum Flags { Incoming = 0x1, MissedCall = 0x2, PickedUp = 0x4, Marked = 0x8, Seen = 0x10 };

CallLogger::Time now() { return static_cast<CallLogger::Time>(_time64(nullptr)); }

// The key under which a party appears once in a recent list.
std::wstring partyKey(const CallLogger::MostRecentEntry& entry) {
  return foldCase(extractUserAtDomain(entry.getAddressForCall(), true));
}

int flagsOf(const CallLogger::CallLogEntry& entry) {
  return (entry.isIncoming ? Incoming : 0) | (entry.isMissedCall ? MissedCall : 0) | (entry.isPickedUp ? PickedUp : 0) |
         (entry.isMarked ? Marked : 0) | (entry.isSeen ? Seen : 0);
}

ProfileDatabase::CallLogRow rowOf(const CallLogger::MostRecentEntry& entry, int id, int kind, int flags) {
  ProfileDatabase::CallLogRow row;
  row.id = id;
  row.kind = kind;
  row.flags = flags;
  row.time = entry.time;
  row.address = toUtf8(entry.address.getAddress());
  row.callableUrl = toUtf8(entry.callableUrl.getAddress());
  row.displayName = toUtf8(entry.displayName);
  row.userName = toUtf8(entry.userName);
  return row;
}

ProfileDatabase::CallLogRow callRowOf(const CallLogger::CallLogEntry& entry) {
  ProfileDatabase::CallLogRow row = rowOf(entry, entry.id, 0 /* a call */, flagsOf(entry));
  row.startTime = entry.startTime;
  row.endTime = entry.endTime;
  return row;
}

void readRecent(const ProfileDatabase::CallLogRow& row, CallLogger::MostRecentEntry& entry) {
  entry.address = FullSipAddress(fromUtf8(row.address));
  entry.callableUrl = FullSipAddress(fromUtf8(row.callableUrl));
  entry.displayName = fromUtf8(row.displayName);
  entry.userName = fromUtf8(row.userName);
  entry.time = row.time;
}

bool matches(const CallLogger::CallLogEntry& entry, const TextMatcher& matcher) {
  return matcher.matches(entry.displayName) || matcher.matches(entry.userName) ||
         matcher.matches(entry.callableUrl.getAddress()) || matcher.matches(entry.address.getAddress());
}

std::wstring replacedPlus(const std::wstring& address, const std::wstring& replacement) {
  std::wstring bare = extractUserAtDomain(address, true);
  if (!bare.empty() && bare[0] == L'+') bare = replacement + bare.substr(1);
  return bare;
}

}  // namespace

std::wstring CallLogger::MostRecentEntry::getAddressForCall() const {
  return callableUrl.isEmpty() ? address.getAddress() : callableUrl.getAddress();
}

std::wstring CallLogger::MostRecentEntry::getAddressForMultimedia() const {
  return address.isEmpty() ? callableUrl.getAddress() : address.getAddress();
}

CallLogger::CallLogEntry createCallLogEntry(const CallLogger::CallParty& party) {
  CallLogger::CallLogEntry entry;
  entry.address = FullSipAddress(party.address);
  entry.callableUrl = FullSipAddress(party.callableUrl, party.callableProtocol);
  entry.displayName = party.displayName;
  // The user part of the address: "alice" of "sip:alice@example.com;x".
  const std::wstring source = party.address.empty() ? party.callableUrl : party.address;
  entry.userName = extractUser(source);
  entry.isIncoming = party.incoming;
  entry.isMissedCall = party.incoming;
  entry.time = now();
  entry.startTime = entry.time;
  return entry;
}

// Ids whose entry or recent changed (each may come more than once), and
// ids removed: rows are made from the log in memory when they are written.
struct CallLogger::Pending {
  std::vector<int> changed;
  std::set<int> removals;
  std::size_t size() const { return changed.size() + removals.size(); }
  void clear() {
    changed.clear();
    removals.clear();
  }
};

CallLogger::CallLogger() : pending_(new Pending), self_(std::make_shared<CallLogger*>(this)) {}

CallLogger::~CallLogger() {
  self_.reset();
  std::lock_guard<std::mutex> lock(mutex_);
  flushLocked();
}

bool CallLogger::attach(ProfileDatabase* database) {
  {
    // What the last database has not stored yet belongs to it alone.
    std::lock_guard<std::mutex> lock(mutex_);
    flushLocked();
    pending_->clear();
  }
  std::vector<ProfileDatabase::CallLogRow> rows;
  bool ok = true;
  if (database != nullptr && !database->loadCallLog(rows)) {
    VRQ_TRACE_ERROR("Call log: " << database->getLastError());
    ok = false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    database_ = database;
    incoming_.clear();
    outgoing_.clear();
    collabs_.clear();
    parks_.clear();
    nextId_ = 1;
    for (const ProfileDatabase::CallLogRow& row : rows) {
      if (row.id >= nextId_) nextId_ = row.id + 1;
      if (row.kind == CallKind) {
        CallLogEntry entry;
        readRecent(row, entry);
        entry.id = row.id;
        entry.isIncoming = (row.flags & Incoming) != 0;
        entry.isMissedCall = (row.flags & MissedCall) != 0;
        entry.isPickedUp = (row.flags & PickedUp) != 0;
        entry.isMarked = (row.flags & Marked) != 0;
        entry.isSeen = (row.flags & Seen) != 0;
        entry.startTime = row.startTime;
        entry.endTime = row.endTime;
        mapOf(entry.isIncoming)[entry.id] = std::move(entry);
      } else if (row.kind == CollabKind || row.kind == ParkKind) {
        Recent recent;
        recent.id = row.id;
        readRecent(row, recent.entry);
        recent.protocol = row.flags;
        (row.kind == CollabKind ? collabs_ : parks_).push_back(std::move(recent));
      }
    }
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCollabsChanged);
  return ok;
}

bool CallLogger::writableLocked() const { return database_ == nullptr || database_->isOpen(); }

void CallLogger::markStored(int id) {
  if (database_ != nullptr) pending_->changed.push_back(id);
}

void CallLogger::markRemoved(int id) {
  if (database_ != nullptr) pending_->removals.insert(id);
}

void CallLogger::scheduleLocked() {
  if (database_ == nullptr || pending_->size() == 0) return;
  if (pending_->size() >= kBatchRows) {
    flushLocked();
    return;
  }
  ActionQueue* queue = flushQueued_ ? nullptr : getMainActionQueue();
  if (queue == nullptr) return;
  flushQueued_ = true;
  std::weak_ptr<CallLogger*> self = self_;
  queue->push_back(makeFunctor([self] {
    if (std::shared_ptr<CallLogger*> logger = self.lock()) (*logger)->serialize();
  }));
}

bool CallLogger::flushLocked() {
  if (database_ == nullptr || pending_->size() == 0) return true;
  std::vector<int>& changed = pending_->changed;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  std::vector<ProfileDatabase::CallLogRow> rows;
  rows.reserve(changed.size());
  for (int id : changed) {
    // One removed since it changed is in the removals.
    if (pending_->removals.count(id) != 0) continue;
    const CallLogEntry* call = nullptr;
    for (const EntryMap* map : {&incoming_, &outgoing_}) {
      const auto it = map->find(id);
      if (it != map->end()) call = &it->second;
    }
    if (call != nullptr) {
      rows.push_back(callRowOf(*call));
      continue;
    }
    for (const auto* recents : {&collabs_, &parks_}) {
      const auto recent = std::find_if(recents->rbegin(), recents->rend(), [id](const Recent& r) { return r.id == id; });
      if (recent != recents->rend()) {
        rows.push_back(rowOf(recent->entry, id, recents == &collabs_ ? CollabKind : ParkKind, recent->protocol));
      }
    }
  }
  const std::vector<int> removals(pending_->removals.begin(), pending_->removals.end());
  if (!database_->writeCallLog(rows, removals)) {
    // Kept for the next write.
    VRQ_TRACE_ERROR("Call log: " << database_->getLastError());
    return false;
  }
  pending_->clear();
  return true;
}

int CallLogger::addCallLogEntry(CallLogEntry& entry) {
  std::vector<int> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!writableLocked()) {
      VRQ_TRACE_ERROR("Call log: the profile's database is closed");
      entry.id = -1;
      return -1;
    }
    entry.id = nextId_++;
    EntryMap& map = mapOf(entry.isIncoming);
    // Ids only grow: the new entry goes last.
    map.emplace_hint(map.end(), entry.id, entry);
    markStored(entry.id);
    dropped = trim(map);
    scheduleLocked();
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onNewCallLogEntry, entry);
  for (int id : dropped) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onDeleteCallLogEntry, id, entry.isIncoming);
  }
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  return entry.id;
}

template <class Change>
bool CallLogger::update(int id, bool received, bool anyDirection, Change change, CallLogEntry& after) {
  std::lock_guard<std::mutex> lock(mutex_);
  EntryMap* map = &mapOf(received);
  auto it = map->find(id);
  if (it == map->end() && anyDirection) {
    map = &mapOf(!received);
    it = map->find(id);
  }
  if (it == map->end() || !writableLocked()) return false;
  change(it->second);
  markStored(id);
  scheduleLocked();
  after = it->second;
  return true;
}

void CallLogger::markCallLogEntry(int id, bool marked) {
  CallLogEntry after;
  if (update(
          id, true, true, [marked](CallLogEntry& e) { e.isMarked = marked; }, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
  }
}

void CallLogger::setCallStartTime(int id, bool received, Time time) {
  CallLogEntry after;
  if (update(
          id, received, false, [time](CallLogEntry& e) { e.startTime = time; }, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
  }
}

bool CallLogger::setCallAnswered(int id, bool answered) {
  {
    // Nothing to store or tell when the mark is already so.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = incoming_.find(id);
    if (it == incoming_.end() || (it->second.isMissedCall != answered && !(answered && it->second.isSeen))) {
      return false;
    }
  }
  // Only a received call can be missed, so only one is answered.
  CallLogEntry after;
  auto mark = [answered](CallLogEntry& e) {
    e.isMissedCall = !answered;
    if (answered) e.isSeen = false;
  };
  if (!update(id, true, false, mark, after)) return false;
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onSetCallAnswered, after);
  return true;
}

void CallLogger::setMissedCallViewed(int id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = incoming_.find(id);
    if (it == incoming_.end() || it->second.isSeen || !it->second.isMissedCall) return;
  }
  CallLogEntry after;
  update(
      id, true, false, [](CallLogEntry& e) { e.isSeen = true; }, after);
}

void CallLogger::setCallEndTime(int id, bool received, Time time) {
  CallLogEntry after;
  if (update(
          id, received, false, [time](CallLogEntry& e) { e.endTime = time; }, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onSetEndTime, after);
  }
}

void CallLogger::setCallPickedup(int id) {
  CallLogEntry after;
  auto pickedUp = [](CallLogEntry& e) {
    e.isPickedUp = true;
    e.isMissedCall = false;
  };
  if (update(id, true, false, pickedUp, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
  }
}

void CallLogger::setAddress(int id, const FullSipAddress& address, bool received) {
  CallLogEntry after;
  if (update(
          id, received, false, [&address](CallLogEntry& e) { e.address = address; }, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onSetAddress, after);
    recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  }
}

void CallLogger::setCallableUrl(int id, const FullSipAddress& address, bool received) {
  CallLogEntry after;
  if (update(
          id, received, false, [&address](CallLogEntry& e) { e.callableUrl = address; }, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onSetCallableUrl, after);
    recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  }
}

void CallLogger::setCallDisplayName(int id, bool received, const std::wstring& name) {
  CallLogEntry after;
  if (update(
          id, received, false, [&name](CallLogEntry& e) { e.displayName = name; }, after)) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onSetCallDisplayName, after);
    recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  }
}

bool CallLogger::deleteCallLogEntry(int id, bool received) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EntryMap& map = mapOf(received);
    const auto it = map.find(id);
    if (it == map.end() || !writableLocked()) return false;
    map.erase(it);
    markRemoved(id);
    scheduleLocked();
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onDeleteCallLogEntry, id, received);
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  return true;
}

std::vector<int> CallLogger::trim(EntryMap& map) {
  std::vector<int> dropped;
  while (map.size() > maxEntries_) {
    const int id = map.begin()->first;
    map.erase(map.begin());
    markRemoved(id);
    dropped.push_back(id);
  }
  return dropped;
}

void CallLogger::setMaxEntriesPerDirection(std::size_t count) {
  std::vector<int> incoming;
  std::vector<int> outgoing;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    maxEntries_ = count;
    incoming = trim(incoming_);
    outgoing = trim(outgoing_);
    scheduleLocked();
  }
  for (int id : incoming) logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onDeleteCallLogEntry, id, true);
  for (int id : outgoing) {
    logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onDeleteCallLogEntry, id, false);
  }
}

std::size_t CallLogger::getMaxEntriesPerDirection() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return maxEntries_;
}

bool CallLogger::serialize() {
  std::lock_guard<std::mutex> lock(mutex_);
  flushQueued_ = false;
  return flushLocked() && writableLocked();
}

namespace {

// A field of the text export: no tab or line break inside.
std::wstring field(std::wstring text) {
  for (wchar_t& c : text) {
    if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
  }
  return text;
}

std::wstring duration(const CallLogger::CallLogEntry& entry) {
  if (entry.endTime == 0) return std::wstring();
  long long seconds = entry.endTime - entry.startTime;
  if (seconds < 0) seconds = 0;
  wchar_t text[32];
  std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

const wchar_t* status(const CallLogger::CallLogEntry& entry) {
  if (!entry.isIncoming) return L"dialed";
  if (entry.isPickedUp) return L"picked up elsewhere";
  if (entry.isMissedCall) return entry.isSeen ? L"missed, seen" : L"missed";
  return entry.isSeen ? L"missed, seen" : L"answered";
}

}  // namespace

bool CallLogger::saveCallLogsToTextFile(const std::wstring& fileName, int type) const {
  static const wchar_t* const names[] = {L"Received calls", L"Answered calls", L"Dialed calls", L"Missed calls"};
  if (type < Received || type > Missed) return false;
  std::wstring text = std::wstring(L"Call log: ") + names[type] + L"\nTime\tName\tAddress\tDuration\tStatus\n";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& item : type == Dialed ? outgoing_ : incoming_) {
      const CallLogEntry& entry = item.second;
      const bool missed = entry.isMissedCall || entry.isSeen;
      if ((type == Answered && missed) || (type == Missed && !missed)) continue;
      text += formatLocalTime(entry.startTime != 0 ? entry.startTime : entry.time, L"%Y-%m-%d %H:%M:%S") + L"\t" +
              field(entry.displayName.empty() ? entry.userName : entry.displayName) + L"\t" +
              field(entry.getAddressForCall()) + L"\t" + duration(entry) + L"\t" + status(entry) + L"\n";
    }
  }
  if (!writeFileWhole(toCurrentCodePage(fileName), toUtf8(text))) {
    VRQ_TRACE_ERROR("Call log: cannot write " << toCurrentCodePage(fileName));
    return false;
  }
  return true;
}

bool CallLogger::getCallLogEntry(int id, CallLogEntry& entry) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const EntryMap* map : {&incoming_, &outgoing_}) {
    const auto it = map->find(id);
    if (it != map->end()) {
      entry = it->second;
      return true;
    }
  }
  return false;
}

std::deque<CallLogger::MostRecentEntry> CallLogger::recentParties(const EntryMap& map, std::size_t count) const {
  std::deque<MostRecentEntry> result;
  std::set<std::wstring> seen;
  for (auto it = map.rbegin(); it != map.rend() && result.size() < count; ++it) {
    if (seen.insert(partyKey(it->second)).second) result.push_back(it->second);
  }
  return result;
}

std::deque<CallLogger::MostRecentEntry> CallLogger::getRecentCallers(std::size_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recentParties(incoming_, count);
}

std::deque<CallLogger::MostRecentEntry> CallLogger::getRecentCallees(std::size_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recentParties(outgoing_, count);
}

void CallLogger::getMatchingResults(const std::wstring& text, std::size_t limit, Directory::ContactList& results,
                                    bool received) const {
  const TextMatcher matcher(text);
  if (matcher.isEmpty() || limit == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const EntryMap& map = received ? incoming_ : outgoing_;
  std::set<std::wstring> seen;
  std::size_t found = 0;
  for (auto it = map.rbegin(); it != map.rend() && found < limit; ++it) {
    const CallLogEntry& entry = it->second;
    if (!matches(entry, matcher) || !seen.insert(partyKey(entry)).second) continue;
    Directory::Contact contact;
    contact.primaryContact = entry.getAddressForCall();
    contact.nickname = entry.displayName.empty() ? entry.userName : entry.displayName;
    results.push_back(std::move(contact));
    ++found;
  }
}

bool CallLogger::equalAfterPlusSignReplace(const FullSipAddress& a, const FullSipAddress& b) {
  if (equalsSipAddress(a.getAddress(), b.getAddress())) return true;
  const std::wstring replacement = KeswinIni::instance().getPlusPrefixReplacement();
  if (replacement.empty()) return false;
  return equalsIgnoreCase(replacedPlus(a.getAddress(), replacement), replacedPlus(b.getAddress(), replacement));
}

void CallLogger::addCollabLogEntry(const CollabLogEntry& entry) {
  Recent recent;
  recent.entry.address = FullSipAddress(entry.address);
  recent.entry.displayName = entry.displayName;
  recent.entry.userName = extractUser(entry.address);
  recent.entry.time = now();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!writableLocked()) return;
    recent.id = nextId_++;
    markStored(recent.id);
    collabs_.push_back(std::move(recent));
    scheduleLocked();
  }
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCollabsChanged);
}

void CallLogger::addCallParkLogEntry(const CallParkLogEntry& entry) {
  Recent recent;
  recent.entry.address = FullSipAddress(entry.address);
  recent.entry.time = now();
  recent.protocol = entry.protocol;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!writableLocked()) return;
  recent.id = nextId_++;
  markStored(recent.id);
  parks_.push_back(std::move(recent));
  scheduleLocked();
}

std::deque<CallLogger::MostRecentEntry> CallLogger::getRecentCollaborators(std::size_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::deque<MostRecentEntry> result;
  std::set<std::wstring> seen;
  for (auto it = collabs_.rbegin(); it != collabs_.rend() && result.size() < count; ++it) {
    if (seen.insert(partyKey(it->entry)).second) result.push_back(it->entry);
  }
  return result;
}

std::deque<CallLogger::CallParkLogEntry> CallLogger::getRecentCallParks(std::size_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::deque<CallParkLogEntry> result;
  for (auto it = parks_.rbegin(); it != parks_.rend() && result.size() < count; ++it) {
    result.push_back(CallParkLogEntry{it->entry.address.getAddress(), it->protocol});
  }
  return result;
}

int CallLogger::getNewMissedCallsCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (const auto& item : incoming_) count += item.second.isMissed() && !item.second.isSeen ? 1 : 0;
  return count;
}

int CallLogger::getMissedCallsCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (const auto& item : incoming_) count += item.second.isMissed() ? 1 : 0;
  return count;
}

void CallLogger::addMissedCall() {
  CallParty party;
  party.incoming = true;
  CallLogEntry entry = createCallLogEntry(party);
  if (addCallLogEntry(entry) >= 0) setCallEndTime(entry.id, true, 0);
}

void CallLogger::resetNewMissedCalls() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!writableLocked()) return;
    bool changed = false;
    for (auto& item : incoming_) {
      if (item.second.isMissed() && !item.second.isSeen) {
        item.second.isSeen = true;
        markStored(item.first);
        changed = true;
      }
    }
    if (!changed) return;
    scheduleLocked();
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
}

bool CallLogger::clearCallLog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (database_ != nullptr && !database_->deleteCallLog(-1)) {
      VRQ_TRACE_ERROR("Call log: " << database_->getLastError());
      return false;
    }
    pending_->clear();
    incoming_.clear();
    outgoing_.clear();
    collabs_.clear();
    parks_.clear();
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCallsChanged);
  recentsChangedEventHandlers_.callHandlers(&IRecentsChangedEventHandler::onRecentCollabsChanged);
  return true;
}

SessionLog& SessionLog::instance() {
  return VRQ::Misc::Runtime::current().object<SessionLog>([] { return new SessionLog; });
}

std::wstring SessionLog::getCallLogFile() const {
  const std::wstring data = ProfilesManager::instance().getCurrentProfileDataPath();
  return data.empty() ? std::wstring() : data + L"CallLog.xml";
}

bool SessionLog::clearCallLogFile() {
  const bool cleared = clearCallLog();
  const std::wstring file = getCallLogFile();
  const bool removed = !file.empty() && (std::remove(toCurrentCodePage(file).c_str()) == 0 || errno == ENOENT);
  return cleared && removed;
}

}  // namespace Data
}  // namespace VRQ
