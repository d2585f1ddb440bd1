// The list view in report and list views: rectangles with the test font,
// item states and what the parent hears of them, mouse and keys, owner
// data, owner and custom drawing, label editing and scrolling.

#include <controls/Controls.h>
#include <gdi/VisualStyle.h>
#include <win/testing.h>

#include "ListViewFixture.h"
#include "support/FocusMark.h"
#include "support/UiInput.h"

namespace {

using namespace ListViewTest;
using Notes = std::vector<Note>;
const UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;

class ListViewTest : public Fixture {};

void setState(HWND list, int item, UINT mask, UINT state) {
  LVITEMW it{};
  it.stateMask = mask;
  it.state = state;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
}

TEST_F(ListViewTest, ReportRowsAndCellsFollowTheColumnsInHeaderOrder) {
  HWND list = makeReport(0, {50, 60, 70}, 4);
  EXPECT_EQ(4, SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(header);
  EXPECT_EQ(3, SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  RECT headerRect{};
  GetClientRect(header, &headerRect);
  EXPECT_EQ(kHeaderHeight, headerRect.bottom);

  const int top1 = kHeaderHeight + kRowHeight;
  EXPECT_EQ((RECT{0, top1, 180, top1 + kRowHeight}), itemRect(list, 1));
  EXPECT_EQ((RECT{0, top1, 50, top1 + kRowHeight}), itemRect(list, 1, LVIR_LABEL));
  // Column 0 with LVIR_BOUNDS answers for the whole row; the others for their cell.
  EXPECT_EQ((RECT{0, top1, 180, top1 + kRowHeight}), subItemRect(list, 1, 0));
  EXPECT_EQ((RECT{50, top1, 110, top1 + kRowHeight}), subItemRect(list, 1, 1));
  EXPECT_EQ((RECT{110, top1, 180, top1 + kRowHeight}), subItemRect(list, 1, 2));

  // Shown as 2, 0, 1: the cells move, the sub-items stay with their columns.
  int order[] = {2, 0, 1};
  EXPECT_TRUE(SendMessageW(list, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
  int read[3] = {};
  EXPECT_TRUE(SendMessageW(list, LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(read)));
  EXPECT_EQ(std::vector<int>(order, order + 3), std::vector<int>(read, read + 3));
  EXPECT_EQ((RECT{0, top1, 70, top1 + kRowHeight}), subItemRect(list, 1, 2));
  EXPECT_EQ((RECT{120, top1, 180, top1 + kRowHeight}), subItemRect(list, 1, 1));
  EXPECT_EQ((RECT{70, top1, 120, top1 + kRowHeight}), itemRect(list, 1, LVIR_LABEL));

  LVHITTESTINFO hit{};
  hit.pt = POINT{140, top1 + 5};
  EXPECT_EQ(1, SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(1, hit.iSubItem);
  EXPECT_EQ(static_cast<UINT>(LVHT_ONITEMLABEL), hit.flags);
  // Without full-row selection only column 0 is the item.
  EXPECT_EQ(-1, SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(static_cast<UINT>(LVHT_NOWHERE), hit.flags);
  hit.pt = POINT{80, top1 + 5};
  EXPECT_EQ(1, SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  hit.pt = POINT{80, kHeaderHeight + 4 * kRowHeight + 3};
  EXPECT_EQ(-1, SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));

  EXPECT_EQ(5 * kCharWidth, SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"hello")));
  EXPECT_EQ(L"r2c1", textOf(list, 2, 1));
}

TEST_F(ListViewTest, ColumnsAreReadWrittenSizedAndDeleted) {
  HWND list = makeReport(0, {50, 60}, 3);
  wchar_t title[16] = {};
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
  col.pszText = title;
  col.cchTextMax = 16;
  ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&col)));
  EXPECT_EQ(std::wstring(L"c1"), title);
  EXPECT_EQ(60, col.cx);
  EXPECT_EQ(1, col.iSubItem);

  EXPECT_TRUE(SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, 90));
  EXPECT_EQ(90, SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
  // Sized to the longest text ("r0c0": 4 characters) with a margin each side.
  EXPECT_TRUE(SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE));
  EXPECT_EQ(4 * kCharWidth + 12, SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  // The programmatic width change is told as the header tells it.
  Notes heard = take({HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW});
  ASSERT_EQ(4u, heard.size());
  EXPECT_EQ((Note{HDN_ITEMCHANGINGW, 1, 90, 0, 0}), heard[0]);
  EXPECT_EQ((Note{HDN_ITEMCHANGEDW, 1, 90, 0, 0}), heard[1]);

  EXPECT_TRUE(SendMessageW(list, LVM_DELETECOLUMN, 0, 0));
  EXPECT_FALSE(SendMessageW(list, LVM_DELETECOLUMN, 5, 0));
  col.mask = LVCF_SUBITEM;
  ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&col)));
  EXPECT_EQ(1, col.iSubItem) << "the remaining column still shows sub-item 1";
}

