#pragma once
// What the application-sharing and plug-in controllers share: one
// collaboration of its own handle, accepted, refused or ended here, whose
// controller deletes itself when the network library reports the end.

#include <cstdint>

#include "vrqnetwork/CollabListeners.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Controller {

class CollabSessionController : public VRQ::Net::ICollabEventListener {
 public:
  using CollabDetails = VRQ::Net::INewCollabListener::CollabDetails;
  enum State { StartedHere = 1, Offered = 2, Active = 3, EndedHere = 4 };

  CollabSessionController(const CollabSessionController&) = delete;
  CollabSessionController& operator=(const CollabSessionController&) = delete;

  bool inActiveCollab() const { return state_ == StartedHere || state_ == Offered || state_ == Active; }
  int getState() const { return state_; }
  std::uint64_t getTaskId() const { return taskId_; }

  void accept();
  void reject(VRQ::Net::Collab::CollabRejectReason reason);
  // Ends the collaboration here: stopped when active, else withdrawn.
  virtual void stop() = 0;

  // Stores the code and deletes the controller; its destructor reports.
  void onCollaborationDone(std::uint64_t id, DoneCode code) override;

  void onNewCollaborationTask(const CollabDetails& details) override;
  void onCollaborationTaskDone(std::uint64_t id, DoneCode code) override;
  void onCollaborationTaskProgress(std::uint64_t id, int percent) override;
  void onIncomingFileTransferDone(std::uint64_t id, const std::string& tempPath) override;
  void onIncomingClipboardTransferDone(std::uint64_t id, const std::string& fileName) override;
  void onIncomingWhiteboardPacket(std::uint64_t id, const std::string& line) override;
  void onAppSharingActivated(const VRQ::Net::RemotePartyInfo& party,
                             const VRQ::Net::AppSharingActivation& activation) override;
  void onAppSharingDeactivated() override;
  void onCollabPluginActivated(const VRQ::Net::RemotePartyInfo& party,
                               const VRQ::Net::CollabPluginActivation& activation) override;
  void onCollabPluginDeactivated() override;

 protected:
  // Registers on the handle; `nullHandlerText` is the assertion of a null one.
  CollabSessionController(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details,
                          const char* nullHandlerText);
  ~CollabSessionController() override;

  // Gives the handle back once; the derived destructor does it before it
  // reports, so that nothing reaches a controller on its way out.
  void releaseHandle();
  // Marks the collaboration ended here; the state it left.
  int endHere();
  void setState(int state) { state_ = state; }

  std::uint64_t taskId_;
  int doneCode_ = 1;
  VRQ::Net::INetwork* network_;
  VRQ::Net::CollaborationHandler* handler_;

 private:
  int state_;
};

}  // namespace Controller
}  // namespace VRQ
