// Skinning a frame window of N statics (20 to a container, each with a
// text, a font from a property set, a location and a size):
// - replaying the parser's recording against parsing the description again,
//   with no window built (goal: replay at least 10 times faster at 100);
// - the whole skinning of the frame (created, skinned from the recording,
//   destroyed) against the same window tree made with bare calls, each
//   window at its size with its font, both trees checked alike window by
//   window (goal: within 2 times at 10, 100 and 1,000 statics);
// - the time per static at 1,000 against that at 100 (goal: within 1.5).
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <controls/Controls.h>
#include <gdi/TestFont.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "BenchPair.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/SkinParserEventCache.h"
#include "Skin/SkinSaxParser.h"
#include "Controls/SkinFrameWnd.h"
#include "display/Display.h"

namespace {

using namespace VRQ::Skin;

const int kPerContainer = 20;
// The frame as the skin makes it: the window with its borders and caption
// around a client area of the description's size, the main container
// filling it; the description's outer container has no layout of its own.
const int kFrameWidth = 908;
const int kFrameHeight = 727;
const int kMainWidth = 900;
const int kMainHeight = 700;

std::string staticsDescription(int statics) {
  std::string text =
      "<?xml version='1.0' encoding='UTF-8'?>\n<skindefinition version='1.0'>\n"
      "<properties alias='benchfont'><property name='textfont' value='Tahoma'/>"
      "<property name='textsize' value='11'/></properties>\n<toplevelwindow>\n"
      "<look bgcolor='240,240,240'/>\n<layout size='900,700'/>\n<container>\n";
  for (int i = 0; i < statics; ++i) {
    if (i % kPerContainer == 0) {
      if (i > 0) text += "</container>\n";
      const int group = i / kPerContainer;
      text += "<container>\n<look bgcolor='230,230,230'/>\n<layout location='" + std::to_string(group % 8 * 110) +
              "," + std::to_string(group / 8 * 40) + "' size='110,400'/>\n";
    }
    const int row = i % kPerContainer;
    text += "<static type='text'>\n<look text='Static " + std::to_string(i) +
            "' propertyset='benchfont' textcolor='0,0,0' transparent='true'/>\n<layout location='2," +
            std::to_string(row * 20) + "' size='100,18'/>\n</static>\n";
  }
  if (statics > 0) text += "</container>\n";
  text += "</container>\n</toplevelwindow>\n</skindefinition>\n";
  return text;
}

// A theme folder holding one description per window id (its static count).
class Theme {
 public:
  Theme() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenby-skinbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "default");
  }
  ~Theme() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::wstring write(int statics) {
    const std::string name = "statics" + std::to_string(statics) + ".xml";
    const std::string text = staticsDescription(statics);
    std::FILE* file = std::fopen((folder_ / "default" / name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return std::wstring(name.begin(), name.end());
  }
  std::wstring path() const { return folder_.wstring() + L"/"; }
  std::wstring file(const std::wstring& name) const { return (folder_ / "default").wstring() + L"/" + name; }

 private:
  std::filesystem::path folder_;
};

class Listener : public ISkinManagerEventListener {
 public:
  int onRetrieveComponentId(const std::wstring&) override { return -1; }
  std::wstring onRetrieveSkinFilename(int id) override { return L"statics" + std::to_wstring(id) + L".xml"; }
  void onParseError(const ParseLocationInfo&, ParseErrorType::Enum) override { std::abort(); }
};

class Fixture {
 public:
  static Fixture& instance() {
    static Fixture fixture;
    return fixture;
  }
  Theme theme;
  Listener listener;

 private:
  Fixture() {
    display::installHeadless();
    controls::registerClasses();  // the bare tree's STATIC windows too
    gdi::setTestFontEverywhere(true);
    SkinGlobals::instance().setStartDynamicId(50000);
    SkinManager& manager = SkinManager::instance();
    manager.setEventListener(&listener);
    manager.setThemeSearchPaths({L"default"});
    manager.setThemePath(theme.path());
    manager.setUseCaching(true);
    for (int n : {10, 100, 1000}) theme.write(n);
  }
};

// One window of a tree as the pair compares it: its depth, size and font.
struct TreeEntry {
  int depth;
  int width;
  int height;
  LONG fontHeight;
  std::wstring fontFace;
  bool operator<(const TreeEntry& o) const {
    return std::tie(depth, width, height, fontHeight, fontFace) <
           std::tie(o.depth, o.width, o.height, o.fontHeight, o.fontFace);
  }
  bool operator==(const TreeEntry& o) const { return !(*this < o) && !(o < *this); }
};

void describeTree(HWND window, int depth, std::vector<TreeEntry>& out) {
  RECT r{};
  GetWindowRect(window, &r);
  TreeEntry entry{depth, int(r.right - r.left), int(r.bottom - r.top), 0, L""};
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))) {
    LOGFONTW lf{};
    if (GetObjectW(font, sizeof lf, &lf) == sizeof lf) {
      entry.fontHeight = lf.lfHeight;
      // Faces are matched whatever their case.
      for (const wchar_t* c = lf.lfFaceName; *c != 0; ++c) entry.fontFace += static_cast<wchar_t>(std::towlower(*c));
    }
  }
  out.push_back(entry);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    describeTree(child, depth + 1, out);
}