TEST_F(ListViewTest, StateChangesAreToldWithMaskAndOldAndNewStates) {
  HWND list = makeReport(LVS_SINGLESEL, {100}, 3);
  setState(list, 0, kSelFocus, kSelFocus);
  EXPECT_EQ((Notes{changing(0, 0, kSelFocus), changed(0, 0, kSelFocus)}), take());
  EXPECT_EQ(0, SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));

  // Single selection: the selected row gives up its state first, in one change.
  setState(list, 2, kSelFocus, kSelFocus);
  EXPECT_EQ((Notes{changed(0, kSelFocus, 0), changed(2, 0, kSelFocus)}), take({LVN_ITEMCHANGED}));

  // Setting a state a row already has tells nothing.
  setState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(take().empty());

  // A refused change keeps the state.
  answers()[LVN_ITEMCHANGING] = TRUE;
  setState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ((Notes{changing(1, 0, LVIS_SELECTED)}), take());
  EXPECT_EQ(0u, stateOf(list, 1));
  answers().clear();

  // The full record of a change.
  LVITEMW seen{};
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code != LVN_ITEMCHANGED) return;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    seen.mask = nm->uChanged;
    seen.lParam = nm->lParam;
    seen.iItem = nm->iItem;
    EXPECT_EQ(kId, static_cast<int>(hdr->idFrom));
    EXPECT_EQ(list, hdr->hwndFrom);
  };
  setState(list, 1, LVIS_DROPHILITED, LVIS_DROPHILITED);
  EXPECT_EQ(static_cast<UINT>(LVIF_STATE), seen.mask);
  EXPECT_EQ(1001, seen.lParam);
  EXPECT_EQ(static_cast<UINT>(LVIS_DROPHILITED), stateOf(list, 1));
  EXPECT_EQ(1, SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_DROPHILITED));
  EXPECT_EQ(1, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));

  EXPECT_EQ(-1, SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
  EXPECT_EQ(-1, SendMessageW(list, LVM_SETSELECTIONMARK, 0, 2));
  EXPECT_EQ(2, SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
}

TEST_F(ListViewTest, ClicksChooseRowsWithControlAndShift) {
  HWND list = makeReport(LVS_SHOWSELALWAYS, {100, 100}, 6);
  auto row = [&](int i) { return centre(itemRect(list, i, LVIR_LABEL)); };
  const std::vector<UINT> told = {LVN_ITEMCHANGED, NM_CLICK};

  click(list, row(1));
  EXPECT_EQ((Notes{changed(1, 0, kSelFocus), note(NM_CLICK, 1)}), take(told));
  EXPECT_EQ(list, GetFocus());
  EXPECT_EQ(1, SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));

  click(list, row(3));
  EXPECT_EQ((Notes{changed(1, kSelFocus, 0), changed(3, 0, kSelFocus), note(NM_CLICK, 3)}), take(told));

  click(list, row(0), true);
  EXPECT_EQ((Notes{changed(3, kSelFocus, LVIS_SELECTED), changed(0, 0, kSelFocus), note(NM_CLICK, 0)}), take(told));
  EXPECT_EQ(2, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));

  // Shift: from the mark (row 0) to row 2, the rest cleared.
  click(list, row(2), false, true);
  EXPECT_EQ(3, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i <= 2, (stateOf(list, i) & LVIS_SELECTED) != 0) << i;
  EXPECT_EQ(0, SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0)) << "the mark stays where the range began";
  take();

  // A click beside the first column is no item: the selection goes.
  click(list, POINT{150, row(4).y});
  EXPECT_EQ(0, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
  Notes heard = take({NM_CLICK});
  EXPECT_EQ((Notes{note(NM_CLICK, -1, -1)}), heard);

  // A double click: the click, then NM_DBLCLK and LVN_ITEMACTIVATE with the cell.
  doubleClick(list, row(4));
  EXPECT_EQ((Notes{note(NM_CLICK, 4), note(NM_DBLCLK, 4), note(LVN_ITEMACTIVATE, 4)}),
            take({NM_CLICK, NM_DBLCLK, LVN_ITEMACTIVATE}));
}

