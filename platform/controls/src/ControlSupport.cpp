#include "ControlSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>

namespace controls {
namespace detail {

void registerControlClass(LPCWSTR name, WNDPROC proc, int extraBytes, UINT style, LPCWSTR cursor) {
  WNDCLASSW wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.hCursor = LoadCursorW(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

std::wstring windowText(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, &text[0], static_cast<int>(text.size()))));
  return text;
}

LRESULT notifyParent(HWND control, UINT code, NMHDR& record) {
  HWND parent = GetParent(control);
  if (!parent) return 0;
  const int id = GetDlgCtrlID(control);
  record.hwndFrom = control;
  record.idFrom = static_cast<UINT_PTR>(id);
  record.code = code;
  return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&record));
}

Press followPress(HWND control, POINT at, UINT releaseMessage, UINT heldKey) {
  const int dx = GetSystemMetrics(SM_CXDRAG), dy = GetSystemMetrics(SM_CYDRAG);
  MSG m;
  while (PeekMessageW(&m, control, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) {
    if (m.message != WM_MOUSEMOVE && m.message != releaseMessage) return Press::Held;
    PeekMessageW(&m, control, m.message, m.message, PM_REMOVE);
    if (m.message == releaseMessage) return Press::Click;
    const POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    if (std::abs(p.x - at.x) > dx || std::abs(p.y - at.y) > dy) return Press::Drag;
  }
  return GetAsyncKeyState(static_cast<int>(heldKey)) < 0 ? Press::Held : Press::Click;
}

const std::wstring& TypeAhead::add(wchar_t ch) {
  const ULONGLONG now = GetTickCount64();
  if (now - last_ > 1000) prefix_.clear();
  last_ = now;
  prefix_ += ch;
  return prefix_;
}

bool TypeAhead::matches(const std::wstring& text) const {
  if (text.size() < prefix_.size()) return false;
  for (size_t i = 0; i < prefix_.size(); ++i)
    if (towlower(static_cast<wint_t>(text[i])) != towlower(static_cast<wint_t>(prefix_[i]))) return false;
  return true;
}

bool putClipboardText(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (block) {
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
  return block != nullptr;
}

std::wstring clipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data));
    if (p) {
      // The block may lack its terminator; read no further than its size.
      const size_t most = GlobalSize(data) / sizeof(wchar_t);
      text.assign(p, std::find(p, p + most, L'\0'));
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

SIZE bitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

SIZE imageSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

// An icon without a colour bitmap keeps its mask and image in one bitmap
// of twice its height.
SIZE iconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return SIZE{0, 0};
  SIZE size = info.hbmColor ? bitmapSize(info.hbmColor) : bitmapSize(info.hbmMask);
  if (!info.hbmColor) size.cy /= 2;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

void drawBitmap(HDC dc, HBITMAP bitmap, POINT at) {
  SIZE size = bitmapSize(bitmap);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, at.x, at.y, size.cx, size.cy, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void fillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void fillClient(HWND hwnd, HDC dc, COLORREF colour) {
  RECT client{};
  GetClientRect(hwnd, &client);
  fillSolid(dc, client, colour);
}

HBRUSH controlBrush(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  HBRUSH brush = nullptr;
  if (parent) brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                                            reinterpret_cast<LPARAM>(control)));
  if (!brush) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    brush = GetSysColorBrush(COLOR_BTNFACE);
  }
  return brush;
}

HFONT controlFont(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

int fontHeight(HWND hwnd, HFONT font) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, controlFont(font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return std::max(1, static_cast<int>(tm.tmHeight));
}

SelectedFont::SelectedFont(HDC dc, HFONT font) : dc_(dc), old_(SelectObject(dc, controlFont(font))) {}

SelectedFont::~SelectedFont() {
  if (old_) SelectObject(dc_, old_);
}

}  // namespace detail
}  // namespace controls
