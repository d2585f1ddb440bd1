/*
 * Turns client coordinates and characters into injected mouse and key events. Mouse helpers
 * convert to screen coordinates once, move the pointer there and then act at the same point.
 * Typing looks each character up in a US key layout and falls back to injecting the character
 * itself.
 */
#include "support/UiInput.h"

#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <win/display.h>

#include <cwctype>

namespace VRQTest {

namespace {

POINT toScreen(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}

// The key that types `c` on a US keyboard, and whether it needs Shift.
bool usKey(wchar_t c, UINT& vk, bool& shift) {
  // Set before any case, so only the shifted ones need to change it. `vk` is written only when the
  // function returns true.
  shift = false;
  if (c >= L'a' && c <= L'z') {
    // Letter key codes equal the capital's code, so 'a' and 'A' share a key and differ only in
    // Shift.
    vk = static_cast<UINT>(std::towupper(c));
    return true;
  }
  if (c >= L'A' && c <= L'Z') {
    vk = static_cast<UINT>(c);
    shift = true;
    return true;
  }
  if (c >= L'0' && c <= L'9') {
    vk = static_cast<UINT>(c);
    return true;
  }
  // The index is the digit whose key types the symbol: '%' stands at 5, so it becomes the 5 key
  // with Shift.
  static const wchar_t shiftedDigits[] = L")!@#$%^&*(";
  for (int i = 0; i < 10; ++i) {
    if (c == shiftedDigits[i]) {
      vk = static_cast<UINT>(L'0' + i);
      shift = true;
      return true;
    }
  }
  struct Key {
    wchar_t plain, shifted;
    UINT vk;
  };
  static const Key keys[] = {{L' ', 0, VK_SPACE},      {L'\r', 0, VK_RETURN},     {L'\n', 0, VK_RETURN},
                             {L'\t', 0, VK_TAB},       {L';', L':', VK_OEM_1},    {L'=', L'+', VK_OEM_PLUS},
                             {L',', L'<', VK_OEM_COMMA}, {L'-', L'_', VK_OEM_MINUS}, {L'.', L'>', VK_OEM_PERIOD},
                             {L'/', L'?', VK_OEM_2},   {L'`', L'~', VK_OEM_3},    {L'[', L'{', VK_OEM_4},
                             {L'\\', L'|', VK_OEM_5},  {L']', L'}', VK_OEM_6},    {L'\'', L'"', VK_OEM_7}};
  for (const Key& k : keys) {
    // A zero `shifted` means the key has no second character here; the check keeps a null
    // character from matching Space.
    if (c == k.plain || (k.shifted && c == k.shifted)) {
      vk = k.vk;
      shift = c == k.shifted;
      return true;
    }
  }
  return false;
}

}  // namespace

void moveMouseTo(HWND hwnd, POINT client) { win::InjectMouseMove(toScreen(hwnd, client)); }

void clickAt(HWND hwnd, POINT client, win::MouseButton button) {
  POINT p = toScreen(hwnd, client);
  win::InjectMouseMove(p);
  win::InjectMouseButton(button, true, p);
  win::InjectMouseButton(button, false, p);
}

void doubleClickAt(HWND hwnd, POINT client) {
  clickAt(hwnd, client);
  clickAt(hwnd, client);
}

void dragFrom(HWND hwnd, POINT from, POINT to, int steps) {
  POINT a = toScreen(hwnd, from);
  POINT b = toScreen(hwnd, to);
  win::InjectMouseMove(a);
  win::InjectMouseButton(win::MouseButton::Left, true, a);
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing keeps the integer steps even: from 10 to 20 in 4 steps gives 12,
    // 15, 17, 20. The last step lands exactly on the end point, and with `steps` at zero the
    // button goes down and up with no moves between.
    win::InjectMouseMove(POINT{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
  }
  win::InjectMouseButton(win::MouseButton::Left, false, b);
}

void dragVerticalThumbToTheEnd(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // The scroll bar lies outside the client area, just past its right edge, so half a bar's width
  // beyond that edge is the middle of the bar.
  const int x = client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
  // Just under the up arrow, where the thumb of a bar at its top lies.
  dragFrom(hwnd, POINT{x, GetSystemMetrics(SM_CYVSCROLL) + 2}, POINT{x, client.bottom + 400});
}

void wheelAt(HWND hwnd, POINT client, int delta) {
  POINT p = toScreen(hwnd, client);
  win::InjectMouseMove(p);
  win::InjectMouseWheel(delta, p);
}

void pressKey(UINT vk, bool shift, bool control, bool alt) {
  if (shift) win::InjectKey(VK_SHIFT, true);
  if (control) win::InjectKey(VK_CONTROL, true);
  if (alt) win::InjectKey(VK_MENU, true);
  win::InjectKey(vk, true);
  win::InjectKey(vk, false);
  // Modifiers come up in the reverse of the order they went down, after the key itself, so the
  // key's release still sees them held.
  if (alt) win::InjectKey(VK_MENU, false);
  if (control) win::InjectKey(VK_CONTROL, false);
  if (shift) win::InjectKey(VK_SHIFT, false);
}

void typeText(const std::wstring& text) {
  for (wchar_t c : text) {
    UINT vk;
    bool shift;
    if (usKey(c, vk, shift))
      pressKey(vk, shift);
    else
      win::InjectCharacter(c);
  }
}

bool captureWindowPng(HWND top, const std::wstring& path) {
  auto surface = win::WindowSurface(top);
  // No surface for the window gives false, as a failed save does.
  return surface && gdi::savePng(*surface, path, false);
}

}  // namespace VRQTest