// The tree under `root`, in an order of its own (siblings' order aside).
std::vector<TreeEntry> treeOf(HWND root) {
  std::vector<TreeEntry> tree;
  describeTree(root, 0, tree);
  std::sort(tree.begin(), tree.end());
  return tree;
}

// Called with the frame's root window before it is destroyed.
using TreeCheck = void (*)(HWND);

void skinFrame(int statics, TreeCheck check = nullptr) {
  VRQ::UI::SkinFrameWnd frame;
  frame.create();
  SkinManager::instance().skinWindow(&frame, statics);
  if (check != nullptr) check(frame.m_hWnd);
  frame.DestroyWindow();
}

HFONT benchFont() {
  static HFONT font = [] {
    LOGFONTW lf{};
    lf.lfHeight = -11;
    wcscpy(lf.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&lf);
  }();
  return font;
}

// The same tree with bare calls, window by window: the frame, its main
// container, the description's outer container in it, the inner
// containers, each static created in its container at its place and size,
// and given its font once.
void bareFrame(int statics, TreeCheck check = nullptr) {
  HWND frame = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, kFrameWidth,
                               kFrameHeight, nullptr, nullptr, nullptr, nullptr);
  HWND main = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, kMainWidth, kMainHeight, frame,
                              nullptr, nullptr, nullptr);
  HWND outer =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, main, nullptr, nullptr, nullptr);
  HWND container = nullptr;
  for (int i = 0; i < statics; ++i) {
    if (i % kPerContainer == 0) {
      const int group = i / kPerContainer;
      container = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, group % 8 * 110, group / 8 * 40, 110,
                                  400, outer, nullptr, nullptr, nullptr);
    }
    const std::wstring text = L"Static " + std::to_wstring(i);
    HWND control = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOTIFY, 2,
                                   i % kPerContainer * 20, 100, 18, container,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(benchFont()), TRUE);
  }
  if (check != nullptr) check(frame);
  DestroyWindow(frame);
}

// Both sides make the same tree: the same windows, sizes and fonts.
bool sameTrees(int statics, std::string& why) {
  static std::vector<TreeEntry> skinned, bare;
  skinFrame(statics, [](HWND root) { skinned = treeOf(root); });
  bareFrame(statics, [](HWND root) { bare = treeOf(root); });
  if (skinned == bare) return true;
  why = "the trees differ: " + std::to_string(skinned.size()) + " skinned windows, " + std::to_string(bare.size()) +
        " bare;";
  auto show = [&](const char* side, const std::vector<TreeEntry>& mine, const std::vector<TreeEntry>& theirs) {
    std::vector<TreeEntry> only;
    std::set_difference(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(only));
    for (std::size_t i = 0; i < only.size() && i < 8; ++i)
      why += std::string(" ") + side + " only: depth " + std::to_string(only[i].depth) + " " +
             std::to_string(only[i].width) + "x" + std::to_string(only[i].height) + " font " +
             std::to_string(only[i].fontHeight) + " " + std::string(only[i].fontFace.begin(), only[i].fontFace.end()) +
             ";";
  };
  show("skinned", skinned, bare);
  show("bare", bare, skinned);
  return false;
}

