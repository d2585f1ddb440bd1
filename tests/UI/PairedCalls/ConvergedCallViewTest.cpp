// The Duoline call panel: its buttons through a call's beginning, answer,
// video events and end, the preferences that allow the camera, the hold
// icon and the party's name.

#include <kernel/thread.h>

#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "PairedPanelFixture.h"
#include "UI/PairedCalls/ConvergedCallView.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {
namespace {

using VRQ::Controller::IConvCallListener;
using VRQ::UI::ConvergedCallView;

// The buffer starts zeroed, so a window without text gives an empty string. Text beyond 127
// characters is cut, because the last place holds the terminator.
std::string duolineTextOf(CWnd& window) {
  wchar_t text[128] = {};
  ::GetWindowTextW(window.GetSafeHwnd(), text, 128);
  return VRQ::toUtf8(std::wstring(text));
}

class ConvergedCallViewTest : public PairedPanelTest {
 protected:
  // The party is set before a panel is opened, so the name is there when the call begins. The
  // preferences manager is a singleton, so the listeners switched on here stay on until the
  // destructor switches them off.
  ConvergedCallViewTest() {
    controller.setParty(VRQ::Net::RemotePartyInfo(L"sip:ana@example.com", L"Ana Ribeiro"));
    // The panel follows the video preferences as the user changes them.
    VRQ::Data::PreferencesManager::instance().enableListeners(true);
  }
  // This body runs before the view member is destroyed, so the notifications are off while the
  // panel goes away, and they do not stay on for later tests.
  ~ConvergedCallViewTest() override { VRQ::Data::PreferencesManager::instance().enableListeners(false); }

  void open() { openPanel(view, ConvergedCallView::Id::convergedCallViewID); }
  void setVideo(bool enabled, bool receiveOnly) {
    VRQ::Data::PreferencesManager::instance().getVideoPrefs().setVideoPrefsValues(enabled, false, receiveOnly);
  }
  // Call events go straight to the listeners, as if the controller had raised them. They leave no
  // entry in controller.calls, which lets the tests compare that list exactly.
  void begin() { controller.convCallListeners_.callHandlers(&IConvCallListener::convCallBegins, true); }
  void answer() { controller.convCallListeners_.callHandlers(&IConvCallListener::convCallAnswered); }
  void videoEvent(unsigned code) {
    controller.convCallListeners_.callHandlers(&IConvCallListener::convCallVideoEvent, code);
  }
  bool enabled(int id) { return view.control(id).IsWindowEnabled() != FALSE; }
  // Reads the skin property of the button, so no tooltip window has to appear.
  std::string tooltip() {
    std::wstring text;
    view.cameraButton().getProperty(L"tooltip", text);
    return VRQ::toUtf8(text);
  }

  // Must stay above the view, which takes its address on construction and is destroyed first.
  RecordingDuolineController controller;
  ConvergedCallView view{&controller};
};

TEST_F(ConvergedCallViewTest, VideoEventsMoveTheCameraAndEndVideoButtonsAsATable) {
  setVideo(true, false);
  open();
  begin();
  EXPECT_FALSE(enabled(ConvergedCallView::Id::convergedCallCameraButton));
  EXPECT_FALSE(enabled(ConvergedCallView::Id::convergedCallEndVideoButton));
  EXPECT_TRUE(enabled(ConvergedCallView::Id::convergedCallHangUpButton));
  answer();
  const std::string start = VRQ::toUtf8(VRQ::Data::text(L"TOOLTIP_CONV_STARTCAMERA"));
  const std::string stop = VRQ::toUtf8(VRQ::Data::text(L"TOOLTIP_CONV_STOPCAMERA"));
  // Pins the real text, so the tooltip comparisons below cannot pass on a key that was not found.
  EXPECT_EQ("Start camera sending video", start);
  // The steps build on each other and their order matters: code 1 appears twice, first with our
  // camera sending and then without. In every row the end video button is enabled exactly when the
  // camera state is 1 or video is active. After code 7 the camera is 0 but their video still
  // comes, so the button stays; the code 1 that follows ends that too and disables it.
  const struct {
    unsigned code;
    unsigned cameraState;
    bool endVideo;
    bool videoActive;
    // A reference is enough here because start and stop live until the end of the test.
    const std::string& tooltip;
  } steps[] = {
      {3, 1, true, false, stop},   // our camera sends
      {1, 1, true, false, stop},   // no video comes in, ours still goes out
      {0, 1, true, true, stop},    // video comes in
      {7, 0, true, true, start},   // our camera stopped, theirs still comes
      {1, 0, false, false, start},  // nothing flows either way
      {2, 0, false, false, start},  // ignored
      {3, 1, true, false, stop},
      {8, 0, false, false, start},
      {0, 0, true, true, start},
      {4, 0, true, true, start},
      {42, 0, true, true, start},  // unknown: changes nothing
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("video event " + std::to_string(step.code));
    videoEvent(step.code);
    EXPECT_EQ(step.cameraState, view.cameraButton().getState());
    EXPECT_EQ(step.endVideo, enabled(ConvergedCallView::Id::convergedCallEndVideoButton));
    EXPECT_EQ(step.videoActive, view.videoActive());
    EXPECT_EQ(step.tooltip, tooltip());
  }
}

TEST_F(ConvergedCallViewTest, TheCameraAsksTheControllerAndWaitsForTheNetworksAnswer) {
  setVideo(true, false);
  open();
  begin();
  answer();
  ASSERT_TRUE(view.getStartCameraActive());
  pressIn(view, ConvergedCallView::Id::convergedCallCameraButton);
  EXPECT_EQ(std::vector<std::string>{"toggleCamera(start)"}, controller.calls);
  // The press is just a request. The button keeps its state until event 3 reports that the camera
  // sends.
  EXPECT_EQ(0u, view.cameraButton().getState());
  videoEvent(3);
  EXPECT_TRUE(view.getStopCameraActive());
  // The same button now asks for stop, because event 3 changed its state. None of the presses
  // after it is followed by an event, so each is recorded on its own.
  pressIn(view, ConvergedCallView::Id::convergedCallCameraButton);
  pressIn(view, ConvergedCallView::Id::convergedCallEndVideoButton);
  pressIn(view, ConvergedCallView::Id::convergedCallHangUpButton);
  view.togglePreview();
  EXPECT_EQ((std::vector<std::string>{"toggleCamera(start)", "toggleCamera(stop)", "endVideo", "hangUp",
                                      "togglePreview"}),
            controller.calls);
}

TEST_F(ConvergedCallViewTest, TheCameraIsOfferedOnlyWhileThePreferencesLetVideoBeSent) {
  const struct {
    bool enabled;
    bool receiveOnly;
    bool camera;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("enabled=") + (c.enabled ? "1" : "0") + " receiveOnly=" + (c.receiveOnly ? "1" : "0"));
    setVideo(c.enabled, c.receiveOnly);
    // The view is a member and is opened once, for the first row. Later rows begin a new call on
    // the same panel without an end in between, so begin and answer must replace what the previous
    // row left.
    if (!host) open();
    begin();
    answer();
    EXPECT_EQ(c.camera, enabled(ConvergedCallView::Id::convergedCallCameraButton));
    EXPECT_EQ(c.camera, view.canVideo());
  }
  // Switched on in the middle of the call: offered at once.
  setVideo(true, false);
  // No call event happens between the change and this check: the panel hears of the preference
  // through the listeners the constructor enabled.
  EXPECT_TRUE(enabled(ConvergedCallView::Id::convergedCallCameraButton));
  // Video is still enabled here; receive-only alone takes the camera away.
  setVideo(true, true);
  EXPECT_FALSE(enabled(ConvergedCallView::Id::convergedCallCameraButton));
}

