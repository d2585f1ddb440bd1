// The directory view at scale: 5,000 personal contacts, a search text that
// lets through every tenth, the result merged into the list view or the card
// view and painted; against filling a bare grid with the same rows. The
// merges alternate between two searches so that rows and cards really come
// and go.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "Controller/Context/ClientContext.h"
#include "Controller/Directory/DirectoryController.h"
#include "Controls/SkinGrid.h"
#include "UI/Directory/DirectoryRows.h"
#include "UI/Directory/DirectoryView.h"
#include "vrqdata/Directory.h"

namespace {

using VRQ::Controller::DirectoryController;
using VRQ::Data::Directory;
using VRQ::UI::SkinGrid;

constexpr int kContacts = 5000;

// Refills the process-wide directory from empty, so that the three benchmarks start from the same
// contacts.
void fillDirectory() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  Directory& directory = Directory::instance();
  directory.clearContacts();
  Directory::ContactList contacts;
  for (int i = 0; i < kContacts; ++i) {
    Directory::Contact c;
    c.nickname = L"user" + std::to_wstring(i);
    c.firstName = L"First" + std::to_wstring(i % 97);
    // Every tenth contact is a Lee, 500 in all, numbered by i % 113: contact 120 becomes Lee7.
    c.lastName = (i % 10 == 0 ? L"Lee" : L"Okafor") + std::to_wstring(i % 113);
    c.primaryContact = L"sip:user" + std::to_wstring(i) + L"@example.com";
    c.group = i % 3 == 0 ? L"Work" : L"Family";
    c.businessPhoneNumber = L"+1 555 " + std::to_wstring(1000 + i);
    contacts.push_back(c);
  }
  directory.setMaxContacts(kContacts * 2, kContacts);
  directory.addContacts(contacts);
}

// Even rounds look for the 500 Lees, odd rounds for the 108 of them whose number begins with 1 (1,
// 10 to 19, 100 to 112). The smaller set lies within the larger, so from the second round on 392
// contacts leave or return each time.
Directory::ContactList search(int round) {
  const std::wstring text = round % 2 == 0 ? L"Lee" : L"Lee1";
  return Directory::instance().getContacts(Directory::FieldFilter(DirectoryController::SearchAll, text));
}

// The benchmarks declare it before their view or grid, so it is destroyed after them: the parent
// window and the contacts outlive what uses them.
struct Host {
  Host() {
    fillDirectory();
    // Visible, because a child of a hidden window gets no paint message and the painting would
    // drop out of the figures.
    owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 420, nullptr, nullptr);
  }
  ~Host() {
    owner.DestroyWindow();
    Directory::instance().clearContacts();
  }
  CWnd owner;
};

// Used for the list view and the bare grid alike, so that both paint the same columns at the same
// size. The properties are set before doneSkinning.
void setUpGrid(SkinGrid& grid) {
  grid.setBounds(0, 30, 284, 380);
  grid.setProperty(L"columndisplayed", L"4,5,3,7,6");
  grid.setProperty(L"columnwidths", L"60,60,60,50,90");
  grid.setProperty(L"itemheight", L"16");
  grid.doneSkinning();
}

// UpdateWindow has the window painted before it returns. No message loop runs here, so Invalidate
// alone would leave the painting undone and unmeasured.
void paint(CWnd& window) {
  window.Invalidate(FALSE);
  window.UpdateWindow();
}

void BM_SearchMergedIntoTheListView(benchmark::State& state) {
  Host host;
  DirectoryController controller(VRQ::Controller::ClientData::ofRun(),
                                 VRQ::Controller::ClientContext::current().buddyList(), nullptr);
  VRQ::UI::DirectoryView view(&controller);
  view.create(&host.owner, 5925, 0, true);
  setUpGrid(view.listView());
  view.listView().ShowWindow(SW_SHOW);
  // Starts at 0 in each run, so the first merge is the larger result; an odd number of iterations
  // holds one more large round than small ones.
  int round = 0;
  for (auto _ : state) {
    // The search itself is timed too, as it is in the bare grid's loop, so the two differ in how
    // the result reaches the rows.
    view.onContactsUpdated(search(round++));
    paint(view.listView());
  }
  // Counts the contacts searched, not the rows shown.
  state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_SearchMergedIntoTheListView)->Unit(benchmark::kMillisecond);

void BM_SearchMergedIntoTheCardView(benchmark::State& state) {
  Host host;
  DirectoryController controller(VRQ::Controller::ClientData::ofRun(),
                                 VRQ::Controller::ClientContext::current().buddyList(), nullptr);
  VRQ::UI::DirectoryView view(&controller);
  view.create(&host.owner, 5925, 0, true);
  view.cardView().MoveWindow(0, 30, 284, 380);
  // The button's handler is called directly, once and outside the timed loop, so the switch to
  // cards is not measured.
  view.onCardViewButtonClicked();
  int round = 0;
  for (auto _ : state) {
    view.onContactsUpdated(search(round++));
    paint(view.cardView());
  }
  state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_SearchMergedIntoTheCardView)->Unit(benchmark::kMillisecond);

// The same search written straight into an emptied grid.
void BM_SearchFilledIntoABareGrid(benchmark::State& state) {
  Host host;
  SkinGrid grid;
  // Created with DirColCount columns, as the rows below are filled by the directory's column
  // numbers.
  grid.create(&host.owner, 5932, VRQ::UI::DirColCount, true);
  setUpGrid(grid);
  int round = 0;
  for (auto _ : state) {
    const Directory::ContactList contacts = search(round++);
    // Emptied each round, so all the found rows are built anew: 500, then 108, then 500 again.
    grid.clear();
    for (const Directory::Contact& c : contacts) {
      SkinGrid::Item* row = grid.addItem(true);
      row->getSubItem(VRQ::UI::DirColNickname)->setText(c.nickname);
      row->getSubItem(VRQ::UI::DirColLastName)->setText(c.lastName);
      row->getSubItem(VRQ::UI::DirColFirstName)->setText(c.firstName);
      row->getSubItem(VRQ::UI::DirColSipAddress)->setText(c.primaryContact);
      row->getSubItem(VRQ::UI::DirColGroup)->setText(c.group);
    }
    paint(grid);
  }
  state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_SearchFilledIntoABareGrid)->Unit(benchmark::kMillisecond);

}  // namespace
