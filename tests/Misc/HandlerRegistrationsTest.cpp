#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/HandlerRegistrations.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

namespace {

class IFirst {
 public:
  virtual ~IFirst() = default;
  virtual void onFirst() = 0;
};

class ISecond {
 public:
  virtual ~ISecond() = default;
  virtual void onSecond() = 0;
};

// Listens to two kinds of list, as a page follows several sources.
class Both : public IFirst, public ISecond {
 public:
  void onFirst() override { ++calls; }
  void onSecond() override { ++calls; }
  int calls = 0;
};

}  // namespace

TEST(HandlerRegistrations, LeavesEveryListOnceNewestFirstWhetherClearedOrGone) {
  ScopedCapture capture("ERROR");
  VRQ::HandlerList<IFirst> first;
  VRQ::HandlerList<ISecond> second;
  Both listener;
  std::vector<std::string> left;
  {
    VRQ::HandlerRegistrations registrations;
    EXPECT_FALSE(registrations.listening());
    registrations.listen(first, &listener);
    registrations.listen(second, &listener);
    registrations.joined([&left] { left.push_back("owner's own list"); });
    EXPECT_TRUE(registrations.listening());
    first.callHandlers(&IFirst::onFirst);
    second.callHandlers(&ISecond::onSecond);
    EXPECT_EQ(listener.calls, 2);

    registrations.clear();
    EXPECT_FALSE(registrations.listening());
    EXPECT_FALSE(first.contains(&listener));
    EXPECT_FALSE(second.contains(&listener));
    EXPECT_EQ(left, std::vector<std::string>{"owner's own list"});

    // Joined again after a clear, left again when the scope ends.
    registrations.listen(first, &listener);
    registrations.joined([&left] { left.push_back("again"); });
  }
  EXPECT_FALSE(first.contains(&listener));
  EXPECT_EQ(left, (std::vector<std::string>{"owner's own list", "again"}));
  first.callHandlers(&IFirst::onFirst);
  EXPECT_EQ(listener.calls, 2) << "a list left calls no more";
  EXPECT_TRUE(capture.logger().lines().empty()) << "no listener removed twice or never added";
}

TEST(HandlerRegistrations, UndoesInTheReverseOrderOfJoining) {
  std::vector<int> order;
  {
    VRQ::HandlerRegistrations registrations;
    for (int i = 0; i < 3; ++i) registrations.joined([&order, i] { order.push_back(i); });
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}
