#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "Hxr/HxrTrace.h"
#include "Hxr/Ref.h"
#include "support/FileContents.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace VRQ {
namespace {

// A master over a settings file of a scratch folder, its standard output caught.
class TraceFixture {
 public:
  explicit TraceFixture(const std::string* settings) {
    out_ = std::tmpfile();
    Hxr_TraceMasterImpl::Options options;
    options.specPath =
        settings != nullptr ? folder_.write("trace.spec", *settings) : folder_.file("trace.spec");
    options.logsFolder = folder_.file("Logs");
    options.out = out_;
    master_ = std::make_unique<Hxr_TraceMasterImpl>(options);
    scoped_ = std::make_unique<Hxr_ScopedMaster>(*master_);
  }
  ~TraceFixture() {
    scoped_.reset();
    master_.reset();
    std::fclose(out_);
  }

  std::string printed() const {
    std::fflush(out_);
    std::string text;
    std::rewind(out_);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, out_)) > 0) text.append(chunk, got);
    return text;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::string text = printed(), line;
    for (char c : text) {
      if (c == '\n') {
        result.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return result;
  }
  void clearPrinted() {
    std::fflush(out_);
    std::rewind(out_);
    (void)!ftruncate(fileno(out_), 0);
  }
  Hxr_TraceMasterImpl& master() { return *master_; }
  const VRQTest::ScratchFolder& folder() const { return folder_; }

 private:
  VRQTest::ScratchFolder folder_;
  std::FILE* out_;
  std::unique_ptr<Hxr_TraceMasterImpl> master_;
  std::unique_ptr<Hxr_ScopedMaster> scoped_;
};

struct Counted : RefCounted {
  explicit Counted(int count, bool* deleted) : deleted_(deleted) { refCount = count; }
  ~Counted() override { *deleted_ = true; }
  bool* deleted_;
};

struct ParserCase {
  const char* name;
  const char* settings;  // null: no file
  const char* cls;
  const char* method;
  int mask;
  bool entryAndExit;
  const char* printed;  // a complaint expected on standard output, or null for none
};

class TraceSpecParser : public ::testing::TestWithParam<ParserCase> {};

TEST_P(TraceSpecParser, SettingsOfTheScope) {
  const ParserCase& c = GetParam();
  std::string text = c.settings != nullptr ? c.settings : "";
  TraceFixture trace(c.settings != nullptr ? &text : nullptr);
  const Hxr_TraceSpec* settings = trace.master().lookup(c.cls, c.method);
  EXPECT_EQ(c.mask, settings->levelMask);
  EXPECT_EQ(c.entryAndExit, settings->showEntryAndExit);
  const std::string printed = trace.printed();
  if (c.printed != nullptr) {
    EXPECT_NE(std::string::npos, printed.find(c.printed)) << printed;
  } else {
    EXPECT_EQ(std::string::npos, printed.find("YIKES")) << printed;
  }
}

