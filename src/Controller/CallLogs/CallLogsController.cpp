/*
 * Relays the call log's changes to the registered windows and answers their queries and edits by
 * going straight to the SessionLog singleton, so no copy of the log is held between calls. Log
 * events leave through callLogEventsHandlers_, mostly as SimpleCallLogEntry snapshots, and a
 * change to the server-held lists leaves through xcapUpdateHandlers_. The single-entry lookups
 * rest on findEntry, and buildContactData joins such an entry with a directory search. The
 * registrations with the log and the directory last from constructor to destructor, and close()
 * ends that life.
 */
#include "Controller/CallLogs/CallLogsController.h"

#include <ace/OS_NS_time.h>
#include <kernel/utf8.h>

#include <ctime>
#include <sstream>

#include <kernel/thread.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

using VRQ::Data::SessionLog;


}  // namespace

// Copies the fields out of the log's entry, so a window can keep the snapshot after the log
// changes or deletes the original.
CallLogsController::SimpleCallLogEntry::SimpleCallLogEntry(const CallLogEntry& entry)
    : userName(entry.userName),
      displayName(entry.displayName),
      address(entry.address),
      callableUrl(entry.callableUrl),
      isIncoming(entry.isIncoming),
      isMissedCall(entry.isMissedCall),
      startTime(entry.startTime),
      endTime(entry.endTime),
      id(entry.getID()) {}

CallLogsController::CallLogsController(ClientContext& context)
    : Messages(context.buddyList()), buddyListServices_(context.buddyList()) {
  VRQ_TRACE_FUNCTION();
  // From here on the log and the directory can call this object, so the destructor has to take
  // back both registrations; one left behind would call a deleted object.
  SessionLog::instance().logChangedEventHandlers_.add(this);
  VRQ::Data::Directory::instance().addXDMListsInfoHandler(this);
}

CallLogsController::~CallLogsController() {
  VRQ_TRACE_FUNCTION();
  SessionLog::instance().logChangedEventHandlers_.remove(this);
  VRQ::Data::Directory::instance().removeXDMListsInfoHandler(this);
}

void CallLogsController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void CallLogsController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void CallLogsController::close() {
  VRQ_TRACE_FUNCTION();
  // The view is destroyed while this controller still exists; then the controller is removed under
  // the same VIEW_ID.
  buddyListServices_.destroyView(VIEW_ID);
  buddyListServices_.removeController(VIEW_ID);
  // Must stay the last statement, since no member may be touched once the destructor has run. It
  // also means the object has to be created with new.
  delete this;
}

// ---- The log's changes, passed on ----

void CallLogsController::onLogChanged() { callLogEventsHandlers_.callHandlers(&ICallLogEvents::onLogChanged); }

void CallLogsController::onNewCallLogEntry(const CallLogEntry& entry) {
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onNewCallLogEntry, SimpleCallLogEntry(entry));
}

void CallLogsController::onSetEndTime(const CallLogEntry& entry) {
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onSetEndTime, SimpleCallLogEntry(entry));
}

void CallLogsController::onSetCallDisplayName(const CallLogEntry& entry) {
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onSetCallDisplayName, SimpleCallLogEntry(entry));
}

void CallLogsController::onSetCallAnswered(const CallLogEntry& entry) {
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onSetCallAnswered, SimpleCallLogEntry(entry));
}

void CallLogsController::onDeleteCallLogEntry(int id, bool incoming) {
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onDeleteCallLogEntry, id, incoming);
}

void CallLogsController::onSetAddress(const CallLogEntry& entry) {
  // Passes the log's own entry, not a snapshot as the events above do, so a handler that needs it
  // later has to copy it.
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onSetAddress, entry);
}

void CallLogsController::onSetCallableUrl(const CallLogEntry& entry) {
  callLogEventsHandlers_.callHandlers(&ICallLogEvents::onSetCallableUrl, entry);
}

// The list number is dropped: handlers get the same refresh call whichever list changed.
void CallLogsController::onListsChanged(int) { xcapUpdateHandlers_.callHandlers(&IXCAPUpdate::onXCAPUpdate); }

// ---- Entries ----

const CallLogsController::CallLogEntry* CallLogsController::findEntry(int id, bool incoming) const {
  // The maps' own search: the same answer as a walk from the start.
  const SessionLog& log = SessionLog::instance();
  // Incoming and outgoing entries are searched separately, so the end iterator must come from the
  // same side as the search.
  const auto end = incoming ? log.getIncomingCallEnd() : log.getOutgoingCallEnd();
  const auto it = incoming ? log.findIncomingCall(id) : log.findOutgoingCall(id);
  // Points into the log's own storage, so it holds only while the entry stays there. The callers
  // here read or copy it at once.
  return it != end ? &it->second : nullptr;
}

std::vector<CallLogsController::SimpleCallLogEntry> CallLogsController::getIncomingCalls() const {
  const SessionLog& log = SessionLog::instance();
  std::vector<SimpleCallLogEntry> entries;
  for (auto it = log.getIncomingCallBegin(); it != log.getIncomingCallEnd(); ++it)
    entries.emplace_back(it->second);
  return entries;
}

std::vector<CallLogsController::SimpleCallLogEntry> CallLogsController::getOutgoingCalls() const {
  const SessionLog& log = SessionLog::instance();
  std::vector<SimpleCallLogEntry> entries;
  for (auto it = log.getOutgoingCallBegin(); it != log.getOutgoingCallEnd(); ++it)
    entries.emplace_back(it->second);
  return entries;
}

