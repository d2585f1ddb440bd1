#pragma once
// What the make-session dialog is opened with: why it is opened and the
// texts it starts from (the second one is the party's address).

#include <string>
#include <vector>

namespace VRQ {
namespace Net {
class ChatSessionHandler;
}
namespace Controller {

struct MakeSessionParams {
  // 0: a call on behalf of an attended user.
  int purpose = 0;
  std::wstring text1;
  std::wstring text2;
  // The invite form appends the contacts chosen (normalised addresses).
  std::vector<std::wstring> contacts;
  // The create-chat-room form creates the room with this session.
  VRQ::Net::ChatSessionHandler* chatSession = nullptr;
  // A parked call's transfer: the caller cannot be announced.
  bool parkedCall = false;
};

}  // namespace Controller
}  // namespace VRQ
