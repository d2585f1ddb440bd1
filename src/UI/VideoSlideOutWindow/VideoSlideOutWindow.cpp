#include "UI/VideoSlideOutWindow/VideoSlideOutWindow.h"

#include <afxwin.h>

#include "Controller/Calls/VideoSlideOutController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace UI {

namespace {

const wchar_t kFakeClass[] = L"VideoSlideOutWindow_Fake";

int configuredDoubling() { return Net::Media::ZvVideo::TessalyVideoConfigurator::getDefDoubling(); }

SIZE sizeOf(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

}  // namespace

BEGIN_MESSAGE_MAP(VideoSlideOutWindow, SkinFrameWnd)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_BN_CLICKED(SkinFrameWnd::CLOSE_BUTTON_ID, &VideoSlideOutWindow::onCloseButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_SETTINGCHANGE()
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

int VideoSlideOutWindow::findDockedSide(const RECT& dock, const RECT& workArea, SIZE attached, int currentSide,
                                        RECT& out) {
  for (const int side : {currentSide, 2, 1}) {
    if (side == 2 && workArea.right - dock.right - kGap >= attached.cx) {
      out = RECT{dock.right + kGap, dock.top, dock.right + kGap + attached.cx, dock.top + attached.cy};
      return 2;
    }
    if (side == 1 && dock.left - kGap >= attached.cx) {
      out = RECT{dock.left - kGap - attached.cx, dock.top, dock.left - kGap, dock.top + attached.cy};
      return 1;
    }
  }
  return 0;
}

SIZE VideoSlideOutWindow::resizableSize(SIZE picture, int doubling, SIZE chrome, SIZE workArea) {
  auto fits = [&](int m) {
    return picture.cx * m + chrome.cx < workArea.cx && picture.cy * m + chrome.cy < workArea.cy;
  };
  if (fits(doubling)) return SIZE{picture.cx * doubling, picture.cy * doubling};
  if (doubling == 4 && fits(2)) return SIZE{picture.cx * 2, picture.cy * 2};
  return picture;
}

VideoSlideOutWindow::VideoSlideOutWindow(Controller::VideoSlideOutController* controller, CallDock* callDock)
    : ManagedWindow(controller), callDock_(callDock) {
  VRQ_TRACE_FUNCTION();
  if (callDock_ != nullptr) callDock_->setVideoSlideOutWindow(this);
  mainWindow_ = dynamic_cast<MainWindow*>(Controller::ClientContext::current().callDockViews().getMainWindow());
  create();
  if (controller_ != nullptr) controller_->viewAttached();
  WNDCLASSW fake{};
  fake.style = CS_SAVEBITS;
  fake.lpfnWndProc = &VideoSlideOutWindow::fakeWindowProc;
  fake.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  fake.hbrBackground = reinterpret_cast<HBRUSH>(5);
  fake.lpszClassName = kFakeClass;
  // Registered once for all slide-outs: a second registration changes nothing.
  ::RegisterClassW(&fake);
  defDoubling_ = configuredDoubling();
}

VideoSlideOutWindow::~VideoSlideOutWindow() {
  if (mainWindow_ != nullptr && Controller::ClientContext::current().callDockViews().getMainWindow() == mainWindow_)
    mainWindow_->mainWindowListeners_.remove(this);
  if (controller_ != nullptr) controller_->viewDetached();
  if (callDock_ != nullptr) callDock_->setVideoSlideOutWindow(nullptr);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL VideoSlideOutWindow::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  cs.style |= WS_THICKFRAME;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int VideoSlideOutWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateVideoSlideoutWindowException>("Video slide out Window creation failed.", [this] {
    createChildren(
        this, child(sizeButton_, Id::callDockVideoSlideOutSizeButton).onClick(&VideoSlideOutWindow::onVideoSizeButton),
        child(closeButton_, Id::callDockVideoSlideOutCloseButton)
            .onClick(&VideoSlideOutWindow::onRemoteVideoCloseButton),
        child(videoImage_, Id::callDockVideoImage), child(sizeMenu_, Id::callDockVideoSizeContextMenu),
        child(topContainer_, Id::videoSlideOutTopContainer), child(bottomContainer_, Id::videoSlideOutBottomContainer));
  });
  if (mainWindow_ != nullptr) mainWindow_->mainWindowListeners_.add(this);
  return 0;
}

void VideoSlideOutWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  RECT outer, image{0, 0, 0, 0};
  GetWindowRect(&outer);
  if (videoImage_.GetSafeHwnd() != nullptr) videoImage_.GetClientRect(&image);
  chromeSize_ = SIZE{sizeOf(outer).cx - image.right, sizeOf(outer).cy - image.bottom};
  topContainer_.collapse();
  bottomContainer_.collapse();
  GetWindowRect(&outer);
  attachedSize_ = sizeOf(outer);
}

void VideoSlideOutWindow::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " width=" << width << " height=" << height);
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool VideoSlideOutWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << showState);
  if (showState != SHOW) {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  ShowWindow(SW_SHOW);
  return false;
}

