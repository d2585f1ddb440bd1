#pragma once
// Session routing's collaboration face: every collaboration and web push
// the network library announces goes to a session of the same party, and a
// collaboration that no session takes to a window-less share controller, so
// that it is still answered and ended. UI thread only.

#include "vrqnetwork/CollabListeners.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Controller {

class INewCollabHandler;
class SessionListenersManager;

class CollabRouting : public VRQ::Net::INewCollabListener {
 public:
  // Over the application's session registry.
  static CollabRouting& instance();
  explicit CollabRouting(SessionListenersManager& sessions) : sessions_(sessions) {}

  // Listens to the network library's collaborations (null: the library's own).
  void attachNetwork(VRQ::Net::INetwork* network = nullptr);
  void detachNetwork();

  void onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) override;
  void onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) override;

 private:
  VRQ::Net::INetwork& network();
  // The session's collaboration face that should take a collaboration of
  // this kind, null when none.
  INewCollabHandler* findSession(const VRQ::Net::RemotePartyInfo& party, int type);

  SessionListenersManager& sessions_;
  VRQ::Net::INetwork* network_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