const ParserCase kParserCases[] = {
    {"NoFile", nullptr, "Ref", "decRef", 14, false, "Hxr_TraceMasterImpl::reloadSpec() - Could not load "},
    {"RefBlock", "Ref\nINFO\nshowEntryAndExit\n$\n", "Ref", "decRef", 1, true, nullptr},
    {"MethodOverClass", "Ref\nWARNING\n$\nRef::decRef\nSEVERE\nshowThis\n$\n*\nERROR\n$\n", "Ref", "decRef", 8, false, nullptr},
    {"ClassOverDefault", "Ref\nWARNING\n$\nRef::decRef\nSEVERE\n$\n*\nERROR\n$\n", "Ref", "other", 2, false, nullptr},
    {"DefaultWhenNoScope", "Ref\nWARNING\n$\n*\nERROR SEVERE\nshowEntryAndExit\n$\n", "Other", "m", 12, true, nullptr},
    {"InfoAndWarning", "Ref\nINFO, WARNING\n$\n", "Ref", "decRef", 3, false, nullptr},
    {"NoneAlone", "Ref\nNONE\n$\n", "Ref", "decRef", 4, false, nullptr},
    {"NoKeyword", "Ref\nverbose\nshowEntryAndExit\n$\n", "Ref", "decRef", 0, true,
     "Hxr_TraceMasterImpl::reloadSpec() - YIKES, unknown level verbose\n"},
    {"SizeBeforeName", "Ref\nINFO\nfileSize: 10\n$\n", "Ref", "decRef", 1, false,
     "Hxr_TraceMasterImpl::reloadSpec() - YIKES, fileSize specified before fileName\n"},
    {"TrailingBlanks", "Ref\nINFO\nshowEntryAndExit  \t \n$\n", "Ref", "decRef", 1, true, nullptr},
    {"CapitalLetter", "Ref\nINFO\nShowEntryAndExit\n$\n", "Ref", "decRef", 1, false,
     "Hxr_TraceMasterImpl::reloadSpec() - YIKES, unknown token ShowEntryAndExit\n"},
    {"EmptyLineAmongOptions", "Ref\nINFO\n\nshowEntryAndExit\n$\n", "Ref", "decRef", 1, true,
     "Hxr_TraceMasterImpl::reloadSpec() - YIKES, unknown token \n"},
    {"EmptyLinesAndCommentsBeforeScope", "\n\n# comment\n  Ref  \n# between\nINFO\n$\n", "Ref", "decRef", 1, false, nullptr},
    {"BlockEndsWithFile", "Ref\nSEVERE\nshowEntryAndExit", "Ref", "decRef", 8, true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, TraceSpecParser, ::testing::ValuesIn(kParserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TraceMaster, WithoutSpecOnlyWarningsAndWorseWithStampAndEmptyThreadName) {
  TraceFixture trace(nullptr);
  {
    HXR_SCOPE("Probe", "run", nullptr);
    EXPECT_FALSE(hxrTrace.message(HXR_INFO, 1, "quiet"));
    EXPECT_TRUE(hxrTrace.message(HXR_WARNING, 2, "loud %d", 7));
  }
  const auto lines = trace.lines();
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(0u, lines[0].find("Hxr_TraceMasterImpl::reloadSpec() - Could not load "));
  // "w hh:mm:ss.mmm [        ] Probe::run - loud 7"
  const std::string& line = lines[1];
  ASSERT_EQ(std::string("w "), line.substr(0, 2));
  EXPECT_EQ(':', line[4]);
  EXPECT_EQ('.', line[10]);
  EXPECT_EQ(" [        ] Probe::run - loud 7", line.substr(14));
}

TEST(TraceMaster, EmptyHandleWritesEntryAndExitAtOneIndentation) {
  const std::string settings = "Ref\nINFO\nshowEntryAndExit\n$\n";
  TraceFixture trace(&settings);
  trace.clearPrinted();
  { Ref empty; }
  const auto lines = trace.lines();
  ASSERT_EQ(2u, lines.size()) << trace.printed();
  EXPECT_EQ("     Ref::decRef {", lines[0]);  // blank marker, two blanks of indentation, a blank
  EXPECT_EQ("     Ref::decRef }", lines[1]);
}

TEST(TraceMaster, HandleWithObjectReportsCountAtFullWidthAndDeletes) {
  const std::string settings = "Ref\nINFO\n$\n";
  TraceFixture trace(&settings);
  trace.clearPrinted();
  bool deleted = false;
  auto* object = new Counted(2, &deleted);
  char address[32];
  std::snprintf(address, sizeof address, "%" PRIxPTR, reinterpret_cast<std::uintptr_t>(object));
  {
    Ref handle(object);
    handle.decRef();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(1, object->refCount);
  }
  EXPECT_TRUE(deleted);
  const auto lines = trace.lines();
  ASSERT_EQ(3u, lines.size()) << trace.printed();
  EXPECT_EQ("i  Ref::decRef - " + std::string(address) + " (ref 1)", lines[0]);
  EXPECT_EQ("i  Ref::decRef - " + std::string(address) + " (ref 0)", lines[1]);
  EXPECT_EQ("i  Ref::decRef - Deleting object", lines[2]);
}

TEST(TraceMaster, LastReferenceGoesToTheObserverOnce) {
  TraceFixture trace(nullptr);
  struct Observer : RefObserver {
    void lastReference(RefCounted* object) override { seen.push_back(object); }
    std::vector<RefCounted*> seen;
  } observer;
  bool deleted = false;
  Counted object(2, &deleted);
  object.observer = &observer;
  {
    RefTemplate<Counted> handle(&object);
  }
  ASSERT_EQ(1u, observer.seen.size());
  EXPECT_EQ(&object, observer.seen[0]);
  EXPECT_EQ(nullptr, object.observer);
  EXPECT_FALSE(deleted);
}

TEST(TraceMaster, FileRollsOverPast500BytesInsideLogs) {
  const std::string settings = "Probe\nINFO\nhideClass\nfileName:probe.log\nfileSize: 500\ndisableStdout\n$\n";
  TraceFixture trace(&settings);
  const std::string logs = trace.folder().file("Logs");
  const std::string message(90, 'x');
  auto rotated = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
      const std::string name = entry.path().filename().string();
      if (name != "probe.log") names.push_back(name);
    }
    return names;
  };
  HXR_SCOPE("Probe", "run", nullptr);
  // Each line: "i  run - " plus 90 characters and a line break = 100 bytes.
  for (int i = 0; i < 5; ++i) hxrTrace.message(HXR_INFO, 1, "%s", message.c_str());
  EXPECT_EQ(500u, std::filesystem::file_size(logs + "/probe.log"));
  EXPECT_TRUE(rotated().empty());
  hxrTrace.message(HXR_INFO, 1, "%s", message.c_str());
  EXPECT_FALSE(std::filesystem::exists(logs + "/probe.log"));
  const auto moved = rotated();
  ASSERT_EQ(1u, moved.size());
  // "YYYYmmdd@HHMMSS.probe.log"
  EXPECT_EQ(25u, moved[0].size());
  EXPECT_EQ('@', moved[0][8]);
  EXPECT_EQ(".probe.log", moved[0].substr(15));
  EXPECT_EQ(600u, std::filesystem::file_size(logs + "/" + moved[0]));
  hxrTrace.message(HXR_INFO, 1, "again");
  EXPECT_EQ("i  run - again\n", VRQTest::fileContents(logs + "/probe.log"));
  EXPECT_EQ("", trace.printed().substr(trace.printed().find("\n") + 1));
}

