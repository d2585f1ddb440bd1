// The watcher-list controller over hand-kept watcher lists and a directory
// whose global-address-book searches the test answers: which list it shows,
// when it fetches a list again, the moves it sends, and the two look-up
// queues.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Presence/PresenceAuthorizationController.h"
#include "RecordingServices.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::IWatcherServices;
using VRQ::Controller::PresenceAuthorizationController;
using Manager = VRQ::Data::PresenceAuthorizationManager;
using Contact = VRQ::Data::Directory::Contact;
using Strings = std::vector<std::wstring>;

// The display name starts as the address, so a name patched in later from a directory record is
// easy to tell from the original.
Manager::Watcher watcher(const std::wstring& uri, int status = Manager::Watcher::None) {
  Manager::Watcher w;
  w.uri = uri;
  w.displayName = uri;
  w.contactStatus = status;
  return w;
}

Contact record(const std::wstring& sip, const std::wstring& first, const std::wstring& last) {
  Contact c;
  c.nickname = first;
  c.primaryContact = sip;
  c.firstName = first;
  c.lastName = last;
  c.emailAddress = first + L"@mail.test";
  c.mobile = L"555";
  return c;
}

// The watcher lists and the directory, recording each call as one line.
struct FakeServices : IWatcherServices {
  Manager::WatcherList lists[VRQ::Net::WatcherList::LAST];
  // State 3 is the one in which a list counts as current here. The five values are written out, so
  // if LAST grew, the lists added would start in state 0 and not in 3.
  int states[VRQ::Net::WatcherList::LAST] = {3, 3, 3, 3, 3};
  std::vector<std::wstring> calls;
  // Kept in step with searched: entry n of both belongs to search number n, which is what answer()
  // and fail() index by.
  std::vector<Handler*> searchHandlers;  // one per search, in order
  std::vector<std::wstring> searched;
  std::vector<Contact> contacts;  // the user's directory
  std::vector<Handler*> registered;
  Manager::IHandler* listener = nullptr;
  bool firstNameFirst = true;

  int getWatcherListState(int id) const override { return states[id]; }
  const Manager::WatcherList& getWatcherList(int id) const override { return lists[id]; }
  // Records the request and changes neither the list nor its state. A test that needs a list to
  // become current, or to stop being so, sets the state itself.
  void refreshWatcherList(int id) override { calls.push_back(L"refresh " + std::to_wstring(id)); }
  // The lists are left as they are, so a moved watcher is still found in its old list afterwards.
  // With no addresses the line ends after the list ids, as in "move 3->1".
  void moveWatchers(int from, int to, const Strings& addresses) override {
    std::wstring line = L"move " + std::to_wstring(from) + L"->" + std::to_wstring(to);
    for (const auto& a : addresses) line += L" " + a;
    calls.push_back(line);
  }
  bool assertWatcherListNotDirty(int id) const override { return states[id] == 3; }
  void addWatcherHandler(Manager::IHandler* h) override { listener = h; }
  void removeWatcherHandler(Manager::IHandler* h) override {
    if (listener == h) listener = nullptr;
  }
  // Keeps the handler and does not answer, so a search stays open until the test calls answer() or
  // fail(), and what the controller does in between can be checked.
  void searchGabForAddress(const std::wstring& address, Handler* handler) override {
    calls.push_back(L"search " + address);
    searched.push_back(address);
    searchHandlers.push_back(handler);
  }
  bool hasContactWithAddress(const std::wstring& address) const override {
    for (const auto& c : contacts)
      if (c.primaryContact == address) return true;
    return false;
  }
  // The contact is stored as well as recorded, so a later hasContactWithAddress() finds it. The
  // friend suffix shows that the buddy mark was set.
  void addContact(const Contact& c) override {
    calls.push_back(L"add " + c.nickname + L" " + c.primaryContact + (c.buddy ? L" friend" : L""));
    contacts.push_back(c);
  }
  bool isFirstNameFirst() const override { return firstNameFirst; }
  void addGabSearchResultHandler(Handler* h) override { registered.push_back(h); }
  void removeGabSearchResultHandler(Handler* h) override {
    for (auto it = registered.begin(); it != registered.end(); ++it)
      if (*it == h) {
        // The erase makes the iterator invalid, so the loop has to stop here. It removes one
        // registration per call.
        registered.erase(it);
        break;
      }
  }
};

