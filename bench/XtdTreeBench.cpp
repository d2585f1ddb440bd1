// The buddy list at scale: build a tree of contact rows under groups, then
// scroll it line by line and page by page, painting each step as the window
// would. Scrolling and painting walk only the rows in view, so a step costs
// the same for 500 rows as for 50,000; "rows_painted" counts the rows one
// step paints. A presence change (one row's text) costs one layout pass.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "Controls/SkinXtdTree.h"

namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::UI::SkinXtdTree;
using VRQ::UI::SkinXtdTreeItem;

const int kContactsPerGroup = 100;

// A contact row as the buddy list draws it: the base row's text and
// highlight, counting its paints.
class ContactRow : public SkinXtdTreeItem {
 public:
  explicit ContactRow(std::wstring text) { text_ = std::move(text); }
  void paintItem(const PaintContext& context) override {
    ++paints;
    SkinXtdTreeItem::paintItem(context);
  }
  static long paints;
};
long ContactRow::paints = 0;

// The owner window with its tree, 250 by 600 pixels: about 30 rows in view.
class BuddyList {
 public:
  BuddyList() {
    owner_.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 260, 620, nullptr, nullptr);
    tree.create(&owner_, 1, true);
    tree.setBounds(0, 0, 250, 600);
    LOGFONTW face{};
    face.lfHeight = -13;
    wcscpy(face.lfFaceName, L"Tahoma");
    font_ = CreateFontIndirectW(&face);
    tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    tree.setAutoDeleteItems(true);
  }
  ~BuddyList() {
    tree.DestroyWindow();
    owner_.DestroyWindow();
    DeleteObject(font_);
  }

  // Groups of 100 contacts; each contact's text is set after it is in the
  // tree, as the buddy list fills in presence.
  void fill(int contacts) {
    for (int g = 0; g * kContactsPerGroup < contacts; ++g) {
      const TreeNodeID group = tree.insert(new ContactRow(L"Group " + std::to_wstring(g)), InvalidTreeNodeID,
                                           InvalidTreeNodeID);
      for (int c = 0; c < kContactsPerGroup && g * kContactsPerGroup + c < contacts; ++c) {
        auto* row = new ContactRow(L"");
        contactsAdded_.push_back(tree.insert(row, group, InvalidTreeNodeID));
        row->setText(L"Contact " + std::to_wstring(g * kContactsPerGroup + c) + L" (available)");
      }
    }
    tree.updateScrolls();
  }
  void paint() {
    tree.Invalidate(FALSE);
    tree.UpdateWindow();
  }
  const std::vector<TreeNodeID>& contacts() const { return contactsAdded_; }

  SkinXtdTree tree;

 private:
  CWnd owner_;
  HFONT font_ = nullptr;
  std::vector<TreeNodeID> contactsAdded_;
};

void BM_BuildAndFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    BuddyList list;
    list.fill(static_cast<int>(state.range(0)));
    list.paint();
    state.PauseTiming();
    list.tree.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndFirstPaint)->Arg(5000)->Unit(benchmark::kMillisecond);

// One wheel notch or one line, then the repaint.
void BM_ScrollLineAndPaint(benchmark::State& state) {
  BuddyList list;
  list.fill(static_cast<int>(state.range(0)));
  list.paint();
  const int limit = list.tree.GetScrollLimit(SB_VERT);
  long painted = ContactRow::paints;
  for (auto _ : state) {
    if (list.tree.GetScrollPos(SB_VERT) >= limit) list.tree.SendMessage(WM_VSCROLL, SB_TOP, 0);
    list.tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    list.tree.UpdateWindow();
  }
  state.counters["rows_painted"] =
      static_cast<double>(ContactRow::paints - painted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrollLineAndPaint)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Dragging the thumb across the whole list.
void BM_ThumbTrackAndPaint(benchmark::State& state) {
  BuddyList list;
  list.fill(static_cast<int>(state.range(0)));
  list.paint();
  const int limit = list.tree.GetScrollLimit(SB_VERT);
  int position = 0;
  for (auto _ : state) {
    position = (position + 997) % (limit + 1);
    list.tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), 0);
    list.tree.UpdateWindow();
  }
}
BENCHMARK(BM_ThumbTrackAndPaint)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A presence change on one contact: the row tells the tree, which lays
// its rows out again before the repaint.
void BM_RowChangeAndPaint(benchmark::State& state) {
  BuddyList list;
  list.fill(static_cast<int>(state.range(0)));
  list.paint();
  std::size_t next = 0;
  for (auto _ : state) {
    const TreeNodeID id = list.contacts()[next++ % list.contacts().size()];
    list.tree.getNode(id)->setText(L"Contact (busy)");
    list.tree.UpdateWindow();
  }
}
BENCHMARK(BM_RowChangeAndPaint)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
