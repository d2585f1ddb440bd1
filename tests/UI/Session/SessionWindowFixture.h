#pragma once
// A session window over a real session controller (alice signed in to the
// simulated service), skinned with the installed default theme, with the
// window's services under the test's hand and every clock manual.

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowServices.h"
#include "support/DefaultTheme.h"
#include "support/QuietCallViewServices.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

class TestSessionWindowServices : public VRQ::UI::SessionWindowServices {
 public:
  int skin = 2;
  int telvox = 0;
  bool bypass = false;
  bool flashMinimised = false;
  bool dnd = false;
  int imPopUp = 1;
  int imNotification = 0;
  int callPopUp = 1;
  int callNotification = 0;
  int fileNotification = 0;
  bool standard = true;
  bool routine = true;
  bool fullScreenElsewhere = false;
  bool havePlacement = false;
  Placement stored;
  std::vector<Placement> saved;
  std::vector<std::string> floaters;  // "place" and "forget" as asked
  // Calls and messages; sharing off until a test turns it on.
  std::uint32_t features = 0x800020;
  bool sharing = false;
  bool menuAllowed = true;
  bool multimedia = false;
  bool video = true;
  std::vector<std::pair<unsigned long, int>> viewsShown;
  int fullScreenPlaces = 0;

  int skinMode() override { return skin; }
  int telvoxMode() override { return telvox; }
  std::uint32_t enabledFeatures() override { return features; }
  bool bypassClientDoNotDisturb() override { return bypass; }
  bool flashWhenMinimized() override { return flashMinimised; }
  bool doNotDisturb() override { return dnd; }
  int imPopUpMode() override { return imPopUp; }
  int imNotificationType() override { return imNotification; }
  int callPopUpMode() override { return callPopUp; }
  int callNotificationType() override { return callNotification; }
  int fileNotificationType() override { return fileNotification; }
  bool isRoutinePrecedence(const VRQ::Net::MlppResourcePriority&) override { return routine; }
  bool standardTheme() override { return standard; }
  bool savedPlacement(Placement& p) override {
    p = stored;
    return havePlacement;
  }
  void savePlacement(const Placement& p) override { saved.push_back(p); }
  std::wstring helpUrl() override { return L"https://help.example.test/session"; }
  std::wstring userDisplayName() override { return L"Alice Liddell"; }
  bool otherFullScreenVideo(VRQ::Controller::InSessionController*) override { return fullScreenElsewhere; }
  bool floaterPlace(const void*, int width, int height, RECT& place) override {
    floaters.push_back("place");
    place = RECT{1000, 600, 1000 + width, 600 + height};
    return true;
  }
  void forgetFloater(const void*) override { floaters.push_back("forget"); }
  void applyAlwaysOnTop(HWND) override {}
  bool allowInsessionMenu() override { return menuAllowed; }
  bool multimediaOverride() override { return multimedia; }
  bool videoEnabled() override { return video; }
  bool showView(unsigned long viewId, int state) override {
    viewsShown.emplace_back(viewId, state);
    return true;
  }
  bool fullScreenPlace(int, int, int width, int height, RECT& place) override {
    ++fullScreenPlaces;
    place = RECT{100, 100, 100 + width, 100 + height};
    return true;
  }
  bool sharingJoined(VRQ::Controller::InSessionController*) override { return sharing; }
  void keypadWindow(VRQ::UI::InSessionWindow*, bool) override {}
};

class SessionWindowTest : public ::testing::Test {
 public:
  // `topExtra`: more of the service (SessionRig's).
  explicit SessionWindowTest(const std::string& topExtra = "");
  ~SessionWindowTest() override;

  // A session with carol and its window of `viewId`, skinned and shown.
  VRQ::UI::InSessionWindow& open(int viewId = VRQ::UI::InSessionWindow::Id::inSessionWindowID,
                                 const std::wstring& address = L"sip:carol@example.test",
                                 const std::wstring& name = L"Carol Lewis");
  // The session's call as the network would report it.
  // A ringing call while the window waits out of sight, call floaters on.
  VRQ::UI::InSessionWindow& ringingWithFloater();
  void newCall(bool incoming);
  void newCall(const VRQ::Controller::CallController::CallInfo& info);
  void callStatus(int status);
  // Runs window timers due within `ms`.
  void advance(unsigned ms);
  // `top` shown and drawn with the test font, compared with its reference
  // picture `name` of the data folder.
  ::testing::AssertionResult drawnAs(HWND top, const std::string& name);

  // The pictures' look, from before the first window on.
  ReferenceLook look;
  ScratchFolder scratch;
  ThemeListener names;
  std::unique_ptr<SessionRig> rig;
  std::unique_ptr<WindowBoxes> boxes;
  TestSessionWindowServices services;
  QuietCallViewServices panelServices;
  VRQ::Controller::InSessionController* session = nullptr;
  std::unique_ptr<VRQ::UI::InSessionWindow> window;
};

}  // namespace VRQTest
