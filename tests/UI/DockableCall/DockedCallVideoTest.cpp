// The docked call's video: the size combo and what it asks of the call
// controller of its kind, the video-stream statuses that offer full screen
// and follow the component's size, the full-screen panels' buttons, and
// what the call dock hears.

#include <gtest/gtest.h>

#include "DockedCallFixture.h"
#include "Controller/Calls/CallController.h"
#include "UI/CallView/CallView.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "support/MessagePump.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/VideoStreamStatus.h"

namespace VRQTest {
namespace {

using VRQ::UI::DockableCall;

int stream(int state, int sizeIndex, bool capable, bool known = false) {
  VRQ::VideoStreamStatus s;
  s.state = state;
  s.sizeIndex = sizeIndex;
  s.streamActive = true;
  s.fullScreenCapable = capable;
  s.fullScreenKnown = known;
  return VRQ::makeVideoStreamStatus(s);
}

void choose(DockableCall& call, int index) {
  CComboBox& combo = static_cast<CComboBox&>(call.control(DockableCall::Id::dockableCallVideoSizeCombo));
  combo.SetCurSel(index);
  call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockableCallVideoSizeCombo, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

int fullScreenItem(DockableCall& call) {
  CComboBox& combo = static_cast<CComboBox&>(call.control(DockableCall::Id::dockableCallVideoSizeCombo));
  return combo.FindStringExact(-1, VRQ::Data::text(L"INSESSION_VIDEO_FULLSCREEN").c_str());
}

TEST_F(DockedCallVideoTest, TheSizeComboAsksTheCallControllerOfItsKind) {
  struct Case {
    const char* what;
    int kind;
    int mode;
    Lines journal;
  } cases[] = {
      {"Duoline in mode 1", 2, 1, {"duoline video size 2", "duoline video size 5"}},
      {"CSTA in mode 3", 5, 3, {"csta video size 2", "csta video size 5"}},
      {"DL3 in mode 2", 3, 2, {"dl3 video size 2", "dl3 video size 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.telvox = c.mode;
    window.reset();
    DockableCall& call = open(c.kind);
    call.onVideoStreamStatus(stream(0, 0, true));
    ASSERT_EQ(4, fullScreenItem(call)) << "offered at the end";
    take();
    choose(call, 1);  // 1x
    choose(call, 4);  // full screen
    Lines sizes;
    for (const std::string& line : take())
      if (line.find("video size") != std::string::npos) sizes.push_back(line);
    EXPECT_EQ(c.journal, sizes);
  }
}

TEST_F(DockedCallVideoTest, RegularStreamStatusesOfferFullScreenOnceAndNeverWithPrecedence) {
  DockableCall& call = open(0);
  CComboBox& combo = static_cast<CComboBox&>(call.control(DockableCall::Id::dockableCallVideoSizeCombo));
  EXPECT_EQ(4, combo.GetCount());
  call.onVideoStreamStatus(stream(0, 0, true));
  call.onVideoStreamStatus(stream(0, 0, true));
  EXPECT_EQ(5, combo.GetCount()) << "added once";
  EXPECT_EQ(4, fullScreenItem(call));
  call.onVideoStreamStatus(stream(0, 0, false));
  EXPECT_EQ(CB_ERR, fullScreenItem(call)) << "taken away without the capability";
  EXPECT_TRUE(contains(take(), "dock stream " + std::to_string(stream(0, 0, false))));

  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0x40000, true));
  call.onVideoStreamStatus(stream(0, 0, true));
  EXPECT_EQ(CB_ERR, fullScreenItem(call)) << "never with precedence calls";
}

TEST_F(DockedCallVideoTest, TheStreamsSizeMovesTheSelectionButFullScreenNever) {
  DockableCall& call = open(0);
  CComboBox& combo = static_cast<CComboBox&>(call.control(DockableCall::Id::dockableCallVideoSizeCombo));
  call.onVideoStreamStatus(stream(0, 0, true));
  combo.SetCurSel(1);
  call.onVideoStreamStatus(stream(0, 2, true));
  EXPECT_EQ(2, combo.GetCurSel()) << "2x";
  EXPECT_EQ(Lines{}, rig->with("no callhandler")) << "selecting sends no size";
  call.onVideoStreamStatus(stream(0, 4, true));
  EXPECT_EQ(2, combo.GetCurSel()) << "the full-screen index is the component's";
}

TEST_F(DockedCallVideoTest, FullScreenEnteredAndLeftFollowTheFullScreenWindow) {
  DockableCall& call = open(0);
  // The video component's full-screen window, found by its class.
  WNDCLASSW fullClass{};
  fullClass.lpfnWndProc = ::DefWindowProcW;
  fullClass.lpszClassName = L"VIDRTPREMOTEFULLSCREENCLASS";
  ::RegisterClassW(&fullClass);
  const HWND full = ::CreateWindowExW(0, fullClass.lpszClassName, L"", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                                      nullptr, nullptr);
  ASSERT_NE(nullptr, full);
  // Entered while the window is hidden, left while it shows: nothing changes.
  call.onVideoStreamStatus(stream(2, 4, true));
  EXPECT_FALSE(session->fullScreenVideo_);
  ::ShowWindow(full, SW_SHOW);
  call.onVideoStreamStatus(stream(3, 0, true));
  EXPECT_FALSE(session->fullScreenVideo_);
  // Entered with the window shown: the call controls float over it.
  call.onVideoStreamStatus(stream(2, 4, true));
  EXPECT_TRUE(session->fullScreenVideo_);
  EXPECT_TRUE(call.fullScreenControlsFloater().isShown());
  ::ShowWindow(full, SW_HIDE);
  call.onVideoStreamStatus(stream(3, 0, true));
  EXPECT_FALSE(session->fullScreenVideo_);
  EXPECT_FALSE(call.fullScreenControlsFloater().isShown());
  ::DestroyWindow(full);
}

TEST_F(DockedCallVideoTest, TheFullScreenButtonsOfADuolineCall) {
  services.telvox = 1;
  DockableCall& call = open(2);
  take();
  const std::pair<int, Lines> presses[] = {
      {DockableCall::Id::dockableCallFullScreenHoldButton, {}},
      {DockableCall::Id::dockableCallFullScreenMuteButton, {}},
      {DockableCall::Id::dockableCallFullScreenStartCameraButton, {"duoline camera on"}},
      {DockableCall::Id::dockableCallFullScreenStopCameraButton, {"duoline camera off"}},
      {DockableCall::Id::dockableCallFullScreenHangupButton, {"duoline hang up"}},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.first);
    call.SendMessage(WM_COMMAND, MAKEWPARAM(press.first, BN_CLICKED), 0);
    Lines duoline;
    for (const std::string& line : take())
      if (line.rfind("duoline", 0) == 0) duoline.push_back(line);
    EXPECT_EQ(press.second, duoline);
  }
  // Hiding the camera without full screen only hides the dock's remote video.
  call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockableCallFullScreenHideCameraButton, BN_CLICKED), 0);
  EXPECT_TRUE(contains(take(), "dock remote video off"));
  EXPECT_FALSE(session->fullScreenVideo_);
}

