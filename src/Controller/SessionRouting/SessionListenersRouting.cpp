// The routing of new calls: logging, Do-Not-Disturb, forwarding, busy,
// window limits, precedence, and the hand-over to a session.

#include <ctime>

#include "Controller/SessionRouting/CallEventProxy.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Skin/ControlIds.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ServicePackage.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr int kParkListWindowId = Skin::ControlId::parkListWindowID;

bool isConferenceParty(const Net::RemotePartyInfo& party) {
  return equalsIgnoreCase(party.getUserName(false), L"conference");
}

Data::CallLogger::CallLogEntry makeLogEntry(const Net::INewCallListener::CallDetails& details) {
  Data::CallLogger::CallParty party;
  party.address = details.remoteParty.getSipAddress();
  party.callableUrl = details.remoteParty.getCallableURL();
  party.callableProtocol = details.remoteParty.getCallableURLProtocol();
  party.displayName = details.remoteParty.getNormalizedDisplayName(false, false);
  party.incoming = details.incoming;
  return Data::createCallLogEntry(party);
}

}  // namespace

// A precedence lifts a call over Do-Not-Disturb, forwarding and busy only
// on a service that runs MLPP: a namespace alone would let any caller
// through with a resource priority of its own choosing.
bool SessionListenersManager::isPrecedence(const CallDetails& details) const {
  if (!details.priority.hasPriority()) return false;
  const auto package = data_.provisioning.getServicePackage();
  if (!package || !package->isMLPPEnabled()) return false;
  Net::ServicePackage::MLPPNamespaceConfig space;
  if (!package->getMLPPNamespace(details.priority.getNetworkDomain(), space)) return false;
  return !space.isRoutine(details.priority.getValue());
}

void SessionListenersManager::refuseCall(Net::CallHandler* call, int callLogId, bool incoming) {
  data_.sessionLog.closeCallLogEntry(callLogId, incoming, 0);
  Net::INetwork* net = network();
  net->callHandler_DoNotDisturb(call);
  net->callHandler_Release(call);
}

void SessionListenersManager::onNewCall(Net::CallHandler* call, const CallDetails& details) {
  const Net::RemotePartyInfo& party = details.remoteParty;
  VRQ_TRACE(DbgMsg::EntryId, "newCall=" << static_cast<const void*>(call) << "with:" << toUtf8(party.getSipAddress()));
  const bool conference = isConferenceParty(party);
  const int callLogId = logNewCall(details);
  Data::SessionLog& log = data_.sessionLog;

  const bool precedence = isPrecedence(details);
  if (precedence) VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onNewCall : Received Precedence call.");
  // The service polices the Priority header: "emergency" is trusted as sent.
  const bool emergency = details.priorityHeader == L"emergency";

  Net::INetwork* net = network();
  const auto package = data_.provisioning.getServicePackage();
  if (details.incoming && !emergency && !precedence) {
    Data::PreferencesManager& prefs = data_.prefs;
    const Data::UserSettings& user = prefs.getUserSettings();
    const bool doNotDisturb = user.getDoNotDisturb();
    if (doNotDisturb && !data_.ini.bypassClientDoNotDisturb()) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "DND: settings.getDoNotDisturb=" << doNotDisturb);
      refuseCall(call, callLogId, details.incoming);
      return;
    }
    // Do-Not-Disturb left to the service skips forwarding and busy too.
    if (!doNotDisturb) {
      if (user.getCallForward() && prefs.getk700xPrefs().getUsePhone()) {
        log.closeCallLogEntry(callLogId, details.incoming, 0);
        net->callHandler_Redirect(call, user.getCallForwardTo());
        net->callHandler_Release(call);
        return;
      }
      if (package && package->isBusyOnCall() && hasActiveCall()) {
        refuseCall(call, callLogId, details.incoming);
        return;
      }
    }
  }

  ISessionListener* session = getSessionListener(details);
  const bool transfer = details.transfer || details.transferReference != 0;
  const bool bypassPreemption = !details.incoming && (transfer || conference);
  const bool canOpen = views().canOpenMoreWindows(1);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onNewCall - bypasspreemption:"
                                      << bypassPreemption << " incoming:" << details.incoming
                                      << " transfer:" << transfer << " conference:" << conference
                                      << " currentListner:" << static_cast<const void*>(session)
                                      << " canOpenMoreWindows:" << canOpen);

  if (session != nullptr && canOpen) {
    handleNewCall(session, call, details, callLogId);
    return;
  }
  if (bypassPreemption) {
    handleNewCall(session, call, details, callLogId);
    return;
  }
  if (package && package->isMLPPEnabled()) {
    const int result = preemptionStarter_ != nullptr ? preemptionStarter_(call, details, callLogId) : NoPreemption;
    if (result == PreemptionFailed) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onNewCall - preemption failed.");
      // A refused call's entry is closed like every other refusal's.
      refuseCall(call, callLogId, details.incoming);
      return;
    }
    if (result == PreemptionInProgress) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onNewCall - preemption in progress.");
      // The waiting call's handler holds a reference of its own.
      net->callHandler_Release(call);
      return;
    }
    if (result == NoPreemption && session != nullptr) session = findIdleSession(party);
  }
  if (session != nullptr) {
    handleNewCall(session, call, details, callLogId);
    return;
  }
  if (canOpen) {
    handleNewCall(nullptr, call, details, callLogId);
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "canOpenMoreWindows=" << canOpen);
  refuseCall(call, callLogId, details.incoming);
}

