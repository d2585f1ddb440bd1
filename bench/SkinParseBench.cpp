// Reading a large skin description against building it again from the
// parser event cache: the cache exists so that a window opened a second time
// costs no parsing. BM_ParseThenReplay shows both times and their ratio.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinParserEventCache.h"
#include "Skin/SkinSaxParser.h"

namespace {

using namespace VRQ::Skin;

// Touches each argument as a window builder would.
class CountingReceiver : public ISkinParserEventHandler, public IPreDefinitionHandler {
 public:
  size_t events = 0;
  size_t characters = 0;

  void onComponentDefined(const std::wstring& id) override { take(id); }
  void onComponentEnd() override { ++events; }
  void onStaticDefined(const std::wstring& type) override { take(type); }
  void onStaticEnd() override { ++events; }
  void onPropertiesDefined(const std::wstring& alias) override { take(alias); }
  void onPropertiesEnd() override { ++events; }
  void onPropertyDefined(const std::wstring& name, const std::wstring& value) override { take(name, value); }
  void onContainerDefined(const std::wstring& id) override { take(id); }
  void onContainerDefined() override { ++events; }
  void onContainerEnd() override { ++events; }
  void onViewContainerDefined(const std::wstring& id, const std::wstring& view) override { take(id, view); }
  void onViewContainerEnd() override { ++events; }
  void onSubWindowDefined(const std::wstring& id) override { take(id); }
  void onSubWindowEnd() override { ++events; }
  void onTopLevelWindowDefined() override { ++events; }
  void onTopLevelWindowEnd() override { ++events; }
  void onLookPropertyDefined(const std::wstring& name, const std::wstring& value) override { take(name, value); }
  void preprocessLookProperty(const std::wstring& name, std::wstring&) override { take(name); }
  void onLayoutPropertyDefined(const std::wstring& name, const std::wstring& value) override { take(name, value); }
  void onParseIncludeFile(const std::wstring& fileName) override { take(fileName); }
  void onParsingError(const ParseLocationInfo&, const ParseErrorType::Enum&) override { ++events; }
  void onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                const std::wstring& comment) override {
    take(name, type);
    characters += comment.size();
  }

 private:
  void take(const std::wstring& a, const std::wstring& b = std::wstring()) {
    ++events;
    characters += a.size() + b.size();
  }
};

// A description the size of the largest windows and then some: property sets,
// pre-definitions and nested containers of components with look and layout.
std::string largeDescription(int components) {
  std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<skindefinition version='1.0'>\n<predefs>\n";
  for (int i = 0; i < components; ++i) {
    text += "  <predef name='Control" + std::to_string(i) + "' type='SkinButton' comment='Control number " +
            std::to_string(i) + "'/>\n";
  }
  text +=
      "</predefs>\n<properties alias='TitleFont'><property name='textfont' value='Tahoma'/>"
      "<property name='textsize' value='11'/></properties>\n<toplevelwindow>\n"
      "<look background='window_back.png' caption='IDS_WINDOW_TITLE'/>\n";
  for (int i = 0; i < components; ++i) {
    if (i % 20 == 0) {
      text += i == 0 ? "<container id='Group0'>\n" : "</container>\n<container id='Group" + std::to_string(i) + "'>\n";
    }
    text += "  <component id='Control" + std::to_string(i) +
            "'>\n    <look image='button_normal.png' imagehot='button_hot.png' text='IDS_TEXT_" + std::to_string(i) +
            "' textcolor='10, 20, 30' propertyset='TitleFont'/>\n"
            "    <layout location='" +
            std::to_string(i % 40) + ", " + std::to_string(i / 40) +
            "' size='80, 22' anchor='left,top'/>\n  </component>\n";
  }
  text += "</container>\n</toplevelwindow>\n</skindefinition>\n";
  return text;
}

class DescriptionFile {
 public:
  explicit DescriptionFile(int components) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenby-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder_ = pattern;
    const std::string text = largeDescription(components);
    bytes_ = text.size();
    std::FILE* file = std::fopen((folder_ / "window.xml").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  ~DescriptionFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::wstring path() const { return (folder_ / "window.xml").wstring(); }
  size_t bytes() const { return bytes_; }

 private:
  std::filesystem::path folder_;
  size_t bytes_ = 0;
};

constexpr int kComponents = 2000;

void parseInto(SkinSaxParser& parser, ISkinParserEventHandler* events, IPreDefinitionHandler* predefs,
               const std::wstring& path) {
  parser.setEventHandler(events);
  parser.setPreDefinitionHandler(predefs);
  parser.parse(path, nullptr);
}

void BM_Parse(benchmark::State& state) {
  const DescriptionFile file(kComponents);
  SkinSaxParser parser;
  CountingReceiver receiver;
  for (auto _ : state) {
    parseInto(parser, &receiver, &receiver, file.path());
  }
  benchmark::DoNotOptimize(receiver.characters);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state) {
  const DescriptionFile file(kComponents);
  SkinSaxParser parser;
  CountingReceiver receiver;
  SkinParserEventCache cache(&receiver, &receiver, false);
  parseInto(parser, &cache, &cache, file.path());
  for (auto _ : state) {
    cache.processEvents();
  }
  benchmark::DoNotOptimize(receiver.characters);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes()));
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

// One parse into a fresh cache (as the first opening of a window), then one
// replay (as a later opening): both times per iteration and their ratio.
void BM_ParseThenReplay(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const DescriptionFile file(kComponents);
  SkinSaxParser parser;
  CountingReceiver receiver;
  double parseSeconds = 0;
  double replaySeconds = 0;
  for (auto _ : state) {
    SkinParserEventCache cache(&receiver, &receiver, true);
    const auto start = Clock::now();
    parseInto(parser, &cache, &cache, file.path());
    const auto parsed = Clock::now();
    cache.setPassThrough(false);
    cache.processEvents();
    const auto replayed = Clock::now();
    const double parse = std::chrono::duration<double>(parsed - start).count();
    const double replay = std::chrono::duration<double>(replayed - parsed).count();
    parseSeconds += parse;
    replaySeconds += replay;
    state.SetIterationTime(parse + replay);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parseSeconds / n * 1e3;
  state.counters["replay_ms"] = replaySeconds / n * 1e3;
  state.counters["parse_per_replay"] = replaySeconds > 0 ? parseSeconds / replaySeconds : 0;
  benchmark::DoNotOptimize(receiver.characters);
}
BENCHMARK(BM_ParseThenReplay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
