/*
 * Checks the trace facility by running small traced functions and reading back the lines a
 * capturing logger received. A ScopedCapture is given the channels to open, with options such as
 * marks or depth, so it has to stand before the traced calls it should see. The helper functions
 * nest their scopes to known depths, from which the expected lines and back trace frames follow.
 * Channels, log destinations and registered names are shared by the whole process, so a test that
 * installs its own logger takes it out again before that logger is destroyed. Scopes and the
 * additional information belong to a thread.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Misc/DbgMsg.h"
#include "Misc/ProgramStart.h"
#include "support/AnonymousNamespace.h"
#include "support/CaptureLogger.h"
#include "support/TextPattern.h"

using VRQ::DbgMsg::LogLineType;
using VRQTest::CaptureLogger;
using VRQTest::ScopedCapture;

namespace {

// Gives the id of the thread that calls it, so it has to run on the thread whose lines are
// checked. %04lX pads a short id with zeros and leaves a longer one whole: 0x1A becomes 001A,
// 0x12345 stays 12345.
std::string hexId() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lX", VRQ::DbgMsg::currentThreadId());
  return buf;
}

// Innermost of three nested scopes. A call of depth1 gives six ENTRY lines: entries at indexes 0
// to 2 for depths 1 to 3, then exits at 3 to 5 for depths 3 to 1.
void depth3(CaptureLogger& /*log*/) {
  VRQ_TRACE_FUNCTION();
}
void depth2(CaptureLogger& log) {
  VRQ_TRACE_FUNCTION();
  depth3(log);
}
void depth1(CaptureLogger& log) {
  VRQ_TRACE_FUNCTION();
  depth2(log);
}

// Prints the back trace while its own scope is still open, so it is listed itself: as frame 3 when
// reached through outer, as frame 2 when reached through middle.
void tracedWithBackTrace() {
  VRQ_TRACE_FUNCTION();
  VRQ::DbgMsg::printBackTrace();
}
void middle() {
  VRQ_TRACE_FUNCTION();
  tracedWithBackTrace();
}
void outer() {
  VRQ_TRACE_FUNCTION();
  middle();
}

// A logger that traces while it receives a line: that nested line must vanish.
class ReentrantLogger : public CaptureLogger {
 public:
  // The line is stored before the nested trace is tried. Were that trace delivered, it would come
  // back to this method and recurse without end.
  void logLine(const std::string& line, const LogLineType& type) override {
    CaptureLogger::logLine(line, type);
    VRQ_TRACE_ERROR("from inside the logger");
  }
};

}  // namespace

TEST(DbgMsg, StandardChannelsHaveFixedIds) {
  EXPECT_EQ(VRQ::DbgMsg::getChannelByName("ENTRY"), VRQ::DbgMsg::EntryId);
  EXPECT_EQ(VRQ::DbgMsg::getChannelByName("ERROR"), VRQ::DbgMsg::ErrorId);
  EXPECT_EQ(VRQ::DbgMsg::getChannelByName("ADVUSERLOG"), VRQ::DbgMsg::AdvUserLogId);
  int a = VRQ::DbgMsg::getChannelByName("DbgMsgTestNew");
  EXPECT_EQ(a, VRQ::DbgMsg::getChannelByName("DbgMsgTestNew"));
  EXPECT_NE(a, VRQ::DbgMsg::getChannelByName("dbgmsgtestnew")) << "names are case-sensitive";
  EXPECT_FALSE(VRQ::DbgMsg::isOpen(a)) << "channels start closed";
}

TEST(DbgMsg, EntryAndExitLinesCarryHeaderDepthMarksAndTime) {
  ScopedCapture capture("ENTRY,ERROR");
  depth1(capture.logger());
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 6u);
  // Entry line at depth 3: channel name padded to the widest name seen, then three marks.
  std::string id = hexId();
  // The entry line ends in the blank after the closing parenthesis because a scope has no text of
  // its own. The exit line carries its return time at that place.
  const VRQTest::TextPattern entry3("^\\[" + id + "\\] ENTRY *>>> .*DbgMsgTest\\.cpp:\\d+ \\(" VRQTEST_ANONYMOUS_RE "::depth3\\) $");
  EXPECT_TRUE(entry3.matches(lines[2])) << lines[2];
  const VRQTest::TextPattern exit3("^\\[" + id + "\\] ENTRY *>>> .*\\(" VRQTEST_ANONYMOUS_RE "::depth3\\) <ret Time:-?\\d+ usec>$");
  EXPECT_TRUE(exit3.matches(lines[3])) << lines[3];
  EXPECT_TRUE(VRQTest::TextPattern("\\] ENTRY *> [^>]").foundIn(lines[0])) << "depth 1 has a single mark: " << lines[0];
  EXPECT_NE(lines[5].find("<ret Time:"), std::string::npos);
}

