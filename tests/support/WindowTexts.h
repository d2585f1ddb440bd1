#pragma once
// A window's text and its class name, for tests that look at windows.

#include <win/window.h>

#include <string>
#include <vector>

namespace VRQTest {

// The whole text, however long.
inline std::wstring windowText(HWND window) {
  std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

inline std::wstring windowClassName(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return buffer;
}

}  // namespace VRQTest
