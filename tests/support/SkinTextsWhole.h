#pragma once
// Whether the texts of a skinned window's statics fit the places the skin
// gives them with the fonts the client draws with: a text that wraps onto
// more lines than its static is high loses its last lines, or runs over the
// control below it.

#include <win/window.h>

#include <string>
#include <vector>

#include "Controls/SkinStatic.h"
#include "Misc/StringUtils.h"
#include "support/WindowTexts.h"

namespace VRQTest {

// The visible text statics under `top` whose text needs more height than
// they have, each as "<text>: needs N, has M".
inline std::vector<std::string> skinTextsCut(HWND top) {
  std::vector<std::string> cut;
  EnumChildWindows(
      top,
      [](HWND hwnd, LPARAM found) -> BOOL {
        auto* control = dynamic_cast<VRQ::UI::SkinStatic*>(CWnd::FromHandlePermanent(hwnd));
        if (!control || !IsWindowVisible(hwnd)) return TRUE;
        RECT client;
        control->GetClientRect(&client);
        const int needs = control->heightItsTextNeeds();
        if (needs > client.bottom - client.top) {
          reinterpret_cast<std::vector<std::string>*>(found)->push_back(
              VRQ::toUtf8(windowText(hwnd)) + ": needs " + std::to_string(needs) + ", has " +
              std::to_string(client.bottom - client.top));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&cut));
  return cut;
}

}  // namespace VRQTest
