#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Misc/HandlerList.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

namespace {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void onEvent(int code, const std::string& text) = 0;
  virtual void onCount(int& counter) = 0;
  virtual void onNothing() = 0;
};

class Listener : public IListener {
 public:
  void onEvent(int code, const std::string& text) override {
    calls.push_back(std::to_string(code) + text);
    if (action) action(this);
  }
  void onCount(int& counter) override { ++counter; }
  void onNothing() override { calls.push_back("nothing"); }

  std::vector<std::string> calls;
  std::function<void(Listener*)> action;
};

using List = VRQ::HandlerList<IListener>;

// Listeners in address order, so a test can say which one a pass meets first.
std::vector<Listener*> inAddressOrder(std::vector<Listener>& storage) {
  std::vector<Listener*> out;
  for (Listener& l : storage) out.push_back(&l);
  std::sort(out.begin(), out.end(), [](Listener* a, Listener* b) { return std::less<Listener*>()(a, b); });
  return out;
}

}  // namespace

TEST(HandlerList, CallsEveryListenerInAddressOrderWithTheArguments) {
  std::vector<Listener> storage(3);
  std::vector<Listener*> sorted = inAddressOrder(storage);
  std::vector<Listener*> order;
  List list;
  list.callHandlers(&IListener::onNothing);  // empty list: nothing to call
  for (Listener* l : {sorted[2], sorted[0], sorted[1]}) {
    l->action = [&order](Listener* self) { order.push_back(self); };
    list.add(l);
  }
  std::string text = "a";
  list.callHandlers(&IListener::onEvent, 1, text);
  list.callHandlers(&IListener::onEvent, 2, std::string("moved"));
  EXPECT_EQ(order, (std::vector<Listener*>{sorted[0], sorted[1], sorted[2], sorted[0], sorted[1], sorted[2]}));
  for (Listener* l : sorted) EXPECT_EQ(l->calls, (std::vector<std::string>{"1a", "2moved"})) << "never moved from";

  int counter = 0;
  list.callHandlers(&IListener::onCount, counter);
  EXPECT_EQ(counter, 3) << "reference parameters reach the caller's variable";
}

TEST(HandlerList, ChangesDuringAPassTakeEffectAsTheyShould) {
  struct Case {
    const char* name;
    // What the first listener of the pass does; the list and the three
    // listeners in address order are given.
    std::function<void(List&, std::vector<Listener*>&, Listener* extra)> firstDoes;
    std::vector<int> callsInFirstPass;  // per listener, in address order; extra last
    std::vector<int> callsInSecondPass;
  };
  const std::vector<Case> cases = {
      {"removes itself",
       [](List& l, std::vector<Listener*>& s, Listener*) { l.remove(s[0]); },
       {1, 1, 1, 0},
       {0, 1, 1, 0}},
      {"removes the next",
       [](List& l, std::vector<Listener*>& s, Listener*) { l.remove(s[1]); },
       {1, 0, 1, 0},
       {1, 0, 1, 0}},
      {"removes the last",
       [](List& l, std::vector<Listener*>& s, Listener*) { l.remove(s[2]); },
       {1, 1, 0, 0},
       {1, 1, 0, 0}},
      {"adds another",
       [](List& l, std::vector<Listener*>&, Listener* extra) { l.add(extra); },
       {1, 1, 1, 0},
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<Listener> storage(4);
    std::vector<Listener*> sorted = inAddressOrder(storage);
    // The added listener sits above all others, so this pass would reach it.
    Listener* extra = sorted[3];
    sorted.pop_back();
    List list;
    for (Listener* l : sorted) list.add(l);
    bool done = false;
    sorted[0]->action = [&](Listener*) {
      if (!done) c.firstDoes(list, sorted, extra);
      done = true;
    };
    auto counts = [&] {
      std::vector<int> n;
      for (Listener* l : sorted) n.push_back(static_cast<int>(l->calls.size()));
      n.push_back(static_cast<int>(extra->calls.size()));
      for (Listener* l : sorted) l->calls.clear();
      extra->calls.clear();
      return n;
    };
    list.callHandlers(&IListener::onEvent, 0, std::string());
    EXPECT_EQ(counts(), c.callsInFirstPass) << c.name;
    list.callHandlers(&IListener::onEvent, 0, std::string());
    EXPECT_EQ(counts(), c.callsInSecondPass) << c.name;
  }
}

TEST(HandlerList, DoubleAddAndUnknownRemoveAreReported) {
  ScopedCapture capture("ERROR");
  Listener a, b;
  List list;
  list.add(&a);
  list.add(&a);
  auto assertion = capture.logger().linesWith("Assertion failed");
  ASSERT_EQ(assertion.size(), 1u);
  EXPECT_NE(assertion[0].find("\"handlers_.end() == handlers_.find(newHandler)  OS ERROR"), std::string::npos);
  EXPECT_TRUE(capture.logger().contains("Stack trace for thread "));

  capture.logger().clear();
  list.remove(&b);
  auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 1u) << "no back trace";
  const std::string text =
      ") Cannot remove an unexisting handler from the handler list. (handlers_.end() != handlers_.find(oldHandler))";
  EXPECT_EQ(lines[0].substr(lines[0].size() - text.size()), text);

  list.callHandlers(&IListener::onNothing);
  EXPECT_EQ(a.calls.size(), 1u) << "the double add kept a single entry";
}

