#include <gtest/gtest.h>

#include <vector>

#include "ContainerTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/SkinSubView.h"

namespace {

using containertest::boundsOf;
using containertest::FakeComponent;
using containertest::OwnerWindow;
using VRQ::UI::SkinSubView;

const int kViewId = 2601;

// A view that notes the commands that reach it.
class RecordingView : public SkinSubView {
 public:
  std::vector<int> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

TEST(SubViewTest, EveryChildFillsTheWholeView) {
  OwnerWindow owner;
  SkinSubView view;
  view.create(&owner, kViewId);
  FakeComponent first(&view, 11);
  FakeComponent second(&view, 12);
  view.setLayoutProperty(L"location", L"5,6", 11);
  view.setLayoutProperty(L"size", L"40,30", 11);
  view.setLayoutProperty(L"location", L"50,60", 12);
  view.setLayoutProperty(L"size", L"10,10", 12);
  EXPECT_EQ(boundsOf(&second), CRect(50, 60, 60, 70));
  // A view's skin anchors its content to every edge.
  view.setLayoutProperty(L"anchor", L"left,right,top,bottom", 12);

  view.setBounds(10, 20, 200, 100);
  EXPECT_EQ(boundsOf(&view), CRect(10, 20, 210, 120));
  EXPECT_EQ(boundsOf(&first), CRect(0, 0, 200, 100));
  EXPECT_EQ(boundsOf(&second), CRect(0, 0, 200, 100));
  // And again at every new size of its slot.
  view.setBounds(10, 20, 320, 240);
  EXPECT_EQ(boundsOf(&first), CRect(0, 0, 320, 240));
  EXPECT_EQ(boundsOf(&second), CRect(0, 0, 320, 240));
  // Smaller than before, and a layout pass of its own changes nothing.
  view.setBounds(10, 20, 284, 200);
  view.updateLayout();
  EXPECT_EQ(boundsOf(&first), CRect(0, 0, 284, 200));
  EXPECT_EQ(boundsOf(&second), CRect(0, 0, 284, 200));
}

TEST(SubViewTest, ItsBackgroundIsItsOwnNotItsParents) {
  OwnerWindow owner;
  VRQ::UI::SkinContainer container;
  containertest::createContainer(container, &owner, 40, 300, 200);
  container.setProperty(L"bgcolor", L"255,0,0");
  SkinSubView view;
  view.create(&container, kViewId);
  EXPECT_EQ(view.getBackgroundColor(), GetSysColor(COLOR_3DFACE));
  view.setProperty(L"bgcolor", L"0,100,0");
  EXPECT_EQ(view.getBackgroundColor(), RGB(0, 100, 0));
  view.resetProperties();
  EXPECT_EQ(view.getBackgroundColor(), GetSysColor(COLOR_3DFACE));

  // The background is painted through the container's procedure whatever
  // the extra value.
  view.setProperty(L"bgcolor", L"0,100,0");
  container.setLayoutProperty(L"location", L"0,0", kViewId);
  container.setLayoutProperty(L"size", L"100,80", kViewId);
  view.doneSkinning();
  view.Invalidate(TRUE);
  view.UpdateWindow();
  EXPECT_EQ(VRQTest::pixelOf(view, 50, 40), RGB(0, 100, 0));
}

TEST(SubViewTest, WithExtraValueZeroTheViewHandlesItsChildrensCommands) {
  OwnerWindow owner;
  RecordingView view;
  view.create(&owner, kViewId);
  EXPECT_EQ(view.getExtraValue(), 0);
  view.SendMessage(WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), 0);
  EXPECT_EQ(view.commands, std::vector<int>{77});
  EXPECT_TRUE(owner.all(WM_COMMAND).empty());
}

TEST(SubViewTest, WithAnotherExtraValueItPassesThemOnAsAContainer) {
  OwnerWindow owner;
  RecordingView view;
  view.create(&owner, kViewId, 1);
  EXPECT_EQ(view.getExtraValue(), 1);
  view.SendMessage(WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), 0);
  EXPECT_TRUE(view.commands.empty());
  ASSERT_EQ(owner.all(WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(owner.all(WM_COMMAND)[0].wParam), 77);
}

}  // namespace
