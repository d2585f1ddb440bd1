// The registry of open sessions and the queries over it.

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/Runtime.h"

#include <algorithm>

#include "Controller/SessionRouting/CallEventProxy.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

// Keeps the list of open sessions and answers questions about it: which sessions fit a remote
// party, what their calls are doing, and which name or full address belongs to a contact. Sessions
// are held as raw pointers, so each has to be unregistered before it is destroyed.
// findMatchingSessions is the centre, and the idle lookup, the active-call check and the refresh
// after an unregistration all rest on its ranking. The call queries share anyCall, which passes
// over sessions without a call listener. attachNetwork makes the manager the library's listener,
// which is how calls and messages reach it.
constexpr int kTelUri = 2;

// Both sides of a contact comparison come through here, so they are looked up the same way: by the
// IM address reduced to user and domain.
Data::Directory::ContactList contactsOf(Data::Directory& directory, const Net::RemotePartyInfo& party) {
  return directory.getContactsUsingSipInfo(extractUserAtDomain(party.getSipAddressForIM().getAddress(), true),
                                           party.isPhoneUser(), false);
}

bool shareContact(const Data::Directory::ContactList& a, const Data::Directory::ContactList& b) {
  for (const auto& contact : a)
    if (std::find(b.begin(), b.end(), contact) != b.end()) return true;
  return false;
}

std::wstring firstContactName(Data::Directory& directory, const std::wstring& text, bool phoneUser) {
  const auto contacts = directory.getContactsUsingSipInfo(text, phoneUser, false);
  return contacts.empty() ? std::wstring() : contacts.front().nickname;
}

}  // namespace

SessionListenersManager& SessionListenersManager::instance() {
  return Misc::Runtime::current().object<SessionListenersManager>([] {
    auto* m = new SessionListenersManager;
    // Asked for before the network library exists (an early query), it is
    // attached when start-up attaches it.
    m->attachNetwork();
    return m;
  });
}

SessionListenersManager::SessionListenersManager() : SessionListenersManager(ClientData::ofRun()) {}

SessionListenersManager::SessionListenersManager(const ClientData& data) : data_(data) {}

SessionListenersManager::~SessionListenersManager() {
  // The sessions are not told: they are gone or going with the process.
  listeners_.clear();
  // Ends the window-less IM mode, as the manager owns that mode's controller only while it is on.
  setViewlessModeForIM(false);
  // A network that outlives the run (a test's) must not call into it; one
  // handed in is its owner's to tidy.
  Net::INetwork* net = network_ == nullptr ? Net::INetwork::instance() : nullptr;
  // A manager that never attached must leave the library alone, or it would clear listeners that
  // another one has set.
  if (attached_ && net != nullptr) {
    net->setNewCallListener(nullptr);
    net->setIMListeners(nullptr);
    net->setMediaMonitoringListener(nullptr);
  }
}

Net::INetwork* SessionListenersManager::network() const {
  return network_ != nullptr ? network_ : Net::INetwork::instance();
}

void SessionListenersManager::attachNetwork() {
  Net::INetwork* net = network();
  if (net == nullptr) return;
  net->setNewCallListener(this);
  net->setIMListeners(this);
  net->setMediaMonitoringListener(this);
  attached_ = true;
}

void SessionListenersManager::shutdown() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::shutdown");
  // stopSession may make a session unregister itself, which would remove the list node the loop
  // stands on; the copy keeps the walk valid.
  const SessionList sessions = listeners_;
  for (ISessionListener* session : sessions) session->stopSession(false);
  Net::INetwork* net = network();
  // What the sessions left up (a parked call) is never done now.
  if (net != nullptr) CallEventProxy::endAll(*net);
  if (attached_ && net != nullptr) {
    net->setNewCallListener(nullptr);
    net->setIMListeners(nullptr);
  }
}

void SessionListenersManager::registerListener(ISessionListener* newListener) {
  VRQ_ASSERT(newListener);
  if (newListener != nullptr) {
    const Net::RemotePartyInfo party = newListener->getRemotePartyInfo();
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Registering listener display name:"
                                        << toUtf8(party.getNormalizedDisplayName(false, false))
                                        << " farEndUserInfo:" << toUtf8(party.getUserInfo()));
  }
  listeners_.push_back(newListener);
}

void SessionListenersManager::unregisterListener(ISessionListener* sessionListener) {
  VRQ_ASSERT(sessionListener!=NULL);
  ISessionListener* const listener = sessionListener;
  if (listener == nullptr) {
    // A null has no party to read or to match, so its entries are simply dropped.
    listeners_.remove(nullptr);
    return;
  }
  // Read before the removal, because the other sessions of this party are searched with it
  // afterwards.
  const Net::RemotePartyInfo party = listener->getRemotePartyInfo();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "UnRegistering listener for display name:"
                                      << toUtf8(party.getNormalizedDisplayName(false, false))
                                      << " userInfo:" << toUtf8(party.getUserInfo()));
  listeners_.remove(listener);
  // The listener is already out of the list, so only the remaining sessions of its party refresh
  // their information.
  for (ISessionListener* session : findMatchingSessions(party)) session->updateCurrentPartyInfo();
}