TEST_F(ListViewTest, APressThatMovesAwayBeginsADragOfTheChosenRows) {
  HWND list = makeReport(0, {100}, 5);
  auto row = [&](int i) { return centre(itemRect(list, i, LVIR_LABEL)); };
  click(list, row(1));
  click(list, row(2), true);
  take();
  drag(list, row(1), POINT{row(1).x, row(4).y});
  EXPECT_EQ((Notes{note(LVN_BEGINDRAG, 1)}), take({LVN_BEGINDRAG, NM_CLICK}));
  EXPECT_EQ(2, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0)) << "the dragged rows stay chosen";
  // The same press released where it began is a click: that row alone.
  click(list, row(1));
  EXPECT_EQ((Notes{note(NM_CLICK, 1)}), take({LVN_BEGINDRAG, NM_CLICK}));
  EXPECT_EQ(1, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
}

TEST_F(ListViewTest, FullRowSelectionTakesClicksAcrossTheRowAndRightClicksChooseFirst) {
  HWND list = makeReport(0, {100, 100}, 4);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const POINT secondCell = centre(subItemRect(list, 2, 1));
  click(list, secondCell);
  EXPECT_EQ((Notes{changed(2, 0, kSelFocus), note(NM_CLICK, 2, 1)}), take({LVN_ITEMCHANGED, NM_CLICK}));

  win::AdvanceClock(1000);
  VRQTest::clickAt(list, centre(itemRect(list, 0)), win::MouseButton::Right);
  pump();
  EXPECT_EQ((Notes{changed(2, kSelFocus, 0), changed(0, 0, kSelFocus), note(NM_RCLICK, 0, 1)}),
            take({LVN_ITEMCHANGED, NM_RCLICK}));
}

TEST_F(ListViewTest, KeysMoveTheFocusAndSelectionAndAreToldFirst) {
  HWND list = makeReport(0, {100}, 5);
  click(list, centre(itemRect(list, 1)));
  take();
  key(VK_DOWN);
  EXPECT_EQ((Notes{note(LVN_KEYDOWN, VK_DOWN), changed(1, kSelFocus, 0), changed(2, 0, kSelFocus)}),
            take({LVN_KEYDOWN, LVN_ITEMCHANGED}));
  key(VK_DOWN, true);
  EXPECT_EQ(2, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
  key(VK_UP, false, true);
  EXPECT_EQ(static_cast<UINT>(LVIS_FOCUSED), stateOf(list, 2) & LVIS_FOCUSED);
  EXPECT_EQ(2, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0)) << "Ctrl moves the focus only";
  key(VK_END);
  EXPECT_EQ(4, SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED | LVNI_SELECTED));
  EXPECT_EQ(1, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
  take();
  key(VK_RETURN);
  EXPECT_EQ((Notes{note(LVN_KEYDOWN, VK_RETURN), note(LVN_ITEMACTIVATE, 4)}), take({LVN_KEYDOWN, LVN_ITEMACTIVATE}));
}

