/*
 * Gives points, sizes and rectangles value arithmetic on top of POINT, SIZE and RECT. The classes
 * convert into one another implicitly, and the type of the right-hand operand chooses the meaning:
 * a point or size moves a rectangle, another rectangle grows or shrinks it side by side, and & and
 * | intersect and unite. Operators that return a value work on a copy, while the compound ones
 * change the object. Nothing keeps a rectangle's edges in order, so code that needs left <= right
 * must see to it.
 */
#pragma once
// CPoint, CSize and CRect: the plain Win32 records with the framework's
// arithmetic. They add no data, so a CRect can stand wherever a RECT is
// expected and a RECT* can be read as a CRect*.

#include <kernel/base.h>

// Declared early because CPoint's operators return these types; the bodies that need the full
// classes stand at the end.
class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT initPt) : POINT(initPt) {}
  // Not explicit, so a SIZE can be given where a CPoint is expected, with cx read as x and cy as
  // y.
  CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // A point packed as two 16-bit signed coordinates (an lParam).
  explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

  void Offset(int xOffset, int yOffset) {
    x += xOffset;
    y += yOffset;
  }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) {
    x = X;
    y = Y;
  }

  bool operator==(POINT point) const { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const { return !(*this == point); }
  void operator+=(SIZE size) { Offset(size); }
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point) { Offset(-point.x, -point.y); }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The difference of two points is an extent, not a place: (10, 20) - (4, 5) gives CSize(6, 15).
  // Adding two points still gives a CPoint.
  inline CSize operator-(POINT point) const;
  inline CRect operator+(const RECT* rect) const;
  inline CRect operator-(const RECT* rect) const;
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) : SIZE(initSize) {}
  CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

  void SetSize(int CX, int CY) {
    cx = CX;
    cy = CY;
  }
  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
  void operator+=(SIZE size) {
    cx += size.cx;
    cy += size.cy;
  }
  void operator-=(SIZE size) {
    cx -= size.cx;
    cy -= size.cy;
  }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
  CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
};

// Must stay without data members or virtual functions, because a RECT* is read as a CRect*.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : RECT(srcRect) {}
  // Reads through the pointer at once, so it must not be null.
  CRect(const RECT* srcRect) : RECT(*srcRect) {}
  // The size is added to the corner: (10, 20) with size 30 x 40 gives right 40 and bottom 60.
  CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // The corners as points that alias the rectangle's own fields.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  // Relies on right and bottom lying next to each other in RECT as x and y do in POINT. Writing
  // through the reference moves that corner and so changes the size.
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division rounds towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Lets a CRect be passed without & to functions that take a RECT pointer; the callee then works
  // on this very object.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Inverted edges count as empty too. Empty is wider than null: (5, 5, 5, 9) is empty, but
  // IsRectNull is false for it.
  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // Left and top edges inside, right and bottom outside.
  BOOL PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  void SetRect(int x1, int y1, int x2, int y2) {
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
  }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT src) { *static_cast<RECT*>(this) = *src; }
  BOOL EqualRect(LPCRECT r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  // Both opposite sides move, so the width grows by twice x: (10, 10, 20, 20) inflated by 2 and 3
  // becomes (8, 7, 22, 23), 14 wide.
  void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT r) { InflateRect(-r->left, -r->top, -r->right, -r->bottom); }
  // Nothing stops at zero: a width of 4 deflated by 3 on both sides becomes -2, an inverted
  // rectangle.
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int x, int y) {
    left += x;
    right += x;
    top += y;
    bottom += y;
  }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  // bottom must be set first, while Height() still sees the old top. For top 10 and bottom 30
  // moved to 50, bottom becomes 70 and then top 50; with top set first, Height() would be -20 and
  // bottom would end at 30. MoveToX keeps the same order.
  void MoveToY(int y) {
    bottom = Height() + y;
    top = y;
  }
  void MoveToX(int x) {
    right = Width() + x;
    left = x;
  }
  void MoveToXY(int x, int y) {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
  void NormalizeRect();

  // Each answers whether the result is non-empty; an empty result is all zeros.
  BOOL IntersectRect(LPCRECT a, LPCRECT b);
  BOOL UnionRect(LPCRECT a, LPCRECT b);
  BOOL SubtractRect(LPCRECT from, LPCRECT remove);

  bool operator==(const RECT& r) const { return EqualRect(&r) != 0; }
  bool operator!=(const RECT& r) const { return !EqualRect(&r); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  // Grows the sides by the four values of r; joining two rectangles is operator|=.
  void operator+=(LPCRECT r) { InflateRect(r); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  void operator-=(LPCRECT r) { DeflateRect(r); }
  // The rectangle is both source and destination, so IntersectRect must have read its inputs
  // before it writes; operator|= asks the same of UnionRect.
  void operator&=(const RECT& r) { IntersectRect(this, &r); }
  void operator|=(const RECT& r) { UnionRect(this, &r); }
  CRect operator+(POINT point) const {
    CRect rect(*this);
    rect.OffsetRect(point);
    return rect;
  }
  CRect operator-(POINT point) const {
    CRect rect(*this);
    rect.OffsetRect(-point.x, -point.y);
    return rect;
  }
  CRect operator+(SIZE size) const {
    CRect rect(*this);
    rect.OffsetRect(size);
    return rect;
  }
  CRect operator-(SIZE size) const {
    CRect rect(*this);
    rect.OffsetRect(-size.cx, -size.cy);
    return rect;
  }
  // r holds four amounts, not a place: (10, 10, 20, 20) + (1, 2, 3, 4) gives (9, 8, 23, 24).
  CRect operator+(LPCRECT r) const {
    CRect rect(*this);
    rect.InflateRect(r);
    return rect;
  }
  CRect operator-(LPCRECT r) const {
    CRect rect(*this);
    rect.DeflateRect(r);
    return rect;
  }
  CRect operator&(const RECT& r) const {
    CRect rect;
    rect.IntersectRect(this, &r);
    return rect;
  }
  CRect operator|(const RECT& r) const {
    CRect rect;
    rect.UnionRect(this, &r);
    return rect;
  }
};

inline CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
// Moves a copy, so the rectangle pointed to is unchanged; the pointer must not be null.
inline CRect CPoint::operator+(const RECT* rect) const { return CRect(rect) + *this; }
// The point is taken from the rectangle, despite the order of the operands: (5, 5) - (10, 10, 20,
// 20) gives (5, 5, 15, 15).
inline CRect CPoint::operator-(const RECT* rect) const { return CRect(rect) - *this; }
