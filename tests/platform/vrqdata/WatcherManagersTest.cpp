/*
 * Drives the managers for watchers, watched users, assisted users, the assistant route and
 * parked-call transfers, and checks which events they send. A single Recorder implements all their
 * listener interfaces and turns each callback into a line of text, so a test compares the complete
 * sequence of events, including the ones that must not occur. Some managers are local to a test;
 * others are process-wide instances that a test has to leave as it found them.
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

// Events from different interfaces land in one list in order of arrival. The prefix names the
// event and the rest is its URI or reason text.
struct Recorder : PresenceAuthorizationManager::IHandler,
                  IWatchedUserEventListener,
                  IAssistedUsersListener,
                  AssistantRoute::IAssistantRouteEventHandler,
                  VRQ::Net::IPCTRHandler {
  std::vector<std::string> lines;
  void add(const std::string& what, const std::wstring& uri) { lines.push_back(what + " " + VRQ::toUtf8(uri)); }
  void onWatcherListsReceived() override { lines.push_back("lists"); }
  void onWatcherListsError(int code) override { lines.push_back("error " + std::to_string(code)); }
  void onNewPendingWatchers() override { lines.push_back("pending"); }
  void onWatcherAuthorized(const std::wstring& uri) override { add("authorized", uri); }
  void onWatcherBlocked(const std::wstring& uri) override { add("blocked", uri); }
  void onWatcherRemoved(const std::wstring& uri) override { add("removed", uri); }
  void onWatchedUserRemoved(const std::wstring& uri) override { add("unwatched", uri); }
  void onWatchedUserAdded(const std::wstring& uri) override { add("watched", uri); }
  void onAssistedUsersChanged() override { lines.push_back("assisted"); }
  void onAssistantRouteStateChanged(bool enabled) override { lines.push_back(enabled ? "route on" : "route off"); }
  void onAssistantRouteStateChangeFailed(const std::wstring& reason) override { add("route refused", reason); }
  void onParkedCallTransferResult(bool ok, const std::wstring& text) override {
    add(ok ? "transfer ok" : "transfer failed", text);
  }
};

// Reduces watchers to their URIs, so list contents and order can be compared without the display
// names.
std::vector<std::wstring> uris(const std::vector<PresenceAuthorizationManager::Watcher>& list) {
  std::vector<std::wstring> out;
  for (const auto& w : list) out.push_back(w.uri);
  return out;
}

TEST(PresenceAuthorization, WatchersMoveBetweenListsAndNewOnesAreTold) {
  PresenceAuthorizationManager manager;
  Recorder rec;
  manager.handlers_.add(&rec);
  // The lists are passed as allowed, blocked and pending. SIP:A@x is the same watcher as the
  // allowed sip:a@x, because case is ignored, so only sip:p@x remains pending.
  manager.setWatcherLists({{L"sip:a@x", L"A", L""}}, {}, {{L"sip:p@x", L"P", L""}, {L"SIP:A@x", L"", L""}});
  // A watcher already allowed is not pending as well.
  EXPECT_THAT(uris(manager.getWatcherList(WatcherList::PENDING)), ElementsAre(L"sip:p@x"));
  EXPECT_THAT(rec.lines, ElementsAre("lists", "pending"));

  rec.lines.clear();
  // Setting the lists still sends "lists", but "pending" is sent only when somebody new is
  // waiting. The single "pending" below comes from sip:q@x, as sip:P@X is already in the list.
  manager.setWatcherLists({{L"sip:a@x", L"A", L""}}, {}, {{L"sip:p@x", L"P", L""}});  // nobody new
  EXPECT_FALSE(manager.addPendingWatcher({L"sip:P@X", L"", L""}));
  EXPECT_TRUE(manager.addPendingWatcher({L"sip:q@x", L"Q", L""}));
  EXPECT_THAT(rec.lines, ElementsAre("lists", "pending"));

  rec.lines.clear();
  // Each call that changes something returns true and sends one event. Authorizing the same
  // watcher again, or removing an unknown one, returns false and sends nothing.
  EXPECT_TRUE(manager.authorizeWatcher(L"sip:p@x"));
  EXPECT_FALSE(manager.authorizeWatcher(L"sip:p@x"));
  // Blocking also works on a watcher who was allowed, and moves him out of that list; sip:a@x is
  // later found only among the blocked.
  EXPECT_TRUE(manager.blockWatcher(L"sip:a@x"));
  EXPECT_TRUE(manager.removeWatcher(L"sip:q@x"));
  EXPECT_FALSE(manager.removeWatcher(L"sip:nobody@x"));
  manager.onWatcherListsError(409);
  EXPECT_THAT(rec.lines, ElementsAre("authorized sip:p@x", "blocked sip:a@x", "removed sip:q@x", "error 409"));
  EXPECT_THAT(uris(manager.getWatcherList(WatcherList::ALLOWED)), ElementsAre(L"sip:p@x"));
  EXPECT_THAT(uris(manager.getWatcherList(WatcherList::BLOCKED)), ElementsAre(L"sip:a@x"));
  EXPECT_TRUE(manager.getWatcherList(WatcherList::PENDING).empty());
  // The combined list puts the allowed watchers before the blocked ones.
  EXPECT_THAT(uris(manager.getWatcherList(WatcherList::ALL)), ElementsAre(L"sip:p@x", L"sip:a@x"));
  // The display name stays with the watcher as it moves.
  EXPECT_EQ(L"P", manager.getWatcherList(WatcherList::ALLOWED)[0].displayName);
  // The recorder is declared after the manager and is destroyed first, so the manager must not
  // keep a pointer to it.
  manager.handlers_.remove(&rec);
}

TEST(WatchedUsers, AdditionsAndRemovalsAreToldOnceAndNotAfterDeactivation) {
  WatchedUsersManager manager;
  Recorder rec;
  manager.addWatchedUserListener(&rec);
  EXPECT_TRUE(manager.addWatchedUser(L"sip:a@x"));
  EXPECT_FALSE(manager.addWatchedUser(L"SIP:a@X"));
  EXPECT_FALSE(manager.addWatchedUser(L""));
  // Only sip:b@x is new here, and its second mention is ignored. The whole call therefore adds one
  // "watched" line, and sip:a@x is not announced again.
  manager.setWatchedUsers({L"sip:b@x", L"sip:a@x", L"sip:b@x"});
  EXPECT_TRUE(manager.removeWatchedUser(L"sip:a@x"));
  EXPECT_FALSE(manager.removeWatchedUser(L"sip:a@x"));
  EXPECT_THAT(rec.lines, ElementsAre("watched sip:a@x", "watched sip:b@x", "unwatched sip:a@x"));
  EXPECT_THAT(manager.getWatchedUsers(), ElementsAre(L"sip:b@x"));
  // After this an address that was never watched is refused too, and the recorder stays at the
  // three lines it already had.
  manager.deactivate();
  EXPECT_FALSE(manager.addWatchedUser(L"sip:c@x"));
  EXPECT_EQ(3u, rec.lines.size());
  manager.removeWatchedUserListener(&rec);
}

TEST(AssistedUsers, TheListIsToldOnlyWhenItChanges) {
  AssistedUsersManager manager;
  Recorder rec;
  manager.assistedUsersListeners_.add(&rec);
  manager.setAssistedUsers({L"sip:boss@x"});
  // Differs from the list before only in case, so it is no change. The two events come from
  // filling the empty list and from emptying it again.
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
  // The list comes back in the order in which it was set.
  EXPECT_THAT(manager.getAssistedUsersList(), ElementsAre(L"sip:boss@x", L"sip:chief@x"));
  EXPECT_TRUE(AssistedUsersManager::isCompleteTransferSupported(false));
  EXPECT_FALSE(AssistedUsersManager::isCompleteTransferSupported(true));
}

TEST(AssistantRouteToggle, NeedsTheServiceAndAConnection) {
  ProvisioningManager& provisioning = ProvisioningManager::instance();
  ConnectionManager& connection = ConnectionManager::instance();
  // Both instances are shared by the whole process, so the test first sets a known state and
  // restores it at the end.
  provisioning.reset();
  connection.setConnectionState(ConnectionManager::Disconnected);
  AssistantRoute route;
  Recorder rec;
  route.addEventHandler(&rec);

  // Service and connection are both missing here, and the reason given is the missing service, so
  // that condition is looked at first.
  route.toggleAssistantRoute();
  EXPECT_FALSE(route.isAssistantRouteSupported());
  provisioning.setServicePackage(std::make_shared<ServicePackage>(ServicePackage::AssistantConsole, true));
  EXPECT_TRUE(route.isAssistantRouteSupported());
  // The service is now present but the connection is not, so the second refusal carries the other
  // reason.
  route.toggleAssistantRoute();
  connection.setConnectionState(ConnectionManager::Connected);
  route.toggleAssistantRoute();
  EXPECT_TRUE(route.isAssistantRouteEnabled());
  // Confirming a state that already holds sends no event, which is why "route off" directly
  // follows "route on" in the list.
  route.setAssistantRouteEnabled(true);  // the service agrees: nothing new
  route.toggleAssistantRoute();
  EXPECT_THAT(rec.lines, ElementsAre(std::string("route refused ") + VRQ::toUtf8(AssistantRoute::kNotSupportedReason),
                                     std::string("route refused ") + VRQ::toUtf8(AssistantRoute::kNotConnectedReason),
                                     "route on", "route off"));
  route.removeEventHandler(&rec);
  connection.setConnectionState(ConnectionManager::Disconnected);
  provisioning.reset();
}

TEST(ParkedCallTransfer, EveryResultReachesTheList) {
  Recorder rec;
  PCTRProxy::instance().pctrHandlers_.add(&rec);
  PCTRProxy::instance().onParkedCallTransferResult(false, L"busy");
  // The same result twice must give two lines, as results are passed on as they come and not
  // compared with the previous one.
  PCTRProxy::instance().onParkedCallTransferResult(false, L"busy");
  PCTRProxy::instance().onParkedCallTransferResult(true, L"");
  // The last line ends in a space because add puts one between the event and its text, and the
  // text is empty here.
  EXPECT_THAT(rec.lines, ElementsAre("transfer failed busy", "transfer failed busy", "transfer ok "));
  // The proxy outlives this test while the recorder does not, so the handler has to be removed
  // before returning.
  PCTRProxy::instance().pctrHandlers_.remove(&rec);
}

}  // namespace
