#pragma once
// Instant messages while no window is shown for them: received messages are
// accepted at once (with the incoming sound), sent ones are followed to
// their result so that a failed delivery is still shown. No log, no history.

#include <list>

#include "Controller/Forward.h"
#include "Controller/IM/IMResultHandler.h"
#include "Controller/SessionRouting/SessionListenersManager.h"

namespace VRQ {
namespace Controller {

class ViewlessInstantMessageController : public IMResultHandler::IIMResultListener, public IViewlessIMReceiver {
 public:
  // Takes the services it uses from the context.
  explicit ViewlessInstantMessageController(ClientContext& context);
  // The pending handlers live on until their results and tell nobody.
  ~ViewlessInstantMessageController() override;
  ViewlessInstantMessageController(const ViewlessInstantMessageController&) = delete;
  ViewlessInstantMessageController& operator=(const ViewlessInstantMessageController&) = delete;

  void onIM(VRQ::Net::InstantMessageHandler* newIM, const VRQ::Net::INewMessageListener::IMDetails& details) override;

  void onMessageResult(IMResultHandler* handler, const VRQ::Net::IIMEventListener::IMResult& result) override;
  void onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;

  std::size_t pendingResults() const { return resultHandlers_.size(); }

 private:
  IMServices& imServices_;
  BuddyListServices& buddyListServices_;
  std::list<IMResultHandler*> resultHandlers_;
};

}  // namespace Controller
}  // namespace VRQ
