// The header control, alone and as a list view's column header: items and
// their formats, divider tracking and item dragging with their
// notifications in order, clicks, and drawing.

#include <controls/Controls.h>

#include "ListViewFixture.h"

namespace {

using namespace ListViewTest;
using Notes = std::vector<Note>;

class HeaderTest : public Fixture {
 protected:
  HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }
  static int widthOf(HWND header, int item) {
    HDITEMW h{};
    h.mask = HDI_WIDTH;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&h));
    return h.cxy;
  }
  // The place in the result is the position on screen and the value is the item's index: {1, 2, 0}
  // means that item 1 stands leftmost and item 0 last.
  static std::vector<int> orderOf(HWND header) {
    std::vector<int> order(static_cast<size_t>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)));
    SendMessageW(header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
    return order;
  }
  const std::vector<UINT> kTrack = {HDN_BEGINTRACKW, HDN_TRACKW, HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW, HDN_ENDTRACKW};
};

TEST_F(HeaderTest, DraggingADividerTracksWithItsNotificationsInOrder) {
  HWND list = makeReport(0, {50, 60, 70}, 2);
  HWND header = headerOf(list);
  const int y = kHeaderHeight / 2;
  // Column 0 is 50 wide, so its divider is at x = 50. Pulling it 40 pixels to the right makes the
  // column 90 wide.
  drag(header, POINT{50, y}, POINT{90, y});
  Notes heard = take(kTrack);
  ASSERT_GE(heard.size(), 5u);
  // The third value of these notes is the width: 50 before the drag and 90 at its end.
  EXPECT_EQ((Note{HDN_BEGINTRACKW, 0, 50, 0, 0}), heard.front());
  EXPECT_EQ((Note{HDN_ENDTRACKW, 0, 90, 0, 0}), heard.back());
  // Each move: HDN_TRACK, then the width change itself.
  for (size_t i = 1; i + 1 < heard.size(); i += 3) {
    // The notes between the first and the last come in threes. With eight notes, i takes the
    // values 1 and 4, and the closing HDN_ENDTRACKW at 7 is left out.
    EXPECT_EQ(static_cast<UINT>(HDN_TRACKW), heard[i].code) << i;
    EXPECT_EQ(static_cast<UINT>(HDN_ITEMCHANGINGW), heard[i + 1].code) << i;
    EXPECT_EQ(static_cast<UINT>(HDN_ITEMCHANGEDW), heard[i + 2].code) << i;
    // The width announced while tracking is the one that is then applied.
    EXPECT_EQ(heard[i].sub, heard[i + 2].sub);
  }
  EXPECT_EQ(90, widthOf(header, 0));
  EXPECT_EQ(90, SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  EXPECT_EQ(90, subItemRect(list, 0, 1).left) << "the cells follow";
  EXPECT_EQ(nullptr, GetCapture());

  // Shrunk past nothing, a column keeps 0, not less.
  drag(header, POINT{150, y}, POINT{40, y});
  // The divider of column 1 was at 90 + 60 = 150. Moving it to 40 asks for 60 - 110 = -50, which
  // is held at 0.
  EXPECT_EQ(0, widthOf(header, 1));
}

TEST_F(HeaderTest, ARefusedBeginLeavesTheDividerAndTheLastDividerInReachIsGrabbed) {
  HWND list = makeReport(0, {50, 0, 70}, 1);
  HWND header = headerOf(list);
  // A TRUE answer to the begin notification refuses the tracking, so neither a move nor an end
  // note may follow.
  answers()[HDN_BEGINTRACKW] = TRUE;
  drag(header, POINT{50, 5}, POINT{80, 5});
  // Column 1 is 0 wide, its divider lies on column 0's: it is the one asked for.
  EXPECT_EQ((Notes{Note{HDN_BEGINTRACKW, 1, 0, 0, 0}}), take(kTrack));
  EXPECT_EQ(50, widthOf(header, 0));
  EXPECT_EQ(0, widthOf(header, 1));
  HDHITTESTINFO hit{};
  // One pixel right of x = 50, where the dividers of columns 0 and 1 coincide. The later,
  // zero-width column wins, and the flag says that this divider would open it.
  hit.pt = POINT{51, 5};
  EXPECT_EQ(1, SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(static_cast<UINT>(HHT_ONDIVOPEN), hit.flags);
  hit.pt = POINT{20, 5};
  EXPECT_EQ(0, SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(static_cast<UINT>(HHT_ONHEADER), hit.flags);
  // The columns end at 50 + 0 + 70 = 120, so this point lies right of them all.
  hit.pt = POINT{250, 5};
  EXPECT_EQ(-1, SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(static_cast<UINT>(HHT_NOWHERE), hit.flags);
}

TEST_F(HeaderTest, DraggingAnItemMovesItOnlyAfterTheParentHeardOfTheDrop) {
  HWND list = makeReport(0, {50, 60, 70}, 1);
  HWND header = headerOf(list);
  const int y = kHeaderHeight / 2;
  // Without LVS_EX_HEADERDRAGDROP the items stay put.
  drag(header, POINT{20, y}, POINT{160, y});
  EXPECT_EQ((std::vector<int>{0, 1, 2}), orderOf(header));
  EXPECT_TRUE(take({HDN_BEGINDRAG, HDN_ENDDRAG, HDN_ITEMCLICKW}).empty())
      << "released away from the pressed item, a press is not even a click";

  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
  std::vector<int> orderAtDrop;
  // Reads the order from inside the HDN_ENDDRAG notification, which proves that the header has not
  // moved the item yet while the parent can still refuse.
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code == HDN_ENDDRAG) orderAtDrop = orderOf(header);
  };
  drag(header, POINT{20, y}, POINT{160, y});
  // x = 160 falls in item 2, which spans 110 to 180, so the drop is announced with the order 2.
  EXPECT_EQ((Notes{Note{HDN_BEGINDRAG, 0, 0, 0, 0}, Note{HDN_ENDDRAG, 0, 2, 0, 0}}),
            take({HDN_BEGINDRAG, HDN_ENDDRAG, HDN_ITEMCLICKW}));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), orderAtDrop);
  EXPECT_EQ((std::vector<int>{1, 2, 0}), orderOf(header));
  // Columns 1 and 2 now stand in front of it: 60 + 70 = 130.
  EXPECT_EQ(130, subItemRect(list, 0, 0, LVIR_LABEL).left) << "column 0 now shows last";

  // A refused drop changes nothing.
  answers()[HDN_ENDDRAG] = TRUE;
  // x = 140 is inside item 0 at its new place (130 to 180). Without the refusal the drop at x = 5
  // would bring it to the front.
  drag(header, POINT{140, y}, POINT{5, y});
  EXPECT_EQ((std::vector<int>{1, 2, 0}), orderOf(header));
}

