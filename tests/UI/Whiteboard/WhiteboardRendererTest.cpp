// The GDI renderer in pixels, and the text entry dialog.

#include "UI/Whiteboard/WhiteboardRenderer.h"

#include <afxwin.h>
#include <controls/Controls.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>

#include "UI/Whiteboard/WhiteboardTextEntryDialog.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::WhiteboardRenderer;

const COLORREF kWhite = RGB(255, 255, 255);
// The renderer takes colours as ARGB in an int, unlike the COLORREF above; the cast is needed
// because the opaque alpha byte sets the sign bit.
const int kRed = static_cast<int>(0xFFFF0000u);
const int kBlue = static_cast<int>(0xFF0000FFu);

// A white 100 by 100 picture to draw on.
class Canvas {
 public:
  Canvas() {
    HDC screen = ::GetDC(nullptr);
    memory_ = ::CreateCompatibleDC(screen);
    // Made from the screen's context, not from memory_: a new memory context holds a one-pixel
    // monochrome bitmap, and a bitmap compatible with that would have no colours.
    bitmap_ = ::CreateCompatibleBitmap(screen, 100, 100);
    ::ReleaseDC(nullptr, screen);
    // Kept so the destructor can select it back, as a bitmap should not be deleted while a context
    // still holds it.
    old_ = ::SelectObject(memory_, bitmap_);
    dc_.Attach(memory_);
    // A new bitmap's contents are not defined, so the white that the tests compare against has to
    // be painted.
    dc_.FillSolidRect(0, 0, 100, 100, kWhite);
    LOGFONTW logFont = {};
    logFont.lfHeight = 12;
    wcscpy(logFont.lfFaceName, gdi::kTestFontFace);
    font_.CreateFontIndirect(&logFont);
  }
  ~Canvas() {
    // Gives the handle back first; otherwise dc_ would delete the context a second time in its own
    // destructor.
    dc_.Detach();
    ::SelectObject(memory_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(memory_);
  }
  COLORREF at(int x, int y) const { return ::GetPixel(memory_, x, y); }
  // The renderer is handed pointers to this canvas's members, so the canvas has to outlive it.
  WhiteboardRenderer renderer() { return WhiteboardRenderer(&dc_, &font_); }
  CDC& dc() { return dc_; }

 private:
  HDC memory_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  CDC dc_;
  CFont font_;
};

TEST(WhiteboardRenderer, ArgbColoursBecomeGdiColours) {
  EXPECT_EQ(static_cast<COLORREF>(0x0000FF), WhiteboardRenderer::toColorRef(kRed));
  // Alpha 7F is dropped and the other bytes change places: red 20, green 40, blue 80 become
  // 0x804020, with blue on top.
  EXPECT_EQ(static_cast<COLORREF>(0x804020), WhiteboardRenderer::toColorRef(static_cast<int>(0x7F204080u)));
}

// Each shape has its own area of the canvas, so one picture serves all the checks and no shape can
// hide another's mistake.
TEST(WhiteboardRenderer, ShapesLandOnTheirPixels) {
  Canvas canvas;
  WhiteboardRenderer renderer = canvas.renderer();
  renderer.drawRect(10, 10, 30, 20, 1, kRed, false);
  // The last argument true leaves the rectangle hollow; with false, as above, it is filled.
  renderer.drawRect(40, 10, 60, 20, 1, kBlue, true);
  renderer.drawLine(0, 50, 99, 50, 3, kBlue);
  renderer.drawHandle(80, 80);
  // One point as an x, y pair; the count passed below is in points, not in array elements.
  const int dot[] = {20, 80};
  renderer.drawPolygon(dot, 1, 3, kRed, true);

  EXPECT_EQ(RGB(255, 0, 0), canvas.at(15, 15));   // filled
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(29, 19));   // up to, not including, the far corner
  EXPECT_EQ(kWhite, canvas.at(30, 15));
  EXPECT_EQ(RGB(0, 0, 255), canvas.at(40, 15));   // the outline's left side
  EXPECT_EQ(kWhite, canvas.at(50, 15));           // hollow inside
  // Width 3 centred on y = 50 covers rows 49 to 51.
  EXPECT_EQ(RGB(0, 0, 255), canvas.at(50, 49));   // a pen 3 wide
  EXPECT_EQ(RGB(0, 0, 255), canvas.at(50, 51));
  EXPECT_EQ(kWhite, canvas.at(50, 54));
  // The handle is a red square of 3 by 3 pixels around its point, here 79 to 81 both ways, so x =
  // 82 is already outside.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(RGB(255, 0, 0), canvas.at(80 + dx, 80 + dy));
  EXPECT_EQ(kWhite, canvas.at(82, 80));
  // One point of pen width 3: a disc within (17, 77) and (23, 83).
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(20, 80));
  EXPECT_EQ(kWhite, canvas.at(16, 80));
  EXPECT_EQ(kWhite, canvas.at(24, 80));
}