CallLogsController::SimpleCallLogEntry CallLogsController::getCallLogEntry(int id, bool incoming) const {
  if (const CallLogEntry* entry = findEntry(id, incoming)) return SimpleCallLogEntry(*entry);
  VRQ_TRACE_ERROR("Throwing CallLogEntryNotFoundException(\"\") : id=" << id << " incoming=" << incoming);
  // An id that is gone is an exception here, where findEntry gives null. Callers that can meet a
  // deleted entry must catch it, as buildContactData does.
  VRQ_THROW(CallLogEntryNotFoundException(""));
}

bool CallLogsController::isMissedCall(int id) const {
  // Looks among the incoming entries only; an id not found there gives false, not an exception.
  const CallLogEntry* entry = findEntry(id, true);
  return entry != nullptr && entry->isMissedCall;
}

bool CallLogsController::isViewedMissedCall(int id) const {
  const CallLogEntry* entry = findEntry(id, true);
  return entry != nullptr && entry->isViewedMissedCall();
}

bool CallLogsController::unAnsweredCallsPresent() const {
  const SessionLog& log = SessionLog::instance();
  for (auto it = log.getIncomingCallBegin(); it != log.getIncomingCallEnd(); ++it)
    if (it->second.isMissedCall) return true;
  return false;
}

bool CallLogsController::isItemWithProtocolInList(int protocol, const std::list<int>& ids, CallLogType type) const {
  for (int id : ids) {
    // Every type but Dialed is looked up among the incoming calls. An id that is gone makes
    // getCallLogEntry throw out of this method, unless an earlier id has already matched.
    if (getCallLogEntry(id, type != SessionLog::Dialed).callableUrl.getProtocol() == protocol) return true;
  }
  return false;
}

void CallLogsController::deleteLogEntry(int id, bool incoming, bool save) {
  SessionLog::instance().deleteCallLogEntry(id, incoming, save);
}

bool CallLogsController::setCallAnswered(int id, bool save) {
  return SessionLog::instance().markCallAnswered(id, save);
}

void CallLogsController::setMissedCallViewed(int id) { SessionLog::instance().setMissedCallViewed(id); }

void CallLogsController::serializeLogs() { SessionLog::instance().serialize(); }

std::wstring CallLogsController::generateSaveFileName() const {
  std::wostringstream name;
  // No separator is added between the folder and the name, so the folder string is used exactly as
  // the profile gives it.
  name << VRQ::Data::ProfilesManager::instance().getCurrentProfileLogsPath() << L"CallLog_";
  const std::time_t now = _time64(nullptr);
  std::tm local = {};
  ACE_OS::localtime_r(&now, &local);
  wchar_t stamp[260] = {};
  // The stamp is local time: 5 March 2024, 14:07:09 gives 03-05-24_140709. wcsftime returns 0 when
  // the text does not fit and the buffer is then unspecified, so it is appended only on success.
  if (std::wcsftime(stamp, 260, L"%m-%d-%y_%H%M%S", &local) != 0) name << stamp;
  name << L".txt";
  return name.str();
}

void CallLogsController::saveToTextFile(const std::wstring& fileName, CallLogType type) {
  SessionLog::instance().saveCallLogsToTextFile(fileName, type);
}

// Prefers a contact the directory already holds and builds one from the entry only when both
// searches come back empty. On false the contact is left untouched.
bool CallLogsController::buildContactData(int id, bool incoming, Contact& contact) const {
  SimpleCallLogEntry entry;
  try {
    entry = getCallLogEntry(id, incoming);
  } catch (const CallLogEntryNotFoundException&) {
    VRQ_TRACE_ERROR("Could not find log entry");
    return false;
  }
  // When the entry has no valid address the callable URL stands in for it; the comparison at the
  // end then finds both equal and adds no business number.
  const FullSipAddress address = entry.address.isValid() ? entry.address : entry.callableUrl;
  const std::wstring userAtDomain = extractUserAtDomain(address.getAddress(), true);
  const bool phoneUser = isPhoneUser(address.getAddress());
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  VRQ::Data::Directory::ContactList found =
      directory.getContactsUsingSipInfo(entry.callableUrl.getAddress(), phoneUser, false);
  // The second search uses the shorter user-and-domain form, for contacts the full callable URL
  // did not find.
  if (found.empty()) found = directory.getContactsUsingSipInfo(userAtDomain, phoneUser, false);
  if (!found.empty()) {
    contact = found.front();
    if (contact.primaryContact.empty()) contact.primaryContact = userAtDomain;
  } else {
    if (!entry.displayName.empty()) {
      contact.nickname = entry.displayName;
    } else {
      const std::size_t cut = userAtDomain.find_first_of(L";@");
      contact.nickname = cut == 0 ? entry.userName : userAtDomain.substr(0, cut);
    }
    contact.primaryContact = userAtDomain;
    std::wistringstream words(entry.displayName);
    std::wstring word;
    // The first word becomes the first name and the others, joined by single spaces, the last
    // name: "Ann Mary Lee" gives "Ann" and "Mary Lee". A blank display name sets neither.
    if (words >> word) {
      contact.firstName = word;
      std::wstring rest;
      while (words >> word) rest += (rest.empty() ? L"" : L" ") + word;
      if (!rest.empty()) contact.lastName = rest;
    }
  }
  // Keeps a callable URL that differs from the address, for directory matches too, but does not
  // overwrite a number already present.
  if (address != entry.callableUrl && contact.businessPhoneNumber.empty())
    contact.businessPhoneNumber = entry.callableUrl.getAddress();
  return true;
}

}  // namespace Controller
}  // namespace VRQ
