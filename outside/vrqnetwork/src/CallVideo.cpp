/*
 * Paints a simulated call video with GDI into windows the client supplies: a moving picture for
 * the far party and colour bars for the camera. State is kept per call; setWindows names the
 * targets, start lets tick() draw the call, and stop forgets everything about it. Size changes and
 * picture resolutions are announced through posted window messages. One full-screen window is
 * shared by all calls, and its handle is guarded by a mutex.
 */
#include "CallVideo.h"

#include <windows.h>

#include <mutex>

#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace Net {

namespace {

const wchar_t kFullScreenClass[] = L"VIDRTPREMOTEFULLSCREENCLASS";

HWND fullScreen = nullptr;
std::mutex fullScreenMutex;

LRESULT CALLBACK fullScreenProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CallVideo::kSizeChanged:
      // Shown for the full-screen size only.
      ShowWindow(hwnd, lParam == CallVideo::kNotifiedFullScreen ? SW_SHOW : SW_HIDE);
      return 0;
    case WM_CLOSE:
      // Hides instead of letting DefWindowProc destroy the window, so the stored handle stays
      // valid and the window can be shown again.
      ShowWindow(hwnd, SW_HIDE);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; WM_PAINT fills the whole client area anyway, and this
      // avoids painting it twice.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
      FillRect(dc, &r, black);
      DeleteObject(black);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  RECT r{left, top, right, bottom};
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// The far party: a slowly changing background with a ball moving across.
void drawRemote(HWND hwnd, int frame) {
  RECT c;
  if (!GetClientRect(hwnd, &c) || c.right <= 0 || c.bottom <= 0) return;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  const int shade = 40 + (frame * 3) % 80;
  fill(dc, 0, 0, c.right, c.bottom, RGB(shade / 2, shade, 60 + shade));
  const int side = std::max(4, std::min(c.right, c.bottom) / 5);
  const int span = std::max(1, c.right - side);
  // Moves the ball back and forth by folding a sawtooth. In a 500 by 400 window side is 80 and
  // span 420; at frame 70, 490 is past the span and becomes 840 - 490 = 350, on the way back. The
  // lower bound of 1 on span keeps the modulo from dividing by zero in tiny windows.
  int x = (frame * 7) % (2 * span);
  if (x > span) x = 2 * span - x;
  const int y = (c.bottom - side) / 2;
  fill(dc, x, y, x + side, y + side, RGB(240, 200, 120));
  ReleaseDC(hwnd, dc);
}

// The camera: colour bars with a line running down them.
void drawPreview(HWND hwnd, int frame) {
  static const COLORREF bars[] = {RGB(192, 192, 192), RGB(192, 192, 0), RGB(0, 192, 192), RGB(0, 192, 0),
                                  RGB(192, 0, 192),   RGB(192, 0, 0),   RGB(0, 0, 192)};
  RECT c;
  if (!GetClientRect(hwnd, &c) || c.right <= 0 || c.bottom <= 0) return;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  // Neighbouring bars share the same rounded edge, so no gap appears when the width is no multiple
  // of 7: at 100 pixels the edges are 0, 14, 28, 42, 57, 71, 85 and 100.
  for (int i = 0; i < 7; ++i) fill(dc, c.right * i / 7, 0, c.right * (i + 1) / 7, c.bottom, bars[i]);
  const int y = (frame * 2) % std::max(1, c.bottom);
  fill(dc, 0, y, c.right, y + 2, RGB(255, 255, 255));
  ReleaseDC(hwnd, dc);
}

}  // namespace

// Returns the existing window, or makes a new one if it is gone. Registering the class again then
// fails harmlessly because it already exists. The window starts hidden and belongs to the calling
// thread, which has to pump messages for it to react.
HWND CallVideo::ensureFullScreenWindow() {
  std::lock_guard<std::mutex> lock(fullScreenMutex);
  if (fullScreen != nullptr && IsWindow(fullScreen)) return fullScreen;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = fullScreenProc;
  wc.lpszClassName = kFullScreenClass;
  RegisterClassExW(&wc);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  fullScreen = CreateWindowExW(WS_EX_TOPMOST, kFullScreenClass, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                               nullptr, nullptr);
  return fullScreen;
}

