// Incoming instant messages: the session of the same party that carries
// the conversation, a new session window, or the window-less IM controller;
// what none of them may take is refused with its reason and given back.

#include "Controller/SessionRouting/IMSessionHandlers.h"
#include "Controller/SessionRouting/RejectReasons.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/SessionRouting/SessionWindowKind.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

class LibraryMessageHandles : public SessionListenersManager::IMessageHandles {
 public:
  explicit LibraryMessageHandles(Net::INetwork* network) : network_(network) {}
  // The library answers a message it gets back unaccepted as refused.
  void rejectIM(Net::InstantMessageHandler*, int reason) override {
    VRQ_TRACE(DbgMsg::EntryId,
              "Rejecting with reason: " << (reason == kRejectDoNotDisturb ? "DoNotDisturb" : "Refused"));
  }
  void releaseIM(Net::InstantMessageHandler* handler) override {
    if (network_ != nullptr) network_->instantMessageHandler_Release(handler);
  }

 private:
  Net::INetwork* network_;
};

bool doNotDisturb(const ClientData& data) {
  return data.prefs.getUserSettings().getDoNotDisturb() && !data.ini.bypassClientDoNotDisturb();
}

}  // namespace

void SessionListenersManager::setViewlessModeForIM(bool on) {
  if (on && viewlessIMController_ == nullptr && viewlessIMMaker_ != nullptr) viewlessIMController_ = viewlessIMMaker_();
  if (!on && viewlessIMController_ != nullptr) {
    delete viewlessIMController_;
    viewlessIMController_ = nullptr;
  }
}

ISessionListener* SessionListenersManager::findSessionForIm(const Net::RemotePartyInfo& party,
                                                            bool checkDoNotDisturb, bool doNotCreate) {
  if (emergencyMode_ || (checkDoNotDisturb && doNotDisturb(data_))) return nullptr;
  ISessionListener* candidate = nullptr;
  for (ISessionListener* session : findMatchingSessions(party)) {
    INewInstantMessageHandler* im = session->getNewInstantMessageHandler();
    if (im == nullptr) continue;
    if (candidate == nullptr) candidate = session;
    if (im->inActiveIM()) return session;
    Controller::INewCallListener* call = session->getNewCallListener();
    if (call != nullptr && call->isCallAlive()) candidate = session;
  }
  if (candidate != nullptr || doNotCreate) return candidate;
  bool converged = false;
  SessionViewParams params = sessionWindowFor(data_.modes, party, converged);
  return openSessionWindow(ISessionViews::kIMSession, params, converged);
}

void SessionListenersManager::onIM(Net::InstantMessageHandler* handler,
                                   const Net::INewMessageListener::IMDetails& details) {
  VRQ_TRACE(DbgMsg::EntryId, "contact:" << toUtf8(details.remoteParty.getUserInfo()));
  LibraryMessageHandles library(network());
  IMessageHandles& handles = messageHandles_ != nullptr ? *messageHandles_ : library;
  const bool received = details.type == Net::INewMessageListener::IMDetails::Received;
  auto refuse = [&](int reason) {
    handles.rejectIM(handler, reason);
    handles.releaseIM(handler);
  };
  if (received && !data_.ini.isIMEnabled()) {
    refuse(kRejectRefused);
    return;
  }
  Net::RemotePartyInfo party = details.remoteParty;
  party.merge(getRemotePartyInfoFromSipAddress(party.getUserInfo(), party.getProtocol(), false));
  if (received && findSessionForIm(party, true, true) == nullptr && !views().canOpenMoreWindows(1)) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onIM - canOpenMoreWindows=" << false);
    refuse(kRejectDoNotDisturb);
    return;
  }
  ISessionListener* session = findSessionForIm(party, received, viewlessIMController_ != nullptr);
  if (session != nullptr) {
    session->getNewInstantMessageHandler()->onIM(handler, details);
    return;
  }
  if (received) {
    const bool dnd = doNotDisturb(data_);
    const bool canOpen = views().canOpenMoreWindows(1);
    if (dnd || !canOpen) {
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "DND: settings.getDoNotDisturb=" << dnd << " canOpenMoreWindows=" << canOpen);
      refuse(kRejectDoNotDisturb);
      return;
    }
  }
  if (viewlessIMController_ != nullptr) {
    viewlessIMController_->onIM(handler, details);
    return;
  }
  VRQ_TRACE_ERROR("Software error: no instant message controller to process IM");
  refuse(kRejectRefused);
}

void SessionListenersManager::onReceivedExternalIM(const Data::Directory::Contact& sender,
                                                   const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "primary contact: " << toUtf8(sender.primaryContact) << " message: " << toUtf8(message));
  if (!data_.ini.isExternalIMEnabled()) return;
  const Net::RemotePartyInfo party =
      getRemotePartyInfoFromSipAddress(sender.primaryContact, getSipUrlScheme(sender.primaryContact), false);
  ISessionListener* session = findSessionForIm(party, false, false);
  if (session == nullptr || session->getNewInstantMessageHandler() == nullptr) {
    VRQ_TRACE_ERROR("no session for the external message of " << toUtf8(sender.primaryContact));
    return;
  }
  session->getNewInstantMessageHandler()->onReceivedExternalIM(nullptr, sender, message);
}

}  // namespace Controller
}  // namespace VRQ
