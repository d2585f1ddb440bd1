#pragma once
// Whether voice mail is waiting: the network library's message-waiting
// handler, passing a change on to its own list (an equal notice is not).

#include <mutex>

#include "Misc/HandlerList.h"
#include "vrqnetwork/Listeners.h"

namespace VRQ {
namespace Data {

class MWIManager : public VRQ::Net::IMWIHandler {
 public:
  static MWIManager& instance();

  void onMWI(bool messageWaiting) override;
  bool isMessageWaiting() const;
  // Sign-out: no message is known to wait, and the listeners hear of it.
  void reset();

  HandlerList<VRQ::Net::IMWIHandler> mwiHandlers_;

 private:
  mutable std::mutex mutex_;
  bool waiting_ = false;
};

}  // namespace Data
}  // namespace VRQ
