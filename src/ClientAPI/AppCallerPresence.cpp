// Presence of the user and of other parties, do-not-disturb, message
// waiting and the presence subscriptions the API asks for.
#include <set>

#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQ {
namespace ClientAPI {

void reportPresence(IEventDispatchIF* dispatch, const std::wstring& address, int state, const std::wstring& note) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__PresenceEvent event;
  event.address = address;
  event.summary.presenceState = state;
  event.summary.presenceNote = note;
  dispatch->dispatchEvent(event);
}

void reportDnDStatus(IEventDispatchIF* dispatch, const Data::UserSettings& settings) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__DndStatusEvent event;
  event.dnd = settings.getDoNotDisturb();
  dispatch->dispatchEvent(event);
}

void reportMwiStatus(IEventDispatchIF* dispatch, const Data::MWIManager& mwi) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__MWIEvent event;
  event.messageWaiting = mwi.isMessageWaiting();
  dispatch->dispatchEvent(event);
}

void reportPresenceSubscriptionList(IEventDispatchIF* dispatch,
                                    const std::list<Data::PresenceSubscription>& subscriptions) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  std::set<std::wstring> addresses;
  for (const Data::PresenceSubscription& subscription : subscriptions) addresses.insert(subscription.getSIPAddress());
  VRQClientAPI::API__PresenceSubscriptionListEvent event;
  event.presenceSubscriptionList.listMember.assign(addresses.begin(), addresses.end());
  dispatch->dispatchEvent(event);
}

// The report reads "address book search" although it is of presence: the
// line as the advanced-user log has always shown it.
void AppCaller2Impl::requestPresenceReportsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated address book search");
  const Net::PresenceStatusInfo own = managers_.userStatus.getMyStatus();
  reportPresence(dispatch_, managers_.data.prefs.getUserSipAddress(), own.getPresenceState(), own.getNote());
  const Data::Directory::ContactList contacts = managers_.data.directory.getContacts();
  for (const Data::Directory::Contact& contact : contacts) {
    if (!contact.buddy) continue;
    reportPresence(dispatch_, contact.primaryContact, contact.getSummaryPresState(), contact.getSummaryPresNote());
  }
}

void AppCaller2Impl::onUpdatePresence(const Net::PresenceStatusInfo& status) {
  VRQ_TRACE_FUNCTION();
  reportPresence(dispatch_, managers_.data.prefs.getUserSipAddress(), status.getPresenceState(), status.getNote());
}

void AppCaller2Impl::onStatusAdded(const std::wstring&, const std::wstring&) {}

void AppCaller2Impl::onStatusRemoved(const std::wstring&) {}

void AppCaller2Impl::onPresenceChange(const std::wstring& address, const Data::SimpleMultiPresenceInfo& presence) {
  VRQ_TRACE_FUNCTION();
  const Data::SimplePresenceInfo* info = presence.getDevicePresence(AggregatedDevice);
  VRQ_ASSERT_MSG(info, "AppCaller2Impl::onPresenceChange(): presence container does not have an aggregated presence");
  // Without the aggregate there is nothing the event could say.
  if (info == nullptr) return;
  reportPresence(dispatch_, address, info->presenceState, info->note);
}

void AppCaller2Impl::onDirectoryPresenceUpdated() {}

int AppCaller2Impl::convertState(VRQClientAPI::API__PresenceState state) {
  if (state >= VRQClientAPI::PSUnknown && state <= VRQClientAPI::PSForbidden) return state;
  VRQ_ASSERT(!"Invalid presence state provided.");
  return VRQClientAPI::PSUnknown;
}

void AppCaller2Impl::setPresenceImpl(VRQClientAPI::API__PresenceStatusInfo presenceInfo,
                                     VRQClientAPI::API__Contact contact) {
  VRQ_TRACE_FUNCTION();
  Data::SimplePresenceInfo aggregated;
  aggregated.presenceState = convertState(presenceInfo.presenceState);
  aggregated.note = presenceInfo.presenceNote;
  Data::SimpleMultiPresenceInfo presence;
  presence.setDevicePresence(AggregatedDevice, aggregated);
  managers_.data.directory.updateFriendPresence(contact.primaryContact, presence);
}

void AppCaller2Impl::getDndStatusImpl() {
  VRQ_TRACE_FUNCTION();
  reportDnDStatus(dispatch_, managers_.data.prefs.getUserSettings());
}

// The event follows from the user settings' call-feature listener.
void AppCaller2Impl::setDoNotDisturbImpl(bool dnd) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "DoNotDisturb change from API: dnd=" << (dnd ? "1" : "0"));
  Data::UserSettings& settings = managers_.data.prefs.getUserSettings();
  setAnswered(settings, dispatch_, reportDnDStatus, [&] { settings.setDoNotDisturb(dnd); });
}

void AppCaller2Impl::onCallFeatureChanged() {
  VRQ_TRACE_FUNCTION();
  reportDnDStatus(dispatch_, managers_.data.prefs.getUserSettings());
}

void AppCaller2Impl::getMwiStatusImpl() {
  VRQ_TRACE_FUNCTION();
  reportMwiStatus(dispatch_, managers_.data.mwi);
}

void AppCaller2Impl::onMWI(bool) {
  VRQ_TRACE_FUNCTION();
  reportMwiStatus(dispatch_, managers_.data.mwi);
}

void AppCaller2Impl::modifyPresenceSubscriptionListImpl(std::list<std::wstring> sipAddresses) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Modify presence subscriptions from API: " << sipAddresses.size());
  Data::PresenceSubscriptionManager& manager = managers_.presenceSubscriptions;
  manager.beginBatchOperation();
  // The batch is ended whatever happens inside it: left open, it would hold
  // every later batch of the manager's.
  try {
    pendingPresenceSubscriptions_.clear();
    for (const std::wstring& address : sipAddresses) pendingPresenceSubscriptions_.emplace_back(address, true);
    reportPresenceSubscriptionList(dispatch_, pendingPresenceSubscriptions_);
  } catch (...) {
    manager.endBatchOperation();
    throw;
  }
  manager.endBatchOperation();
}

void AppCaller2Impl::retrievePresenceSubscriptionListImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Retrieve presence subscriptions from API.");
  reportPresenceSubscriptionList(dispatch_, pendingPresenceSubscriptions_);
}

void AppCaller2Impl::enableFriendsPresenceSubscriptionImpl(bool enabled) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Enable the friends  presence subscriptions from API. Enabled=" << (enabled ? "1" : "0"));
  managers_.data.directory.enableFriendsPresenceSubscription(enabled);
}

}  // namespace ClientAPI
}  // namespace VRQ
