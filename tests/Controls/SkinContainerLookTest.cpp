/*
 * Checks how SkinContainer looks, scrolls and answers messages, using real windows: an owner
 * window holds the container under test, which in turn holds a nested container or fake child
 * components. Most tests set properties and layout entries by name, call doneSkinning or
 * updateLayout where the look or layout must take effect, and then read back a painted pixel, the
 * window style, the scroll bar state or a child's bounds. Others send window messages straight to
 * the container and check whether it answers them itself or passes them to the owner, which
 * records what reaches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <commctrl.h>
#include <gdi/ImageCodec.h>

#include "ContainerTestWindows.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/ContainerScrollBar.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

using containertest::boundsOf;
using containertest::FakeComponent;
using containertest::OwnerWindow;
using containertest::thrownMessage;
using VRQ::UI::SkinContainer;

namespace {

// What the window shows at a point of its client area, once painted.
COLORREF pixelOf(CWnd* window, int x, int y) {
  // Messages still waiting are handled first, since they could change the look or layout.
  // RDW_UPDATENOW then paints before RedrawWindow returns, so GetPixel reads the finished picture
  // and not a stale one.
  VRQTest::pumpUntilIdle();
  window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  CClientDC dc(window);
  return dc.GetPixel(x, y);
}

// Each test gets a fresh owner and outer container. The nested box exists as an object from the
// start but has no window until inner() is called.
class SkinContainerLookTest : public ::testing::Test {
 protected:
  // The last two arguments are the width and height of the container. Later tests rely on them:
  // the scroll pages are 200 across and 100 down, and the vertical gradient is spread over 100
  // rows.
  void SetUp() override {
    containertest::createContainer(outer, &owner, 100, 200, 100);
  }

  // A container of `width` x `height` inside `outer`, at (10, 10).
  SkinContainer& inner(int width = 40, int height = 20) {
    // The id 7 ties the window to its layout entry in `outer`, so create, location and size must
    // all use the same one. There is a single innerBox, so call this at most once in a test.
    innerBox.create(&outer, 7);
    outer.setLayoutProperty(L"location", L"10,10", 7);
    outer.setLayoutProperty(L"size", std::to_wstring(width) + L"," + std::to_wstring(height), 7);
    return innerBox;
  }

  // The order of these members matters: they are destroyed in reverse, so the nested box goes
  // before its parent container and the container before its owner.
  OwnerWindow owner;
  SkinContainer outer;
  SkinContainer innerBox;
};

// ---------------------------------------------------------------- Colours

TEST_F(SkinContainerLookTest, AContainerWithoutALookOfItsOwnShowsItsParentsColour) {
  outer.setProperty(L"bgcolor", L"10,20,30");
  SkinContainer& box = inner();
  box.doneSkinning();
  outer.doneSkinning();
  EXPECT_EQ(box.getBackgroundColor(), RGB(10, 20, 30));
  EXPECT_EQ(pixelOf(&box, 5, 5), RGB(10, 20, 30));
  // The box covers x 10 to 49 and y 10 to 29 of `outer`, so (100, 80) is the container's own
  // background and not the child's.
  EXPECT_EQ(pixelOf(&outer, 100, 80), RGB(10, 20, 30));
}

// Some properties count as a look of its own and stop the box from taking its parent's colour. It
// then falls back to the system's button face colour. A line size or a border set to false does
// not count, so those two cases still show 10,20,30.
TEST_F(SkinContainerLookTest, ALookOfItsOwnKeepsTheDefaultColour) {
  outer.setProperty(L"bgcolor", L"10,20,30");
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    COLORREF shown;
  } cases[] = {
      {L"border", L"true", face},          {L"hscroll", L"true", face},
      {L"vscrollsize", L"100", face},      {L"gradienttop", L"1,1,1", face},
      {L"hscrolllinesize", L"5", RGB(10, 20, 30)}, {L"border", L"false", RGB(10, 20, 30)},
  };
  // Every case gets its own id and thus its own layout entry in the shared `outer`. The id is
  // raised only in the last call that uses it, so create, location and size agree.
  int id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinContainer box;
    box.create(&outer, id);
    outer.setLayoutProperty(L"location", L"10,10", id);
    outer.setLayoutProperty(L"size", L"40,20", id++);
    box.setProperty(c.name, c.value);
    box.doneSkinning();
    EXPECT_EQ(box.getBackgroundColor(), c.shown);
    // The gradienttop case expects the plain face colour here as well: one end colour without a
    // style paints no gradient.
    EXPECT_EQ(pixelOf(&box, 2, 2), c.shown);
  }
}

// A channel above 255 is neither refused nor clamped. 256 is 0x100, whose low byte is 0, so the
// red channel ends up as 0 and the result is black.
TEST_F(SkinContainerLookTest, OnlyTheLowByteOfEachChannelCounts) {
  outer.setProperty(L"bgcolor", L"256,0,0");
  outer.doneSkinning();
  EXPECT_EQ(outer.getBackgroundColor(), RGB(0, 0, 0));
  EXPECT_EQ(pixelOf(&outer, 50, 50), RGB(0, 0, 0));
  // A colour set through the method shows at the next paint, with no further doneSkinning.
  outer.setBackgroundColor(RGB(1, 2, 3));
  EXPECT_EQ(pixelOf(&outer, 50, 50), RGB(1, 2, 3));
}

// The colour of a row is top + (bottom - top) * row / height, so the end colour itself is never
// reached. With 2 rows, row 1 gives 255 * 1 / 2 = 127 and not 255.
TEST_F(SkinContainerLookTest, GradientsFadeRowByRowOrColumnByColumn) {
  SkinContainer& box = inner(4, 2);
  box.setProperty(L"gradienttop", L"0,0,0");
  box.setProperty(L"gradientbottom", L"255,255,255");
  box.setProperty(L"gradientstyle", L"vertical");
  box.doneSkinning();
  EXPECT_EQ(pixelOf(&box, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(pixelOf(&box, 3, 1), RGB(127, 127, 127));

  // The same box is given a second look, so doneSkinning has to replace the background built for
  // the first one.
  box.setProperty(L"gradienttop", L"200,0,100");
  box.setProperty(L"gradientbottom", L"0,200,100");
  box.setProperty(L"gradientstyle", L"horizontal");
  box.doneSkinning();
  // Red falls by 200 / 4 = 50 for each column and green rises by the same, while blue has equal
  // ends and stays at 100. Both rows are checked, because a horizontal gradient must not vary
  // downwards.
  const COLORREF columns[] = {RGB(200, 0, 100), RGB(150, 50, 100), RGB(100, 100, 100), RGB(50, 150, 100)};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(pixelOf(&box, x, 0), columns[x]) << x;
    EXPECT_EQ(pixelOf(&box, x, 1), columns[x]) << x;
  }
}

// Style names are case-sensitive, so "Vertical" is refused. The refusal also drops the style set
// just before it: with "vertical" still in force row 1 would be 127,127,127, but the plain
// background shows.
TEST_F(SkinContainerLookTest, AnUnknownGradientStyleLeavesNoGradient) {
  SkinContainer& box = inner(4, 2);
  box.setProperty(L"bgcolor", L"9,9,9");
  box.setProperty(L"gradienttop", L"0,0,0");
  box.setProperty(L"gradientbottom", L"255,255,255");
  box.setProperty(L"gradientstyle", L"vertical");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>(
                [&] { box.setProperty(L"gradientstyle", L"Vertical"); }),
            "Gradient style value not supported.");
  box.doneSkinning();
  EXPECT_EQ(pixelOf(&box, 0, 1), RGB(9, 9, 9));
}

// An unknown name and a bad value throw different exception types, so a caller can tell them
// apart. An image that cannot be loaded counts as a bad value, not as a separate kind of error.
TEST_F(SkinContainerLookTest, LookPropertiesRefuseWhatTheyDoNotKnow) {
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyNameException>([&] { outer.setProperty(L"colour", L"1,2,3"); }),
            "Could not parse property name properly");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>(
                [&] { outer.setProperty(L"image", L"/no/such/picture.png"); }),
            "Could not load image file.");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>([&] { outer.setProperty(L"border", L"yes"); }),
            "Unable to parse property value");
}

// The style bit follows the property at once in both directions, with no doneSkinning in between.
TEST_F(SkinContainerLookTest, ABorderIsTheClientEdge) {
  outer.setProperty(L"border", L"true");
  EXPECT_TRUE(outer.GetExStyle() & WS_EX_CLIENTEDGE);
  outer.setProperty(L"border", L"false");
  EXPECT_FALSE(outer.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(SkinContainerLookTest, ResettingTheLookReturnsToTheDefaultsAndDropsTheLayout) {
  owner.received.clear();
  SkinContainer& box = inner();
  // The child is a local, so it is destroyed before the containers of the fixture.
  FakeComponent child(&box, 8);
  box.setLayoutProperty(L"size", L"5,5", 8);
  box.setProperty(L"bgcolor", L"1,2,3");
  box.setProperty(L"border", L"true");
  box.setProperty(L"vscrollsize", L"300");
  box.setInitialWidth(40);
  box.resetProperties();
  // With its own colour and border gone, the box has no look of its own and shows its parent's
  // colour again.
  EXPECT_EQ(box.getBackgroundColor(), outer.getBackgroundColor());
  EXPECT_FALSE(box.GetExStyle() & WS_EX_CLIENTEDGE);
  // -1 is the value for no initial width.
  EXPECT_EQ(box.getInitialWidth(), -1);
  // The reset removes the layout entries of the children too, so a skin loaded afterwards has to
  // give them again.
  EXPECT_EQ(box.getComponentInfo(8), nullptr);
  EXPECT_EQ(boundsOf(&child).right, 0);
  SCROLLINFO info = {};
  // GetScrollInfo needs cbSize and fMask filled in beforehand; without them it fails and nMax
  // would stay 0 from the initialiser, whatever the bar holds.
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(box.m_hWnd, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 0);
}

// ---------------------------------------------------------------- Images, children and regions

// A 6 x 4 picture: magenta with a 2 x 2 blue block at (2, 1).
std::wstring writePicture(const VRQTest::ScratchFolder& folder) {
  gdi::DecodedImage image;
  image.width = 6;
  image.height = 4;
  // Pixels are stored row by row as 0xAARRGGBB, 6 * 4 = 24 of them. The loop below turns the
  // indices 8, 9, 14 and 15 blue.
  image.pixels.assign(24, 0xFFFF00FF);
  for (int y = 1; y < 3; ++y) {
    for (int x = 2; x < 4; ++x) image.pixels[y * 6 + x] = 0xFF0000FF;
  }
  std::vector<std::uint8_t> png;
  // EXPECT is used because the ASSERT macros return without a value, which a function returning a
  // string cannot do.
  EXPECT_TRUE(gdi::encodePng(image, false, png));
  // The string is built from a range because PNG data holds zero bytes, which would cut a C string
  // short.
  const std::string path = folder.write("picture.png", std::string(png.begin(), png.end()));
  return std::wstring(path.begin(), path.end());
}

// createRegion leaves out the pixels of the key colour. It works on the painted background, so the
// image has to be set and doneSkinning called first.
TEST_F(SkinContainerLookTest, TheRegionOfAColourKeyHoldsEveryOtherPixel) {
  VRQTest::ScratchFolder folder;
  SkinContainer& box = inner(6, 4);
  box.setProperty(L"image", writePicture(folder));
  box.setProperty(L"imagealignment", L"top,left");
  box.doneSkinning();
  EXPECT_EQ(pixelOf(&box, 2, 1), RGB(0, 0, 255));
  EXPECT_EQ(pixelOf(&box, 0, 0), RGB(255, 0, 255));
  HRGN region = box.createRegion(RGB(255, 0, 255));
  ASSERT_NE(region, nullptr);
  RECT box2 = {};
  // SIMPLEREGION means one rectangle, as the blue block should be. Right and bottom are exclusive:
  // 2 + 2 = 4 and 1 + 2 = 3.
  EXPECT_EQ(GetRgnBox(region, &box2), SIMPLEREGION);
  EXPECT_EQ(box2.left, 2);
  EXPECT_EQ(box2.top, 1);
  EXPECT_EQ(box2.right, 4);
  EXPECT_EQ(box2.bottom, 3);
  // The region belongs to the caller, who has to delete it before the variable is used for the
  // next one.
  DeleteObject(region);

  // All key colour: nothing is left.
  region = box.createRegion(RGB(0, 0, 255));
  // With blue as the key the same picture gives the opposite region: the magenta corner is inside
  // and the block at (2, 1) is a hole.
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 2, 1));
  DeleteObject(region);
  box.resetProperties();
  box.setProperty(L"bgcolor", L"255,0,255");
  box.doneSkinning();
  region = box.createRegion(RGB(255, 0, 255));
  RECT none = {};
  // When every pixel has the key colour the result is still a region, only an empty one. A null
  // handle would make GetRgnBox return ERROR instead of NULLREGION.
  EXPECT_EQ(GetRgnBox(region, &none), NULLREGION);
  DeleteObject(region);
}

TEST_F(SkinContainerLookTest, CompositeChildrenArePaintedIntoTheBackground) {
  outer.setProperty(L"bgcolor", L"255,0,255");
  FakeComponent lower(&outer, 1);
  FakeComponent upper(&outer, 2);
  // Composite components hide their own windows and live in the background.
  for (FakeComponent* c : {&lower, &upper}) {
    c->composite = true;
    c->ShowWindow(SW_HIDE);
  }
  lower.compositeColour = RGB(0, 255, 0);
  upper.compositeColour = RGB(0, 0, 255);
  // The children overlap on purpose: the first covers x 10 to 29, the second x 20 to 39, both y 10
  // to 19. Together they give the region bounds 10 and 40 checked below.
  outer.setLayoutProperty(L"location", L"10,10", 1);
  outer.setLayoutProperty(L"size", L"20,10", 1);
  outer.setLayoutProperty(L"location", L"20,10", 2);
  outer.setLayoutProperty(L"size", L"20,10", 2);
  outer.doneSkinning();
  EXPECT_TRUE(outer.hasCompositeChildren());
  HRGN region = outer.createRegion(RGB(255, 0, 255));
  RECT bounds = {};
  GetRgnBox(region, &bounds);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.right, 40);
  DeleteObject(region);
  EXPECT_EQ(pixelOf(&outer, 12, 12), RGB(0, 255, 0));
  EXPECT_EQ(pixelOf(&outer, 35, 12), RGB(0, 0, 255));
  EXPECT_EQ(pixelOf(&outer, 45, 12), RGB(255, 0, 255));
  // Where they overlap, the one higher in the z-order shows.
  FakeComponent* top = outer.GetWindow(GW_CHILD)->m_hWnd == lower.m_hWnd ? &lower : &upper;
  // x = 25 lies in the overlap. GW_CHILD yields the child at the top of the z-order, so the test
  // does not depend on which of the two that is.
  EXPECT_EQ(pixelOf(&outer, 25, 12), top->compositeColour);

  // A composite child that changed asks for the background again.
  upper.compositeColour = RGB(0, 128, 0);
  VRQ::UI::notifyHeader changed;
  // The header names the sender by window and id. The container handles this notice itself: the
  // new colour shows without another doneSkinning, and nothing reaches the owner.
  VRQ::UI::initNotifyHeader(changed, upper.m_hWnd, 2, VRQ::UI::NOTIFY_COMPOSITE_CHANGED);
  EXPECT_EQ(::SendMessageW(outer.m_hWnd, VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&changed), 0), 0);
  EXPECT_EQ(pixelOf(&outer, 35, 12), RGB(0, 128, 0));
  EXPECT_TRUE(owner.all(VRQ::UI::WM_VRQNOTIFY).empty());
}

TEST_F(SkinContainerLookTest, TransparentChildrenBorrowTheBackgroundLinedUpWithTheContainer) {
  outer.setProperty(L"gradienttop", L"0,0,0");
  outer.setProperty(L"gradientbottom", L"0,0,200");
  outer.setProperty(L"gradientstyle", L"vertical");
  FakeComponent clear(&outer, 1);
  // A background of -1 is no real colour and marks the child as transparent; `solid` has a colour
  // of its own and must not get the container's background.
  clear.background = static_cast<COLORREF>(-1);
  FakeComponent solid(&outer, 2);
  solid.background = RGB(9, 8, 7);
  outer.setLayoutProperty(L"location", L"10,50", 1);
  outer.setLayoutProperty(L"size", L"20,20", 1);
  outer.setLayoutProperty(L"location", L"40,50", 2);
  outer.setLayoutProperty(L"size", L"20,20", 2);
  outer.doneSkinning();
  // Row 50 of 100 and row 60: half way and 60 % of the way down.
  EXPECT_EQ(pixelOf(&clear, 3, 0), RGB(0, 0, 100));
  // The child's own row 10 is row 50 + 10 = 60 of the container, and 200 * 60 / 100 = 120. A
  // background that started again at the child's top edge would give 20 here.
  EXPECT_EQ(pixelOf(&clear, 3, 10), RGB(0, 0, 120));
  EXPECT_EQ(pixelOf(&solid, 3, 0), RGB(9, 8, 7));

  CClientDC dc(&clear);
  // Asking for the brush also sets the device context to transparent text, so that a control's
  // text does not paint a box over the borrowed background. For a child with its own colour the
  // answer is null.
  EXPECT_NE(outer.getChildBackgroundBrush(&dc, &clear), nullptr);
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(outer.getChildBackgroundBrush(&dc, &solid), nullptr);
  // This is the route by which a standard control asks its parent for a brush. It must lead to the
  // same brush as the direct call, and for `solid` to a different one.
  const LRESULT lent = ::SendMessageW(outer.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                      reinterpret_cast<LPARAM>(clear.m_hWnd));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(lent), outer.getChildBackgroundBrush(&dc, &clear));
  const LRESULT own = ::SendMessageW(outer.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                     reinterpret_cast<LPARAM>(solid.m_hWnd));
  EXPECT_NE(reinterpret_cast<HBRUSH>(own), reinterpret_cast<HBRUSH>(lent));
}

// ---------------------------------------------------------------- Scrolling

SCROLLINFO scrollInfo(CWnd* window, int bar) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window->m_hWnd, bar, &info);
  return info;
}

// A scroll size of -1 makes the range follow the children. The farthest bottom edge is 40 + 30 =
// 70, which is the vertical range; the farthest right edge is 200 + 105 = 305, and the horizontal
// range ends 5 beyond it.
TEST_F(SkinContainerLookTest, AnAutomaticScrollRangeCoversTheChildren) {
  FakeComponent first(&outer, 1);
  FakeComponent second(&outer, 2);
  outer.setLayoutProperty(L"location", L"5,10", 1);
  outer.setLayoutProperty(L"size", L"100,20", 1);
  outer.setLayoutProperty(L"location", L"200,40", 2);
  outer.setLayoutProperty(L"size", L"105,30", 2);
  outer.setProperty(L"hscrollsize", L"-1");
  outer.setProperty(L"vscrollsize", L"-1");
  outer.updateLayout();
  EXPECT_EQ(scrollInfo(&outer, SB_HORZ).nMax, 310);
  EXPECT_EQ(scrollInfo(&outer, SB_VERT).nMax, 70);
  EXPECT_EQ(scrollInfo(&outer, SB_HORZ).nPage, 200u);
  // A fixed size replaces the automatic one at once, without updateLayout, and leaves the page at
  // the client height.
  outer.setProperty(L"vscrollsize", L"500");
  EXPECT_EQ(scrollInfo(&outer, SB_VERT).nMax, 500);
  EXPECT_EQ(scrollInfo(&outer, SB_VERT).nPage, 100u);
}

TEST_F(SkinContainerLookTest, ScrollBarsShowAndHideAsTheLookSays) {
  outer.setProperty(L"vscroll", L"true");
  outer.setProperty(L"vscrollsize", L"300");
  EXPECT_TRUE(outer.GetStyle() & WS_VSCROLL);
  CRect client;
  outer.GetClientRect(&client);
  // A visible bar takes its width from the client area, so less than the full 200 is left.
  EXPECT_LT(client.Width(), 200);
  outer.setProperty(L"vscroll", L"false");
  EXPECT_FALSE(outer.GetStyle() & WS_VSCROLL);
}

// A bar given the same range, page and state again is left alone; once the
// look is reset (the bar emptied and hidden), the same look given again
// reaches the bar again.
TEST_F(SkinContainerLookTest, TheSameScrollLookGivenAgainAfterAResetShowsTheBarAgain) {
  for (int round = 0; round < 2; ++round) {
    outer.setProperty(L"vscroll", L"true");
    outer.setProperty(L"vscrollsize", L"300");
    outer.updateLayout();
    EXPECT_TRUE(outer.GetStyle() & WS_VSCROLL) << "round " << round;
    EXPECT_EQ(scrollInfo(&outer, SB_VERT).nMax, 300) << "round " << round;
    EXPECT_EQ(scrollInfo(&outer, SB_VERT).nPage, 100u) << "round " << round;
    outer.resetProperties();
    EXPECT_FALSE(outer.GetStyle() & WS_VSCROLL) << "round " << round;
    EXPECT_EQ(scrollInfo(&outer, SB_VERT).nMax, 0) << "round " << round;
  }
}

// The arguments after the position are the minimum 0, the page 40, the highest position 100, the
// line step 20 and the thumb position 42. From 95 a line down would be 115 and is held at 100;
// from 30 a page up would be -10 and is held at 0. SB_ENDSCROLL only closes a scroll and moves
// nothing.
TEST_F(SkinContainerLookTest, LineAndPageStepsStayInsideTheRange) {
  struct Case {
    UINT code;
    int position, expected;
  } cases[] = {
      {SB_LINEDOWN, 95, 100}, {SB_LINEDOWN, 50, 70}, {SB_LINEUP, 10, 0},   {SB_LINEUP, 50, 30},
      {SB_PAGEDOWN, 50, 90},  {SB_PAGEDOWN, 80, 100}, {SB_PAGEDOWN, 100, 100}, {SB_PAGEUP, 30, 0}, {SB_PAGEUP, 0, 0},
      {SB_TOP, 50, 0},        {SB_BOTTOM, 50, 100},  {SB_THUMBTRACK, 50, 42}, {SB_ENDSCROLL, 50, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::UI::ContainerScrollBar::newPosition(c.code, c.position, 0, 40, 100, 20, 42), c.expected)
        << "code " << c.code << " at " << c.position;
  }
}

TEST_F(SkinContainerLookTest, ScrollingMovesTheChildrenWithTheBar) {
  FakeComponent child(&outer, 1);
  outer.setLayoutProperty(L"location", L"10,10", 1);
  outer.setLayoutProperty(L"size", L"20,20", 1);
  // A page of 100 over a range of 0..199: the limit is 100.
  outer.setProperty(L"vscrollsize", L"199");
  outer.setProperty(L"vscrolllinesize", L"30");
  ASSERT_EQ(scrollInfo(&outer, SB_VERT).nPage, 100u);
  ::SendMessageW(outer.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // One line step moves the bar from 0 to 30, and the child shifts the other way: 10 - 30 = -20.
  EXPECT_EQ(scrollInfo(&outer, SB_VERT).nPos, 30);
  EXPECT_EQ(boundsOf(&child).top, -20);
  ::SendMessageW(outer.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 95), 0);
  ::SendMessageW(outer.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // From 95 a line step would reach 125, but the limit is 199 - 100 + 1 = 100. The child moves
  // only as far as the bar does, to 10 - 100 = -90.
  EXPECT_EQ(scrollInfo(&outer, SB_VERT).nPos, 100);
  EXPECT_EQ(boundsOf(&child).top, -90);
  // A new layout places the child by the bar's position too.
  outer.updateLayout();
  EXPECT_EQ(boundsOf(&child).top, -90);
  ::SendMessageW(outer.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(boundsOf(&child).top, 10);
}

// A container as tall as a long list: the thumb dragged to the bottom takes
// the bar to its end, past the 16 bits a scroll message holds.
TEST_F(SkinContainerLookTest, ADragOfTheThumbReachesTheEndOfATallContainer) {
  outer.setProperty(L"vscroll", L"true");
  outer.setProperty(L"vscrollsize", L"100000");
  const SCROLLINFO before = scrollInfo(&outer, SB_VERT);
  // The highest position a bar can reach is its maximum less the page plus one; with a page of 100
  // that is 100000 - 100 + 1 = 99901.
  const int limit = before.nMax - static_cast<int>(before.nPage) + 1;
  // The test proves something only if the limit does not fit into 16 bits, so it stops here
  // otherwise.
  ASSERT_GT(limit, 0xFFFF);
  VRQTest::dragVerticalThumbToTheEnd(outer.m_hWnd);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(scrollInfo(&outer, SB_VERT).nPos, limit);
}

// A null lParam means the container's own bar, as in the scrolling test above; a window handle
// there means a scroll bar control. The latter message goes on unchanged, position 5 included, and
// the container's own bar stays at 0.
TEST_F(SkinContainerLookTest, ScrollMessagesOfScrollBarControlsGoToTheOwner) {
  FakeComponent bar(&outer, 3);
  owner.answer = 77;
  ::SendMessageW(outer.m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 5), reinterpret_cast<LPARAM>(bar.m_hWnd));
  const std::vector<containertest::Received> got = owner.all(WM_HSCROLL);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, MAKEWPARAM(SB_LINEDOWN, 5));
  EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(bar.m_hWnd));
  EXPECT_EQ(scrollInfo(&outer, SB_HORZ).nPos, 0);
}

// ---------------------------------------------------------------- Tool tips

TEST_F(SkinContainerLookTest, TheContainerAnswersItsChildrensToolTipRequests) {
  FakeComponent plain(&outer, 1);
  plain.properties[L"tooltip"] = L"Hello";
  FakeComponent silent(&outer, 2);
  silent.properties[L"tooltip"] = L"";
  struct Case {
    FakeComponent* child;
    bool byHandle;
    const wchar_t* text;  // null: no text pointer
  } cases[] = {{&plain, false, L"Hello"}, {&plain, true, L"Hello"}, {&silent, false, nullptr}};
  for (const Case& c : cases) {
    NMTTDISPINFOW request = {};
    request.hdr.hwndFrom = nullptr;
    request.hdr.code = TTN_NEEDTEXTW;
    // A tool is named either by its window handle, marked by TTF_IDISHWND, or by its control id.
    // The comparison adds 0 or 1, giving id 1 for `plain` and 2 for `silent`.
    request.hdr.idFrom = c.byHandle ? reinterpret_cast<UINT_PTR>(c.child->m_hWnd) : 1 + (c.child == &silent);
    request.uFlags = c.byHandle ? TTF_IDISHWND : 0;
    // Starting from a value that is not null shows that the container itself cleared the pointer
    // for the child with the empty text.
    request.lpszText = LPSTR_TEXTCALLBACKW;
    EXPECT_EQ(::SendMessageW(outer.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request)), TRUE);
    if (c.text) {
      ASSERT_NE(request.lpszText, nullptr);
      // The text is read after the message has returned, so the container must keep it somewhere
      // that outlives the handling of the request.
      EXPECT_EQ(std::wstring(request.lpszText), c.text);
    } else {
      EXPECT_EQ(request.lpszText, nullptr);
      EXPECT_EQ(request.szText[0], L'\0');
    }
  }
  // The ANSI form of the request has to be answered with narrow text, although the property is a
  // wide string.
  NMTTDISPINFOA narrow = {};
  narrow.hdr.code = TTN_NEEDTEXTA;
  narrow.hdr.idFrom = 1;
  EXPECT_EQ(::SendMessageW(outer.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow)), TRUE);
  ASSERT_NE(narrow.lpszText, nullptr);
  EXPECT_EQ(std::string(narrow.lpszText), "Hello");
  EXPECT_TRUE(owner.all(WM_NOTIFY).empty());
}

TEST_F(SkinContainerLookTest, CustomToolTipsAndStrangersAreLeftToTheOwner) {
  FakeComponent custom(&outer, 1);
  custom.properties[L"customtooltip"] = L"true";
  custom.properties[L"tooltip"] = L"mine";
  owner.answer = 77;
  // Id 1 is a child that asks for its own tool tip handling, and 42 belongs to no child. In both
  // cases the answer 77 comes from the owner and the request's text pointer stays untouched.
  for (UINT_PTR id : {static_cast<UINT_PTR>(1), static_cast<UINT_PTR>(42)}) {
    NMTTDISPINFOW request = {};
    request.hdr.code = TTN_NEEDTEXTW;
    request.hdr.idFrom = id;
    EXPECT_EQ(::SendMessageW(outer.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request)), 77);
    EXPECT_EQ(request.lpszText, nullptr);
  }
  EXPECT_EQ(owner.all(WM_NOTIFY).size(), 2u);
}

TEST_F(SkinContainerLookTest, AToolOverAChildShowsEvenWhileTheWindowIsInactive) {
  FakeComponent child(&outer, 1);
  outer.setLayoutProperty(L"location", L"10,10", 1);
  outer.setLayoutProperty(L"size", L"20,20", 1);
  TTTOOLINFOW info = {};
  info.cbSize = sizeof info;
  // A hit returns 1 and names the tool by the child's window handle, the form that the tool tip
  // requests above accept together with TTF_IDISHWND.
  EXPECT_EQ(outer.OnToolHitTest(CPoint(15, 15), &info), 1);
  EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(child.m_hWnd));
  EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
  EXPECT_TRUE(info.uFlags & 0x40000000u);
  TTTOOLINFOW none = {};
  none.cbSize = sizeof none;
  // No child lies at (100, 80), so the result is -1 and the flags keep the 0 they started with.
  EXPECT_EQ(outer.OnToolHitTest(CPoint(100, 80), &none), -1);
  EXPECT_EQ(none.uFlags, 0u);
}

}  // namespace