TEST_F(HeaderTest, ClicksOnItemsAndDividersReachTheListViewsParent) {
  HWND list = makeReport(0, {50, 60}, 3);
  HWND header = headerOf(list);
  click(header, POINT{80, 5});
  // One click gives two notes in this order: the header's own, and then the list view's, which
  // carries the column in its third value.
  EXPECT_EQ((Notes{Note{HDN_ITEMCLICKW, 1, 0, 0, 0}, Note{LVN_COLUMNCLICK, -1, 1, 0, 0}}),
            take({HDN_ITEMCLICKW, LVN_COLUMNCLICK}));
  // A double click on a divider sizes the column to its texts ("r0c0").
  doubleClick(header, POINT{50, 5});
  EXPECT_EQ((Notes{Note{HDN_DIVIDERDBLCLICKW, 0, 0, 0, 0}}), take({HDN_DIVIDERDBLCLICKW}));
  EXPECT_EQ(4 * kCharWidth + 12, widthOf(header, 0));
  // Unless the parent takes it over.
  answers()[HDN_DIVIDERDBLCLICKW] = TRUE;
  // Puts the divider back at x = 50, where the next double click lands. The width staying at 50
  // then shows that no sizing took place.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 50);
  doubleClick(header, POINT{50, 5});
  EXPECT_EQ(50, widthOf(header, 0));
  // Without buttons (LVS_NOSORTHEADER) there are no item clicks.
  DestroyWindow(list);
  HWND plain = makeReport(LVS_NOSORTHEADER, {50}, 1);
  click(headerOf(plain), POINT{20, 5});
  EXPECT_TRUE(take({HDN_ITEMCLICKW, LVN_COLUMNCLICK}).empty());
}