CallVideo::~CallVideo() {
  for (const auto& c : calls_)
    if (c.second.running) Media::ZvVideo::TessalyVideoConfigurator::instance().videoStopped();
}

void CallVideo::setWindows(std::uintptr_t call, const VideoWindows& windows) {
  State& s = calls_[call];
  s.windows = windows;
  // The new windows have not been told the picture sizes yet, so draw() announces them again.
  s.remoteTold = s.previewTold = false;
}

// The configurator hears of every call video that runs: the preferences do
// not change the video configuration under it.
void CallVideo::start(std::uintptr_t call) {
  State& s = calls_[call];
  // Reports only the change from stopped to running, so repeated starts still match the single
  // videoStopped() sent by stop() or the destructor.
  if (!s.running) Media::ZvVideo::TessalyVideoConfigurator::instance().videoStarted();
  s.running = true;
}

void CallVideo::stop(std::uintptr_t call) {
  auto it = calls_.find(call);
  if (it == calls_.end()) return;
  if (it->second.running) Media::ZvVideo::TessalyVideoConfigurator::instance().videoStopped();
  calls_.erase(it);
}

bool CallVideo::running(std::uintptr_t call) const {
  auto it = calls_.find(call);
  return it != calls_.end() && it->second.running;
}

bool CallVideo::anyRunning() const {
  for (const auto& c : calls_)
    if (c.second.running) return true;
  return false;
}

void CallVideo::pause(std::uintptr_t call, bool paused) { calls_[call].paused = paused; }

void CallVideo::togglePreview(std::uintptr_t call) {
  State& s = calls_[call];
  s.preview = !s.preview;
}

int CallVideo::notifiedSize(int size) {
  switch (size) {
    case VideoWindowSize::Separate1x: return 1;
    case VideoWindowSize::Separate2x: return 2;
    case VideoWindowSize::Separate4x: return 3;
    case VideoWindowSize::FullScreen: return kNotifiedFullScreen;
    default: return 0;
  }
}

// Posts the old size code in wParam and the new one in lParam, to the client's window and to the
// full-screen window if there is one. Going from Separate2x to FullScreen sends 2 and
// kNotifiedFullScreen. The return value is the previous size as given by the caller, not its code.
int CallVideo::setSize(std::uintptr_t call, int size) {
  State& s = calls_[call];
  const int old = s.size;
  s.size = size;
  const WPARAM oldCode = static_cast<WPARAM>(notifiedSize(old));
  const LPARAM newCode = notifiedSize(size);
  if (s.windows.notify != nullptr) PostMessageW(s.windows.notify, kSizeChanged, oldCode, newCode);
  HWND full;
  {
    std::lock_guard<std::mutex> lock(fullScreenMutex);
    full = fullScreen;
  }
  if (full != nullptr) PostMessageW(full, kSizeChanged, oldCode, newCode);
  return old;
}

void CallVideo::tick() {
  for (auto& c : calls_)
    if (c.second.running) draw(c.second);
}

void CallVideo::draw(State& s) {
  // A paused call is still redrawn, with the same frame, so its picture survives being covered or
  // resized.
  if (!s.paused && !still_) ++s.frame;
  HWND remote = s.windows.remote;
  if (remote != nullptr && IsWindow(remote)) {
    drawRemote(remote, s.frame);
    // Sent once per set of windows, with wParam 0 for the remote picture and 1 for the preview.
    // While no notify window is set the flag stays false, and the next tick tries again.
    if (!s.remoteTold && s.windows.notify != nullptr) {
      PostMessageW(s.windows.notify, kResolution, 0, MAKELPARAM(kRemoteWidth, kRemoteHeight));
      s.remoteTold = true;
    }
  }
  HWND preview = s.windows.preview;
  if (s.preview && preview != nullptr && IsWindow(preview)) {
    drawPreview(preview, s.frame);
    if (!s.previewTold && s.windows.notify != nullptr) {
      PostMessageW(s.windows.notify, kResolution, 1, MAKELPARAM(kPreviewWidth, kPreviewHeight));
      s.previewTold = true;
    }
  }
}

}  // namespace Net
}  // namespace VRQ
