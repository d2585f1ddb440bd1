// The lists controller of the presence-authorization window over recorded
// server lists: the conflicts it clears, the moves it applies, and what it
// hands its window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/Presence/PresenceAuthorizationForListsController.h"

namespace presenceauthorizationforlistscontrollertest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::IAuthorizationLists;
using VRQ::Controller::PresenceAuthorizationForListsController;
using Entries = IAuthorizationLists::Entries;

// Reduces a list to its addresses in the stored order, so an expectation covers membership, order
// and the exact form of each address but no other field of an entry.
std::vector<std::wstring> uris(const Entries& list) {
  std::vector<std::wstring> out;
  for (const auto& e : list) out.push_back(e.uri);
  return out;
}

Entries entries(const std::vector<std::wstring>& addresses) {
  Entries out;
  for (const auto& a : addresses) out.emplace_back(a);
  return out;
}

// Server lists that record every call made on them, as "verb list address".
struct RecordedLists : IAuthorizationLists {
  // These are what the getters hand out. The recorded removals and additions never alter them, so
  // a list stays as the test seeded it, however many changes the controller asks for.
  Entries allowed, blocked, pending;
  // One sequence for all three lists, so an expectation also fixes the order between lists, for
  // instance that every removal comes before the first synch.
  std::vector<std::wstring> calls;
  // The signed-in user's address, stored without a scheme. The watcher test gives it both with and
  // without "sip:" to show that either form is recognised.
  std::wstring self = L"me@example.test";

  Entries getAllowedList() const override { return allowed; }
  Entries getBlockedList() const override { return blocked; }
  Entries getPendingList() const override { return pending; }
  void addContactToAllowedList(const std::wstring& a) override { calls.push_back(L"add allowed " + a); }
  void addContactToBlockedList(const std::wstring& a) override { calls.push_back(L"add blocked " + a); }
  void removeContactFromAllowedList(const std::wstring& a) override { calls.push_back(L"remove allowed " + a); }
  void removeContactFromBlockedList(const std::wstring& a) override { calls.push_back(L"remove blocked " + a); }
  void removeContactFromPendingList(const std::wstring& a) override { calls.push_back(L"remove pending " + a); }
  void synchAllowedList() override { calls.push_back(L"synch allowed"); }
  void synchBlockedList() override { calls.push_back(L"synch blocked"); }
  void synchPendingList() override { calls.push_back(L"synch pending"); }
  std::wstring getUserSipAddress() const override { return self; }
};

struct RecordedView : PresenceAuthorizationForListsController::IPresenceAuthorizationForListsView {
  std::vector<std::wstring> calls;
  Entries allowed, blocked, pending, active;
  // The comma expression stores the list first and then logs the event, so the recorder keeps the
  // latest content next to the order of arrival.
  void onAllowedListUpdated(const Entries& l) override { allowed = l, calls.push_back(L"allowed"); }
  void onBlockedListUpdated(const Entries& l) override { blocked = l, calls.push_back(L"blocked"); }
  void onPendingListUpdated(const Entries& l) override { pending = l, calls.push_back(L"pending"); }
  void onActiveListUpdated(const Entries& l) override { active = l, calls.push_back(L"active"); }
  void onPresRulesUpdated() override { calls.push_back(L"rules"); }
  void onListsError(int e) override { calls.push_back(L"error " + std::to_wstring(e)); }
};

struct ListsFixture : testing::Test {
  // Members are built in the order declared, so the three collaborators must stand above the
  // controller that is constructed from them. The controller starts with a null window; only the
  // last test sets one.
  RecordedLists lists;
  VRQ::Data::Directory directory;
  VRQ::Data::PresenceAuthorizationManager watchers;
  PresenceAuthorizationForListsController controller{nullptr, lists, directory, watchers};
};

struct ConflictCase {
  const char* name;
  std::vector<std::wstring> allowed, blocked, pending;
  std::vector<std::wstring> wantAllowed, wantBlocked, wantPending;
  std::vector<std::wstring> wantCalls;
};