TEST_F(ListViewTest, OwnerDataAsksForTextsAndKeepsStatesThroughCountChanges) {
  HWND list = makeList(LVS_REPORT | LVS_OWNERDATA);
  addColumns(list, {80, 80});
  SendMessageW(list, LVM_SETITEMCOUNT, 100, 0);
  EXPECT_EQ(100, SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(L"r42c1", textOf(list, 42, 1));
  setState(list, 5, LVIS_SELECTED, LVIS_SELECTED);
  // A row inserted above moves the state down with it.
  LVITEMW row{};
  row.mask = LVIF_PARAM;
  row.iItem = 0;
  EXPECT_EQ(0, SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
  EXPECT_EQ(101, SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(6, SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
  EXPECT_EQ(5, SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  SendMessageW(list, LVM_SETITEMCOUNT, 3, 0);
  EXPECT_EQ(0, SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
  Notes heard = take();
  for (const Note& n : heard) EXPECT_NE(static_cast<UINT>(LVN_INSERTITEM), n.code) << "owner data keeps no items";
}

TEST_F(ListViewTest, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent) {
  measureHeight() = 26;
  HWND list = makeList(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA | LVS_SHOWSELALWAYS);
  EXPECT_GE(measureCount(), 1);
  addColumns(list, {100});
  SendMessageW(list, LVM_SETITEMCOUNT, 3, 0);
  setState(list, 1, kSelFocus, kSelFocus);
  SetFocus(list);
  drawn().clear();
  InvalidateRect(list, nullptr, TRUE);
  pump();
  ASSERT_EQ(3u, drawn().size());
  EXPECT_EQ(static_cast<UINT>(ODT_LISTVIEW), drawn()[1].CtlType);
  EXPECT_EQ(1u, drawn()[1].itemID);
  EXPECT_EQ(static_cast<UINT>(ODS_SELECTED | ODS_FOCUS), drawn()[1].itemState);
  EXPECT_EQ(0u, drawn()[0].itemState);
  EXPECT_EQ((RECT{0, kHeaderHeight + 26, 100, kHeaderHeight + 52}), drawn()[1].rcItem);

  // The owner changes its height and has it asked for again.
  measureHeight() = 30;
  RECT r{};
  GetWindowRect(list, &r);
  WINDOWPOS pos{list,
                nullptr,
                0,
                0,
                r.right - r.left,
                r.bottom - r.top,
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessageW(list, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  EXPECT_EQ((RECT{0, kHeaderHeight + 30, 100, kHeaderHeight + 60}), itemRect(list, 1));
}

TEST_F(ListViewTest, CustomDrawStagesAndColours) {
  HWND list = makeReport(0, {60, 60}, 2);
  std::vector<std::pair<DWORD, int>> stages;
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code != NM_CUSTOMDRAW) return;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    stages.push_back({cd->nmcd.dwDrawStage, cd->iSubItem});
    if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->nmcd.dwItemSpec == 1 && cd->iSubItem == 1)
      cd->clrTextBk = RGB(255, 0, 0);
  };
  answers()[NM_CUSTOMDRAW] = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
  InvalidateRect(list, nullptr, TRUE);
  pump();
  const DWORD sub = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
  std::vector<std::pair<DWORD, int>> expected = {
      {CDDS_PREPAINT, 0}, {CDDS_ITEMPREPAINT, 0}, {sub, 0}, {sub, 1}, {CDDS_ITEMPREPAINT, 0}, {sub, 0}, {sub, 1}};
  EXPECT_EQ(expected, stages);
  const RECT cell = subItemRect(list, 1, 1);
  EXPECT_EQ(RGB(255, 0, 0), pixel(list, cell.right - 2, cell.top + 2));
  const RECT other = subItemRect(list, 0, 1);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(list, other.right - 2, other.top + 2));
}

TEST_F(ListViewTest, TheSelectionBandShowsInTheHighlightColourWhileFocused) {
  HWND list = makeReport(LVS_SHOWSELALWAYS, {60, 60}, 2);
  SetFocus(list);
  setState(list, 0, kSelFocus, kSelFocus);
  pump();
  const RECT label = itemRect(list, 0, LVIR_LABEL);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), pixel(list, label.right - 3, label.top + 3));
  // Without full-row selection the other cells keep the window colour.
  const RECT second = subItemRect(list, 0, 1);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(list, second.right - 3, second.top + 3));
  SetFocus(parent);
  pump();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixel(list, label.right - 3, label.top + 3));
}

