#pragma once
// The report functions: each builds its event from the client's state and
// hands it to the dispatch interface; with none, nothing is built.

#include <list>
#include <string>

#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {
class PresenceSubscription;
}
namespace ClientAPI {

class IEventDispatchIF;

// Runs `set` on `group`, whose change notification answers the request; a
// set that left every value as stored is answered by `report`, the event
// that notification sends, so that a program waiting for its answer gets
// it. The group's other listeners hear of no change that did not happen.
template <typename Set>
void setAnswered(const Data::PrefsGroup& group, IEventDispatchIF* dispatch, void (*report)(IEventDispatchIF*),
                 Set&& set) {
  const unsigned long before = group.changeCount();
  set();
  if (group.changeCount() == before) report(dispatch);
}

// Signed in: API__LoginEvent (registered, success, 200); else
// API__LogoutEvent (already disconnected).
void reportLoginStatus(IEventDispatchIF* dispatch);
void reportASUStateChanged(IEventDispatchIF* dispatch, int state);
// Presence, do-not-disturb and message waiting (AppCallerPresence.cpp). The
// state goes out as the data library numbers it.
void reportPresence(IEventDispatchIF* dispatch, const std::wstring& address, int state, const std::wstring& note);
void reportDnDStatus(IEventDispatchIF* dispatch);
void reportMwiStatus(IEventDispatchIF* dispatch);
// The addresses sorted, each once.
void reportPresenceSubscriptionList(IEventDispatchIF* dispatch,
                                    const std::list<Data::PresenceSubscription>& subscriptions);
// The address book's events without fields (AppCallerAddressBook.cpp).
void reportDirectoryContactsUpdated(IEventDispatchIF* dispatch);
void reportDirectoryContactsCommitted(IEventDispatchIF* dispatch);
void reportDirectoryGroupsUpdated(IEventDispatchIF* dispatch);
void reportMeetMeInfo(IEventDispatchIF* dispatch);
// The preference groups' events, each read afresh from its group.
void reportConnectionPrefs(IEventDispatchIF* dispatch);
void reportk700xPrefs(IEventDispatchIF* dispatch);
void reportPresencePrefs(IEventDispatchIF* dispatch);
void reportMSOfficePrefs(IEventDispatchIF* dispatch);
// The account: the user event, and the network
// event of the active server entry (an empty entry when there is none).
void reportUserPrefs(IEventDispatchIF* dispatch);
void reportNetworkPrefs(IEventDispatchIF* dispatch);
// The video preferences as stored.
void reportVideoPrefs(IEventDispatchIF* dispatch);
// The Telvox mode (any number as it is), the modes offered in their order,
// and the convergence as the mode manager now tells (AppCallerTelvox.cpp).
void reportTelvoxModePref(IEventDispatchIF* dispatch, int mode);
void reportTelvoxModesAvailablePref(IEventDispatchIF* dispatch, const std::list<int>& modes);
void reportConvergencePref(IEventDispatchIF* dispatch);
// Carries the mailbox password: it writes no trace line.
void reportVoiceMailPrefs(IEventDispatchIF* dispatch);

}  // namespace ClientAPI
}  // namespace VRQ
