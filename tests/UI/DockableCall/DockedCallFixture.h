#pragma once
// A docked call over a docked session controller (alice signed in to the
// simulated service), skinned with the installed default theme, with its
// services, the main window and the call dock under the test's hand and
// every clock manual.

#include <algorithm>
#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "UI/DockableCall/DockableCall.h"
#include "UI/DockableCall/DockableCallServices.h"
#include "support/DefaultTheme.h"
#include "support/QuietCallViewServices.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

// Whether the journal holds that line.
inline bool contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class TestMainWindow : public VRQ::UI::IManagedView {
 public:
  explicit TestMainWindow(Lines& journal) : journal_(journal) {}
  bool showView(int state) override {
    journal_.push_back("main show " + std::to_string(state));
    return false;
  }

 private:
  Lines& journal_;
};

class TestDockedCallServices : public VRQ::UI::DockableCallServices {
 public:
  int telvox = 0;
  int callPopUp = 1;
  int callNotification = 0;
  bool fullScreenElsewhere = false;
  bool parkedLeave = false;
  bool multimediaAlways = false;
  std::uint32_t features = 0;
  VRQ::UI::IManagedView* main = nullptr;
  bool mainHoldsDock = false;
  Lines floaters;  // "place" and "forget" as asked

  int skinMode() override { return 1; }
  int telvoxMode() override { return telvox; }
  std::uint32_t enabledFeatures() override { return features; }
  bool bypassClientDoNotDisturb() override { return false; }
  int callPopUpMode() override { return callPopUp; }
  int callNotificationType() override { return callNotification; }
  bool otherFullScreenVideo(VRQ::Controller::InSessionController*) override { return fullScreenElsewhere; }
  bool floaterPlace(const void*, int width, int height, RECT& place) override {
    floaters.push_back("place");
    place = RECT{1000, 600, 1000 + width, 600 + height};
    return true;
  }
  void forgetFloater(const void*) override { floaters.push_back("forget"); }
  void applyAlwaysOnTop(HWND) override {}
  VRQ::UI::IManagedView* mainWindow() override { return main; }
  HWND mainWindowHandle() override { return nullptr; }
  bool mainWindowHolds(VRQ::UI::IDockClient*) override { return mainHoldsDock; }
  bool parkedCallsLeaveDock() override { return parkedLeave; }
  bool multimediaWithoutSupport() override { return multimediaAlways; }
  bool videoSendAllowed() override { return false; }
};

// The call dock's side: its rows and what the docked call asks of it.
class TestCallDock : public VRQ::UI::ICallDock,
                     public VRQ::UI::IDockInfoChanged,
                     public VRQ::UI::IManagedView {
 public:
  explicit TestCallDock(Lines& journal) : journal_(journal) {}
  struct Row {
    int status = -1;
    std::wstring name;
    bool conference = false;
  };
  Row row;
  int rowUpdates = 0;
  VRQ::UI::DockableCall* active = nullptr;

  void onDockInfoChanged(VRQ::UI::IDockedCall*, int status, const std::wstring& name, bool conference) override {
    row = Row{status, name, conference};
    ++rowUpdates;
  }
  VRQ::Net::VideoWindows* getVideoWindows() override { return nullptr; }
  void onCallStatusChanged(VRQ::UI::IDockedCall*, int status) override {
    journal_.push_back("dock status " + std::to_string(status));
  }
  void refreshMultimediaButtons(bool on) override { journal_.push_back(on ? "dock multimedia on" : "dock multimedia off"); }
  void showDialpad() override { journal_.push_back("dock dial pad"); }
  void onBacktoMainCallListButton() override { journal_.push_back("dock call list"); }
  VRQ::UI::IDockedCall* getActiveDockableCall() override { return active; }
  CWnd* dockWindow() override { return nullptr; }
  VRQ::UI::IManagedView* dockView() override { return this; }
  VRQ::UI::IDockClient* dockClient() override { return nullptr; }
  void onVideoStatusChanged(VRQ::UI::IDockedCall*, int status) override {
    journal_.push_back("dock video " + std::to_string(status));
  }
  void updateVideoStatus(VRQ::UI::IDockedCall*, int status) override {
    journal_.push_back("dock stream " + std::to_string(status));
  }
  void updateVideoSizeButtonText() override { journal_.push_back("dock size text"); }
  void toggleRemoteVideoWindow(bool show) override {
    journal_.push_back(show ? "dock remote video on" : "dock remote video off");
  }
  bool showView(int state) override {
    journal_.push_back("dock show " + std::to_string(state));
    return false;
  }

 private:
  Lines& journal_;
};

class DockedCallTest : public ::testing::Test {
 public:
  // `calls`: the service's calls in place of the rig's own.
  explicit DockedCallTest(const std::string& calls = "");
  ~DockedCallTest() override;

  // A docked session of `kind` with the party, its docked call skinned and
  // in the test dock.
  VRQ::UI::DockableCall& open(int kind = 0, const VRQ::Net::RemotePartyInfo& party = carol(), int pickupKind = 0,
                              bool parked = false);
  static VRQ::Net::RemotePartyInfo carol();
  // The session's SIP call as the network would report it.
  void newCall(bool incoming, bool pickup = false);
  void callStatus(int status);
  // The status of the session's DL3 call (kind 3).
  void dl3Status(int status);
  void activate(unsigned features, bool notify = true);
  void advance(unsigned ms);
  // The journal's lines from the rig, the dock and the main window.
  Lines take() { return rig->take(); }

  ScratchFolder scratch;
  ThemeListener names;
  std::unique_ptr<SessionRig> rig;
  std::unique_ptr<WindowBoxes> boxes;
  TestDockedCallServices services;
  QuietCallViewServices panelServices;
  std::unique_ptr<TestMainWindow> mainWindow;
  std::unique_ptr<TestCallDock> dock;
  VRQ::Controller::DockableCallController* session = nullptr;
  std::unique_ptr<VRQ::UI::DockableCall> window;
};

// The same for the video tests.
class DockedCallVideoTest : public DockedCallTest {};

}  // namespace VRQTest