int SessionListenersManager::logNewCall(const CallDetails& details) {
  Data::CallLogger::CallLogEntry entry = makeLogEntry(details);
  const std::wstring nickName = findMatchingNickName(details.remoteParty);
  if (!nickName.empty()) entry.displayName = nickName;
  int callLogId = -1;
  Data::SessionLog& log = data_.sessionLog;
  if (!isConferenceParty(details.remoteParty) && (details.incoming || !details.transfer)) {
    log.addCallLogEntry(entry);
    callLogId = entry.getID();
  }
  if (details.callLogMark) log.markCallLogEntry(callLogId, true);
  return callLogId;
}

void SessionListenersManager::handleNewCall(ISessionListener* listener, Net::CallHandler* newCall,
                                            const CallDetails& details, int callLogId) {
  const Net::RemotePartyInfo& party = details.remoteParty;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "handleNewCall=" << static_cast<const void*>(newCall) << "with:" << toUtf8(party.getSipAddress()));
  Net::INetwork* net = network();
  const Data::KeswinIni& ini = data_.ini;
  ISessionListener* currentListener = listener;
  unsigned long newViewId = ISessionViews::INVALID_VIEW_ID;
  const bool viewless = listener == nullptr && viewlessModeForCall_ && details.windowless && viewlessCallMaker_;
  const bool needSession = (listener == nullptr && !viewless) ||
                           (details.callType != 0 && ini.newWindowForTypedCalls() && !matchedBySipAddress_);
  if (needSession) {
    currentListener = openSession(details, details.voiceMail ? 1 : 0, newViewId);
    if (newViewId == ISessionViews::INVALID_VIEW_ID) {
      net->callHandler_Hangup(newCall);
      net->callHandler_Release(newCall);
      return;
    }
  }

  VRQ_ASSERT(newCallEventListeners_.empty());
  VRQ_ASSERT(0==currentNewCall_);
  currentNewCall_ = newCall;
  net->callHandler_AddRef(newCall);

  if (currentListener != nullptr || needSession) {
    Controller::INewCallListener* callListener =
        currentListener != nullptr ? currentListener->getNewCallListener() : nullptr;
    if (callListener == nullptr) {
      VRQ_TRACE_ERROR("The CallListener for currentListener is NULL and cannot be.");
    } else {
      VRQ_ASSERT(!currentListener->getNewCallListener()->isCallAlive());
      callListener->onNewCall(newCall, details, callLogId);
    }
  } else {
    // The window-less controller owns itself from here on.
    viewlessCallMaker_()->onNewCall(newCall, details, callLogId);
  }

  if (deskPhone_ != nullptr) {
    net->callHandler_AddRef(newCall);
    deskPhone_->onNewCall(newCall, details, callLogId);
  }
  VRQ_ASSERT(!newCallEventListeners_.empty());

  const int modeType = data_.modes.getTelvoxMode();
  if (ini.showParkedCallsInParkList() && details.callPark && (modeType == 4 || modeType == 5)) {
    if (needSession) views().showView(newViewId, UI::IManagedView::HIDE);
    addParkList(newCall, details);
  }

  wireCallEvents(newCall);
  VRQ_ASSERT(currentNewCall_ == newCall);
  currentNewCall_ = nullptr;
  net->callHandler_Release(newCall);
  newCallEventListeners_.clear();
}

