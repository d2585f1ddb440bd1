/*
 * Tests a check box on a test parent in both ways it can be painted: by the system in the box's
 * colours, and by the box itself through a theme. For the themed way a test installs the fake
 * theme library first, then sends a pre-paint notification and looks at the part, state and
 * rectangle the fake recorded and at the pixels drawn. The theme state and line count rules are
 * static functions, checked without a window. The rest covers clicking, properties, bounds and
 * refused input.
 */
#include <commctrl.h>
#include <gtest/gtest.h>

#include "FakeVisualStyles.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/VisualStyles.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace skincheckboxtest {
namespace {

using VRQ::UI::SkinCheckbox;
using VRQTest::pixelOf;
using VRQTest::pump;

const int kId = 1601;
using Theme = VRQTest::FakeVisualStyles;
// The fake theme fills with this colour, so a pixel of it marks the glyph.
const COLORREF kGlyph = Theme::kColour;

struct CheckboxTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinCheckbox box;

  void SetUp() override {
    box.create(&parent, kId);
    box.setBounds(10, 10, 160, 40);
    box.setProperty(L"textfont", L"Quenby Test");
    box.setProperty(L"textsize", L"10");
    pump();
  }

  // Invalidate() only marks the area; UpdateWindow() paints it at once, so the pixel shows the
  // current properties. After customDraw() the tests use pixelOf() directly, to read what that
  // call painted.
  COLORREF at(int x, int y) {
    box.Invalidate();
    box.UpdateWindow();
    return pixelOf(box, x, y);
  }
  // Passes any item state without real pointer or focus input. The result tells who paints:
  // CDRF_DODEFAULT leaves it to the system, CDRF_SKIPDEFAULT means the box has done it.
  LRESULT customDraw(UINT itemState) { return VRQTest::sendPrePaint(box, itemState); }
  // Rows of the control holding a pixel of the colour, first and last.
  std::pair<int, int> rowsOf(COLORREF colour, int fromX) {
    // Both stay -1 when no pixel has the colour, which callers use as "not drawn".
    int first = -1, last = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = fromX; x < 160; ++x)
        if (pixelOf(box, x, y) == colour) {
          // One hit settles a row, so the scan goes on to the next; the first hit fixes the start
          // and later ones only move the end.
          if (first < 0) first = y;
          last = y;
          break;
        }
    return {first, last};
  }
};

TEST_F(CheckboxTest, IsANativeAutomaticMultiLineCheckBox) {
  EXPECT_EQ(box.GetStyle(), 0x54032003u);
  EXPECT_EQ(box.getID(), kId);
  EXPECT_FALSE(box.isChecked());
  // An automatic check box flips its own mark on a click, so the parent has only to count the
  // command.
  VRQTest::clickAt(box.m_hWnd, POINT{5, 20});
  pump();
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(parent.clicks(kId), 1);
  box.setChecked(false);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(parent.clicks(kId), 1);  // setting it reports nothing
}

