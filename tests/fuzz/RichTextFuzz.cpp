// Documents read by the rich edit's RTF reader, then streamed into a rich
// edit that lays them out and draws them: whatever the bytes, every
// character read came from at least one byte of them, and nothing crashes.
#include <controls/Controls.h>
#include <gdi/TestFont.h>
#include <gdi/bitmaps.h>
#include <gdi/dc.h>
#include <richedit.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RtfReader.h"

namespace {

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

DWORD CALLBACK readBytes(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* read) {
  auto* bytes = reinterpret_cast<Bytes*>(cookie);
  const std::size_t n = std::min(static_cast<std::size_t>(cb), bytes->size - bytes->at);
  if (n) std::memcpy(buffer, bytes->data + bytes->at, n);
  bytes->at += n;
  *read = static_cast<LONG>(n);
  return 0;
}

// A rich edit of its own for each input, gone with everything it made.
struct Window {
  Window() {
    top = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 160, nullptr, nullptr, nullptr,
                          nullptr);
    rich = CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0, 0, 240, 160,
                           top, nullptr, nullptr, nullptr);
  }
  ~Window() { DestroyWindow(top); }
  HWND top = nullptr;
  HWND rich = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 14) return 0;
  static gdi::ScopedTestFontEverywhere testFont;
  std::vector<controls::detail::RtfRun> runs;
  controls::detail::readRtf(reinterpret_cast<const char*>(data), size, controls::detail::CharFormat{}, runs);
  std::size_t characters = 0;
  for (const auto& run : runs) characters += run.text.size();
  if (characters > size) __builtin_trap();

  static const bool registered = (controls::registerClasses(), true);
  (void)registered;
  Window window;
  HWND rich = window.rich;
  if (rich == nullptr) __builtin_trap();
  Bytes bytes{data, size, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, &readBytes};
  const LRESULT read = SendMessageW(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  if (read < 0 || static_cast<std::size_t>(read) > size) __builtin_trap();
  SendMessageW(rich, EM_GETLINECOUNT, 0, 0);
  SendMessageW(rich, WM_VSCROLL, SB_PAGEDOWN, 0);
  UpdateWindow(window.top);

  // Printed into a bitmap, one page after the other.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 200);
  HGDIOBJ old = SelectObject(memory, bitmap);
  FORMATRANGE range{};
  range.hdc = range.hdcTarget = memory;
  range.rcPage = RECT{0, 0, 3000, 3000};
  range.chrg = CHARRANGE{0, -1};
  for (int page = 0; page < 8; ++page) {
    range.rc = RECT{0, 0, 3000, 3000};
    const LRESULT next = SendMessageW(rich, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    if (next <= range.chrg.cpMin) break;
    range.chrg.cpMin = static_cast<LONG>(next);
  }
  SendMessageW(rich, EM_FORMATRANGE, FALSE, 0);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return 0;
}
