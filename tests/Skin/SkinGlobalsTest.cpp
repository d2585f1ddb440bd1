/*
 * Exercises the holder of program-wide skin settings: the tooltip delay, the counter for dynamic
 * ids and the pointers to shared services. Apart from the last test, each one works on a
 * SkinGlobals of its own, so that nothing set here stays behind in the shared instance. Reports
 * and traces are checked through a log capture that is open before the setters run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Skin/IExeLauncherEvents.h"
#include "Skin/SkinGlobals.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::SkinGlobals;
using VRQTest::ScopedCapture;

namespace {

// The globals only keep these pointers, never use them, so distinct
// addresses stand for the objects the program would hand over.
alignas(16) char queueA[16], queueB[16], authA[16], authB[16], interpreter[16];

VRQ::ActionQueue* queue(char* p) { return reinterpret_cast<VRQ::ActionQueue*>(p); }
VRQ::IAuthenticator* auth(char* p) { return reinterpret_cast<VRQ::IAuthenticator*>(p); }

struct Sink : VRQ::UI::IExeLauncherEvents {
  void onLaunchFailed(const std::wstring&) override {}
};

}  // namespace

TEST(SkinGlobals, NewObjectHasNothingSet) {
  SkinGlobals globals;
  EXPECT_EQ(globals.getToolTipDelay(), -1);
  // The counter hands out its present value and then steps, so a new object gives 0 first and 1
  // next.
  EXPECT_EQ(globals.generateDynamicId(), 0);
  EXPECT_EQ(globals.generateDynamicId(), 1);
  EXPECT_EQ(globals.getActionQueue(), nullptr);
  EXPECT_EQ(globals.getAuthenticator(), nullptr);
  EXPECT_EQ(globals.getLinkInterpreter(), nullptr);
  EXPECT_EQ(globals.getDefaultExeLauncherEventSink(), nullptr);
}

TEST(SkinGlobals, DynamicIdsCountFromTheStartAndRestartOnEverySet) {
  SkinGlobals globals;
  // Ids are unique only between two calls of setStartDynamicId: 50000 to 50002 are handed out
  // here, and after the second call 50000 comes up again.
  globals.setStartDynamicId(50000);
  EXPECT_EQ(globals.generateDynamicId(), 50000);
  EXPECT_EQ(globals.generateDynamicId(), 50001);
  EXPECT_EQ(globals.generateDynamicId(), 50002);
  // A theme change sets the start again.
  globals.setStartDynamicId(50000);
  EXPECT_EQ(globals.generateDynamicId(), 50000);
}

TEST(SkinGlobals, NullIsRefusedWithAReportAndTheOldValueStays) {
  Sink sinkA, sinkB;
  struct Case {
    // Text that the report must quote as its failed condition. It has to follow the spelling in
    // the setter, including the lower case of eventsink.
    const char* condition;
    std::function<void(SkinGlobals&)> setFirst, setSecond, setNull;
    std::function<const void*(SkinGlobals&)> get;
    const void* first;
    const void* second;
  };
  const Case cases[] = {
      {"authenticator", [](SkinGlobals& g) { g.setAuthenticator(auth(authA)); },
       [](SkinGlobals& g) { g.setAuthenticator(auth(authB)); }, [](SkinGlobals& g) { g.setAuthenticator(nullptr); },
       [](SkinGlobals& g) -> const void* { return g.getAuthenticator(); }, authA, authB},
      {"actionQueue", [](SkinGlobals& g) { g.setActionQueue(queue(queueA)); },
       [](SkinGlobals& g) { g.setActionQueue(queue(queueB)); }, [](SkinGlobals& g) { g.setActionQueue(nullptr); },
       [](SkinGlobals& g) -> const void* { return g.getActionQueue(); }, queueA, queueB},
      {"eventsink", [&](SkinGlobals& g) { g.setDefaultExeLauncherEventSink(&sinkA); },
       [&](SkinGlobals& g) { g.setDefaultExeLauncherEventSink(&sinkB); },
       [](SkinGlobals& g) { g.setDefaultExeLauncherEventSink(nullptr); },
       [](SkinGlobals& g) -> const void* { return g.getDefaultExeLauncherEventSink(); }, &sinkA, &sinkB},
  };
  // Capture and globals are made anew for each case, so that reports of one setter are not counted
  // for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    ScopedCapture capture("ERROR");
    SkinGlobals globals;
    // Null before anything was set: the reader still finds null, and no crash.
    c.setNull(globals);
    EXPECT_EQ(c.get(globals), nullptr);
    c.setFirst(globals);
    c.setNull(globals);
    EXPECT_EQ(c.get(globals), c.first);
    // A real replacement is taken.
    c.setSecond(globals);
    EXPECT_EQ(c.get(globals), c.second);
    const auto reports = capture.logger().linesWith("Assertion failed: \"");
    // Null is passed twice in each case, once before and once after the first real value, which
    // gives two reports. The two real values must add none.
    ASSERT_EQ(reports.size(), 2u);
    for (const std::string& line : reports)
      EXPECT_NE(line.find(std::string("Assertion failed: \"") + c.condition + "  OS ERROR"), std::string::npos)
          << line;
  }
}

TEST(SkinGlobals, LinkInterpreterTakesNullWithoutAReport) {
  ScopedCapture capture("ERROR");
  SkinGlobals globals;
  // Null is a legal value for this pointer and clears it, whereas the three setters above keep the
  // old value when they get null.
  globals.setLinkInterpreter(reinterpret_cast<VRQ::BaseStringInterpreter*>(interpreter));
  EXPECT_EQ(globals.getLinkInterpreter(), reinterpret_cast<VRQ::BaseStringInterpreter*>(interpreter));
  globals.setLinkInterpreter(nullptr);
  EXPECT_EQ(globals.getLinkInterpreter(), nullptr);
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(SkinGlobals, ToolTipDelayIsKeptAndTraced) {
  ScopedCapture capture("ENTRY");
  SkinGlobals globals;
  globals.setToolTipDelay(750);
  EXPECT_EQ(globals.getToolTipDelay(), 750);
  EXPECT_TRUE(capture.logger().contains("delay=750"));
}

TEST(SkinGlobals, InstanceIsOneObject) {
  SkinGlobals& globals = SkinGlobals::instance();
  // Compares addresses only and sets nothing, because the shared object outlives the test.
  EXPECT_EQ(&globals, &SkinGlobals::instance());
}
