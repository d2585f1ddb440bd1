#pragma once
// Whether the texts of a skinned window's statics fit the places the skin
// gives them with the fonts the client draws with: a text that wraps onto
// more lines than its static is high loses its last lines, or runs over the
// control below it; one kept to a line wider than its static is cut, unless
// its tool tip shows it whole.

#include <win/window.h>

#include <string>
#include <vector>

#include "Controls/SkinStatic.h"
#include "Misc/StringUtils.h"
#include "support/WindowTexts.h"

namespace VRQTest {

// How the static's text is cut, as "<text>: needs N, has M" (or "needs N
// across"); empty when it shows whole.
inline std::string skinTextCut(VRQ::UI::SkinStatic& control) {
  RECT client;
  control.GetClientRect(&client);
  const std::wstring text = windowText(control.m_hWnd);
  const int needs = control.heightItsTextNeeds();
  if (needs > client.bottom - client.top)
    return VRQ::toUtf8(text) + ": needs " + std::to_string(needs) + ", has " + std::to_string(client.bottom - client.top);
  std::wstring tip;
  control.getProperty(L"tooltip", tip);
  const int wide = control.drawsOneLine() && tip != text ? control.widthItsTextNeeds() : 0;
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

}  // namespace VRQTest
