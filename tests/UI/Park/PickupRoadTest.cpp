// A call ringing in one of the user's pickup groups, as the simulated
// service offers it, picked up from the pickup window: session routing opens
// a session for it, whose call controller takes the call over.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CallFixture.h"
#include "Controller/Calls/CallPickupController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/Park/CallPickupWindow.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/NoSessionWindows.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServerStoreRelay.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserStatusManager.h"

namespace {

using VRQTest::CallRig;
using VRQTest::Lines;

// frank's call rings for ida in the sales group a second after the sign-in.
const std::string kPickupScenario = R"("calls": {
    "parties": [{"address": "sip:frank@example.test", "name": "Frank"}],
    "pickupGroups": [{"name": "sales", "displayText": "Sales desk", "dirNumber": "4100"}],
    "pickups": [{"callId": "p1", "from": "sip:frank@example.test", "name": "Frank", "at": 1000, "group": "sales",
                 "callee": "sip:ida@example.test"}]
  },)";

// A session window for each picked call: a session of the rig's.
struct PickupSessions : VRQTest::NoSessionWindows {
  explicit PickupSessions(CallRig& rig) : r(rig) {}
  CallRig& r;
  // No window is made. The rig adds a controller for the caller's address instead, and that is the
  // one the test later finds in r.controllers, so a missing or second request shows in its size.
  unsigned long createSessionView(int, VRQ::Controller::SessionViewParams* params, bool) override {
    r.add(params->remoteParty.getSipAddress(), "picked");
    return 7001;
  }
};

// Lends the pickup controller the rig's own session manager and queue, so that a pickup goes
// through the routing which r.run drives. Boxes are kept as text, and a pickup that works must
// leave none.
struct RigPickupServices : VRQ::Controller::ParkPickupServices {
  explicit RigPickupServices(CallRig& rig) : r(rig) {}
  CallRig& r;
  Lines boxes;
  VRQ::Controller::SessionListenersManager& sessions() override { return r.manager; }
  VRQ::ActionQueue* mainQueue() override { return &r.s.queue(); }
  bool canOpenMoreWindows(int) override { return true; }
  void infoBox(const std::wstring& key, const std::wstring&, int) override { boxes.push_back(VRQ::toUtf8(key)); }
  void infoBoxText(const std::wstring& text, const std::wstring&, int) override { boxes.push_back(VRQ::toUtf8(text)); }
};

TEST(PickupRoad, AGroupCallIsPickedUpFromTheWindow) {
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  VRQTest::ThemeListener theme;
  VRQTest::useDefaultTheme(theme);
  // The rights are in place before the pickup manager is initialised and before the rig signs in,
  // so the offer arrives with group pickup already allowed.
  auto rights = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::CallPickup, true);
  rights->setValue(L"GroupPickup", L"1");
  VRQ::Data::ProvisioningManager::instance().setServicePackage(rights);
  VRQ::Data::CallPickupManager& pickup = VRQ::Data::CallPickupManager::instance();
  pickup.initInstance();
  {
    CallRig r(kPickupScenario);
    PickupSessions sessions(r);
    r.manager.setViews(&sessions);
    // The service's offers reach the pickup manager as the data library relays them.
    VRQ::Data::PresenceAuthorizationManager watchers;
    VRQ::Data::UserStatusManager self;
    VRQ::Data::AssistedUsersManager attended;
    VRQ::Data::ServerStoreRelay relay(VRQ::Data::Directory::instance(), watchers, self, attended);
    relay.setCallManagers(nullptr, &pickup);
    // From here the service's notices pass through the relay to the pickup manager. The relay is a
    // local object, so the listener has to be cleared again before this block ends.
    r.s.net().setServerStoreListener(&relay);

    RigPickupServices services(r);
    // The test owns the controller. The window lives in a block of its own, so it is gone before
    // the controller it uses is deleted.
    auto* controller = new VRQ::Controller::CallPickupController(VRQ::Controller::ClientData::ofRun(), &services);
    {
      VRQ::UI::CallPickupWindow window(controller, nullptr);
      EXPECT_EQ(window.callList_.getItemCount(), 0u);
      // The scenario offers the call at 1000, so the list is empty before this run and holds one
      // row after it.
      r.run(1000);
      ASSERT_EQ(window.callList_.getItemCount(), 1u) << "the call rings in the group";
      EXPECT_EQ(window.callList_.getItem(0)->getSubItem(0)->getText(), L"Frank");
      EXPECT_EQ(window.callList_.getItem(0)->getSubItem(1)->getText(), L"sip:ida@example.test");

      // Retrieving acts on the selected row, so the choice has to come first.
      window.callList_.setSelected(0);
      window.onRetrieveButton();
      // No time passes in these two rounds. They let the work queued by the button run, and then
      // the work which that queues in turn.
      r.run(0);
      r.run(0);
      ASSERT_EQ(r.controllers.size(), 1u) << "a session for the picked call";
      VRQTest::TestController& picked = *r.controllers.front();
      EXPECT_TRUE(picked.isCallAlive());
      EXPECT_EQ(picked.getCallStatus(), 6);
      EXPECT_EQ(picked.getCallInfo().remoteAddress, L"sip:frank@example.test");
      EXPECT_EQ(window.callList_.getItemCount(), 0u) << "no longer offered";
      EXPECT_TRUE(services.boxes.empty());
      // Done while the relay still exists, since the service must not keep a pointer to it.
      r.s.net().setServerStoreListener(nullptr);
    }
    delete controller;
  }
  VRQTest::pumpUntilIdle();
  VRQTest::leaveDefaultTheme();
}

}  // namespace