// A list reached by the keyboard with no focused row shows the mark on the
// first row, where the keys start, in either look, without giving that row a
// state; on a selected row the mark stands out from the highlight. Owners are
// told the first row has the focus.
TEST_F(ListViewTest, TheFirstRowShowsTheFocusMarkWhileNoRowHasTheFocus) {
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat look" : "classic look");
    gdi::ScopedVisualStyle style(flat ? gdi::VisualStyle::flatDefault() : gdi::VisualStyle::classic());
    const COLORREF window = GetSysColor(COLOR_WINDOW), highlight = GetSysColor(COLOR_HIGHLIGHT);
    HWND list = makeReport(LVS_SHOWSELALWAYS, {60, 60}, 3);
    // The band under the whole mark.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // How far the mark's dots stand out from the row's fill, on its top
    // edge in the middle, over the band.
    const auto markOn = [&](int item, COLORREF fill) {
      pump();
      const RECT r = itemRect(list, item, LVIR_SELECTBOUNDS);
      return VRQTest::focusDotContrast([&](int x, int y) { return pixel(list, x, y); }, (r.left + r.right) / 2, r.top,
                                       fill);
    };
    SetFocus(parent);
    EXPECT_EQ(markOn(0, window), 0) << "no mark without the keyboard";
    SetFocus(list);
    EXPECT_GE(markOn(0, window), 100);
    EXPECT_EQ(-1, SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    key(VK_DOWN);  // no focused row: the first
    EXPECT_EQ(kSelFocus, stateOf(list, 0) & kSelFocus);
    EXPECT_GE(markOn(0, highlight), 100);
    key(VK_END);
    EXPECT_EQ(markOn(0, window), 0) << "the mark left with the focus";
    EXPECT_GE(markOn(2, highlight), 100);
    DestroyWindow(list);
  }

  // Space chooses the row the mark is on, which takes the focus.
  HWND spaced = makeReport(0, {60}, 2);
  SetFocus(spaced);
  key(VK_SPACE);
  EXPECT_EQ(kSelFocus, stateOf(spaced, 0) & kSelFocus);
  DestroyWindow(spaced);

  HWND owned = makeList(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA);
  addColumns(owned, {100});
  SendMessageW(owned, LVM_SETITEMCOUNT, 2, 0);
  SetFocus(owned);
  drawn().clear();
  InvalidateRect(owned, nullptr, TRUE);
  pump();
  ASSERT_EQ(2u, drawn().size());
  EXPECT_EQ(static_cast<UINT>(ODS_FOCUS), drawn()[0].itemState);
  EXPECT_EQ(0u, drawn()[1].itemState);
}

