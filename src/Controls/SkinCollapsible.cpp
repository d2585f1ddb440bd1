/*
 * Paints a bar with a button in the non-client area above a container, and collapses the container
 * when the button is clicked. The bar's height is taken off the client area, and one layout step
 * computes the groove, button and client rectangles in window coordinates, which hit testing,
 * mouse handling and painting share. Hovering over the button captures the mouse, so later moves
 * and clicks arrive as client messages and are converted back to window coordinates. A change of
 * button state repaints the frame. While a skin is applied the collapsed state is set aside by the
 * reset and put back when skinning is done, so the two calls belong together.
 */
#include "Controls/SkinCollapsible.h"

#include <cstdlib>

#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

using VRQ::Skin::PropertyMarshaller;

namespace {

const unsigned int kDefaultBarHeight = 15;
const int kDefaultButtonWidth = 18;
const int kDefaultButtonHeight = 10;
// Marks the absence of a colour: a bar with this value is not filled, and the container's
// background shows instead.
const COLORREF kNoColour = static_cast<COLORREF>(-1);
const AlignmentPair kCentred(2, 2);

}  // namespace

BEGIN_MESSAGE_MAP(SkinCollapsible, SkinContainer)
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCHITTEST()
  ON_WM_NCMOUSEMOVE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_NCLBUTTONUP()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_BUTTON_ENTER, &SkinCollapsible::onButtonEnter)
  ON_MESSAGE(WM_BUTTON_LEAVE, &SkinCollapsible::onButtonLeave)
  ON_MESSAGE(WM_SETFONT, &SkinCollapsible::onSetFont)
END_MESSAGE_MAP()

SkinCollapsible::SkinCollapsible(bool startCollapsed)
    : CollapsibleImpl<SkinCollapsible>(startCollapsed),
      borderLeft_(0),
      borderRight_(0),
      borderTop_(0),
      borderBottom_(0),
      barColor_(kNoColour),
      barHeight_(kDefaultBarHeight),
      buttonWidth_(kDefaultButtonWidth),
      buttonHeight_(kDefaultButtonHeight),
      textColor_(GetSysColor(COLOR_BTNTEXT)),
      textAlignment_(2, 2),
      buttonState_(BUTTON_NORMAL),
      hovering_(false),
      pressed_(false),
      buttonRect_{0, 0, 0, 0},
      grooveRect_{0, 0, 0, 0},
      clientInWindow_{0, 0, 0, 0},
      collapseTypeToRestore_(0) {}

SkinCollapsible::~SkinCollapsible() = default;

void SkinCollapsible::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION();
  propertyHandler_.setControl(this);
  try {
    SkinContainer::create(parent, id);
  } catch (const CreateSkinContainerException&) {
    VRQ_THROW(CreateSkinCollapsibleException("Error creating SkinCollapsible"));
  }
}

void SkinCollapsible::getProperty(const std::wstring& name, std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  value.clear();
}