// The list keeps addresses without their type: a listener whose interface
// is not its first base is still found, removed and called at the address it
// was added with, whichever of its pointers the caller holds.
TEST(HandlerList, AListenerBehindAnotherBaseIsFoundAndCalledAsItself) {
  struct Other {
    virtual ~Other() = default;
    int other = 7;
  };
  struct Both : Other, Listener {};
  Both both;
  ASSERT_NE(static_cast<void*>(&both), static_cast<void*>(static_cast<IListener*>(&both)));
  List list;
  list.add(&both);
  EXPECT_TRUE(list.contains(&both));
  EXPECT_TRUE(list.contains(static_cast<Listener*>(&both)));
  list.callHandlers(&IListener::onEvent, 3, std::string("x"));
  int seen = 0;
  list.forEach([&seen](IListener* l) { seen += static_cast<Both*>(l)->other; });
  EXPECT_EQ(both.calls, (std::vector<std::string>{"3x"}));
  EXPECT_EQ(seen, 7);
  list.remove(&both);
  EXPECT_FALSE(list.contains(&both));
  EXPECT_TRUE(list.empty());
}

TEST(HandlerList, ExceptionFromAListenerEndsThePass) {
  std::vector<Listener> storage(2);
  std::vector<Listener*> sorted = inAddressOrder(storage);
  List list;
  for (Listener* l : sorted) list.add(l);
  sorted[0]->action = [](Listener*) { throw std::runtime_error("listener failed"); };
  EXPECT_THROW(list.callHandlers(&IListener::onEvent, 0, std::string()), std::runtime_error);
  EXPECT_TRUE(sorted[1]->calls.empty());
}

TEST(HandlerList, ListenersComeAndGoFromOtherThreadsDuringPasses) {
  std::vector<Listener> fixed(4);
  List list;
  for (Listener& l : fixed) list.add(&l);
  std::atomic<bool> stop{false};
  std::vector<std::thread> churners;
  for (int t = 0; t < 2; ++t) {
    churners.emplace_back([&list, &stop] {
      std::vector<Listener> mine(8);
      while (!stop) {
        for (Listener& l : mine) list.add(&l);
        for (Listener& l : mine) list.remove(&l);
      }
    });
  }
  int counter = 0;
  for (int pass = 0; pass < 2000; ++pass) list.callHandlers(&IListener::onCount, counter);
  stop = true;
  for (std::thread& t : churners) t.join();
  EXPECT_GE(counter, 2000 * 4) << "the fixed listeners are called in every pass";
}