struct RecordedView : PresenceAuthorizationController::IPresenceAuthorizationControllerHandler {
  std::vector<std::wstring> calls;
  // A copy of the list sent last, for the fields that the recorded line leaves out, such as the
  // display name and the contact status.
  PresenceAuthorizationController::WatcherList last;
  void onWatcherListDirty() override { calls.push_back(L"dirty"); }
  void onWatcherListChanged(const PresenceAuthorizationController::WatcherList& list) override {
    last = list;
    std::wstring line = L"changed";
    for (const auto& w : list) line += L" " + w.watcher.uri;
    calls.push_back(line);
  }
  void onContactDetailsRetrieved(const PresenceAuthorizationController::Watcher& w) override {
    calls.push_back(L"details " + w.watcher.uri + L" " + w.watcher.displayName + L" " + w.email + L" " + w.mobilePhone);
  }
  void onContactDetailsNotFound(const std::wstring& a) override { calls.push_back(L"not found " + a); }
  void onContactDetailsError(const std::wstring& a) override { calls.push_back(L"error " + a); }
  void onPendingListAvailability(bool available) override {
    calls.push_back(available ? L"pending shown" : L"pending hidden");
  }
};

// List 0 starts with a and b, where b is already a personal contact, and list 3, the pending one,
// with p, q and r. The other lists are empty, so showing one of them gives a bare "changed" line.
struct WatcherFixture : testing::Test {
  FakeServices services;
  RecordedView view;
  VRQ::samples::RecordingServices boxes;

  WatcherFixture() {
    client_.context.use(boxes);
    services.lists[0] = {};
    services.lists[0].push_back(watcher(L"sip:a@x.test"));
    services.lists[0].push_back(watcher(L"sip:b@x.test", Manager::Watcher::PersonalContact));
    services.lists[3].push_back(watcher(L"sip:p@x.test"));
    services.lists[3].push_back(watcher(L"sip:q@x.test"));
    services.lists[3].push_back(watcher(L"sip:r@x.test"));
  }

  // Attached and shown as the window does on creation; the records start
  // after that.
  std::unique_ptr<PresenceAuthorizationController> make(int listID) {
    auto controller = std::make_unique<PresenceAuthorizationController>(listID, services);
    controller->setView(&view);
    // Uses the id the controller settled on, which may differ from the one asked for: an
    // unavailable pending list turns 3 into 0. The view has to be set before this, as in the
    // window.
    controller->setListID(controller->getListID());
    services.calls.clear();
    view.calls.clear();
    return controller;
  }
  // The directory's answer to search number `n`.
  void answer(size_t n, std::list<Contact> found) { services.searchHandlers.at(n)->onGabSearchResults(found); }
  void fail(size_t n) { services.searchHandlers.at(n)->onGabSearchFailure(L"timed out"); }
  // Declared last, so it is destroyed first, while the boxes its context points to still exist.
  // The constructor body may use it all the same, since members are complete by then.
  VRQTest::ClientState client_;
};

