#pragma once
// One collaboration a collaboration plug-in serves: accepted, refused and
// ended through its handle like application sharing; when it becomes active
// on the plug-in's side the plug-in's session is opened and started through
// the table the network library hands over, and a local stop of an active
// collaboration stops and closes it. Deletes itself at the collaboration's
// end. UI thread only.

#include "Controller/Share/CollabSessionController.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class CollabPluginController : public CollabSessionController {
 public:
  class ICollabPluginControllerEventListener {
   public:
    virtual void onCollabPluginControllerActivated(std::uint64_t id) = 0;
    virtual void onCollabPluginControllerDone(std::uint64_t id, int doneCode) = 0;
    virtual void onCollabPluginPartyChanged(const VRQ::Net::RemotePartyInfo& party) = 0;

   protected:
    ~ICollabPluginControllerEventListener() = default;
  };

  HandlerList<ICollabPluginControllerEventListener> listeners_;

  // Created with new; deletes itself when the collaboration is done.
  CollabPluginController(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details);
  ~CollabPluginController() override;

  void stop() override;

  void onCollaborationActivated(std::uint64_t id) override;
  void onCollaborationPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;
  void onCollabPluginActivated(const VRQ::Net::RemotePartyInfo& party,
                               const VRQ::Net::CollabPluginActivation& activation) override;

 private:
  bool servingSide_ = false;
  VRQ::Net::CollabPluginFunctions* plugin_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
