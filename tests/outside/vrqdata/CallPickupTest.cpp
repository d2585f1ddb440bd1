/*
 * Drives CallPickupManager with a recording listener, from the groups and group calls the service
 * pushes in to the ad hoc pickups the user asks for. The tests share a Fixture that registers the
 * listener for both kinds of event before it starts the manager. The two ad hoc tests put a manual
 * queue in the place of the UI thread and a callback in the place of the network. A request there
 * goes to the sender, its answer comes back to the manager, and the listener hears of it when the
 * test runs the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/ManualActionQueue.h"
#include "vrqdata/CallPickupManager.h"

using namespace VRQ::Data;

namespace {

struct Listener : CallPickupManager::AdHocPickupCallEventListener, CallPickupManager::GroupCallPickupEventListener {
  void onAdHocCallPickupInfoAvailable(const std::vector<CallPickupEntry>& entries, const std::wstring& target,
                                      bool directed) override {
    answers.push_back((directed ? "directed " : "targeted ") + VRQ::toUtf8(target) + " " +
                      std::to_string(entries.size()));
    for (const auto& entry : entries) adHocKinds.push_back(entry.adHoc);
    threads.push_back(std::this_thread::get_id());
  }
  void onAdHocCallPickupFailure(int code, bool directed, const std::wstring& text) override {
    answers.push_back("failed " + std::to_string(code) + (directed ? " directed " : " targeted ") + VRQ::toUtf8(text));
    threads.push_back(std::this_thread::get_id());
  }
  void onGroupCallPickupInfoUpdated() override { ++groupChanges; }
  std::vector<std::string> answers;
  std::vector<int> adHocKinds;
  std::vector<std::thread::id> threads;
  int groupChanges = 0;
};

struct Fixture {
  Fixture() {
    manager.addAdHocListener(&listener);
    manager.addActiveGroupListener(&listener);
    manager.initInstance();
  }
  ~Fixture() {
    manager.removeAdhocListener(&listener);
    manager.removeActiveGroupListener(&listener);
  }
  // Members are destroyed in reverse order, so the listener goes first. The destructor must
  // therefore unregister it while both still exist.
  CallPickupManager manager;
  Listener listener;
};

CallPickupEntry call(const std::wstring& callee, const std::wstring& dialog) {
  CallPickupEntry entry;
  entry.remoteAddress = L"sip:caller@example.com";
  entry.calleeAddress = callee;
  entry.dialogId = dialog;
  entry.groupName = L"Sales";
  return entry;
}

TEST(CallPickup, GroupsByNameNumberAndAlias) {
  Fixture f;
  f.manager.setPickupGroups({{L"Sales", L"Sales team", L"+1 (555) 0100", {L"sellers", L"S1"}, true},
                             {L"Support", L"Help desk", L"5550200", {L"help"}, false}});
  EXPECT_EQ(1, f.listener.groupChanges);
  struct Case {
    const wchar_t* text;
    bool isGroup;
    const wchar_t* byNumber;  // empty: none
    const wchar_t* byAlias;
  };
  // Group names and aliases match in any case. Numbers match on their digits and leading plus: "+1
  // (555) 0100" is found by "+15550100". The second string of a group, such as "Sales team", is no
  // key for any of the three look-ups.
  const Case cases[] = {
      {L"Sales", true, L"", L""},           {L"sUPPORT", true, L"", L""},
      {L"+15550100", false, L"Sales", L""}, {L"555-0200", false, L"Support", L""},
      {L"SELLERS", false, L"", L"Sales"},   {L"help", false, L"", L"Support"},
      {L"Sales team", false, L"", L""},     {L"", false, L"", L""},
      {L"5550999", false, L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.isGroup, f.manager.isValidGroup(c.text)) << VRQ::toUtf8(c.text);
    std::wstring group;
    // A first character other than the terminator means that a hit is expected. On a miss the
    // look-up must leave group empty, as the next line checks.
    EXPECT_EQ(*c.byNumber != 0, f.manager.getGroupNamebyDirNumber(c.text, group)) << VRQ::toUtf8(c.text);
    EXPECT_EQ(c.byNumber, group) << VRQ::toUtf8(c.text);
    // Without this the name found by number would still be there when the alias look-up misses.
    group.clear();
    EXPECT_EQ(*c.byAlias != 0, f.manager.getGroupNameByAlias(c.text, group)) << VRQ::toUtf8(c.text);
    EXPECT_EQ(c.byAlias, group) << VRQ::toUtf8(c.text);
  }
  const auto groups = f.manager.getAllGroupInfo();
  ASSERT_EQ(2u, groups.size());
  EXPECT_EQ(L"Sales", groups[0].name);  // the service's order
  EXPECT_TRUE(groups[0].active);
  EXPECT_FALSE(groups[1].active);
  f.manager.setPickupGroups(groups);  // the same: no news
  EXPECT_EQ(1, f.listener.groupChanges);
}

TEST(CallPickup, AnIgnoredGroupCallIsNoLongerOfferedUntilItRingsAgain) {
  Fixture f;
  const CallPickupEntry a = call(L"sip:ann@example.com", L"d1");
  const CallPickupEntry b = call(L"sip:bo@example.com", L"d2");
  f.manager.setGroupPickupCalls({a, b});
  f.manager.setGroupPickupCalls({a, b});
  EXPECT_EQ(1, f.listener.groupChanges);
  f.manager.ignorePickupCall(a);
  // Ignoring a call twice tells the listeners once: the count goes from 1 to 2 here, not to 3.
  f.manager.ignorePickupCall(a);
  EXPECT_EQ(2, f.listener.groupChanges);
  ASSERT_EQ(1u, f.manager.getGroupPickupCalls().size());
  EXPECT_EQ(L"d2", f.manager.getGroupPickupCalls()[0].dialogId);
  f.manager.setGroupPickupCalls({a, b});  // still ringing: still ignored
  EXPECT_EQ(1u, f.manager.getGroupPickupCalls().size());
  // A list without the call ends its ignoring, so the next list that holds it offers it again.
  f.manager.setGroupPickupCalls({b});
  f.manager.setGroupPickupCalls({a, b});  // a new ring of the same call
  EXPECT_EQ(2u, f.manager.getGroupPickupCalls().size());
}

TEST(CallPickup, DirectedAndTargetedRequestsAreEachAnsweredOnceOnTheUiThread) {
  Fixture f;
  VRQTest::ManualActionQueue ui;
  f.manager.setCallbackQueue(&ui);
  std::vector<std::string> sent;
  std::thread network;
  // The thread copies target and directed, because the reference dies when the sender returns. It
  // may answer before the sender has returned true, so the manager must accept an answer that
  // early.
  f.manager.setRequestSender([&](const std::wstring& target, bool directed) {
    sent.push_back((directed ? "directed " : "targeted ") + VRQ::toUtf8(target));
    // The service answers on its own thread, and twice.
    network = std::thread([&f, target, directed] {
      f.manager.onAdHocPickupInfo({call(L"sip:ann@example.com", L"d1"), call(L"sip:ann@example.com", L"d2")}, target,
                                  directed);
      f.manager.onAdHocPickupInfo({}, target, directed);
      f.manager.onAdHocPickupFailure(L"late");
    });
    return true;
  });

  ASSERT_TRUE(f.manager.requestDirectedPickup(L"sip:ann@example.com"));
  network.join();
  // The request ends when its answer arrives, not when the listener hears of it.
  EXPECT_FALSE(f.manager.isAdHocRequestPending());
  EXPECT_TRUE(f.listener.answers.empty());  // nothing before the UI thread runs it
  // One queued call for three answers: the first one closes the request, and the empty list and
  // the late failure find nothing to answer.
  EXPECT_EQ(1u, ui.runAll());
  ASSERT_TRUE(f.manager.requestTargetedPickup(L"ann"));
  network.join();
  EXPECT_EQ(1u, ui.runAll());
  EXPECT_EQ(sent, (std::vector<std::string>{"directed sip:ann@example.com", "targeted ann"}));
  EXPECT_EQ(f.listener.answers, (std::vector<std::string>{"directed sip:ann@example.com 2", "targeted ann 2"}));
  // call() sets no kind, so the manager marks the entries with the kind of the request they
  // answer.
  EXPECT_EQ(f.listener.adHocKinds, (std::vector<int>{CallPickupEntry::Directed, CallPickupEntry::Directed,
                                                     CallPickupEntry::Targeted, CallPickupEntry::Targeted}));
  for (const auto& id : f.listener.threads) EXPECT_EQ(std::this_thread::get_id(), id);
}

TEST(CallPickup, OneRequestAtATimeAndAFailedSendIsAnsweredToo) {
  Fixture f;
  VRQTest::ManualActionQueue ui;
  f.manager.setCallbackQueue(&ui);
  bool sendable = true;
  // Captured by reference, so that clearing sendable further down changes what the sender returns.
  f.manager.setRequestSender([&sendable](const std::wstring&, bool) { return sendable; });
  ASSERT_TRUE(f.manager.requestDirectedPickup(L"bo"));
  EXPECT_FALSE(f.manager.requestTargetedPickup(L"cy"));  // the first still waits
  f.manager.onAdHocPickupFailure(L"No calls ring there.");
  ui.runAll();
  sendable = false;
  // True means that the request was taken on, not that it was sent. The failed send comes through
  // the queue as code 1, while a failure from the service is code 2.
  ASSERT_TRUE(f.manager.requestTargetedPickup(L"cy"));
  EXPECT_FALSE(f.manager.isAdHocRequestPending());
  ui.runAll();
  EXPECT_EQ(f.listener.answers, (std::vector<std::string>{"failed 2 directed No calls ring there.",
                                                          "failed 1 targeted The pickup request could not be sent."}));
  f.manager.exitInstance();
  EXPECT_FALSE(f.manager.requestDirectedPickup(L"bo"));  // not running
}

}  // namespace
