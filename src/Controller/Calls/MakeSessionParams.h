#pragma once
// The record with which a caller opens the make-session dialog modally and
// reads what the user chose once it has returned. The caller owns it and
// keeps it alive for the whole run.

#include <list>
#include <string>

#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Net {
class ChatSessionHandler;
}
namespace Controller {

struct MakeSessionParams {
  explicit MakeSessionParams(bool newCall = false) : newCallFlag(newCall) {}

  // The chat session a new room is created with; null in every other mode.
  VRQ::Net::ChatSessionHandler* session = nullptr;
  // Put into the participants list when the dialog opens.
  std::list<std::wstring> participants;
  std::wstring roomName;
  // The attended user an assistant places the call for.
  std::wstring onBehalfOf;
  // Chosen for an announced transfer.
  VRQ::Net::MlppResourcePriority priority{-1};
  // Of the call being transferred.
  VRQ::Net::MlppResourcePriority existingCallPriority{-1};
  bool onBehalf = false;
  // The chosen addresses, in the order chosen.
  std::list<std::wstring> targets;
  std::wstring subject;
  // The requesting call controller's new-call flag, handed on with the call.
  bool newCallFlag = false;
  // A parked call's transfer: the caller cannot be announced.
  bool parkedCall = false;
};

}  // namespace Controller
}  // namespace VRQ
