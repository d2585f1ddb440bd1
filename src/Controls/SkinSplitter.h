#pragma once
// A draggable bar between two panes of a layout container: a rectangle
// static the user drags up and down or left and right, kept between two
// margins of its parent's client area. On release it tells its parent how
// far it moved (skin notification code 3).

#include "Controls/SkinStatic.h"

namespace VRQ {
namespace UI {

class SkinSplitter : public SkinStatic {
 public:
  enum SplitType { SPLIT_VERTICAL = 0, SPLIT_HORIZONTAL = 1, SPLIT_NONE = 2 };

  SkinSplitter();

  // A rectangle static under `parent`; throws CreateSkinSplitterException.
  void create(CWnd* parent, int id);

  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;

  // Keeps a position of the bar (in the parent's client coordinates)
  // between the margins, once skinning is done.
  void checkSplitLocation(int& x, int& y);

  int getSplitType() const { return splitType_; }
  bool isDragging() const { return dragging_; }

 protected:
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  int splitType_ = SPLIT_NONE;
  COLORREF splitColor_;
  COLORREF savedColor_ = 0;
  bool dragging_ = false;
  POINT dragStartMouse_ = {0, 0};
  POINT dragStartLocation_ = {0, 0};
  int firstOffset_ = 0;
  int secondOffset_ = 0;
};

}  // namespace UI
}  // namespace VRQ
