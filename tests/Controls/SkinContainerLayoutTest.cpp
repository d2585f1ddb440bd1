/*
 * Checks how a container places its child windows and what it tells its owner. Layout properties
 * fill one record per child id; a resize turns those records into new rectangles by way of edge
 * anchors, sibling anchors, offsets and collapsed states. Messages from children travel the other
 * way, through the container to the owner window, which records them and supplies the answer.
 * Inside a skinning run, placement waits for doneSkinning() or the end of the run, and redrawing
 * for its end. Expected rectangles follow from a design size of 200 x 100 unless a test builds its
 * own container.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ContainerTestWindows.h"
#include "Skin/SkinningRun.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinStatic.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

// Rectangles in failure messages (at global scope, beside CRect, where gtest
// looks for it).
void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace skincontainerlayouttest {
namespace {

using containertest::boundsOf;
using containertest::ElementIds;
using containertest::FakeComponent;
using containertest::OwnerWindow;
using containertest::thrownMessage;
using VRQ::UI::SkinContainer;

CRect rect(int left, int top, int right, int bottom) { return CRect(left, top, right, bottom); }

class SkinContainerLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Id 100 is what the owner later sees as the sender's id; 200 x 100 is the design size against
    // which anchor distances are measured.
    containertest::createContainer(container, &owner, 100, 200, 100);
  }

  FakeComponent& add(int id, SkinContainer* parent = nullptr) {
    // The vector holds pointers, so references handed out earlier stay valid when it grows.
    children.push_back(std::make_unique<FakeComponent>(parent ? parent : &container, id));
    return *children.back();
  }
  // A child placed by `location` and `size`.
  FakeComponent& place(int id, const wchar_t* location, const wchar_t* size) {
    FakeComponent& child = add(id);
    container.setLayoutProperty(L"location", location, id);
    container.setLayoutProperty(L"size", size, id);
    return child;
  }
  void layout(int id, const wchar_t* name, const wchar_t* value) { container.setLayoutProperty(name, value, id); }
  LRESULT notify(VRQ::UI::notifyHeader& header) {
    return ::SendMessageW(container.m_hWnd, VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&header), 0);
  }

  // Declaration order matters at the end: members are destroyed in reverse, so the children go
  // first, then the container, and the owner window last.
  OwnerWindow owner;
  ElementIds elementIds;
  SkinContainer container;
  std::vector<std::unique_ptr<FakeComponent>> children;
};

// ---------------------------------------------------------------- Anchors

struct AnchorCase {
  const wchar_t* anchor;  // null: the default anchor
  // x and width are the child's design values; the container is created initialWidth wide and then
  // resized to containerWidth. The edges expected afterwards follow on the next line.
  int x, width, initialWidth, containerWidth;
  int left, right;
};

TEST_F(SkinContainerLayoutTest, AnchorsPlaceAChildAgainstTheContainersEdges) {
  // The design right gap is 200 - 60 = 140, so at 300 the anchored right edge is 160. For "none"
  // the centre 60 becomes 60 * 400 / 200 = 120 and the left edge 110; with design width 0 the
  // centre is 60 * 400 / 1 = 24000. At 100 the right edge would be -40, so it is held at left =
  // 10.
  const AnchorCase cases[] = {
      {nullptr, 10, 50, 200, 300, 10, 60},          // left and top: keeps its place and size
      {L"left,right", 10, 50, 200, 300, 10, 160},   // stretches
      {L"right", 10, 50, 200, 300, 110, 160},       // keeps its distance from the right edge
      {L"none", 50, 20, 200, 400, 110, 130},        // the centre keeps its proportional place
      {L"none", 50, 20, 0, 400, 23990, 24010},      // a design width of 0 divides by 1
      {L"left,right", 10, 50, 200, 100, 10, 10},    // right < left: width 0
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.anchor ? c.anchor : L"default");
    SkinContainer box;
    containertest::createContainer(box, &owner, 300, c.initialWidth, 100);
    FakeComponent child(&box, 1);
    box.setLayoutProperty(L"location", std::to_wstring(c.x) + L",5", 1);
    box.setLayoutProperty(L"size", std::to_wstring(c.width) + L",10", 1);
    if (c.anchor) box.setLayoutProperty(L"anchor", c.anchor, 1);
    box.setBounds(0, 0, c.containerWidth, 100);
    const CRect placed = boundsOf(&child);
    EXPECT_EQ(placed.left, c.left);
    EXPECT_EQ(placed.right, c.right);
  }
}

TEST_F(SkinContainerLayoutTest, VerticalAnchorsFollowTheSameRules) {
  FakeComponent& bottom = place(1, L"0,10", L"20,30");
  layout(1, L"anchor", L"left,bottom");
  FakeComponent& both = place(2, L"30,10", L"20,30");
  layout(2, L"anchor", L"top,bottom");
  // The bottom gap is 100 - 40 = 60, so at height 150 both bottoms come to 90. Without "top" the
  // first child moves and keeps its height of 30; with it the second grows from 30 to 80.
  container.setBounds(0, 0, 200, 150);
  EXPECT_EQ(boundsOf(&bottom), rect(0, 60, 20, 90));
  EXPECT_EQ(boundsOf(&both), rect(30, 10, 50, 90));
}

TEST_F(SkinContainerLayoutTest, ALayoutRecordKeepsWhatTheSkinGave) {
  place(1, L"10,20", L"30,40");
  layout(1, L"maxsize", L"300,400");
  layout(1, L"minsize", L"5,6");
  layout(1, L"preferredsize", L"7,8");
  layout(1, L"weightx", L"2");
  layout(1, L"weighty", L"3");
  const SkinContainer::ComponentInfo* record = container.getComponentInfo(1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->location_.x, 10);
  EXPECT_EQ(record->location_.y, 20);
  // size_ and designSize_ start equal; setChildSize and a nested container's resize change only
  // size_, while the design size keeps the skin's value.
  EXPECT_EQ(record->size_.cx, 30);
  EXPECT_EQ(record->designSize_.cy, 40);
  EXPECT_EQ(record->maxSize_.cx, 300);
  EXPECT_EQ(record->minSize_.cy, 6);
  EXPECT_EQ(record->preferredSize_.cx, 7);
  EXPECT_EQ(record->weightX_, 2);
  EXPECT_EQ(record->weightY_, 3);
  // The anchor is a set of bits: 5 is left (1) plus top (4), the default. The flag beside it
  // records that the skin gave no anchor, and only such a default gives up a side to a sibling
  // anchor.
  EXPECT_EQ(record->anchor_, 5);
  EXPECT_TRUE(record->defaultAnchor_);
}

TEST_F(SkinContainerLayoutTest, LayoutPropertiesRefuseStrangersAndUnknownNames) {
  EXPECT_EQ(thrownMessage<VRQ::UI::NotAChildException>([&] { layout(99, L"location", L"1,1"); }),
            "Component with childId is not a child");
  EXPECT_EQ(container.getComponentInfo(99), nullptr);
  add(1);
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyNameException>([&] { layout(1, L"Location", L"1,1"); }),
            "Could not parse property name properly");
  // Names are matched with their case, so "Location" fails, but the record for a real child has
  // been made by then.
  ASSERT_NE(container.getComponentInfo(1), nullptr);
  // A point of one number keeps what was read before the failure.
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>([&] { layout(1, L"location", L"15"); }),
            "Unable to parse property value");
  EXPECT_EQ(container.getComponentInfo(1)->location_.x, 15);
  EXPECT_EQ(thrownMessage<VRQ::UI::NotAChildException>([&] { container.resetLayoutProperties(98); }),
            "Component with childId is not a child");
}

TEST_F(SkinContainerLayoutTest, ResettingAChildsLayoutHidesItAndDropsItsRecord) {
  FakeComponent& first = place(1, L"10,10", L"20,20");
  FakeComponent& second = place(2, L"40,10", L"20,20");
  container.resetLayoutProperties(1);
  EXPECT_EQ(container.getComponentInfo(1), nullptr);
  EXPECT_EQ(boundsOf(&first), rect(0, 0, 0, 0));
  // With its record gone the first child is no longer part of the layout, so this resize leaves it
  // at an empty rectangle, while the second is placed as before.
  container.setBounds(0, 0, 300, 100);
  EXPECT_EQ(boundsOf(&first), rect(0, 0, 0, 0));
  EXPECT_EQ(boundsOf(&second), rect(40, 10, 60, 30));
}

TEST_F(SkinContainerLayoutTest, ASizeOnAChildContainerBecomesItsDesignSize) {
  SkinContainer inner;
  inner.create(&container, 7);
  layout(7, L"size", L"120,60");
  EXPECT_EQ(inner.getInitialWidth(), 120);
  EXPECT_EQ(inner.getInitialHeight(), 60);
}

TEST_F(SkinContainerLayoutTest, SetChildSizeChangesOnlyWhatItIsGiven) {
  place(1, L"0,0", L"30,40");
  // -1 means that this dimension stays as it is; here the width remains 30 and only the height
  // changes to 55.
  container.setChildSize(1, -1, 55);
  EXPECT_EQ(container.getComponentInfo(1)->size_.cx, 30);
  EXPECT_EQ(container.getComponentInfo(1)->size_.cy, 55);
  EXPECT_EQ(container.getComponentInfo(1)->designSize_.cy, 40);
  container.setChildSize(42, 1, 1);  // no record: nothing
}

TEST_F(SkinContainerLayoutTest, ResizingANestedContainerWithItsParentKeepsTheNewSize) {
  SkinContainer inner;
  inner.create(&container, 7);
  layout(7, L"location", L"10,10");
  layout(7, L"size", L"100,50");
  // The last argument makes the container write the new size into its parent's record. Without
  // that, the parent's next updateLayout() would put the width back from 120 to the recorded 100.
  inner.setBounds(10, 10, 120, 50, true);
  const SkinContainer::ComponentInfo* record = container.getComponentInfo(7);
  EXPECT_EQ(record->size_.cx, 120);
  EXPECT_EQ(record->size_.cy, 50);
  EXPECT_EQ(record->designSize_.cx, 100);
  container.updateLayout();
  EXPECT_EQ(boundsOf(&inner), rect(10, 10, 130, 60));
}

TEST_F(SkinContainerLayoutTest, BoundsOfTheContainerItself) {
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidBoundsException>([&] { container.setBounds(5, 5, -1, 10); }),
            "Invalid SkinContainer bounds.");
  EXPECT_EQ(boundsOf(&container), rect(0, 0, 200, 100));
  // The same rectangle again does not move the container but places every
  // child again.
  FakeComponent& child = place(1, L"10,10", L"20,20");
  child.MoveWindow(0, 0, 1, 1);
  container.setBounds(0, 0, 200, 100);
  EXPECT_EQ(boundsOf(&child), rect(10, 10, 30, 30));
  int x = 0, y = 0, w = 0, h = 0;
  container.setBounds(30, 40, 50, 60);
  container.getBounds(x, y, w, h);
  EXPECT_EQ(rect(x, y, w, h), rect(30, 40, 50, 60));
}

TEST_F(SkinContainerLayoutTest, AChildThatRefusesItsBoundsDoesNotStopTheLayout) {
  VRQTest::ScopedCapture capture("ERROR");
  FakeComponent& refusing = place(1, L"10,10", L"20,20");
  layout(1, L"anchor", L"right");
  FakeComponent& next = place(2, L"40,10", L"20,20");
  layout(2, L"anchor", L"right");
  // Set only after the layout properties, so the refusal happens in the resize alone. The second
  // child still gets its place: its right edge keeps 200 - 60 = 140 from the border, thus 300 -
  // 140 = 160.
  refusing.refuseBounds = true;
  container.setBounds(0, 0, 300, 100);
  EXPECT_EQ(boundsOf(&next), rect(140, 10, 160, 30));
  EXPECT_TRUE(capture.logger().contains("Unable to resize childWindow Invalid fake bounds."));
}

// A child that, given new bounds, widens its container by as much again:
// what every child placed after it in the same pass measures changes.
class ParentWidener : public FakeComponent {
 public:
  using FakeComponent::FakeComponent;
  int widenBy = 0;
  void setBounds(int x, int y, int width, int height) override {
    FakeComponent::setBounds(x, y, width, height);
    if (widenBy == 0) return;
    const int by = widenBy;
    // Cleared before the move: should resizing the container call this method again, that inner
    // call returns early instead of widening once more.
    widenBy = 0;
    const CRect parent = boundsOf(GetParent());
    GetParent()->MoveWindow(parent.left, parent.top, parent.Width() + by, parent.Height(), TRUE);
  }
};

TEST_F(SkinContainerLayoutTest, AChildPlacedAfterOneThatResizedTheContainerMeasuresItsNewSize) {
  ParentWidener widener(&container, 1);
  layout(1, L"location", L"0,0");
  layout(1, L"size", L"10,10");
  layout(1, L"anchor", L"left,right");
  FakeComponent& follower = place(2, L"150,10", L"20,20");
  layout(2, L"anchor", L"right");
  widener.widenBy = 50;
  // 250 is widened by 50 to 300 while the first child is being placed. The follower's right gap is
  // 200 - 170 = 30, so it belongs at 270; a width read once before the pass would give 220.
  container.setBounds(0, 0, 250, 100);
  ASSERT_EQ(boundsOf(&container), rect(0, 0, 300, 100));
  // Right-anchored against the container as the widener left it.
  EXPECT_EQ(boundsOf(&follower), rect(250, 10, 270, 30));
}

// ---------------------------------------------------------------- Sibling anchors

TEST_F(SkinContainerLayoutTest, ASiblingAnchorKeepsTheDesignDistanceToTheSibling) {
  // Element names resolve to child ids through this table; the lookup ignores case and the blank
  // after the comma, as "left, A" below shows.
  elementIds.ids = {{L"a", 1}, {L"b", 2}, {L"c", 3}};
  FakeComponent& a = place(1, L"10,10", L"50,20");
  layout(1, L"anchor", L"none");
  FakeComponent& follows = place(2, L"70,10", L"30,20");
  layout(2, L"siblinganchor", L"left, A");
  FakeComponent& stretches = place(3, L"70,40", L"30,20");
  layout(3, L"anchor", L"right");
  layout(3, L"siblinganchor", L"left,a");
  container.setBounds(0, 0, 300, 100);
  // A's centre keeps its place: (10 + 25) * 300 / 200 - 25 = 27.
  EXPECT_EQ(boundsOf(&a).left, 27);
  EXPECT_EQ(boundsOf(&a).right, 77);
  // Both keep the gap of 70 - 60 = 10 to A's right edge: 77 + 10 = 87. The first has no right
  // anchor and keeps its width of 30; the second keeps 200 - 100 = 100 from the container's right
  // edge, so it ends at 200.
  EXPECT_EQ(boundsOf(&follows), rect(87, 10, 117, 30));
  EXPECT_EQ(boundsOf(&stretches), rect(87, 40, 200, 60));
}

TEST_F(SkinContainerLayoutTest, SiblingAnchorsOnEverySide) {
  elementIds.ids = {{L"s", 1}};
  // The sibling moves from (50, 50, 90, 90) to (60, 70, 100, 110) when the
  // container grows by 10 x 20.
  place(1, L"50,50", L"40,40");
  layout(1, L"anchor", L"right,bottom");
  struct Case {
    const wchar_t* side;
    const wchar_t* location;
    // The side names the child's own edge, measured to the facing edge of the sibling. "left": 100
    // - 90 = 10 from the old right edge, so 100 + 10 = 110. "right": the child ended at 30, 20
    // before the sibling, so it now ends at 60 - 20 = 40 with its left still at 20. "top" and
    // "bottom" work the same way with 110 + 10 = 120 and 70 - 20 = 50.
    CRect expected;
  } cases[] = {
      // The default anchor loses the sibling's side; with the opposite side
      // still anchored the child stretches.
      {L"left", L"100,60", rect(110, 60, 120, 70)},
      {L"right", L"20,60", rect(20, 60, 40, 70)},
      {L"top", L"60,100", rect(60, 120, 70, 130)},
      {L"bottom", L"60,20", rect(60, 20, 70, 50)},
  };
  int id = 10;
  for (const Case& c : cases) {
    place(id, c.location, L"10,10");
    layout(id++, L"siblinganchor", (std::wstring(c.side) + L",s").c_str());
  }
  container.setBounds(0, 0, 210, 120);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].side);
    EXPECT_EQ(boundsOf(children[i + 1].get()), cases[i].expected);
  }
}

TEST_F(SkinContainerLayoutTest, SiblingAnchorsThatWouldFormACycleAreRefused) {
  elementIds.ids = {{L"a", 1}, {L"b", 2}};
  place(1, L"0,0", L"10,10");
  place(2, L"20,0", L"10,10");
  // An anchor to oneself is the shortest cycle. The check follows the links between children and
  // not the sides: 1 to 2 by "left" and 2 to 1 by "top" is refused as well, and child 2 keeps no
  // part of the rejected anchor.
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>([&] { layout(1, L"siblinganchor", L"left,a"); }),
            "Sibling Anchor would causecircular reference");
  layout(1, L"siblinganchor", L"left,b");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>([&] { layout(2, L"siblinganchor", L"top,a"); }),
            "Sibling Anchor would causecircular reference");
  EXPECT_TRUE(container.getComponentInfo(2)->siblingAnchors_.empty());
}

TEST_F(SkinContainerLayoutTest, AnchorsAndSiblingAnchorsMustNotClaimTheSameSide) {
  elementIds.ids = {{L"a", 1}};
  place(1, L"0,0", L"10,10");
  place(2, L"20,0", L"10,10");
  layout(2, L"siblinganchor", L"left,a");
  EXPECT_EQ(container.getComponentInfo(2)->anchor_, 4);  // the default lost its left side
  // The left side belongs to the sibling anchor now. The explicit anchor is refused as a whole, so
  // the old value stays in force.
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>([&] { layout(2, L"anchor", L"left"); }),
            "Conflict with anchors");
  EXPECT_EQ(container.getComponentInfo(2)->anchor_, 4);
  place(3, L"40,0", L"10,10");
  // An anchor given by the skin does not give way as the default did: claiming its left side
  // fails, while the free top side is accepted and leaves 9, left (1) plus bottom (8).
  layout(3, L"anchor", L"left,bottom");
  EXPECT_EQ(thrownMessage<VRQ::UI::InvalidPropertyValueException>([&] { layout(3, L"siblinganchor", L"left,a"); }),
            "Conflict with anchors");
  EXPECT_TRUE(container.getComponentInfo(3)->siblingAnchors_.empty());
  layout(3, L"siblinganchor", L"top,a");
  EXPECT_EQ(container.getComponentInfo(3)->anchor_, 9);
}

TEST_F(SkinContainerLayoutTest, ASiblingNamedBeforeItHadAnIdIsFoundLater) {
  place(1, L"0,0", L"10,10");
  layout(1, L"siblinganchor", L"left,later");
  ASSERT_EQ(container.getComponentInfo(1)->siblingAnchors_.size(), 1u);
  // -1 marks a name that has no id yet; updateSiblingAnchor() later fills in the id for the entry
  // with that name.
  EXPECT_EQ(container.getComponentInfo(1)->siblingAnchors_[0].controlId, -1);
  container.updateSiblingAnchor(L"later", 2);
  EXPECT_EQ(container.getComponentInfo(1)->siblingAnchors_[0].controlId, 2);
}

TEST_F(SkinContainerLayoutTest, SiblingAnchorsMadeCircularLaterDoNotHangTheLayout) {
  elementIds.ids = {{L"a", 1}};
  place(1, L"0,0", L"10,10");
  place(2, L"20,0", L"10,10");
  layout(1, L"siblinganchor", L"left,b");  // b has no id yet
  layout(2, L"siblinganchor", L"left,a");
  // The cycle check could not object earlier, because "b" had no id to follow. Only here does the
  // ring from 1 to 2 and back to 1 close, so the layout itself has to notice it, log it and still
  // come to an end.
  container.updateSiblingAnchor(L"b", 2);
  VRQTest::ScopedCapture capture("ERROR");
  container.setBounds(0, 0, 300, 100);
  EXPECT_TRUE(capture.logger().contains("circular sibling anchors"));
}

// ---------------------------------------------------------------- Collapsing children

TEST_F(SkinContainerLayoutTest, ACollapsedChildIsPlacedFlatAndCountsAsEmpty) {
  FakeComponent& child = place(1, L"10,10", L"50,20");
  EXPECT_FALSE(container.isEmpty());
  child.collapsedState = VRQ::UI::COLLAPSE_LEFT_RIGHT;
  container.updateLayout();
  // Left-right collapses onto the right edge, 10 + 50 = 60, with the height kept. Curtains close
  // on the middle: (10 + 60) / 2 = 35 across, and (10 + 30) / 2 = 20 downwards.
  EXPECT_EQ(boundsOf(&child), rect(60, 10, 60, 30));
  EXPECT_TRUE(container.isEmpty());
  child.collapsedState = VRQ::UI::COLLAPSE_HORZ_CURTAINS;
  container.updateLayout();
  EXPECT_EQ(boundsOf(&child), rect(35, 10, 35, 30));
  child.collapsedState = VRQ::UI::COLLAPSE_VERT_CURTAINS;
  container.updateLayout();
  EXPECT_EQ(boundsOf(&child), rect(10, 20, 60, 20));
}

TEST_F(SkinContainerLayoutTest, StaticsDoNotMakeAContainerFull) {
  VRQ::UI::SkinStatic label;
  label.create(&container, 3, VRQ::UI::SkinStatic::TYPE_TEXT);
  layout(3, L"size", L"50,20");
  // Rules out that the container counts as empty merely because the label has no size.
  ASSERT_EQ(boundsOf(&label).Width(), 50);
  EXPECT_TRUE(container.isEmpty());
  place(4, L"0,30", L"5,5");
  EXPECT_FALSE(container.isEmpty());
}

TEST_F(SkinContainerLayoutTest, AContainerHoldingOnlyEmptyContainersIsEmpty) {
  SkinContainer inner;
  inner.create(&container, 7);
  layout(7, L"location", L"0,0");
  layout(7, L"size", L"50,50");
  EXPECT_TRUE(inner.isEmpty());
  EXPECT_TRUE(container.isEmpty());
  FakeComponent inside(&inner, 8);
  // Emptiness is judged through the nesting: one sized child in the inner container is enough to
  // make the outer one count as full.
  inner.setLayoutProperty(L"size", L"5,5", 8);
  EXPECT_FALSE(container.isEmpty());
}

// One notification and the size request expected from it. before and after are the child's
// rectangles, state 0 is expanded, and a limit of -1 means that none is set.
struct CollapseCase {
  const char* what;
  int previousState, newState;
  RECT before, after;
  const wchar_t* minSize;
  const wchar_t* maxSize;
  int dx, dy, dMinWidth, dMinHeight, dMaxWidth, dMaxHeight;
};

TEST_F(SkinContainerLayoutTest, ACollapsingChildBecomesASizeRequestToTheOwner) {
  // Along the collapsing axis the request carries the change in size and takes the child's limits
  // with it: width 150 to 0 gives dx = -150, minimum 100 gives -100, and an unset maximum gives 0.
  // Expanding reverses the signs. The last case's height limits 10 and 90 do not count, because
  // only the width changes.
  const CollapseCase cases[] = {
      {"left-right, minimum width 100", 0, 1, rect(0, 0, 150, 20), rect(150, 0, 150, 20), L"100,-1", L"-1,-1",
       -150, 0, -100, 0, 0, 0},
      {"top-bottom with limits", 0, 3, rect(0, 0, 150, 40), rect(0, 40, 150, 40), L"-1,30", L"-1,60", 0, -40, 0,
       -30, 0, -60},
      {"expanding left-right", 1, 0, rect(150, 0, 150, 20), rect(0, 0, 150, 20), L"100,10", L"200,90", 150, 0, 100,
       0, 200, 0},
  };
  place(5, L"0,0", L"150,20");
  for (const CollapseCase& c : cases) {
    SCOPED_TRACE(c.what);
    owner.received.clear();
    layout(5, L"minsize", c.minSize);
    layout(5, L"maxsize", c.maxSize);
    VRQ::UI::notifyCollapse collapse = {};
    VRQ::UI::initNotifyHeader(collapse.header, children[0]->m_hWnd, 5, VRQ::UI::NOTIFY_COLLAPSE);
    // Sizes come from these rectangles and not from the record: the second case reports a height
    // of 40 where the record says 20.
    collapse.before = c.before;
    collapse.after = c.after;
    collapse.previousState = c.previousState;
    collapse.newState = c.newState;
    collapse.affectsParentSize = true;
    notify(collapse.header);
    const std::vector<containertest::Received> notes = owner.all(VRQ::UI::WM_VRQNOTIFY);
    ASSERT_EQ(notes.size(), 2u);
    ASSERT_EQ(notes[0].notifyCode, VRQ::UI::NOTIFY_SIZE_CHANGE);
    // The request is the container's own: it bears the container's window and id, not those of
    // child 5.
    EXPECT_EQ(notes[0].notifySender, container.m_hWnd);
    EXPECT_EQ(notes[0].sizeChange.header.id, 100);
    const VRQ::UI::notifySizeChange& s = notes[0].sizeChange;
    EXPECT_EQ(s.dx, c.dx);
    EXPECT_EQ(s.dy, c.dy);
    EXPECT_EQ(s.dMinWidth, c.dMinWidth);
    EXPECT_EQ(s.dMinHeight, c.dMinHeight);
    EXPECT_EQ(s.dMaxWidth, c.dMaxWidth);
    EXPECT_EQ(s.dMaxHeight, c.dMaxHeight);
    // The child's own notification follows, unchanged.
    EXPECT_EQ(notes[1].notifyCode, VRQ::UI::NOTIFY_COLLAPSE);
    EXPECT_EQ(notes[1].wParam, reinterpret_cast<WPARAM>(&collapse.header));
  }
}

TEST_F(SkinContainerLayoutTest, ACollapseThatLeavesTheParentsSizeAsksOnlyForALayout) {
  place(5, L"0,0", L"150,20");
  VRQ::UI::notifyCollapse collapse = {};
  VRQ::UI::initNotifyHeader(collapse.header, children[0]->m_hWnd, 5, VRQ::UI::NOTIFY_COLLAPSE);
  collapse.before = rect(0, 0, 150, 20);
  collapse.after = rect(150, 0, 150, 20);
  collapse.newState = 1;
  collapse.affectsParentSize = false;
  // An answer other than 0 shows whose result comes back. Here the result is 0, so the container
  // finished the matter itself and did not pass the collapse on.
  owner.answer = 77;
  EXPECT_EQ(notify(collapse.header), 0);
  const std::vector<containertest::Received> notes = owner.all(VRQ::UI::WM_VRQNOTIFY);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].notifyCode, VRQ::UI::NOTIFY_SIZE_CHANGE);
  const VRQ::UI::notifySizeChange& s = notes[0].sizeChange;
  EXPECT_EQ(s.dx | s.dy | s.dMinWidth | s.dMinHeight | s.dMaxWidth | s.dMaxHeight, 0);
}

TEST_F(SkinContainerLayoutTest, ACollapseFromAChildWithoutARecordIsPassedOnAsItIs) {
  add(5);
  VRQ::UI::notifyCollapse collapse = {};
  VRQ::UI::initNotifyHeader(collapse.header, children[0]->m_hWnd, 5, VRQ::UI::NOTIFY_COLLAPSE);
  collapse.affectsParentSize = true;
  owner.answer = 77;
  EXPECT_EQ(notify(collapse.header), 77);
  const std::vector<containertest::Received> notes = owner.all(VRQ::UI::WM_VRQNOTIFY);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].notifyCode, VRQ::UI::NOTIFY_COLLAPSE);
}

TEST_F(SkinContainerLayoutTest, ASplitterDragMovesItsRecordAndIsNotPassedOn) {
  FakeComponent& splitter = place(6, L"50,0", L"5,100");
  VRQ::UI::notifySplitterMoved moved = {};
  VRQ::UI::initNotifyHeader(moved.header, splitter.m_hWnd, 6, VRQ::UI::NOTIFY_SPLITTER_MOVED);
  // The drag distance goes into the record as an offset and the splitter is placed at once: left
  // 50 + 20 = 70, right 75.
  moved.dx = 20;
  EXPECT_EQ(notify(moved.header), 0);
  EXPECT_EQ(boundsOf(&splitter), rect(70, 0, 75, 100));
  EXPECT_EQ(container.getComponentInfo(6)->offset_.cx, 20);
  // A child without a record is ignored.
  FakeComponent& stranger = add(9);
  VRQ::UI::initNotifyHeader(moved.header, stranger.m_hWnd, 9, VRQ::UI::NOTIFY_SPLITTER_MOVED);
  EXPECT_EQ(notify(moved.header), 0);
  EXPECT_EQ(container.getComponentInfo(9), nullptr);
  EXPECT_TRUE(owner.all(VRQ::UI::WM_VRQNOTIFY).empty());
}

// ---------------------------------------------------------------- Messages to the owner

TEST_F(SkinContainerLayoutTest, ChildrensMessagesReachTheOwnerUnchanged) {
  FakeComponent& child = add(1);
  NMHDR header = {child.m_hWnd, 1, static_cast<UINT>(-2)};  // NM_CLICK
  DRAWITEMSTRUCT drawItem = {};
  VRQ::UI::notifyRedirectionClick click = {};
  VRQ::UI::initNotifyHeader(click.header, child.m_hWnd, 1, VRQ::UI::NOTIFY_REDIRECTION_CLICK);
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {WM_COMMAND, MAKEWPARAM(1, 0 /* BN_CLICKED */), reinterpret_cast<LPARAM>(child.m_hWnd)},
      {WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)},
      {WM_DRAWITEM, 1, reinterpret_cast<LPARAM>(&drawItem)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 4)},
      {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6)},
      {WM_USER + 1, 12, 34},
      {VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&click.header), 0},
  };
  // A value unlikely to be the container's own result, so getting it back shows that the owner's
  // answer is handed through.
  owner.answer = 77;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    owner.received.clear();
    EXPECT_EQ(::SendMessageW(container.m_hWnd, c.message, c.wParam, c.lParam), 77);
    const std::vector<containertest::Received> got = owner.all(c.message);
    ASSERT_EQ(got.size(), 1u);
    // Mouse positions stay the same here because the container sits at (0, 0) of the owner.
    EXPECT_EQ(got[0].wParam, c.wParam);
    EXPECT_EQ(got[0].lParam, c.lParam);
  }
}

