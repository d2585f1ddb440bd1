#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/SkinListEdit.h"
#include "support/CaptureLogger.h"
#include "support/FocusMark.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace skinlistedittest {
namespace {

using VRQ::UI::EditItemLess;
using VRQ::UI::SkinListEdit;
using VRQ::UI::SkinListEditNotify;
using VRQTest::pump;

const int kId = 1701;

class ListEditParent : public VRQTest::ComponentParent {
 public:
  struct Heard {
    int code;
    std::wstring text;
    std::wstring oldText;
    bool operator==(const Heard& o) const { return code == o.code && text == o.text && oldText == o.oldText; }
  };
  std::vector<Heard> heard;

 protected:
  afx_msg LRESULT OnSkinNotify(WPARAM wParam, LPARAM) {
    const auto* n = reinterpret_cast<const SkinListEditNotify*>(VRQ::UI::notifyHeaderOf(wParam));
    heard.push_back(Heard{n->header.code, n->text, n->oldText});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListEditParent, VRQTest::ComponentParent)
ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &ListEditParent::OnSkinNotify)
END_MESSAGE_MAP()

void PrintTo(const ListEditParent::Heard& h, std::ostream* os) {
  *os << h.code << " '" << std::string(h.text.begin(), h.text.end()) << "' '"
      << std::string(h.oldText.begin(), h.oldText.end()) << "'";
}

struct SkinListEditTest : ::testing::Test {
  ListEditParent parent;
  SkinListEdit list;

  void SetUp() override {
    list.create(&parent, kId);
    list.setBounds(10, 10, 200, 150);
    list.setProperty(L"textfont", L"Quenby Test");
    list.setProperty(L"textsize", L"10");
  }
  std::vector<std::wstring> rows() const {
    std::vector<std::wstring> result;
    for (int i = 0; i < list.GetItemCount(); ++i) result.push_back(list.GetItemText(i, 0));
    return result;
  }
  std::vector<int> selectedRows() const {
    std::vector<int> result;
    for (int r = list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, LVNI_SELECTED))
      result.push_back(r);
    return result;
  }
  int rowOf(const std::wstring& text) const {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 0) == text) return i;
    return -1;
  }
  // Edits a label as a user does: the edit field, a text typed, then Enter
  // (or Escape to cancel).
  void editLabel(int row, const std::wstring& text, bool cancel = false) {
    CEdit* edit = list.EditLabel(row);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text.c_str());
    VRQTest::pressKey(cancel ? VK_ESCAPE : VK_RETURN);
    pump();
  }
};

TEST(EditItemLessTest, IgnoresCaseFirstThenPutsTheGreaterCodeFirst) {
  const EditItemLess less;
  EXPECT_TRUE(less(L"apple", L"Banana"));
  EXPECT_TRUE(less(L"abc", L"ABC"));
  EXPECT_FALSE(less(L"ABC", L"abc"));
  EXPECT_FALSE(less(L"abc", L"abc"));
  EXPECT_TRUE(less(L"ab", L"ABC"));
}

TEST_F(SkinListEditTest, EntriesAreUniqueSortedAndFollowTheNewEntryRow) {
  list.addEditItems({L"cherry", L"Banana", L"apple", L"Apple", L"cherry"}, true);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"< * >", L"apple", L"Banana", L"cherry"}));
  EXPECT_EQ(list.getEditItemList(), (std::list<std::wstring>{L"apple", L"Banana", L"cherry"}));
  // Only the added ones are told; the refused ones are skipped silently.
  ASSERT_EQ(parent.heard.size(), 3u);
  for (const auto& h : parent.heard) EXPECT_EQ(h.code, VRQ::UI::NOTIFY_LIST_ENTRY_ADDED);
  EXPECT_TRUE(selectedRows().empty());

  parent.heard.clear();
  list.addEditItem(L"APPLE");
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{8, L"", L""}}));
  EXPECT_FALSE(list.removeItem(L"Apple", true));
  EXPECT_TRUE(list.removeItem(L"apple", true));
  EXPECT_EQ(parent.heard.back(), (ListEditParent::Heard{6, L"apple", L""}));
  EXPECT_THROW(list.addItem(L"banana", false), VRQ::UI::EditItemAlreadyExistsException);

  list.setProperty(L"text", L"NO_SUCH_KEY_FOR_THE_NEW_ROW");
  EXPECT_EQ(list.GetItemCount(), 3);
  list.clear();
  EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(SkinListEditTest, TheMaximumLengthRefusesLongerTextsWithCode9) {
  struct Case {
    int maximum;
    std::wstring text;
    bool added;
  };
  const Case cases[] = {
      {5, L"abcde", true}, {5, L"abcdef", false}, {0, L"a", false}, {-1, std::wstring(300, L'x'), true}};
  for (const Case& c : cases) {
    list.clear();
    parent.heard.clear();
    list.setMaxTextLength(c.maximum);
    list.addEditItem(c.text);
    ASSERT_EQ(parent.heard.size(), 1u) << c.maximum;
    EXPECT_EQ(parent.heard[0].code, c.added ? 5 : 9) << c.maximum;
    EXPECT_EQ(list.getEditItemList().size(), c.added ? 1u : 0u) << c.maximum;
  }
  list.setMaxTextLength(2);
  EXPECT_THROW(list.addItem(L"abc", false), VRQ::UI::EditItemTextTooLongException);
}

