/*
 * Turns drawing calls with integer coordinates and ARGB colours into GDI calls on the device
 * context given to the constructor. Ellipses and polygons share ShapeTools, which makes the pen
 * and brush, and ScopedTools, which selects them for one drawing. Lines and rectangle outlines are
 * traced with a pen alone, and text uses the font passed in. Tools are made anew for a drawing, so
 * no call relies on the one before it.
 */
#include "UI/Whiteboard/WhiteboardRenderer.h"

#include <afxwin.h>

#include <vector>

namespace VRQ {
namespace UI {

namespace {

const COLORREF kSelectionRed = RGB(255, 0, 0);

// Selects a pen and a brush for one drawing and puts the previous ones back.
class ScopedTools {
 public:
  // The pen and brush must outlive this object, because its destructor is what takes them out of
  // the context.
  ScopedTools(CDC* dc, CPen* pen, CBrush* brush) : dc_(dc) {
    oldPen_ = ::SelectObject(dc_->m_hDC, pen->m_hObject);
    oldBrush_ = ::SelectObject(dc_->m_hDC, brush->m_hObject);
  }
  ~ScopedTools() {
    ::SelectObject(dc_->m_hDC, oldPen_);
    ::SelectObject(dc_->m_hDC, oldBrush_);
  }

 private:
  CDC* dc_;
  HGDIOBJ oldPen_;
  HGDIOBJ oldBrush_;
};

// The pen and brush of a shape: an outline is drawn with the pen and a
// hollow brush, a filled shape with the brush and no pen.
struct ShapeTools {
  // The width counts only for an outline; a filled shape ignores it.
  ShapeTools(int width, COLORREF color, bool outline) {
    if (outline) {
      pen.CreatePen(PS_SOLID, width, color);
      LOGBRUSH hollow = {BS_HOLLOW, 0, 0};
      brush.CreateBrushIndirect(&hollow);
    } else {
      pen.CreatePen(PS_NULL, 0, color);
      brush.CreateSolidBrush(color);
    }
  }
  CPen pen;
  CBrush brush;
};

}  // namespace

WhiteboardRenderer::WhiteboardRenderer(CDC* dc, CFont* font) : font_(font), dc_(dc) {}

COLORREF WhiteboardRenderer::toColorRef(int argb) {
  // Opaque colours are negative as int, so the shifts work on the unsigned value. The alpha byte
  // is dropped: 0xFFFFC800 gives red 255, green 200, blue 0.
  const unsigned int value = static_cast<unsigned int>(argb);
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

void WhiteboardRenderer::drawHandle(int x, int y) {
  // 3 by 3 pixels: the far corner of a filled rectangle is exclusive.
  CBrush red(kSelectionRed);
  RECT square = {x - 1, y - 1, x + 2, y + 2};
  dc_->FillRect(&square, &red);
}

void WhiteboardRenderer::drawSelectionLine(int x1, int y1, int x2, int y2) {
  CPen pen(PS_SOLID, 1, kSelectionRed);
  CPen* old = dc_->SelectObject(&pen);
  dc_->MoveTo(x1, y1);
  dc_->LineTo(x2, y2);
  // The old pen goes back before the local one is destroyed, since GDI does not delete a pen that
  // is still selected.
  dc_->SelectObject(old);
}

void WhiteboardRenderer::drawLine(int x1, int y1, int x2, int y2, int width, int color) {
  CPen pen(PS_SOLID, width, toColorRef(color));
  CPen* old = dc_->SelectObject(&pen);
  dc_->MoveTo(x1, y1);
  dc_->LineTo(x2, y2);
  dc_->SelectObject(old);
}

void WhiteboardRenderer::drawRect(int left, int top, int right, int bottom, int width, int color, bool outline) {
  if (!outline) {
    // The right and bottom edges are left out of the filling: left 10 and right 30 fill columns 10
    // to 29, while the outline below is traced along 30.
    dc_->FillSolidRect(left, top, right - left, bottom - top, toColorRef(color));
    return;
  }
  CPen pen(PS_SOLID, width, toColorRef(color));
  CPen* old = dc_->SelectObject(&pen);
  dc_->MoveTo(left, top);
  dc_->LineTo(right, top);
  dc_->LineTo(right, bottom);
  dc_->LineTo(left, bottom);
  dc_->LineTo(left, top);
  dc_->SelectObject(old);
}

void WhiteboardRenderer::drawEllipse(int left, int top, int right, int bottom, int width, int color, bool outline) {
  ShapeTools tools(width, toColorRef(color), outline);
  // Declared after the tools and so destroyed before them: the context lets go of the pen and
  // brush before they are deleted.
  ScopedTools selected(dc_, &tools.pen, &tools.brush);
  dc_->Ellipse(left, top, right, bottom);
}

void WhiteboardRenderer::drawPolygon(const int* points, int count, int width, int color, bool outline) {
  if (points == nullptr || count < 1) return;
  if (count == 1) {
    // A polygon of one point shows as a dot as wide as the pen.
    ShapeTools tools(width, toColorRef(color), false);
    ScopedTools selected(dc_, &tools.pen, &tools.brush);
    // The point (10, 20) with width 3 gives the box from (7, 17) to (13, 23), filled whether or
    // not an outline was asked for.
    dc_->Ellipse(points[0] - width, points[1] - width, points[0] + width, points[1] + width);
    return;
  }
  std::vector<POINT> corners(static_cast<std::size_t>(count));
  // The input holds x and y in turn, so it must have 2 * count numbers.
  for (int i = 0; i < count; ++i) corners[static_cast<std::size_t>(i)] = {points[2 * i], points[2 * i + 1]};
  ShapeTools tools(width, toColorRef(color), outline);
  ScopedTools selected(dc_, &tools.pen, &tools.brush);
  dc_->Polygon(corners.data(), count);
}

void WhiteboardRenderer::drawText(int x, int y, const std::wstring& text, int color) {
  const COLORREF oldColor = dc_->SetTextColor(toColorRef(color));
  const int oldMode = dc_->SetBkMode(TRANSPARENT);
  // Without a font the text is drawn in whatever font the context holds, and there is nothing to
  // put back.
  CFont* oldFont = font_ != nullptr ? dc_->SelectObject(font_) : nullptr;
  dc_->TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
  if (oldFont != nullptr) dc_->SelectObject(oldFont);
  dc_->SetBkMode(oldMode);
  dc_->SetTextColor(oldColor);
}

}  // namespace UI
}  // namespace VRQ
