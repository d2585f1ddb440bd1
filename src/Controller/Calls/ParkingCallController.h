#pragma once
// The controller of the "Park Call" dialog: whether the general lot is
// offered, the users a call may be parked against, and the check and
// recording of the user's choice into the caller's text.

#include <string>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Controller/Forward.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class ParkingCallController : public IController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::parkingCallDialogID;
  // What the dialog ends with: 1 parks, 0 does not.
  enum Result { Cancelled = 0, Park = 1 };

  struct ParkCallParams {
    bool inGeneralLot = false;
    std::wstring againstUser;
  };

  // `result` receives the target ("" for the general lot); may be null.
  ParkingCallController(const ClientData& data, std::wstring* result, ParkPickupServices* services = nullptr);
  ~ParkingCallController() override;

  void viewAttached() override {}
  void viewDetached() override {}

  bool isParkingLotEnabled() const;
  // The users the user attends as an assistant.
  std::vector<std::wstring> getMonitoredUsersList() const;
  // The recent park targets, newest first, at most `count`.
  std::vector<std::wstring> getRecentParkTargets(std::size_t count) const;
  // False (after a box) when the choice cannot be used.
  bool setParkCallParams(ParkCallParams params);
  // Records the user's choice against a user in the session log, the
  // source of the recent targets offered next time.
  void recordParkTarget(const ParkCallParams& params);

 private:
  ClientData data_;
  std::wstring* result_;
  bool mobileDuoline_;
  ParkPickupServices* services_;
};

}  // namespace Controller
}  // namespace VRQ
