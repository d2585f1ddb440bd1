// The routing of the paired phone's calls: Duoline calls (voice on the desk
// phone), DL3 calls (the paired mobile's calls driven from here) and CSTA
// calls (the desk phone under remote control), and the DL3 call counters.

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr int kMaxLoggedCalls = 10;

bool doNotDisturb(Data::PreferencesManager& prefs) { return prefs.getUserSettings().getDoNotDisturb(); }

bool isEmergency(const Net::INewCallListener::CallDetails& details) { return details.priorityHeader == L"emergency"; }

}  // namespace

void SessionListenersManager::removeIncomingDL3Call() {
  if (--incomingDL3CallCount_ < 0) {
    VRQ_ASSERT_MSG(false, "incomingDL3CallCount_=" << incomingDL3CallCount_);
    incomingDL3CallCount_ = 0;
  }
}

void SessionListenersManager::removeOutgoingDL3Call() {
  if (--outgoingDL3CallCount_ < 0) {
    VRQ_ASSERT_MSG(false, "outgoingDL3CallCount_=" << outgoingDL3CallCount_);
    outgoingDL3CallCount_ = 0;
  }
}

bool SessionListenersManager::refusedByDoNotDisturb(const CallDetails& details) const {
  return doNotDisturb(data_.prefs) && !isEmergency(details) && !data_.ini.bypassClientDoNotDisturb();
}

void SessionListenersManager::onConvergedCall(Net::ConvergedCall* call, const CallDetails& details) {
  const Net::RemotePartyInfo& party = details.remoteParty;
  Net::INetwork* net = network();
  int callLogId = -1;
  if (details.logCall) {
    Data::CallLogger::CallParty logged;
    logged.address = party.getSipAddress();
    logged.callableUrl = party.getCallableURL();
    logged.callableProtocol = party.getCallableURLProtocol();
    logged.displayName = findMatchingNickName(party);
    if (logged.displayName.empty()) logged.displayName = party.getNormalizedDisplayName(false, true);
    logged.incoming = details.incoming;
    Data::CallLogger::CallLogEntry entry = Data::createCallLogEntry(logged);
    data_.sessionLog.addCallLogEntry(entry);
    callLogId = entry.getID();
  }

  const bool dnd = doNotDisturb(data_.prefs);
  const bool canOpen = views().canOpenMoreWindows(1);
  const bool accepted = ((!dnd || isEmergency(details)) && loggedCalls_ < kMaxLoggedCalls && canOpen) ||
                        data_.ini.bypassClientDoNotDisturb();
  if (!accepted) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "DND: loggedCalls=" << loggedCalls_ << " details.priority="
                                                        << toUtf8(details.priorityHeader)
                                                        << " settings.getDoNotDisturb=" << dnd
                                                        << " canOpenMoreWindows=" << canOpen);
    data_.sessionLog.closeCallLogEntry(callLogId, details.incoming, 0);
    net->convCall_DoNotDisturb(call);
    net->convCall_Release(call);
    return;
  }

  Controller::INewCallListener* listener = nullptr;
  if (details.windowless) {
    listener = convergedNopopMaker_ != nullptr ? convergedNopopMaker_() : nullptr;
    if (listener == nullptr) VRQ_TRACE_ERROR("no window-less controller for a Duoline call");
  } else {
    ISessionListener* session = findIdleSession(party);
    if (session == nullptr) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onConvergedCall() SipAddress="
                                          << toUtf8(party.getSipAddress())
                                          << " pictureUrl=" << toUtf8(party.getPictureUrl()));
      unsigned long viewId = ISessionViews::INVALID_VIEW_ID;
      session = openSession(details, 2, viewId);
    }
    listener = session != nullptr ? session->getNewCallListener() : nullptr;
  }
  if (listener == nullptr) {
    data_.sessionLog.closeCallLogEntry(callLogId, details.incoming, 0);
    net->convCall_Hangup(call);
    net->convCall_Release(call);
    return;
  }
  // The receiver owns the handle's reference from here on.
  listener->onNewCall(call, details, callLogId);
}