TEST_F(CheckboxTest, TheSystemPaintsInTheCheckBoxsColours) {
  // This point near the top right corner is clear of the glyph, so it shows pure background.
  EXPECT_EQ(at(150, 2), GetSysColor(COLOR_BTNFACE));
  box.setProperty(L"bgcolor", L"0,0,200");
  EXPECT_EQ(box.getBackgroundColor(), RGB(0, 0, 200));
  EXPECT_EQ(at(150, 2), RGB(0, 0, 200));

  box.setProperty(L"transparent", L"true");
  // Transparency wins over the colour set above, and the reset below removes both.
  EXPECT_EQ(box.getBackgroundColor(), 0xFFFFFFFFu);
  EXPECT_EQ(at(150, 2), parent.brushColour);

  box.resetProperties();
  EXPECT_EQ(box.getBackgroundColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(at(150, 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CheckboxTest, TheTextTakesTheTextColour) {
  box.SetWindowText(L"Remember me");
  box.setProperty(L"textcolor", L"200,0,0");
  bool found = false;
  box.Invalidate();
  box.UpdateWindow();
  // Starts at 16 to pass over the glyph; a single pixel in the exact colour is enough.
  for (int x = 16; x < 160 && !found; ++x)
    for (int y = 0; y < 40 && !found; ++y) found = pixelOf(box, x, y) == RGB(200, 0, 0);
  EXPECT_TRUE(found);
}

TEST(CheckboxThemeStateTest, ItemStatesMapToThemeStates) {
  struct Case {
    UINT itemState;
    bool checked;
    int expected;
  } cases[] = {
      {0, false, 1},
      {CDIS_FOCUS, false, 1},
      {CDIS_DEFAULT, false, 1},
      {CDIS_HOT, false, 2},
      {CDIS_HOT | CDIS_SELECTED, false, 3},
      {CDIS_HOT | CDIS_SELECTED, true, 7},
      {CDIS_CHECKED, false, 3},
      {CDIS_DISABLED, false, 4},
      {CDIS_GRAYED | CDIS_HOT, true, 8},
      {0, true, 5},
  };
  // Disabled or greyed goes before pressed, and pressed before hot; focus and default change
  // nothing. A checked box adds 4: greyed and hot is 4, checked 8. The mark comes from the second
  // argument alone, as CDIS_CHECKED by itself gives the pressed state 3.
  for (const Case& c : cases)
    EXPECT_EQ(SkinCheckbox::themeStateFor(c.itemState, c.checked), c.expected) << c.itemState << " " << c.checked;
}

TEST(CheckboxLineCountTest, WrappedWidthAndLineFeedsDecide) {
  // The width is divided rounding up: 250 in 100 takes 3 lines, and exactly 100 still takes 1.
  EXPECT_EQ(SkinCheckbox::lineCount(250, 100, 0), 3);
  EXPECT_EQ(SkinCheckbox::lineCount(100, 100, 0), 1);
  EXPECT_EQ(SkinCheckbox::lineCount(60, 100, 1), 2);
  // With no width to wrap in, the answer is one line and nothing is divided by zero.
  EXPECT_EQ(SkinCheckbox::lineCount(250, 0, 0), 1);
  // The larger count wins, not the sum: 3 lines by width against 4 line feeds + 1 = 5.
  EXPECT_EQ(SkinCheckbox::lineCount(250, 100, 4), 5);
}

TEST_F(CheckboxTest, WithoutVisualStylesTheSystemPaints) { EXPECT_EQ(customDraw(0), CDRF_DODEFAULT); }

TEST_F(CheckboxTest, WithoutTextTheThemedCheckBoxIsAGlyphThirteenWide) {
  // Has to be installed before the notification, or the system would be left to paint.
  VRQ::UI::VisualStyles::setLibraryForTesting(&Theme::library);
  EXPECT_EQ(customDraw(0), CDRF_SKIPDEFAULT);
  EXPECT_EQ(Theme::part, VRQ::UI::BP_CHECKBOX);
  EXPECT_EQ(Theme::state, VRQ::UI::CBS_UNCHECKEDNORMAL);
  EXPECT_EQ(Theme::drawn.right - Theme::drawn.left, 13);
  // The glyph fills columns 0 to 12 and the background begins at 13; row 20 is the middle of the
  // 40 high box.
  EXPECT_EQ(pixelOf(box, 12, 20), kGlyph);
  EXPECT_EQ(pixelOf(box, 13, 20), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CheckboxTest, ThemedTextLinesAreCentredAsABlock) {
  VRQ::UI::VisualStyles::setLibraryForTesting(&Theme::library);
  box.setProperty(L"textcolor", L"200,0,0");
  box.SetWindowText(L"One\nTwo");
  customDraw(0);
  // The test font: glyphs ten pixels high, so two lines fill rows 10 to 29.
  EXPECT_EQ(Theme::drawn.right - Theme::drawn.left, 10);
  // Centred in 40 rows, the block starts at (40 - 20) / 2 = 10: the first line takes rows 10 to
  // 19, the second 20 to 29. Starting at column 13 keeps the glyph out.
  const auto rows = rowsOf(RGB(200, 0, 0), 13);
  EXPECT_GE(rows.first, 10);
  EXPECT_LE(rows.second, 29);
  EXPECT_GE(rows.second, 20);  // the second line is drawn
}

TEST_F(CheckboxTest, ADisabledCheckedBoxGreysItsText) {
  VRQ::UI::VisualStyles::setLibraryForTesting(&Theme::library);
  box.setProperty(L"textcolor", L"200,0,0");
  box.SetWindowText(L"Remember me");
  box.setChecked(true);
  // Only the notification says disabled; the window stays enabled. The box joins that with its own
  // check mark to get the checked disabled state.
  customDraw(CDIS_DISABLED);
  EXPECT_EQ(Theme::state, VRQ::UI::CBS_CHECKEDDISABLED);
  // No pixel is left in the text colour; the system's grey has taken its place.
  EXPECT_EQ(rowsOf(RGB(200, 0, 0), 13).first, -1);
  EXPECT_NE(rowsOf(GetSysColor(COLOR_GRAYTEXT), 13).first, -1);
}

TEST_F(CheckboxTest, ATransparentThemedBoxFillsWithTheParentsStaticBrush) {
  VRQ::UI::VisualStyles::setLibraryForTesting(&Theme::library);
  box.setProperty(L"transparent", L"true");
  customDraw(0);
  EXPECT_EQ(pixelOf(box, 150, 2), parent.brushColour);
}

TEST_F(CheckboxTest, PropertiesAndBoundsRefuseWhatTheyCannotTake) {
  std::wstring value = L"as it was";
  box.setProperty(L"tooltip", L"A tip");
  // The tooltip was set, but it cannot be read back: the call leaves the caller's string untouched
  // and does not throw.
  box.getProperty(L"tooltip", value);
  EXPECT_EQ(value, L"as it was");

  VRQTest::ScopedCapture capture;
  // One negative dimension is enough to be refused, even with a valid width.
  EXPECT_THROW(box.setBounds(0, 0, 5, -2), VRQ::UI::InvalidBoundsException);
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidBoundsException(\"Invalid SkinCheckbox bounds.\") :  width=5 height=-2"));
  EXPECT_THROW(box.setLayoutProperty(L"size", L"1,1", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(box.setProperty(L"bgcolor", L"blue"), VRQ::UI::InvalidPropertyValueException);
  // The push button knows this property; the check box does not, so the name is refused before the
  // value matters.
  EXPECT_THROW(box.setProperty(L"image", L"x.png"), VRQ::UI::InvalidPropertyNameException);

  SkinCheckbox orphan;
  EXPECT_THROW(orphan.create(nullptr, 42), VRQ::UI::CreateSkinCheckboxException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinCheckboxException(\"Error creating SkinCheckbox.\") :  checkboxID: 42"));
}

}  // namespace
}  // namespace skincheckboxtest
