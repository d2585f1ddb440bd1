#pragma once
// Calls the service forwarded away from the client (to voice mail or another
// number) while it was signed in; the network side reports each one.

#include <atomic>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class ForwardedCallManager {
 public:
  class IForwardedCallManagerEventListener {
   public:
    virtual ~IForwardedCallManagerEventListener() = default;
    virtual void onCallForwarded() = 0;
  };

  static ForwardedCallManager& instance();

  // From the network side.
  void onCallForwarded();
  int getForwardedCallsCount() const { return forwarded_; }

  HandlerList<IForwardedCallManagerEventListener> forwardedCallManagerEventListeners_;

 private:
  std::atomic<int> forwarded_{0};
};

}  // namespace Data
}  // namespace VRQ
