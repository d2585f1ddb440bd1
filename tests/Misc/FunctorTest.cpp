#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ScopedFunctor.h"
#include "support/AnonymousNamespace.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"

using VRQ::Functor;
using VRQ::makeFunctor;
using VRQTest::ScopedCapture;

namespace {

class Recorder {
 public:
  void add(int n) { total += n; }
  // Takes its value by reference, so each run sees what the run before left.
  void bump(int& value) { seen.push_back(++value); }
  void text(const std::wstring& t) { texts.push_back(t); }
  void five(int a, int b, int c, int d, const std::string& e) {
    texts.push_back(std::to_wstring(a + b + c + d) + L"/" + std::wstring(e.begin(), e.end()));
  }
  int constant() const { return 7; }
  void fail() { throw std::runtime_error("broken step"); }

  int total = 0;
  std::vector<int> seen;
  std::vector<std::wstring> texts;
};

int g_freeCalls = 0;
void freeFunction(int n) { g_freeCalls += n; }

void assertInside() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(1 == 2);
}

// Captures the creation stack of `f` from inside a traced scope, as a queue does.
void queueFromProducer(Functor& f) {
  VRQ_TRACE_FUNCTION();
  f.captureCreationStack();
}

void queueFromInnerProducer(Functor& f) {
  VRQ_TRACE_FUNCTION();
  f.captureCreationStack();
}

void recurseAndCapture(int depth, Functor& f, std::string& fullTrace) {
  VRQ_TRACE_FUNCTION();
  if (depth > 0) {
    recurseAndCapture(depth - 1, f, fullTrace);
    return;
  }
  fullTrace = VRQ::DbgMsg::DelayedStackTrace().toString();
  f.captureCreationStack();
}

}  // namespace

TEST(Functor, CopiesAndClonesRunIndependently) {
  Recorder r;
  Functor original = makeFunctor(&r, &Recorder::bump, 0);
  Functor early(original);
  original();
  original();
  Functor late;
  late = original;  // clones the value as the original left it
  early();
  late();
  EXPECT_EQ(r.seen, (std::vector<int>{1, 2, 1, 3}));

  Functor adder = makeFunctor(&r, &Recorder::add, 5);
  {
    Functor copy(adder);
    Functor moved(std::move(copy));
    moved();
  }
  Functor& same = adder;
  adder = same;  // self-assignment keeps it as it was
  adder();
  EXPECT_EQ(r.total, 10) << "destroying a copy leaves the original runnable";
}

TEST(Functor, BindsCopiesOfValuesInTheMembersOwnTypes) {
  Recorder r;
  std::wstring text = L"first";
  Functor f = makeFunctor(&r, &Recorder::text, text);
  Functor literal = makeFunctor(&r, &Recorder::text, L"from a literal");
  text = L"changed";
  f();
  literal();
  makeFunctor(&r, &Recorder::five, 1, 2, 3, 4, "e")();
  makeFunctor(&r, &Recorder::constant)();
  EXPECT_EQ(r.texts, (std::vector<std::wstring>{L"first", L"from a literal", L"10/e"}));

  g_freeCalls = 0;
  Functor free = makeFunctor(&freeFunction, 3);
  free();
  makeFunctor(freeFunction, 4)();
  EXPECT_EQ(g_freeCalls, 7);

  bool flag = false;
  int* pointer = nullptr;
  int target = 1;
  makeFunctor(VRQ::Assign(), &flag, true)();
  makeFunctor(VRQ::Assign(), &pointer, &target)();
  EXPECT_TRUE(flag);
  EXPECT_EQ(pointer, &target);
}