// A new session window for the call's party; `viewId` is the invalid id
// when none could be made.
ISessionListener* SessionListenersManager::openSession(const CallDetails& details, int kind, unsigned long& viewId) {
  const Net::RemotePartyInfo& party = details.remoteParty;
  const Data::KeswinIni& ini = data_.ini;
  matchedBySipAddress_ = false;
  SessionViewParams params;
  params.remoteParty = party;
  params.remoteParty.merge(getRemotePartyInfoFromSipAddress(
      party.getUserInfo(), Net::RemotePartyInfo::protocolOf(party.getUserInfo()), party.isPhoneUser()));
  if (ini.usePAssertedIdentity() && !party.getAssertedIdentity().empty()) {
    const Net::RemotePartyInfo fromPai = getRemotePartyInfoFromSipAddress(
        party.getAssertedIdentityURL(), party.getPAIURLProtocol(), party.isPAssertedIdentityUrlPhoneUser());
    params.remoteParty.setNickname(fromPai.getNickname().empty() ? party.getDisplayNameFromPAI()
                                                                 : fromPai.getNickname());
  }
  params.reportedParty = party;
  params.incoming = details.incoming;
  params.parked = details.callPark;
  params.kind = kind;
  return openSessionWindow(0, params, kind >= 2, &viewId);
}

ISessionListener* SessionListenersManager::openSessionWindow(int sessionType, SessionViewParams& params,
                                                             bool converged, unsigned long* viewId) {
  const std::size_t before = listeners_.size();
  const unsigned long made = views().createSessionView(sessionType, &params, converged);
  if (viewId != nullptr) *viewId = made;
  if (made == ISessionViews::INVALID_VIEW_ID) return nullptr;
  // Every session window registers its one session as it is made.
  VRQ_ASSERT(before + 1 == listeners_.size());
  return listeners_.size() > before ? listeners_.back() : nullptr;
}

void SessionListenersManager::wireCallEvents(Net::CallHandler* call) {
  Net::INetwork* net = network();
  if (newCallEventListeners_.size() == 1) {
    net->callHandler_RegisterListener(call, newCallEventListeners_.front());
    return;
  }
  auto* proxy = new CallEventProxy(call);
  for (Net::ICallEventListener* listener : newCallEventListeners_) proxy->add(listener);
  net->callHandler_RegisterListener(call, proxy);
}

bool SessionListenersManager::addParkList(Net::CallHandler* call, const CallDetails& details) {
  if (parkListController_ == nullptr &&
      views().createView(kParkListWindowId, nullptr, true) == ISessionViews::INVALID_VIEW_ID)
    return false;
  VRQ_ASSERT(parkListController_);
  if (parkListController_ == nullptr) return false;
  parkListController_->addEntry(call, details);
  return true;
}

void SessionListenersManager::onNewCallError(const std::wstring& contact, int code) {
  VRQ_TRACE(DbgMsg::EntryId, "contact=" << toUtf8(contact) << " error=" << code);
  if (code == 3)
    views().infoBox(L"CALLVIEW_CSTASESSIONDOWN_MSG", L"CALLVIEW_CSTASESSIONDOWN_TITLE", 3, 0);
  else
    views().infoBox(L"CALLVIEW_MULTIPLECALLS_MSG", L"CALLVIEW_MULTIPLECALLS_TITLE", 3, 0);
}

}  // namespace Controller
}  // namespace VRQ
