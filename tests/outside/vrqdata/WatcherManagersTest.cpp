/*
 * Feeds the managers for presence watchers, watched users, assisted users, the assistant route and
 * parked call transfers with what a service would report, and checks which events come out. One
 * Recorder implements the listener interfaces of all of them and writes each event as a line. Most
 * tests build their own manager, while the route and transfer tests also use process-wide
 * instances, so these set the state they need and take their listener off again at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PCTRProxy.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/WatchedUsersManager.h"

using testing::ElementsAre;
using namespace VRQ::Data;
namespace WatcherList = VRQ::Net::WatcherList;

namespace {

// A list id is written as its number, so "changed 3" is the PENDING list and "changed 0" the
// ALLOWED one.
struct Recorder : PresenceAuthorizationManager::IHandler,
                  IWatchedUserEventListener,
                  IAssistedUsersListener,
                  AssistantRoute::IAssistantRouteEventHandler,
                  VRQ::Net::IPCTRHandler {
  std::vector<std::string> lines;
  // Joins the two parts with a space, also when the second is empty: a successful transfer without
  // text reads "transfer ok ".
  void add(const std::string& what, const std::wstring& uri) { lines.push_back(what + " " + VRQ::toUtf8(uri)); }
  void onWatcherListDirty(int id) override { lines.push_back("dirty " + std::to_string(id)); }
  void onWatcherListChanged(int id) override { lines.push_back("changed " + std::to_string(id)); }
  void onNewPendingWatchers() override { lines.push_back("pending"); }
  void onWatcherListUpdateFailure(int id) override { lines.push_back("update failed " + std::to_string(id)); }
  void onWatcherListRetrievalFailure(int id) override { lines.push_back("retrieval failed " + std::to_string(id)); }
  void onPresenceWatchFeatureChanged(bool on) override { lines.push_back(on ? "watch on" : "watch off"); }
  void onWatchedUserRemoved(const std::wstring& uri) override { add("unwatched", uri); }
  void onWatchedUserAdded(const std::wstring& uri) override { add("watched", uri); }
  void onAssistedUsersChanged() override { lines.push_back("assisted"); }
  void onAssistantRouteStateChanged(bool enabled) override { lines.push_back(enabled ? "route on" : "route off"); }
  void onAssistantRouteStateChangeFailed(const std::wstring& reason) override { add("route refused", reason); }
  void onParkedCallTransferResult(bool ok, const std::wstring& text) override {
    add(ok ? "transfer ok" : "transfer failed", text);
  }
};

// Reduces a list to its addresses, so tests can compare content and order without the other fields
// of a watcher.
std::vector<std::wstring> uris(const PresenceAuthorizationManager::WatcherList& list) {
  std::vector<std::wstring> out;
  for (const auto& w : list) out.push_back(w.uri);
  return out;
}

PresenceAuthorizationManager::Watcher watcher(const wchar_t* uri) {
  PresenceAuthorizationManager::Watcher w;
  w.uri = uri;
  return w;
}

TEST(PresenceAuthorization, ListsFromTheServiceAreCurrentAndOnlyNewPendingWatchersAreTold) {
  using State = PresenceAuthorizationManager::WatcherList;
  // Declared before rec, so it is destroyed after it. That is why the handler is removed at the
  // end: the manager would otherwise still hold a pointer to a recorder that is gone.
  PresenceAuthorizationManager manager;
  Recorder rec;
  manager.handlers_.add(&rec);
  EXPECT_EQ(State::NotRetrieved, manager.getWatcherListState(WatcherList::PENDING));
  manager.onWatcherList(WatcherList::PENDING, {watcher(L"sip:p@x")});
  manager.onWatcherList(WatcherList::PENDING, {watcher(L"SIP:P@x")});  // nobody new
  manager.onWatcherList(WatcherList::PENDING, {watcher(L"sip:p@x"), watcher(L"sip:q@x")});
  manager.onWatcherList(WatcherList::ALLOWED, {watcher(L"sip:a@x")});
  manager.onWatcherList(WatcherList::LAST, {watcher(L"sip:z@x")});  // no such list
  // Each accepted list gives "changed", even with the same people in it. "pending" follows for the
  // first list and for the third, which brings q; the second differs from the first in case alone
  // and brings nobody. A filled ALLOWED list gives no "pending", and the LAST call leaves no line
  // at all.
  EXPECT_THAT(rec.lines, ElementsAre("changed 3", "pending", "changed 3", "changed 3", "pending", "changed 0"));
  EXPECT_EQ(State::Current, manager.getWatcherListState(WatcherList::PENDING));
  EXPECT_THAT(uris(manager.getWatcherList(WatcherList::PENDING)), ElementsAre(L"sip:p@x", L"sip:q@x"));
  // An id outside the range gives an empty list, so callers need not check it first.
  EXPECT_TRUE(manager.getWatcherList(-1).empty());

  // Without a service, refreshes and moves fail at once and change nothing.
  rec.lines.clear();
  manager.refreshWatcherList(WatcherList::ALLOWED);
  // The failure names the list the watchers were to leave, 3, and not the target, 0. PENDING stays
  // usable afterwards, while the failed refresh marks ALLOWED as RetrievalFailed.
  manager.moveWatchers(WatcherList::PENDING, WatcherList::ALLOWED, {L"sip:p@x"});
  EXPECT_THAT(rec.lines, ElementsAre("retrieval failed 0", "update failed 3"));
  EXPECT_EQ(State::RetrievalFailed, manager.getWatcherListState(WatcherList::ALLOWED));
  EXPECT_TRUE(manager.assertWatcherListNotDirty(WatcherList::PENDING));

  // The feature is told when it changes, not when it is said again.
  rec.lines.clear();
  manager.onPresenceWatchFeature(true);
  manager.onPresenceWatchFeature(true);
  manager.onPresenceWatchFeature(false);
  EXPECT_THAT(rec.lines, ElementsAre("watch on", "watch off"));
  // Puts the lists back to NotRetrieved, as in a manager just built.
  manager.reset();
  EXPECT_EQ(State::NotRetrieved, manager.getWatcherListState(WatcherList::PENDING));
  manager.handlers_.remove(&rec);
}

TEST(WatchedUsers, AdditionsAndRemovalsAreToldOnceAndNotAfterDeactivation) {
  WatchedUsersManager manager;
  Recorder rec;
  manager.addWatchedUserListener(&rec);
  EXPECT_TRUE(manager.addWatchedUser(L"sip:a@x"));
  // Addresses are compared without regard to case, so this is the user already present. False
  // means that nothing was added, and no line is written.
  EXPECT_FALSE(manager.addWatchedUser(L"SIP:a@X"));
  EXPECT_FALSE(manager.addWatchedUser(L""));
  // Only differences are told: a is already watched and stays silent, b is new and is told once
  // although it is listed twice.
  manager.setWatchedUsers({L"sip:b@x", L"sip:a@x", L"sip:b@x"});
  EXPECT_TRUE(manager.removeWatchedUser(L"sip:a@x"));
  EXPECT_FALSE(manager.removeWatchedUser(L"sip:a@x"));
  EXPECT_THAT(rec.lines, ElementsAre("watched sip:a@x", "watched sip:b@x", "unwatched sip:a@x"));
  EXPECT_THAT(manager.getWatchedUsers(), ElementsAre(L"sip:b@x"));
  manager.deactivate();
  // A deactivated manager refuses additions, so the count stays at the three lines compared above.
  EXPECT_FALSE(manager.addWatchedUser(L"sip:c@x"));
  EXPECT_EQ(3u, rec.lines.size());
  manager.removeWatchedUserListener(&rec);
}

TEST(AssistedUsers, TheListIsToldOnlyWhenItChanges) {
  AssistedUsersManager manager;
  Recorder rec;
  manager.assistedUsersListeners_.add(&rec);
  manager.setAssistedUsers({L"sip:boss@x"});
  // Differs from the current list in case alone, so it is no change. The two expected lines come
  // from the first list and from emptying it.
  manager.setAssistedUsers({L"SIP:boss@x"});
  EXPECT_TRUE(manager.isAssisted(L"sip:BOSS@x"));
  manager.setAssistedUsers({});
  EXPECT_FALSE(manager.hasAssistedUsers());
  EXPECT_THAT(rec.lines, ElementsAre("assisted", "assisted"));
  manager.assistedUsersListeners_.remove(&rec);
}

TEST(AssistedUsers, TheListInOrderAndAnnouncedTransfersOfCallsThatAreNotParked) {
  AssistedUsersManager manager;
  manager.setAssistedUsers({L"sip:boss@x", L"sip:chief@x"});
  EXPECT_THAT(manager.getAssistedUsers(), ElementsAre(L"sip:boss@x", L"sip:chief@x"));
  // The argument says whether the call is parked; a transfer announced first is offered just for
  // calls that are not.
  EXPECT_TRUE(AssistedUsersManager::isCompleteTransferSupported(false));
  EXPECT_FALSE(AssistedUsersManager::isCompleteTransferSupported(true));
}

TEST(AssistantRouteToggle, NeedsTheServiceAndAConnection) {
  ProvisioningManager& provisioning = ProvisioningManager::instance();
  ConnectionManager& connection = ConnectionManager::instance();
  // The connection is shared by the whole process, so the test sets its starting state instead of
  // counting on what ran before.
  connection.setConnectionState(ConnectionManager::Disconnected);
  AssistantRoute route;
  Recorder rec;
  route.addEventHandler(&rec);

  // Service and connection are both missing here, and the refusal gives the missing service as its
  // reason, so that check comes first.
  route.toggleAssistantRoute();
  EXPECT_FALSE(route.isAssistantRouteSupported());
  provisioning.setServicePackage(std::make_shared<ServicePackage>(ServicePackage::AssistantConsole, true));
  EXPECT_TRUE(route.isAssistantRouteSupported());
  // The service is there now, so the refusal names the connection. Neither refused toggle changes
  // the route, which is why the first one after connecting switches it on.
  route.toggleAssistantRoute();
  connection.setConnectionState(ConnectionManager::Connected);
  route.toggleAssistantRoute();
  EXPECT_TRUE(route.isAssistantRouteEnabled());
  route.setAssistantRouteEnabled(true);  // the service agrees: nothing new
  route.toggleAssistantRoute();
  // Five calls could have written a line and four did: two refusals, then on and off. The
  // service's confirmation of the enabled state is the silent one.
  EXPECT_THAT(rec.lines, ElementsAre(std::string("route refused ") + VRQ::toUtf8(AssistantRoute::kNotSupportedReason),
                                     std::string("route refused ") + VRQ::toUtf8(AssistantRoute::kNotConnectedReason),
                                     "route on", "route off"));
  route.removeEventHandler(&rec);
  connection.setConnectionState(ConnectionManager::Disconnected);
}

TEST(ParkedCallTransfer, EveryResultReachesTheList) {
  Recorder rec;
  PCTRProxy::instance().pctrHandlers_.add(&rec);
  PCTRProxy::instance().onParkedCallTransferResult(false, L"busy");
  // Results are passed on one by one and not compared with the last, so two equal failures give
  // two lines.
  PCTRProxy::instance().onParkedCallTransferResult(false, L"busy");
  PCTRProxy::instance().onParkedCallTransferResult(true, L"");
  EXPECT_THAT(rec.lines, ElementsAre("transfer failed busy", "transfer failed busy", "transfer ok "));
  // The proxy outlives rec, so the pointer has to leave its list before the test returns.
  PCTRProxy::instance().pctrHandlers_.remove(&rec);
}

}  // namespace