TEST(Functor, EmptyFunctorRunsNothingAndTracesNothing) {
  ScopedCapture capture("ENTRY,ERROR");
  Functor empty;
  Functor copy(empty);
  Functor assigned = makeFunctor(&freeFunction, 1);
  assigned = empty;
  empty();
  copy();
  assigned();
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(assigned.empty());
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(Functor, NullExecutorIsAFailedAssertionAndAnEmptyFunctor) {
  ScopedCapture capture("ERROR");
  Functor f(static_cast<Functor::Executor*>(nullptr));
  EXPECT_TRUE(f.empty());
  ASSERT_FALSE(capture.logger().lines().empty());
  EXPECT_NE(capture.logger().lines()[0].find("Assertion failed: \"0!=executor_  OS ERROR: "), std::string::npos);
}

TEST(Functor, NullObjectIsReportedAtConstructionAndSkippedWhenRun) {
  ScopedCapture capture("ERROR");
  Recorder* none = nullptr;
  Functor f = makeFunctor(none, &Recorder::add, 1);
  auto constructionLines = capture.logger().linesWith("Assertion failed");
  ASSERT_EQ(constructionLines.size(), 1u);
  EXPECT_NE(constructionLines[0].find("\"0!=obj_  OS ERROR"), std::string::npos) << constructionLines[0];

  capture.logger().clear();
  Functor copy(f);
  copy();
  f();
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 2u) << "one line per skipped run and no back trace";
  EXPECT_NE(lines[0].find("ERROR"), std::string::npos);
  const std::string skipped = ") Functor execution skipped: obj_ is NULL!";
  ASSERT_GT(lines[0].size(), skipped.size());
  EXPECT_EQ(lines[0].substr(lines[0].size() - skipped.size()), skipped) << lines[0];
  EXPECT_TRUE(Functor::nullPointerDetected);
}

TEST(Functor, NullMemberIsReportedAndNeverCalled) {
  ScopedCapture capture("ERROR");
  Recorder r;
  void (Recorder::*member)(int) = nullptr;
  Functor f = makeFunctor(&r, member, 1);
  EXPECT_EQ(capture.logger().linesWith("\"0!=func_  OS ERROR").size(), 1u);
  f();
  EXPECT_TRUE(capture.logger().contains("Functor execution skipped: func_ is NULL!"));
}

TEST(Functor, CreationStacksEndBackTracesOfNestedRuns) {
  ScopedCapture capture("ERROR");
  VRQ::DbgMsg::setAdditionalInformation("what this thread was doing");

  Functor inner;
  Functor outer = makeFunctor([&inner] {
    inner = makeFunctor(&assertInside);
    queueFromInnerProducer(inner);
  });
  queueFromProducer(outer);
  outer();
  EXPECT_EQ(VRQ::DbgMsg::getAdditionalInformation(), "what this thread was doing") << "restored after the run";

  capture.logger().clear();
  inner();
  EXPECT_EQ(VRQ::DbgMsg::getAdditionalInformation(), "what this thread was doing");
  VRQ::DbgMsg::setAdditionalInformation("");

  auto lines = capture.logger().lines();
  // Assertion line, back trace header, the two active scopes, then the
  // creation stack of the inner functor.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].rfind("Stack trace for thread ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("[ 2] " VRQTEST_ANONYMOUS "::assertInside()    <", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("[ 1] VRQ::Functor::operator ()()    <", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4], "Additional information: ");
  const std::string& stack = lines[5];
  EXPECT_EQ(stack.rfind("Delayed stack trace for thread ", 0), 0u);
  // The inner functor was queued while the outer one ran, so its creation
  // stack carries the outer one's as well, oldest last.
  std::size_t innerProducer = stack.find("] " VRQTEST_ANONYMOUS "::queueFromInnerProducer()    <");
  std::size_t outerRun = stack.find("] VRQ::Functor::operator ()()    <");
  std::size_t nested = stack.find("Additional information: \nDelayed stack trace for thread ");
  std::size_t outerProducer = stack.find("] " VRQTEST_ANONYMOUS "::queueFromProducer()    <");
  std::size_t original = stack.find("what this thread was doing");
  ASSERT_NE(innerProducer, std::string::npos) << stack;
  ASSERT_NE(outerRun, std::string::npos) << stack;
  ASSERT_NE(nested, std::string::npos) << stack;
  ASSERT_NE(outerProducer, std::string::npos) << stack;
  ASSERT_NE(original, std::string::npos) << stack;
  EXPECT_LT(innerProducer, outerRun);
  EXPECT_LT(outerRun, nested);
  EXPECT_LT(nested, outerProducer);
  EXPECT_LT(outerProducer, original);
}

