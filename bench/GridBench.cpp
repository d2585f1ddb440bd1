// The call-log grid at scale: 10,000 rows of four columns (caller, address,
// time, duration), as the call-logs window fills them. A header click sorts
// the store (stable, by the cell texts or by the owner's rule) and repaints
// the grid; only the rows in view are drawn, so a repaint costs the same
// for 100 rows as for 10,000. "rows_drawn" counts the rows one step draws.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "Controls/SkinGrid.h"

namespace {

using VRQ::UI::SkinGrid;

// Counts the rows drawn.
class CountingGrid : public SkinGrid {
 public:
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    ++rowsDrawn;
    SkinGrid::DrawItem(lpDrawItemStruct);
  }
  long rowsDrawn = 0;
};

// Orders the time column by the seconds the owner keeps in the user data,
// as the call-logs window compares its own records.
struct ByTime : SkinGrid::ICompareSubItemsHandler {
  bool onCompareSubItems(SkinGrid::SubItem* first, SkinGrid::SubItem* second) override {
    return first->getUserData() > second->getUserData();
  }
};

std::wstring twoDigits(int n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }

// The call-logs window's grid, 520 by 400 pixels: about 18 rows in view.
class CallLog {
 public:
  explicit CallLog(int rows) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    owner_.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 540, 420, nullptr, nullptr);
    grid.create(&owner_, 1, 4, true);
    grid.setBounds(0, 0, 520, 400);
    grid.setProperty(L"columnwidths", L"150,170,120,70");
    grid.setProperty(L"columnnames", L"CALLLOGS_FROMHEADER,CALLLOGS_ADDRESS,CALLLOGS_TIME,CALLLOGS_DURATION");
    grid.setProperty(L"alternatecolor", L"244,247,251");
    grid.doneSkinning();
    LOGFONTW face{};
    face.lfHeight = -12;
    wcscpy(face.lfFaceName, L"Tahoma");
    font_ = CreateFontIndirectW(&face);
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    for (int i = 0; i < rows; ++i) {
      // A spread of names and times that is not already in order.
      const int n = (i * 7919) % rows;
      SkinGrid::Item* item = grid.addItem(true);
      item->getSubItem(0)->setText(L"Caller " + std::to_wstring(n % 977));
      item->getSubItem(1)->setText(L"sip:user" + std::to_wstring(n) + L"@example.com");
      const int seconds = n * 37;
      item->getSubItem(2)->setText(L"12/" + twoDigits(1 + n % 28) + L" " + twoDigits(seconds / 3600 % 24) + L":" +
                                   twoDigits(seconds / 60 % 60));
      item->getSubItem(2)->setUserData(static_cast<unsigned int>(seconds));
      item->getSubItem(3)->setText(std::to_wstring(n % 60) + L":" + twoDigits(n % 59));
    }
    paint();
  }
  ~CallLog() {
    grid.DestroyWindow();
    owner_.DestroyWindow();
    DeleteObject(font_);
  }
  void paint() {
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
  }

  CountingGrid grid;

 private:
  CWnd owner_;
  HFONT font_ = nullptr;
};

const int kRows = 10000;

// A click on the caller header: the texts compared case-blind, then the
// repaint. Each step sorts the other way, as repeated clicks do.
void BM_SortByTextAndRepaint(benchmark::State& state) {
  CallLog log(static_cast<int>(state.range(0)));
  const long before = log.grid.rowsDrawn;
  bool ascending = true;
  for (auto _ : state) {
    log.grid.sortColumn(0, ascending);
    log.grid.UpdateWindow();
    ascending = !ascending;
  }
  state.counters["rows_drawn"] =
      static_cast<double>(log.grid.rowsDrawn - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByTextAndRepaint)->Arg(kRows)->Unit(benchmark::kMillisecond);

// The time column through the owner's compare handler.
void BM_SortByOwnerRuleAndRepaint(benchmark::State& state) {
  CallLog log(static_cast<int>(state.range(0)));
  ByTime byTime;
  log.grid.setCompareSubItemsHandler(&byTime);
  bool ascending = true;
  for (auto _ : state) {
    log.grid.sortColumn(2, ascending);
    log.grid.UpdateWindow();
    ascending = !ascending;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByOwnerRuleAndRepaint)->Arg(kRows)->Unit(benchmark::kMillisecond);

// A repaint of the whole grid alone (a focus change, a row's new text).
void BM_Repaint(benchmark::State& state) {
  CallLog log(static_cast<int>(state.range(0)));
  const long before = log.grid.rowsDrawn;
  for (auto _ : state) log.paint();
  state.counters["rows_drawn"] =
      static_cast<double>(log.grid.rowsDrawn - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Repaint)->Arg(100)->Arg(kRows)->Unit(benchmark::kMicrosecond);

}  // namespace
