#pragma once
// The report functions: each builds its event from the client's state and
// hands it to the dispatch interface; with none, nothing is built.

namespace VRQ {
namespace ClientAPI {

class IEventDispatchIF;

// Signed in: API__LoginEvent (registered, success, 200); else
// API__LogoutEvent (already disconnected).
void reportLoginStatus(IEventDispatchIF* dispatch);
void reportASUStateChanged(IEventDispatchIF* dispatch, int state);
void reportMeetMeInfo(IEventDispatchIF* dispatch);
// The preference groups' events, each read afresh from its group.
void reportConnectionPrefs(IEventDispatchIF* dispatch);
void reportk700xPrefs(IEventDispatchIF* dispatch);
void reportPresencePrefs(IEventDispatchIF* dispatch);
// Carries the mailbox password: it writes no trace line.
void reportVoiceMailPrefs(IEventDispatchIF* dispatch);

}  // namespace ClientAPI
}  // namespace VRQ