TEST_F(SkinListEditTest, EditingTheNewEntryRowAddsAndSelectsTheEntry) {
  list.addEditItems({L"banana"}, false);
  CEdit* edit = list.EditLabel(0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetWindowTextLength(), 0);  // typed into an empty field, not over "< * >"
  EXPECT_TRUE(list.GetItemData(0) & 0x8);
  edit->SetWindowText(L"apple");
  VRQTest::pressKey(VK_RETURN);
  pump();
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{5, L"apple", L""}}));
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"< * >", L"apple", L"banana"}));
  EXPECT_EQ(selectedRows(), std::vector<int>{1});
  EXPECT_FALSE(list.GetItemData(0) & 0x8);

  parent.heard.clear();
  editLabel(0, L"");
  editLabel(0, L"cherry", true);
  editLabel(0, L"< * >");
  EXPECT_TRUE(parent.heard.empty());
  EXPECT_EQ(list.getEditItemList().size(), 2u);
}

TEST_F(SkinListEditTest, RenamingTellsOldAndNewOrTheRefusal) {
  list.addEditItems({L"abc", L"def"}, false);
  editLabel(rowOf(L"abc"), L"ABC");  // a change of case only is a rename
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{7, L"ABC", L"abc"}}));
  EXPECT_EQ(list.getEditItemList(), (std::list<std::wstring>{L"ABC", L"def"}));
  EXPECT_EQ(selectedRows(), std::vector<int>{rowOf(L"ABC")});

  parent.heard.clear();
  editLabel(rowOf(L"ABC"), L"Def");
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{8, L"", L""}}));
  EXPECT_EQ(list.getEditItemList(), (std::list<std::wstring>{L"ABC", L"def"}));

  parent.heard.clear();
  list.setMaxTextLength(4);
  editLabel(rowOf(L"def"), L"defgh");
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{9, L"", L""}}));
  EXPECT_EQ(list.getEditItemList(), (std::list<std::wstring>{L"ABC", L"def"}));
}

TEST_F(SkinListEditTest, An8BitLabelEditIsReadAsLatin1AndSelectsNothing) {
  std::string latin1 = "caf\xe9";
  NMLVDISPINFOW info{};
  info.hdr.hwndFrom = list.m_hWnd;
  info.hdr.idFrom = kId;
  info.hdr.code = LVN_ENDLABELEDITA;
  info.item.iItem = 0;
  info.item.pszText = reinterpret_cast<LPWSTR>(&latin1[0]);
  list.updateListEdit(L"");
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kId, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{5, L"caf\u00e9", L""}}));
  EXPECT_TRUE(selectedRows().empty());
}

TEST_F(SkinListEditTest, RemovingTheSelectionSkipsTheNewEntryRow) {
  list.addEditItems({L"a", L"b", L"c"}, false);
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.removeSelectedItems();
  EXPECT_TRUE(parent.heard.empty());
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_TRUE(selectedRows().empty());

  for (int row : {0, 1, 3}) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  list.removeSelectedItems();
  EXPECT_EQ(parent.heard, (std::vector<ListEditParent::Heard>{{6, L"a", L""}, {6, L"c", L""}}));
  EXPECT_EQ(list.getEditItemList(), (std::list<std::wstring>{L"b"}));
}

TEST_F(SkinListEditTest, RowsAreAsHighAsTheFontAndTheDefaultRowIsMarked) {
  VRQTest::ScratchFolder scratch;
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      scratch.write("texts.properties", "DEFAULT_STRING=default\n"));
  list.addEditItems({L"ab", L"cd"}, false);
  RECT row{};
  list.GetItemRect(1, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.bottom - row.top, 10);
  list.setProperty(L"textsize", L"16");
  list.GetItemRect(1, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.bottom - row.top, 16);
  list.setProperty(L"textsize", L"10");

  list.setDefaultItem(2);
  pump();
  list.GetItemRect(1, &row, LVIR_BOUNDS);
  const int middle = (row.top + row.bottom) / 2;
  // Five pixels a character: the fifth is "d" of " (default)" in the
  // default row, and nothing after "ab" in the other.
  const int fifth = row.left + 1 + 4 * 5 + 1;
  EXPECT_EQ(VRQTest::pixelOf(list, fifth, middle + 10), ::GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(VRQTest::pixelOf(list, fifth, middle), ::GetSysColor(COLOR_WINDOW));
}

