/*
 * Exercises a collapsible section inside a real container and owner window: its bar geometry, hit
 * testing, painting, mouse handling and re-skinning. The bar lies in the non-client area, so the
 * tests move between window coordinates, where the bar starts at y = 0, and client coordinates,
 * where it has negative y. A completed click changes the section's collapsed state, after which
 * the container lays the section out flat and notifies the owner.
 */
#include <gtest/gtest.h>
#include <win/testing.h>

#include "ContainerTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinCollapsible.h"
#include "Controls/SkinContainer.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::SkinCollapsible;
using VRQTest::pump;

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A section in a container, placed at (0, 0) with a client width of 200.
struct SkinCollapsibleTest : ::testing::Test {
  containertest::OwnerWindow owner{400, 300};
  VRQ::UI::SkinContainer container;
  SkinCollapsible section;

  SkinCollapsibleTest() {
    containertest::createContainer(container, &owner, 4400, 400, 300);
    section.create(&container, 4401);
    container.setLayoutProperty(L"location", L"0,0", 4401);
    container.setLayoutProperty(L"size", L"200,100", 4401);
    pump();
  }
  ~SkinCollapsibleTest() override {
    // The child window goes before its parent; destroying the container first would take the
    // section's window with it.
    section.DestroyWindow();
    container.DestroyWindow();
  }
  // 15 is the default bar height, so window point (188, 7) on the button becomes client point
  // (188, -8).
  POINT barPoint(int x, int y) { return POINT{x, y - 15}; }  // window to client coordinates
  COLORREF windowPixel(int x, int y) {
    CWindowDC dc(&section);
    return dc.GetPixel(x, y);
  }
  LRESULT hitTest(int x, int y) {
    CRect window;
    section.GetWindowRect(&window);
    return section.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  }
};

TEST_F(SkinCollapsibleTest, TheBarSitsAboveTheClientAreaWithItsButtonAtTheRight) {
  // In a bar 200 wide and 15 high the 18 x 10 button keeps 2 pixels from the right: 200 - 2 - 18 =
  // 180, and (15 - 10) / 2 gives top 2. The groove ends 2 pixels before the button.
  EXPECT_TRUE(sameRect(RECT{180, 2, 198, 12}, section.getButtonRect()));
  EXPECT_TRUE(sameRect(RECT{2, 5, 178, 9}, section.getGrooveRect()));
  EXPECT_EQ(0, section.getClientRectInWindow().left);
  EXPECT_EQ(15, section.getClientRectInWindow().top);
  CRect client;
  section.GetClientRect(&client);
  EXPECT_EQ(200, client.Width());
  EXPECT_EQ(85, client.Height());

  EXPECT_EQ(HTMINBUTTON, hitTest(185, 5));
  EXPECT_EQ(HTCLIENT, hitTest(50, 40));
  EXPECT_EQ(HTTRANSPARENT, hitTest(50, 5));  // the bar lets the mouse through

  // A larger bar and button are laid out at once.
  section.setProperty(L"barheight", L"21");
  section.setProperty(L"barbuttonsize", L"12,12");
  // Now 200 - 2 - 12 = 186 and (21 - 12) / 2 = 4; integer division drops the odd pixel.
  EXPECT_TRUE(sameRect(RECT{186, 4, 198, 16}, section.getButtonRect()));
  EXPECT_EQ(21, section.getClientRectInWindow().top);
}

TEST_F(SkinCollapsibleTest, TheBarShowsItsColourAndTheTextOnlyAtTheNextPaint) {
  section.setProperty(L"barcolor", L"32,48,96");
  section.SendMessage(WM_NCPAINT, 1, 0);
  EXPECT_EQ(RGB(32, 48, 96), windowPixel(60, 2));
  section.setProperty(L"text", L"Participants");
  EXPECT_EQ(L"Participants", section.getText());
  std::wstring value = L"x";
  section.getProperty(L"text", value);
  // The caption can be read through getText(), while getProperty overwrites the caller's value
  // with an empty string.
  EXPECT_EQ(L"", value);
}

TEST_F(SkinCollapsibleTest, AClickOnTheButtonCollapsesTheSectionAndTheContainerFollows) {
  VRQTest::moveMouseTo(section.m_hWnd, barPoint(188, 7));
  pump();
  EXPECT_EQ(SkinCollapsible::BUTTON_MOUSEOVER, section.getButtonState());
  EXPECT_EQ(section.m_hWnd, ::GetCapture());
  section.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(188, static_cast<WORD>(-8)));
  EXPECT_EQ(SkinCollapsible::BUTTON_PRESSED, section.getButtonState());
  section.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(188, static_cast<WORD>(-8)));
  pump();
  EXPECT_EQ(4, section.getCollapsedState());
  EXPECT_EQ(0, containertest::boundsOf(&section).Height());
  EXPECT_EQ(SkinCollapsible::BUTTON_NORMAL, section.getButtonState());
  EXPECT_EQ(nullptr, ::GetCapture());
  // The container asked its owner for a new layout.
  EXPECT_FALSE(owner.notifications(VRQ::UI::NOTIFY_SIZE_CHANGE).empty());
  // Only the owner expands it again.
  section.uncollapse();
  EXPECT_EQ(100, containertest::boundsOf(&section).Height());
}

TEST_F(SkinCollapsibleTest, APressThatLeavesTheButtonBeforeTheReleaseDoesNotCollapse) {
  // Stands in for a mouse move onto the button, so the press that follows has a hovered button to
  // act on.
  section.PostMessage(SkinCollapsible::WM_BUTTON_ENTER, 0, 0);
  pump();
  section.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(188, static_cast<WORD>(-8)));
  section.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
  pump();
  EXPECT_EQ(0, section.getCollapsedState());
  EXPECT_EQ(SkinCollapsible::BUTTON_NORMAL, section.getButtonState());
}

TEST_F(SkinCollapsibleTest, WithoutAnImageTheSystemMinimiseButtonIsDrawnPushedWhilePressed) {
  // Compares the two states pixel by pixel over the button rectangle and stops at the first
  // difference, so the test does not depend on how the system draws the button.
  bool differs = false;
  for (int y = 2; y < 12 && !differs; ++y) {
    for (int x = 180; x < 198 && !differs; ++x) {
      section.setButtonState(SkinCollapsible::BUTTON_NORMAL);
      const COLORREF normal = windowPixel(x, y);
      section.setButtonState(SkinCollapsible::BUTTON_PRESSED);
      differs = normal != windowPixel(x, y);
    }
  }
  EXPECT_TRUE(differs);
}

TEST_F(SkinCollapsibleTest, ACollapsedSectionIsCollapsedAgainAfterAReSkinWithTheNewType) {
  section.collapse();
  section.resetProperties();
  section.setProperty(L"collapsetype", L"top-bottom");
  container.setLayoutProperty(L"size", L"200,80", 4401);
  section.doneSkinning();
  // The reset and the new type apply to a section that is still collapsed; doneSkinning()
  // collapses it anew, now to state 3, onto the bottom edge of its 80-pixel height, hence top =
  // 80.
  EXPECT_EQ(3, section.getCollapsedState());
  EXPECT_EQ(80, containertest::boundsOf(&section).top);
  EXPECT_EQ(0, containertest::boundsOf(&section).Height());
}

TEST_F(SkinCollapsibleTest, AButtonImageThatCannotBeLoadedIsRefused) {
  EXPECT_EQ("Could not load image file.",
            containertest::thrownMessage<VRQ::UI::InvalidPropertyValueException>(
                [&] { section.setProperty(L"image", L"/nowhere/button.png"); }));
}

}  // namespace
