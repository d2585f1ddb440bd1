/*
 * Checks the recording that sits between the skin parser and the receiver of its events. Events
 * enter the cache from a parsed file or by direct calls, are stored, and with pass-through on also
 * go straight to the receiver; processEvents() later delivers the stored ones again. A recorder
 * turns whatever reaches it into lines, so a direct reading, a recording and a replay can be
 * compared as lists. Other tests make the recorder throw, to fix what happens to errors, or let it
 * ask during a replay for previews of the element about to be built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Skin/SkinParserEventCache.h"
#include "Skin/SkinSaxParser.h"
#include "Skin/SkinningException.h"
#include "SkinEventRecorder.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace skinparsereventcachetest {
namespace {

using skintest::SkinEventRecorder;
using testing::ElementsAre;
using VRQ::Skin::FatalSkinningException;
using VRQ::Skin::ParseErrorType;
using VRQ::Skin::ParseLocationInfo;
using VRQ::Skin::SkinningException;
using VRQ::Skin::SkinParserEventCache;
using VRQ::Skin::SkinSaxParser;

// Events that always go straight to the receiver and never into the recording.
bool forwardOnly(const std::string& line) {
  // "/subwindow" has no space after it because that event carries no argument; the others are
  // followed by their values.
  for (const char* prefix : {"subwindow ", "/subwindow", "include ", "preprocess "}) {
    if (line.rfind(prefix, 0) == 0) {
      return true;
    }
  }
  return false;
}

// What a replay should deliver for a given reading: the same lines in the same order, less those
// that are passed on and not stored.
std::vector<std::string> recordedPart(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (!forwardOnly(line)) {
      out.push_back(line);
    }
  }
  return out;
}

class SkinParserEventCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.write("part.xml",
                  "<skindefinition version='1.0'><container id='part'><component id='p'/></container>"
                  "</skindefinition>");
    folder_.write("pane.xml", "<skindefinition version='1.0'><static type='text'/></skindefinition>");
    // The line breaks matter: the component without an id stands on the eighth line, and the tests
    // expect its error at window.xml:8. The second predef lies inside the container, which shows
    // whether predefinitions keep their place among the other events.
    folder_.write("window.xml",
                  "<skindefinition version='1.0'>\n"
                  "<predef name='a' type='t' comment='first'/>\n"
                  "<properties alias='set'><property name='n' value='v'/></properties>\n"
                  "<toplevelwindow>\n"
                  "<container id='main'>\n"
                  "<predef name='b' type='t' comment='between'/>\n"
                  "<component id='x'><look image='x.png' text='X'/><layout size='1,2'/></component>\n"
                  "<component/>\n"
                  "<include file='part.xml'/>\n"
                  "<subwindow id='pane'/>\n"
                  "<container/>\n"
                  "</container>\n"
                  "<viewcontainer id='dock' view='chat'/>\n"
                  "</toplevelwindow>\n"
                  "</skindefinition>\n");
    receiver_.folder = folder_.path();
    receiver_.parser = &parser_;
    // Marks values that went through preprocessing. A stored "x.png@resolved" shows that the
    // recording holds the receiver's result and not the text from the file.
    receiver_.rewriteSuffix = L"@resolved";
  }

  // Reads window.xml into the cache, with the cache as the parser's handlers.
  void record(SkinParserEventCache& cache) {
    // The cache takes both roles, so predefinitions and elements end up in one recording in the
    // order they were read.
    parser_.setEventHandler(&cache);
    parser_.setPreDefinitionHandler(&cache);
    parser_.parse(folder_.wfile("window.xml"), nullptr);
  }

  // Reads `file` into a recording with pass-through on, where the
  // recorder's previews must show nothing previewed, then replays it alone
  // with the recorder asking the recording: its previews are the replay's.
  template <class Recorder>
  void readThenReplay(const char* file, Recorder& recorder) {
    SkinParserEventCache cache(&recorder, &recorder, true);
    parser_.setEventHandler(&cache);
    parser_.setPreDefinitionHandler(&cache);
    parser_.parse(folder_.wfile(file), nullptr);
    EXPECT_THAT(recorder.previews, testing::Each("none")) << "previewed while the description is read";
    // The notes made while reading are thrown away so that those left belong to the replay. The
    // recorder gets the cache after that and before processEvents(), since it asks from inside the
    // replayed events.
    recorder.previews.clear();
    recorder.cache = &cache;
    cache.setPassThrough(false);
    cache.processEvents();
    // The cache is local to this function and the recorder outlives it, so the pointer must not
    // stay behind.
    recorder.cache = nullptr;
  }

  VRQTest::ScratchFolder folder_;
  SkinSaxParser parser_;
  SkinEventRecorder receiver_;
};

TEST_F(SkinParserEventCacheTest, PassThroughBuildsWhileRecordingAndReplayRepeatsTheRecordedEvents) {
  // The reference run: the same parser and settings with no cache between. A recording with
  // pass-through has to give the receiver exactly these lines.
  SkinEventRecorder direct;
  direct.folder = folder_.path();
  direct.parser = &parser_;
  direct.rewriteSuffix = L"@resolved";
  parser_.setEventHandler(&direct);
  parser_.setPreDefinitionHandler(&direct);
  parser_.parse(folder_.wfile("window.xml"), nullptr);

  SkinParserEventCache cache(&receiver_, &receiver_, true);
  record(cache);
  EXPECT_EQ(receiver_.lines, direct.lines);
  EXPECT_THAT(recordedPart(direct.lines), testing::Contains("look image=x.png@resolved"));

  // Replay after the reading, as a later opening of the window does.
  cache.setPassThrough(false);
  receiver_.lines.clear();
  // Without a parser the recorder cannot have included files read, so what the replay shows of
  // part.xml and pane.xml comes from the recording.
  receiver_.parser = nullptr;
  cache.processEvents();
  EXPECT_EQ(receiver_.lines, recordedPart(direct.lines));
  // The error from the reading is stored with its place and comes back with it, although no file
  // is open now.
  EXPECT_THAT(receiver_.linesStartingWith("error"), ElementsAre("error Recoverable window.xml:8"));

  // A replay changes nothing: the next one is the same.
  const std::vector<std::string> first = receiver_.lines;
  receiver_.lines.clear();
  cache.processEvents();
  EXPECT_EQ(receiver_.lines, first);
}

TEST_F(SkinParserEventCacheTest, WithoutPassThroughOnlyTheForwardOnlyEventsReachTheReceiverWhileRecording) {
  SkinParserEventCache cache(&receiver_, &receiver_, false);
  record(cache);
  // These events are passed on even with pass-through off. The receiver's answer to "preprocess"
  // is needed for the value that is stored, and the include and sub-window events come before the
  // contents of their files.
  EXPECT_THAT(receiver_.lines, ElementsAre("preprocess image=x.png", "preprocess text=X", "include part.xml",
                                           "subwindow pane", "/subwindow"));
  receiver_.lines.clear();
  cache.processEvents();
  // The contents of part.xml stand in line where the include was, and the sub-window is replayed
  // as a component "pane" around its static. The component without an id leaves its error and its
  // end, but no start.
  EXPECT_THAT(receiver_.lines,
              ElementsAre("predef a t first", "properties set", "property n=v", "/properties", "toplevelwindow",
                          "container main", "predef b t between", "component x", "look image=x.png@resolved",
                          "look text=X@resolved", "layout size=1,2", "/component", "error Recoverable window.xml:8",
                          "/component", "container part", "component p", "/component", "/container", "component pane",
                          "static text", "/static", "/component", "container", "/container", "/container",
                          "viewcontainer dock chat", "/viewcontainer", "/toplevelwindow"));
}

TEST_F(SkinParserEventCacheTest, EmptyCacheReplaysNothing) {
  SkinParserEventCache cache(&receiver_, &receiver_, false);
  cache.processEvents();
  EXPECT_TRUE(receiver_.lines.empty());
}

TEST_F(SkinParserEventCacheTest, SkinningErrorsOfAReplayComeAfterTheLastEventAsRecoverableErrorsWithoutPlace) {
  SkinParserEventCache cache(&receiver_, &receiver_, false);
  cache.onComponentDefined(L"a");
  cache.onLookPropertyDefined(L"bad", L"1");
  cache.onComponentEnd();
  cache.onComponentDefined(L"rejected");
  cache.onComponentEnd();
  // The hook runs before a line is noted, so an event it refuses leaves no line.
  receiver_.before = [](const std::string& line) {
    if (line == "look bad=1" || line == "component rejected") {
      throw SkinningException();
    }
  };
  cache.processEvents();
  // Two events are refused, yet the replay goes on to the last one, so both "/component" lines
  // arrive. The two errors are held back until then and have no place, because no file is being
  // read.
  EXPECT_THAT(receiver_.lines, ElementsAre("component a", "/component", "/component", "error Recoverable nowhere",
                                           "error Recoverable nowhere"));
  EXPECT_EQ(receiver_.errorLocations.back(), ParseLocationInfo());

  // The errors were recorded too: the next replay delivers them where they
  // now stand, and reports the failing events again after them.
  receiver_.lines.clear();
  cache.processEvents();
  // Four errors: the two stored by the first replay, followed by two new ones, since the same
  // events fail again.
  EXPECT_THAT(receiver_.lines,
              ElementsAre("component a", "/component", "/component", "error Recoverable nowhere",
                          "error Recoverable nowhere", "error Recoverable nowhere", "error Recoverable nowhere"));
}

TEST_F(SkinParserEventCacheTest, FatalOrForeignExceptionEndsTheReplayAtThatEvent) {
  SkinParserEventCache cache(&receiver_, &receiver_, false);
  cache.onComponentDefined(L"a");
  cache.onStaticDefined(L"text");
  cache.onComponentEnd();
  // The same recording is used for both kinds. After the first replay breaks off, the second
  // starts again from the first event, so an exception leaves the recording usable.
  for (int kind = 0; kind < 2; ++kind) {
    receiver_.lines.clear();
    receiver_.before = [kind](const std::string& line) {
      if (line == "static text") {
        if (kind == 0) {
          throw FatalSkinningException();
        }
        throw std::runtime_error("foreign");
      }
    };
    if (kind == 0) {
      EXPECT_THROW(cache.processEvents(), FatalSkinningException);
    } else {
      EXPECT_THROW(cache.processEvents(), std::runtime_error);
    }
    // The exception leaves processEvents() with its own type and is not turned into an error
    // event. The static leaves no line, and the component's end after it is never delivered.
    EXPECT_THAT(receiver_.lines, ElementsAre("component a"));
  }
}

TEST_F(SkinParserEventCacheTest, EventIsStoredBeforeThePassThroughReceiverCanFail) {
  SkinParserEventCache cache(&receiver_, &receiver_, true);
  receiver_.before = [](const std::string& line) {
    if (line == "container main") {
      throw SkinningException();
    }
  };
  // The receiver's exception goes through the cache to the caller, which for a real reading is the
  // parser. The event must already be stored by then, or the replay below would come out empty.
  EXPECT_THROW(cache.onContainerDefined(L"main"), SkinningException);
  EXPECT_TRUE(receiver_.lines.empty());
  receiver_.before = nullptr;
  cache.setPassThrough(false);
  cache.processEvents();
  EXPECT_THAT(receiver_.lines, ElementsAre("container main"));
}

TEST_F(SkinParserEventCacheTest, PreDefinitionsWithoutTheirReceiverAreDropped) {
  VRQTest::ScopedCapture capture("ERROR");
  SkinParserEventCache cache(&receiver_, nullptr, true);
  cache.onComponentPreDefinition(L"n", L"t", L"c");
  cache.onContainerDefined();
  cache.setPassThrough(false);
  cache.processEvents();
  // One line from pass-through and one from the replay. The predefinition shows up in neither and
  // causes no log message.
  EXPECT_THAT(receiver_.lines, ElementsAre("container", "container"));
  EXPECT_TRUE(capture.logger().lines().empty());

  // A cache may go without a receiver for predefinitions, but a missing event handler is logged.
  // It is made after the check for an empty log, which its message would spoil.
  SkinParserEventCache unusable(nullptr, nullptr, false);
  EXPECT_TRUE(capture.logger().contains("eventHandler != NULL"));
}

// Notes, at each static's start during a replay, what the recording
// previews of it, how many statics its run holds, and whether its first
// text property hands on the text the preview names.
class PreviewRecorder : public SkinEventRecorder {
 public:
  // Set while a replay runs and null otherwise; when null, the recorder notes "none" for each
  // static and asks for no runs.
  const SkinParserEventCache* cache = nullptr;
  std::vector<std::string> previews;
  std::vector<std::size_t> runs;
  std::vector<std::string> texts;
  void onLookPropertyDefined(const std::wstring& name, const std::wstring& value) override {
    SkinEventRecorder::onLookPropertyDefined(name, value);
    // current_ is set at a static's start and cleared by its first text, so a second text in the
    // same static is not noted.
    if (current_ == nullptr || name != L"text") return;
    // Compares addresses, not contents: "own" means that the replay handed over the very string
    // the preview points to, so a receiver can recognise a text it has already used.
    texts.push_back(&value == current_->recordedText ? "own" : "other");
    current_ = nullptr;
  }
  void onStaticDefined(const std::wstring& staticType) override {
    SkinEventRecorder::onStaticDefined(staticType);
    const VRQ::Skin::StaticPreview* preview = cache ? cache->currentStaticPreview() : nullptr;
    current_ = preview;
    if (cache) {
      std::vector<VRQ::Skin::StaticToMake> run;
      // The run covers this static and those after it that can be made together, so it gets
      // shorter by one with each static replayed.
      cache->currentStaticRun(run);
      runs.push_back(run.size());
      for (const VRQ::Skin::StaticToMake& made : run) EXPECT_EQ(*made.type, staticType == L"line" ? L"line" : L"text");
    }
    if (!preview) {
      previews.push_back("none");
      return;
    }
    // hasText keeps an empty text, noted as "text=", apart from no text at all, noted as "-".
    std::string line = preview->hasText ? "text=" + std::string(preview->text.begin(), preview->text.end()) : "-";
    if (preview->hasPlace) {
      line += " place=" + std::to_string(preview->location.x) + "," + std::to_string(preview->location.y) + " " +
              std::to_string(preview->size.cx) + "x" + std::to_string(preview->size.cy);
    }
    previews.push_back(line);
  }

 private:
  const VRQ::Skin::StaticPreview* current_ = nullptr;
};

TEST_F(SkinParserEventCacheTest, ReplayPreviewsEachStaticsFirstTextAndAPlainPlace) {
  // In the first static the preview takes "A" and not the later "B", with the place -2,30 100x18.
  // The second gives its size before its location and has an empty text; both still count. The
  // fifth has a negative width, which is not plain, although a negative location is. The seventh
  // loses even its text "D" because of the component inside.
  folder_.write("statics.xml",
                "<skindefinition version='1.0'><toplevelwindow><container>\n"
                "<static type='text'><look text='A' textcolor='0,0,0'/><look text='B'/>"
                "<layout location='-2,30' size='100,18'/></static>\n"
                "<static type='text'><layout size='1,2' location='3,4'/><look text=''/></static>\n"
                "<static type='text'><look text='C'/><layout location='1,2' size='3,4' anchor='right'/></static>\n"
                "<static type='text'><layout location='1, 2' size='3,4'/></static>\n"
                "<static type='text'><layout location='1,2' size='-3,4'/></static>\n"
                "<static type='text'><layout location='1,2'/><layout location='5,6' size='3,4'/></static>\n"
                "<static type='text'><look text='D'/><component id='inner'/></static>\n"
                "<static type='line'/>\n"
                "</container></toplevelwindow></skindefinition>\n");
  PreviewRecorder recorder;
  readThenReplay("statics.xml", recorder);
  EXPECT_THAT(recorder.previews, ElementsAre("text=A place=-2,30 100x18", "text= place=3,4 1x2",
                                             // Anchored, loosely written, negative or repeated: not plain.
                                             "text=C", "-", "-", "-",
                                             // Another element inside: nothing.
                                             "-", "-"));
  // A run goes on while statics hold nothing but properties; the one with
  // another element inside is a run of its own, as is the last.
  EXPECT_THAT(recorder.runs, ElementsAre(6, 5, 4, 3, 2, 1, 1, 1));
  // The replay hands on the recording's own copy of each previewed text
  // (the static with an element inside has none previewed).
  EXPECT_THAT(recorder.texts, ElementsAre("own", "own", "own", "other"));
}

// Notes, at each anonymous container's start during a replay, the place the
// recording previews for it.
class ContainerPreviewRecorder : public SkinEventRecorder {
 public:
  const SkinParserEventCache* cache = nullptr;
  std::vector<std::string> previews;
  using SkinEventRecorder::onContainerDefined;
  // Overrides the form without an id. The using-declaration above keeps the form with an id
  // visible, which this override would otherwise hide.
  void onContainerDefined() override {
    SkinEventRecorder::onContainerDefined();
    const VRQ::Skin::ContainerPreview* preview = cache ? cache->currentContainerPreview() : nullptr;
    if (!preview) {
      previews.push_back("none");
    } else if (!preview->hasPlace) {
      // "-" means that the recording knows the container but has no plain place for it, and "none"
      // that it offers no preview.
      previews.push_back("-");
    } else {
      previews.push_back(std::to_string(preview->location.x) + "," + std::to_string(preview->location.y) + " " +
                       std::to_string(preview->size.cx) + "x" + std::to_string(preview->size.cy));
    }
  }
  void onStaticDefined(const std::wstring& staticType) override {
    SkinEventRecorder::onStaticDefined(staticType);
    // A static's start is no container's.
    if (cache) {
      EXPECT_EQ(cache->currentContainerPreview(), nullptr);
    }
  }
};

TEST_F(SkinParserEventCacheTest, ReplayPreviewsAnAnonymousContainersOwnPlainPlaceBeforeItsFirstChild) {
  // The first inner container takes its own 10,-20 30x40 and not the 1,1 2,2 of its static. In the
  // one with a static between two layouts, the size comes after the child and is too late to
  // count. The named container adds no entry, which leaves seven for the eight containers.
  folder_.write("containers.xml",
                "<skindefinition version='1.0'><toplevelwindow><container>\n"
                "<container><look bgcolor='1,2,3'/><layout location='10,-20' size='30,40'/>"
                "<static type='text'><layout location='1,1' size='2,2'/></static></container>\n"
                "<container><layout size='3,4' location='1,2'/><container><layout location='5,6' size='7,8'/>"
                "</container></container>\n"
                "<container><layout location='1,2' size='3,4' anchor='right'/></container>\n"
                "<container><layout location='1,2'/><static type='text'/><layout size='3,4'/></container>\n"
                "<container><layout location='1,2' size='3,4'/><layout size='5,6'/></container>\n"
                "<container id='named'><layout location='1,2' size='3,4'/></container>\n"
                "</container></toplevelwindow></skindefinition>\n");
  ContainerPreviewRecorder recorder;
  readThenReplay("containers.xml", recorder);
  // The outer one has no layout; a container inside another has its own;
  // anchored, cut by a child or given twice: no place. A container with an
  // id is a component, previewed by no one.
  EXPECT_THAT(recorder.previews, ElementsAre("-", "10,-20 30x40", "1,2 3x4", "5,6 7x8", "-", "-", "-"));
}

}  // namespace
}  // namespace skinparsereventcachetest
