#pragma once
// What the built-in controls share: their registration, the colours and
// brush their parent chooses, the font they were given, and image sizes.

#include <win/dialogs.h>
#include <win/ownerdraw.h>
#include <windows.h>

#include <string>

namespace controls {
namespace detail {

// Registers a built-in class: double clicks, the arrow cursor, `extraBytes`
// of per-window state.
void registerControlClass(LPCWSTR name, WNDPROC proc, int extraBytes);

std::wstring windowText(HWND hwnd);

// Sizes of images, empty for no image.
SIZE bitmapSize(HBITMAP bitmap);
SIZE iconSize(HICON icon);
void drawBitmap(HDC dc, HBITMAP bitmap, POINT at);

// Asks the parent for the control's colours (WM_CTLCOLORSTATIC,
// WM_CTLCOLORBTN...), which it sets into `dc`. A parent that answers no
// brush leaves the system's colours: button text on the button face.
HBRUSH controlBrush(HWND control, HDC dc, UINT message);

// Selects a font into a device context for a scope; the stock system font
// when the control was given none.
class SelectedFont {
 public:
  SelectedFont(HDC dc, HFONT font);
  ~SelectedFont();
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Runs a control's painting for WM_PAINT (wParam 0: its own paint cycle) or
// WM_PRINTCLIENT / WM_PAINT with a device context in wParam.
template <class Paint>
void paintControl(HWND hwnd, WPARAM wParam, Paint paint) {
  if (wParam) {
    paint(reinterpret_cast<HDC>(wParam));
    return;
  }
  PAINTSTRUCT ps;
  if (HDC dc = BeginPaint(hwnd, &ps)) {
    paint(dc);
    EndPaint(hwnd, &ps);
  }
}

}  // namespace detail
}  // namespace controls