// A child's creation and destruction climb the chain of parents by
// themselves: the owner that is the container's parent hears each once, and
// an owner elsewhere hears them through the container.
TEST_F(SkinContainerLayoutTest, ChildCreationAndDestructionReachTheOwnerOnce) {
  // WM_PARENTNOTIFY carries the event in the low word of wParam and, for creation and destruction,
  // the child's handle in lParam; the filter leaves out events of other windows.
  auto eventsFor = [this](HWND child) {
    std::vector<WORD> events;
    for (const containertest::Received& r : owner.all(WM_PARENTNOTIFY)) {
      if (r.lParam == reinterpret_cast<LPARAM>(child)) events.push_back(LOWORD(r.wParam));
    }
    return events;
  };
  owner.received.clear();
  HWND made = nullptr;
  {
    FakeComponent child(&container, 5);
    made = child.m_hWnd;
    EXPECT_EQ(eventsFor(made), std::vector<WORD>{WM_CREATE});
  }
  EXPECT_EQ(eventsFor(made), (std::vector<WORD>{WM_CREATE, WM_DESTROY}));

  OwnerWindow elsewhere;
  SkinContainer inner;
  inner.create(&container, 9);
  inner.SetOwner(&elsewhere);
  FakeComponent deep(&inner, 10);
  ASSERT_EQ(elsewhere.all(WM_PARENTNOTIFY).size(), 1u);
  EXPECT_EQ(elsewhere.all(WM_PARENTNOTIFY)[0].lParam, reinterpret_cast<LPARAM>(deep.m_hWnd));

  // Once the container's own notices stop at it, it passes its children's on.
  container.ModifyStyleEx(0, WS_EX_NOPARENTNOTIFY);
  owner.received.clear();
  FakeComponent late(&container, 11);
  EXPECT_EQ(eventsFor(late.m_hWnd), std::vector<WORD>{WM_CREATE});
}

