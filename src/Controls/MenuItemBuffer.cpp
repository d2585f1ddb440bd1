/*
 * Gives a menu entry a memory bitmap of its size to be drawn into from (0, 0), then copies it to
 * the entry's place. The constructor stops at its first failure, so failure() has to be checked
 * before drawing starts. The entry is held by reference and must stay alive until the copy is
 * done.
 */
#include "Controls/MenuItemBuffer.h"

namespace VRQ {
namespace UI {

MenuItemBuffer::MenuItemBuffer(const DRAWITEMSTRUCT& entry)
    : entry_(entry),
      width_(entry.rcItem.right - entry.rcItem.left),
      height_(entry.rcItem.bottom - entry.rcItem.top) {
  dc_ = CreateCompatibleDC(entry.hDC);
  if (dc_ == nullptr) {
    failure_ = Failure::NoMemoryDC;
    return;
  }
  // Compatible with the entry's context rather than dc_, whose initial bitmap is monochrome and
  // would give a monochrome picture.
  bitmap_ = CreateCompatibleBitmap(entry.hDC, width_, height_);
  if (bitmap_ == nullptr) {
    failure_ = Failure::NoBitmap;
    return;
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
  if (oldBitmap_ == nullptr) failure_ = Failure::NoSelection;
}

MenuItemBuffer::~MenuItemBuffer() {
  // Null members mark the steps the constructor never reached; the bitmap must leave the context
  // before it is deleted.
  if (oldBitmap_ != nullptr) SelectObject(dc_, oldBitmap_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

void MenuItemBuffer::fill(const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, &rect, brush);
  DeleteObject(brush);
}

void MenuItemBuffer::beginText(COLORREF colour) {
  oldFont_ = SelectObject(dc_, GetCurrentObject(entry_.hDC, OBJ_FONT));
  oldTextColour_ = SetTextColor(dc_, colour);
  oldMode_ = SetBkMode(dc_, TRANSPARENT);
}

void MenuItemBuffer::endText() {
  SetBkMode(dc_, oldMode_);
  SetTextColor(dc_, oldTextColour_);
  SelectObject(dc_, oldFont_);
}

void MenuItemBuffer::copyToEntry() {
  BitBlt(entry_.hDC, entry_.rcItem.left, entry_.rcItem.top, width_, height_, dc_, 0, 0, SRCCOPY);
}

}  // namespace UI
}  // namespace VRQ
