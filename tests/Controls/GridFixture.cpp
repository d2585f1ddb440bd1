/*
 * Builds a live grid for each test, drives it with window messages and reads back its rows, header
 * and pixels. The parent notes what the grid reports: list notifications through OnNotify, a lost
 * selection through a message of its own. Helpers that cause input pump the queue before
 * returning, so a test can check results at once.
 */
#include "GridFixture.h"

#include "Misc/ResourcesManager.h"
#include "support/UiInput.h"

namespace VRQTest {

BEGIN_MESSAGE_MAP(GridFixture::Parent, ComponentParent)
ON_MESSAGE(VRQ::UI::WM_SKINGRID_NOSELECTION, &GridFixture::Parent::OnNoSelection)
END_MESSAGE_MAP()

BOOL GridFixture::Parent::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->code == NM_DBLCLK) ++doubleClicks;
  // The record is read as NMLISTVIEW only once the code is known; other notifications may carry a
  // different structure behind the same NMHDR.
  if (header->code == LVN_COLUMNCLICK) columnClicks.push_back(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
  return ComponentParent::OnNotify(wParam, lParam, pResult);
}

LRESULT GridFixture::Parent::OnNoSelection(WPARAM, LPARAM) {
  ++noSelection;
  return 0;
}

void GridFixture::SetUp() {
  // The column names set below are keys of this table, so it is loaded before the grid is skinned.
  const std::string table =
      scratch.write("grid.properties", "GRID_FIRST=First\nGRID_SECOND=Second\nGRID_THIRD=Third\n");
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(table);
  grid.create(&parent, 1200, 3, true);
  grid.setBounds(10, 10, 300, 200);
  grid.setProperty(L"columnwidths", L"60,70,80");
  grid.setProperty(L"columnnames", L"GRID_FIRST,GRID_SECOND,GRID_THIRD");
  grid.doneSkinning();
  pump();
}

VRQ::UI::SkinGrid::Item* GridFixture::addRow(const std::vector<std::wstring>& cells) {
  VRQ::UI::SkinGrid::Item* item = grid.addItem(true);
  for (size_t i = 0; i < cells.size(); ++i) item->getSubItem(static_cast<unsigned int>(i))->setText(cells[i]);
  return item;
}

std::wstring GridFixture::texts() const {
  std::wstring out;
  for (unsigned int i = 0; i < grid.getItemCount(); ++i)
    out += (out.empty() ? L"" : L" ") + grid.getItem(static_cast<int>(i))->getSubItem(0)->getText();
  return out;
}

std::vector<int> GridFixture::selectedRows() const {
  std::vector<int> rows;
  // Starting at -1 includes row 0 in the search, and -1 comes back after the last selected row, so
  // the rows are listed in ascending order.
  for (int r = grid.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = grid.GetNextItem(r, LVNI_SELECTED)) rows.push_back(r);
  return rows;
}

void GridFixture::clickHeader(int item) {
  CHeaderCtrl* header = grid.GetHeaderCtrl();
  RECT rect;
  header->GetItemRect(item, &rect);
  // Alternate sides of the middle, so two clicks are never a double click.
  const int shift = (headerClicks_++ % 2) == 0 ? -8 : 8;
  // An item spanning 0 to 60 is clicked at x = 22, then at 38.
  clickAt(header->m_hWnd, POINT{(rect.left + rect.right) / 2 + shift, (rect.top + rect.bottom) / 2});
  pump();
}

int GridFixture::headerFormat(int item) {
  HDITEMW info{};
  // The mask limits the query to the format flags; the other fields of `info` stay zero.
  info.mask = HDI_FORMAT;
  grid.GetHeaderCtrl()->GetItem(item, &info);
  return info.fmt;
}

LRESULT GridFixture::sendHeaderNotify(UINT code, int item) {
  CHeaderCtrl* header = grid.GetHeaderCtrl();
  NMHEADERW record{};
  record.hdr.hwndFrom = header->m_hWnd;
  record.hdr.idFrom = 0;
  record.hdr.code = code;
  record.iItem = item;
  return grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
}

COLORREF GridFixture::pixel(int x, int y) {
  // Paints any pending update first, so the pixel read is not left over from before the last
  // change.
  grid.UpdateWindow();
  HDC dc = GetDC(grid.m_hWnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(grid.m_hWnd, dc);
  return colour;
}

}  // namespace VRQTest
