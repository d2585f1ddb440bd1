// The directory as a person searches it, on a private X server: the client
// signed in to the demo service, the global address book chosen in Look-in,
// a name typed in the search field; the time from the last key to the
// results drawn (read from the client's record of drawn texts), less the
// search delay the directory waits after the last key, in a book of 5,000
// entries against one of 50. Goal: at most 1.5 times, in the list view and
// then in the card view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPair.h"
#include "DemoScenario.h"
#include "desk/DemoRoad.h"
#include "desk/SignedInDemo.h"
#include "desk/XDesk.h"

namespace {

using VRQTest::demo::kMainWindowTitle;

// The directory waits this long after the last key before it searches.
constexpr double kSearchDelayMs = 1500;
constexpr int kSearchRounds = 5;
// In the main window's coordinates: inside the contact pane where nothing
// answers a click; once the directory is shown, its list and card switches,
// Look-in and the search field.
constexpr int kPaneX = 150, kPaneY = 300;
constexpr int kSwitchesY = 200, kListSwitchX = 139, kCardSwitchX = 163, kLookInX = 230, kSearchFieldX = 60;

VRQTest::XDesk& directoryDesk() {
  static VRQTest::XDesk instance("1024x768x24");
  return instance;
}

// The demo's address book of `entries` generated entries beside its own few.
std::string bookScenario(int entries) {
  nlohmann::json scenario = bench::quietDemoScenario(QUENBY_DEMO_SCENARIO);
  scenario["service"]["stepMs"] = 0;
  for (nlohmann::json& user : scenario["users"]) {
    if (!user.contains("globalAddressBooks")) continue;
    for (nlohmann::json& book : user["globalAddressBooks"]["books"])
      if (book.contains("generate")) book["generate"]["count"] = entries;
  }
  return scenario.dump();
}

struct SearchFigures {
  double listNs = 0;
  double cardNs = 0;
};

// The entries searched for, each found by a text only its result row draws.
struct Search {
  const char* typed;
  const char* inList;   // the row's first name
  const char* inCards;  // the card's whole name
};
constexpr Search kSearches[] = {{"Helpdesk", "\nIT\n", "\nIT Helpdesk\n"},
                                {"Reception", "\nFront\n", "\nFront Desk\n"}};

SearchFigures searchesIn(int entries) {
  using Clock = std::chrono::steady_clock;
  VRQTest::SignedInDemo::Options options;
  options.program = QUENBY_PROGRAM;
  options.scenario = bookScenario(entries);
  // The installation leaves the global address books out of Look-in.
  options.prepareHome = [](const std::string& home, VRQTest::SignedInDemo::Environment& environment) {
    std::ofstream(home + "/client.ini") << "[Client]\nAllowGAB=true\n";
    environment.emplace_back("QUENBY_CLIENT_INI", home + "/client.ini");
  };
  VRQTest::SignedInDemo client(directoryDesk(), options);
  VRQTest::XDesk& desk = client.desk();
  auto need = [&](bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s did not come (%s) running=%d\n", what, client.why().c_str(), client.client().running());
    std::exit(1);
  };
  need(client.signedIn(), "the sign-in");
  // As the directory road opens it: a click in the contact pane, Ctrl+D.
  client.clickIn(kMainWindowTitle, kPaneX, kPaneY);
  desk.pressWithControl("d");
  need(client.waitUntilDrawnAfter(0, "SIP Address"), "the directory");
  const std::vector<unsigned long> shown = desk.shownWindows();
  client.clickIn(kMainWindowTitle, kLookInX, kSwitchesY);
  need(desk.waitForNewWindow(shown, 120), "Look-in's list");
  // The address book first, then the global address books.
  desk.press("Home");
  desk.press("Down");
  desk.press("Return");

  // One search: the name typed but its last letter, the field drawn, then
  // the last key; the delay the directory waits is not the search's.
  auto timeSearch = [&](const Search& search, bool cards) {
    client.clickIn(kMainWindowTitle, kSearchFieldX, kSwitchesY);
    desk.pressWithControl("a");
    desk.press("BackSpace");
    const std::string typed = search.typed;
    size_t offset = client.drawnSize();
    desk.type(typed.substr(0, typed.size() - 1));
    need(client.waitUntilDrawnAfter(offset, typed.substr(0, typed.size() - 1)), "the typed name");
    offset = client.drawnSize();
    const auto start = Clock::now();
    desk.type(typed.substr(typed.size() - 1));
    need(client.waitUntilDrawnAfter(offset, cards ? search.inCards : search.inList), "the results");
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() - kSearchDelayMs * 1e6;
  };
  std::vector<double> list, cards;
  for (int round = 0; round < kSearchRounds; ++round) list.push_back(timeSearch(kSearches[round % 2], false));
  client.clickIn(kMainWindowTitle, kCardSwitchX, kSwitchesY);
  for (int round = 0; round < kSearchRounds; ++round) cards.push_back(timeSearch(kSearches[round % 2], true));
  client.clickIn(kMainWindowTitle, kListSwitchX, kSwitchesY);
  return {bench::median(list), bench::median(cards)};
}

void BM_DirectorySearchLargeAgainstSmallBook(benchmark::State& state) {
  SearchFigures small, large;
  for (auto _ : state) {
    small = searchesIn(50);
    large = searchesIn(5000);
  }
  bench::reportSizedFigures(state, {{"list", small.listNs, large.listNs}, {"card", small.cardNs, large.cardNs}}, "50",
                            "5000", 1.5);
}
BENCHMARK(BM_DirectorySearchLargeAgainstSmallBook)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
