#pragma once
// A visual-styles library for the themed painting paths: it answers that
// themes are on and paints every theme background magenta, keeping the
// part, state and rectangle of the last one.

#include <afxwin.h>

#include "Controls/VisualStyles.h"

namespace VRQTest {

struct FakeVisualStyles {
  static const COLORREF kColour;
  static int part;
  static int state;
  static RECT drawn;
  static const VRQ::UI::VisualStyles::Library library;
};

// Sends the pre-paint custom-draw notification of `control` (over its whole
// client area, with the item state) to its parent, as the system does
// before painting a native button; the parent's answer.
LRESULT sendPrePaint(CWnd& control, UINT itemState);

}  // namespace VRQTest
