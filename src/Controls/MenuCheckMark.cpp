/*
 * Draws the system check mark into a one-bit memory bitmap and ANDs that onto the target; a step
 * that fails undoes the finished ones and returns a result of its own.
 */
#include "Controls/MenuCheckMark.h"

namespace VRQ {
namespace UI {

CheckMarkResult drawMenuCheckMark(HDC target, int x, int y, int width, int height) {
  HDC maskDC = CreateCompatibleDC(target);
  if (maskDC == nullptr) return CheckMarkResult::NoMemoryDC;
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  if (mask == nullptr) {
    DeleteDC(maskDC);
    return CheckMarkResult::NoBitmap;
  }
  HGDIOBJ previous = SelectObject(maskDC, mask);
  if (previous == nullptr) {
    DeleteObject(mask);
    DeleteDC(maskDC);
    return CheckMarkResult::NoSelection;
  }
  RECT markRect = {0, 0, width, height};
  DrawFrameControl(maskDC, &markRect, DFC_MENU, DFCS_MENUCHECK);
  // A one-bit source takes the target's text colour for its 0 bits and its background colour for
  // its 1 bits, so black on white is what leaves the picture around the mark unchanged.
  BitBlt(target, x, y, width, height, maskDC, 0, 0, SRCAND);
  // The old bitmap goes back first: a selected one cannot be deleted.
  SelectObject(maskDC, previous);
  DeleteObject(mask);
  DeleteDC(maskDC);
  return CheckMarkResult::Drawn;
}

const char* checkMarkFailureText(CheckMarkResult result) {
  switch (result) {
    case CheckMarkResult::NoMemoryDC: return "Could not create memory DC";
    case CheckMarkResult::NoBitmap: return "Could not create a memory bitmap";
    case CheckMarkResult::NoSelection: return "Could not select bitmap";
    case CheckMarkResult::Drawn: break;
  }
  return "";
}

}  // namespace UI
}  // namespace VRQ
