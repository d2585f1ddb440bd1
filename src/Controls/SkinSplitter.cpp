#include "Controls/SkinSplitter.h"

#include "Misc/VRQException.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinSplitter, SkinStatic)
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

SkinSplitter::SkinSplitter() : splitColor_(GetSysColor(COLOR_BTNFACE)) {}

void SkinSplitter::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << parent << " id=" << id);
  try {
    SkinStatic::create(parent, id, TYPE_RECTANGLE);
  } catch (const CreateSkinStaticException&) {
    VRQ_THROW_INFO(CreateSkinSplitterException(), "parent=" << parent << " id=" << id);
  }
  resetProperties();
}

void SkinSplitter::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinSplitter> table{
      {L"splitcolor", [](SkinSplitter& s, PropertyValue, PropertyValue value) { s.splitColor_ = readColour(value); }},
      {L"splittype",
       [](SkinSplitter& s, PropertyValue name, PropertyValue value) {
         if (value == L"horizontal") {
           s.splitType_ = SPLIT_HORIZONTAL;
         } else if (value == L"vertical") {
           s.splitType_ = SPLIT_VERTICAL;
         } else {
           s.splitType_ = SPLIT_NONE;
           VRQ_THROW_INFO(UI::InvalidPropertyValueException("Splitter type value not supported."),
                          "name: " << name << " ,value: " << value);
         }
       }},
      {L"firstoffset", [](SkinSplitter& s, PropertyValue,
                          PropertyValue value) { s.firstOffset_ = readInteger(value, s.firstOffset_); }},
      {L"secondoffset", [](SkinSplitter& s, PropertyValue,
                           PropertyValue value) { s.secondOffset_ = readInteger(value, s.secondOffset_); }},
  };
  if (!table.dispatch(*this, name, value)) SkinStatic::setProperty(name, value);
}

void SkinSplitter::resetProperties() {
  splitType_ = SPLIT_NONE;
  splitColor_ = GetSysColor(COLOR_BTNFACE);
  firstOffset_ = 0;
  secondOffset_ = 0;
  SkinStatic::resetProperties();
}

void SkinSplitter::checkSplitLocation(int& x, int& y) {
  CWnd* parent = GetParent();
  if (!parent) return;
  RECT client;
  parent->GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (!skinningDone_ || width == 0 || height == 0) return;
  if (splitType_ == SPLIT_VERTICAL) {
    if (y < firstOffset_) y = firstOffset_;
    if (height - secondOffset_ < y) y = height - secondOffset_;
  } else if (splitType_ == SPLIT_HORIZONTAL) {
    if (x < firstOffset_) x = firstOffset_;
    if (width - secondOffset_ < x) x = width - secondOffset_;
  }
}

BOOL SkinSplitter::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return SkinStatic::OnSetCursor(pWnd, nHitTest, message);
  if (splitType_ == SPLIT_VERTICAL) ::SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
  if (splitType_ == SPLIT_HORIZONTAL) ::SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  return FALSE;
}

void SkinSplitter::OnLButtonDown(UINT, CPoint point) {
  Default();
  dragging_ = true;
  ClientToScreen(&point);
  dragStartMouse_ = point;
  int width = 0, height = 0;
  getBounds(dragStartLocation_.x, dragStartLocation_.y, width, height);
  SetCapture();
  savedColor_ = bgColor_;
  setBackgroundColor(splitColor_);
}

void SkinSplitter::OnMouseMove(UINT, CPoint point) {
  if (dragging_) {
    ClientToScreen(&point);
    int x = 0, y = 0, width = 0, height = 0;
    getBounds(x, y, width, height);
    x = dragStartLocation_.x;
    y = dragStartLocation_.y;
    if (splitType_ == SPLIT_VERTICAL) y += point.y - dragStartMouse_.y;
    if (splitType_ == SPLIT_HORIZONTAL) x += point.x - dragStartMouse_.x;
    checkSplitLocation(x, y);
    setBounds(x, y, width, height);
  }
  Default();
}

void SkinSplitter::OnLButtonUp(UINT, CPoint) {
  if (dragging_) {
    int x = 0, y = 0, width = 0, height = 0;
    getBounds(x, y, width, height);
    notifySplitterMoved moved;
    initNotifyHeader(moved.header, m_hWnd, GetDlgCtrlID(), NOTIFY_SPLITTER_MOVED);
    moved.dx = splitType_ == SPLIT_HORIZONTAL ? x - dragStartLocation_.x : 0;
    moved.dy = splitType_ == SPLIT_VERTICAL ? y - dragStartLocation_.y : 0;
    CWnd* parent = GetParent();
    if (parent) sendSkinNotify(parent->m_hWnd, moved.header);
    setBackgroundColor(savedColor_);
    dragging_ = false;
  }
  Default();
  ReleaseCapture();
}

}  // namespace UI
}  // namespace VRQ
