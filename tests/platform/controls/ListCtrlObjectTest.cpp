// CListCtrl, CHeaderCtrl and CTreeCtrl: the members send the controls'
// messages, a derived list draws and measures its own rows through
// reflection, header notifications reach the list object before the list
// view, and a derived tree may keep a notification from its parent.

#include <afxcmn.h>

#include "ListViewFixture.h"

namespace {

using namespace ListViewTest;

const int kListCtrlId = 44;
std::vector<std::string> g_heard;

// A grid-like list: owner-drawn rows measured by the object, header clicks
// kept from the list view, selection changes noted on the way to the parent.
class CGridList : public CListCtrl {
 public:
  int rowHeight = 24;
  std::vector<UINT> drawnRows;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawnRows.push_back(lpDrawItemStruct->itemID); }
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(rowHeight);
  }

 protected:
  afx_msg void OnHeaderClick(NMHDR* pNMHDR, LRESULT* pResult) {
    g_heard.push_back("list: header click " + std::to_string(reinterpret_cast<NMHEADERW*>(pNMHDR)->iItem));
    *pResult = 0;
  }
  afx_msg BOOL OnItemChanged(NMHDR* pNMHDR, LRESULT*) {
    g_heard.push_back("list: changed " + std::to_string(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem));
    return FALSE;  // the parent hears of it as well
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGridList, CListCtrl)
ON_WM_MEASUREITEM_REFLECT()
ON_NOTIFY(HDN_ITEMCLICKW, 0, &CGridList::OnHeaderClick)
ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, &CGridList::OnItemChanged)
END_MESSAGE_MAP()

class CListParent : public CWnd {
 protected:
  afx_msg void OnColumnClick(NMHDR*, LRESULT*) { g_heard.push_back("parent: column click"); }
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT*) {
    g_heard.push_back("parent: changed " + std::to_string(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListParent, CWnd)
ON_NOTIFY(LVN_COLUMNCLICK, kListCtrlId, &CListParent::OnColumnClick)
ON_NOTIFY(LVN_ITEMCHANGED, kListCtrlId, &CListParent::OnItemChanged)
END_MESSAGE_MAP()

class ListCtrlObjectTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    g_heard.clear();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    Fixture::TearDown();
  }
  CListParent owner;
};

TEST_F(ListCtrlObjectTest, MembersReadAndWriteItemsColumnsAndSelection) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &owner, kListCtrlId));
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EXPECT_EQ(0, list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100));
  EXPECT_EQ(1, list.InsertColumn(1, L"Number", LVCFMT_RIGHT, 80, 1));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(i, list.InsertItem(i, (L"name" + std::to_wstring(i)).c_str()));
    EXPECT_TRUE(list.SetItemText(i, 1, std::to_wstring(100 + i).c_str()));
    EXPECT_TRUE(list.SetItemData(i, 500 + i));
  }
  EXPECT_EQ(4, list.GetItemCount());
  EXPECT_EQ(L"102", list.GetItemText(2, 1));
  EXPECT_EQ(503u, list.GetItemData(3));
  EXPECT_EQ(80, list.GetColumnWidth(1));
  ASSERT_TRUE(list.GetHeaderCtrl());
  EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> selected;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) selected.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ((std::vector<int>{1, 3}), selected);
  EXPECT_EQ(2u, list.GetSelectedCount());

  int order[] = {1, 0};
  EXPECT_TRUE(list.SetColumnOrderArray(2, order));
  int read[2] = {};
  EXPECT_TRUE(list.GetColumnOrderArray(read));
  EXPECT_EQ(1, read[0]);
  CRect cell;
  EXPECT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(0, cell.left);
  EXPECT_EQ(80, cell.right);

  EXPECT_EQ(0u, list.GetExtendedStyle());
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_FULLROWSELECT), list.GetExtendedStyle());
  list.DestroyWindow();
}

// A walk over the selected rows of a list whose window is gone (an update
// that reached its view late) ends at once.
TEST_F(ListCtrlObjectTest, AListWhoseWindowIsGoneHasNoNextRow) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &owner, kListCtrlId));
  list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  list.InsertItem(0, L"name0");
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(0, list.GetNextItem(-1, LVNI_SELECTED));
  list.DestroyWindow();
  EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(-1, list.GetNextItem(0, LVNI_SELECTED));
  EXPECT_EQ(nullptr, list.GetFirstSelectedItemPosition());
}