TEST(Functor, CreationStackIsCutToItsLimit) {
  Functor shallow = makeFunctor(&freeFunction, 0);
  std::string shallowTrace;
  recurseAndCapture(2, shallow, shallowTrace);
  EXPECT_EQ(shallow.creationStack(), shallowTrace);

  Functor deep = makeFunctor(&freeFunction, 0);
  std::string deepTrace;
  recurseAndCapture(300, deep, deepTrace);
  ASSERT_GT(deepTrace.size(), Functor::kCreationStackLimit);
  EXPECT_EQ(Functor::kCreationStackLimit, 10000u);
  EXPECT_EQ(deep.creationStack(), deepTrace.substr(0, 10000));

  // What the thread runs for (a timer re-arming itself carries all its
  // earlier runs) is cut as the stack is.
  const std::string inherited(3 * Functor::kCreationStackLimit, 'x');
  {
    VRQ::DbgMsg::ScopedAdditionalInformation lent(inherited);
    const std::string whole = VRQ::DbgMsg::DelayedStackTrace::captureText();
    Functor rearmed = makeFunctor(&freeFunction, 0);
    rearmed.captureCreationStack();
    ASSERT_GT(whole.size(), Functor::kCreationStackLimit);
    EXPECT_EQ(rearmed.creationStack(), whole.substr(0, Functor::kCreationStackLimit));
  }

  Functor copy(deep);
  EXPECT_EQ(copy.creationStack(), deep.creationStack()) << "copies carry the creation stack";
  copy.captureCreationStack();
  EXPECT_NE(copy.creationStack(), deep.creationStack()) << "a new capture replaces the old one";
}

// A timer that re-arms itself from its own run: each new functor keeps the
// run's stack and what the run was for. Once that chain fills the limit the
// text no longer changes, and the runs share one copy of it.
TEST(Functor, ARearmingChainReachesOneTextAndSharesIt) {
  std::vector<Functor> chain;
  std::function<void()> rearm = [&] {
    VRQ_TRACE_FUNCTION();
    Functor next = makeFunctor([&] { rearm(); });
    next.captureCreationStack();
    chain.push_back(next);
  };
  Functor first = makeFunctor([&] { rearm(); });
  first.captureCreationStack();
  chain.push_back(first);
  for (int run = 0; run < 60; ++run) {
    const Functor current = chain.back();
    current();
  }
  ASSERT_EQ(61u, chain.size());
  const Functor& last = chain.back();
  const Functor& before = chain[chain.size() - 2];
  EXPECT_EQ(Functor::kCreationStackLimit, last.creationStack().size());
  EXPECT_EQ(before.creationStack(), last.creationStack());
  EXPECT_EQ(&before.creationStack(), &last.creationStack()) << "the same text is made again";
  // While the chain grows, each text holds the one before it after its own
  // stack: nothing was shared too early.
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const std::string& text = chain[i].creationStack();
    const std::string& cause = chain[i - 1].creationStack();
    const std::size_t at = text.find("Additional information: \n");
    ASSERT_NE(std::string::npos, at) << i;
    const std::string carried = text.substr(at + 25);
    EXPECT_EQ(cause.substr(0, carried.size()), carried) << i;
  }
}

TEST(Functor, ExceptionsPassOutOfARunAndAreReportedAtABoundary) {
  ScopedCapture capture("ERROR");
  Recorder r;
  Functor f = makeFunctor(&r, &Recorder::fail);
  queueFromProducer(f);
  EXPECT_THROW(f(), std::runtime_error);
  EXPECT_EQ(VRQ::DbgMsg::getAdditionalInformation(), "");
  EXPECT_TRUE(capture.logger().lines().empty());

  EXPECT_FALSE(f.runAtBoundary());
  EXPECT_TRUE(makeFunctor(&r, &Recorder::add, 1).runAtBoundary());
  auto lines = capture.logger().lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("exception escaped a functor: std::runtime_error(\"broken step\")"), std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("Stack trace for thread ", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 2], "Additional information: ");
  EXPECT_NE(lines.back().find("queueFromProducer"), std::string::npos) << "shows where the work came from";
  EXPECT_EQ(VRQ::DbgMsg::getAdditionalInformation(), "");
}

TEST(ScopedFunctor, RunsAtScopeEndUnlessReset) {
  struct Case {
    bool reset;
    int expected;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    Recorder r;
    {
      VRQ::ScopedFunctor undo(makeFunctor(&r, &Recorder::add, 1));
      EXPECT_EQ(r.total, 0);
      if (c.reset) undo.reset();
    }
    EXPECT_EQ(r.total, c.expected) << "reset=" << c.reset;
  }
  { VRQ::ScopedFunctor nothing; }
}