TEST(DbgMsg, NumberedDepthMarks) {
  ScopedCapture capture("ENTRY,marks=numbered");
  depth1(capture.logger());
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[2].find(">[ 3] "), std::string::npos) << lines[2];
  EXPECT_NE(lines[0].find(">[ 1] "), std::string::npos) << lines[0];
}

TEST(DbgMsg, ThreadIdIsUpperHexWithAtLeastFourDigits) {
  ScopedCapture capture("ERROR");
  VRQ_TRACE_ERROR("x");
  // The join makes sure that the second line has arrived before the lines are read, and that it
  // comes after the main thread's, which is therefore at index 0 below.
  std::thread([] { VRQ_TRACE_ERROR("y"); }).join();
  for (const std::string& line : capture.logger().lines()) {
    EXPECT_TRUE(VRQTest::TextPattern("^\\[[0-9A-F]{4,}\\] ").foundIn(line)) << line;
  }
  EXPECT_EQ(capture.logger().lines()[0].substr(1, hexId().size()), hexId());
}

TEST(DbgMsg, DepthLimitSilencesDeepScopesButBackTraceListsThem) {
  ScopedCapture capture("ENTRY,depth=2");
  outer();
  auto lines = capture.logger().lines();
  // outer and middle are traced (2 lines each); the innermost scope is not.
  EXPECT_EQ(capture.logger().linesWith("tracedWithBackTrace)").size(), 0u);
  EXPECT_EQ(capture.logger().linesWith("::middle)").size(), 2u);
  // The limit governs what is written, not what is recorded: the third scope is still on the
  // thread's stack, so the back trace finds it at depth 3.
  auto frame3 = capture.logger().linesWith("[ 3] " VRQTEST_ANONYMOUS "::tracedWithBackTrace()    <");
  EXPECT_EQ(frame3.size(), 1u);
}

// One heading and three frames make four lines. Scopes are recorded though ENTRY is closed, and
// the exact match of the heading shows that back trace lines carry no thread id or channel header.
TEST(DbgMsg, BackTraceWithEntryClosedListsInnermostFirst) {
  ScopedCapture capture("ERROR");
  outer();
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Stack trace for thread " + hexId());
  // rfind with position 0 looks at the start of the line only, so a result of 0 means that the
  // line begins with this text.
  EXPECT_EQ(lines[1].rfind("[ 3] " VRQTEST_ANONYMOUS "::tracedWithBackTrace()    <", 0), 0u) << lines[1];
  EXPECT_TRUE(VRQTest::TextPattern(".*<.*DbgMsgTest\\.cpp:\\d+>$").matches(lines[1])) << lines[1];
  EXPECT_EQ(lines[2].rfind("[ 2] " VRQTEST_ANONYMOUS "::middle()", 0), 0u);
  EXPECT_EQ(lines[3].rfind("[ 1] " VRQTEST_ANONYMOUS "::outer()", 0), 0u);
}

// Exports of the audio library name their scope on the spot, from a record
// that is gone once the scope is entered.
TEST(DbgMsg, ScopeNamedOnTheSpotKeepsItsOwnSite) {
  ScopedCapture capture("ENTRY");
  {
    VRQ::DbgMsg::StackLogger scope(VRQ::DbgMsg::Locus{VRQ::DbgMsg::EntryId, "Spot", 7, "SpotExport", "??? ?? ????"});
    {
      std::string overwrite(64, 'x');  // reuses the stack the record stood on
      (void)overwrite;
    }
    // The scope above holds depth 1, so outer, middle and tracedWithBackTrace stand at 2, 3 and 4.
    outer();
  }
  EXPECT_EQ(capture.logger().linesWith("[ 4] " VRQTEST_ANONYMOUS "::tracedWithBackTrace()    <").size(), 1u);
  EXPECT_EQ(capture.logger().linesWith("[ 1] SpotExport()    <Spot:7>").size(), 1u);
  // The exit line names the site too.
  EXPECT_EQ(capture.logger().linesWith("Spot:7 (SpotExport) <ret Time:").size(), 1u);
}