void SessionListenersManager::onDL3Call(Net::CallHandler* call, const CallDetails& details) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onDL3Call SipAddress = "
                                      << toUtf8(details.remoteParty.getSipAddress())
                                      << " type = " << details.callType);
  const int callLogId = details.logCall ? logNewCall(details) : -1;
  Net::INetwork* net = network();
  if (refusedByDoNotDisturb(details)) {
    data_.sessionLog.closeCallLogEntry(callLogId, details.incoming, 0);
    net->dl3call_DoNotDisturb(call);
    net->dl3call_Release(call);
    return;
  }
  ISessionListener* session = findIdleSession(details.remoteParty);
  unsigned long viewId = ISessionViews::INVALID_VIEW_ID;
  const bool typed = details.callType != 0 && data_.ini.newWindowForTypedCalls() && !matchedBySipAddress_;
  if (session == nullptr || typed) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onDL3Call() SipAddress="
                                        << toUtf8(details.remoteParty.getSipAddress())
                                        << " pictureUrl=" << toUtf8(details.remoteParty.getPictureUrl()));
    session = openSession(details, 3, viewId);
    if (viewId == ISessionViews::INVALID_VIEW_ID) {
      net->dl3call_Hangup(call);
      net->dl3call_Release(call);
      return;
    }
  }
  deliverPairedCall(session, call, details, callLogId, viewId, true);
}

void SessionListenersManager::onCSTACall(Net::CallHandler* call, const CallDetails& reported) {
  CallDetails details = reported;
  Net::RemotePartyInfo& party = details.remoteParty;
  if (party.getToMultimediaURL().empty()) {
    const Data::Directory::ContactList contacts =
        data_.directory.getContactsUsingSipInfo(reported.remoteParty.getCallableURL(), false, false);
    if (!contacts.empty()) {
      const std::wstring& address = contacts.front().primaryContact;
      party.setToUserName(extractUser(address));
      party.setToHostName(extractDomain(address));
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onCSTACall - matched callable url in address book - using "
                                          << toUtf8(address) << " as multimedia url");
    } else {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onCSTACall - no match for callable url in address book.");
    }
  }
  const int callLogId = details.logCall ? logNewCall(details) : -1;
  Net::INetwork* net = network();
  if (details.windowless && refusedByDoNotDisturb(details)) {
    data_.sessionLog.closeCallLogEntry(callLogId, details.incoming, 0);
    net->cstacall_DoNotDisturb(call);
    net->callHandler_Release(call);
    return;
  }
  ISessionListener* session = findIdleSession(party);
  unsigned long viewId = ISessionViews::INVALID_VIEW_ID;
  if (session == nullptr) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onCSTACall() SipAddress="
                                        << toUtf8(party.getSipAddress())
                                        << " pictureUrl=" << toUtf8(party.getPictureUrl()));
    session = openSession(details, 5, viewId);
    if (viewId == ISessionViews::INVALID_VIEW_ID) {
      net->cstacall_Hangup(call);
      net->callHandler_Release(call);
      return;
    }
  }
  deliverPairedCall(session, call, details, callLogId, viewId, false);
}

// Hands a DL3 or CSTA call to its session's call listener and wires the
// events that listener collected, as a SIP call's are.
void SessionListenersManager::deliverPairedCall(ISessionListener* session, Net::CallHandler* call,
                                                const CallDetails& details, int callLogId,
                                                unsigned long createdViewId, bool dl3) {
  Net::INetwork* net = network();
  VRQ_ASSERT(newCallEventListeners_.empty());
  VRQ_ASSERT(0==currentNewCall_);
  currentNewCall_ = call;
  net->callHandler_AddRef(call);
  Controller::INewCallListener* listener = session != nullptr ? session->getNewCallListener() : nullptr;
  if (listener == nullptr) {
    VRQ_TRACE_ERROR("The CallListener for currentListener is NULL and cannot be.");
  } else if (dl3) {
    listener->onNewDL3Call(call, details, callLogId);
  } else {
    listener->onNewCSTACall(call, details, callLogId);
  }
  VRQ_ASSERT(!newCallEventListeners_.empty());
  if (data_.ini.showParkedCallsInParkList() && details.callPark) {
    if (createdViewId != ISessionViews::INVALID_VIEW_ID) views().showView(createdViewId, UI::IManagedView::HIDE);
    addParkList(call, details);
  }
  if (listener == nullptr) {
    // Nobody took the call: it must not ring on with nobody to end it.
    if (dl3) net->dl3call_Hangup(call); else net->cstacall_Hangup(call);
    net->callHandler_Release(call);
  } else if (!newCallEventListeners_.empty()) {
    wireCallEvents(call);
  }
  VRQ_ASSERT(currentNewCall_ == call);
  currentNewCall_ = nullptr;
  net->callHandler_Release(call);
  newCallEventListeners_.clear();
}

}  // namespace Controller
}  // namespace VRQ