TEST_F(ConvergedCallViewTest, HoldSwapsTheStatusIconAndThePartyIsNamedByItsUserNameWithoutADisplayName) {
  open();
  begin();
  EXPECT_EQ("Ana Ribeiro", duolineTextOf(view.control(ConvergedCallView::Id::callViewCallerName)));
  auto iconFile = [this]() {
    std::wstring file;
    // The property may hold a whole path, so the checks look for the file name inside it.
    static_cast<VRQ::UI::SkinFileImage&>(view.control(ConvergedCallView::Id::callViewRemotePartyStatus))
        .getProperty(L"image", file);
    return VRQ::toUtf8(file);
  };
  controller.convCallListeners_.callHandlers(&IConvCallListener::convCallHoldEvent, true);
  EXPECT_NE(std::string::npos, iconFile().find("presence-unavailable.png")) << iconFile();
  controller.convCallListeners_.callHandlers(&IConvCallListener::convCallHoldEvent, false);
  EXPECT_NE(std::string::npos, iconFile().find("presence-onphone.png")) << iconFile();

  // With an empty display name the panel falls back to the address, taking the part between "sip:"
  // and "@".
  controller.convCallListeners_.callHandlers(&IConvCallListener::convCallRemotePartyChanged,
                                             VRQ::Net::RemotePartyInfo(L"sip:ben.okafor@example.com", L""));
  EXPECT_EQ("ben.okafor", duolineTextOf(view.control(ConvergedCallView::Id::callViewCallerName)));
}

TEST_F(ConvergedCallViewTest, TheEndStopsTheTimerAtZeroAndDisablesEveryButtonUntilTheNextCall) {
  setVideo(true, false);
  open();
  begin();
  answer();
  videoEvent(3);
  // The clock moves just by this call, and the pump then delivers the timer messages that are due.
  // 65 * 1000 ms is one minute and five seconds, hence 00:01:05.
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  EXPECT_TRUE(view.callTimer().isRunning());
  EXPECT_EQ("00:01:05", duolineTextOf(view.callTimer()));
  controller.convCallListeners_.callHandlers(&IConvCallListener::convCallEnds);
  EXPECT_FALSE(view.callTimer().isRunning());
  EXPECT_EQ("00:00:00", duolineTextOf(view.callTimer()));
  for (int id : {ConvergedCallView::Id::convergedCallCameraButton, ConvergedCallView::Id::convergedCallEndVideoButton,
                 ConvergedCallView::Id::convergedCallHangUpButton})
    EXPECT_FALSE(enabled(id)) << id;
  // Ten more seconds must leave the text at zero, which shows that the timer was really stopped
  // and not merely set back.
  win::AdvanceClock(10 * 1000);
  pumpUntilIdle();
  EXPECT_EQ("00:00:00", duolineTextOf(view.callTimer()));
  // The last call ended after event 3, with the camera sending. The new call must start with the
  // camera at state 0 and not inherit that.
  begin();
  EXPECT_TRUE(enabled(ConvergedCallView::Id::convergedCallHangUpButton));
  EXPECT_EQ(0u, view.cameraButton().getState());
}

}  // namespace
}  // namespace VRQTest
