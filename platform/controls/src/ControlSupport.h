#pragma once
// What the built-in controls share: their registration, the colours and
// brush their parent chooses, the font they were given, and image sizes.

#include <win/dialogs.h>
#include <win/ownerdraw.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace controls {
namespace detail {

// A space or a tab: where the edit controls break words.
inline bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Without case, as the list controls sort and search: -1, 0 or 1.
inline int compareNoCase(const std::wstring& a, const std::wstring& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const wint_t x = std::towlower(static_cast<wint_t>(a[i])), y = std::towlower(static_cast<wint_t>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Registers a built-in class as a global class with `style` (double clicks
// and drawing in the parent's context unless said otherwise), `cursor` and
// `extraBytes` of per-window state.
void registerControlClass(LPCWSTR name, WNDPROC proc, int extraBytes, UINT style = CS_DBLCLKS | CS_PARENTDC,
                          LPCWSTR cursor = IDC_ARROW);

std::wstring windowText(HWND hwnd);

// Sends WM_NOTIFY to the control's parent with `record` (which starts with
// an NMHDR) filled in as from the control with `code`; the parent's answer,
// 0 without a parent.
LRESULT notifyParent(HWND control, UINT code, NMHDR& record);

// What a press of a mouse button became, judged from the mouse messages
// already queued for the control, as the platform's drag detection would:
// released where it went down (the release message is taken from the
// queue), dragged beyond the drag distance, or still held.
enum class Press { Click, Drag, Held };
Press followPress(HWND control, POINT at, UINT releaseMessage, UINT heldKey);

// Incremental search as lists do it: characters typed within a second of
// each other make one prefix; a pause starts a new one.
class TypeAhead {
 public:
  const std::wstring& add(wchar_t ch);
  // True when `text` starts with the prefix, ignoring case.
  bool matches(const std::wstring& text) const;
  size_t length() const { return prefix_.size(); }

 private:
  std::wstring prefix_;
  ULONGLONG last_ = 0;
};

// Unicode text on the clipboard, put there for `owner` or read from it
// (empty when there is none).
bool putClipboardText(HWND owner, const std::wstring& text);
std::wstring clipboardText(HWND owner);

// Sizes of images, empty for no image (or no list).
SIZE bitmapSize(HBITMAP bitmap);
SIZE imageSize(HIMAGELIST list);
SIZE iconSize(HICON icon);
void drawBitmap(HDC dc, HBITMAP bitmap, POINT at);

// Fills a rectangle, or the whole client area, with a solid colour.
void fillSolid(HDC dc, const RECT& rect, COLORREF colour);
void fillClient(HWND hwnd, HDC dc, COLORREF colour);

// Asks the parent for the control's colours (WM_CTLCOLORSTATIC,
// WM_CTLCOLORBTN...), which it sets into `dc`. A parent that answers no
// brush leaves the system's colours: button text on the button face.
HBRUSH controlBrush(HWND control, HDC dc, UINT message);

// The font a control draws with: the one WM_SETFONT gave it, or the system
// font.
HFONT controlFont(HFONT font);
// The height of a line of text in that font.
int fontHeight(HWND hwnd, HFONT font);

// Selects a control's font (controlFont) into a device context for a scope.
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

// A message's parameter as the pointer it carries.
template <class T>
T* param(LPARAM lParam) {
  return reinterpret_cast<T*>(lParam);
}

// The window procedure of a control kept as an object in a window property
// (Control::kProperty): made from the CREATESTRUCT at WM_NCCREATE, given
// every later message (Control::handle), deleted at WM_NCDESTROY.
template <class Control>
LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetPropW(hwnd, Control::kProperty, new Control(hwnd, *reinterpret_cast<CREATESTRUCTW*>(lParam)));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  auto* control = static_cast<Control*>(GetPropW(hwnd, Control::kProperty));
  if (!control) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, Control::kProperty);
    delete control;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return control->handle(message, wParam, lParam);
}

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

// What the simple painted controls (header, tab, progress bar, trackbar)
// answer alike: the style kept from WM_STYLECHANGED with a repaint, the font
// of WM_SETFONT/WM_GETFONT when the control keeps one (font may be null),
// WM_PAINT through the control's own paint, and no separate erase. False for
// any other message.
template <class Paint>
bool handleCommonControlMessage(HWND hwnd, DWORD& style, HFONT* font, UINT message, WPARAM wParam, LPARAM lParam,
                                Paint paint, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_SETFONT:
      if (!font) return false;
      *font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    case WM_GETFONT:
      if (!font) return false;
      result = reinterpret_cast<LRESULT>(*font);
      return true;
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) style = reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew;
      InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    case WM_PAINT:
      paintControl(hwnd, wParam, paint);
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace detail
}  // namespace controls