TEST_F(DockedCallVideoTest, VideoStatusesReachTheDockAndSendingVideoShowsInTheStatus) {
  DockableCall& call = open(0);
  call.onVideoStatusChanged(static_cast<int>(VRQ::Controller::CallController::VS_Size1));
  call.onVideoStatusChanged(static_cast<int>(VRQ::Controller::CallController::VS_Direction1));
  const Lines lines = take();
  EXPECT_TRUE(contains(lines, "dock size text"));
  EXPECT_TRUE(contains(lines, "dock video 0"));
  EXPECT_TRUE(contains(lines, "dock video 7"));
  EXPECT_EQ(VRQ::Data::text(L"DOCKABLECALL_CONNECTED_VIDEO_CALL"), call.getCurrentStatus());
}

// The dock offers to start or stop the camera (and the preview with it)
// only as the call view offers it: never in Telvox mode 3, and never for a
// CSTA call, which has no SIP call view.
TEST_F(DockedCallVideoTest, TheCameraOfferReachesTheDockOnlyWhereTheModeAndKindAllowIt) {
  using CC = VRQ::Controller::CallController;
  struct Case {
    const char* what;
    int kind;
    int mode;
    bool offered;
  } cases[] = {
      {"SIP call, mode 0", 0, 0, true},
      {"SIP call, mode 3", 0, 3, false},
      {"CSTA call, mode 3", 5, 3, false},
      {"CSTA call, mode 6", 5, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.telvox = c.mode;
    window.reset();
    DockableCall& call = open(c.kind);
    // The call view, where there is one, offers the camera (video on).
    VRQ::UI::CallView* view = call.getCallView();
    if (view != nullptr) view->onVideoPrefsChanged();
    if (view != nullptr) view->onVideoStatusChanged(static_cast<int>(CC::VS_Direction0));
    EXPECT_EQ(c.offered, call.getCallViewStartCameraActive()) << "the camera is off";
    EXPECT_FALSE(call.getCallViewStopCameraActive());
    if (view != nullptr) view->onVideoStatusChanged(static_cast<int>(CC::VS_Direction1));
    EXPECT_FALSE(call.getCallViewStartCameraActive());
    EXPECT_EQ(c.offered, call.getCallViewStopCameraActive()) << "the camera sends";
  }
}

TEST_F(DockedCallVideoTest, TheDocksCameraRequestsByMode) {
  struct Case {
    const char* what;
    int kind;
    int mode;
    Lines start, stop;
  } cases[] = {
      {"Duoline in mode 1: its camera", 2, 1, {"duoline camera on"}, {"duoline camera off"}},
      {"CSTA in mode 3: nothing", 5, 3, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.telvox = c.mode;
    window.reset();
    DockableCall& call = open(c.kind);
    EXPECT_FALSE(call.getCallViewStartCameraActive());
    EXPECT_FALSE(call.getCallViewStopCameraActive());
    take();
    auto camera = [](const Lines& lines) {
      Lines out;
      for (const std::string& line : lines)
        if (line.find("camera") != std::string::npos) out.push_back(line);
      return out;
    };
    call.startCallViewCamera();
    EXPECT_EQ(c.start, camera(take()));
    call.stopCallViewCamera();
    EXPECT_EQ(c.stop, camera(take()));
  }
}

}  // namespace
}  // namespace VRQTest