TEST_F(ListCtrlObjectTest, ADerivedListMeasuresDrawsAndHearsFirst) {
  CGridList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED,
                          CRect(0, 0, 300, 200), &owner, kListCtrlId));
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  list.SetItemCount(3);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  EXPECT_EQ(24, row.Height()) << "the object measured the rows";
  list.Invalidate();
  list.UpdateWindow();
  EXPECT_EQ((std::vector<UINT>{0, 1, 2}), list.drawnRows);

  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ((std::vector<std::string>{"list: changed 2", "parent: changed 2"}), g_heard);

  // A header click the list object takes never becomes LVN_COLUMNCLICK.
  g_heard.clear();
  click(list.GetHeaderCtrl()->m_hWnd, POINT{30, 5});
  EXPECT_EQ((std::vector<std::string>{"list: header click 0"}), g_heard);
  list.DestroyWindow();
}

// A tree that keeps its selection changes to itself while it is quiet.
class CQuietTree : public CTreeCtrl {
 public:
  bool quiet = false;

 protected:
  afx_msg BOOL OnSelChanged(NMHDR*, LRESULT*) {
    g_heard.push_back(quiet ? "tree: kept" : "tree: passed on");
    return quiet;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuietTree, CTreeCtrl)
ON_NOTIFY_REFLECT_EX(TVN_SELCHANGEDW, &CQuietTree::OnSelChanged)
END_MESSAGE_MAP()

class CTreeParent : public CWnd {
 protected:
  afx_msg void OnSelChanged(NMHDR*, LRESULT*) { g_heard.push_back("parent: changed"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeParent, CWnd)
ON_NOTIFY(TVN_SELCHANGEDW, kListCtrlId, &CTreeParent::OnSelChanged)
END_MESSAGE_MAP()

TEST_F(ListCtrlObjectTest, TreeMembersWalkAndSelectAndADerivedTreeMayKeepItsNotifications) {
  CTreeParent treeOwner;
  ASSERT_TRUE(treeOwner.CreateEx(0, nullptr, L"tree owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
  CQuietTree tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &treeOwner,
                          kListCtrlId));
  HTREEITEM fruit = tree.InsertItem(L"Fruit");
  HTREEITEM apple = tree.InsertItem(L"Apple", fruit);
  HTREEITEM nuts = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Nuts", 0, 0, 0, 0, 99, TVI_ROOT, TVI_LAST);
  EXPECT_EQ(3u, tree.GetCount());
  EXPECT_EQ(fruit, tree.GetRootItem());
  EXPECT_EQ(apple, tree.GetChildItem(fruit));
  EXPECT_EQ(nuts, tree.GetNextSiblingItem(fruit));
  EXPECT_EQ(fruit, tree.GetParentItem(apple));
  EXPECT_TRUE(tree.ItemHasChildren(fruit));
  EXPECT_EQ(99u, tree.GetItemData(nuts));
  EXPECT_EQ(L"Apple", tree.GetItemText(apple));
  EXPECT_TRUE(tree.SetItemText(apple, L"Pear"));
  EXPECT_EQ(L"Pear", tree.GetItemText(apple));

  EXPECT_TRUE(tree.SelectItem(nuts));
  EXPECT_EQ(nuts, tree.GetSelectedItem());
  tree.quiet = true;
  EXPECT_TRUE(tree.SelectItem(apple));
  EXPECT_EQ((std::vector<std::string>{"tree: passed on", "parent: changed", "tree: kept"}), g_heard);
  EXPECT_TRUE(tree.GetItemState(fruit, TVIS_EXPANDED)) << "selecting Apple opened Fruit";
  CRect label;
  EXPECT_TRUE(tree.GetItemRect(apple, &label, TRUE));
  UINT flags = 0;
  EXPECT_EQ(apple, tree.HitTest(label.CenterPoint(), &flags));
  EXPECT_EQ(static_cast<UINT>(TVHT_ONITEMLABEL), flags);
  tree.DestroyWindow();
  treeOwner.DestroyWindow();
}

}  // namespace
