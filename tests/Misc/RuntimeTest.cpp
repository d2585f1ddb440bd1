#include "Misc/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Misc/MainActionQueue.h"

namespace {

using VRQ::Misc::Runtime;

std::vector<std::string>* journal = nullptr;

// Kinds of the run's objects that write their making and ending down.
template <int N>
struct Recorded {
  Recorded() { journal->push_back("made " + std::to_string(N)); }
  ~Recorded() { journal->push_back("ended " + std::to_string(N)); }
  static Recorded& instance() {
    return Runtime::current().object<Recorded>([] { return new Recorded; });
  }
};

// Its making makes another one first; its ending reaches a third.
struct Dependent {
  Dependent() { Recorded<1>::instance(); }
  ~Dependent() { Recorded<3>::instance(); }
  static Dependent& instance() {
    return Runtime::current().object<Dependent>([] { return new Dependent; });
  }
};

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() { journal = &lines_; }
  ~RuntimeTest() override { journal = nullptr; }
  std::vector<std::string> lines_;
};

TEST_F(RuntimeTest, AnObjectIsMadeOnceAndTheRunsObjectsEndLastMadeFirst) {
  {
    Runtime run;
    Recorded<1>& first = Recorded<1>::instance();
    Recorded<2>::instance();
    EXPECT_EQ(&first, &Recorded<1>::instance());
    EXPECT_EQ(&first, run.find<Recorded<1>>());
  }
  EXPECT_EQ((std::vector<std::string>{"made 1", "made 2", "ended 2", "ended 1"}), lines_);
}

TEST_F(RuntimeTest, WhatAnObjectNeedsToBeMadeOutlivesItAndWhatItsEndMakesGoesToo) {
  { Runtime run; Dependent::instance(); }
  // The one it made first is recorded first, so it ends after it; the one
  // its end asked for is made and ended within the same run.
  EXPECT_EQ((std::vector<std::string>{"made 1", "made 3", "ended 3", "ended 1"}), lines_);
}

TEST_F(RuntimeTest, AnInnerRunHasObjectsOfItsOwnAndTheOuterOnesComeBackAfterIt) {
  Runtime outer;
  Recorded<1>& outerOne = Recorded<1>::instance();
  {
    Runtime inner;
    EXPECT_EQ(&inner, &Runtime::current());
    EXPECT_NE(&outerOne, &Recorded<1>::instance());
    EXPECT_EQ(nullptr, inner.find<Recorded<2>>());
  }
  EXPECT_EQ(&outer, &Runtime::current());
  EXPECT_EQ(&outerOne, &Recorded<1>::instance());
  EXPECT_EQ((std::vector<std::string>{"made 1", "made 1", "ended 1"}), lines_);
}

TEST_F(RuntimeTest, ThreadsAskingAtOnceGetTheSameObject) {
  Runtime run;
  std::vector<std::thread> threads;
  std::vector<Recorded<4>*> seen(8, nullptr);
  for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &Recorded<4>::instance(); });
  for (std::thread& t : threads) t.join();
  for (Recorded<4>* one : seen) EXPECT_EQ(seen.front(), one);
  EXPECT_EQ(1, std::count(lines_.begin(), lines_.end(), "made 4"));
}

TEST_F(RuntimeTest, TheMainActionQueueIsTheRunsOwn) {
  auto* const queue = reinterpret_cast<VRQ::ActionQueue*>(&lines_);
  VRQ::setMainActionQueue(queue);
  {
    Runtime inner;
    EXPECT_EQ(nullptr, VRQ::getMainActionQueue());
  }
  EXPECT_EQ(queue, VRQ::getMainActionQueue());
}

}  // namespace