TEST(TraceMaster, FileNameWithFolderOrWayUpIsRefused) {
  for (const char* name : {"../escape.log", "sub/inner.log", "/tmp/abs.log", "..", "a\\b.log"}) {
    SCOPED_TRACE(name);
    const std::string settings = std::string("Probe\nINFO\nfileName:") + name + "\nfileSize: 10\n$\n";
    TraceFixture trace(&settings);
    const std::string printed = trace.printed();
    EXPECT_NE(std::string::npos, printed.find(std::string("YIKES, fileName must name a file of the Logs folder: ") + name));
    {
      HXR_SCOPE("Probe", "run", nullptr);
      EXPECT_TRUE(hxrTrace.message(HXR_INFO, 1, "stays on standard output"));
    }
    // Nothing was made anywhere: not in the scratch folder, not beside it.
    EXPECT_FALSE(std::filesystem::exists(trace.folder().file("Logs")));
    EXPECT_FALSE(std::filesystem::exists(trace.folder().file("escape.log")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(trace.folder().path()).parent_path() / "escape.log"));
    EXPECT_NE(std::string::npos, trace.printed().find("stays on standard output"));
  }
}

TEST(TraceMaster, LongMessageIsCutToTheLine) {
  TraceFixture trace(nullptr);
  trace.clearPrinted();
  const std::string message(2047, 'm');
  {
    HXR_SCOPE("Probe", "run", nullptr);
    EXPECT_TRUE(hxrTrace.message(HXR_SEVERE, 1, "%s%s", message.c_str(), "tail"));
  }
  const auto lines = trace.lines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(499u, lines[0].size());
  EXPECT_EQ('m', lines[0].back());
}

TEST(TraceMaster, ProcessSpecComesFromThePerUserFolderNotTheWorkingFolder) {
  VRQTest::ScopedQuenbyHome home;
  const auto options = Hxr_TraceMasterImpl::defaultOptions();
  EXPECT_EQ(home.file("trace.spec"), options.specPath);
  EXPECT_EQ(home.file("Logs"), options.logsFolder);
}

}  // namespace
}  // namespace VRQ
