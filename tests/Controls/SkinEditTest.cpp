#include <gtest/gtest.h>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinEdit.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace skinedittest {
namespace {

using VRQ::UI::SkinEdit;
using VRQTest::pump;

const int kId = 1401;
const COLORREF kTipColour = RGB(200, 0, 0);

struct SkinEditTest : ::testing::Test {
  VRQTest::ScratchFolder scratch;
  VRQTest::ComponentParent parent;
  CWnd other;  // somewhere else for the focus to go
  SkinEdit edit;

  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        scratch.write("texts.properties", "SEARCH_HINT=Search contacts\n"));
    edit.create(&parent, kId);
    edit.setBounds(10, 10, 180, 24);
    edit.setProperty(L"textfont", L"Quenby Test");
    edit.setProperty(L"textsize", L"10");
    other.Create(L"BUTTON", L"other", WS_CHILD | WS_VISIBLE, CRect(10, 50, 60, 70), &parent, 9);
    pump();
  }
  void TearDown() override {
    edit.DestroyWindow();
  }

  // Pixels of the cue text's colour in the field, after a full repaint.
  int tipPixels() {
    edit.Invalidate();
    return shownTipPixels();
  }
  // The same after the repaints the field asks for itself.
  int shownTipPixels() {
    pump();
    edit.UpdateWindow();
    int count = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 176; ++x)
        if (VRQTest::pixelOf(edit, x, y) == kTipColour) ++count;
    return count;
  }
  // The leftmost column holding a pixel of the cue text's colour, or -1.
  int tipLeft() {
    edit.Invalidate();
    edit.UpdateWindow();
    for (int x = 0; x < 176; ++x)
      for (int y = 0; y < 20; ++y)
        if (VRQTest::pixelOf(edit, x, y) == kTipColour) return x;
    return -1;
  }
};

TEST_F(SkinEditTest, IsASunkenSingleLineFieldThatResetsItsCue) {
  EXPECT_EQ(edit.GetStyle() & 0xFFFF0000u, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP));
  EXPECT_TRUE(edit.GetStyle() & ES_AUTOHSCROLL);
  EXPECT_TRUE(edit.GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_EQ(edit.getID(), kId);
  EXPECT_EQ(edit.getBackgroundColor(), GetSysColor(COLOR_WINDOW));

  edit.setProperty(L"tiptext", L"SEARCH_HINT");
  edit.setProperty(L"tiptextcolor", L"1,2,3");
  EXPECT_EQ(edit.getTipText(), L"Search contacts");
  EXPECT_EQ(edit.getTipTextColor(), RGB(1, 2, 3));
  edit.resetProperties();
  EXPECT_EQ(edit.getTipText(), L"");
  EXPECT_EQ(edit.getTipTextColor(), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(SkinEditTest, TheCueShowsOnlyWhileTheFieldIsEmptyAndUnfocused) {
  edit.setProperty(L"tiptext", L"SEARCH_HINT");
  edit.setProperty(L"tiptextcolor", L"200,0,0");
  other.SetFocus();
  EXPECT_GT(tipPixels(), 0);

  edit.SetFocus();
  EXPECT_EQ(shownTipPixels(), 0);

  edit.SetWindowText(L"abc");
  other.SetFocus();
  EXPECT_EQ(shownTipPixels(), 0);

  edit.SetWindowText(L"");
  EXPECT_GT(shownTipPixels(), 0);
  edit.SetFocus();
  EXPECT_EQ(shownTipPixels(), 0);
  other.SetFocus();
  EXPECT_GT(shownTipPixels(), 0);
}

TEST_F(SkinEditTest, WithoutACueTextNothingIsDrawnOverTheEmptyField) {
  edit.setProperty(L"tiptextcolor", L"200,0,0");
  other.SetFocus();
  EXPECT_EQ(tipPixels(), 0);
}

TEST_F(SkinEditTest, AKeyWithoutATextShowsTheKeyItselfOnOneLineCutAtTheEdge) {
  edit.setProperty(L"tiptext", L"NO_SUCH_KEY_BUT_A_VERY_LONG_ONE_THAT_DOES_NOT_FIT");
  EXPECT_EQ(edit.getTipText(), L"NO_SUCH_KEY_BUT_A_VERY_LONG_ONE_THAT_DOES_NOT_FIT");
  edit.setProperty(L"tiptextcolor", L"200,0,0");
  other.SetFocus();
  EXPECT_EQ(tipLeft(), 1);  // one pixel in from the client edge
  // A single line: nothing of the cue below the first text line.
  edit.UpdateWindow();
  for (int x = 0; x < 176; ++x) EXPECT_NE(VRQTest::pixelOf(edit, x, 15), kTipColour) << x;
}

TEST_F(SkinEditTest, CueStylesApplyToTheFieldsOwnFont) {
  edit.setProperty(L"tiptext", L"SEARCH_HINT");
  edit.setProperty(L"tiptextcolor", L"200,0,0");
  other.SetFocus();
  const int plain = tipPixels();
  edit.setProperty(L"tiptextstyle", L"underline");
  EXPECT_GT(tipPixels(), plain);
  edit.resetProperties();
  edit.setProperty(L"textfont", L"Quenby Test");
  edit.setProperty(L"textsize", L"10");
  edit.setProperty(L"tiptext", L"SEARCH_HINT");
  edit.setProperty(L"tiptextcolor", L"200,0,0");
  EXPECT_EQ(tipPixels(), plain);
}

TEST_F(SkinEditTest, BadUseFailsAsAControlDoes) {
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(edit.setBounds(0, 0, -1, 10), VRQ::UI::InvalidBoundsException);
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidBoundsException(\"Invalid SkinEdit bounds.\") : width=-1 height=10"));
  EXPECT_THROW(edit.setLayoutProperty(L"location", L"0,0", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(edit.setProperty(L"tiptextcolor", L"red"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_THROW(edit.setProperty(L"nosuchproperty", L"1"), VRQ::UI::InvalidPropertyNameException);

  edit.changeStyle(0, ES_PASSWORD);
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"IsWindow(m_hWnd) == FALSE  OS ERROR"));
  EXPECT_TRUE(edit.getStyle() & ES_PASSWORD);

  SkinEdit orphan;
  try {
    orphan.create(nullptr, 5);
    FAIL() << "created without a parent";
  } catch (const VRQ::UI::CreateSkinEditException& e) {
    EXPECT_STREQ(e.what(), "Error creating SkinEdit.");
  }
}

}  // namespace
}  // namespace skinedittest