// The table is built once and shared by all instances, so its entries get the object as a
// parameter. Names it does not hold go to the container, while the three font names go to this
// class's own handler.
void SkinCollapsible::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const auto font = [](SkinCollapsible& s, PropertyValue name, PropertyValue value) {
    s.propertyHandler_.setProperty(name, value);
  };
  static const PropertyTable<SkinCollapsible> table{
      {L"text", [](SkinCollapsible& s, PropertyValue, PropertyValue value) { s.text_ = VRQ::Data::text(value); }},
      {L"textcolor", [](SkinCollapsible& s, PropertyValue, PropertyValue value) { s.textColor_ = readColour(value); }},
      {L"textalignment",
       [](SkinCollapsible& s, PropertyValue, PropertyValue value) { s.textAlignment_ = readAlignmentPair(value); }},
      {L"image", [](SkinCollapsible& s, PropertyValue name,
                    PropertyValue value) { readImage(s.image_, name, value, ImageTrace::Bare); }},
      {L"mouseoverimage", [](SkinCollapsible& s, PropertyValue name,
                             PropertyValue value) { readImage(s.mouseOverImage_, name, value, ImageTrace::Bare); }},
      {L"clickedimage", [](SkinCollapsible& s, PropertyValue name,
                           PropertyValue value) { readImage(s.clickedImage_, name, value, ImageTrace::Bare); }},
      {L"disabledimage", [](SkinCollapsible& s, PropertyValue name,
                            PropertyValue value) { readImage(s.disabledImage_, name, value, ImageTrace::Bare); }},
      {L"barheight",
       [](SkinCollapsible& s, PropertyValue, PropertyValue value) {
         PropertyMarshaller::unmarshalProperty(value, s.barHeight_);
         // The bar takes its height from the client area, so a new height needs the frame computed
         // again, not just a repaint.
         s.recalcFrame();
       }},
      {L"barcolor", [](SkinCollapsible& s, PropertyValue, PropertyValue value) { s.barColor_ = readColour(value); }},
      {L"barbuttonsize",
       [](SkinCollapsible& s, PropertyValue, PropertyValue value) {
         SIZE size = {0, 0};
         PropertyMarshaller::unmarshalProperty(value, size);
         s.setButtonSize(size.cx, size.cy);
       }},
      {L"collapsetype",
       [](SkinCollapsible& s, PropertyValue, PropertyValue value) {
         VRQ::Skin::Gradient type = VRQ::Skin::GRADIENT_NONE;
         PropertyMarshaller::unmarshalProperty(value, type);
         s.setDefaultCollapseType(type);
         // Between a reset and doneSkinning, a collapsed control waits to be collapsed again. If
         // the new skin names another direction, it is taken over for that; a control that was
         // open stays open.
         if (s.collapseTypeToRestore_ != COLLAPSE_NONE) s.collapseTypeToRestore_ = type;
       }},
      {L"affectparentsize",
       [](SkinCollapsible& s, PropertyValue, PropertyValue value) { s.setAffectsParentSize(readBoolean(value)); }},
      {L"textfont", font},
      {L"textsize", font},
      {L"textstyle", font},
  };
  if (!table.dispatch(*this, name, value)) SkinContainer::setProperty(name, value);
}

// Sets fields and unloads pictures without touching the window; the caller compares the bar height
// and updates the frame.
void SkinCollapsible::setDefaults() {
  image_.unload();
  mouseOverImage_.unload();
  clickedImage_.unload();
  disabledImage_.unload();
  barColor_ = kNoColour;
  barHeight_ = kDefaultBarHeight;
  buttonWidth_ = kDefaultButtonWidth;
  buttonHeight_ = kDefaultButtonHeight;
  text_.clear();
  textColor_ = GetSysColor(COLOR_BTNTEXT);
  textAlignment_ = AlignmentPair(2, 0);
}

void SkinCollapsible::resetProperties() {
  VRQ_TRACE_FUNCTION();
  // Read before clearCollapsedState, which would otherwise lose it. doneSkinning uses the stored
  // value.
  collapseTypeToRestore_ = getCollapsedState();
  clearCollapsedState();
  SkinContainer::resetProperties();
  hovering_ = false;
  pressed_ = false;
  buttonState_ = BUTTON_NORMAL;
  setOwnBackground(true);
  // Kept so that the frame is computed again just when the default differs from the height in use.
  const unsigned int oldBarHeight = barHeight_;
  setDefaults();
  resetCollapsibleProperties();
  propertyHandler_.resetProperties();
  if (oldBarHeight != barHeight_) recalcFrame();
}

void SkinCollapsible::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinContainer::doneSkinning();
  // Runs after the container has finished, so the collapse starts from the newly skinned state.
  collapse(collapseTypeToRestore_);
}

