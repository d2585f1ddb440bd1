// A task entry tells its handlers of a change once, and never of a value it
// already holds.
#include <gtest/gtest.h>

#include <functional>

#include "Controller/Share/TaskEntry.h"

namespace {

using VRQ::Controller::TaskEntry;

// Reads the name inside the callback, which shows whether the entry had stored the new value
// before it told its handlers.
struct Counter : TaskEntry::ITaskEntryChangedHandler {
  int calls = 0;
  std::wstring seenName;
  void onTaskEntryChanged(TaskEntry* entry) override {
    ++calls;
    seenName = entry->getName();
  }
};

TEST(TaskEntry, ANewEntryHoldsNothing) {
  TaskEntry entry(42);
  EXPECT_EQ(entry.getId(), 42u);
  EXPECT_EQ(entry.getType(), 0);
  EXPECT_EQ(entry.getCommands(), 0);
  EXPECT_EQ(entry.getProgressType(), TaskEntry::Text);
  EXPECT_EQ(entry.getProgressPercentage(), 0);
  EXPECT_TRUE(entry.getName().empty());
  EXPECT_TRUE(entry.getProgressString().empty());
  EXPECT_TRUE(entry.getUserData().empty());
  EXPECT_FALSE(entry.getIncoming());
}

// Every row's value must differ from what a new entry holds, or the first set would be no change
// and the count would stay 0. For the percentage, 0 to 40 is told once to both handlers, and 40
// again leaves the first at 1.
TEST(TaskEntry, EachSetterTellsOfARealChangeOnceAndOfTheSameValueNever) {
  const struct {
    const char* what;
    std::function<void(TaskEntry&)> set;
  } setters[] = {
      {"name", [](TaskEntry& e) { e.setName(L"Send a.txt"); }},
      {"progress string", [](TaskEntry& e) { e.setProgressString(L"Pending..."); }},
      {"percentage", [](TaskEntry& e) { e.setProgressPercentage(40); }},
      {"progress type", [](TaskEntry& e) { e.setProgressType(TaskEntry::Percentage); }},
      {"commands", [](TaskEntry& e) { e.setCommands(TaskEntry::Stop); }},
      {"type", [](TaskEntry& e) { e.setType(TaskEntry::FileTransfer); }},
      {"user data", [](TaskEntry& e) { e.setUserData(L"/home/a.txt"); }},
      {"incoming", [](TaskEntry& e) { e.setIncoming(true); }},
  };
  for (const auto& c : setters) {
    SCOPED_TRACE(c.what);
    // A fresh entry per row keeps one setter's calls out of the next row's counts.
    TaskEntry entry(1);
    Counter first;
    Counter second;
    entry.changedHandlers_.add(&first);
    entry.changedHandlers_.add(&second);
    c.set(entry);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    c.set(entry);
    EXPECT_EQ(first.calls, 1);
  }
}

TEST(TaskEntry, HandlersReadTheNewValueAndAnEqualStringIsNoChange) {
  TaskEntry entry(1);
  Counter counter;
  entry.changedHandlers_.add(&counter);
  entry.setName(L"Receive b.txt");
  EXPECT_EQ(counter.seenName, L"Receive b.txt");
  // Joining the parts at run time gives equal text in different storage, so this passes only if
  // names are compared by content.
  entry.setName(std::wstring(L"Receive ") + L"b.txt");
  EXPECT_EQ(counter.calls, 1);
  // A handler taken off around a setter does not hear it.
  entry.changedHandlers_.remove(&counter);
  entry.setName(L"other");
  // Adding the handler back does not replay the change it missed, so the count stays at 1.
  entry.changedHandlers_.add(&counter);
  EXPECT_EQ(counter.calls, 1);
}

// Commands are combined as bits, and either Stop or Reject is enough: Accept with Reject is
// active, Open with Accept is not.
TEST(TaskEntry, OnlyATaskThatCanBeStoppedOrRefusedIsActive) {
  const struct {
    int commands;
    bool active;
  } cases[] = {
      {0, false},
      {TaskEntry::Open, false},
      {TaskEntry::Accept, false},
      {TaskEntry::Open | TaskEntry::Accept, false},
      {TaskEntry::Stop, true},
      {TaskEntry::Reject, true},
      {TaskEntry::Accept | TaskEntry::Reject, true},
      {TaskEntry::Open | TaskEntry::Stop, true},
  };
  for (const auto& c : cases) {
    TaskEntry entry(1);
    entry.setCommands(c.commands);
    // The printed command value tells which row failed, and EXPECT lets the remaining rows run.
    EXPECT_EQ(entry.isActive(), c.active) << "commands " << c.commands;
  }
}

}  // namespace
