#pragma once
// Keyboard navigation of skinned windows, which are no dialog boxes: Enter
// runs the default command, Tab and Shift-Tab walk the tab stops, the arrow
// keys walk a group (choosing a radio button they reach), and the focus is remembered while the window is inactive. Collapsed components and what they hold are never reached.

#include <vector>

#include <windows.h>

namespace VRQ {
namespace UI {

class PreTranslateHelper {
 public:
  // True when `msg` was a navigation key that was handled here; the window
  // then does not dispatch it.
  bool preTranslateMessage(HWND window, int defaultCommandId, const MSG& msg);
  // From the window's WM_ACTIVATE handling, with the window's focus memory.
  // Without a remembered focus the keyboard goes to the first tab stop, or,
  // with `firstField`, as findFirstField has it (a dialog, whose buttons
  // come first in its skin).
  void onActivate(UINT state, BOOL minimized, HWND window, HWND& rememberedFocus, bool firstField = false,
                  int defaultCommandId = 0);
  // The focus goes to the window's first tab stop, unless it already lies
  // inside the window or inside one of `others`.
  void setFocus(HWND window, const std::vector<HWND>& others);

  // The window's descendants in the order its skin lists them (others in
  // z-order after them), depth first, without collapsed components and
  // their descendants.
  static std::vector<HWND> collectDescendants(HWND window);
  // True when the centre of `candidate` shows something other than it.
  static bool isCovered(HWND window, HWND candidate);
  // True when `control` still lies in `window` where the keyboard can reach
  // it: not destroyed, collapsed, hidden or disabled meanwhile.
  static bool canTakeAgain(HWND window, HWND control);
  // The first enabled, visible, uncovered descendant with WS_TABSTOP.
  static HWND findFirstTabStop(HWND window);
  // The first tab stop, in the skin's order, that takes typed text rather
  // than a press; without one the default button, else the first tab stop.
  static HWND findFirstField(HWND window, int defaultCommandId);
  // Reduces `list` to the WS_GROUP group that holds `current`.
  static void restrictToGroup(std::vector<HWND>& list, HWND current);
};

}  // namespace UI
}  // namespace VRQ