// Touches each argument as a window builder would, and builds nothing.
class NullBuilder : public ISkinParserEventHandler, public IPreDefinitionHandler {
 public:
  size_t characters = 0;
  void onComponentDefined(const std::wstring& id) override { characters += id.size(); }
  void onComponentEnd() override {}
  void onStaticDefined(const std::wstring& type) override { characters += type.size(); }
  void onStaticEnd() override {}
  void onPropertiesDefined(const std::wstring& alias) override { characters += alias.size(); }
  void onPropertiesEnd() override {}
  void onPropertyDefined(const std::wstring& n, const std::wstring& v) override { characters += n.size() + v.size(); }
  void onContainerDefined(const std::wstring& id) override { characters += id.size(); }
  void onContainerDefined() override {}
  void onContainerEnd() override {}
  void onViewContainerDefined(const std::wstring& id, const std::wstring&) override { characters += id.size(); }
  void onViewContainerEnd() override {}
  void onSubWindowDefined(const std::wstring& id) override { characters += id.size(); }
  void onSubWindowEnd() override {}
  void onTopLevelWindowDefined() override {}
  void onTopLevelWindowEnd() override {}
  void onLookPropertyDefined(const std::wstring& n, const std::wstring& v) override {
    characters += n.size() + v.size();
  }
  void preprocessLookProperty(const std::wstring& n, std::wstring&) override { characters += n.size(); }
  void onLayoutPropertyDefined(const std::wstring& n, const std::wstring& v) override {
    characters += n.size() + v.size();
  }
  void onParseIncludeFile(const std::wstring& f) override { characters += f.size(); }
  void onParsingError(const ParseLocationInfo&, const ParseErrorType::Enum&) override {}
  void onComponentPreDefinition(const std::wstring& n, const std::wstring& t, const std::wstring&) override {
    characters += n.size() + t.size();
  }
};

void BM_ReplayVsParseNoWindow100(benchmark::State& state) {
  Fixture& fixture = Fixture::instance();
  const std::wstring path = fixture.theme.file(L"statics100.xml");
  SkinSaxParser parser;
  NullBuilder builder;
  SkinParserEventCache cache(&builder, &builder, false);
  parser.setEventHandler(&cache);
  parser.setPreDefinitionHandler(&cache);
  parser.parse(path, nullptr);
  auto parse = [&] {
    parser.setEventHandler(&builder);
    parser.setPreDefinitionHandler(&builder);
    parser.parse(path, nullptr);
  };
  auto replay = [&] { cache.processEvents(); };
  bench::PairResult r;
  for (auto _ : state) r = bench::asSpeed(bench::comparePair(replay, parse, 200, 20));
  benchmark::DoNotOptimize(builder.characters);
  bench::reportPair(state, r, 10, false);
}
BENCHMARK(BM_ReplayVsParseNoWindow100)->Iterations(1)->Unit(benchmark::kMillisecond);

// Goal: within 2 times at 10, 100 and 1,000 statics.
void BM_SkinFrameVsBareCalls(benchmark::State& state) {
  Fixture::instance();
  const int statics = static_cast<int>(state.range(0));
  skinFrame(statics);  // the first skinning reads the description into the recording
  std::string why;
  if (!sameTrees(statics, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const long calls = statics >= 1000 ? 1 : statics >= 100 ? 5 : 40;
  bench::PairResult r;
  for (auto _ : state)
    r = bench::comparePair([statics] { skinFrame(statics); }, [statics] { bareFrame(statics); }, calls, calls, 15);
  bench::reportPair(state, r, 2, true);
}
BENCHMARK(BM_SkinFrameVsBareCalls)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SkinFrameLinearity1000Vs100(benchmark::State& state) {
  Fixture::instance();
  skinFrame(100);
  skinFrame(1000);
  bench::PairResult r;
  // Ten windows of 100 against one of 1,000: the same number of statics.
  for (auto _ : state) {
    r = bench::comparePair([] { skinFrame(1000); },
                           [] {
                             for (int i = 0; i < 10; ++i) skinFrame(100);
                           },
                           1, 1, 7);
  }
  bench::reportPair(state, r, 1.5, true);
}
BENCHMARK(BM_SkinFrameLinearity1000Vs100)->Iterations(1)->Unit(benchmark::kMillisecond);

// Absolute times, for reference. The frames of the timed loops are made
// through functions of their own, so that a profiler can count them alone,
// the first reading of the description left out, for example
//   valgrind --tool=callgrind --cache-sim=yes
//     --toggle-collect='(anonymous namespace)::timedSkinFrame(int)'
//     build/bench/SkinningBench --benchmark_filter='BM_SkinFrame/100$'
__attribute__((noinline)) void timedSkinFrame(int statics) { skinFrame(statics); }
__attribute__((noinline)) void timedBareFrame(int statics) { bareFrame(statics); }

void BM_SkinFrame(benchmark::State& state) {
  Fixture::instance();
  const int statics = static_cast<int>(state.range(0));
  skinFrame(statics);
  for (auto _ : state) timedSkinFrame(statics);
  state.SetItemsProcessed(state.iterations() * statics);
}
BENCHMARK(BM_SkinFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BareFrame(benchmark::State& state) {
  Fixture::instance();
  const int statics = static_cast<int>(state.range(0));
  for (auto _ : state) timedBareFrame(statics);
  state.SetItemsProcessed(state.iterations() * statics);
}
BENCHMARK(BM_BareFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

