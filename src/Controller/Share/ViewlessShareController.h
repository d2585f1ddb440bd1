#pragma once
// The share controller of a collaboration no session window took: it keeps
// the party itself and deletes itself when the collaboration is done.

#include "Controller/Share/ShareController.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

class ViewlessShareController : public ShareController {
 public:
  // Created with new; the creator hands it the collaboration at once.
  explicit ViewlessShareController(ClientContext& context);
  ~ViewlessShareController() override;

  void onCollaborationDone_part2(std::uint64_t id, DoneCode code) override;
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) override;
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override;
  void onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) override;

 private:
  VRQ::Net::RemotePartyInfo remoteParty_;
};

}  // namespace Controller
}  // namespace VRQ