TEST(ScopedFunctor, ExceptionFromTheFunctorIsReportedNotThrown) {
  ScopedCapture capture("ERROR");
  Recorder r;
  { VRQ::ScopedFunctor guard(makeFunctor(&r, &Recorder::fail)); }
  EXPECT_TRUE(capture.logger().contains("exception escaped a functor: std::runtime_error(\"broken step\")"));
}

// What a functor sets as the thread's additional information while it runs
// does not outlive the run; the creation stack is shown meanwhile.
TEST(Functor, AdditionalInformationSetDuringARunIsUndoneAfterIt) {
  VRQ::DbgMsg::setAdditionalInformation("before");
  std::string seenAtStart;
  Functor f = makeFunctor([&seenAtStart] {
    seenAtStart = VRQ::DbgMsg::getAdditionalInformation();
    VRQ::DbgMsg::setAdditionalInformation("set inside");
  });
  f.captureCreationStack();
  f();
  EXPECT_EQ(seenAtStart, f.creationStack());
  EXPECT_EQ(VRQ::DbgMsg::getAdditionalInformation(), "before");
  VRQ::DbgMsg::setAdditionalInformation("");
}

namespace {

// A bound value of N bytes, every byte its functor's mark.
template <std::size_t N>
struct Marked {
  explicit Marked(unsigned char mark) { bytes.fill(mark); }
  bool allAre(unsigned char mark) const {
    for (unsigned char b : bytes)
      if (b != mark) return false;
    return true;
  }
  std::array<unsigned char, N> bytes;
};

struct alignas(64) OverAligned {
  int value = 0;
};

// Functors made on this thread and destroyed on another, over and over, as
// a queue's pushes are: the blocks their executors leave behind come back
// for later functors, and no two living functors may share one.
template <std::size_t N>
void madeHereDestroyedThere() {
  SCOPED_TRACE(N);
  constexpr int kRounds = 20;
  constexpr int kBatch = 100;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Functor> batch;
    std::vector<int> seen(kBatch, -1);
    for (int i = 0; i < kBatch; ++i) {
      const auto mark = static_cast<unsigned char>(i);
      batch.push_back(makeFunctor([value = Marked<N>(mark), mark, &seen, i] { seen[i] = value.allAre(mark) ? mark : -2; }));
    }
    for (const Functor& f : batch) f();
    for (int i = 0; i < kBatch; ++i) ASSERT_EQ(seen[i], i) << "round " << round;
    std::thread([&batch] { batch.clear(); }).join();
  }
}

}  // namespace

TEST(Functor, ExecutorsFreedOnAnotherThreadNeverShareABlock) {
  madeHereDestroyedThere<1>();
  madeHereDestroyedThere<24>();
  madeHereDestroyedThere<100>();
  madeHereDestroyedThere<300>();
}

TEST(Functor, AnOverAlignedBoundValueKeepsItsAlignment) {
  std::uintptr_t address = 1;
  Functor f = makeFunctor([value = OverAligned{}, &address] {
    address = reinterpret_cast<std::uintptr_t>(&value);
  });
  Functor copy(f);
  copy();
  EXPECT_EQ(address % alignof(OverAligned), 0u);
}

namespace {

// Counts its clones and runs, so that a test sees whether a push copied it.
class CountingExecutor : public Functor::Executor {
 public:
  CountingExecutor(int& clones, int& runs) : clones_(clones), runs_(runs) {}
  void execute() override { ++runs_; }
  Executor* clone() override {
    ++clones_;
    return new CountingExecutor(clones_, runs_);
  }

 private:
  int& clones_;
  int& runs_;
};

}  // namespace

TEST(Functor, AQueueTakesAFunctorItsCallerIsDoneWithWithoutACloneAndCopiesAnyOther) {
  struct Case {
    const char* name;
    bool moved;
    int clones;
  };
  for (const Case& c : {Case{"moved", true, 0}, Case{"copied", false, 1}}) {
    SCOPED_TRACE(c.name);
    int clones = 0;
    int runs = 0;
    VRQTest::ManualActionQueue queue;
    Functor f(new CountingExecutor(clones, runs));
    if (c.moved)
      queue.push_back(std::move(f));
    else
      queue.push_back(f);
    EXPECT_EQ(clones, c.clones);
    EXPECT_EQ(f.empty(), c.moved) << "a copied push leaves the caller's functor as it was";
    EXPECT_EQ(queue.runAll(), 1u);
    EXPECT_EQ(runs, 1);
    if (!c.moved) {
      f();
      EXPECT_EQ(runs, 2);
    }
  }
}
