#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <set>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "support/CaptureLogger.h"
#include "support/FocusMark.h"

namespace skingridlooktest {
namespace {

using VRQ::UI::SkinGrid;
using VRQTest::GridFixture;
using VRQTest::pump;

const COLORREF kAlternate = RGB(230, 240, 250);
const COLORREF kRed = RGB(255, 0, 0);

class SkinGridLookTest : public GridFixture {
 public:
  RECT cell(int row, int column) { return grid.getCellRect(row, column); }
  // A pixel of the cell's background, clear of its text and lines.
  COLORREF background(int row, int column) {
    const RECT r = cell(row, column);
    return pixel(r.right - 4, r.top + 2);
  }
  // Every colour inside the cell, its lines left out.
  std::set<COLORREF> coloursIn(const RECT& r) {
    grid.UpdateWindow();
    std::set<COLORREF> colours;
    HDC dc = GetDC(grid.m_hWnd);
    for (int y = r.top; y < r.bottom - 1; ++y)
      for (int x = r.left; x < r.right - 1; ++x) colours.insert(GetPixel(dc, x, y));
    ReleaseDC(grid.m_hWnd, dc);
    return colours;
  }
};

TEST_F(SkinGridLookTest, RowsUseTheSystemColoursAlternateRowsAndTheHighlight) {
  for (int i = 0; i < 4; ++i) addRow({L""});
  const RECT r = cell(0, 1);
  EXPECT_EQ(background(0, 1), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(pixel(r.left + 5, r.bottom - 1), GetSysColor(COLOR_ACTIVEBORDER)) << "horizontal line";
  EXPECT_EQ(pixel(r.right - 1, r.top + 5), GetSysColor(COLOR_ACTIVEBORDER)) << "vertical line";
  EXPECT_EQ(r.bottom - r.top, 20) << "default item height";

  grid.setProperty(L"alternatecolor", L"230,240,250");
  grid.setProperty(L"gridcolor", L"1,2,3");
  grid.setSelected(3);
  EXPECT_EQ(background(0, 1), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(background(1, 1), kAlternate);
  EXPECT_EQ(background(2, 1), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(background(3, 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(r.left + 5, r.bottom - 1), RGB(1, 2, 3));

  grid.setProperty(L"bgcolor", L"200,0,200");
  EXPECT_EQ(background(0, 1), RGB(200, 0, 200));
  EXPECT_EQ(background(1, 1), kAlternate);

  grid.resetProperties();
  grid.setProperty(L"columnwidths", L"60,70,80");
  grid.doneSkinning();
  EXPECT_EQ(background(1, 1), GetSysColor(COLOR_WINDOW)) << "reset forgets the colours";
}

// With the keyboard the grid marks the focused row, or the first while no row
// is focused; on a selected row the mark stands out from the highlight in
// either look (inverted, the flat look's highlight keeps its lightness).
TEST_F(SkinGridLookTest, TheFocusMarkShowsOnTheFirstRowAndStandsOutFromTheHighlight) {
  for (int i = 0; i < 3; ++i) addRow({L""});
  // How far the mark's dots stand out from the row's fill, on its top edge
  // in the middle of a cell.
  const auto markOn = [&](int row, COLORREF fill) {
    grid.Invalidate(FALSE);
    const RECT r = cell(row, 1);
    return VRQTest::focusDotContrast([&](int x, int y) { return pixel(x, y); }, (r.left + r.right) / 2, r.top, fill);
  };
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat look" : "classic look");
    gdi::ScopedVisualStyle style(flat ? gdi::VisualStyle::flatDefault() : gdi::VisualStyle::classic());
    grid.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    parent.SetFocus();
    pump();
    EXPECT_EQ(markOn(0, GetSysColor(COLOR_WINDOW)), 0) << "no mark without the keyboard";
    grid.SetFocus();
    pump();
    EXPECT_GE(markOn(0, GetSysColor(COLOR_WINDOW)), 100);
    grid.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(markOn(0, GetSysColor(COLOR_WINDOW)), 0);
    EXPECT_GE(markOn(2, GetSysColor(COLOR_HIGHLIGHT)), 100);
  }
}

TEST_F(SkinGridLookTest, GridLineSwitches) {
  addRow({L""});
  const RECT r = cell(0, 1);
  const COLORREF line = GetSysColor(COLOR_ACTIVEBORDER);
  grid.setProperty(L"showhgridlines", L"false");
  EXPECT_NE(pixel(r.left + 5, r.bottom - 1), line);
  EXPECT_EQ(pixel(r.right - 1, r.top + 5), line);
  EXPECT_EQ(pixel(r.right - 1, r.bottom - 1), line) << "the vertical line runs to the bottom";
  grid.setProperty(L"showhgridlines", L"true");
  grid.setProperty(L"showgrid", L"false");
  EXPECT_NE(pixel(r.left + 5, r.bottom - 1), line);
  EXPECT_NE(pixel(r.right - 1, r.top + 5), line);
}

TEST_F(SkinGridLookTest, ACellColourDoesNotLeakIntoTheNextCell) {
  SkinGrid::Item* item = addRow({L"WWWW", L"WWWW"});
  item->getSubItem(0)->setTextColor(kRed);
  const std::set<COLORREF> first = coloursIn(cell(0, 0));
  const std::set<COLORREF> second = coloursIn(cell(0, 1));
  EXPECT_EQ(first.count(kRed), 1u);
  EXPECT_EQ(second.count(kRed), 0u);
  EXPECT_EQ(second.count(GetSysColor(COLOR_WINDOWTEXT)), 1u);

  // A selected row draws every text in the highlight text colour.
  grid.setSelected(0);
  EXPECT_EQ(coloursIn(cell(0, 0)).count(kRed), 0u);
}

TEST_F(SkinGridLookTest, ImagesFromTheImageListAndTheirDescriptions) {
  const COLORREF colours[] = {RGB(0, 128, 0), RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 128, 128)};
  std::wstring first;
  for (int i = 0; i < 3; ++i)
    first += VRQTest::writeSolidPng(scratch, "i" + std::to_string(i) + ".png", 8, 8, colours[i]) + L"\n";
  grid.setProperty(L"imagelist", first);
  for (int i = 0; i < 4; ++i) addRow({L""})->getSubItem(1)->setImageIndex(i == 0 ? 1 : 3);
  EXPECT_EQ(coloursIn(cell(0, 1)).count(colours[1]), 1u);
  EXPECT_EQ(coloursIn(cell(1, 1)).count(colours[3]), 0u) << "index 3 of three images draws nothing";

  grid.setProperty(L"imagelist", VRQTest::writeSolidPng(scratch, "i3.png", 8, 8, colours[3]));
  grid.Invalidate();
  EXPECT_EQ(coloursIn(cell(1, 1)).count(colours[3]), 1u) << "the second list is appended";

  // No text: the description is drawn beside the image.
  SkinGrid::SubItem* described = grid.getItem(2)->getSubItem(1);
  described->setImageDescription(L"Missed");
  const RECT r = cell(2, 1);
  const RECT besideImage{r.left + 10, r.top, r.right, r.bottom};
  EXPECT_EQ(coloursIn(besideImage).count(GetSysColor(COLOR_WINDOWTEXT)), 1u);

  VRQTest::ScopedCapture capture;
  EXPECT_THROW(grid.setProperty(L"imagelist", L"/no/such/picture.png"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_TRUE(capture.logger().contains("Could not load image file."));
}

TEST_F(SkinGridLookTest, ColumnZeroMovedToTheMiddleDrawsBetweenItsNeighbours) {
  addRow({L"", L"", L""});
  ASSERT_TRUE(grid.setColumnOrder({1, 0, 2}));
  const RECT zero = cell(0, 0);
  const RECT one = cell(0, 1);
  const RECT two = cell(0, 2);
  EXPECT_EQ(zero.left, one.right);
  EXPECT_EQ(zero.right, two.left);
  EXPECT_EQ(zero.right - zero.left, 60);
  grid.setProperty(L"bgcolor", L"9,9,9");
  EXPECT_EQ(pixel(one.left + 3, one.top + 3), RGB(9, 9, 9));
}

TEST_F(SkinGridLookTest, PropertiesAndTheirFailures) {
  addRow({L""});
  grid.setProperty(L"itemheight", L"31");
  EXPECT_EQ(grid.getItemHeight(), 31);
  const RECT tall = cell(0, 1);
  EXPECT_EQ(tall.bottom - tall.top, 31);

  EXPECT_NE(grid.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  grid.setProperty(L"border", L"normal");
  EXPECT_EQ(grid.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  for (const wchar_t* refused : {L"etched", L"rounded", L"half-sunken"}) {
    try {
      grid.setProperty(L"border", refused);
      ADD_FAILURE() << "accepted";
    } catch (const VRQ::UI::InvalidPropertyValueException& e) {
      EXPECT_STREQ(e.what(), "Border type not supported by component");
    }
  }
  grid.setProperty(L"showheader", L"false");
  EXPECT_NE(grid.GetStyle() & LVS_NOCOLUMNHEADER, 0u);
  EXPECT_THROW(grid.setProperty(L"nosuchthing", L"1"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(grid.setLayoutProperty(L"x", L"1", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(grid.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);
  EXPECT_EQ(grid.getBackgroundColor(), GetSysColor(COLOR_WINDOW));
  int x, y, w, h;
  grid.getBounds(x, y, w, h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(w, 300);

  grid.resetProperties();
  EXPECT_EQ(grid.getItemHeight(), 20);
  EXPECT_EQ(grid.GetHeaderCtrl()->GetItemCount(), 0);
  EXPECT_EQ(grid.GetStyle() & LVS_NOCOLUMNHEADER, 0u);
  EXPECT_NE(grid.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

TEST_F(SkinGridLookTest, WithoutHorizontalScrollTheBarStaysHidden) {
  addRow({L"x"});
  grid.setProperty(L"hscroll", L"false");
  grid.setColumnWidth(2, 900, 0);
  pump();
  EXPECT_EQ(grid.GetStyle() & WS_HSCROLL, 0u);
  grid.setProperty(L"hscroll", L"true");
  grid.setColumnWidth(2, 901, 0);
  pump();
  EXPECT_NE(grid.GetStyle() & WS_HSCROLL, 0u);
}

// ---- Sub-components, tooltips and accessible names ----

class CellButton : public CWnd, public SkinGrid::SubItem::BaseSubComponent {
 public:
  CellButton(CWnd* parent, int id) {
    CreateEx(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), parent, id);
  }
};

struct Clicks : SkinGrid::ISubComponentClickHandler {
  std::vector<SkinGrid::SubItem::BaseSubComponent*> heard;
  void onSubComponentClicked(SkinGrid::SubItem::BaseSubComponent* c) override { heard.push_back(c); }
};

TEST(SkinGridCellsTest, SubComponentsShareTheirCellAndReportClicks) {
  GridFixture::Parent parent;
  SkinGrid grid(true, false);
  grid.create(&parent, 1300, 2, false);
  grid.setBounds(0, 0, 300, 200);
  grid.setProperty(L"columnwidths", L"60,101");
  grid.doneSkinning();
  SkinGrid::Item* item = grid.addItem(true);
  auto* left = new CellButton(&grid, 41);
  auto* right = new CellButton(&grid, 42);
  item->getSubItem(1)->addSubComponent(left);
  item->getSubItem(1)->addSubComponent(right);
  EXPECT_EQ(item->getSubItem(1)->getSubComponent(1), right);
  grid.updateSubComponents();
  const RECT c = grid.getCellRect(0, 1);
  RECT placed;
  left->GetWindowRect(&placed);
  grid.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, c.left);
  EXPECT_EQ(placed.right - placed.left, 50);
  EXPECT_EQ(placed.bottom, c.bottom - 1);
  right->GetWindowRect(&placed);
  grid.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, c.left + 50);

  Clicks clicks;
  grid.setSubComponentClickHandler(&clicks);
  grid.SendMessage(WM_COMMAND, MAKEWPARAM(42, 0), reinterpret_cast<LPARAM>(right->m_hWnd));
  EXPECT_EQ(clicks.heard, (std::vector<SkinGrid::SubItem::BaseSubComponent*>{right}));
  CWnd plain;
  plain.CreateEx(0, L"BUTTON", L"", WS_CHILD, CRect(0, 0, 5, 5), &grid, 43);
  VRQTest::ScopedCapture capture;
  grid.SendMessage(WM_COMMAND, MAKEWPARAM(43, 0), reinterpret_cast<LPARAM>(plain.m_hWnd));
  EXPECT_TRUE(capture.logger().contains("Component could not be cast to BaseSubComponent"));
  EXPECT_EQ(clicks.heard.size(), 1u);
  EXPECT_EQ(item->getSubItem(1)->getSubComponent(2), nullptr);
  EXPECT_TRUE(capture.logger().contains("id >= 0 && id < (int) getSubComponentCount()") ||
              capture.logger().contains("id >= 0 && id < (int)getSubComponentCount()"));

  // Without the flag the components are not handed out.
  SkinGrid plainGrid;
  plainGrid.create(&parent, 1301, 1, false);
  SkinGrid::Item* row = plainGrid.addItem(true);
  row->getSubItem(0)->addSubComponent(new SkinGrid::SubItem::BaseSubComponent());
  EXPECT_EQ(row->getSubItem(0)->getSubComponent(0), nullptr);
}

TEST(SkinGridCellsTest, ScrollingMovesTheSubComponentsWithTheirRows) {
  GridFixture::Parent parent;
  SkinGrid grid(true, false);
  grid.create(&parent, 1302, 2, false);
  grid.setBounds(0, 0, 300, 200);
  grid.setProperty(L"columnwidths", L"60,101");
  grid.doneSkinning();
  for (int i = 0; i < 30; ++i) grid.addItem(true);
  auto* button = new CellButton(&grid, 44);
  grid.getItem(5)->getSubItem(1)->addSubComponent(button);
  grid.updateSubComponents();
  RECT before;
  button->GetWindowRect(&before);
  grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  pump();
  RECT after;
  button->GetWindowRect(&after);
  EXPECT_EQ(after.top, before.top - grid.getItemHeight());
  RECT placed = after;
  grid.ScreenToClient(&placed);
  EXPECT_EQ(placed.top, grid.getCellRect(5, 1).top);
}

// A skinned child whose tooltip property is set by the test.
class TipWindow : public CWnd, public VRQ::Skin::ISkinWindow {
 public:
  explicit TipWindow(CWnd* parent) { CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), parent, 77); }
  std::wstring tip;
  void getProperty(const std::wstring& name, std::wstring& value) override {
    if (name == L"tooltip") value = tip;
  }
  void setProperty(const std::wstring&, const std::wstring&) override {}
  void setLayoutProperty(const std::wstring&, const std::wstring&, int) override {}
  void resetProperties() override {}
  void setBounds(int, int, int, int) override {}
  void getBounds(int&, int&, int&, int&) override {}
  COLORREF getBackgroundColor() override { return 0; }
  int getID() override { return 77; }
};

TEST_F(SkinGridLookTest, TooltipsOfSkinnedChildren) {
  TipWindow child(&grid);
  child.tip = L"Call back";
  NMTTDISPINFOW wide{};
  wide.hdr.hwndFrom = grid.m_hWnd;
  wide.hdr.idFrom = reinterpret_cast<UINT_PTR>(child.m_hWnd);
  wide.hdr.code = TTN_NEEDTEXTW;
  wide.uFlags = TTF_IDISHWND;
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
  ASSERT_NE(wide.lpszText, nullptr);
  EXPECT_STREQ(wide.lpszText, L"Call back");

  NMTTDISPINFOA narrow{};
  narrow.hdr = wide.hdr;
  narrow.hdr.code = TTN_NEEDTEXTA;
  narrow.hdr.idFrom = 77;
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow));
  ASSERT_NE(narrow.lpszText, nullptr);
  EXPECT_STREQ(narrow.lpszText, "Call back");

  child.tip.clear();
  wide.lpszText = nullptr;
  std::wcscpy(wide.szText, L"old");
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
  EXPECT_EQ(wide.lpszText, nullptr);
  EXPECT_STREQ(wide.szText, L"");
}

std::wstring accName(SkinGrid& grid, LONG child) {
  VARIANT v{};
  v.vt = VT_I4;
  v.lVal = child;
  BSTR name = nullptr;
  EXPECT_EQ(grid.get_accName(v, &name), S_OK);
  const std::wstring result = name != nullptr ? std::wstring(name) : std::wstring();
  SysFreeString(name);
  return result;
}

TEST_F(SkinGridLookTest, RowsAreNamedByTheirCellsWithTheColumnTitles) {
  addRow({L"x", L"y"});
  addRow({L"", L"", L""})->getSubItem(2)->setImageDescription(L"Missed call");
  addRow({});
  grid.SetWindowText(L"Calls");
  EXPECT_EQ(accName(grid, 1), L"First: x, Second: y");
  EXPECT_EQ(accName(grid, 2), L"Third: Missed call");
  EXPECT_EQ(accName(grid, 3), L"");
  EXPECT_EQ(accName(grid, 0), L"Calls");
  EXPECT_EQ(accName(grid, 4), L"Calls");

  GridFixture::Parent p;
  SkinGrid shown;
  shown.create(&p, 9, 3, true);
  shown.setProperty(L"columndisplayed", L"2,1");
  shown.setProperty(L"columnnames", L"GRID_SECOND,GRID_FIRST");
  shown.doneSkinning();
  SkinGrid::Item* item = shown.addItem(true);
  item->getSubItem(0)->setText(L"x");
  item->getSubItem(1)->setText(L"y");
  item->getSubItem(2)->setText(L"not shown");
  EXPECT_EQ(accName(shown, 1), L"Second: y, First: x");
}

}  // namespace
}  // namespace skingridlooktest
