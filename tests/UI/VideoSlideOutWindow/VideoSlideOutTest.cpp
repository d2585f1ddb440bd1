// The call dock's video windows as a person meets them: the remote video of
// a video call in the dock or in the slide-out attached beside it, the free
// resizable face, the slide that shows the attached face, and the preview
// of the own camera. The dock is docked in a host window at the screen's
// left edge; the video component's picture is a still frame drawn here.

#include <afxwin.h>
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/display.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallRecorder.h"
#include "Controller/Calls/CallController.h"
#include "SimulatedNetwork.h"
#include "Controller/Calls/CallDockController.h"
#include "Controller/Calls/PreviewVideoController.h"
#include "Controller/Calls/VideoSlideOutController.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "Controls/IDockServer.h"
#include "UI/PreviewVideoWindow/PreviewVideoWindow.h"
#include "UI/VideoSlideOutWindow/VideoSlideOutWindow.h"
#include "support/ClientState.h"
#include "support/DefaultTheme.h"
#include "support/IdleDockClient.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqnetwork/VideoDLL.h"

namespace {

using VRQ::UI::CallDock;
using VRQ::UI::VideoSlideOutWindow;
using VRQTest::Lines;

// The sides are 1 for left, 2 for right and 0 for neither, with a gap of 8 pixels to the dock. On
// the right, a dock ending at 300 gives 300 + 8 = 308 to 628; on the left, one starting at 400
// gives 400 - 8 - 320 = 72 to 392. The top is the dock's own.
TEST(VideoSlideOutPlaceTest, TheSideBesideTheDock) {
  const RECT work{0, 0, 1280, 1000};
  // With the gap the window needs 328 pixels. A dock ending at 952 leaves exactly that up to 1280
  // and fits; one from 327 to 953 is a pixel short on either side.
  const SIZE attached{320, 286};
  struct Case {
    const char* what;
    RECT dock;
    int current;
    int side;
    RECT place;
  } cases[] = {
      {"room on the right", {0, 100, 300, 400}, 0, 2, {308, 100, 628, 386}},
      {"right first when both have room", {400, 100, 700, 400}, 0, 2, {708, 100, 1028, 386}},
      {"the side it is on is kept while it fits", {400, 100, 700, 400}, 1, 1, {72, 100, 392, 386}},
      {"too close to the right edge: left", {900, 100, 1200, 400}, 2, 1, {572, 100, 892, 386}},
      {"exactly enough on the right", {0, 0, 952, 300}, 0, 2, {960, 0, 1280, 286}},
      {"one pixel short on both sides", {327, 0, 953, 300}, 0, 0, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with -1 so that the last case can show that the place is left untouched when no side
    // fits.
    RECT out{-1, -1, -1, -1};
    EXPECT_EQ(c.side, VideoSlideOutWindow::findDockedSide(c.dock, work, attached, c.current, out));
    EXPECT_EQ(c.place.left, out.left);
    EXPECT_EQ(c.place.top, out.top);
    EXPECT_EQ(c.place.right, out.right);
    EXPECT_EQ(c.place.bottom, out.bottom);
  }
}

// A magnification has to fit together with the chrome. At 4x the picture is 1280 by 960, and 960 +
// 58 = 1018 is too high for a work area of 1000 but not for one of 1200. At 2x in a work area 640
// wide, the 640 pixels of picture count as not fitting, so equal width is not enough here.
TEST(VideoSlideOutPlaceTest, TheResizableFaceMagnifiesThePictureAsFarAsItFits) {
  // Nothing is added to the width and 58 pixels to the height; the sizes expected below are those
  // of the video alone.
  const SIZE chrome{0, 58};
  struct Case {
    SIZE picture;
    int doubling;
    SIZE work;
    SIZE video;
  } cases[] = {
      {{320, 240}, 4, {1600, 1200}, {1280, 960}},
      {{320, 240}, 4, {1280, 1000}, {640, 480}},   // 4x does not fit: 2x
      {{320, 240}, 4, {640, 480}, {320, 240}},     // nor 2x: 1x
      {{320, 240}, 2, {640, 1000}, {320, 240}},    // 2x that does not fit goes straight to 1x
      {{320, 240}, 2, {1280, 1000}, {640, 480}},
      {{320, 240}, 1, {1280, 1000}, {320, 240}},
      {{0, 0}, 2, {1280, 1000}, {0, 0}},           // no picture known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.doubling) + "x in " + std::to_string(c.work.cx));
    const SIZE video = VideoSlideOutWindow::resizableSize(c.picture, c.doubling, chrome, c.work);
    EXPECT_EQ(c.video.cx, video.cx);
    EXPECT_EQ(c.video.cy, video.cy);
  }
}

// The slide of a 40-pixel window: three frames, at 0, 16 and 32 pixels
// revealed. Coming out on the right of the dock the window's right-hand
// part shows first at the dock's side; on the left, its left-hand part.
TEST(VideoSlideOutPlaceTest, TheSlideOfAFortyPixelWindowInThreeFrames) {
  constexpr int kWidth = 40, kHeight = 10;
  // The offsets stay below the width: the next step, 48, is past 40, and the full width is not a
  // frame of its own. A width of 0 gives no frames at all.
  EXPECT_EQ((std::vector<int>{0, 16, 32}), VideoSlideOutWindow::slideOffsets(kWidth));
  EXPECT_TRUE(VideoSlideOutWindow::slideOffsets(0).empty());

  HDC screen = ::GetDC(nullptr);
  // Makes a memory context with a bitmap selected into it. The bitmap is handed back by reference
  // because the test has to delete it itself at the end.
  auto memory = [screen](HBITMAP& bitmap) {
    HDC dc = ::CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the new memory context, which starts out with a
    // monochrome bitmap and would give a monochrome one.
    bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
    ::SelectObject(dc, bitmap);
    return dc;
  };
  auto fill = [](HDC dc, int left, int right, COLORREF color) {
    RECT r{left, 0, right, kHeight};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
  };
  // The picture's columns each of their own colour; the backdrop blue.
  auto column = [](int x) { return RGB(x * 6, 200, 0); };
  // Neither colour can be mistaken for a column: the columns all have a green of 200, these two
  // have none. The largest red, 39 * 6 = 234, still fits in a byte, so no two columns share a
  // colour.
  constexpr COLORREF kBackdrop = RGB(0, 0, 255), kUntouched = RGB(255, 0, 255);
  HBITMAP backdropBitmap, pictureBitmap, frameBitmap;
  HDC backdrop = memory(backdropBitmap), picture = memory(pictureBitmap), frame = memory(frameBitmap);
  fill(backdrop, 0, kWidth, kBackdrop);
  for (int x = 0; x < kWidth; ++x) fill(picture, x, x + 1, column(x));
  const RECT box{0, 0, kWidth, kHeight};

  // On the right (2), the pixels below the offset show column x + 39 - offset: at 16, x 0 shows
  // column 23 and x 15 shows 38, and from x 16 on the backdrop remains. On the left (1), the
  // picture starts at x 39 - offset with column 0: at 16, x 23 shows column 0 and x 39 shows 16.
  // So at offset 0 the left side already shows one column and the right side none.
  struct Case {
    int side, offset, x;
    int pictureColumn;  // -1: the backdrop
  } cases[] = {
      {2, 0, 0, -1},   {2, 0, 39, -1},  {2, 16, 0, 23},  {2, 16, 15, 38}, {2, 16, 16, -1},
      {2, 32, 0, 7},   {2, 32, 31, 38}, {2, 32, 32, -1}, {1, 0, 38, -1},  {1, 0, 39, 0},
      {1, 16, 22, -1}, {1, 16, 23, 0},  {1, 16, 39, 16}, {1, 32, 6, -1},  {1, 32, 7, 0},
      {1, 32, 39, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " at " + std::to_string(c.offset) + ", x " + std::to_string(c.x));
    // The frame is wiped for each case, so a pixel that the painting skips shows up as kUntouched
    // and not as a leftover of the case before.
    fill(frame, 0, kWidth, kUntouched);
    ASSERT_TRUE(VideoSlideOutWindow::paintSlideFrame(frame, backdrop, picture, SIZE{kWidth, kHeight}, c.offset, box,
                                                     c.side));
    // Row 5 is the middle of the ten rows. The mask drops the top byte, which is not part of the
    // colour.
    EXPECT_EQ(c.pictureColumn < 0 ? kBackdrop : column(c.pictureColumn), ::GetPixel(frame, c.x, 5) & 0xFFFFFF);
  }
  fill(frame, 0, kWidth, kUntouched);
  // Side 0 has no edge to slide from, so the call answers false and must leave the frame as it
  // was.
  EXPECT_FALSE(VideoSlideOutWindow::paintSlideFrame(frame, backdrop, picture, SIZE{kWidth, kHeight}, 16, box, 0));
  EXPECT_EQ(kUntouched, ::GetPixel(frame, 0, 5) & 0xFFFFFF) << "not beside the dock: nothing drawn";

  // The contexts go first: a bitmap cannot be deleted while it is still selected into one.
  for (HDC dc : {backdrop, picture, frame}) ::DeleteDC(dc);
  for (HBITMAP bitmap : {backdropBitmap, pictureBitmap, frameBitmap}) ::DeleteObject(bitmap);
  ::ReleaseDC(nullptr, screen);
}

// A docked call as the dock sees it: the windows and sizes it is handed.
class VideoCall : public VRQTest::IdleDockClient, public VRQ::UI::IDockedCall {
 public:
  VideoCall() : IdleDockClient(L"Ann") {}
  bool keepInDock() override { return true; }
  void setKeepInDock(bool) override {}
  int getPickupCallType() override { return 0; }
  bool isParkedCall() override { return false; }
  bool getCurrentConferenceStatus() override { return false; }
  int getCurrentDisplayStatus() override { return 6; }
  std::wstring getCurrentDisplayName() override { return L"Ann"; }
  std::wstring getCurrentStatus() override { return L"Connected - video call"; }
  VRQ::UI::CallView* getCallView() override { return nullptr; }
  VRQ::Controller::CallController* getCallController() override { return nullptr; }
  void setCallDock(VRQ::UI::ICallDock*) override {}
  void addDockInfoListener(VRQ::UI::IDockInfoChanged*) override {}
  void removeDockInfoListener(VRQ::UI::IDockInfoChanged*) override {}
  bool hasDockInfoListener(VRQ::UI::IDockInfoChanged*) override { return false; }
  // Copies the struct, so a test can check the windows after the dock's own has changed. The
  // pointer is read without a check and must not be null.
  void setCallControllerWindows(VRQ::Net::VideoWindows* windows) override {
    handed = *windows;
    // Empty unless a test sets it; the simulated-service test uses it to pass the windows on to
    // the network's call.
    if (forward) forward(windows);
  }
  void setVideoSize(int size) override { sizes.push_back(size); }
  void toggleCameraPreview() override { ++previewToggles; }
  bool getCallViewStartCameraActive() override { return false; }
  bool getCallViewStopCameraActive() override { return false; }
  void startCallViewCamera() override {}
  void stopCallViewCamera() override {}
  void showHideVideoPreviewButton(int) override {}
  HWND callPanelWindow() override { return nullptr; }
  void pickUpCall() override {}

  VRQ::Net::VideoWindows handed;
  // Where the call's controller would pass the windows on.
  std::function<void(VRQ::Net::VideoWindows*)> forward;
  std::vector<int> sizes;
  int previewToggles = 0;
};

// The view manager as the dock asks it: the video windows made for real.
class VideoViews : public VRQ::UI::CallDockViews {
 public:
  // Not owned. The fixture sets it before the dock is skinned, because createView hands it to the
  // windows it makes.
  CallDock* dock = nullptr;
  // Declared before the window that holds a plain pointer to it: members are destroyed in reverse
  // order, so the window goes first. The preview pair below is ordered the same way.
  std::unique_ptr<VRQ::Controller::VideoSlideOutController> slideOutController;
  std::unique_ptr<VideoSlideOutWindow> slideOut;
  std::unique_ptr<VRQ::Controller::PreviewVideoController> previewController;
  std::unique_ptr<VRQ::UI::PreviewVideoWindow> preview;
  // Makes the controller, then the window on it, and then has the skin manager skin the window
  // under the same id. Ids other than these two are ignored.
  void createView(unsigned long id) override {
    if (id == VideoSlideOutWindow::Id::callDockVideoSlideOutID) {
      slideOutController = std::make_unique<VRQ::Controller::VideoSlideOutController>();
      slideOut = std::make_unique<VideoSlideOutWindow>(slideOutController.get(), dock);
      VRQ::Skin::SkinManager::instance().skinWindow(slideOut.get(), VideoSlideOutWindow::Id::callDockVideoSlideOutID);
    } else if (id == VRQ::UI::PreviewVideoWindow::kViewId) {
      previewController = std::make_unique<VRQ::Controller::PreviewVideoController>();
      preview = std::make_unique<VRQ::UI::PreviewVideoWindow>(previewController.get(), dock);
      VRQ::Skin::SkinManager::instance().skinWindow(preview.get(), VRQ::UI::PreviewVideoWindow::kViewId);
    }
  }
  // Drops the window but leaves its controller in place until the view is created again or this
  // object ends.
  void destroyView(unsigned long id) override {
    if (id == VideoSlideOutWindow::Id::callDockVideoSlideOutID) slideOut.reset();
    if (id == VRQ::UI::PreviewVideoWindow::kViewId) preview.reset();
  }
  void showView(unsigned long, int) override {}
  CWnd* getMainWindow() override { return main; }
  // Null unless a test sets it. A test that does must clear it again before its own window goes
  // out of scope.
  CWnd* main = nullptr;
  void applyAlwaysOnTop(CWnd*) override {}
  bool fullScreenVideoShown() override { return false; }
};

// The host the dock is docked in, at the screen's left edge.
class Host : public CWnd {
 public:
  // A popup without a border, so its client area starts at (x, 40) on the screen. Its 284 by 550
  // pixels match the size that open() gives the dock.
  explicit Host(int x) {
    CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, x, 40, 284, 550, nullptr, nullptr);
  }
  ~Host() override { DestroyWindow(); }
};

// The stand-in's remote picture, one still frame: a sky with a face-coloured square.
void drawStillFrame(HWND window) {
  // Paints straight into the window, outside WM_PAINT, so a later repaint can wipe it. That is why
  // the tests bring the windows up to date first and then draw this.
  RECT c;
  ::GetClientRect(window, &c);
  HDC dc = ::GetDC(window);
  HBRUSH sky = ::CreateSolidBrush(RGB(40, 80, 120));
  ::FillRect(dc, &c, sky);
  ::DeleteObject(sky);
  // The square is a third of the shorter side and is centred: in an area of 320 by 240 it is 80
  // pixels wide, from 120 to 200 across and from 80 to 160 down.
  const int side = std::min(c.right, c.bottom) / 3;
  RECT face{(c.right - side) / 2, (c.bottom - side) / 2, (c.right + side) / 2, (c.bottom + side) / 2};
  HBRUSH skin = ::CreateSolidBrush(RGB(240, 200, 120));
  ::FillRect(dc, &face, skin);
  ::DeleteObject(skin);
  ::ReleaseDC(window, dc);
}

class VideoWindowsTest : public ::testing::Test {
 public:
  VideoWindowsTest() {
    // The test font is used unless QUENBY_LOOK_PICTURES is set in the environment. The setting is
    // global, so the destructor switches it off again.
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    VRQ::setMainActionQueue(&queue);
    VRQTest::useDefaultTheme(names_);
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().setSkinMode(1);
    // A static setting shared by the whole process; the test of the resizable face replaces it
    // with 2 to get a size it can check.
    VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::setDefDoubling(5);
    client_.context.use(views);
  }
  // The video windows hold a pointer to the dock, and the dock sits in the host, so they go in
  // that order. Messages still waiting are handled before the theme is taken away.
  ~VideoWindowsTest() override {
    views.slideOut.reset();
    views.preview.reset();
    dock.reset();
    host.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }
  // A dock docked in a host at x with a video call shown.
  void open(int x = 0) {
    dock = std::make_unique<CallDock>(&controller, nullptr);
    // Has to come before the docking below: the dock asks for its video windows through views, and
    // they are built on this pointer.
    views.dock = dock.get();
    VRQ::Skin::SkinManager::instance().skinWindow(dock.get(), CallDock::Id::callDockID);
    host = std::make_unique<Host>(x);
    dock->dock(host->GetSafeHwnd());
    // Tall enough for the docked call, the video area and the tool row.
    dock->SetWindowPos(nullptr, 0, 0, 284, 550, SWP_NOZORDER | SWP_NOACTIVATE);
    VRQTest::pumpUntilIdle();
    // The call must be in the dock before its video is announced. The assertion only leaves
    // open(), so tests that use the slide-out through its pointer rely on this step.
    ASSERT_TRUE(dock->initiateDocking(0, 0, &call));
    // The message carries the picture's width in the low word and its height in the high word. It
    // is sent before the status change that makes the dock show the video.
    dock->SendMessage(CallDock::WM_VIDRTP_RESOLUTION, 0, MAKELPARAM(320, 240));
    dock->onVideoStatusChanged(&call, VRQ::Controller::CallController::VS_Direction3);
    VRQTest::pumpUntilIdle();
  }