// Gives each session the rank of the first test it passes, from 0 for an equal party to 5 for a
// shared directory contact, and returns them with the lowest rank first. Within a rank the order
// of registration is kept: sessions A, B and C with ranks 4, 0 and 4 come back as B, A, C. A
// session that passes no test is left out. matchedBySipAddress_ is reset on entry, so it describes
// the latest search only.
SessionListenersManager::SessionList SessionListenersManager::findMatchingSessions(const Net::RemotePartyInfo& party) {
  matchedBySipAddress_ = false;
  // Looked up once for the whole scan. If it is empty, the last test is skipped and no session's
  // contacts are fetched.
  const auto partyContacts = contactsOf(data_.directory, party);
  constexpr int kRanks = 6;
  SessionList ranked[kRanks];
  for (ISessionListener* session : listeners_) {
    if (session == nullptr) continue;
    // A session still holding a pickup offer is no match, so nothing else for that party is routed
    // into a window that so far only offers a call.
    if (auto* holder = dynamic_cast<IPickupOfferHolder*>(session->getNewCallListener()))
      if (holder->holdsPickupOffer()) continue;
    const Net::RemotePartyInfo other = session->getRemotePartyInfo();
    int rank = -1;
    if (party == other) {
      rank = 0;
    } else if (party.getPartyId() == other.getPartyId() && !party.getFromMultimediaURL().empty() &&
               !other.getFromMultimediaURL().empty()) {
      rank = 1;
    } else if (FullSipAddress(party.getSipAddress()) == FullSipAddress(other.getSipAddress())) {
      rank = 2;
      // Set by any rank 2 match, even when a session of rank 0 or 1 heads the result.
      matchedBySipAddress_ = true;
    } else if (equalsSipAddress(party.getUserInfo(), other.getUserInfo())) {
      rank = 3;
    } else if (FullSipAddress(party.getSipAddressForIM()) == FullSipAddress(other.getSipAddressForIM())) {
      rank = 4;
    } else if (!partyContacts.empty() && shareContact(partyContacts, contactsOf(data_.directory, other))) {
      rank = 5;
    }
    if (rank >= 0) ranked[rank].push_back(session);
  }
  SessionList result;
  for (auto& list : ranked) result.splice(result.end(), list);
  return result;
}

ISessionListener* SessionListenersManager::findIdleSession(const Net::RemotePartyInfo& party) {
  for (ISessionListener* session : findMatchingSessions(party)) {
    Controller::INewCallListener* call = session->getNewCallListener();
    // A session without a call listener cannot take a call, so it does not count as idle.
    if (call != nullptr && !call->isCallAlive()) return session;
  }
  return nullptr;
}

ISessionListener* SessionListenersManager::getSessionListener(const CallDetails& details) {
  return findIdleSession(details.remoteParty);
}

bool SessionListenersManager::hasMatchingActiveCall(const Net::RemotePartyInfo& party) {
  for (ISessionListener* session : findMatchingSessions(party)) {
    Controller::INewCallListener* call = session->getNewCallListener();
    if (call != nullptr && call->getCallHandler() != nullptr && call->isCallAlive()) return true;
  }
  return false;
}

Net::RemotePartyInfo SessionListenersManager::getRemotePartyInfoFromSipAddress(const std::wstring& sipAddress,
                                                                               int protocol, bool phoneUser) {
  VRQ_TRACE(DbgMsg::EntryId, "sipAddress:" << toUtf8(sipAddress));
  Net::RemotePartyInfo party;
  party.setUserInfo(sipAddress, protocol);
  const auto contacts =
      data_.directory.getContactsUsingSipInfo(extractUserAtDomain(sipAddress, true), phoneUser, false);
  // An address unknown to the directory is no error: the party goes back with just its user info
  // set.
  if (contacts.empty()) return party;
  const auto& contact = contacts.front();
  // The address book's name of a contact is its nickname.
  std::wstring name = contact.nickname;
  // Without a nickname the name is put together from first and last name, and the result serves as
  // both display name and nickname.
  if (name.empty()) name = contact.firstName + L" " + contact.lastName;
  party.setRawDisplayName(name);
  party.setNickname(name);
  return party;
}

// The first source that yields a name wins: the asserted identity if the ini enables it, then the
// multimedia From URL, then the callable URL or, when that is empty, the SIP address. An empty
// result means that no name was found.
std::wstring SessionListenersManager::findMatchingNickName(const Net::RemotePartyInfo& party) {
  if (data_.ini.usePAssertedIdentity()) {
    const std::wstring pai = party.getAssertedIdentityURL();
    if (!pai.empty()) {
      const std::wstring name = firstContactName(data_.directory, pai, party.isPhoneUser());
      if (!name.empty()) return name;
      // The name sent with the identity is used only if the directory has none for it, so the
      // user's own address book takes precedence.
      const std::wstring fromPai = party.getDisplayNameFromPAI();
      if (!fromPai.empty()) return fromPai;
    }
  }
  if (!party.getFromMultimediaURL().empty()) {
    const std::wstring name =
        firstContactName(data_.directory, extractUserAtDomain(party.getFromMultimediaURL(), true), false);
    if (!name.empty()) return name;
  }
  const std::wstring callable = party.getCallableURL();
  if (!callable.empty()) {
    // A callable address that names nobody ends the search: the SIP address
    // may be the forwarding party's.
    return firstContactName(data_.directory, callable, party.isPhoneUser());
  }
  return firstContactName(data_.directory, FullSipAddress(party.getSipAddress()).getAddress(), party.isPhoneUser());
}

