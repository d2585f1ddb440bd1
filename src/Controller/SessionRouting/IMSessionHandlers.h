#pragma once
// What the router asks of a session's instant-message conversation: it hands
// new and activated messages to the session that takes them. The IM
// controller implements these; the router knows nothing else of it.

#include <string>

#include "vrqdata/Directory.h"
#include "vrqnetwork/IMListeners.h"

namespace VRQ {
namespace Controller {

class IActivatedIMHandler {
 public:
  virtual ~IActivatedIMHandler() = default;
  virtual void onIMActivated(const VRQ::Net::RemotePartyInfo& party, bool incoming) = 0;
};

class INewInstantMessageHandler {
 public:
  virtual ~INewInstantMessageHandler() = default;
  virtual bool inActiveIM() = 0;
  virtual void onIM(VRQ::Net::InstantMessageHandler* newIM, const VRQ::Net::INewMessageListener::IMDetails& details) = 0;
  // A message another network's plug-in delivered; `unused` is null.
  virtual void onReceivedExternalIM(VRQ::Net::InstantMessageHandler* unused,
                                    const VRQ::Data::Directory::Contact& sender, std::wstring text) = 0;
  virtual void onBroadcastIM(VRQ::Net::InstantMessageHandler* newIM,
                             const VRQ::Net::INewMessageListener::IMDetails& details) = 0;
};

}  // namespace Controller
}  // namespace VRQ
