#pragma once
// The sink of the client API's events: the event buffer implements it; the
// client's reporters and the network library hand it every event they build.

#include "VRQSoap/ClientApiTypes.h"

namespace VRQ {
namespace ClientAPI {

class IEventDispatchIF {
 public:
  virtual ~IEventDispatchIF() = default;
  // The callee keeps its own copy; the caller keeps `event`. Callable from
  // any thread.
  virtual void dispatchEvent(const VRQClientAPI::API__Event& event) = 0;
};

}  // namespace ClientAPI
}  // namespace VRQ