TEST_F(SkinContainerLayoutTest, NotificationsOfNestedContainersReachTheTopLevelWindow) {
  SkinContainer inner;
  inner.create(&container, 7);
  FakeComponent deep(&inner, 8);
  owner.answer = 77;
  EXPECT_EQ(::SendMessageW(inner.m_hWnd, WM_COMMAND, MAKEWPARAM(8, 0 /* BN_CLICKED */), reinterpret_cast<LPARAM>(deep.m_hWnd)),
            77);
  ASSERT_EQ(owner.all(WM_COMMAND).size(), 1u);
  EXPECT_EQ(owner.all(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(deep.m_hWnd));
}

TEST_F(SkinContainerLayoutTest, AClickOnTheBackgroundReachesTheOwnerInItsCoordinates) {
  container.setBounds(30, 40, 100, 50);
  ::SendMessageW(container.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  ASSERT_EQ(owner.all(WM_LBUTTONDOWN).size(), 1u);
  // The position is converted on the way: (5, 6) in the container plus its place (30, 40) gives
  // (35, 46).
  EXPECT_EQ(owner.all(WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(35, 46));
  owner.received.clear();
  VRQTest::pumpUntilIdle();
  VRQTest::clickAt(container.m_hWnd, POINT{7, 8});
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(owner.all(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(owner.all(WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(37, 48));
  EXPECT_EQ(owner.all(WM_LBUTTONUP).size(), 1u);
}

// ---------------------------------------------------------------- Skinning runs

// Inside a skinning run a container only records its children's layout; it
// places them when its doneSkinning comes (so a subclass sees them placed
// there) or when the run ends, and one gone before the run's end is not
// reached by it.
TEST_F(SkinContainerLayoutTest, InARunPlacementWaitsForDoneSkinningOrTheRunsEnd) {
  // On the heap so that this container and its child can be destroyed in the middle of the run,
  // child before container.
  auto early = std::make_unique<SkinContainer>();
  containertest::createContainer(*early, &owner, 101, 50, 50);
  auto earlyChild = std::make_unique<FakeComponent>(early.get(), 4);
  SkinContainer late;
  containertest::createContainer(late, &owner, 102, 50, 50);
  FakeComponent lateChild(&late, 3);
  {
    // The run lasts as long as this scope; leaving the block ends it and triggers the postponed
    // placement.
    VRQ::Skin::SkinningRun::Scope run;
    FakeComponent& child = place(1, L"5,6", L"20,10");
    late.setLayoutProperty(L"location", L"1,2", 3);
    late.setLayoutProperty(L"size", L"3,4", 3);
    early->setLayoutProperty(L"size", L"7,7", 4);
    EXPECT_EQ(rect(0, 0, 0, 0), boundsOf(&child)) << "not placed during the run";
    container.doneSkinning();
    EXPECT_EQ(rect(5, 6, 25, 16), boundsOf(&child));
    earlyChild.reset();
    early.reset();
    EXPECT_EQ(rect(0, 0, 0, 0), boundsOf(&lateChild));
  }
  EXPECT_EQ(rect(1, 2, 4, 6), boundsOf(&lateChild)) << "placed when the run ended";
}

// Laid out in a skinning run, containers redraw themselves and their
// children once, when the run ends, and an inner container through the
// container around it.
TEST_F(SkinContainerLayoutTest, InARunContainersRedrawAtTheRunsEnd) {
  SkinContainer inner;
  inner.create(&container, 7);
  FakeComponent& deep = add(8, &inner);
  RECT update{};
  {
    VRQ::Skin::SkinningRun::Scope run;
    place(1, L"5,6", L"20,10");
    layout(7, L"size", L"50,40");
    inner.setLayoutProperty(L"location", L"2,3", 8);
    inner.setLayoutProperty(L"size", L"10,10", 8);
    container.doneSkinning();
    inner.doneSkinning();
    ::ValidateRect(container.m_hWnd, nullptr);
    ::ValidateRect(deep.m_hWnd, nullptr);
    // Both windows were validated just before, so an update region found now could come only from
    // these two layouts; there must be none while the run lasts.
    inner.updateLayout();
    container.updateLayout();
    EXPECT_FALSE(::GetUpdateRect(container.m_hWnd, &update, FALSE));
    EXPECT_FALSE(::GetUpdateRect(deep.m_hWnd, &update, FALSE));
  }
  EXPECT_TRUE(::GetUpdateRect(container.m_hWnd, &update, FALSE));
  EXPECT_TRUE(::GetUpdateRect(deep.m_hWnd, &update, FALSE));
}

}  // namespace
}  // namespace skincontainerlayouttest
