#include "SessionWindowFixture.h"
#include "Controller/Context/ClientContext.h"

#include "Controller/Session/PairedCallMaker.h"

#include <gdi/TestFont.h>
#include <kernel/thread.h>

#include <cstdlib>

#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

SessionWindowTest::SessionWindowTest(const std::string& topExtra) {
  win::UseManualClock(1000000);
  gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch.path()), true);
  useDefaultTheme(names);
  rig = std::make_unique<SessionRig>("", topExtra);
  boxes = std::make_unique<WindowBoxes>(rig->journal);
  boxes->live = &rig->live;
  boxes->destroyed = [this](unsigned long id) {
    if (window && static_cast<unsigned long>(window->windowId()) == id) window.reset();
  };
  rig->client.context.use(*boxes);
  VRQ::setMainActionQueue(&rig->s.queue());
  VRQ::Skin::SkinGlobals::instance().setActionQueue(&rig->s.queue());
}

SessionWindowTest::~SessionWindowTest() {
  window.reset();
  pumpUntilIdle();
  rig->client.context.use(rig->boxes);
  rig.reset();
  EXPECT_TRUE(names.errors.empty()) << VRQ::toUtf8(names.errors.front());
  leaveDefaultTheme();
  gdi::setTestFontEverywhere(false);
}

::testing::AssertionResult SessionWindowTest::drawnAs(HWND top, const std::string& name) {
  ::ShowWindow(top, SW_SHOWNA);
  ::UpdateWindow(top);
  pumpUntilIdle();
  return look.drawnAsReference(top, QUENBY_UISESSION_DATA, name);
}

VRQ::UI::InSessionWindow& SessionWindowTest::open(int viewId, const std::wstring& address,
                                                  const std::wstring& name) {
  VRQ::Controller::SessionViewParams params;
  params.remoteParty = VRQ::Net::RemotePartyInfo(address, name);
  params.reportedParty = params.remoteParty;
  // The desk-phone skins are those of the desk-phone sessions, whose call
  // panels they place.
  if (viewId == VRQ::UI::InSessionWindow::Id::inConvergedSessionWindowID ||
      viewId == VRQ::UI::InSessionWindow::Id::cstaInSessionWindowID) {
    static VRQ::Controller::PairedCallMaker deskPhoneCalls;
    VRQ::Controller::InSessionController::setPairedCallMaker(&deskPhoneCalls);
    params.kind = viewId == VRQ::UI::InSessionWindow::Id::cstaInSessionWindowID
                      ? VRQ::Controller::InSessionController::ModeCSTA
                      : VRQ::Controller::InSessionController::ModeDuoline;
  }
  session = new VRQ::Controller::InSessionController(VRQ::Controller::ClientContext::current(), params);
  rig->live[rig->nextView++] = session;
  // The window takes the id the session is known by; the skin its kind's.
  const int id = static_cast<int>(rig->nextView - 1);
  window = std::make_unique<VRQ::UI::InSessionWindow>(id, session, &services, &panelServices);
  VRQ::Skin::SkinManager::instance().skinWindow(window.get(), viewId);
  pumpUntilIdle();
  return *window;
}

VRQ::UI::InSessionWindow& SessionWindowTest::ringingWithFloater() {
  services.callNotification = 1;
  services.callPopUp = 0;
  VRQ::UI::InSessionWindow& w = open();
  newCall(true);
  callStatus(3);
  w.ShowWindow(SW_HIDE);
  VRQ::Controller::InSessionController::FeatureActivation call;
  call.features = VRQ::Controller::InSessionController::FeatureCall;
  call.active = true;
  call.notify = true;
  w.onActivated(call);
  return w;
}

void SessionWindowTest::newCall(bool incoming) {
  VRQ::Controller::CallController::CallInfo info;
  info.incoming = incoming;
  newCall(info);
}

void SessionWindowTest::newCall(const VRQ::Controller::CallController::CallInfo& info) {
  reportNewCall(*session->getCallController(), info);
  pumpUntilIdle();
}

void SessionWindowTest::callStatus(int status) {
  reportCallStatus(*session->getCallController(), status);
  pumpUntilIdle();
}

void SessionWindowTest::advance(unsigned ms) {
  win::AdvanceClock(ms);
  pumpUntilIdle();
}

}  // namespace VRQTest