// The focus mark on the selected row stands out from the highlight in the
// flat look too, whose highlight keeps its lightness when inverted; the row
// shows no mark while the list lacks the keyboard.
TEST_F(SkinListEditTest, TheFocusMarkOnTheSelectedRowStandsOutFromTheHighlight) {
  gdi::ScopedVisualStyle style(gdi::VisualStyle::flatDefault());
  list.addEditItems({L"ab", L"cd"}, false);
  list.updateListEdit(L"cd");
  RECT row{};
  list.GetItemRect(rowOf(L"cd"), &row, LVIR_BOUNDS);
  // A pixel of the mark's dots: its corner, or the one beside it.
  const int x = row.left + ((row.left + row.top) & 1), y = row.top;
  const auto markOfTheSelection = [&] {
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return VRQTest::pixelOf(list, x, y);
  };
  parent.SetFocus();
  pump();
  EXPECT_EQ(markOfTheSelection(), ::GetSysColor(COLOR_HIGHLIGHT));
  list.SetFocus();
  pump();
  EXPECT_GE(std::abs(VRQTest::lightness(markOfTheSelection()) - VRQTest::lightness(::GetSysColor(COLOR_HIGHLIGHT))),
            100);
}

// Reached by Tab with nothing selected (as the preferences fill it), the list
// shows that it has the keyboard: the mark on the new-entry row, in either
// look. F2 still wants a selected row; the keys choose one as usual.
TEST_F(SkinListEditTest, TabbedIntoWithNothingSelectedItMarksTheFirstRow) {
  // How far the mark's dots at the row's top left stand out from its fill.
  const auto markOn = [&](int row, COLORREF fill) {
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT r{};
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    return VRQTest::focusDotContrast([&](int x, int y) { return VRQTest::pixelOf(list, x, y); }, r.left, r.top, fill);
  };
  list.addEditItems({L"0049", L"0033"}, false);
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat look" : "classic look");
    gdi::ScopedVisualStyle style(flat ? gdi::VisualStyle::flatDefault() : gdi::VisualStyle::classic());
    list.updateListEdit(L"");
    ASSERT_TRUE(selectedRows().empty());
    parent.SetFocus();
    pump();
    EXPECT_EQ(markOn(0, ::GetSysColor(COLOR_WINDOW)), 0) << "no mark without the keyboard";
    list.SetFocus();
    pump();
    EXPECT_GE(markOn(0, ::GetSysColor(COLOR_WINDOW)), 100);
    VRQTest::pressKey(VK_F2);
    pump();
    EXPECT_EQ(list.GetEditControl(), nullptr) << "F2 edits a selected row only";
    VRQTest::pressKey(VK_DOWN);
    pump();
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    EXPECT_GE(markOn(0, ::GetSysColor(COLOR_HIGHLIGHT)), 100);
    VRQTest::pressKey(VK_END);
    pump();
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_EQ(markOn(0, ::GetSysColor(COLOR_WINDOW)), 0) << "the mark moved with the keys";
    VRQTest::pressKey(VK_F2);
    pump();
    EXPECT_NE(list.GetEditControl(), nullptr);
    VRQTest::pressKey(VK_ESCAPE);
    pump();
  }
  EXPECT_TRUE(parent.heard.empty());
}

TEST_F(SkinListEditTest, SkinFaceAnswersAsEveryControl) {
  EXPECT_EQ(list.GetItemCount(), 0);  // no rows before the first fill
  EXPECT_EQ(list.getBackgroundColor(), ::GetSysColor(COLOR_APPWORKSPACE));
  EXPECT_EQ(list.GetStyle() & 0xFFFF, 0x4609u);
  EXPECT_THROW(list.setLayoutProperty(L"size", L"1,1", 2), VRQ::UI::NotAContainerException);
  EXPECT_THROW(list.setBounds(0, 0, 5, -1), VRQ::UI::InvalidBoundsException);
  EXPECT_THROW(list.setProperty(L"bgcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  VRQTest::ScopedCapture capture;
  SkinListEdit orphan;
  EXPECT_THROW(orphan.create(nullptr, 3), VRQ::UI::CreateSkinListEditException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinListEditException(\"Error creating SkinListEdit.\")"));
}

}  // namespace
}  // namespace skinlistedittest