// Completes a bare user with the active proxy's domain: 1234 and the domain corp give 1234@corp. A
// tel URI, a contact that already has an at sign, and a setup without a usable active proxy come
// back unchanged, so callers cannot count on a domain in the result.
std::wstring SessionListenersManager::verifyContact(const std::wstring& contact) {
  VRQ_TRACE(DbgMsg::EntryId, "contact:" << toUtf8(contact));
  if (getSipUrlScheme(contact) == kTelUri) {
    VRQ_TRACE_ERROR(
        "SessionListenersManager::verifyContact - Attempted to verify a tel uri: no changes were made to the "
        "contact");
    return contact;
  }
  if (contact.find(L'@') != std::wstring::npos) return contact;
  const Data::NetworkPrefs& network = data_.prefs.getNetworkPrefs();
  const auto proxies = network.getProxies();
  const int active = network.getActiveProxy();
  // The active index may be negative or past the end; with two proxies, 2 is already out of range.
  if (active < 0 || static_cast<std::size_t>(active) >= proxies.size()) return contact;
  return contact + L"@" + proxies[static_cast<std::size_t>(active)].domain;
}

namespace {
// Stops at the first call the test accepts. A test that returns false every time turns it into a
// plain walk, which is how callStates and activeCallCount visit all calls.
template <class Test>
bool anyCall(const SessionListenersManager::SessionList& sessions, Test test) {
  for (ISessionListener* session : sessions) {
    Controller::INewCallListener* call = session != nullptr ? session->getNewCallListener() : nullptr;
    if (call != nullptr && test(*call)) return true;
  }
  return false;
}
}  // namespace

bool SessionListenersManager::hasActiveCall() const {
  // A parked call is not active here; hasHeldCall counts it as held instead.
  return anyCall(listeners_, [](Controller::INewCallListener& c) { return c.isCallAlive() && !c.isCallParked(); });
}

std::vector<int> SessionListenersManager::callStates() const {
  std::vector<int> states;
  anyCall(listeners_, [&states](Controller::INewCallListener& c) {
    states.push_back(c.getCallState());
    return false;
  });
  return states;
}

bool SessionListenersManager::hasHeldCall() const {
  return anyCall(listeners_, [](Controller::INewCallListener& c) { return c.isCallonHold() || c.isCallParked(); });
}

int SessionListenersManager::activeCallCount() const {
  int count = 0;
  anyCall(listeners_, [&count](Controller::INewCallListener& c) {
    // Stricter than hasActiveCall, since held calls are left out too: one call in conversation,
    // one on hold and one parked give 1.
    if (c.isCallAlive() && !c.isCallParked() && !c.isCallonHold()) ++count;
    return false;
  });
  return count;
}

bool SessionListenersManager::hasActiveCollab() const {
  for (ISessionListener* session : listeners_) {
    INewCollabHandler* collab = session != nullptr ? session->getNewCollabHandler() : nullptr;
    if (collab != nullptr && collab->isCollabAlive() && collab->hasActiveCollab()) return true;
  }
  return false;
}

bool SessionListenersManager::retrievalInProgress() const {
  return anyCall(listeners_, [](Controller::INewCallListener& c) { return c.isRetrievingParkedCall(); });
}

bool SessionListenersManager::isFullScreenVideoActive(Controller::INewCallListener* leaveOut) const {
  // Compared by address, so a controller can ask whether a call other than its own is full screen.
  // Null leaves nobody out.
  return anyCall(listeners_,
                 [leaveOut](Controller::INewCallListener& c) { return &c != leaveOut && c.isCallFullScreen(); });
}

bool SessionListenersManager::canStopAllSessionsWithoutWarning() const {
  const Data::TelvoxModeManager& mode = data_.modes;
  // An active call matters only in mode 2 or when the client is not converged. In the other
  // converged modes an active collaboration alone asks for the warning.
  if ((mode.getTelvoxMode() == 2 || !mode.isConverged()) && hasActiveCall()) return false;
  return !hasActiveCollab();
}

void SessionListenersManager::stopIMSessions() {
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    ISessionListener* session = *it++;  // the session may unregister itself
    // Chosen by having an IM handler, so a session that also carries a call is stopped along with
    // those that only exchange messages.
    if (session != nullptr && session->getNewInstantMessageHandler() != nullptr) session->stopSession(true);
  }
}

}  // namespace Controller
}  // namespace VRQ