TEST(DbgMsg, AdditionalInformationEndsBackTracesOnlyWhenSet) {
  ScopedCapture capture("ERROR");
  VRQ::DbgMsg::printBackTrace();
  EXPECT_FALSE(capture.logger().contains("Additional information"));
  VRQ::DbgMsg::setAdditionalInformation("queued from\nsomewhere");
  VRQ::DbgMsg::printBackTrace();
  // The text stays set on this thread until it is replaced. Left in place, it would end the back
  // traces of later tests too.
  VRQ::DbgMsg::setAdditionalInformation("");
  auto lines = capture.logger().lines();
  ASSERT_GE(lines.size(), 3u);
  // The heading and the text are two separate lines for the logger, and a line break inside the
  // text does not split it further.
  EXPECT_EQ(lines[lines.size() - 2], "Additional information: ");
  EXPECT_EQ(lines.back(), "queued from\nsomewhere");
}

TEST(DbgMsg, AdvUserLogLinesHaveNoHeaderWhenItsLoggerIsInstalled) {
  ScopedCapture capture("ADVUSERLOG,ERROR");
  // With no logger of its own installed, the channel writes to the default destination and has the
  // usual header.
  VRQ_TRACE(VRQ::DbgMsg::AdvUserLogId, "to default");
  CaptureLogger adv;
  // From here on this logger receives the ERROR line as well, and the default one gets nothing
  // more: it ends with one line, this one with two.
  VRQ::DbgMsg::setAdvUserLogDest(&adv);
  VRQ_TRACE_TYPED(VRQ::DbgMsg::AdvUserLogId, LogLineType::LLT_Level1(), "headline");
  VRQ_TRACE_ERROR("an error");
  // Must come before adv goes out of scope, or the facility would keep a pointer to a destroyed
  // logger.
  VRQ::DbgMsg::setAdvUserLogDest(nullptr);

  auto def = capture.logger().lines();
  ASSERT_EQ(def.size(), 1u);
  // The channel's name, padded to the widest name the process has registered.
  const std::size_t name = def[0].find("ADVUSERLOG");
  ASSERT_NE(name, std::string::npos) << def[0];
  const std::size_t mark = def[0].find_first_not_of(' ', name + std::strlen("ADVUSERLOG"));
  ASSERT_NE(mark, std::string::npos) << def[0];
  EXPECT_EQ(def[0][mark], '>') << def[0];
  EXPECT_NE(def[0].find(") to default"), std::string::npos);

  auto advEntries = adv.entries();
  ASSERT_EQ(advEntries.size(), 2u);
  EXPECT_EQ(advEntries[0].line, "headline");
  EXPECT_EQ(advEntries[0].prefix, "[Level1] ");
  EXPECT_NE(advEntries[1].line.find("ERROR"), std::string::npos) << "other channels keep their header";
  EXPECT_EQ(advEntries[1].prefix, "    ");
}

TEST(DbgMsg, ClosedChannelBuildsNoText) {
  ScopedCapture capture("");
  int evaluated = 0;
  // Counts its own calls, which shows whether the trace macro evaluated its text at all. On a
  // closed channel the expression is skipped, so traced text must not have side effects the
  // program relies on.
  auto costly = [&] {
    ++evaluated;
    return "text";
  };
  VRQ_TRACE_ERROR(costly());
  EXPECT_EQ(evaluated, 0);
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(DbgMsg, LoggerThatTracesWritesNothingFromInsideLogLine) {
  ScopedCapture capture("ERROR");
  ReentrantLogger logger;
  VRQ::DbgMsg::setDefaultLogDest(&logger);
  VRQ_TRACE_ERROR("outer line");
  // The capture's logger goes back in before the checks, since the local logger is destroyed ahead
  // of the capture.
  VRQ::DbgMsg::setDefaultLogDest(&capture.logger());
  EXPECT_EQ(logger.lines().size(), 1u);
  EXPECT_TRUE(VRQ::DbgMsg::isOpen(VRQ::DbgMsg::ErrorId)) << "the flag is restored after delivery";
}

TEST(DbgMsg, WiderChannelNameWidensLaterHeadersOnly) {
  // Names are registered for the process's life: a repeated run needs a
  // name wider than the last.
  static int runs = 0;
  const std::string wideName = "AVeryLongChannelNameForWidth" + std::string(static_cast<std::size_t>(runs++), 'W');
  ScopedCapture capture(("ERROR," + wideName).c_str());
  // The name is registered before any line is written, yet the first line is expected without the
  // wider padding. The width grows when a line of the wide channel is written, which is why
  // "after" has it and "before" does not.
  int wide = VRQ::DbgMsg::getChannelByName(wideName.c_str());
  VRQ_TRACE_ERROR("before");
  VRQ_TRACE(wide, "wide");
  VRQ_TRACE_ERROR("after");
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 3u);
  // On the first run the name has 28 characters, so ERROR is followed by 23 blanks and then the
  // depth mark. Each further run adds one blank.
  std::string padded = "ERROR" + std::string(wideName.size() - 5, ' ') + ">";
  EXPECT_EQ(lines[0].find(padded), std::string::npos);
  EXPECT_NE(lines[2].find(padded), std::string::npos) << lines[2];
}