bool VideoSlideOutWindow::isVideoActive() {
  VRQ_ASSERT(callDock_ != NULL);
  return callDock_ != nullptr && callDock_->hasRemoteVideo();
}

int VideoSlideOutWindow::getMode() {
  VRQ_ASSERT(callDock_ != NULL);
  return callDock_ != nullptr ? callDock_->getVideoMode() : CallDock::VideoHidden;
}

int VideoSlideOutWindow::findDockedRect(RECT& rect) {
  RECT dock, work;
  if (callDock_ == nullptr || callDock_->GetSafeHwnd() == nullptr ||
      !::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    return 0;
  callDock_->GetWindowRect(&dock);
  return findDockedSide(dock, work, attachedSize_, dockPosition_, rect);
}

bool VideoSlideOutWindow::fitsInWorkArea(int width, int height) {
  RECT work;
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return false;
  return width + chromeSize_.cx < work.right - work.left && height + chromeSize_.cy < work.bottom - work.top;
}

void VideoSlideOutWindow::computeResizableSize() {
  const int doubling = configuredDoubling();
  if (videoSize_.cx == lastVideoSize_.cx && videoSize_.cy == lastVideoSize_.cy && doubling == defDoubling_) return;
  defDoubling_ = doubling;
  RECT work{0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  resizableVideoSize_ = resizableSize(videoSize_, doubling, chromeSize_, sizeOf(work));
  lastVideoSize_ = videoSize_;
}

void VideoSlideOutWindow::setVideoSize(int width, int height) {
  if (width == 0 || height == 0) {
    videoSize_ = SIZE{0, 0};
    return;
  }
  videoSize_ = SIZE{width, height};
  updateVideoWindowSize();
  if (callDock_ != nullptr && getMode() == CallDock::VideoResizeble) showResizeable();
}

void VideoSlideOutWindow::updateVideoWindowSize() {
  if (callDock_ == nullptr) return;
  IDockedCall* call = callDock_->getActiveDockableCall();
  if (call == nullptr) return;
  if (Controller::CallController* controller = call->getCallController()) controller->updateVideoWindowSize();
}

void VideoSlideOutWindow::updateVideoSizeButtonText(const std::wstring& text) {
  if (sizeButton_.GetSafeHwnd() != nullptr) sizeButton_.SetWindowText(text.c_str());
}

void VideoSlideOutWindow::changeStyles(bool framed, bool normal) {
  // The attached face has no frame at all: the caption's border goes too.
  if (framed)
    ModifyStyle(0, WS_THICKFRAME | WS_CAPTION);
  else
    ModifyStyle(WS_THICKFRAME | WS_CAPTION, 0);
  if (normal)
    ModifyStyleEx(WS_EX_TOOLWINDOW, 0);
  else
    ModifyStyleEx(0, WS_EX_TOOLWINDOW);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void VideoSlideOutWindow::hide(bool resetPosition) {
  if (resetPosition) dockPosition_ = 0;
  ShowWindow(SW_HIDE);
}

void VideoSlideOutWindow::showAttached(int side, const RECT& rect) {
  if (getMode() != CallDock::VideoAttached) VRQ_ASSERT(getMode() == CallDock::VideoAttached);
  if (dockPosition_ != 0) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    dockPosition_ = side;
    return;
  }
  hide(true);
  SetWindowText(L"");
  changeStyles(false, false);
  topContainer_.collapse();
  bottomContainer_.collapse();
  setVideoSize(videoSize_.cx, videoSize_.cy);
  RECT found;
  const int foundSide = findDockedRect(found);
  if (foundSide == 0) {
    // The dock moved since the caller looked: the video goes back into it
    // rather than to a place nobody chose.
    if (callDock_ != nullptr) callDock_->setVideoMode(CallDock::VideoEmbedded);
    return;
  }
  dockPosition_ = foundSide;
  animate(RECT{found.left, found.top, found.left + attachedSize_.cx, found.top + attachedSize_.cy});
}

void VideoSlideOutWindow::showResizeable() {
  if (getMode() != CallDock::VideoResizeble) VRQ_ASSERT(getMode() == CallDock::VideoResizeble);
  hide(true);
  SetWindowText(Data::text(L"ZvVIDEODLL_72").c_str());
  changeStyles(true, true);
  topContainer_.uncollapse();
  bottomContainer_.uncollapse();
  computeResizableSize();
  RECT outer;
  GetWindowRect(&outer);
  MoveWindow(outer.left, outer.top, chromeSize_.cx + resizableVideoSize_.cx, chromeSize_.cy + resizableVideoSize_.cy,
             TRUE);
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void VideoSlideOutWindow::animate(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HWND rendering = videoImage_.GetSafeHwnd() != nullptr ? ::GetWindow(videoImage_.GetSafeHwnd(), GW_CHILD) : nullptr;
  if (rendering != nullptr) ::ShowWindow(rendering, SW_HIDE);
  SetWindowPos(nullptr, rect.left, rect.top, width, height,
               SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  fakeWindow_ = ::CreateWindowExW(0, kFakeClass, L"", WS_POPUP, rect.left, rect.top, width, height, nullptr, nullptr,
                                  nullptr, nullptr);
  if (fakeWindow_ != nullptr) ::SetWindowLongPtrW(fakeWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  HDC display = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  HDC screen = ::GetDC(nullptr);
  HDC source = screen != nullptr ? screen : display;
  backgroundDC_ = ::CreateCompatibleDC(source);
  HBITMAP background = ::CreateCompatibleBitmap(source, width, height);
  HGDIOBJ oldBackground = ::SelectObject(backgroundDC_, background);
  ::BitBlt(backgroundDC_, 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
  windowImageDC_ = ::CreateCompatibleDC(source);
  HBITMAP picture = ::CreateCompatibleBitmap(source, width, height);
  HGDIOBJ oldPicture = ::SelectObject(windowImageDC_, picture);
  SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(windowImageDC_), PRF_CLIENT | PRF_CHILDREN);
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (::GetWindowRgn(GetSafeHwnd(), region) == ERROR || ::GetRgnBox(region, &regionBox_) == ERROR)
    regionBox_ = RECT{0, 0, width, height};
  ::DeleteObject(region);
  animationOffset_ = 0;
  animationFrames_.clear();
  if (fakeWindow_ != nullptr) ::ShowWindow(fakeWindow_, SW_SHOW);
  animationSize_ = SIZE{width, height};
  for (const int offset : slideOffsets(width)) {
    animationOffset_ = offset;
    animationFrames_.push_back(offset);
    if (fakeWindow_ != nullptr) ::RedrawWindow(fakeWindow_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::Sleep(10);
  }
  if (fakeWindow_ != nullptr) ::DestroyWindow(fakeWindow_);
  fakeWindow_ = nullptr;
  ::SelectObject(backgroundDC_, oldBackground);
  ::SelectObject(windowImageDC_, oldPicture);
  ::DeleteObject(background);
  ::DeleteObject(picture);
  ::DeleteDC(backgroundDC_);
  ::DeleteDC(windowImageDC_);
  backgroundDC_ = windowImageDC_ = nullptr;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  if (display != nullptr) ::DeleteDC(display);
  if (rendering != nullptr) {
    updateVideoWindowSize();
    ::ShowWindow(rendering, SW_SHOWNOACTIVATE);
  }
  ShowWindow(SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK VideoSlideOutWindow::fakeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(hwnd, &paint);
  auto* self = reinterpret_cast<VideoSlideOutWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self != nullptr && dc != nullptr) self->paintFrame(dc);
  ::EndPaint(hwnd, &paint);
  return 0;
}

void VideoSlideOutWindow::paintFrame(HDC dc) {
  if (!paintSlideFrame(dc, backgroundDC_, windowImageDC_, animationSize_, animationOffset_, regionBox_, dockPosition_))
    VRQ_TRACE_ERROR("Bad dockPosition_: " << dockPosition_);
}

std::vector<int> VideoSlideOutWindow::slideOffsets(int width) {
  std::vector<int> offsets;
  for (int offset = 0; offset < width; offset += kAnimationStep) offsets.push_back(offset);
  return offsets;
}

bool VideoSlideOutWindow::paintSlideFrame(HDC dc, HDC backdrop, HDC picture, SIZE size, int offset, const RECT& box,
                                          int side) {
  const int w = size.cx, h = size.cy, o = offset;
  auto clipped = [&](int left, int right, int sourceX) {
    const int from = std::max(left, static_cast<int>(box.left)), to = std::min(right, static_cast<int>(box.right));
    if (to > from)
      ::BitBlt(dc, from, box.top, to - from, box.bottom - box.top, picture, sourceX + from - left, box.top, SRCCOPY);
  };
  if (side == 1) {
    ::BitBlt(dc, 0, 0, w - o - 1, h, backdrop, 0, 0, SRCCOPY);
    clipped(w - o - 1, w, box.left);
    return true;
  }
  if (side == 2) {
    ::BitBlt(dc, o, 0, w - o, h, backdrop, o, 0, SRCCOPY);
    clipped(0, o, box.left + w - o - 1);
    return true;
  }
  return false;
}

void VideoSlideOutWindow::onVideoSizeButton() {
  if (callDock_ == nullptr) return;
  sizeMenu_.setCommand(callDock_->videoSizeCommands([this](unsigned index) {
    if (callDock_ != nullptr) callDock_->onVideoSizeChanged(index);
  }));
  RECT button{0, 0, 0, 0};
  if (sizeButton_.GetSafeHwnd() != nullptr) sizeButton_.GetWindowRect(&button);
  sizeMenu_.showContextMenu(POINT{button.left, button.bottom});
}

void VideoSlideOutWindow::onRemoteVideoCloseButton() {
  if (callDock_ != nullptr) callDock_->onVideoSizeChanged(3);
}

void VideoSlideOutWindow::onCloseButton() {
  if (getMode() != CallDock::VideoResizeble) VRQ_ASSERT(getMode() == CallDock::VideoResizeble);
  if (callDock_ != nullptr) callDock_->setVideoMode(CallDock::VideoAttached);
}

void VideoSlideOutWindow::OnClose() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CLOSE VIDEO SLIDEOUT WINDOW");
  const int mode = getMode();
  if (mode == CallDock::VideoAttached) {
    // The attached face stands for the main window: closing it closes that.
    if (CWnd* main = Controller::ClientContext::current().callDockViews().getMainWindow()) {
      main->SetActiveWindow();
      main->SendMessage(WM_CLOSE);
    }
  } else if (mode == CallDock::VideoResizeble && callDock_ != nullptr) {
    callDock_->setVideoMode(CallDock::VideoAttached);
  }
}

void VideoSlideOutWindow::OnLButtonDown(UINT flags, CPoint point) {
  const int mode = getMode();
  if (mode == CallDock::VideoAttached) {
    Default();
  } else if (mode == CallDock::VideoResizeble) {
    SkinFrameWnd::OnLButtonDown(flags, point);
  } else {
    VRQ_ASSERT_MSG(false, "Invalid video mode: " << mode);
  }
}

void VideoSlideOutWindow::OnSize(UINT type, int cx, int cy) {
  SkinFrameWnd::OnSize(type, cx, cy);
  updateVideoWindowSize();
}

void VideoSlideOutWindow::OnSettingChange(UINT, LPCTSTR) {
  if (getMode() == CallDock::VideoAttached && IsWindowVisible()) onMainWindowPositionChanged(RECT{0, 0, 0, 0});
}

void VideoSlideOutWindow::OnActivate(UINT state, CWnd*, BOOL) {
  if ((state == WA_ACTIVE || state == WA_CLICKACTIVE) && getMode() == CallDock::VideoAttached && IsWindowVisible()) {
    if (CWnd* main = Controller::ClientContext::current().callDockViews().getMainWindow()) main->ShowWindow(SW_SHOWNA);
  }
}

void VideoSlideOutWindow::onMainWindowPositionChanged(const RECT&) {
  if (!isVideoActive()) return;
  const int mode = getMode();
  if (mode != CallDock::VideoEmbedded && mode != CallDock::VideoAttached) return;
  RECT found;
  const int side = findDockedRect(found);
  if (side != 0) {
    if (mode == CallDock::VideoAttached)
      showAttached(side, found);
    else
      callDock_->setVideoMode(CallDock::VideoAttached);
  } else if (mode == CallDock::VideoAttached) {
    callDock_->setVideoMode(CallDock::VideoEmbedded);
  }
}

void VideoSlideOutWindow::onMainWindowActivated(bool active) {
  if (active && isVideoActive() && getMode() == CallDock::VideoAttached) ShowWindow(SW_SHOWNA);
}

void VideoSlideOutWindow::onMainWindowShown(bool shown) {
  if (!isVideoActive() || getMode() != CallDock::VideoAttached) return;
  if (shown)
    ShowWindow(SW_SHOW);
  else
    hide(false);
}

void registerVideoSlideOutView(ViewManager& views) {
  ViewKind kind;
  // The window registers itself with the dock it is made for.
  kind.needsCallDock = true;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::VideoSlideOutController();
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new VideoSlideOutWindow(dynamic_cast<Controller::VideoSlideOutController*>(creation.controller),
                                   dynamic_cast<CallDock*>(creation.callDock));
  };
  views.registerViewKind(VideoSlideOutWindow::Id::callDockVideoSlideOutID, kind);
}

}  // namespace UI
}  // namespace VRQ
