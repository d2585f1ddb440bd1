#include "Controls/SkinSubView.h"

#include "Misc/DbgMsg.h"
#include "Controls/AnchorLayout.h"

namespace VRQ {
namespace UI {

SkinSubView::SkinSubView() : extraValue_(0) {}

SkinSubView::~SkinSubView() = default;

void SkinSubView::create(CWnd* parent, int id) { create(parent, id, 0); }

void SkinSubView::create(CWnd* parent, int id, int extraValue) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id << " extraValue=" << extraValue);
  // Kept before the window exists: its creation messages already choose
  // their procedure by it.
  extraValue_ = extraValue;
  SkinContainer::create(parent, id);
}

LRESULT SkinSubView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (extraValue_ != 0 || message == WM_ERASEBKGND) return SkinContainer::WindowProc(message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

void SkinSubView::resetProperties() {
  SkinContainer::resetProperties();
  setOwnBackground(true);
}

void SkinSubView::setBounds(int x, int y, int width, int height) {
  // Each record already holds the whole new size: anchors to the far edges,
  // as a view's skin gives them, would add the change once more.
  for (ComponentInfo& record : layoutRecords()) {
    record.location_ = POINT{0, 0};
    record.size_ = SIZE{width, height};
    record.designSize_ = record.size_;
    record.anchor_ = AnchorLayout::Left | AnchorLayout::Top;
  }
  SkinContainer::setBounds(x, y, width, height);
}

}  // namespace UI
}  // namespace VRQ