TEST_F(ListViewTest, LabelEditingAsksBeginsAndEndsWithTheText) {
  HWND list = makeReport(LVS_EDITLABELS, {100}, 3);
  HWND editInBegin = nullptr;
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code == LVN_BEGINLABELEDITW) {
      // The edit exists already, and the parent may change it.
      editInBegin = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
      SetWindowTextW(editInBegin, L"");
    }
  };
  HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 1, 0));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit, editInBegin);
  EXPECT_EQ(edit, GetFocus());
  EXPECT_TRUE(IsWindowVisible(edit));
  onNotify() = nullptr;
  std::wstring ended;
  bool cancelled = false;
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code != LVN_ENDLABELEDITW) return;
    auto* di = reinterpret_cast<NMLVDISPINFOW*>(hdr);
    cancelled = di->item.pszText == nullptr;
    if (di->item.pszText) ended = di->item.pszText;
  };
  type(L"new");
  answers()[LVN_ENDLABELEDITW] = TRUE;
  key(VK_RETURN);
  EXPECT_EQ((Notes{note(LVN_BEGINLABELEDITW, 1), note(LVN_ENDLABELEDITW, 1)}),
            take({LVN_BEGINLABELEDITW, LVN_ENDLABELEDITW}));
  EXPECT_EQ(L"new", ended);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(L"new", textOf(list, 1)) << "an accepted label is kept";
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(list, GetFocus());

  // Escape cancels; a refused label (answer 0) is not kept.
  SendMessageW(list, LVM_EDITLABELW, 2, 0);
  type(L"x");
  key(VK_ESCAPE);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(L"r2c0", textOf(list, 2));
  answers()[LVN_ENDLABELEDITW] = FALSE;
  SendMessageW(list, LVM_EDITLABELW, 2, 0);
  type(L"y");
  SetFocus(parent);  // losing the focus ends the edit with its text
  pump();
  EXPECT_EQ(L"y", ended) << "typing replaced the selected label";
  EXPECT_EQ(L"r2c0", textOf(list, 2));
  EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));

  // A parent that refuses the beginning leaves no edit.
  answers()[LVN_BEGINLABELEDITW] = TRUE;
  EXPECT_FALSE(SendMessageW(list, LVM_EDITLABELW, 0, 0));
  EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
}

TEST_F(ListViewTest, ASecondClickOnTheFocusedRowsLabelEditsItUnlessADoubleClickFollows) {
  HWND list = makeReport(LVS_EDITLABELS, {100}, 3);
  const POINT row1 = centre(itemRect(list, 1, LVIR_LABEL));
  click(list, row1);
  win::AdvanceClock(GetDoubleClickTime() + 1);
  pump();
  EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)) << "the first click only chooses the row";
  click(list, row1);
  EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)) << "not before the double-click time";
  win::AdvanceClock(GetDoubleClickTime() + 1);
  pump();
  HWND edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_TRUE(edit);
  key(VK_ESCAPE);
  take();
  // A double click activates and edits nothing.
  doubleClick(list, row1);
  win::AdvanceClock(GetDoubleClickTime() + 1);
  pump();
  EXPECT_FALSE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  EXPECT_EQ((Notes{note(LVN_ITEMACTIVATE, 1)}), take({LVN_ITEMACTIVATE, LVN_BEGINLABELEDITW}));
}

