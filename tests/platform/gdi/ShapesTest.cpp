/*
 * Draws GDI shapes onto a small in-memory canvas and compares the pixels, printed as rows of
 * letters, with pictures written out in the tests. A map from colour to letter turns pixels into
 * text, so a failed comparison shows the shape itself. Pens and brushes are selected for a scope
 * and put back before they are deleted, while the canvas keeps its pixels for the check that
 * follows. Tests with several drawings either repaint the canvas in between or build on the
 * earlier result.
 */
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include "PixelCanvas.h"

using gditest::kInk;
using gditest::PixelCanvas;

namespace {

// Keys are 0xRRGGBB, the reverse of COLORREF's byte order: the pen's RGB(255, 0, 0) is the number
// 0x0000FF as a COLORREF but is looked up here as 0xFF0000.
const std::map<std::uint32_t, char> kPenAndBrush = {{0xFFFFFF, '.'}, {0xFF0000, 'P'}, {0x0000FF, 'b'}};

class PenAndBrush {
 public:
  PenAndBrush(HDC dc, int penStyle, int penWidth)
      : dc_(dc), pen_(CreatePen(penStyle, penWidth, RGB(255, 0, 0))), brush_(CreateSolidBrush(RGB(0, 0, 255))) {
    oldPen_ = SelectObject(dc_, pen_);
    oldBrush_ = SelectObject(dc_, brush_);
  }
  ~PenAndBrush() {
    // The old objects go back first, because a pen or brush must not be deleted while a DC still
    // has it selected.
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(pen_);
    DeleteObject(brush_);
  }

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_;
  HGDIOBJ oldBrush_;
};

}  // namespace

TEST(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  PixelCanvas canvas(6, 5);
  {
    PenAndBrush tools(canvas.dc(), PS_SOLID, 1);
    // The right and bottom bounds are exclusive: 1 to 5 covers pixels 1 to 4, a one-pixel outline
    // around a 2 by 2 inside.
    Rectangle(canvas.dc(), 1, 1, 5, 5);
  }
  EXPECT_EQ(
      "......\n"
      ".PPPP.\n"
      ".PbbP.\n"
      ".PbbP.\n"
      ".PPPP.\n",
      canvas.art(kPenAndBrush));
  canvas.fill(0x00FFFFFF);
  {
    // Without a pen the filled area loses its right column and bottom row.
    PenAndBrush tools(canvas.dc(), PS_NULL, 1);
    Rectangle(canvas.dc(), 1, 1, 5, 5);
  }
  EXPECT_EQ(
      "......\n"
      ".bbb..\n"
      ".bbb..\n"
      ".bbb..\n"
      "......\n",
      canvas.art(kPenAndBrush));
}

TEST(Shapes, EllipseAndRoundRectStayInsideTheirBounds) {
  PixelCanvas canvas(9, 9);
  {
    PenAndBrush tools(canvas.dc(), PS_SOLID, 1);
    // Bounds 0 to 9 cover pixels 0 to 8, so the odd size has a middle pixel, 4, and the expected
    // picture is symmetric about it.
    Ellipse(canvas.dc(), 0, 0, 9, 9);
  }
  EXPECT_EQ(
      "...PPP...\n"
      ".PPbbbPP.\n"
      ".PbbbbbP.\n"
      "PbbbbbbbP\n"
      "PbbbbbbbP\n"
      "PbbbbbbbP\n"
      ".PbbbbbP.\n"
      ".PPbbbPP.\n"
      "...PPP...\n",
      canvas.art(kPenAndBrush));
  canvas.fill(0x00FFFFFF);
  {
    PenAndBrush tools(canvas.dc(), PS_SOLID, 1);
    // A corner ellipse of 3 by 3 is so small that it takes just one pixel off each corner.
    RoundRect(canvas.dc(), 0, 0, 9, 5, 3, 3);
  }
  EXPECT_EQ(
      ".PPPPPPP.\n"
      "PbbbbbbbP\n"
      "PbbbbbbbP\n"
      "PbbbbbbbP\n"
      ".PPPPPPP.\n",
      canvas.art(kPenAndBrush, RECT{0, 0, 9, 5}));
}

TEST(Shapes, LinesLeaveOutTheirEndPointAndNotXorPenUndoesItself) {
  PixelCanvas canvas(5, 3);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 4, 1);
  EXPECT_EQ(".....\n####.\n.....\n", canvas.art(kInk));
  POINT p;
  GetCurrentPositionEx(canvas.dc(), &p);
  // The position moves to x = 4 although that pixel stays blank, so a following LineTo would start
  // there and leave no gap.
  EXPECT_EQ(4, p.x);

  // A black pen under R2_NOTXORPEN inverts; drawing the same line again restores.
  canvas.fill(0x00FFFFFF);
  SetROP2(canvas.dc(), R2_NOTXORPEN);
  // The end point (3, 3) lies below the three-row canvas and would be left out anyway; the visible
  // pixels are (0, 0), (1, 1) and (2, 2).
  const POINT diagonal[] = {{0, 0}, {3, 3}};
  Polyline(canvas.dc(), diagonal, 2);
  EXPECT_EQ("#....\n.#...\n..#..\n", canvas.art(kInk));
  Polyline(canvas.dc(), diagonal, 2);
  EXPECT_EQ(".....\n.....\n.....\n", canvas.art(kInk));
}

