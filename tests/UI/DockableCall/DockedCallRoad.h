#pragma once
// The docked skin mode as routing meets it: the main window skinned from the
// default theme with the call dock in its place, and a docked call made,
// skinned and docked for every call session the service's calls open.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/CallDockController.h"
#include "DockedCallFixture.h"
#include "MainWindowFixture.h"
#include "UI/CallDock/CallDock.h"
#include "support/MainWindowCallDock.h"
#include "support/ReferencePicture.h"
#include "support/ClientState.h"

namespace VRQTest {

// Carol calls a second after the sign-in and hangs up a minute after the
// answer.
extern const char* const kCarolCalls;

// The view manager of the docked skin mode: a docked call per call session,
// docked in the call dock.
class DockedCallViews : public VRQ::Controller::ISessionViews {
 public:
  std::function<unsigned long(VRQ::Controller::SessionViewParams&)> open;
  // Whether another session has room; unset: always.
  std::function<bool()> room;
  bool canOpenMoreWindows(int) override { return !room || room(); }
  unsigned long createSessionView(int, VRQ::Controller::SessionViewParams* params, bool) override {
    return open(*params);
  }
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring&, const std::wstring&, int, int) override {}
};

class DockedCallRoadTest : public DockedCallTest {
 public:
  // `calls`: the service's calls (JSON members, each ending with a comma).
  explicit DockedCallRoadTest(const std::string& calls = kCarolCalls);
  ~DockedCallRoadTest() override;

  // The dock's call rows, by their text.
  std::vector<std::string> rows();
  // Moves the service's time on and lets the client handle what came.
  void run(long long ms);
  ::testing::AssertionResult mainWindowDrawnAs(const std::string& name);

  ReferenceLook look;
  RecordingOps ops;
  QuietCallDockViews dockViews;
  DockedCallViews views;
  VRQ::Controller::CallDockController dockController{VRQ::Controller::ClientData::ofRun(),
                                                 VRQ::Controller::ClientContext::current()};
  std::unique_ptr<VRQ::UI::MainWindow> mainWindow_;
  std::unique_ptr<VRQ::UI::CallDock> callDock;
  ClientState client_;
};

}  // namespace VRQTest