  // Declared first and so destroyed last: the preferences were loaded from this folder.
  VRQTest::ScratchFolder scratch_;
  VRQTest::ThemeListener names_;
  VRQTest::ManualActionQueue queue;
  VideoViews views;
  VRQ::Controller::CallDockController controller{VRQ::Controller::ClientData::ofRun(),
                                                 VRQ::Controller::ClientContext::current()};
  VideoCall call;
  // Declared before the dock, so that even without the explicit resets the dock would be destroyed
  // before the window it is docked in.
  std::unique_ptr<Host> host;
  std::unique_ptr<CallDock> dock;
  VRQTest::ClientState client_;
};

TEST_F(VideoWindowsTest, TheRemoteVideoSlidesOutBesideTheDockAndIsDrawnAsItsPicture) {
  open();
  ASSERT_NE(nullptr, views.slideOut);
  VideoSlideOutWindow& slideOut = *views.slideOut;
  EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  EXPECT_EQ(2, slideOut.dockPosition()) << "right of the dock";
  EXPECT_TRUE(slideOut.IsWindowVisible());
  // The component draws straight into the window it is handed, so the remote picture must go to
  // the slide-out's image area, while notifications still go to the dock.
  EXPECT_EQ(slideOut.videoImageWindow(), call.handed.remote);
  EXPECT_EQ(dock->GetSafeHwnd(), call.handed.notify);
  EXPECT_EQ(std::vector<int>{1}, call.sizes);
  RECT dockRect, slideRect;
  dock->GetWindowRect(&dockRect);
  slideOut.GetWindowRect(&slideRect);
  // The dock spans 0 to 284 in a host at x 0, so the slide-out starts at 292.
  EXPECT_EQ(dockRect.right + 8, slideRect.left);
  EXPECT_EQ(dockRect.top, slideRect.top);
  const SIZE attached = slideOut.attachedSize();
  EXPECT_EQ(attached.cx, slideRect.right - slideRect.left);
  // The slide reveals 16 pixels a frame.
  std::vector<int> expected;
  // Builds the offsets for whatever width the skin gives: a width of 320 would mean 20 frames,
  // from 0 to 304.
  for (int offset = 0; offset < attached.cx; offset += 16) expected.push_back(offset);
  EXPECT_EQ(expected, slideOut.animationFrames());

  VRQTest::ReferenceLook look;
  // Pending painting is done first, so that it cannot cover the still frame drawn next.
  slideOut.UpdateWindow();
  drawStillFrame(slideOut.videoImageWindow());
  EXPECT_TRUE(look.drawnAsReference(slideOut.GetSafeHwnd(), QUENBY_UIVIDEOSLIDEOUT_DATA, "slide-out-attached.png"));
}

// What lies under the slide-out's place shows through the part of the slide
// not yet covered: the slide's window, as it goes, still holds the backdrop
// at its far edge.
COLORREF g_lastSlideFrameEdge = CLR_INVALID;
// Globals, because a hook procedure is a plain function and has no object to keep its state in.
HHOOK g_slideHook = nullptr;
LRESULT CALLBACK noteLastSlideFrame(int code, WPARAM wParam, LPARAM lParam) {
  const HWND window = reinterpret_cast<HWND>(wParam);
  wchar_t name[64] = L"";
  // This notice comes before the window is destroyed, so its surface can still be read and holds
  // the last frame drawn. The class name picks out the window that plays the slide from the others
  // destroyed on this thread.
  if (code == HCBT_DESTROYWND && ::GetClassNameW(window, name, 64) > 0 &&
      std::wstring(name) == L"VideoSlideOutWindow_Fake") {
    RECT r;
    ::GetWindowRect(window, &r);
    // Reads a point 3 pixels from the right edge. For a window 328 wide the last offset is 320, so
    // x 325 is still backdrop. If there is no surface, the colour stays CLR_INVALID and the test
    // fails.
    if (auto surface = win::WindowSurface(window))
      g_lastSlideFrameEdge = gdi::colorFromPixel(surface->pixel(r.right - r.left - 3, 20)) & 0xFFFFFF;
  }
  // The answer is passed on because a nonzero result from this hook would stop the window from
  // being destroyed.
  return ::CallNextHookEx(g_slideHook, code, wParam, lParam);
}

TEST_F(VideoWindowsTest, TheSlideShowsWhatLiesUnderItsPlace) {
  // A window of red where the slide-out comes, beside the dock.
  static HBRUSH red = ::CreateSolidBrush(RGB(200, 0, 0));
  // The class keeps the brush for as long as it is registered, which is why the brush is static
  // and is not deleted by the test.
  WNDCLASSW backdropClass{};
  backdropClass.lpfnWndProc = ::DefWindowProcW;
  backdropClass.lpszClassName = L"SlideBackdrop";
  backdropClass.hbrBackground = red;
  ::RegisterClassW(&backdropClass);
  // Covers x 284 to 784, and so the slide-out's place from 292 on. It is created and painted
  // before open(), since the slide has to find the red already on the screen.
  const HWND backdrop = ::CreateWindowExW(0, L"SlideBackdrop", L"backdrop", WS_POPUP | WS_VISIBLE, 284, 0, 500, 500,
                                          nullptr, nullptr, nullptr, nullptr);
  ::RedrawWindow(backdrop, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // Reset first, so that a slide that never reaches the hook cannot pass on an older colour.
  g_lastSlideFrameEdge = CLR_INVALID;
  // The hook covers this thread only and is in place just for open(), during which the slide runs.
  g_slideHook = ::SetWindowsHookExW(WH_CBT, noteLastSlideFrame, nullptr, ::GetCurrentThreadId());
  open();
  ::UnhookWindowsHookEx(g_slideHook);
  ASSERT_NE(nullptr, views.slideOut);
  // With a single frame, at offset 0, the edge would be backdrop in any case and the check below
  // would say little.
  ASSERT_GT(views.slideOut->animationFrames().size(), 1u);
  EXPECT_EQ(RGB(200, 0, 0), g_lastSlideFrameEdge);
  views.slideOut->hide(true);
  ::DestroyWindow(backdrop);
}

TEST_F(VideoWindowsTest, WithoutRoomBesideTheDockTheVideoIsEmbeddedAndDrawnAsItsPicture) {
  // A narrow screen: no room on either side of the dock in its middle.
  const RECT monitor = win::VirtualMonitor(), work = win::VirtualWorkArea();
  // The dock stands from 140 to 424. That leaves 140 pixels on the left and 176 on the right, too
  // few for the slide-out. It must be set before open(), which is where the dock chooses its mode.
  win::SetVirtualMonitor(RECT{0, 0, 600, 800}, RECT{0, 0, 600, 800});
  open(140);
  EXPECT_EQ(CallDock::VideoEmbedded, dock->getVideoMode());
  EXPECT_FALSE(views.slideOut->IsWindowVisible());
  HWND image = dock->control(CallDock::Id::callDockVideoImage).GetSafeHwnd();
  EXPECT_EQ(image, call.handed.remote);
  RECT area;
  ::GetClientRect(image, &area);
  EXPECT_GT(area.bottom, 0) << "the video area opens below the call";
  // From here on this name hides the fixture's call, so what the call was handed is checked above.
  RECT call, shown;
  dock->control(CallDock::Id::callDockCallContainer).GetWindowRect(&call);
  ::GetWindowRect(image, &shown);
  EXPECT_EQ(call.bottom, shown.top) << "the call is not covered";

  // Room again (the screen grows): the video slides out beside the dock.
  win::SetVirtualMonitor(monitor, work);
  // Changing the virtual screen does not move the video by itself; this notice makes the slide-out
  // look for room again. The rectangle is empty and the right place is still found, so it is not
  // taken from there.
  views.slideOut->onMainWindowPositionChanged(RECT{0, 0, 0, 0});
  EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  EXPECT_TRUE(views.slideOut->IsWindowVisible());
  win::SetVirtualMonitor(RECT{0, 0, 600, 800}, RECT{0, 0, 600, 800});
  views.slideOut->onMainWindowPositionChanged(RECT{0, 0, 0, 0});
  EXPECT_EQ(CallDock::VideoEmbedded, dock->getVideoMode()) << "and back in when the room goes";

  VRQTest::ReferenceLook look;
  host->UpdateWindow();
  dock->UpdateWindow();
  drawStillFrame(image);
  // The comparison is kept in a variable so that the real screen is put back before the result is
  // judged; the virtual screen is shared with the other tests.
  const bool same = look.drawnAsReference(host->GetSafeHwnd(), QUENBY_UIVIDEOSLIDEOUT_DATA, "dock-video-embedded.png");
  win::SetVirtualMonitor(monitor, work);
  EXPECT_TRUE(same);
}

TEST_F(VideoWindowsTest, TheResizableFaceAndItsWayBack) {
  open();
  VideoSlideOutWindow& slideOut = *views.slideOut;
  // Set before the switch to the free window, because the magnification is applied when that
  // window is sized: 320 by 240 at 2x is 640 by 480.
  VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::setDefDoubling(2);
  dock->onVideoSizeChanged(1);
  EXPECT_EQ(CallDock::VideoResizeble, dock->getVideoMode());
  EXPECT_EQ(0, slideOut.dockPosition());
  // As a free window it gets a sizing frame and is no longer a tool window; the way back below has
  // to restore the tool window style.
  EXPECT_TRUE(slideOut.GetStyle() & WS_THICKFRAME);
  EXPECT_FALSE(slideOut.GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_EQ(640, slideOut.resizableVideoSize().cx) << "the picture at the configured 2x";
  EXPECT_EQ(480, slideOut.resizableVideoSize().cy);
  // Closing the free window turns it back into the attached one.
  slideOut.SendMessage(WM_CLOSE);
  EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  EXPECT_EQ(2, slideOut.dockPosition());
  EXPECT_TRUE(slideOut.GetExStyle() & WS_EX_TOOLWINDOW);
}

// A hidden preview window still receives WM_CLOSE, and flipping the preview then would switch it
// on unasked. The same message is therefore sent once before the window is shown and once after.
TEST_F(VideoWindowsTest, ThePreviewWindowsCloseFlipsThePreviewOnceAndNothingWhileHidden) {
  open();
  ASSERT_NE(nullptr, views.preview);
  VRQ::UI::PreviewVideoWindow& preview = *views.preview;
  EXPECT_EQ(preview.videoImageWindow(), dock->videoWindows().preview);
  preview.SendMessage(WM_CLOSE);
  EXPECT_EQ(0, call.previewToggles) << "hidden: nothing";
  EXPECT_FALSE(preview.showView(0));
  EXPECT_TRUE(preview.showView(1)) << "an unknown show state";
  preview.SendMessage(WM_CLOSE);
  EXPECT_EQ(1, call.previewToggles);
  // The preview was off in the call's layout, so flipping it once leaves it on.
  EXPECT_TRUE(dock->videoLayout(&call)->showPreview_);
  EXPECT_TRUE(preview.IsWindowVisible()) << "the window stays; the component hides it";
}

// The main window as the slide-out sees it: it notes being closed.
class MainStandIn : public CWnd {
 public:
  MainStandIn() { CreateEx(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr); }
  ~MainStandIn() override { DestroyWindow(); }
  int closes = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(VideoWindowsTest, TheAttachedFaceFollowsTheMainWindowAndClosingItClosesTheMainWindow) {
  MainStandIn main;
  // Set before open(), so the main window is known from the moment the slide-out is made.
  views.main = &main;
  open();
  VideoSlideOutWindow& slideOut = *views.slideOut;
  ASSERT_TRUE(slideOut.IsWindowVisible());
  slideOut.onMainWindowShown(false);
  EXPECT_FALSE(slideOut.IsWindowVisible());
  // The side has to survive hiding: it stays 2, and showing the main window again brings the
  // slide-out back to the same place.
  EXPECT_EQ(2, slideOut.dockPosition()) << "hidden with the main window, its side kept";
  slideOut.onMainWindowShown(true);
  EXPECT_TRUE(slideOut.IsWindowVisible());

  // The dock moves: the attached window follows without sliding again.
  host->SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The host now stands at (50, 60), so the dock ends at 50 + 284 = 334 and the slide-out has to
  // follow to 342, with its top at 60.
  slideOut.onMainWindowPositionChanged(RECT{0, 0, 0, 0});
  RECT dockRect, slideRect;
  dock->GetWindowRect(&dockRect);
  slideOut.GetWindowRect(&slideRect);
  EXPECT_EQ(dockRect.right + 8, slideRect.left);
  EXPECT_EQ(dockRect.top, slideRect.top);

  // The free window turns back into the attached one on the same message; the attached one passes
  // it to the main window and keeps its own mode.
  slideOut.SendMessage(WM_CLOSE);
  EXPECT_EQ(1, main.closes) << "the attached face stands for the main window";
  EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  views.main = nullptr;
}

TEST_F(VideoWindowsTest, ARoomGoneBeforeTheSlideFallsBackToTheDocksOwnArea) {
  // On the normal screen there is room on the right, so the slide-out starts out attached; hiding
  // it next lets showAttached begin from a hidden window.
  open(140);
  VideoSlideOutWindow& slideOut = *views.slideOut;
  ASSERT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  slideOut.hide(true);
  // The dock's caller found room; by the time the window slides there is none.
  const RECT monitor = win::VirtualMonitor(), work = win::VirtualWorkArea();
  win::SetVirtualMonitor(RECT{0, 0, 600, 800}, RECT{0, 0, 600, 800});
  // The place is the one that was right on the wide screen: 140 + 284 + 8 = 432 to 760.
  // showAttached must not rely on it but look for room again, and with none it hands the video
  // back to the dock.
  slideOut.showAttached(2, RECT{432, 40, 760, 326});
  win::SetVirtualMonitor(monitor, work);
  EXPECT_EQ(CallDock::VideoEmbedded, dock->getVideoMode());
  EXPECT_FALSE(slideOut.IsWindowVisible());
  EXPECT_EQ(0, slideOut.dockPosition());
  // Leaving the slide-out also means that the remote picture is pointed at the dock's own image
  // area again; otherwise it would go to a hidden window.
  EXPECT_EQ(dock->control(CallDock::Id::callDockVideoImage).GetSafeHwnd(), dock->videoWindows().remote);
}

COLORREF pixel(HWND window, int x, int y) {
  HDC dc = ::GetDC(window);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(window, dc);
  return c;
}

// The picture changes between two frames of the simulated service (seen
// near the bottom left, where no button lies over it).
bool moves(VRQTest::SimulatedNetwork& s, HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  // Only the part inside every parent is drawn: a host that does not grow
  // with the dock can cut the area off.
  int bottom = client.bottom;
  // Each parent's client area is converted to the window's own coordinates, and the smallest
  // bottom wins. If the window is 300 high but a parent ends at 250, the point is taken at 240 and
  // not at 290, where nothing would be drawn.
  for (HWND parent = ::GetParent(window); parent != nullptr; parent = ::GetParent(parent)) {
    RECT area;
    ::GetClientRect(parent, &area);
    ::MapWindowPoints(parent, window, reinterpret_cast<POINT*>(&area), 2);
    bottom = std::min<int>(bottom, area.bottom);
  }
  const int y = bottom - 10;
  // Sampled before the simulated clock moves on. The messages are then pumped so that the new
  // frame is really painted before the second look.
  const COLORREF before = pixel(window, 10, y);
  s.advance(400);
  VRQTest::pumpUntilIdle();
  return pixel(window, 10, y) != before;
}

TEST_F(VideoWindowsTest, AVideoCallOnTheSimulatedServiceIsDrawnInTheDockThenBesideItAndInThePreview) {
  VRQTest::SimulatedNetwork s{VRQTest::baseScenario(
      "", R"("calls": {"parties": [{"address": "sip:bob@example.test", "ring": 0}]},)")};
  VRQTest::CallRecorder rec{s.net()};
  // The listener is in place before the sign-in and the call, so that the recorder has the call
  // when rec.last() is asked for it.
  s.net().setNewCallListener(&rec);
  s.signIn(L"alice", L"secret");
  s.advance(300);
  VRQ::Net::NewCallParams params;
  params.target = L"sip:bob@example.test";
  params.video = true;
  s.net().newCall(params, false);
  s.advance(0);
  // Set before open(), because that is when the dock hands out its windows. The call is looked up
  // when the windows arrive, not here.
  call.forward = [&](VRQ::Net::VideoWindows* windows) { s.net().callHandler_SetWindows(rec.last(), windows); };

  // No room beside the dock: the picture is drawn in its video area.
  const RECT monitor = win::VirtualMonitor(), work = win::VirtualWorkArea();
  win::SetVirtualMonitor(RECT{0, 0, 600, 800}, RECT{0, 0, 600, 800});
  open(140);
  s.advance(200);
  VRQTest::pumpUntilIdle();
  const HWND dockImage = dock->control(CallDock::Id::callDockVideoImage).GetSafeHwnd();
  EXPECT_EQ(CallDock::VideoEmbedded, dock->getVideoMode());
  // Asked twice, so that one late first painting cannot pass for a moving picture.
  EXPECT_TRUE(moves(s, dockImage));
  EXPECT_TRUE(moves(s, dockImage));

  // Room again: the slide-out attached beside the dock takes the picture.
  win::SetVirtualMonitor(monitor, work);
  // The simulated call goes on while the dock hands over a different remote window; the checks
  // below show that the picture moves there without a new call.
  views.slideOut->onMainWindowPositionChanged(RECT{0, 0, 0, 0});
  ASSERT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  const HWND slideImage = views.slideOut->videoImageWindow();
  s.advance(200);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(moves(s, slideImage));
  EXPECT_TRUE(moves(s, slideImage));

  // The camera: the preview window fitted to its picture shows the bars.
  EXPECT_EQ(176, dock->previewVideoSize().cx) << "told by the video component";
  dock->toggleCameraPreview();
  const HWND previewImage = views.preview->videoImageWindow();
  RECT client;
  ::GetClientRect(previewImage, &client);
  // The image area has to match the camera's 176 by 144 exactly, so the frame around it must have
  // been added on top of that size.
  EXPECT_EQ(176, client.right);
  EXPECT_EQ(144, client.bottom);
  s.advance(400);
  VRQTest::pumpUntilIdle();
  // One point near the left edge is enough: its grey belongs to the camera's bars, which do not
  // depend on the remote picture.
  EXPECT_EQ(RGB(192, 192, 192), pixel(previewImage, 5, 100));

  // The network is stopped and its remaining work run while the recorder still listens. The
  // recorder is declared after the network and so destroyed before it, which is why it has to be
  // taken off as the listener here.
  s.net().stop(false);
  s.advance(0);
  s.net().setNewCallListener(nullptr);
}

}  // namespace