LRESULT SkinCollapsible::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The button's own mouse handling comes before the container passes the
  // mouse on to its owner.
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    // CWnd::WindowProc still dispatches through the message map, so the mouse handlers of this
    // class run; what is skipped is the container's WindowProc.
    return CWnd::WindowProc(message, wParam, lParam);
  }
  return SkinContainer::WindowProc(message, wParam, lParam);
}

void SkinCollapsible::setButtonState(int state) {
  VRQ_ASSERT((state >= 0) && (state < 4));
  // An unchanged state returns early, which saves a repaint of the frame when handlers repeat it.
  if (state == buttonState_) return;
  buttonState_ = state;
  // A wParam of 1 asks for the whole frame to be painted, not a region of it.
  if (m_hWnd) SendMessage(WM_NCPAINT, 1, 0);
}

void SkinCollapsible::setButtonSize(int width, int height) {
  if (width == buttonWidth_ && height == buttonHeight_) return;
  buttonWidth_ = width;
  buttonHeight_ = height;
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // The button lies within the bar, so its size does not change the client area. New rectangles
  // and a repaint are enough.
  layoutBar(0, client.Width());
  SendMessage(WM_NCPAINT, 1, 0);
}

void SkinCollapsible::recalcFrame() {
  if (!m_hWnd) return;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where the bar height enters. Size, place
  // and order stay as they are. The layout follows, because it reads the resulting client
  // rectangle.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect client;
  GetClientRect(&client);
  layoutBar(0, client.Width());
}

void SkinCollapsible::layoutBar(UINT type, int cx) {
  // The frame widths are found by growing a known rectangle: with a border of 2 pixels, the probe
  // becomes 98, 98, 202, 202 and the four differences are 2.
  CRect probe(100, 100, 200, 200);
  CalcWindowRect(&probe, CWnd::adjustOutside);
  borderLeft_ = std::abs(probe.left - 100);
  borderTop_ = std::abs(probe.top - 100);
  borderRight_ = std::abs(probe.right - 200);
  borderBottom_ = std::abs(probe.bottom - 200);
  // A minimised window (type 1) has no useful width, so the earlier rectangles are kept.
  if (type & 1) return;
  // With no border, a bar 15 high, a width of 200 and a button of 18 by 10, the middle is 7. The
  // groove runs from 2 to 178 across and 5 to 9 down, the button from 180 to 198 and 2 to 12.
  const int barMiddle = borderTop_ + static_cast<int>(barHeight_ / 2);
  grooveRect_.left = borderLeft_ + 2;
  grooveRect_.right = cx - buttonWidth_ - borderRight_ - 4;
  grooveRect_.top = barMiddle - 2;
  grooveRect_.bottom = grooveRect_.top + 4;
  buttonRect_.left = cx - buttonWidth_ - 2;
  buttonRect_.right = buttonRect_.left + buttonWidth_;
  buttonRect_.top = barMiddle - buttonHeight_ / 2;
  buttonRect_.bottom = buttonRect_.top + buttonHeight_;
  CRect client;
  GetClientRect(&client);
  // GetClientRect starts at 0, 0, so the offset by border and bar gives the client area's place
  // within the window.
  client.OffsetRect(borderLeft_, borderTop_ + static_cast<int>(barHeight_));
  clientInWindow_ = client;
}

// Points above the client area have a negative y while the mouse is captured. With the client area
// at 0, 15 the point 185, -10 becomes 185, 5, which lies on a button spanning 180 to 198 and 2 to
// 12.
POINT SkinCollapsible::toWindow(CPoint client) const {
  return POINT{client.x + clientInWindow_.left, client.y + clientInWindow_.top};
}

