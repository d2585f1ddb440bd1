#pragma once
// The report functions: each builds its event from the client's state and
// hands it to the dispatch interface; with none, nothing is built.

#include <list>
#include <string>

#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {
class ConnectionManager;
class ConnectionPrefs;
class MSOfficePrefs;
class MWIManager;
class MeetMePrefs;
class PreferencesManager;
class PresencePrefs;
class PresenceSubscription;
class ProvisioningManager;
class TelvoxModeManager;
class UserSettings;
class VideoPrefs;
class VoiceMailPrefs;
class k700xPrefs;
}
namespace ClientAPI {

class IEventDispatchIF;

// Runs `set` on `group`, whose change notification answers the request; a
// set that left every value as stored is answered by `report`, the event
// that notification sends (read from the same group), so that a program
// waiting for its answer gets it. The group's other listeners hear of no
// change that did not happen.
template <typename Group, typename Set>
void setAnswered(const Group& group, IEventDispatchIF* dispatch, void (*report)(IEventDispatchIF*, const Group&),
                 Set&& set) {
  const Data::PrefsGroup& changes = group;
  const unsigned long before = changes.changeCount();
  set();
  if (changes.changeCount() == before) report(dispatch, group);
}

// Signed in: API__LoginEvent (registered, success, 200); else
// API__LogoutEvent (already disconnected).
void reportLoginStatus(IEventDispatchIF* dispatch, const Data::ConnectionManager& connection);
void reportASUStateChanged(IEventDispatchIF* dispatch, int state);
// Presence, do-not-disturb and message waiting (AppCallerPresence.cpp). The
// state goes out as the data library numbers it.
void reportPresence(IEventDispatchIF* dispatch, const std::wstring& address, int state, const std::wstring& note);
void reportDnDStatus(IEventDispatchIF* dispatch, const Data::UserSettings& settings);
void reportMwiStatus(IEventDispatchIF* dispatch, const Data::MWIManager& mwi);
// The addresses sorted, each once.
void reportPresenceSubscriptionList(IEventDispatchIF* dispatch,
                                    const std::list<Data::PresenceSubscription>& subscriptions);
// The address book's events without fields (AppCallerAddressBook.cpp).
void reportDirectoryContactsUpdated(IEventDispatchIF* dispatch);
void reportDirectoryContactsCommitted(IEventDispatchIF* dispatch);
void reportDirectoryGroupsUpdated(IEventDispatchIF* dispatch);
void reportMeetMeInfo(IEventDispatchIF* dispatch, const Data::ProvisioningManager& provisioning,
                      const Data::MeetMePrefs& meetMe);
// The preference groups' events, each read afresh from its group.
void reportConnectionPrefs(IEventDispatchIF* dispatch, const Data::ConnectionPrefs& prefs);
void reportk700xPrefs(IEventDispatchIF* dispatch, const Data::k700xPrefs& prefs);
void reportPresencePrefs(IEventDispatchIF* dispatch, const Data::PresencePrefs& prefs);
void reportMSOfficePrefs(IEventDispatchIF* dispatch, const Data::MSOfficePrefs& prefs);
// The account: the user event, and the network
// event of the active server entry (an empty entry when there is none).
void reportUserPrefs(IEventDispatchIF* dispatch, Data::PreferencesManager& prefs);
void reportNetworkPrefs(IEventDispatchIF* dispatch, Data::PreferencesManager& prefs);
// The video preferences as stored.
void reportVideoPrefs(IEventDispatchIF* dispatch, const Data::VideoPrefs& prefs);
// The Telvox mode (any number as it is), the modes offered in their order,
// and the convergence as the mode manager now tells (AppCallerTelvox.cpp).
void reportTelvoxModePref(IEventDispatchIF* dispatch, int mode);
void reportTelvoxModesAvailablePref(IEventDispatchIF* dispatch, const std::list<int>& modes);
void reportConvergencePref(IEventDispatchIF* dispatch, const Data::TelvoxModeManager& telvox);
// Carries the mailbox password: it writes no trace line.
void reportVoiceMailPrefs(IEventDispatchIF* dispatch, const Data::VoiceMailPrefs& prefs);

}  // namespace ClientAPI
}  // namespace VRQ
