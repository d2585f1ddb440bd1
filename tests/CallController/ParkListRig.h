#pragma once
// The park list over a call rig: its network requests go to the rig's
// simulated service and its parked calls come through the rig's routing.

#include <cstdint>
#include <string>
#include <vector>

#include "CallFixture.h"
#include "Controller/Calls/ParkListController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Misc/StringUtils.h"

namespace VRQTest {

// The park list's reach into the rig's network and routing.
struct RigParkServices : VRQ::Controller::ParkPickupServices {
  explicit RigParkServices(CallRig& rig) : r(rig) {}
  CallRig& r;
  VRQ::Controller::SessionListenersManager& sessions() override { return r.manager; }
  void watchUsers(VRQ::Data::IWatchedUserEventListener*, bool) override {}
  void retrieveCall(VRQ::Net::CallHandler* call, int quality) override {
    r.s.net().callHandler_RetrieveCall(call, quality);
  }
  void hangupCall(VRQ::Net::CallHandler* call) override { r.s.net().callHandler_Hangup(call); }
  void releaseCall(VRQ::Net::CallHandler* call) override { r.s.net().callHandler_ReleaseCall(call); }
  std::wstring ownDisplayName() override { return L"Alice"; }
};

// What the park list tells its window, as lines.
struct ParkListLines : VRQ::Controller::ParkListController::IParkListHandler {
  std::vector<std::string> lines;
  void onNewParkedCall(const VRQ::Net::RemotePartyInfo& party, std::uint32_t id) override {
    lines.push_back("new " + std::to_string(id) + " " + VRQ::toUtf8(party.getUserName(false)));
  }
  void onRetrievedParkedCall(std::uint32_t id) override { lines.push_back("gone " + std::to_string(id)); }
  void onParkedCallSelected(std::uint32_t) override {}
};

}  // namespace VRQTest