// A null wide pointer is written as <NULL> instead of being read, and wide letters reach the
// logger as UTF-8: U+00E9 becomes the bytes C3 A9.
TEST(DbgMsg, WideTextInLines) {
  ScopedCapture capture("ERROR");
  const wchar_t* none = nullptr;
  VRQ_TRACE_ERROR(L"wide " << none << L" " << std::wstring(L"\u00e9t\u00e9"));
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("wide <NULL> \xC3\xA9t\xC3\xA9"), std::string::npos) << lines[0];
}

TEST(DbgMsg, DelayedStackTraceFormatsTheQueueingThreadsStack) {
  std::string text;
  struct Probe {
    static std::string take() {
      VRQ_TRACE_FUNCTION();
      // Both snapshots are taken inside the same scope. A frame names the place of its scope, not
      // of the call that took the snapshot, so the two lines here still give equal text.
      std::string snapshot = VRQ::DbgMsg::DelayedStackTrace().toString();
      EXPECT_EQ(snapshot, VRQ::DbgMsg::DelayedStackTrace::captureText()) << "both ways give one text";
      return snapshot;
    }
  };
  // Set before the snapshot is taken, because the text in force at that moment is the one that
  // ends it.
  VRQ::DbgMsg::setAdditionalInformation("older");
  text = Probe::take();
  VRQ::DbgMsg::setAdditionalInformation("");
  const VRQTest::TextPattern shape("^Delayed stack trace for thread " + hexId() +
                   "\n\\[ 1\\] .*Probe::take\\(\\)    <.*:\\d+>\nAdditional information: \nolder$");
  EXPECT_TRUE(shape.matches(text)) << text;
}

// Return type, parameters, trailing const and the bracketed template note are cut away, while
// template arguments in the name stay. The call operator is the special case: its own parentheses
// are part of the name and come out after a blank.
TEST(DbgMsg, QualifiedFunctionNames) {
  struct Case {
    const char* pretty;
    const char* expected;
  } cases[] = {
      {"void VRQ::Functor::operator()() const", "VRQ::Functor::operator ()"},
      {"static int VRQ::Skin::SkinManager::skinWindow(int, const wchar_t*)", "VRQ::Skin::SkinManager::skinWindow"},
      {"std::map<int, int> VRQ::A<T>::get() [with T = int]", "VRQ::A<T>::get"},
      {"VRQ::Foo::Foo(int)", "VRQ::Foo::Foo"},
      {"bool VRQ::operator==(const X&, const X&)", "VRQ::operator=="},
      {"main", "main"},
      // clang's spelling of an unnamed namespace
      {"void (anonymous namespace)::helper(int)", "(anonymous namespace)::helper"},
      {"(anonymous namespace)::Foo (anonymous namespace)::Foo::make() const", "(anonymous namespace)::Foo::make"},
      {"int VRQ::(anonymous namespace)::A<int>::get() [T = int]", "VRQ::(anonymous namespace)::A<int>::get"},
      // clang binds a returned pointer or reference to the name.
      {"virtual N::Event *N::Muted::clone() const", "N::Muted::clone"},
      {"const std::string &N::Muted::name() const", "N::Muted::name"},
      {"N::Event* N::Muted::clone() const", "N::Muted::clone"},
  };
  for (const Case& c : cases) EXPECT_STREQ(VRQ::DbgMsg::qualifiedFunctionName(c.pretty), c.expected) << c.pretty;
}

