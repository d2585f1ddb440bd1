/*
 * Wraps borrowed drawing contexts and adds a double-buffered one for painting. MemDC's create must
 * succeed before drawing, and its destructor delivers the picture.
 */
#include "Controls/MemDC.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

MemRectDC::MemRectDC() : rect_{0, 0, 0, 0} {}

MemRectDC::MemRectDC(CWnd* window) : rect_{0, 0, 0, 0} {
  if (window != nullptr) window->GetClientRect(&rect_);
}

MemRectDC::~MemRectDC() { bitmap_.Detach(); }

CBitmap* MemRectDC::getBitmap() {
  // Dropping the previous handle first lets the wrapper be attached again on each call; it never
  // owns the bitmap.
  bitmap_.Detach();
  bitmap_.Attach(::GetCurrentObject(m_hDC, OBJ_BITMAP));
  return &bitmap_;
}

MemDC::MemDC() {}

bool MemDC::create(CWnd* window) {
  VRQ_TRACE_FUNCTION();
  window->GetClientRect(&rect_);
  try {
    paintDC_ = new CPaintDC(window);
  } catch (CResourceException* e) {
    VRQ_TRACE_ERROR("Unable to create MemDC: CPaintDC threw a CResourceException");
    e->Delete();
    return false;
  }
  // On failure from here on paintDC_ stays set, so the destructor still ends the painting; with
  // oldBitmap_ null it copies nothing.
  if (!CreateCompatibleDC(paintDC_)) {
    VRQ_TRACE_ERROR("Unable to create MemDC: CreateCompatibleDC failed");
    return false;
  }
  if (!offscreen_.CreateCompatibleBitmap(paintDC_, rect_.right - rect_.left, rect_.bottom - rect_.top)) {
    VRQ_TRACE_ERROR("Unable to create MemDC: CreateCompatibleBitmap failed");
    return false;
  }
  oldBitmap_ = SelectObject(&offscreen_);
  if (oldBitmap_ == nullptr) {
    VRQ_TRACE_ERROR("Unable to create MemDC: SelectObject failed");
    return false;
  }
  return true;
}

MemDC::~MemDC() {
  if (paintDC_ != nullptr) {
    if (oldBitmap_ != nullptr) {
      paintDC_->BitBlt(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, this, 0, 0,
                       SRCCOPY);
      // The bitmap is selected out first, because one still selected into a context cannot be
      // deleted.
      SelectObject(oldBitmap_);
    }
    // Destroying the CPaintDC ends the painting, so it has to follow the copy.
    delete paintDC_;
  }
  offscreen_.DeleteObject();
}

CBitmap* MemDC::getBitmap() { return &offscreen_; }

}  // namespace UI
}  // namespace VRQ
