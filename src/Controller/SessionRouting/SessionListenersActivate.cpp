// The IM sessions and collaborations the user starts: an open session of
// the party takes them, else a new session window.

#include "Controller/SessionRouting/IMSessionHandlers.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/SessionRouting/SessionWindowKind.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

// Opens or reuses a session when the user starts an instant message or a collaboration. Both paths
// complete the address with verifyContact, log it as a recent collaborator and scan listeners_ for
// an open session of that party with the fitting handler. If none is found, openPartySession
// checks the window limit, builds the view parameters with sessionWindowFor and opens a window.
// The chosen session is then told through its activated handler; without one the request ends
// quietly.
SessionViewParams sessionWindowFor(const Data::TelvoxModeManager& modes, const Net::RemotePartyInfo& party,
                                   bool& converged) {
  SessionViewParams params;
  params.remoteParty = party;
  params.reportedParty = party;
  converged = modes.isConverged();
  if (converged) {
    const int mode = modes.getTelvoxMode();
    // Mode 2 gives kind 3, modes 3 and 6 give 5, and any other converged mode gives 2. A client
    // that is not converged keeps the default kind.
    params.kind = mode == 2 ? 3 : (mode == 3 || mode == 6) ? 5 : 2;
  }
  return params;
}

namespace {

constexpr int kCollabSession = 2;

// The recent collaborators the contact lists offer.
void logCollaborator(Data::SessionLog& log, const std::wstring& address) {
  Data::SessionLog::CollabLogEntry entry;
  entry.address = address;
  log.addCollabLogEntry(entry);
}

}  // namespace

ISessionListener* SessionListenersManager::openPartySession(int sessionType, const std::wstring& address,
                                                            const std::wstring& schemeFrom) {
  // Asked before anything is built; the null makes both activate methods stop without a further
  // message.
  if (!views().canOpenMoreWindows(1)) {
    views().infoBox(L"INSESSION_TOOMANYOPENWINDOWS_TEXT", L"INSESSION_TOOMANYOPENWINDOWS_TITLE", 3, 10);
    return nullptr;
  }
  bool converged = false;
  SessionViewParams params = sessionWindowFor(
      data_.modes, getRemotePartyInfoFromSipAddress(address, getSipUrlScheme(schemeFrom), false), converged);
  return openSessionWindow(sessionType, params, converged);
}

void SessionListenersManager::activateIM(const std::wstring& contact) {
  VRQ_TRACE(DbgMsg::EntryId, "contact:" << toUtf8(contact));
  // The scheme is lost here, so openPartySession gets the original contact as well to read it
  // from.
  const std::wstring fullContact = removeSipUrlScheme(verifyContact(contact));
  logCollaborator(data_.sessionLog, fullContact);
  ISessionListener* chosen = nullptr;
  for (ISessionListener* session : listeners_) {
    INewInstantMessageHandler* im = session->getNewInstantMessageHandler();
    if (im == nullptr) continue;
    // Compared with their schemes: the full contact has none.
    if (session->getRemotePartyInfo().getSipAddressForIM().getFullSipAddress() !=
        FullSipAddress(fullContact).getFullSipAddress())
      continue;
    // The first match is only a fallback. A session in an active IM wins and ends the scan, while
    // a live call merely replaces the choice, so of two sessions with live calls the later one
    // stays unless an active IM follows.
    if (chosen == nullptr) chosen = session;
    if (im->inActiveIM()) {
      chosen = session;
      break;
    }
    Controller::INewCallListener* call = session->getNewCallListener();
    if (call != nullptr && call->isCallAlive()) chosen = session;
  }
  if (chosen == nullptr) chosen = openPartySession(ISessionViews::kIMSession, fullContact, contact);
  if (chosen == nullptr) return;
  if (IActivatedIMHandler* handler = chosen->getActivatedIMHandler())
    handler->onIMActivated(chosen->getRemotePartyInfo(), false);
}

void SessionListenersManager::activateCollaboration(const std::wstring& contact, int kind) {
  VRQ_TRACE(DbgMsg::EntryId, "contact:" << toUtf8(contact));
  const std::wstring fullContact = verifyContact(contact);
  logCollaborator(data_.sessionLog, fullContact);
  ISessionListener* chosen = nullptr;
  for (ISessionListener* session : listeners_) {
    if (session->getNewCollabHandler() == nullptr) continue;
    if (FullSipAddress(FullSipAddress(session->getRemotePartyInfo().getSipAddress()).getFullSipAddress()) !=
        FullSipAddress(FullSipAddress(fullContact).getFullSipAddress()))
      continue;
    if (chosen == nullptr) chosen = session;
    Controller::INewCallListener* call = session->getNewCallListener();
    // Unlike in activateIM, the first match with a live call settles the choice.
    if (call != nullptr && call->isCallAlive()) {
      chosen = session;
      break;
    }
  }
  // No separate scheme source is needed, as fullContact was not stripped.
  if (chosen == nullptr) chosen = openPartySession(kCollabSession, fullContact, fullContact);
  if (chosen == nullptr) return;
  if (IActivatedCollabHandler* handler = chosen->getActivatedCollabHandler()) handler->onCollabActivated(kind);
}

}  // namespace Controller
}  // namespace VRQ
