#pragma once
// A window's text and its class name, for tests that look at windows.

#include <win/window.h>

#include <string>

namespace VRQTest {

inline std::wstring windowText(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return buffer;
}

inline std::wstring windowClassName(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return buffer;
}

}  // namespace VRQTest