void SkinCollapsible::OnSize(UINT nType, int cx, int) {
  layoutBar(nType, cx);
  // RDW_FRAME includes the bar, whose button and groove depend on the width.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void SkinCollapsible::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  // The bar is taken off the proposed window rectangle first, and the base class then takes off
  // the borders: a top of 100 becomes 115 with a bar of 15.
  lpncsp->rgrc[0].top += static_cast<LONG>(barHeight_);
  CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

LRESULT SkinCollapsible::OnNcHitTest(CPoint point) {
  CRect window;
  GetWindowRect(&window);
  const POINT at = {point.x - window.left, point.y - window.top};
  // Calling the button a minimise button makes Windows report moves over it with that code, which
  // OnNcMouseMove waits for.
  if (PtInRect(&buttonRect_, at)) return HTMINBUTTON;
  if (PtInRect(&clientInWindow_, at)) return HTCLIENT;
  // The bar and the frame let the mouse through to the window beneath.
  return HTTRANSPARENT;
}

void SkinCollapsible::OnNcMouseMove(UINT nHitTest, CPoint) {
  // The tests of hovering_ and the capture keep further moves from entering again once hovering
  // has begun.
  if (nHitTest == HTMINBUTTON && !hovering_ && ::GetCapture() != m_hWnd) PostMessage(WM_BUTTON_ENTER, 0, 0);
}

LRESULT SkinCollapsible::onButtonEnter(WPARAM, LPARAM) {
  // With the capture, moves come to OnMouseMove even outside the window. Without it, a pointer
  // that leaves the button quickly would not be noticed.
  SetCapture();
  hovering_ = true;
  setButtonState(BUTTON_MOUSEOVER);
  return 0;
}

void SkinCollapsible::OnMouseMove(UINT, CPoint point) {
  const POINT at = toWindow(point);
  // While the button is held down the hover is not ended, so the user can drag off it and come
  // back before releasing.
  if (!PtInRect(&buttonRect_, at) && hovering_ && !pressed_) PostMessage(WM_BUTTON_LEAVE, 0, 0);
}

LRESULT SkinCollapsible::onButtonLeave(WPARAM, LPARAM) {
  ReleaseCapture();
  hovering_ = false;
  setButtonState(BUTTON_NORMAL);
  return 0;
}

void SkinCollapsible::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  const POINT at = toWindow(point);
  if (PtInRect(&buttonRect_, at)) {
    pressed_ = true;
    setButtonState(BUTTON_PRESSED);
  }
}

void SkinCollapsible::OnLButtonUp(UINT, CPoint point) {
  if (pressed_) {
    const POINT at = toWindow(point);
    // Releasing outside the button cancels the click. The leave message is posted in both cases,
    // so the capture is given up; if the pointer is still on the button, the next move enters
    // again.
    if (PtInRect(&buttonRect_, at)) {
      setButtonState(BUTTON_MOUSEOVER);
      collapse();
    }
    PostMessage(WM_BUTTON_LEAVE, 0, 0);
  }
  pressed_ = false;
}

void SkinCollapsible::OnNcLButtonUp(UINT, CPoint) {
  setButtonState(BUTTON_NORMAL);
  pressed_ = false;
}

LRESULT SkinCollapsible::onSetFont(WPARAM wParam, LPARAM lParam) {
  HFONT font = reinterpret_cast<HFONT>(wParam);
  // The bar keeps its own font made from the description, so it does not depend on how long the
  // sender keeps the handle. An invalid handle leaves the present font in use.
  LOGFONTW description = {};
  if (!font || GetObjectType(font) != OBJ_FONT) {
    VRQ_TRACE_ERROR("Invalid font");
  } else if (GetObjectW(font, sizeof(description), &description) == 0) {
    VRQ_TRACE_ERROR("Unable to get font information");
  } else {
    barFont_.DeleteObject();
    try {
      if (!barFont_.CreateFontIndirect(&description)) VRQ_TRACE_ERROR("Unable to create font");
    } catch (const VRQ::Skin::SkinningException&) {
      VRQ_TRACE_ERROR("Unable to create font");
    }
    if (LOWORD(lParam) == 1) UpdateWindow();
  }
  return 0;
}

