#include <commctrl.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>

#include "FakeVisualStyles.h"
#include "SkinTestParent.h"
#include "Controls/SkinButton.h"
#include "Controls/VisualStyles.h"
#include "support/ScratchFolder.h"

namespace skinbuttonpainttest {
namespace {

using VRQ::UI::SkinButton;
using VRQTest::pump;

const int kId = 1301;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kInk = RGB(0, 0, 128);

bool isGrey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

// A button 100 x 30 with the test font (5 x 10 pixels a character).
struct ButtonPaintTest : ::testing::Test {
  VRQTest::ScratchFolder folder;
  VRQTest::ComponentParent parent;
  SkinButton button;

  void SetUp() override {
    button.create(&parent, kId);
    button.setBounds(10, 10, 100, 30);
    button.setProperty(L"textfont", L"Quenby Test");
    button.setProperty(L"textsize", L"10");
    button.setProperty(L"bgcolor", L"255,255,255");
    button.setProperty(L"textcolor", L"0,0,128");
  }
  std::wstring picture(const std::string& name, int size, COLORREF colour) {
    return VRQTest::writeSolidPng(folder, name, size, size, colour);
  }
  COLORREF at(int x, int y) {
    button.Invalidate(FALSE);
    button.UpdateWindow();
    return VRQTest::pixelOf(button, x, y);
  }
};

TEST_F(ButtonPaintTest, EachStateShowsItsOwnPicture) {
  button.setProperty(L"image", picture("n.png", 10, kRed));
  button.setProperty(L"mouseoverimage", picture("h.png", 10, kGreen));
  button.setProperty(L"clickedimage", picture("p.png", 10, kBlue));
  button.setProperty(L"disabledimage", picture("d.png", 10, kYellow));
  button.doneSkinning();
  EXPECT_EQ(at(50, 15), kRed);
  EXPECT_EQ(at(44, 15), kWhite);
  button.setButtonState(SkinButton::STATE_HOVER);
  EXPECT_EQ(at(50, 15), kGreen);
  button.setButtonState(SkinButton::STATE_PRESSED);
  EXPECT_EQ(at(50, 15), kBlue);
  EXPECT_EQ(at(45, 10), kBlue);  // its own picture is not inset
  button.EnableWindow(FALSE);
  EXPECT_EQ(at(50, 15), kYellow);
  button.EnableWindow(TRUE);
  button.setCheck(true);
  EXPECT_EQ(at(50, 15), kBlue);  // checked shows the pressed picture
}

TEST_F(ButtonPaintTest, WithoutStatePicturesTheNormalOneIsDrawnInTheStatesStyle) {
  button.setProperty(L"image", picture("n.png", 10, kRed));
  button.doneSkinning();
  ASSERT_EQ(at(45, 10), kRed);
  ASSERT_EQ(at(55, 20), kWhite);

  button.setButtonState(SkinButton::STATE_HOVER);
  const COLORREF highlighted = at(50, 15);
  EXPECT_NE(highlighted, kRed);
  EXPECT_GT(GetGValue(highlighted), 0);

  // Pressed: one pixel right and down.
  button.setButtonState(SkinButton::STATE_PRESSED);
  EXPECT_EQ(at(45, 10), kWhite);
  EXPECT_EQ(at(55, 20), kRed);

  button.setButtonState(SkinButton::STATE_NORMAL);
  button.setCheck(true);
  EXPECT_EQ(at(45, 10), kWhite);
  EXPECT_EQ(at(55, 20), kRed);
  button.setCheck(false);

  // Disabled: grey, laid over the background.
  button.EnableWindow(FALSE);
  const COLORREF greyed = at(50, 15);
  EXPECT_TRUE(isGrey(greyed));
  EXPECT_NE(greyed, kWhite);
}

TEST_F(ButtonPaintTest, DisabledTextIsAGreyThatDependsOnTheBackground) {
  struct Case {
    const wchar_t* background;
    int grey;
  } cases[] = {{L"255,255,255", 185}, {L"100,100,100", 44}, {L"0,0,0", 200}};
  button.setText(L"ab");
  for (const Case& c : cases) {
    button.setProperty(L"bgcolor", c.background);
    button.doneSkinning();
    button.EnableWindow(FALSE);
    // "ab" is 10 x 10 in the middle of the button.
    EXPECT_EQ(at(47, 14), RGB(c.grey, c.grey, c.grey)) << c.background;
    button.EnableWindow(TRUE);
    EXPECT_EQ(at(47, 14), kInk) << c.background;
  }
}

// The sign-in's default button (white on blue) disabled while no password
// is typed: in the flat look it wears the platform's disabled face with grey
// text instead of dark text on its blue, which read as more prominent than
// an enabled button.
TEST_F(ButtonPaintTest, InTheFlatLookADisabledTextButtonWearsTheDisabledFace) {
  gdi::ScopedVisualStyle flat(gdi::VisualStyle::flatDefault());
  const gdi::StylePalette palette = gdi::stylePalette();
  button.setProperty(L"bgcolor", L"44,82,160");
  button.setProperty(L"textcolor", L"255,255,255");
  button.setText(L"ab");
  button.doneSkinning();
  button.EnableWindow(FALSE);
  EXPECT_EQ(at(0, 0), palette.disabledBorder);
  EXPECT_EQ(at(5, 5), palette.disabledFace);
  // "ab" is 10 x 10 in the middle of the button.
  EXPECT_EQ(at(47, 14), RGB(122, 122, 122));
  button.EnableWindow(TRUE);
  EXPECT_EQ(at(5, 5), RGB(44, 82, 160));
  EXPECT_EQ(at(47, 14), kWhite);
}

TEST_F(ButtonPaintTest, InTheFlatLookADisabledPictureButtonKeepsItsFace) {
  gdi::ScopedVisualStyle flat(gdi::VisualStyle::flatDefault());
  button.setProperty(L"bgcolor", L"44,82,160");
  button.setProperty(L"image", picture("n.png", 10, kRed));
  button.doneSkinning();
  button.EnableWindow(FALSE);
  EXPECT_EQ(at(5, 5), RGB(44, 82, 160));
}

TEST_F(ButtonPaintTest, PictureAndTextShareOneBoxByTheImageAnchor) {
  button.setProperty(L"image", picture("n.png", 16, kRed));
  button.setProperty(L"imageanchor", L"left");
  button.setText(L"abcdefgh");  // 40 pixels
  button.doneSkinning();
  // The box is 56 wide, centred: the picture at 22..38, the text at 38..78
  // (each character a block of 4 with a gap of 1).
  EXPECT_EQ(at(21, 15), kWhite);
  EXPECT_EQ(at(22, 7), kRed);
  EXPECT_EQ(at(37, 22), kRed);
  EXPECT_EQ(at(38, 14), kInk);
  EXPECT_EQ(at(76, 14), kInk);
  EXPECT_EQ(at(77, 14), kWhite);
  EXPECT_EQ(at(78, 15), kWhite);

  // Without an anchor both are centred, one over the other.
  button.setProperty(L"imageanchor", L"none");
  EXPECT_EQ(at(30, 15), kInk);  // text 30..70
  EXPECT_EQ(at(45, 8), kRed);   // picture 42..58 x 7..23, the text over it
  EXPECT_EQ(at(45, 15), kInk);
}

TEST_F(ButtonPaintTest, ATextRectanglePlacesTheText) {
  button.setText(L"ab");
  button.setProperty(L"textalignment", L"center,right");
  button.setProperty(L"textrect", L"10,0,60,30");
  EXPECT_EQ(at(50, 14), kInk);  // "ab" at 50..60
  EXPECT_EQ(at(58, 14), kInk);
  EXPECT_EQ(at(61, 14), kWhite);
  EXPECT_EQ(at(49, 14), kWhite);
}

TEST_F(ButtonPaintTest, BorderEdgeFollowsTheState) {
  button.setProperty(L"border", L"true");
  button.doneSkinning();
  struct Case {
    int state;
    UINT edge;
  } cases[] = {{SkinButton::STATE_NORMAL, EDGE_RAISED},
               {SkinButton::STATE_HOVER, EDGE_ETCHED},
               {SkinButton::STATE_PRESSED, EDGE_SUNKEN}};
  for (const Case& c : cases) {
    button.setButtonState(c.state);
    CClientDC screen(&button);
    CDC reference;
    reference.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 100, 30);
    CBitmap* old = reference.SelectObject(&bitmap);
    reference.FillSolidRect(0, 0, 100, 30, kWhite);
    RECT edge = {0, 0, 100, 30};
    reference.DrawEdge(&edge, c.edge, BF_RECT);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(at(50, i), reference.GetPixel(50, i)) << c.state << " top " << i;
      EXPECT_EQ(at(50, 29 - i), reference.GetPixel(50, 29 - i)) << c.state << " bottom " << i;
      EXPECT_EQ(at(i, 15), reference.GetPixel(i, 15)) << c.state << " left " << i;
    }
    reference.SelectObject(old);
  }
}

