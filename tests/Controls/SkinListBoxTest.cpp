#include <gtest/gtest.h>

#include <vector>

#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinNotify.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace skinlistboxtest {
namespace {

using VRQ::UI::SkinListBox;
using VRQTest::pumpTranslated;

const int kId = 1501;

// Keeps the data of the list box's skin notifications.
class ListParent : public VRQTest::ComponentParent {
 public:
  struct Heard {
    int code;
    int item;
    int key;
    int repeat;
  };
  std::vector<Heard> heard;
  int selChanges() const {
    int n = 0;
    for (const Command& c : commands)
      if (c.id == kId && c.code == LBN_SELCHANGE) ++n;
    return n;
  }

 protected:
  afx_msg LRESULT OnSkinNotify(WPARAM wParam, LPARAM) {
    const VRQ::UI::notifyHeader* header = VRQ::UI::notifyHeaderOf(wParam);
    Heard h{header->code, 0, 0, 0};
    if (header->code == VRQ::UI::NOTIFY_LISTBOX_RBUTTONUP)
      h.item = reinterpret_cast<const VRQ::UI::notifyListBoxRButtonUp*>(header)->item;
    if (header->code == VRQ::UI::NOTIFY_LISTBOX_KEY) {
      h.key = reinterpret_cast<const VRQ::UI::notifyListBoxKey*>(header)->virtualKey;
      h.repeat = reinterpret_cast<const VRQ::UI::notifyListBoxKey*>(header)->repeatCount;
    }
    heard.push_back(h);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListParent, VRQTest::ComponentParent)
  ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &ListParent::OnSkinNotify)
END_MESSAGE_MAP()

struct ListBoxTest : ::testing::TestWithParam<bool> {
  ListParent parent;
  SkinListBox list;

