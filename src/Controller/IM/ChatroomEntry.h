#pragma once
// What the windows that enter chat rooms (the dock, the select window and
// the invitation pop-ups) share: the message of a failed join and the
// opening of the room's window with the session that joined it.

#include <list>
#include <string>

#include "Skin/ControlIds.h"

namespace VRQ {
namespace Net {
class ChatSessionHandler;
}
namespace Controller {

// The text of a failed join, empty when there is nothing to show. A code of
// its own names the room, taken from between the reason's first two double
// quotes; otherwise the server's reason is shown as it came, never used as
// a format.
std::wstring joinFailureText(int code, const std::wstring& reason);

// The room's name in a server reason: the text between its first two
// double quotes, empty without two of them.
std::wstring quotedRoomName(const std::wstring& reason);

// Opens the chat-room window on `session` and brings it to the front; false
// when no window could be made (the session is then still the caller's).
bool openChatroomWindow(Net::ChatSessionHandler* session, const std::wstring& roomName, int roomType,
                        const std::wstring& topic = std::wstring(),
                        const std::list<std::wstring>& invitees = std::list<std::wstring>());

// The chat-room window's view id.
constexpr unsigned long kChatroomWindowId = Skin::ControlId::chatroomFrameWindowID;

}  // namespace Controller
}  // namespace VRQ