TEST_F(WatcherFixture, PendingIsShownOnlyWhenCurrentAndNotEmpty) {
  struct Case {
    const char* name;
    int pendingState;
    bool pendingEmpty;
    int want;
  } cases[] = {
      {"current with watchers", 3, false, 3},
      {"current but empty", 3, true, 0},
      {"being fetched", 1, false, 0},
      {"updating", 4, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The state and the list have to be set before make(), because the controller decides between
    // 3 and 0 while it is being built and shown.
    services.states[3] = c.pendingState;
    Manager::WatcherList saved = services.lists[3];
    if (c.pendingEmpty) services.lists[3].clear();
    auto controller = make(3);
    EXPECT_EQ(controller->getListID(), c.want);
    EXPECT_EQ(controller->isPendingListAvailable(), c.want == 3);
    // The rows share one fixture, so the list emptied for one row is put back for the next.
    services.lists[3] = saved;
  }
  // Opened on another list, the choice stands.
  EXPECT_EQ(make(1)->getListID(), 1);
}

// The four calls give a fetch, the copy, the pending list and another fetch. The second call sends
// an empty "changed", since list 1 holds nobody; the last one fetches again because its state fell
// from 3 to 1.
TEST_F(WatcherFixture, EachListIsFetchedOnceThenShownFromTheCopyWhileCurrent) {
  auto controller = make(3);
  controller->setListID(1);  // current, but never fetched here
  controller->setListID(1);  // fetched once: the copy
  controller->setListID(3);  // pending: always the copy
  services.states[1] = 1;    // no longer current: fetched again
  controller->setListID(1);
  EXPECT_EQ(services.calls, (Strings{L"refresh 1", L"refresh 1"}));
  EXPECT_EQ(view.calls, (Strings{L"dirty", L"changed", L"changed sip:p@x.test sip:q@x.test sip:r@x.test", L"dirty"}));
  EXPECT_TRUE(controller->isRefreshRequested());
  // Once a fetch is asked for, the watchers shown before are dropped, so nobody can act on rows
  // that belong to another list.
  EXPECT_TRUE(controller->getWatchers().empty());
}

// Of the seven reports, four get through: two about the pending tab, first filled and then
// emptied, one change and one dirty mark for the shown list 0. Those for lists 1 and 2, and the
// change in state 1, leave no line.
TEST_F(WatcherFixture, ChangesReachTheWindowOnlyForTheShownListAndThePendingTab) {
  auto controller = make(0);
  controller->setListID(0);  // fetched once already: the copy
  view.calls.clear();
  controller->onWatcherListChanged(2);  // another list: nothing
  controller->onWatcherListChanged(3);  // the pending tab hears of it anyway
  services.lists[3].clear();
  controller->onWatcherListChanged(3);
  controller->onWatcherListChanged(0);
  services.states[0] = 1;  // a change in a state that cannot be shown is dropped
  controller->onWatcherListChanged(0);
  controller->onWatcherListDirty(0);
  controller->onWatcherListDirty(1);
  EXPECT_EQ(view.calls, (Strings{L"pending shown", L"pending hidden", L"changed sip:a@x.test sip:b@x.test", L"dirty"}));
}

// Approving moves to list 0; declining moves to list 2 with the flag set and to list 1 without it.
// An empty selection still sends a move without addresses. In state 4 the last two calls send
// nothing, so four lines remain.
TEST_F(WatcherFixture, ApproveAndDeclineMoveFromTheShownList) {
  auto controller = make(3);
  controller->approveWatchers({L"sip:p@x.test", L"sip:q@x.test"}, false);
  controller->declineWatchers({L"sip:q@x.test"}, true);
  controller->declineWatchers({L"sip:r@x.test"}, false);
  controller->declineWatchers({}, false);
  services.states[3] = 4;  // a move under way: the list may not change now
  controller->approveWatchers({L"sip:r@x.test"}, true);
  controller->declineWatchers({L"sip:r@x.test"}, true);
  EXPECT_EQ(services.calls,
            (Strings{L"move 3->0 sip:p@x.test sip:q@x.test", L"move 3->2 sip:q@x.test", L"move 3->1 sip:r@x.test",
                     L"move 3->1"}));
}

// The known contact q is moved with the others but not searched for. The first search goes out
// before the move, and r has to wait until p is answered.
TEST_F(WatcherFixture, ApprovingAsFriendsLooksUpBeforeTheMoveAndSkipsContacts) {
  services.contacts.push_back(record(L"sip:q@x.test", L"Q", L"Known"));
  auto controller = make(3);
  controller->approveWatchers({L"sip:p@x.test", L"sip:q@x.test", L"sip:r@x.test"}, true);
  EXPECT_EQ(services.calls, (Strings{L"search sip:p@x.test", L"move 3->0 sip:p@x.test sip:q@x.test sip:r@x.test"}));
  answer(0, {record(L"sip:p@x.test", L"Pat", L"Lee")});
  fail(1);
  EXPECT_EQ(services.searched, (Strings{L"sip:p@x.test", L"sip:r@x.test"}));
  // The calls run: search p, move, add Pat, search r, add r. That puts the two additions at 2 and
  // 4. The failed search still makes r a friend, with the address standing in for the name.
  EXPECT_EQ(services.calls[2], L"add Pat sip:p@x.test friend");
  EXPECT_EQ(services.calls[4], L"add sip:r@x.test sip:r@x.test friend");
  // The found friend is patched into the shown list and the list sent again.
  ASSERT_FALSE(view.last.empty());
  EXPECT_EQ(view.last.front().watcher.displayName, L"Pat Lee");
  EXPECT_EQ(view.last.front().watcher.contactStatus, Manager::Watcher::Friend);
  EXPECT_FALSE(controller->getView() == nullptr);
}

// Two batches approved one after the other: each answer makes its own
// watcher a friend, and a record for another address names nobody.
TEST_F(WatcherFixture, OverlappingBatchesEachBefriendTheirOwnWatcher) {
  // Each answer has to be matched with the address that was asked for, not with the newest batch
  // or with whatever record comes back.
  auto controller = make(3);
  controller->approveWatchers({L"sip:p@x.test"}, true);
  controller->approveWatchers({L"sip:q@x.test"}, true);
  // The second batch waits for the first answer.
  EXPECT_EQ(services.searched, (Strings{L"sip:p@x.test"}));
  // The book answers p's search with someone else's record.
  answer(0, {record(L"sip:zed@x.test", L"Zed", L"Other")});
  ASSERT_EQ(services.searched, (Strings{L"sip:p@x.test", L"sip:q@x.test"}));
  answer(1, {record(L"sip:q@x.test", L"Quinn", L"Ray")});

  Strings added;
  for (const auto& c : services.contacts) added.push_back(c.primaryContact + L" " + c.nickname);
  // The record for zed fits no searched address, so p is added under the bare address while the
  // shown row keeps its name and status. The record for q does fit, so its name is used and its
  // row is patched.
  EXPECT_EQ(added, (Strings{L"sip:p@x.test sip:p@x.test", L"sip:q@x.test Quinn"}));
  const auto& shown = controller->getWatchers();
  EXPECT_EQ(shown.find(L"sip:p@x.test")->watcher.displayName, L"sip:p@x.test");
  EXPECT_EQ(shown.find(L"sip:p@x.test")->watcher.contactStatus, Manager::Watcher::None);
  EXPECT_EQ(shown.find(L"sip:q@x.test")->watcher.displayName, L"Quinn Ray");
  EXPECT_EQ(shown.find(L"sip:q@x.test")->watcher.contactStatus, Manager::Watcher::Friend);
}

TEST_F(WatcherFixture, AFriendFoundAfterARefreshIsAddedButTheListIsNotPatched) {
  auto controller = make(0);
  // List 1 has not been fetched here yet, so this asks for it and the controller holds no rows
  // until it arrives. The answer below therefore has no row to patch, and the view hears nothing.
  controller->setListID(1);  // fetched: the list is being refreshed
  services.calls.clear();
  view.calls.clear();
  controller->approveWatchers({L"sip:a@x.test"}, true);
  // Changes how a shown name is put together, but not the nickname of the new friend, which stays
  // "Ann".
  services.firstNameFirst = false;
  answer(0, {record(L"sip:a@x.test", L"Ann", L"Bell")});
  EXPECT_EQ(services.calls, (Strings{L"search sip:a@x.test", L"move 1->0 sip:a@x.test", L"add Ann sip:a@x.test friend"}));
  EXPECT_TRUE(view.calls.empty());
}

// Three queries are queued and one search runs at a time. A record, an empty answer and a failure
// each free the way for the next, and each ends in its own kind of report.
TEST_F(WatcherFixture, DetailsAreLookedUpOneAtATimeInOrder) {
  auto controller = make(3);
  controller->invokeDetailsQuery(L"sip:p@x.test");
  controller->invokeDetailsQuery(L"sip:q@x.test");
  controller->invokeDetailsQuery(L"sip:gone@x.test");
  EXPECT_EQ(services.searched, (Strings{L"sip:p@x.test"}));
  services.firstNameFirst = false;
  // The answer carries two records, and the one for the address asked about gives the details.
  // With the last name first, the name reads "Lee Pat".
  answer(0, {record(L"sip:p@x.test", L"Pat", L"Lee"), record(L"sip:p2@x.test", L"Other", L"One")});
  EXPECT_EQ(services.searched.size(), 2u);
  answer(1, {});
  fail(2);
  EXPECT_EQ(services.searched, (Strings{L"sip:p@x.test", L"sip:q@x.test", L"sip:gone@x.test"}));
  EXPECT_EQ(view.calls, (Strings{L"details sip:p@x.test Lee Pat Pat@mail.test 555", L"not found sip:q@x.test",
                                 L"error sip:gone@x.test"}));
  EXPECT_TRUE(controller->getWatchers().find(L"sip:p@x.test")->detailsRetrieved);
}

TEST_F(WatcherFixture, DetailsForAWatcherWhoLeftTheListAreDropped) {
  auto controller = make(3);
  controller->invokeDetailsQuery(L"sip:left@x.test");
  controller->invokeDetailsQuery(L"sip:p@x.test");
  answer(0, {record(L"sip:left@x.test", L"Left", L"Behind")});
  // The answer for the missing watcher is dropped without a report, but it still has to start the
  // next search, or the queue would stand still.
  EXPECT_EQ(services.searched.size(), 2u);
  EXPECT_TRUE(view.calls.empty());
}

// List 4 is not the one shown, and its failure gets a box all the same, unlike list changes, which
// are filtered by the shown list.
TEST_F(WatcherFixture, ListFailuresShowTheirBoxForAnyList) {
  auto controller = make(0);
  controller->onWatcherListRetrievalFailure(4);
  controller->onWatcherListUpdateFailure(0);
  EXPECT_EQ(boxes.lines, (VRQ::samples::Lines{"info Error PRESENCEWATCH_CANNOT_RETRIEVE_LIST 3/0",
                                             "info Error PRESENCEWATCH_CANNOT_UPDATE_LIST 3/0"}));
}

TEST_F(WatcherFixture, SwitchingWatchAuthorizationOffClosesWindowAndController) {
  // Made with a bare new and not with make(), because switching the feature off deletes the
  // controller; a unique_ptr would delete it again.
  auto* controller = new PresenceAuthorizationController(0, services);
  // One registration for each of the two look-up queues, friends and details.
  EXPECT_EQ(services.registered.size(), 2u);
  controller->onPresenceWatchFeatureChanged(true);
  EXPECT_TRUE(boxes.lines.empty());
  controller->onPresenceWatchFeatureChanged(false);  // deletes it
  EXPECT_EQ(boxes.lines, (VRQ::samples::Lines{"destroy 6418", "forget 6418"}));
  // The controller's end has to take back both search registrations and the watcher listener, or a
  // late answer would reach a deleted object.
  EXPECT_TRUE(services.registered.empty());
  EXPECT_EQ(services.listener, nullptr);
}

}  // namespace