  void make(bool multi, int items = 8) {
    list.changeStyle(LBS_SORT, 0);
    list.create(&parent, kId, multi);
    list.setBounds(10, 10, 150, 100);
    list.setProperty(L"textfont", L"Quenby Test");
    list.setProperty(L"textsize", L"10");
    for (int i = 0; i < items; ++i) list.AddString((L"item " + std::to_wstring(i)).c_str());
    VRQTest::pump();
  }
  std::vector<int> selected() {
    int items[64];
    const int n = list.getSelectedItems(64, items);
    return std::vector<int>(items, items + (n > 0 ? n : 0));
  }
  void ctrlA(bool alt = false) {
    list.SetFocus();
    VRQTest::pressKey('A', false, true, alt);
    pumpTranslated();
  }
};

TEST(SkinListBoxCreateTest, IsASortedExtendedListWithAClientEdgeUnlessTold) {
  VRQTest::ComponentParent parent;
  SkinListBox list;
  list.create(&parent, kId, true);
  EXPECT_TRUE(list.isMultiSelect());
  EXPECT_TRUE(list.GetStyle() & LBS_SORT);
  EXPECT_TRUE(list.GetExStyle() & WS_EX_CLIENTEDGE);
  list.AddString(L"b");
  list.AddString(L"a");
  wchar_t first[8] = {};
  list.GetText(0, first);
  EXPECT_STREQ(first, L"a");

  SkinListBox single;
  single.create(&parent, kId + 1, false);
  EXPECT_FALSE(single.isMultiSelect());
  EXPECT_FALSE(single.GetStyle() & LBS_EXTENDEDSEL);

  VRQTest::ScopedCapture capture;
  SkinListBox orphan;
  EXPECT_THROW(orphan.create(nullptr, 3, true), VRQ::UI::CreateSkinListBoxException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinListBoxException(\"Error creating SkinListBox.\") : "));
  EXPECT_THROW(list.setBounds(0, 0, 10, -1), VRQ::UI::InvalidBoundsException);
  EXPECT_THROW(list.setLayoutProperty(L"size", L"1,1", 2), VRQ::UI::NotAContainerException);
  EXPECT_THROW(list.setProperty(L"bgcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
}

TEST_P(ListBoxTest, SelectingNotifiesOnlyWhenTheSelectionChanges) {
  make(GetParam());
  list.setSafeSel(5, true, true);
  EXPECT_EQ(selected(), std::vector<int>{5});
  EXPECT_EQ(parent.selChanges(), 1);
  list.setSafeSel(5, true, true);
  EXPECT_EQ(parent.selChanges(), 1);
  list.setSafeSel(3, false, true);  // not selected: nothing changes
  EXPECT_EQ(selected(), std::vector<int>{5});
  EXPECT_EQ(parent.selChanges(), 1);
  list.setSafeSel(2, true, false);  // changed, but asked not to tell
  EXPECT_EQ(parent.selChanges(), 1);
  list.clearSelection();
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(parent.selChanges(), 2);
  list.clearSelection();
  EXPECT_EQ(parent.selChanges(), 2);
}

TEST_P(ListBoxTest, SelectAllWithNothingSelected) {
  make(GetParam());
  list.setSafeSel(-1, true, true);
  if (GetParam())
    EXPECT_EQ(selected().size(), 8u);
  else
    EXPECT_EQ(selected(), std::vector<int>{0});
  EXPECT_EQ(parent.selChanges(), 1);
}

TEST_P(ListBoxTest, CtrlASelectsEverythingAndIsNotPassedOn) {
  make(GetParam());
  ctrlA();
  EXPECT_EQ(selected().size(), GetParam() ? 8u : 1u);
  EXPECT_EQ(parent.selChanges(), 1);
  for (const auto& h : parent.heard) EXPECT_NE(h.key, 'A');
  if (!GetParam()) {
    // A single selection that exists is kept and nothing is sent.
    list.setSafeSel(4, true, false);
    ctrlA();
    EXPECT_EQ(selected(), std::vector<int>{4});
    EXPECT_EQ(parent.selChanges(), 1);
  }
}

TEST_P(ListBoxTest, CtrlAltAReachesTheListAsAKey) {
  make(GetParam());
  list.SetFocus();
  win::InjectKey(VK_CONTROL, true);
  win::InjectKey(VK_MENU, true);
  VRQTest::pump();
  // As AltGr sends it: a plain key-down with the context bit set.
  MSG msg = {list.m_hWnd, WM_KEYDOWN, 'A', 1 | (1 << 29), 0, {0, 0}};
  if (!AfxPreTranslateMessage(&msg)) DispatchMessageW(&msg);
  win::InjectKey(VK_MENU, false);
  win::InjectKey(VK_CONTROL, false);
  VRQTest::pump();
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(parent.selChanges(), 0);
  bool heardA = false;
  for (const auto& h : parent.heard) heardA = heardA || (h.code == VRQ::UI::NOTIFY_LISTBOX_KEY && h.key == 'A');
  EXPECT_TRUE(heardA);
}

TEST_P(ListBoxTest, KeysAreToldBeforeTheListMoves) {
  make(GetParam());
  list.setSafeSel(2, true, false);
  list.SetCaretIndex(2);
  const int caret = list.GetCaretIndex();
  list.SetFocus();
  VRQTest::pressKey(VK_DOWN);
  pumpTranslated();
  ASSERT_FALSE(parent.heard.empty());
  EXPECT_EQ(parent.heard.back().code, VRQ::UI::NOTIFY_LISTBOX_KEY);
  EXPECT_EQ(parent.heard.back().key, VK_DOWN);
  EXPECT_EQ(parent.heard.back().repeat, 1);
  EXPECT_EQ(list.GetCaretIndex(), caret + 1);  // then the list handles the key as ever
}

TEST_P(ListBoxTest, ARightClickTellsTheItemUnderTheMouse) {
  make(GetParam(), 4);
  RECT third;
  list.GetItemRect(2, &third);
  VRQTest::clickAt(list.m_hWnd, POINT{third.left + 5, third.top + 2}, win::MouseButton::Right);
  VRQTest::pump();
  ASSERT_EQ(parent.heard.size(), 1u);
  EXPECT_EQ(parent.heard[0].code, VRQ::UI::NOTIFY_LISTBOX_RBUTTONUP);
  EXPECT_EQ(parent.heard[0].item, 2);

  RECT client;
  list.GetClientRect(&client);
  VRQTest::clickAt(list.m_hWnd, POINT{20, client.bottom - 2}, win::MouseButton::Right);  // below the last item
  VRQTest::pump();
  ASSERT_EQ(parent.heard.size(), 2u);
  EXPECT_EQ(parent.heard[1].item, -1);
}

TEST_P(ListBoxTest, EnsureVisibleScrollsOnlyItemsNotWhollyShown) {
  make(GetParam(), 30);
  const int height = list.GetItemHeight(0);
  RECT client;
  list.GetClientRect(&client);
  const int lastWhole = client.bottom / height - 1;
  list.ensureVisible(-1);
  list.ensureVisible(30);
  list.ensureVisible(lastWhole);
  EXPECT_EQ(list.GetTopIndex(), 0);
  list.ensureVisible(lastWhole + 1);  // cut at the bottom
  EXPECT_EQ(list.GetTopIndex(), lastWhole + 1);
  list.ensureVisible(0);  // above the client area
  EXPECT_EQ(list.GetTopIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(SingleAndExtended, ListBoxTest, ::testing::Bool());

}  // namespace
}  // namespace skinlistboxtest
