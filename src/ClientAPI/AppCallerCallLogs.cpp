// The call logs and the most-recent lists: the retrievals and the call
// logger's notices, each sent as it comes.
#include <deque>

#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/ConvertUtils.h"
#include "Misc/DbgMsg.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "vrqdata/SessionLog.h"

namespace VRQ {
namespace ClientAPI {

namespace {

// The entries a most-recent list is sent with before any retrieval asked.
constexpr std::size_t kDefaultMostRecentEntries = 10;

void appendEntries(VRQClientAPI::API__CallLogList& to, Data::CallLogger::EntryMap::const_iterator begin,
                   Data::CallLogger::EntryMap::const_iterator end) {
  for (auto it = begin; it != end; ++it) {
    to.listMember.emplace_back();
    ConvertUtils::convertCallLogEntry(to.listMember.back(), it->second);
  }
}

void reportMostRecent(IEventDispatchIF* dispatch, VRQClientAPI::API__MostRecentEventType type,
                      const std::deque<Data::CallLogger::MostRecentEntry>& entries) {
  VRQClientAPI::API__MostRecentListUpdatedEvent event;
  event.eventType = type;
  for (const Data::CallLogger::MostRecentEntry& entry : entries) {
    event.mostRecentList.listMember.emplace_back();
    ConvertUtils::convertMostRecentEntry(event.mostRecentList.listMember.back(), entry);
  }
  dispatch->dispatchEvent(event);
}

void reportModifiedEntry(IEventDispatchIF* dispatch, const Data::CallLogger::CallLogEntry& entry) {
  if (dispatch == nullptr) return;
  VRQClientAPI::API__CallLogsModifiedEntryEvent event;
  ConvertUtils::convertCallLogEntry(event.modifiedEntry, entry);
  dispatch->dispatchEvent(event);
}

}  // namespace

std::size_t AppCaller2Impl::mostRecentEntryCount() const {
  if (mostRecentEntryCount_ == -1) return kDefaultMostRecentEntries;
  // As the call logger's count takes it: an unsigned 32-bit number.
  return static_cast<std::uint32_t>(mostRecentEntryCount_);
}

void AppCaller2Impl::retrieveCallLogsImpl() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated call logs retrieval");
  onLogChanged();
}

void AppCaller2Impl::retrieveMostRecentListsImpl(int maxListEntries) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated most recent logs retrieval");
  mostRecentEntryCount_ = maxListEntries;
  onRecentCallsChanged();
  onRecentCollabsChanged();
}

void AppCaller2Impl::onLogChanged() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  const Data::CallLogger& log = managers_.data.sessionLog;
  VRQClientAPI::API__CallLogsRefreshEvent event;
  appendEntries(event.incomingList, log.getIncomingCallBegin(), log.getIncomingCallEnd());
  appendEntries(event.outgoingList, log.getOutgoingCallBegin(), log.getOutgoingCallEnd());
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onNewCallLogEntry(const Data::CallLogger::CallLogEntry& entry) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__CallLogsNewEntryEvent event;
  ConvertUtils::convertCallLogEntry(event.newEntry, entry);
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onSetEndTime(const Data::CallLogger::CallLogEntry& entry) {
  VRQ_TRACE_FUNCTION();
  reportModifiedEntry(dispatch_, entry);
}

void AppCaller2Impl::onSetCallDisplayName(const Data::CallLogger::CallLogEntry& entry) {
  VRQ_TRACE_FUNCTION();
  reportModifiedEntry(dispatch_, entry);
}

void AppCaller2Impl::onSetCallAnswered(const Data::CallLogger::CallLogEntry& entry) {
  VRQ_TRACE_FUNCTION();
  reportModifiedEntry(dispatch_, entry);
}

void AppCaller2Impl::onDeleteCallLogEntry(int id, bool isIncoming) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__CallLogsRemovedEntryEvent event;
  event.id = id;
  event.isIncoming = isIncoming;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onSetAddress(const Data::CallLogger::CallLogEntry&) {}

void AppCaller2Impl::onSetCallableUrl(const Data::CallLogger::CallLogEntry&) {}

void AppCaller2Impl::onRecentCallsChanged() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  const Data::CallLogger& log = managers_.data.sessionLog;
  const std::size_t count = mostRecentEntryCount();
  reportMostRecent(dispatch_, VRQClientAPI::MostRecentCallers, log.getRecentCallers(count));
  reportMostRecent(dispatch_, VRQClientAPI::MostRecentCallees, log.getRecentCallees(count));
}

void AppCaller2Impl::onRecentCollabsChanged() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  reportMostRecent(dispatch_, VRQClientAPI::MostRecentCollabs,
                   managers_.data.sessionLog.getRecentCollaborators(mostRecentEntryCount()));
}

}  // namespace ClientAPI
}  // namespace VRQ