// The lists are passed in directly and changed in place, while the matching removals go to the
// recorder. The recorder's own lists stay empty here, so the results can only come from the
// arguments.
TEST_F(ListsFixture, ConflictsAreClearedAndEachChangedListSynchronisedOnce) {
  // In the first case b is in all three lists: it leaves allowed and pending, stays blocked, and a
  // and c are untouched. Two lists changed, so two synch calls follow the removals, and the
  // unchanged blocked list gets none.
  const ConflictCase cases[] = {
      // A contact in both lists stays blocked: its block is not lifted.
      {"both lists",
       {L"sip:a@x.test", L"sip:b@x.test"},
       {L"sip:b@x.test"},
       {L"sip:b@x.test", L"sip:c@x.test"},
       {L"sip:a@x.test"},
       {L"sip:b@x.test"},
       {L"sip:c@x.test"},
       {L"remove allowed sip:b@x.test", L"remove pending sip:b@x.test", L"synch allowed", L"synch pending"}},
      {"blocked and pending",
       {},
       {L"sip:x@x.test"},
       {L"sip:x@x.test"},
       {},
       {L"sip:x@x.test"},
       {},
       {L"remove pending sip:x@x.test", L"synch pending"}},
      {"no conflict", {L"sip:a@x.test"}, {L"sip:b@x.test"}, {L"sip:c@x.test"},
       {L"sip:a@x.test"}, {L"sip:b@x.test"}, {L"sip:c@x.test"}, {}},
      // Forms that name one contact: the removal uses the stored form.
      {"other form",
       {L"a@x.test"},
       {},
       {L"sip:a@x.test"},
       {L"a@x.test"},
       {},
       {},
       {L"remove pending sip:a@x.test", L"synch pending"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so without this the calls of an earlier case would stand in
    // front of the expected ones.
    lists.calls.clear();
    Entries allowed = entries(c.allowed), blocked = entries(c.blocked), pending = entries(c.pending);
    controller.resolveListConflicts(allowed, blocked, pending);
    EXPECT_EQ(uris(allowed), c.wantAllowed);
    EXPECT_EQ(uris(blocked), c.wantBlocked);
    EXPECT_EQ(uris(pending), c.wantPending);
    EXPECT_EQ(lists.calls, c.wantCalls);
  }
}

// The first three lists seed the server, the next two are the requested moves. Only the calls are
// expected, as the recorder never changes its lists.
struct MoveCase {
  const char* name;
  std::vector<std::wstring> allowed, blocked, pending;
  std::vector<std::wstring> toAllow, toBlock;
  std::vector<std::wstring> wantCalls;
};

TEST_F(ListsFixture, MovesAreAppliedAndEachChangedListSynchronisedOnce) {
  // In the second case the same contact is to be allowed and blocked. The allow step runs first
  // and the block step undoes it, so the contact ends up blocked; the synch calls wait until both
  // steps are done and come in the order allowed, blocked, pending.
  const MoveCase cases[] = {
      {"already allowed", {L"sip:a@x.test"}, {}, {}, {L"sip:a@x.test"}, {}, {}},
      {"pending to allowed then blocked",
       {},
       {},
       {L"sip:a@x.test"},
       {L"sip:a@x.test"},
       {L"sip:a@x.test"},
       {L"remove pending sip:a@x.test", L"add allowed sip:a@x.test", L"remove allowed sip:a@x.test",
        L"add blocked sip:a@x.test", L"synch allowed", L"synch blocked", L"synch pending"}},
      // The removal uses the form stored, the addition the form given.
      {"blocked to allowed, given without scheme",
       {},
       {L"sip:b@x.test"},
       {},
       {L"b@x.test"},
       {},
       {L"remove blocked sip:b@x.test", L"add allowed b@x.test", L"synch allowed", L"synch blocked"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lists.calls.clear();
    lists.allowed = entries(c.allowed);
    lists.blocked = entries(c.blocked);
    lists.pending = entries(c.pending);
    // The recorder's allowed list never gains the added contact, yet the second case expects
    // "remove allowed" for it. The controller therefore has to take account of its own earlier
    // moves within this one call.
    controller.modifyLists(c.toAllow, c.toBlock);
    EXPECT_EQ(lists.calls, c.wantCalls);
  }
}

TEST_F(ListsFixture, TheWindowGetsResolvedListsAndTheActiveWatchersWithoutTheUser) {
  RecordedView view;
  controller.setView(&view);
  // The conflict on b is the one from the first conflict case, this time read through the server
  // lists instead of being passed in.
  lists.allowed = entries({L"sip:a@x.test", L"sip:b@x.test"});
  lists.blocked = entries({L"sip:b@x.test"});
  lists.pending = entries({L"sip:b@x.test", L"sip:c@x.test"});
  // Three active watchers arrive, two of them the user under different forms of the same address.
  // Both are dropped, which leaves w alone in the active list.
  watchers.onWatcherList(VRQ::Net::WatcherList::ACTIVE,
                         {{1, L"sip:w@x.test", L"W", 0}, {2, L"sip:me@example.test", L"", 0}, {3, L"me@example.test", L"", 0}});
  EXPECT_THAT(view.calls, ElementsAre(L"active"));
  EXPECT_THAT(uris(view.active), ElementsAre(L"sip:w@x.test"));

  view.calls.clear();
  // This event makes the controller read the server lists, resolve them and pass on the results
  // before it reports the rules. So the window sees b only as blocked, never in the raw allowed or
  // pending list.
  directory.onPresRules({}, {});
  EXPECT_THAT(view.calls, ElementsAre(L"allowed", L"blocked", L"pending", L"rules"));
  EXPECT_THAT(uris(view.allowed), ElementsAre(L"sip:a@x.test"));
  EXPECT_THAT(uris(view.blocked), ElementsAre(L"sip:b@x.test"));
  EXPECT_THAT(uris(view.pending), ElementsAre(L"sip:c@x.test"));

  view.calls.clear();
  // The error reaches the window as its number, hence "error 2". The favorites event after it
  // sends all four lists again, including the active one that the rules event left out.
  controller.onListsError(VRQ::Data::Directory::IXDMListsInfoHandler::UpdateFailed);
  controller.onFavoritesListUpdated();
  EXPECT_THAT(view.calls, ElementsAre(L"error 2", L"allowed", L"blocked", L"pending", L"active"));

  // Without a window, list events do nothing but assert.
  controller.setView(nullptr);
  // The seeded lists still hold the conflict on b, so any attempt to resolve them would record a
  // removal. An empty record shows that the event stopped before that.
  lists.calls.clear();
  controller.onAllowedListUpdated();
  EXPECT_THAT(lists.calls, IsEmpty());
}

}  // namespace
}  // namespace presenceauthorizationforlistscontrollertest