TEST_F(ListViewTest, ScrollingKeepsTheFocusedRowInViewAndMovesTheRows) {
  HWND list = makeReport(0, {100}, 40);
  const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_EQ((200 - kHeaderHeight) / kRowHeight, page);
  EXPECT_EQ(0, SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  EXPECT_TRUE(SendMessageW(list, LVM_ENSUREVISIBLE, 20, FALSE));
  EXPECT_EQ(20 - page + 1, SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  EXPECT_EQ(kHeaderHeight + (page - 1) * kRowHeight, itemRect(list, 20).top);
  SendMessageW(list, LVM_SCROLL, 0, -3 * kRowHeight);
  EXPECT_EQ(20 - page - 2, SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(40 - page, SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
  SetFocus(list);
  key(VK_END);
  EXPECT_EQ(40 - page, SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  key(VK_HOME);
  EXPECT_EQ(0, SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
}

TEST_F(ListViewTest, TheHeaderSpansTheClientAreaWhenAResizeHidesTheScrollBar) {
  HWND list = makeReport(0, {100}, 40);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const auto spans = [&]() {
    RECT client{}, placed{};
    GetClientRect(list, &client);
    GetWindowRect(header, &placed);
    return placed.right - placed.left == client.right - client.left;
  };
  EXPECT_NE(0, GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(spans());
  SetWindowPos(list, nullptr, 0, 0, 300, 40 * kRowHeight + 2 * kHeaderHeight, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(0, GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(spans());
  SetWindowPos(list, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(spans());
}

// A list made while its window is hidden (a panel shown on request) and told
// to go without a header then: shown later, its first row is at the top.
TEST_F(ListViewTest, AHeaderRemovedWhileTheWindowIsHiddenLeavesNoRoom) {
  ShowWindow(parent, SW_HIDE);
  HWND list = makeReport(0, {100}, 3);
  EXPECT_EQ(kHeaderHeight, itemRect(list, 0).top);
  SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | LVS_NOCOLUMNHEADER);
  SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  ShowWindow(parent, SW_SHOWNA);
  pump();
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  EXPECT_FALSE(IsWindowVisible(header));
  EXPECT_EQ(0, itemRect(list, 0).top);
}

TEST_F(ListViewTest, ListViewFlowsItemsDownThenAcross) {
  HWND list = makeList(LVS_LIST, 300, 5 * kRowHeight);
  addRows(list, 12, 1);
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 70);
  EXPECT_EQ(70, SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  const RECT seventh = itemRect(list, 7);
  // Rows per column follow the client height (less a horizontal bar if shown).
  RECT client{};
  GetClientRect(list, &client);
  const int rows = client.bottom / kRowHeight;
  EXPECT_EQ((RECT{(7 / rows) * 70, (7 % rows) * kRowHeight, (7 / rows) * 70 + 70, (7 % rows + 1) * kRowHeight}),
            seventh);
  LVHITTESTINFO hit{};
  hit.pt = POINT{75, 2};
  EXPECT_EQ(rows, SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

TEST_F(ListViewTest, TypedLettersFindTheNextRowByItsBeginning) {
  HWND list = makeList(LVS_REPORT | LVS_SINGLESEL);
  addColumns(list, {100});
  for (const wchar_t* text : {L"apple", L"Banana", L"blueberry", L"cherry"}) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = 99;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  SetFocus(list);
  auto focused = [&] {
    return SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED | LVNI_SELECTED);
  };
  type(L"b");
  EXPECT_EQ(1, focused());
  type(L"l");
  EXPECT_EQ(2, focused()) << "typed together, the letters make one beginning";
  win::AdvanceClock(1500);
  type(L"b");
  EXPECT_EQ(1, focused()) << "after a pause a letter starts again, past the focused row";
  win::AdvanceClock(1500);
  type(L"x");
  EXPECT_EQ(1, focused()) << "no row begins so";
}

TEST_F(ListViewTest, InsertingSortsDeletingTellsAndFindsIgnoreCase) {
  HWND list = makeList(LVS_REPORT | LVS_SORTASCENDING);
  addColumns(list, {100});
  for (const wchar_t* text : {L"cherry", L"Banana", L"apple"}) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = 99;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(L"apple", textOf(list, 0));
  EXPECT_EQ(L"Banana", textOf(list, 1));
  EXPECT_EQ(L"cherry", textOf(list, 2));
  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = L"BANANA";
  EXPECT_EQ(1, SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  find.flags = LVFI_PARTIAL | LVFI_WRAP;
  find.psz = L"ch";
  EXPECT_EQ(2, SendMessageW(list, LVM_FINDITEMW, 2, reinterpret_cast<LPARAM>(&find)));
  take();
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 1, 0));
  EXPECT_EQ((Notes{note(LVN_DELETEITEM, 1)}), take());
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ((Notes{note(LVN_DELETEALLITEMS, -1), note(LVN_DELETEITEM, 0), note(LVN_DELETEITEM, 1)}), take());
  EXPECT_EQ(0, SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

}  // namespace