TEST_F(ButtonPaintTest, TransparentButtonsShowTheParentsBrushExceptTheHoveredMenuEntry) {
  button.setProperty(L"hoverbgcolor", L"0,0,200");
  button.setProperty(L"transparent", L"true");
  button.doneSkinning();
  EXPECT_EQ(at(2, 2), parent.brushColour);
  button.setButtonState(SkinButton::STATE_HOVER);
  EXPECT_EQ(at(2, 2), parent.brushColour);
  button.setTracked(true);
  EXPECT_EQ(at(2, 2), RGB(0, 0, 200));
}

// A word wider than the button is drawn narrower until it fits, down to
// three quarters of the font's width (the test font: 5 pixels a character,
// so 4 at the least); past that it is cut at the edges as before.
TEST_F(ButtonPaintTest, ALabelWiderThanTheButtonIsDrawnNarrowerToFit) {
  button.doneSkinning();
  struct Case {
    int characters;
    int left, right;  // the first and last inked column (a character leaves its last one blank)
  } cases[] = {
      {18, 5, 93},  // 90 pixels fit: drawn as they are, centred
      {22, 6, 92},  // 110 pixels: 4 a character, 88 wide, centred
      {24, 2, 96},  // 120 pixels: 4 a character, 96 wide
      {40, 0, 99},  // 200 pixels: still 160 at 4 a character, cut
      {18, 5, 93},  // fitting again: the button's own font
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    std::wstring text;
    for (int i = 0; i < c.characters; ++i) text += static_cast<wchar_t>(L'a' + i % 26);
    button.setText(text);
    at(0, 0);  // paints
    int left = -1, right = -1;
    for (int x = 0; x < 100; ++x) {
      if (VRQTest::pixelOf(button, x, 14) != kInk) continue;
      if (left < 0) left = x;
      right = x;
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
  }
}

struct ThemedButtonTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinButton button;
  void SetUp() override {
    button.create(&parent, kId);
    button.setBounds(10, 10, 100, 30);
  }
  LRESULT customDraw(UINT itemState) { return VRQTest::sendPrePaint(button, itemState); }
};