TEST_F(HeaderTest, ItemsKeepTheirFieldsAndOrderAndDrawTheirSortArrows) {
  HWND header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 10, 10, 300, 30, parent,
                                reinterpret_cast<HMENU>(7), nullptr, nullptr);
  SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT area{0, 0, 300, 200};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  // HDM_LAYOUT only works out a place: it fills pos and moves the top of the area below the
  // header. The window keeps its height of 30, as the item rectangle further down shows.
  EXPECT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
  EXPECT_EQ(kHeaderHeight, pos.cy);
  EXPECT_EQ(kHeaderHeight, area.top);

  const wchar_t* titles[] = {L"Name", L"Size", L"Date"};
  for (int i = 0; i < 3; ++i) {
    HDITEMW h{};
    h.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    h.pszText = const_cast<LPWSTR>(titles[i]);
    h.cxy = 80;
    h.fmt = HDF_STRING | (i == 1 ? HDF_RIGHT : HDF_LEFT);
    h.lParam = 40 + i;
    // An insert index past the end appends, so the answers are 0, 1 and 2 rather than 99.
    EXPECT_EQ(i, SendMessageW(header, HDM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&h)));
  }
  // An item put in front by its order.
  HDITEMW first{};
  // HDI_ORDER separates place from index: the new item gets index 3 but stands leftmost.
  first.mask = HDI_TEXT | HDI_WIDTH | HDI_ORDER;
  first.pszText = const_cast<LPWSTR>(L"Icon");
  first.cxy = 20;
  first.iOrder = 0;
  EXPECT_EQ(3, SendMessageW(header, HDM_INSERTITEMW, 3, reinterpret_cast<LPARAM>(&first)));
  EXPECT_EQ((std::vector<int>{3, 0, 1, 2}), orderOf(header));
  EXPECT_EQ(3, SendMessageW(header, HDM_ORDERTOINDEX, 0, 0));
  RECT r{};
  EXPECT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
  // The 20-pixel item and the 80-pixel item 0 come first, so item 1 runs from 100 to 180.
  EXPECT_EQ((RECT{100, 0, 180, 30}), r);

  wchar_t text[16] = {};
  HDITEMW read{};
  read.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_ORDER;
  read.pszText = text;
  read.cchTextMax = 16;
  EXPECT_TRUE(SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(std::wstring(L"Size"), text);
  EXPECT_EQ(HDF_STRING | HDF_RIGHT, read.fmt);
  EXPECT_EQ(41, read.lParam);
  EXPECT_EQ(2, read.iOrder);

  // The sort arrow: grey pixels right of the text, gone when cleared.
  auto arrowPixels = [&] {
    // Forces the pending paint, otherwise the pixels from before the last change would be counted.
    UpdateWindow(header);
    int n = 0;
    // Covers the last 20 pixels of item 1, away from its top and bottom edges.
    for (int x = 160; x < 180; ++x)
      for (int y = 4; y < 26; ++y) n += pixel(header, x, y) == GetSysColor(COLOR_BTNSHADOW);
    return n;
  };
  // Taken as a baseline, because other parts of the header may use the same shadow colour.
  const int before = arrowPixels();
  HDITEMW sort{};
  sort.mask = HDI_FORMAT;
  // The format is replaced as a whole, so HDF_RIGHT is gone from here on.
  sort.fmt = HDF_STRING | HDF_SORTUP;
  EXPECT_TRUE(SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&sort)));
  EXPECT_GT(arrowPixels(), before + 10);
  sort.fmt = HDF_STRING;
  SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&sort));
  EXPECT_EQ(before, arrowPixels());

  EXPECT_TRUE(SendMessageW(header, HDM_DELETEITEM, 3, 0));
  // The deleted item stood first in the order, and the others close up behind it.
  EXPECT_EQ((std::vector<int>{0, 1, 2}), orderOf(header));
  // Item 0 appears twice and item 2 is missing, so this is no permutation of the three items and
  // the header refuses it.
  int bad[] = {0, 0, 1};
  EXPECT_FALSE(SendMessageW(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
  // Room for two does not match the three items, so the read is refused as well.
  EXPECT_FALSE(SendMessageW(header, HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(bad)));
}

}  // namespace
