#include "DockedCallFixture.h"
#include "Controller/Context/ClientContext.h"

#include <gdi/TestFont.h>
#include <kernel/thread.h>

#include <cstdlib>

#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

DockedCallTest::DockedCallTest(const std::string& calls) {
  win::UseManualClock(1000000);
  gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch.path()), true);
  useDefaultTheme(names);
  rig = std::make_unique<SessionRig>("", calls);
  // The docked skin mode: the docked controller builds the call controller.
  rig->services.skin = 1;
  boxes = std::make_unique<WindowBoxes>(rig->journal);
  boxes->live = &rig->live;
  boxes->destroyed = [this](unsigned long id) {
    if (window && static_cast<unsigned long>(window->viewId()) == id) window.reset();
  };
  rig->client.context.use(*boxes);
  VRQ::setMainActionQueue(&rig->s.queue());
  VRQ::Skin::SkinGlobals::instance().setActionQueue(&rig->s.queue());
  mainWindow = std::make_unique<TestMainWindow>(rig->journal);
  dock = std::make_unique<TestCallDock>(rig->journal);
  services.main = mainWindow.get();
}

DockedCallTest::~DockedCallTest() {
  window.reset();
  pumpUntilIdle();
  rig->client.context.use(rig->boxes);
  rig.reset();
  EXPECT_TRUE(names.errors.empty()) << VRQ::toUtf8(names.errors.front());
  leaveDefaultTheme();
  gdi::setTestFontEverywhere(false);
}

VRQ::Net::RemotePartyInfo DockedCallTest::carol() {
  return VRQ::Net::RemotePartyInfo(L"sip:carol@example.test", L"Carol Lewis");
}

VRQ::UI::DockableCall& DockedCallTest::open(int kind, const VRQ::Net::RemotePartyInfo& party, int pickupKind,
                                            bool parked) {
  VRQ::Controller::SessionViewParams params;
  params.kind = kind;
  params.remoteParty = party;
  params.reportedParty = party;
  params.pickupKind = pickupKind;
  params.parked = parked;
  session = new VRQ::Controller::DockableCallController(VRQ::Controller::ClientContext::current(), params);
  rig->live[rig->nextView++] = session;
  const int id = static_cast<int>(rig->nextView - 1);
  window = std::make_unique<VRQ::UI::DockableCall>(id, session, nullptr, &services, &panelServices);
  VRQ::Skin::SkinManager::instance().skinWindow(
      window.get(), VRQ::UI::DockableCall::viewIdFor(session->isConvergedSession(), services.telvox));
  window->addDockInfoListener(dock.get());
  window->setCallDock(dock.get());
  pumpUntilIdle();
  rig->journal.clear();
  return *window;
}

void DockedCallTest::newCall(bool incoming, bool pickup) {
  VRQ::Controller::CallController::CallInfo info;
  info.incoming = incoming;
  info.pickupCall = pickup;
  reportNewCall(*session->getCallController(), info);
  pumpUntilIdle();
}

void DockedCallTest::callStatus(int status) {
  reportCallStatus(*session->getCallController(), status);
  pumpUntilIdle();
}

void DockedCallTest::dl3Status(int status) {
  reportCallStatus(*session->getDL3CallController(), status);
  pumpUntilIdle();
}

void DockedCallTest::activate(unsigned features, bool notify) {
  VRQ::Controller::InSessionController::FeatureActivation record;
  record.features = features;
  record.active = true;
  record.notify = notify;
  window->onActivated(record);
  pumpUntilIdle();
}

void DockedCallTest::advance(unsigned ms) {
  win::AdvanceClock(ms);
  pumpUntilIdle();
}

}  // namespace VRQTest
