#pragma once
// What a chat-room window is opened with after a room was joined or created.
// The creator keeps the record (on its stack for the create call); the room's
// controller copies what it needs.

#include <list>
#include <string>

namespace VRQ {
namespace Net {
class ChatSessionHandler;
}
namespace Controller {

struct ChatroomSessionData {
  VRQ::Net::ChatSessionHandler* chatSession = nullptr;  // never null when handed over
  std::wstring roomName;
  std::wstring topic;                // set right after opening; empty for none
  std::list<std::wstring> invitees;  // invited right after opening
  int roomType = 0;                  // 0 public, 1 private, 2 password-protected
  bool activateOnShow = true;        // the first showing in front takes the foreground
};

}  // namespace Controller
}  // namespace VRQ
