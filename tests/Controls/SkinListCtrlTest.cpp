#include <commctrl.h>
#include <gtest/gtest.h>

#include "SkinTestParent.h"
#include "Controls/SkinListCtrl.h"
#include "support/CaptureLogger.h"

namespace skinlistctrltest {
namespace {

using VRQ::UI::SkinListCtrl;
using VRQTest::pump;

const int kId = 2701;

struct ListCtrlTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinListCtrl list;
};

TEST_F(ListCtrlTest, AListViewInListModeWhateverViewIsAdded) {
  const struct {
    DWORD added;
    DWORD expected;
  } cases[] = {
      {0, 0x5403000Bu},
      {LVS_SINGLESEL, 0x5403000Bu | LVS_SINGLESEL},
      // List mode sets both bits of the view type: report or small icons
      // cannot take it away.
      {LVS_REPORT, 0x5403000Bu},
      {LVS_SMALLICON | LVS_SINGLESEL, 0x5403000Bu | LVS_SINGLESEL},
  };
  for (const auto& c : cases) {
    SkinListCtrl one;
    one.create(&parent, kId, c.added);
    EXPECT_EQ(one.GetStyle(), c.expected) << c.added;
    EXPECT_EQ(one.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_LIST));
    one.DestroyWindow();
  }
}

TEST_F(ListCtrlTest, TheOwnerFillsAndReadsItAsAListView) {
  list.create(&parent, kId, LVS_SINGLESEL);
  list.setBounds(10, 10, 160, 80);
  EXPECT_EQ(list.getID(), kId);
  EXPECT_EQ(list.getBackgroundColor(), GetSysColor(COLOR_WINDOW));
  list.InsertItem(0, L"Work");
  list.InsertItem(1, L"Home");
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  pump();
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetItemText(1, 0), L"Home");
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST_F(ListCtrlTest, EveryPropertyIsRefusedAndNoneIsAnswered) {
  list.create(&parent, kId, 0);
  VRQTest::ScopedCapture capture;
  for (const wchar_t* name : {L"bgcolor", L"text", L"tooltip", L"textfont", L"anything"}) {
    EXPECT_THROW(list.setProperty(name, L"1,2,3"), VRQ::UI::InvalidPropertyNameException) << name;
    std::wstring value = L"as passed";
    list.getProperty(name, value);
    EXPECT_EQ(value, L"as passed");
  }
  EXPECT_TRUE(
      capture.logger().contains("Throwing InvalidPropertyNameException(\"Invalid property name.\") : name=anything"));
  EXPECT_NO_THROW(list.resetProperties());
}

TEST(ListCtrlCreateTest, WithoutAParentNoListIsMade) {
  VRQTest::ScopedCapture capture;
  SkinListCtrl list;
  EXPECT_THROW(list.create(nullptr, 5, LVS_SINGLESEL), VRQ::UI::CreateSkinListCtrlException);
  EXPECT_EQ(list.m_hWnd, nullptr);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinListCtrlException(\"Error creating SkinListCtrl.\")"));
}

}  // namespace
}  // namespace skinlistctrltest