TEST(WhiteboardRenderer, TextIsDrawnTransparentlyAndLeavesTheContextAsItWas) {
  Canvas canvas;
  // Green instead of white, so that a text background painted in the default white would show.
  canvas.dc().FillSolidRect(0, 0, 100, 100, RGB(0, 255, 0));
  const COLORREF textBefore = canvas.dc().GetTextColor();
  const int modeBefore = canvas.dc().GetBkMode();
  // The renderer is a temporary and is gone at the end of this statement, so the checks below see
  // the context after both drawing and destruction.
  canvas.renderer().drawText(10, 10, L"AB", kRed);
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(12, 14));  // the test font's block
  EXPECT_EQ(RGB(0, 255, 0), canvas.at(30, 14));  // beyond the two characters the background shows
  EXPECT_EQ(textBefore, canvas.dc().GetTextColor());
  EXPECT_EQ(modeBefore, canvas.dc().GetBkMode());
}

class TextEntryTest : public testing::Test {
 protected:
  // The dialog's child controls need their window classes registered before it is created.
  void SetUp() override { controls::registerClasses(); }
};

TEST_F(TextEntryTest, OkHandsOverAtMostFiftyCharactersAndCancelNothing) {
  struct Case {
    int button;
    std::wstring typed;
    std::wstring expected;
  } cases[] = {{VRQ::UI::WhiteboardTextEntryDialog::OK_ID, L"Hello", L"Hello"},
               {VRQ::UI::WhiteboardTextEntryDialog::OK_ID, std::wstring(60, L'x'), std::wstring(50, L'x')},
               {VRQ::UI::WhiteboardTextEntryDialog::CANCEL_ID, L"Hello", L""}};
  for (const Case& c : cases) {
    VRQ::UI::WhiteboardTextEntryDialog dialog(nullptr);
    dialog.editField().SetFocus();
    // Typed one character at a time, because an edit field's length limit applies to typing and
    // not to text set by the program. Of 60 characters, the last 10 are refused.
    for (wchar_t ch : c.typed) dialog.editField().SendMessage(WM_CHAR, ch, 0);
    const int button = c.button;
    // Pressed once the dialog runs modally.
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    EXPECT_EQ(button, dialog.showModal());
    // After Cancel the text is empty although Hello was typed, so the result is not simply what
    // the field holds.
    EXPECT_EQ(c.expected, dialog.getText());
  }
}

TEST_F(TextEntryTest, OpensWithItsCornerAtTheMouse) {
  ::SetCursorPos(123, 77);
  VRQ::UI::WhiteboardTextEntryDialog dialog(nullptr);
  RECT shown = {};
  // The rectangle is read inside the modal loop, when the dialog has been placed and still exists;
  // ending the loop then lets showModal return.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    ::GetWindowRect(dialog.GetSafeHwnd(), &shown);
    loop.end(VRQ::UI::WhiteboardTextEntryDialog::CANCEL_ID);
  });
  dialog.showModal();
  EXPECT_EQ(123, shown.left);
  EXPECT_EQ(77, shown.top);
  // With the corner at (123, 77), a size of 200 by 90 puts the far corner at (323, 167).
  EXPECT_EQ(200, shown.right - shown.left);
  EXPECT_EQ(90, shown.bottom - shown.top);
}

}  // namespace