TEST(Shapes, DottedPenSkipsGapsUnlessOpaque) {
  // Grey differs from both the black dots and the white background colour, so a skipped gap can be
  // told from a painted one.
  PixelCanvas canvas(8, 1, 0x00808080);
  HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), dots);
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 8, 0);
  const std::map<std::uint32_t, char> legend = {{0, '#'}, {0xFFFFFF, '.'}, {0x808080, 'g'}};
  EXPECT_EQ("###ggg##\n", canvas.art(legend));
  SetBkMode(canvas.dc(), OPAQUE);
  // The first LineTo left the position at x = 8; without this move the second line would have no
  // length.
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 8, 0);
  EXPECT_EQ("###...##\n", canvas.art(legend));
  SelectObject(canvas.dc(), old);
  DeleteObject(dots);
}

TEST(Shapes, PolygonFillsItsInside) {
  PixelCanvas canvas(5, 5);
  HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // The row counts 3, 2, 1, 0 agree with testing pixel centres against the slanted side x + y = 4:
  // in row 0 the centre 2.5 + 0.5 is inside, while 3.5 + 0.5 falls on the side and is left out.
  const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  Polygon(canvas.dc(), triangle, 3);
  EXPECT_EQ(
      "###..\n"
      "##...\n"
      "#....\n"
      ".....\n"
      ".....\n",
      canvas.art(kInk));
  SelectObject(canvas.dc(), oldPen);
  SelectObject(canvas.dc(), oldBrush);
}

TEST(Shapes, RectangleFillsFramesAndInversions) {
  PixelCanvas canvas(5, 4);
  RECT r{1, 0, 4, 3};
  FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(".###.\n.#.#.\n.###.\n.....\n", canvas.art(kInk));
  // Works on the frame just drawn: its black border turns white and the untouched centre (2, 1)
  // turns black.
  InvertRect(canvas.dc(), &r);
  EXPECT_EQ(".....\n..#..\n.....\n.....\n", canvas.art(kInk));
  // A system colour index plus one stands for that colour's brush.
  RECT all{0, 0, 5, 4};
  // The added one keeps colour index 0 from looking like a null brush handle.
  FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(canvas.dc(), 2, 2));
  FillRect(canvas.dc(), &all, GetSysColorBrush(COLOR_WINDOWTEXT));
  EXPECT_EQ(0u, GetPixel(canvas.dc(), 2, 2));
}

TEST(Shapes, DrawEdgeUsesTheThreeDColours) {
  PixelCanvas canvas(5, 5);
  RECT r{0, 0, 5, 5};
  // The raised edge is two rings, each one pixel wide. BF_ADJUST shrinks r by both, from 0..5 to
  // 2..3, and BF_MIDDLE fills the one pixel left.
  DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
  EXPECT_TRUE(EqualRect(&r, &(const RECT&)RECT{2, 2, 3, 3}));  // inside both rings
  HDC dc = canvas.dc();
  EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), GetPixel(dc, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), GetPixel(dc, 4, 4));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), GetPixel(dc, 4, 0));  // bottom and right own the corners
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), GetPixel(dc, 1, 1));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), GetPixel(dc, 3, 3));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc, 2, 2));

  // A fresh rectangle is needed because BF_ADJUST shrank r. Without that flag this one keeps its
  // size.
  RECT sunken{0, 0, 5, 5};
  DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), GetPixel(dc, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), GetPixel(dc, 1, 1));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), GetPixel(dc, 4, 4));
}

TEST(Shapes, FocusRectangleInvertsEveryOtherPixelAndUndoesItself) {
  PixelCanvas canvas(5, 4);
  RECT r{0, 0, 5, 4};
  // Border pixels are inverted where x + y is even: (0, 2) and (1, 3) are, (0, 1) is not, which
  // leaves row 1 empty.
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(
      "#.#.#\n"
      ".....\n"
      "#...#\n"
      ".#.#.\n",
      canvas.art(kInk));
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(".....\n.....\n.....\n.....\n", canvas.art(kInk));
}

TEST(Shapes, MenuCheckMarkIsBlackOnWhiteAndMasksAColourPicture) {
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(13, 13, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  RECT r{0, 0, 13, 13};
  EXPECT_TRUE(DrawFrameControl(maskDc, &r, DFC_MENU, DFCS_MENUCHECK));
  PixelCanvas picture(13, 13, 0x00FF0000);
  // Copying from a monochrome DC turns 0 bits into the text colour and 1 bits into the background
  // colour. Under SRCAND black then clears the picture and white leaves it as it was, so these two
  // colours decide whether the mask works.
  SetTextColor(picture.dc(), RGB(0, 0, 0));
  SetBkColor(picture.dc(), RGB(255, 255, 255));
  BitBlt(picture.dc(), 0, 0, 13, 13, maskDc, 0, 0, SRCAND);
  const std::map<std::uint32_t, char> legend = {{0, '#'}, {0xFF0000, 'R'}};
  EXPECT_EQ(
      "RRRRRRRRRRRRR\n"
      "RRRRRRRRRRRRR\n"
      "RRRRRRRRRRRRR\n"
      "RRRRRRRRR#RRR\n"
      "RRRRRRRR##RRR\n"
      "RRR#RRR###RRR\n"
      "RRR##R###RRRR\n"
      "RRR#####RRRRR\n"
      "RRRR###RRRRRR\n"
      "RRRRR#RRRRRRR\n"
      "RRRRRRRRRRRRR\n"
      "RRRRRRRRRRRRR\n"
      "RRRRRRRRRRRRR\n",
      picture.art(legend));
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}
