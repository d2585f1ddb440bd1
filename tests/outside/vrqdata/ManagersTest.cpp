/*
 * Checks the data library's smaller managers one by one: what each holds, when it tells its
 * listeners and when it stays silent. The managers taken through instance() are shared by all
 * tests of a process, so their state outlives a test, and several tests put values back or compare
 * with a count taken beforehand. Listeners put on a manager's list are local structs that count or
 * record their calls; they are added by address and removed before they leave scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/ForwardedCallManager.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/SmsManager.h"
#include "vrqdata/TelvoxModeManager.h"

using testing::ElementsAre;
using namespace VRQ::Data;

namespace {

// Both the helper under test and its own listener. The counters are initialised before the
// constructor's body registers the object, so a call that comes from then on counts from 0. The
// destructor takes the address off the list while the object is still whole.
class FeatureWatcher : public EnabledFeaturesHelper, public EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  FeatureWatcher() { addEnabledFeaturesListener(this); }
  ~FeatureWatcher() override { removeEnabledFeaturesListener(this); }
  void onEnabledFeaturesChanged() override { ++featureChanges; }
  void onServicePackageUpdated() override { ++packages; }
  int featureChanges = 0;
  int packages = 0;
};

TEST(EnabledFeatures, FollowTheServicePackageLessWhatTheIniForbids) {
  ProvisioningManager& provisioning = ProvisioningManager::instance();
  FeatureWatcher watcher;
  // Relies on no service package having been set earlier in this process, as the provisioning
  // manager is shared.
  EXPECT_EQ(0u, watcher.getEnabledFeatures());
  EXPECT_EQ(nullptr, provisioning.getServicePackage());

  const std::uint32_t all =
      ServicePackage::InstantMessaging | ServicePackage::Chat | ServicePackage::VoiceMail | ServicePackage::Sharing;
  provisioning.setServicePackage(std::make_shared<ServicePackage>(all, true));
  EXPECT_EQ(all, watcher.getEnabledFeatures());
  EXPECT_EQ(1, watcher.featureChanges);
  EXPECT_EQ(1, watcher.packages);

  // A different object with equal content: the package counts as updated, but the feature
  // listeners follow the resulting set, which is the same.
  provisioning.setServicePackage(std::make_shared<ServicePackage>(all, true));  // the same features again
  EXPECT_EQ(1, watcher.featureChanges);
  EXPECT_EQ(2, watcher.packages);

  // The switches take features out of what the package grants. Of the four in all, these three
  // leave VoiceMail alone, so Sharing goes with allowCollab(false).
  provisioning.allowIM(false);
  provisioning.allowChat(false);
  provisioning.allowCollab(false);
  EXPECT_EQ(static_cast<std::uint32_t>(ServicePackage::VoiceMail), watcher.getEnabledFeatures());
  // All three are allowed again, so the 0 expected at the end can only come from the package not
  // being received, and the shared manager keeps no ban for later tests.
  provisioning.allowIM(true);
  provisioning.allowChat(true);
  provisioning.allowCollab(true);
  provisioning.setServicePackage(std::make_shared<ServicePackage>(all, false));  // not received yet
  EXPECT_EQ(0u, watcher.getEnabledFeatures());
}

struct Qos : IQosChangedHandler {
  void onQosChanged() override { ++changes; }
  int changes = 0;
};

TEST(ProvisioningManager, QosListenersHearRealChanges) {
  Qos listener;
  ProvisioningManager& provisioning = ProvisioningManager::instance();
  provisioning.qosChangedHandlers_.add(&listener);
  provisioning.setQosValue(46);
  // The repeat is silent, so three calls make two changes, to 46 and to 0. This takes the value
  // before the test to be something other than 46.
  provisioning.setQosValue(46);
  provisioning.setQosValue(0);
  EXPECT_EQ(2, listener.changes);
  provisioning.qosChangedHandlers_.remove(&listener);
}

struct Modes : ITelvoxModeEventHandler {
  void onMultipleModesAvailable() override { ++choices; }
  void onTelvoxModeChanged() override { ++changes; }
  int choices = 0;
  int changes = 0;
};

TEST(TelvoxModeManager, ModesAndConvergence) {
  TelvoxModeManager& manager = TelvoxModeManager::instance();
  Modes listener;
  manager.telvoxModeEventHandlers_.add(&listener);
  // Mode type, converged.
  const std::pair<int, bool> modes[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}};
  // The order matters for the count after the loop: every step but the first moves to another
  // mode, which gives 6 changes for 7 entries.
  for (const auto& mode : modes) {
    manager.onNetworkMode(mode.first, {});
    EXPECT_EQ(mode.first, manager.getTelvoxMode());
    EXPECT_EQ(mode.second, manager.isConverged()) << mode.first;
  }
  EXPECT_EQ(6, listener.changes);  // 0 was already in force
  // The mode stays 6 and only the options differ, so the listener hears that there is a choice and
  // nothing about a change.
  manager.onNetworkMode(6, {true, 0});
  EXPECT_EQ(1, listener.choices);
  EXPECT_EQ(6, listener.changes);
  // One below the range, one above it and one far off: each is ignored, and mode 6 stays in force.
  for (int outside : {-1, 7, 99}) manager.onNetworkMode(outside, {});
  EXPECT_EQ(6, manager.getTelvoxMode());
  manager.changeTelvoxMode(6);  // asked: told even when unchanged
  EXPECT_EQ(7, listener.changes);
  // Asking does not lift the range check: 9 is refused and nobody is told, unlike the accepted
  // request for 6 just before.
  manager.changeTelvoxMode(9);
  EXPECT_EQ(7, listener.changes);
  // Brings back the standard mode, and with it the state the next test expects to find.
  manager.reset();
  EXPECT_EQ(TelvoxModeManager::Standard, manager.getTelvoxMode());
  manager.telvoxModeEventHandlers_.remove(&listener);
}

TEST(TelvoxModeManager, TheModesOfferedAreTheNetworksLastWordUntilSignOut) {
  TelvoxModeManager& manager = TelvoxModeManager::instance();
  EXPECT_EQ(1u, manager.getEnabledModes());  // standard alone before the network tells
  // The set is a bit mask with bit n for mode n. 0x4B is 1 + 2 + 8 + 64, bits 0, 1, 3 and 6, which
  // gives the count of 4, the yes for mode 6 and the no for mode 2.
  manager.onNetworkMode(1, {false, 0x4Bu});  // 0, 1, 3 and 6
  EXPECT_EQ(0x4Bu, manager.getEnabledModes());
  EXPECT_EQ(4, EnabledTelvoxModes::getModeCount(manager.getEnabledModes()));
  EXPECT_TRUE(EnabledTelvoxModes::isModeValid(manager.getEnabledModes(), 6));
  EXPECT_FALSE(EnabledTelvoxModes::isModeValid(manager.getEnabledModes(), 2));
  manager.onNetworkMode(3, {});  // a mode without the set keeps the set
  EXPECT_EQ(0x4Bu, manager.getEnabledModes());
  manager.reset();
  EXPECT_EQ(1u, manager.getEnabledModes());
}

struct Vacancy : ParkingLotManager::IParkingLotManagerEventListener {
  void onGlobalVacancyUpdated(bool vacant) override { seen.push_back(vacant); }
  std::vector<bool> seen;
};

TEST(ParkingLotManager, TellsWhenTheLotsTurnVacantOrFill) {
  ParkingLotManager& lots = ParkingLotManager::instance();
  Vacancy listener;
  lots.parkingLotManagerEventListeners_.add(&listener);
  lots.setParkedCalls(L"lot1", 1);
  lots.setParkedCalls(L"lot2", 2);
  EXPECT_EQ(3, lots.getTotalParkedCalls());
  lots.setParkedCalls(L"lot1", 0);
  lots.setParkedCalls(L"lot2", 0);
  EXPECT_TRUE(lots.areAllParkingLotsVacant());
  // Only the step between no parked call and some is told. The totals run 1, 3, 2, 0: the 1 tells
  // false, the 3 and the 2 tell nothing, and the 0 tells true.
  EXPECT_THAT(listener.seen, ElementsAre(false, true));
  lots.parkingLotManagerEventListeners_.remove(&listener);
}

struct Phone : SipTerminalControlManagerListener {
  void onPhoneStateChanged(int state) override { states.push_back(state); }
  void onPhoneConnectionLost() override { ++lost; }
  void onPhoneControlFailed(const std::wstring& instance) override { failed = instance; }
  std::vector<int> states;
  int lost = 0;
  std::wstring failed;
};

TEST(SipTerminalControlManager, StatesOnlyWhileActive) {
  SipTerminalControlManager& manager = SipTerminalControlManager::instance();
  Phone listener;
  manager.sipTerminalControlManagerListeners_.add(&listener);
  manager.setPhoneStatus(SipTerminalControlManager::Controlled, L"inst");  // not active yet
  // initInstance() comes before activate(), and the end of the test undoes them in reverse. The
  // status set before this point must leave no trace.
  manager.initInstance();
  manager.activate();
  manager.setPhoneStatus(SipTerminalControlManager::Connecting, L"inst");
  manager.setPhoneStatus(SipTerminalControlManager::Controlled, L"inst");
  EXPECT_EQ(SipTerminalControlManager::Controlled, manager.getPhoneStatus());
  manager.onPhoneControlFailed(L"inst");
  manager.deactivate();
  manager.exitInstance();
  // 1 stands for Connecting and 3 for Controlled, followed by a single 0 over the failure report
  // and the shutdown. Had the early Controlled been taken, a 3 would stand in front.
  EXPECT_THAT(listener.states, ElementsAre(1, 3, 0));
  EXPECT_EQ(L"inst", listener.failed);
  manager.sipTerminalControlManagerListeners_.remove(&listener);
}

struct Log : CallLogger::ILogChangedEventHandler {
  void onLogChanged() override { ++changes; }
  // Adds only entries that are missed calls, so ended counts the missed calls whose end time was
  // set.
  void onSetEndTime(const CallLogger::CallLogEntry& entry) override { ended += entry.isMissed() ? 1 : 0; }
  int changes = 0;
  int ended = 0;
};

TEST(SessionLog, MissedCallCounts) {
  SessionLog& log = SessionLog::instance();
  Log listener;
  log.logChangedEventHandlers_.add(&listener);
  log.addMissedCall();
  log.addMissedCall();
  EXPECT_EQ(2, log.getNewMissedCallsCount());
  // Clears the count of new missed calls but not the total, which stays 2. The second reset finds
  // nothing to clear and is silent, hence one change for two calls.
  log.resetNewMissedCalls();
  log.resetNewMissedCalls();
  EXPECT_EQ(0, log.getNewMissedCallsCount());
  EXPECT_EQ(2, log.getMissedCallsCount());
  // Each addMissedCall() reaches the listener through onSetEndTime() and not through
  // onLogChanged(), which is why ended is 2 while changes counts the reset alone.
  EXPECT_EQ(2, listener.ended);
  EXPECT_EQ(1, listener.changes);
  log.logChangedEventHandlers_.remove(&listener);
}

TEST(ASUManager, StatesAndConfirmation) {
  ASUManager& asu = ASUManager::instance();
  EXPECT_FALSE(asu.startUpdatingNow(L"https://update.example/", false));  // not initialised
  asu.initInstance();
  // Refused for its empty address now, and no longer for want of initInstance().
  EXPECT_FALSE(asu.startUpdatingNow(L"", false));
  EXPECT_TRUE(asu.startUpdatingNow(L"https://update.example/", false));
  EXPECT_EQ(ASUManager::Checking, asu.getState());
  asu.downloadConfirmed(true, true);
  EXPECT_TRUE(asu.isStopCheckingEnabled());
  // Ends the check that was under way: the state goes from Checking back to Idle without a further
  // call.
  asu.exitInstance();
  EXPECT_EQ(ASUManager::Idle, asu.getState());
}

TEST(FileCacheManager, FilesAreNamedByTheHashOfTheirAddress) {
  VRQTest::ScratchFolder folder;
  FileCacheManager& cache = FileCacheManager::instance();
  cache.setCacheFolder(VRQ::fromUtf8(folder.path()));
  // The address has slashes, dots and a question mark that must not shape the path. With a hash as
  // the name, the file lies under FileCache whatever the address says.
  const std::wstring url = L"https://example.com/../../etc/passwd?x=1";
  // An empty string is the answer for an address that is not cached, both before the first store
  // and after a removal.
  EXPECT_EQ(L"", cache.getCachedFile(url));
  const std::wstring stored = cache.cacheFile(url, "bytes");
  ASSERT_FALSE(stored.empty());
  // A position of 0 means that the stored path begins with the cache folder.
  EXPECT_EQ(0u, VRQ::toCurrentCodePage(stored).find(folder.path() + "/FileCache/"));
  EXPECT_EQ(std::wstring::npos, stored.find(L".."));
  EXPECT_EQ(stored, cache.getCachedFile(url));
  EXPECT_EQ("bytes", VRQTest::fileContents(VRQ::toCurrentCodePage(stored)));
  cache.removeCachedFile(url);
  EXPECT_EQ(L"", cache.getCachedFile(url));
  // The folder belongs to this test, so the shared cache has to let go of it.
  cache.setCacheFolder(L"");
}

// Each callback records a number of its own, so seen shows which ones ran and in what order.
struct Lists : Directory::IXDMListsInfoHandler {
  void onPresenceListUpdated() override { seen.push_back(0); }
  void onFavoritesListUpdated() override { seen.push_back(1); }
  void onAllowedListUpdated() override { seen.push_back(2); }
  void onBlockedListUpdated() override { seen.push_back(3); }
  void onPendingListUpdated() override { seen.push_back(4); }
  void onListsError(ErrorType) override { seen.push_back(5); }
  std::vector<int> seen;
};

TEST(Directory, ListUpdatesAndErrorsReachTheirHandlers) {
  Directory& directory = Directory::instance();
  Lists listener;
  directory.addXDMListsInfoHandler(&listener);
  directory.onListUpdated(Directory::BlockedList);
  directory.onListUpdated(Directory::PresenceList);
  directory.onListsError(Directory::IXDMListsInfoHandler::RetrieveFailed);
  EXPECT_THAT(listener.seen, ElementsAre(3, 0, 5));
  directory.removeXDMListsInfoHandler(&listener);
}

}  // namespace

namespace {

TEST(ConnectionManager, ConnectedOnlyInTheConnectedState) {
  // A manager of its own instead of instance(), so no state of other tests is in it.
  ConnectionManager manager;
  EXPECT_FALSE(manager.getConnectionStatus());
  manager.setConnectionState(ConnectionManager::Connecting);
  EXPECT_FALSE(manager.getConnectionStatus());
  manager.setConnectionState(ConnectionManager::Connected);
  EXPECT_TRUE(manager.getConnectionStatus());
  // From here the status reads false, although it was connected just before and is set so again on
  // the next line; only activate() makes the manager listen once more.
  manager.deactivate();
  manager.setConnectionState(ConnectionManager::Connected);  // no longer taken
  EXPECT_FALSE(manager.getConnectionStatus());
  manager.activate();  // a new run in the same process
  manager.setConnectionState(ConnectionManager::Connected);
  EXPECT_TRUE(manager.getConnectionStatus());
}

TEST(ProvisioningManager, CallsFollowTheVoiceChoice) {
  ProvisioningManager& provisioning = ProvisioningManager::instance();
  provisioning.setServicePackage(
      std::make_shared<ServicePackage>(ServicePackage::Calls | ServicePackage::VoiceMail, true));
  // Withholds Calls from the allowed set while the first argument is false. The package itself
  // still grants it, so the next call with true brings it back.
  provisioning.updateVoice(false, false);
  EXPECT_EQ(static_cast<std::uint32_t>(ServicePackage::VoiceMail), provisioning.getAllowedFeatures());
  provisioning.updateVoice(true, false);
  EXPECT_TRUE((provisioning.getAllowedFeatures() & ServicePackage::Calls) != 0);
}

}  // namespace

namespace {

struct SmsAnswers : ISmsEventHandler {
  void handleResponse(const SmsSubmitResponse& response) override { ids.push_back(response.requestId); }
  std::vector<int> ids;
};

TEST(SmsManager, ResponsesGoToTheirSenderElseToTheBackupWhileEnabled) {
  SmsManager& sms = SmsManager::instance();
  SmsAnswers sender, backup;
  sms.setBackupSmsEventListener(&backup);
  const int first = sms.submit(L"+4930", L"+49170", L"hello", &sender);
  // Without a sender of its own, the request's response will go to the backup listener.
  const int second = sms.submit(L"+4930", L"+49171", L"again", nullptr);
  // Hands over the queued requests in the order they were submitted and empties the queue, so a
  // second call returns nothing.
  const auto taken = sms.takeSubmissions();
  ASSERT_EQ(2u, taken.size());
  EXPECT_EQ(L"+49171", taken[1].recipient);
  EXPECT_TRUE(sms.takeSubmissions().empty());

  // A response that comes while the listeners are off is dropped and not kept for later: first is
  // absent from both lists at the end.
  sms.onSubmitResponse({SmsSubmitResponse::kAccepted, L"", first});  // listeners still off
  EXPECT_TRUE(sender.ids.empty());
  const int third = sms.submit(L"+4930", L"+49172", L"third", &sender);
  sms.enableListeners(true);
  sms.onSubmitResponse({SmsSubmitResponse::kAccepted, L"", third});
  // A refusal travels the same way as an acceptance; the status has no part in choosing the
  // listener.
  sms.onSubmitResponse({500, L"refused", second});
  EXPECT_EQ(std::vector<int>{third}, sender.ids);
  EXPECT_EQ(std::vector<int>{second}, backup.ids);
}

struct Forwards : ForwardedCallManager::IForwardedCallManagerEventListener {
  void onCallForwarded() override { ++calls; }
  int calls = 0;
};

TEST(ForwardedCallManager, EachForwardedCallIsTold) {
  ForwardedCallManager& manager = ForwardedCallManager::instance();
  Forwards listener;
  manager.forwardedCallManagerEventListeners_.add(&listener);
  // The count belongs to the shared manager and is not reset here, so the test compares with the
  // value found at its start.
  const int before = manager.getForwardedCallsCount();
  manager.onCallForwarded();
  manager.onCallForwarded();
  EXPECT_EQ(2, listener.calls);
  EXPECT_EQ(before + 2, manager.getForwardedCallsCount());
  manager.forwardedCallManagerEventListeners_.remove(&listener);
}

}  // namespace
