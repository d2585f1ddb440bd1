#pragma once
// Whether the texts of a skinned window's statics fit the places the skin
// gives them with the fonts the client draws with: a text that wraps onto
// more lines than its static is high loses its last lines, or runs over the
// control below it; one kept to a line wider than its static is cut, unless
// its tool tip shows it whole.

#include <win/window.h>

#include <string>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinStatic.h"
#include "Misc/StringUtils.h"
#include "support/WindowTexts.h"

namespace VRQTest {

// How the static's text is cut, as "<text>: needs N, has M" (or "needs N
// across"); empty when it shows whole. Without `tipCounts`, a line cut
// across is cut even when its tool tip shows it: for the texts a person
// reads at a glance.
inline std::string skinTextCut(VRQ::UI::SkinStatic& control, bool tipCounts = true) {
  RECT client;
  control.GetClientRect(&client);
  const std::wstring text = windowText(control.m_hWnd);
  const int needs = control.heightItsTextNeeds();
  if (needs > client.bottom - client.top)
    return VRQ::toUtf8(text) + ": needs " + std::to_string(needs) + ", has " + std::to_string(client.bottom - client.top);
  std::wstring tip;
  control.getProperty(L"tooltip", tip);
  const int wide = control.drawsOneLine() && (tip != text || !tipCounts) ? control.widthItsTextNeeds() : 0;
  if (wide > client.right - client.left)
    return VRQ::toUtf8(text) + ": needs " + std::to_string(wide) + " across, has " +
           std::to_string(client.right - client.left);
  return std::string();
}

// The visible text statics under `top` whose text is cut, each as
// skinTextCut tells it.
inline std::vector<std::string> skinTextsCut(HWND top) {
  std::vector<std::string> cut;
  EnumChildWindows(
      top,
      [](HWND hwnd, LPARAM found) -> BOOL {
        auto* control = dynamic_cast<VRQ::UI::SkinStatic*>(CWnd::FromHandlePermanent(hwnd));
        if (!control || !IsWindowVisible(hwnd)) return TRUE;
        const std::string how = skinTextCut(*control);
        if (!how.empty()) reinterpret_cast<std::vector<std::string>*>(found)->push_back(how);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&cut));
  return cut;
}

// How the button's text is cut, as "<text>: needs N, has M" when its lines
// (wrapped as the button wraps them) are higher than the button, or
// "<text>: covered by <control id>" when another control of its window
// lies over the button where it draws the text (centred across); empty
// when whole.
inline std::string skinButtonTextCut(VRQ::UI::SkinButton& button) {
  RECT client;
  button.GetClientRect(&client);
  const std::wstring text = button.getText();
  HDC dc = ::GetDC(button.m_hWnd);
  HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(button.SendMessage(WM_GETFONT)));
  RECT measured = client;
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
  ::SelectObject(dc, before);
  ::ReleaseDC(button.m_hWnd, dc);
  const int width = measured.right - measured.left, height = measured.bottom - measured.top;
  if (height > client.bottom)
    return VRQ::toUtf8(text) + ": needs " + std::to_string(height) + ", has " + std::to_string(client.bottom);
  // Across, where the centred text is; down, the whole button: a glyph's
  // tail may reach below the line the font measures.
  RECT drawn = {(client.right - width) / 2, 0, 0, client.bottom};
  drawn.right = drawn.left + width;
  HWND parent = ::GetParent(button.m_hWnd);
  ::MapWindowPoints(button.m_hWnd, parent, reinterpret_cast<POINT*>(&drawn), 2);
  for (HWND other = ::GetWindow(parent, GW_CHILD); other != nullptr; other = ::GetWindow(other, GW_HWNDNEXT)) {
    if (other == button.m_hWnd || !::IsWindowVisible(other)) continue;
    RECT place, both;
    ::GetWindowRect(other, &place);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    if (::IntersectRect(&both, &drawn, &place))
      return VRQ::toUtf8(text) + ": covered by " + std::to_string(::GetDlgCtrlID(other));
  }
  return std::string();
}

// The visible check boxes under `top` whose text, wrapped beside the box as
// the check box draws it (the glyph as wide as a line is high, then a gap
// of 3), needs more lines than the check box is high, each as "<text>:
// needs N, has M".
inline std::vector<std::string> skinCheckboxesCut(HWND top) {
  std::vector<std::string> cut;
  EnumChildWindows(
      top,
      [](HWND hwnd, LPARAM found) -> BOOL {
        auto* box = dynamic_cast<VRQ::UI::SkinCheckbox*>(CWnd::FromHandlePermanent(hwnd));
        if (!box || !IsWindowVisible(hwnd)) return TRUE;
        const std::wstring text = windowText(hwnd);
        if (text.empty()) return TRUE;
        RECT client;
        ::GetClientRect(hwnd, &client);
        HDC dc = ::GetDC(hwnd);
        HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        SIZE line = {0, 0};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &line);
        RECT measured = {0, 0, client.right - line.cy - 3, 0};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
        ::SelectObject(dc, before);
        ::ReleaseDC(hwnd, dc);
        if (measured.bottom - measured.top > client.bottom)
          reinterpret_cast<std::vector<std::string>*>(found)->push_back(
              VRQ::toUtf8(text) + ": needs " + std::to_string(measured.bottom - measured.top) + ", has " +
              std::to_string(client.bottom));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&cut));
  return cut;
}

}  // namespace VRQTest