TEST(DbgMsg, LineTypePrefixes) {
  // A tab as the type gives the same four blanks as the default type, whereas other text is shown
  // in brackets.
  EXPECT_EQ(LogLineType("\t").prefix(), "    ");
  EXPECT_EQ(LogLineType("WARN").prefix(), "[WARN] ");
  EXPECT_EQ(LogLineType::LLT_Default().prefix(), "    ");
}

TEST(DbgMsg, ProgramStartOpensTheChannelsTheEnvironmentNames) {
  CaptureLogger logger;
  // Closes whatever earlier tests or the start of the program opened, so that the open channels
  // below come from the variable alone.
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setDefaultLogDest(&logger);
  // The star opens everything and the minus takes ENTRY out again. The variable has to be set
  // before initProgram, which reads it.
  ASSERT_EQ(setenv("VRQ_TRACE_CHANNELS", "*,-ENTRY", 1), 0);
  VRQ::initProgram();
  unsetenv("VRQ_TRACE_CHANNELS");
  // The states are kept in locals because the channels are closed and the logger is removed before
  // anything is checked.
  const bool entryOpen = VRQ::DbgMsg::isOpen(VRQ::DbgMsg::EntryId);
  const bool laterOpen = VRQ::DbgMsg::isOpen(VRQ::DbgMsg::getChannelByName("PROGRAMSTARTTEST"));
  VRQ_TRACE_ERROR("seen");
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setDefaultLogDest(nullptr);
  EXPECT_FALSE(entryOpen);
  EXPECT_TRUE(laterOpen) << "'*' opens channels registered later";
  EXPECT_TRUE(logger.contains("seen"));
}

// Each thread has its own stack of scopes, and channel switches made on one
// thread reach points on every other, opened and closed again.
TEST(DbgMsg, ThreadsKeepTheirOwnStacksAndSeeChannelSwitches) {
  ScopedCapture capture("ERROR");
  // Closes on this thread what the capture opened, so that the new thread has to see the switch.
  VRQ::DbgMsg::setChannelOpen(VRQ::DbgMsg::ErrorId, false);
  std::thread([] {
    VRQ_TRACE_FUNCTION();
    VRQ_TRACE_ERROR("closed");
  }).join();
  EXPECT_TRUE(capture.logger().lines().empty());

  VRQ::DbgMsg::setChannelOpen(VRQ::DbgMsg::ErrorId, true);
  std::string otherId;
  {
    VRQ_TRACE_FUNCTION();  // on this thread only: the other's back trace does not list it
    std::thread([&otherId] {
      // Taken inside the thread, since hexId answers for its caller.
      otherId = hexId();
      middle();
    }).join();
  }
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Stack trace for thread " + otherId);
  EXPECT_EQ(lines[1].rfind("[ 2] " VRQTEST_ANONYMOUS "::tracedWithBackTrace()", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("[ 1] " VRQTEST_ANONYMOUS "::middle()", 0), 0u) << lines[2];

  // The last thread's line must not be added: the count stays at the three lines of the back
  // trace.
  VRQ::DbgMsg::closeAllChannels();
  std::thread([] { VRQ_TRACE_ERROR("closed again"); }).join();
  EXPECT_EQ(capture.logger().lines().size(), 3u);
}

// A thread's last destructors may run a functor after the thread's own text
// went (a static object of the process destroyed at exit does the same on
// the main thread): lending and reading a text then is harmless and shows none.
TEST(DbgMsg, AdditionalInformationAfterTheThreadsOwnTextWentIsEmpty) {
  // The start value tells a destructor that never ran from one that read an empty text.
  std::string seen = "unset";
  std::thread([&seen] {
    struct LateScope {
      std::string* out;
      ~LateScope() {
        // Still in force when the text is read below, so neither the lent text nor the one set
        // after it may show.
        VRQ::DbgMsg::ScopedAdditionalInformation lent("lent at the very end of the thread, long enough to be on the heap");
        VRQ::DbgMsg::setAdditionalInformation("set at the very end of the thread, long enough to be on the heap");
        *out = VRQ::DbgMsg::getAdditionalInformation();
      }
    };
    // Made first, so destroyed after the thread's own text.
    thread_local LateScope late{nullptr};
    // The destructor writes through this pointer as the thread ends. The join keeps seen alive
    // until then.
    late.out = &seen;
    VRQ::DbgMsg::setAdditionalInformation("the thread's own text, long enough to be on the heap");
  }).join();
  EXPECT_EQ("", seen);
}
