#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SkinTestParent.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SkinUrlLink.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/StringUtils.h"
#include "Skin/ComponentExceptions.h"
#include "support/CaptureLogger.h"

// Every component the windows make collapsible builds as one.
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinButton>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinToggleButton>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinMultiStateButton>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinCheckbox>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinStatic>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinFileImage>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinGroupBox>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinContainer>;
template class VRQ::UI::SmartCollapsible<VRQ::UI::SkinUrlLink>;

namespace {

using VRQ::UI::notifyCollapse;
using VRQ::UI::SkinStatic;
using VRQ::UI::SmartCollapsible;

// Keeps copies of the collapse notifications its children send.
class CollapseRecorder : public CWnd {
 public:
  CollapseRecorder() {
    CreateEx(0, nullptr, L"recorder", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr);
  }
  ~CollapseRecorder() override { DestroyWindow(); }
  std::vector<notifyCollapse> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == VRQ::UI::WM_VRQNOTIFY && VRQ::UI::notifyHeaderOf(wParam)->code == VRQ::UI::NOTIFY_COLLAPSE) {
      received.push_back(*reinterpret_cast<const notifyCollapse*>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct CollapsibleTest : ::testing::Test {
  CollapseRecorder parent;
  SmartCollapsible<SkinStatic> component;

  CollapsibleTest() {
    component.create(&parent, 4100, SkinStatic::TYPE_RECTANGLE);
    component.setBounds(10, 20, 100, 41);
  }
  ~CollapsibleTest() override { component.DestroyWindow(); }

  RECT bounds() {
    int x = 0, y = 0, w = 0, h = 0;
    component.getBounds(x, y, w, h);
    return RECT{x, y, w, h};
  }
};

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct CollapseCase {
  int type;
  RECT bounds;  // x, y, width, height after the collapse
  RECT after;   // the notification's new rectangle
};

TEST_F(CollapsibleTest, EachTypeShrinksTowardsItsEdgeOrMiddleAndTellsTheParent) {
  const CollapseCase cases[] = {
      {1, {110, 20, 0, 41}, {110, 20, 110, 61}}, {2, {10, 20, 0, 41}, {10, 20, 10, 61}},
      {3, {10, 61, 100, 0}, {10, 61, 110, 61}},  {4, {10, 20, 100, 0}, {10, 20, 110, 20}},
      {5, {10, 40, 100, 0}, {10, 40, 110, 40}},  {6, {60, 20, 0, 41}, {60, 20, 60, 61}},
  };
  for (const CollapseCase& c : cases) {
    SCOPED_TRACE(c.type);
    parent.received.clear();
    component.collapse(c.type);
    EXPECT_TRUE(bounds() == c.bounds);
    EXPECT_EQ(c.type, component.getCollapsedState());
    ASSERT_EQ(1u, parent.received.size());
    const notifyCollapse& n = parent.received[0];
    EXPECT_EQ(component.m_hWnd, n.header.sender);
    EXPECT_EQ(4100, n.header.id);
    EXPECT_TRUE(n.before == (RECT{10, 20, 110, 61}));
    EXPECT_TRUE(n.after == c.after);
    EXPECT_EQ(0, n.previousState);
    EXPECT_EQ(c.type, n.newState);
    component.uncollapse();
    EXPECT_TRUE(bounds() == (RECT{10, 20, 100, 41}));
    ASSERT_EQ(2u, parent.received.size());
    EXPECT_EQ(c.type, parent.received[1].previousState);
    EXPECT_EQ(0, parent.received[1].newState);
  }
}

TEST_F(CollapsibleTest, ATypeOutsideTheTableIsRecordedWithoutMovingAndLogged) {
  VRQTest::ScopedCapture capture;
  component.collapse(9);
  EXPECT_TRUE(capture.logger().contains("Invalid case reached:9"));
  EXPECT_EQ(9, component.getCollapsedState());
  ASSERT_EQ(1u, parent.received.size());
  EXPECT_TRUE(parent.received[0].before == parent.received[0].after);
  EXPECT_TRUE(bounds() == (RECT{10, 20, 100, 41}));
}

TEST_F(CollapsibleTest, ACollapsedComponentIsNotCollapsedAgainAndAnExpandedOneNotExpanded) {
  component.uncollapse();
  EXPECT_TRUE(parent.received.empty());
  component.collapse(1);
  component.collapse(4);
  EXPECT_EQ(1u, parent.received.size());
  EXPECT_EQ(1, component.getCollapsedState());
  EXPECT_TRUE(bounds() == (RECT{110, 20, 0, 41}));
  component.collapse(0);  // 0 expands
  EXPECT_EQ(0, component.getCollapsedState());
  EXPECT_TRUE(bounds() == (RECT{10, 20, 100, 41}));
}

TEST_F(CollapsibleTest, ExpandingRestoresTheBoundsFromBeforeTheCollapseAfterAMove) {
  component.collapse(3);
  component.setBounds(50, 70, 100, 0);
  component.uncollapse();
  EXPECT_TRUE(bounds() == (RECT{10, 20, 100, 41}));
  EXPECT_TRUE(parent.received.back().before == (RECT{50, 70, 150, 70}));
  EXPECT_TRUE(parent.received.back().after == (RECT{10, 20, 110, 61}));
}

TEST_F(CollapsibleTest, AReSkinCollapsesAgainFromTheNewBoundsWithTheNewSkinsType) {
  component.setProperty(L"affectparentsize", L"true");
  component.collapse(2);
  component.resetProperties();
  EXPECT_EQ(0, component.getCollapsedState());
  EXPECT_FALSE(component.getAffectsParentSize());
  component.setProperty(L"collapsetype", L"top-bottom");
  component.setBounds(30, 30, 80, 20);
  component.doneSkinning();
  EXPECT_EQ(3, component.getCollapsedState());
  EXPECT_TRUE(bounds() == (RECT{30, 50, 80, 0}));

  // One that was expanded stays expanded whatever the skin says.
  component.uncollapse();
  component.resetProperties();
  component.setProperty(L"collapsetype", L"left-right");
  component.doneSkinning();
  EXPECT_EQ(0, component.getCollapsedState());
  EXPECT_EQ(1, component.getDefaultCollapseType());
}

TEST_F(CollapsibleTest, DisablingCollapsesWithTheDefaultTypeAndEnablingExpands) {
  EXPECT_EQ(4, component.getDefaultCollapseType());
  component.enable(false);
  EXPECT_FALSE(component.IsWindowEnabled());
  EXPECT_EQ(4, component.getCollapsedState());
  EXPECT_TRUE(bounds() == (RECT{10, 20, 100, 0}));
  component.enable(true);
  EXPECT_TRUE(component.IsWindowEnabled());
  EXPECT_EQ(0, component.getCollapsedState());
}

TEST(CollapsibleStartTest, AComponentMadeCollapsedIsCollapsedFromItsSkinnedBounds) {
  CollapseRecorder parent;
  SmartCollapsible<SkinStatic> component(true);
  component.create(&parent, 4101, SkinStatic::TYPE_RECTANGLE);  // resets the properties
  EXPECT_EQ(0, component.getCollapsedState());
  component.setBounds(0, 0, 60, 30);
  component.doneSkinning();
  EXPECT_EQ(4, component.getCollapsedState());
  int x = 0, y = 0, w = 0, h = 0;
  component.getBounds(x, y, w, h);
  EXPECT_EQ(60, w);
  EXPECT_EQ(0, h);
  component.DestroyWindow();
}

}  // namespace

namespace {

// The contact details window's presence icon: an image collapsing sideways.
struct CollapsibleImageTest : ::testing::Test {
  CollapseRecorder parent;
  SmartCollapsible<VRQ::UI::SkinFileImage> image;

  CollapsibleImageTest() {
    image.create(&parent, 4200);
    image.setBounds(118, 9, 19, 17);
  }
  ~CollapsibleImageTest() override { image.DestroyWindow(); }

  RECT bounds() {
    int x = 0, y = 0, w = 0, h = 0;
    image.getBounds(x, y, w, h);
    return RECT{x, y, w, h};
  }
};

TEST_F(CollapsibleImageTest, RightLeftFromTheSkinCollapsesToItsLeftEdgeAndExpandsBack) {
  image.setProperty(L"collapsetype", L"  Right-LEFT\t");
  image.collapse();
  EXPECT_TRUE(bounds() == (RECT{118, 9, 0, 17}));
  ASSERT_EQ(1u, parent.received.size());
  EXPECT_TRUE(parent.received[0].before == (RECT{118, 9, 137, 26}));
  EXPECT_TRUE(parent.received[0].after == (RECT{118, 9, 118, 26}));
  EXPECT_EQ(0, parent.received[0].previousState);
  EXPECT_EQ(2, parent.received[0].newState);
  image.uncollapse();
  EXPECT_TRUE(bounds() == (RECT{118, 9, 19, 17}));
  ASSERT_EQ(2u, parent.received.size());
  EXPECT_TRUE(parent.received[1].before == (RECT{118, 9, 118, 26}));
  EXPECT_TRUE(parent.received[1].after == (RECT{118, 9, 137, 26}));
  EXPECT_EQ(2, parent.received[1].previousState);
  EXPECT_EQ(0, parent.received[1].newState);
}

TEST_F(CollapsibleImageTest, EveryKindByItsSkinTextAndTheDefaultWithoutOne) {
  const std::pair<const wchar_t*, RECT> cases[] = {
      {L"left-right", {137, 9, 0, 17}}, {L"right-left", {118, 9, 0, 17}},   {L"top-bottom", {118, 26, 19, 0}},
      {L"bottom-top", {118, 9, 19, 0}}, {L"vert-curtains", {118, 17, 19, 0}}, {L"horz-curtains", {127, 9, 0, 17}},
      {nullptr, {118, 9, 19, 0}},  // no collapsetype: bottom-top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first ? VRQ::toUtf8(c.first) : "default");
    image.resetProperties();
    if (c.first) image.setProperty(L"collapsetype", c.first);
    image.collapse();
    EXPECT_TRUE(bounds() == c.second);
    image.uncollapse();
    EXPECT_TRUE(bounds() == (RECT{118, 9, 19, 17}));
  }
  image.setProperty(L"collapsetype", L"none");
  EXPECT_EQ(0, image.getDefaultCollapseType());
  EXPECT_THROW(image.setProperty(L"collapsetype", L"sideways"), VRQ::UI::InvalidPropertyValueException);
}

TEST_F(CollapsibleImageTest, CollapsedAcrossAReSkinItExpandsToTheNewSkinsBounds) {
  image.setProperty(L"collapsetype", L"right-left");
  image.collapse();
  image.resetProperties();
  image.setBounds(200, 12, 24, 24);
  image.setProperty(L"collapsetype", L"right-left");
  image.doneSkinning();
  EXPECT_EQ(2, image.getCollapsedState());
  EXPECT_TRUE(bounds() == (RECT{200, 12, 0, 24}));
  image.uncollapse();
  EXPECT_TRUE(bounds() == (RECT{200, 12, 24, 24}));
}

}  // namespace
