#pragma once
// The session controller of a docked call: the session window's controller
// narrowed to the call alone. It builds the call controller of the call's
// kind itself (the base leaves that to it in the docked skin mode), takes
// no instant messages and no collaborations, keeps what the call dock asks
// of a new call (parked, pickup kind) and stops its session when its Duoline
// call ends, whatever keeps a session window open.

#include "Controller/Session/InSessionController.h"

namespace VRQ {
namespace Controller {

class DockableCallController : public InSessionController {
 public:
  // The session kinds of the new-session record.
  enum SessionKind { KindSip = 0, KindVoiceMail = 1, KindDuoline = 2, KindDL3 = 3, KindCSTA = 5 };

  DockableCallController(ClientContext& context, const SessionViewParams& params);
  ~DockableCallController() override;

  InstantMessageController* getInstantMessageController() override { return nullptr; }
  ShareController* getShareController() override { return nullptr; }
  IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void convCallEnds() override;

  bool isParkedCall() const { return parkedCall_; }
  int getPickupCallType() const { return pickupCallType_; }
  bool isConvergedSession() const { return converged_; }

 private:
  static SessionViewParams docked(SessionViewParams params);

  bool parkedCall_ = false;
  int pickupCallType_ = 0;
};

}  // namespace Controller
}  // namespace VRQ
