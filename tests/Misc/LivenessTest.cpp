#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Misc/ActionThread.h"
#include "Misc/Liveness.h"
#include "support/Gate.h"

namespace livenesstest {
namespace {

using VRQ::ActionThread;
using VRQ::bindToLife;
using VRQ::Functor;
using VRQ::Liveness;
using VRQTest::Gate;

// What the target's calls leave behind, outside the target.
struct Record {
  int calls = 0;
  int afterDeath = 0;
  bool dead = false;
  std::vector<std::wstring> texts;
};

class Target {
 public:
  explicit Target(Record& record) : record_(&record) {}
  ~Target() { record_->dead = true; }

  void call() { (record_->dead ? record_->afterDeath : record_->calls)++; }
  void text(const std::wstring& a, int b) {
    call();
    record_->texts.push_back(a + std::to_wstring(b));
  }
  // As a controller deletes itself; the memory stays, so that a call which
  // should not have run shows.
  void destroySelf() { this->~Target(); }

  Liveness life_;

 private:
  Record* record_;
};

// The ways a target goes. In place, its memory stays: a call that should not
// have run is counted; deleted, the address sanitizer reports the use.
struct Ending {
  const char* name;
  std::function<void(Target*)> end;
  bool keepsMemory;
};

const Ending kEndings[] = {
    {"ended", [](Target* t) { t->life_.end(); }, true},
    {"destroyed in place", [](Target* t) { t->~Target(); }, true},
    {"deleted", [](Target* t) { delete t; }, false},
};

class InPlace {
 public:
  explicit InPlace(Record& record) { new (&storage_) Target(record); }
  Target* get() { return std::launder(reinterpret_cast<Target*>(&storage_)); }

 private:
  std::aligned_storage_t<sizeof(Target), alignof(Target)> storage_;
};

TEST(Liveness, BoundFunctorsCallWhileTheTargetLivesAndDoNothingOnceItHasGone) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    Record record;
    std::optional<InPlace> place;
    if (ending.keepsMemory) place.emplace(record);
    Target* target = ending.keepsMemory ? place->get() : new Target(record);

    Functor member = bindToLife(target->life_, target, &Target::text, L"value ", 7);
    Functor lambda = bindToLife(target->life_, [target] { target->call(); });
    Functor copied(member);
    member();
    lambda();
    EXPECT_EQ(record.calls, 2);
    EXPECT_EQ(record.texts, (std::vector<std::wstring>{L"value 7"}));

    ending.end(target);
    Functor copiedAfter(member);
    for (const Functor* f : {&member, &lambda, &copied, &copiedAfter}) (*f)();
    EXPECT_EQ(record.calls, 2);
    EXPECT_EQ(record.afterDeath, 0);
    EXPECT_EQ(record.texts.size(), 1u);
    if (!record.dead) target->~Target();
  }
}

TEST(Liveness, ACallThatDeletesItsTargetLeavesTheTargetsOtherQueuedWorkUnrun) {
  Record record;
  InPlace place(record);
  Target* target = place.get();
  ActionThread queue;
  queue.push_back(bindToLife(target->life_, target, &Target::call));
  queue.push_back(bindToLife(target->life_, target, &Target::destroySelf));
  queue.push_back(bindToLife(target->life_, target, &Target::call));
  queue.push_back(bindToLife(target->life_, target, &Target::destroySelf));
  queue.start("SelfDeleting");
  queue.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  EXPECT_TRUE(record.dead);
  EXPECT_EQ(record.calls, 1);
  EXPECT_EQ(record.afterDeath, 0);
}

TEST(Liveness, ACopiedTargetHasALifeOfItsOwn) {
  Record record;
  InPlace first(record);
  Target copy(*first.get());
  Target assigned(record);
  assigned = *first.get();
  Functor ofCopy = bindToLife(copy.life_, &copy, &Target::call);
  Functor ofAssigned = bindToLife(assigned.life_, &assigned, &Target::call);
  first.get()->life_.end();
  ofCopy();
  ofAssigned();
  EXPECT_EQ(record.calls, 2);
  first.get()->~Target();
}

// A producer thread pushes work bound to a target before it dies, while its
// last call runs and while it is destroyed on the queue's thread: what came
// before the death runs, nothing after it does, and (under the thread
// sanitizer) the token's check does not race with the death.
TEST(Liveness, WorkPushedFromAnotherThreadAsTheTargetDiesOnTheQueuesThreadDoesNothing) {
  constexpr int kRounds = 100;
  constexpr int kEach = 20;
  ActionThread queue;
  queue.start("DyingTarget");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    Record record;
    InPlace place(record);
    Target* target = place.get();
    std::vector<Functor> late;
    for (int i = 0; i < kEach; ++i) late.push_back(bindToLife(target->life_, target, &Target::call));
    Gate before, dying, pushedWhileDying, done;

    std::thread producer([&] {
      for (int i = 0; i < kEach; ++i) queue.push_back(bindToLife(target->life_, target, &Target::call));
      before.open();
      dying.wait();
      // The target still lives (its death waits for this gate): bound now,
      // run after it.
      for (int i = 0; i < kEach; ++i) queue.push_back(bindToLife(target->life_, target, &Target::call));
      pushedWhileDying.open();
      for (const Functor& f : late) queue.push_back(f);
    });
    ASSERT_TRUE(before.wait());
    queue.push_back(VRQ::makeFunctor([&] {
      dying.open();
      pushedWhileDying.wait();
      target->~Target();
    }));
    producer.join();
    queue.push_back(VRQ::makeFunctor([&] { done.open(); }));
    ASSERT_TRUE(done.wait());
    EXPECT_TRUE(record.dead);
    EXPECT_EQ(record.calls, kEach);
    EXPECT_EQ(record.afterDeath, 0);
  }
  queue.stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
}

}  // namespace
}  // namespace livenesstest
