#include <gtest/gtest.h>
#include <windows.h>

#include "CallRecorder.h"
#include "SimulatedNetwork.h"
#include "support/MessagePump.h"
#include "vrqnetwork/VideoDLL.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::CallRecorder;
using VRQTest::SimulatedNetwork;

std::vector<std::pair<WPARAM, LPARAM>> sizes, resolutions;

LRESULT CALLBACK notifyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 25) sizes.emplace_back(wParam, lParam);
  if (msg == WM_USER + 26) resolutions.emplace_back(wParam, lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

COLORREF pixel(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

struct VideoCall {
  SimulatedNetwork s;
  CallRecorder rec{s.net()};
  HWND top = nullptr;
  VRQ::Net::VideoWindows windows;

  explicit VideoCall(const char* calls = R"("calls": {"parties": [{"address": "sip:bob@example.test", "ring": 0}]},)")
      : s(baseScenario("", calls)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = notifyProc;
    wc.lpszClassName = L"CallVideoTestWindow";
    RegisterClassW(&wc);
    top = CreateWindowExW(0, L"CallVideoTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr,
                          nullptr, nullptr);
    windows.notify = top;
    windows.remote = CreateWindowExW(0, L"CallVideoTestWindow", L"", WS_CHILD | WS_VISIBLE, 0, 0, 320, 240, top,
                                     nullptr, nullptr, nullptr);
    windows.preview = CreateWindowExW(0, L"CallVideoTestWindow", L"", WS_CHILD | WS_VISIBLE, 340, 0, 176, 144, top,
                                      nullptr, nullptr, nullptr);
    VRQTest::pumpUntilIdle();
    sizes.clear();
    resolutions.clear();
    s.net().setNewCallListener(&rec);
    s.signIn(L"alice", L"secret");
    s.advance(300);
  }
  // A call with video to bob, its windows handed over, a few frames drawn.
  void startCall() {
    VRQ::Net::NewCallParams p;
    p.target = L"sip:bob@example.test";
    p.video = true;
    s.net().newCall(p, false);
    s.advance(0);
    s.net().callHandler_SetWindows(rec.last(), &windows);
    s.advance(200);
  }
  ~VideoCall() {
    s.net().stop(false);
    s.advance(0);
    s.net().setNewCallListener(nullptr);
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }
};

TEST(CallVideo, AVideoCallDrawsMovingFramesAndTellsTheNotifyWindow) {
  VideoCall v;
  v.startCall();
  VRQTest::pumpUntilIdle();
  // Connected, the call tells the client its video goes both ways, once.
  EXPECT_EQ(1, std::count(v.rec.lines.begin(), v.rec.lines.end(), "video direction 3"));
  ASSERT_EQ(resolutions.size(), 2u);
  EXPECT_EQ(resolutions[0], (std::pair<WPARAM, LPARAM>(0, MAKELPARAM(320, 240))));
  EXPECT_EQ(resolutions[1], (std::pair<WPARAM, LPARAM>(1, MAKELPARAM(176, 144))));
  // The picture moves.
  std::vector<COLORREF> seen;
  for (int i = 0; i < 3; ++i) {
    seen.push_back(pixel(v.windows.remote, 10, 10));
    v.s.advance(400);
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  // The camera's colour bars: the first is grey, the last blue.
  EXPECT_EQ(pixel(v.windows.preview, 5, 100), RGB(192, 192, 192));
  EXPECT_EQ(pixel(v.windows.preview, 170, 100), RGB(0, 0, 192));
  // Paused, the picture stands still.
  v.s.net().callHandler_VideoPause(v.rec.last(), true);
  v.s.advance(100);
  COLORREF still = pixel(v.windows.remote, 10, 10);
  v.s.advance(400);
  EXPECT_EQ(pixel(v.windows.remote, 10, 10), still);
  EXPECT_NE(std::find(v.rec.lines.begin(), v.rec.lines.end(), "video paused"), v.rec.lines.end());
}

TEST(CallVideo, TheConfiguratorKnowsAVideoRunsFromItsStartToTheEndOfTheCall) {
  auto& configurator = VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
  {
    VideoCall v;
    EXPECT_FALSE(configurator.isVideoInProgress());
    v.startCall();
    EXPECT_TRUE(configurator.isVideoInProgress());
  }
  EXPECT_FALSE(configurator.isVideoInProgress()) << "the network stopped, the call ended";
}

// Held still, both pictures keep their first frame, drawn again at every
// frame so that a window uncovered meanwhile shows it too.
TEST(CallVideo, StillVideoKeepsTheFirstFrameOfBothPictures) {
  VideoCall v(R"("calls": {"stillVideo": true, "parties": [{"address": "sip:bob@example.test", "ring": 0}]},)");
  v.startCall();
  VRQTest::pumpUntilIdle();
  // The far party's square at the left edge, the camera's line at the top.
  const COLORREF remote = pixel(v.windows.remote, 10, 10), bars = pixel(v.windows.preview, 5, 0);
  EXPECT_EQ(RGB(240, 200, 120), pixel(v.windows.remote, 10, 120));
  EXPECT_NE(RGB(240, 200, 120), remote);
  EXPECT_EQ(RGB(255, 255, 255), bars);
  HDC dc = GetDC(v.windows.remote);
  RECT wiped{0, 0, 320, 240};
  FillRect(dc, &wiped, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(v.windows.remote, dc);
  for (int i = 0; i < 3; ++i) {
    v.s.advance(400);
    EXPECT_EQ(remote, pixel(v.windows.remote, 10, 10));
    EXPECT_EQ(RGB(240, 200, 120), pixel(v.windows.remote, 10, 120));
    EXPECT_EQ(bars, pixel(v.windows.preview, 5, 0));
  }
}

TEST(CallVideo, TheFullScreenWindowIsFoundByItsClassAndShownForTheFullScreenSize) {
  VideoCall v;
  EXPECT_TRUE(VRQ::Net::Media::VideoDLL::instance().isLoaded());
  v.startCall();
  HWND full = FindWindowW(L"VIDRTPREMOTEFULLSCREENCLASS", nullptr);
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(IsWindowVisible(full));
  v.s.net().callHandler_SetVideoWindowSize(v.rec.last(), VRQ::Net::VideoWindowSize::FullScreen);
  v.s.advance(0);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(IsWindowVisible(full));
  ASSERT_FALSE(sizes.empty());
  // The component's own codes: from the client's window (0) to full screen (9).
  EXPECT_EQ(sizes.back(), (std::pair<WPARAM, LPARAM>(0, 9)));
  v.s.net().callHandler_SetVideoWindowSize(v.rec.last(), VRQ::Net::VideoWindowSize::Embedded);
  v.s.advance(0);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(full));
  EXPECT_EQ(sizes.back(), (std::pair<WPARAM, LPARAM>(9, 0)));
  v.s.net().callHandler_SetVideoWindowSize(v.rec.last(), VRQ::Net::VideoWindowSize::Separate2x);
  v.s.advance(0);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(sizes.back(), (std::pair<WPARAM, LPARAM>(0, 2))) << "its own window at 2x";
}

}  // namespace