// The text is measured with word breaks, the resulting block is placed in the bar by alignRect,
// and the lines are then aligned within the block. The shift of 3 pixels keeps left-aligned text
// off the edge.
void SkinCollapsible::drawText(CDC* dc, const RECT& rect) {
  const int horizontal = textAlignment_.second;
  const UINT flag = horizontal == 1 ? DT_RIGHT : horizontal == 2 ? DT_CENTER : DT_LEFT;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = barFont_.GetSafeHandle() ? dc->SelectObject(&barFont_) : nullptr;
  const COLORREF oldColour = dc->SetTextColor(textColor_);
  RECT measured = rect;
  dc->DrawText(text_.c_str(), static_cast<int>(text_.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
  alignRect(measured, rect, textAlignment_);
  OffsetRect(&measured, 3, 0);
  dc->DrawText(text_.c_str(), static_cast<int>(text_.size()), &measured, DT_WORDBREAK | flag);
  dc->SetTextColor(oldColour);
  if (oldFont) dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}

// Without a normal picture the system's minimise button is drawn, and the pictures for other
// states are not looked at. With one, a state that lacks its own picture uses the normal one with
// a changed style or a shift of one pixel.
void SkinCollapsible::drawButton(CDC* dc) {
  CRect button(buttonRect_);
  if (!image_.isLoaded()) {
    static const UINT kLooks[] = {DFCS_FLAT, 0, DFCS_PUSHED, DFCS_INACTIVE};
    const UINT look = buttonState_ >= 0 && buttonState_ < 4 ? kLooks[buttonState_] : 0;
    dc->DrawFrameControl(&button, DFC_CAPTION, DFCS_CAPTIONMIN | look);
    return;
  }
  ManagedImage* image = &image_;
  int style = 0;
  switch (buttonState_) {
    case BUTTON_MOUSEOVER:
      if (mouseOverImage_.isLoaded()) {
        image = &mouseOverImage_;
      } else {
        style = 2;  // highlight
      }
      break;
    case BUTTON_PRESSED:
      if (clickedImage_.isLoaded()) {
        image = &clickedImage_;
      } else {
        button.OffsetRect(1, 1);
      }
      break;
    case BUTTON_DISABLED:
      if (disabledImage_.isLoaded()) {
        image = &disabledImage_;
      } else {
        style = 1;  // grayout
      }
      break;
    default:
      break;
  }
  image->draw(dc, &button, kNoColour, style, kCentred);
}

void SkinCollapsible::OnNcPaint() {
  CWindowDC windowDC(this);
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  // The client area is cut out of the drawing region, so the final copy of the whole bitmap cannot
  // paint over the children and content there.
  windowDC.ExcludeClipRect(&clientInWindow_);
  CDC memory;
  memory.CreateCompatibleDC(&windowDC);
  CBitmap bitmap;
  // A collapsed or not yet sized window may have no width or height, so at least one pixel is
  // asked for.
  bitmap.CreateCompatibleBitmap(&windowDC, std::max<int>(window.Width(), 1), std::max<int>(window.Height(), 1));
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  if (!oldBitmap) {
    VRQ_TRACE_ERROR("Could not select bitmap");
    return;
  }
  memory.FillSolidRect(&window, getBackgroundColor());
  RECT textArea = {clientInWindow_.left, borderTop_, clientInWindow_.right, clientInWindow_.top};
  if (barColor_ != kNoColour) {
    const COLORREF background = memory.GetBkColor();
    memory.FillSolidRect(&textArea, barColor_);
    memory.SetBkColor(background);
  }
  // The etched groove fills the bar just when there is no text, as both would take the same place.
  if (text_.empty()) {
    CRect groove(grooveRect_);
    memory.DrawEdge(&groove, EDGE_ETCHED, BF_RECT);
  } else {
    drawText(&memory, textArea);
  }
  drawButton(&memory);
  windowDC.BitBlt(0, 0, window.Width(), window.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the context before it is destroyed, which happens before the context
  // goes.
  memory.SelectObject(oldBitmap);
}

}  // namespace UI
}  // namespace VRQ