TEST_F(ThemedButtonTest, WithoutVisualStylesTheSystemPaints) {
  EXPECT_EQ(customDraw(0), CDRF_DODEFAULT);
}

TEST_F(ThemedButtonTest, AThemedButtonPaintsItsThemeAndAFocusRectangleInside) {
  VRQ::UI::VisualStyles::setLibraryForTesting(&VRQTest::FakeVisualStyles::library);
  EXPECT_EQ(customDraw(CDIS_FOCUS), CDRF_SKIPDEFAULT);
  EXPECT_EQ(VRQTest::FakeVisualStyles::state, VRQ::UI::PBS_DEFAULTED);
  EXPECT_EQ(VRQTest::pixelOf(button, 50, 2), RGB(255, 0, 255));
  bool focusShown = false;
  for (int x = 4; x < 96; ++x) focusShown = focusShown || VRQTest::pixelOf(button, x, 4) != RGB(255, 0, 255);
  EXPECT_TRUE(focusShown);
  for (int x = 4; x < 96; ++x) EXPECT_EQ(VRQTest::pixelOf(button, x, 3), RGB(255, 0, 255)) << x;

  button.setCheck(true);
  customDraw(CDIS_HOT);
  EXPECT_EQ(VRQTest::FakeVisualStyles::state, VRQ::UI::PBS_PRESSED);
}

}  // namespace
}  // namespace skinbuttonpainttest
