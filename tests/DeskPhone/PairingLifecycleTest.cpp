/*
 * Drives the desk-phone pairing through activation, loss, reconnection and release, and checks the
 * exact order of what it does. A test builds the pairing with make(), pushes it by a direct call
 * or a driver report, and compares control->take() with the expected lines. Driver calls and the
 * listener's "state n" lines share one journal, so their order against each other counts, and
 * take() empties it, so a test calls it once to drop the lines of its setup. Message boxes are
 * recorded apart, in boxes. Reconnection runs on a manual clock and queue, so no test waits for
 * real seconds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "PairingFixture.h"
#include "vrqdata/ServicePackage.h"

#include "support/Lines.h"

namespace VRQTest {
namespace {

// Adds nothing to the fixture. The tests with parameters derive classes of their own, because
// gtest wants one fixture class per suite.
class Pairing_ : public PairingFixture {};

TEST_F(Pairing_, FeatureBitClearOnlyLogs) {
  make();
  // Cleared after make(), so the bit has to be read at activation and not remembered from
  // construction.
  features = 0;
  pairing->activate(1);
  EXPECT_EQ(Lines{"PellinetInterface::activate(): nextState=1"}, Lines{advancedLog.back()});
  EXPECT_EQ(Lines{}, control->take());
  EXPECT_EQ(5, pairing->getPhoneState());
}

TEST_F(Pairing_, FirstActivationSetsTheDriverUpThenTellsListenersBeforeActivate) {
  make();
  ASSERT_TRUE(pairing->isDriverLibraryLoaded());
  pairing->activate(1);
  // The setup calls have to come before activate, and "state 1" stands between them because
  // listeners hear of the new state before the driver acts on it.
  EXPECT_EQ((Lines{"VRQIpcmApiGetDriver", "setPrefs", "setClientVersion 7.1.2", "setListener", "state 1",
                   "activate 5060 10.0.0.7 alice@example.com Pellinet"}),
            control->take());
  // The driver is kept from the first activation, so the second journals the state and the
  // activate call without any setup.
  pairing->activate(0);
  EXPECT_EQ((Lines{"state 0", "activate 5060 10.0.0.7 alice@example.com Pellinet"}), control->take());
  EXPECT_TRUE(pairing->isConnecting());
}

// What the main controller uses: its listening and the phone let go at
// logout and exit, handed back to the network; without a pairing, nothing.
TEST_F(Pairing_, TheMainControllersHooksListenAndHandThePhoneBack) {
  // Keeps its states in a list of its own, apart from the shared journal, so the test can tell
  // exactly while it was joined.
  struct Listener : VRQ::Controller::IPhoneStatusListener {
    Lines states;
    void onPhoneStateChanged(int state) override { states.push_back("state " + std::to_string(state)); }
  } mainController;
  Pairing::joinPhoneStatusListeners(&mainController, true);
  Pairing::releasePhone();
  EXPECT_EQ(Lines{}, control->take());

  Pairing::initInstance(environment(folder("complete")));
  Pairing::joinPhoneStatusListeners(&mainController, true);
  Pairing::instance()->activate(1);
  Pairing::instance()->onNewConnection();
  // Drops the setup and activation lines, so that the next take() shows what releasePhone() alone
  // does.
  control->take();
  Pairing::releasePhone();
  EXPECT_EQ(Lines{"deactivate 1"}, control->take());
  Pairing::joinPhoneStatusListeners(&mainController, false);
  Pairing::instance()->activate(1);
  // The three states come from activate(1), onNewConnection() and the first releasePhone(). The
  // second activate(1) would have added another "state 1", but the listener had left by then.
  EXPECT_EQ((Lines{"state 1", "state 3", "state 5"}), mainController.states);
  Pairing::releasePhone();
  control->active = false;
  // The instance is reached through static calls and does not belong to the fixture, so the test
  // has to end it itself. The local listener has left its list before this point.
  Pairing::exitInstance();
}

TEST_F(Pairing_, DeactivateWhileIdleDoesNothing) {
  make();
  pairing->activate(1);
  pairing->deactivate(false, false);
  control->take();
  // The first call already brought the pairing to rest, so the second must not even repeat "state
  // 5".
  pairing->deactivate(false, false);
  EXPECT_EQ(Lines{}, control->take());
}

// One row of the hand-back table. The first two flags are the arguments of deactivate(), the third
// is a preference set before the pairing is made, and driverCall ends in 1 when the phone is
// handed back.
struct HandBackCase {
  bool withoutHandBack, forReLogin, networkControls;
  const char* driverCall;
};

class HandBack : public PairingFixture, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandBack, DeactivateHandsBackOnlyWhenAllowed) {
  const auto& c = GetParam();
  prefs.setNetworkControlsPhone(c.networkControls);
  make();
  connect();
  pairing->deactivate(c.withoutHandBack, c.forReLogin);
  EXPECT_EQ((Lines{"state 5", c.driverCall}), control->take());
  EXPECT_EQ(5, pairing->getPhoneState());
}

// The first row allows the hand-back and expects 1. Each other row changes just one of its three
// flags and expects 0, so a single flag is enough to prevent it.
INSTANTIATE_TEST_SUITE_P(Cases, HandBack,
                         ::testing::Values(HandBackCase{false, false, true, "deactivate 1"},
                                           HandBackCase{false, false, false, "deactivate 0"},
                                           HandBackCase{true, false, true, "deactivate 0"},
                                           HandBackCase{false, true, true, "deactivate 0"}),
                         // Named by their flags: a name printed from the case's bytes would
                         // change with every run of the program.
                         [](const auto& info) {
                           // Gtest needs unique names of letters, digits and underscores. The
                           // first row becomes HandBackNetworkControls and the second, with no
                           // flag set, plain HandBack.
                           const HandBackCase& c = info.param;
                           return std::string(c.withoutHandBack ? "WithoutHandBack" : "HandBack") +
                                  (c.forReLogin ? "ForReLogin" : "") + (c.networkControls ? "NetworkControls" : "");
                         });

// One row of the disconnect table. The reason is a plain number, cast to the enumeration in the
// test, and an empty expected list means that nothing may reach the journal.
struct DisconnectCase {
  int reason;
  bool active;
  Lines expected;
};

class Disconnect : public PairingFixture, public ::testing::WithParamInterface<DisconnectCase> {};

TEST_P(Disconnect, ReasonDecidesTheHandBack) {
  const auto& c = GetParam();
  make();
  if (c.active) connect();
  pairing->onDisconnect(static_cast<Pairing::DisconnectReason>(c.reason));
  EXPECT_EQ(c.expected, control->take());
}

// Of the reasons tried on an active pairing, 2 alone hands the phone back. The last row repeats 2
// on an idle pairing, where even that reason leads to no call and no state line.
INSTANTIATE_TEST_SUITE_P(Cases, Disconnect,
                         ::testing::Values(DisconnectCase{7, true, {"state 5", "deactivate 0"}},
                                           DisconnectCase{9, true, {"state 5", "deactivate 0"}},
                                           DisconnectCase{2, true, {"state 5", "deactivate 1"}},
                                           DisconnectCase{0, true, {"state 5", "deactivate 0"}},
                                           DisconnectCase{2, false, {}}),
                         [](const auto& info) {
                           return "Reason" + std::to_string(info.param.reason) +
                                  (info.param.active ? "WhileActive" : "WhileIdle");
                         });

TEST_F(Pairing_, RegistrationStartsThePairingInState1AndOtherEventsDoNothing) {
  make();
  Pairing::ConnectionEvent other;
  // Each of these two events has one half of a registration right: first phase 2 with status 2,
  // then phase 1 with status 1. Only phase 2 and status 1 together start the pairing.
  other.phase = 2;
  other.status = 2;
  pairing->onConnectionEvent(other);
  other.phase = 1;
  other.status = 1;
  pairing->onConnectionEvent(other);
  EXPECT_EQ(Lines{}, control->take());
  // Not registered: a preference change does not start the pairing.
  pairing->onk700xPrefsChanged();
  EXPECT_EQ(Lines{}, control->take());

  Pairing::ConnectionEvent registered;
  registered.phase = 2;
  registered.status = 1;
  pairing->onConnectionEvent(registered);
  EXPECT_EQ(1, pairing->getPhoneState());
  EXPECT_TRUE(pairing->isActive());
}

TEST_F(Pairing_, PreferencesReviewedActivateBeforeRegistrationUnlessKeptAlive) {
  make();
  pairing->onk700xPrefsChanged();
  EXPECT_EQ(Lines{}, control->take());
  // The changed notice above did nothing for lack of a registration, while the reviewed notice
  // activates without one, and into state 0, the connecting state, instead of 1.
  pairing->onk700xPrefsReviewed();
  EXPECT_EQ(0, pairing->getPhoneState());

  // A driver that keeps its connection alive is left alone.
  pairing->deactivate(true, false);
  control->keepAlive = true;
  control->take();
  pairing->onk700xPrefsReviewed();
  EXPECT_EQ(Lines{}, control->take());
}

TEST_F(Pairing_, PreferencesTurnedOffDeactivateWithHandBack) {
  // With this preference off, a plain deactivate(false, false) gives "deactivate 0", as the
  // HandBack table shows. Turning the phone off must hand it back all the same.
  prefs.setNetworkControlsPhone(false);
  make();
  connect();
  prefs.setUsePhone(false);
  pairing->onk700xPrefsChanged();
  EXPECT_EQ((Lines{"state 5", "deactivate 1"}), control->take());
}

TEST_F(Pairing_, FeatureWithdrawnDuringCallsDeactivatesWhenTheCountDropsTo0) {
  prefs.setNetworkControlsPhone(false);
  make();
  connect();
  pairing->onCallCountChange(2);
  features = 0;
  // Two calls are still counted, so the update syncs the services and leaves the pairing active.
  // The deactivation waits for the count to reach 0; a drop from 2 to 1 is not enough.
  pairing->onServicePackageUpdated();
  EXPECT_EQ((Lines{"syncA", "syncB", "syncC"}), control->take());
  EXPECT_TRUE(pairing->isActive());
  pairing->onCallCountChange(1);
  EXPECT_EQ(Lines{}, control->take());
  pairing->onCallCountChange(0);
  EXPECT_EQ((Lines{"state 5", "deactivate 1"}), control->take());
}

TEST_F(Pairing_, FeatureBackBeforeTheCallsEndDropsThePendingDeactivation) {
  make();
  connect();
  pairing->onCallCountChange(2);
  features = 0;
  pairing->onServicePackageUpdated();
  features = VRQ::Data::ServicePackage::DeskPhone;
  // The second update sees the bit set again and cancels the waiting deactivation, so the count
  // reaching 0 below changes nothing.
  pairing->onServicePackageUpdated();
  control->take();
  pairing->onCallCountChange(0);
  EXPECT_EQ(Lines{}, control->take());
  EXPECT_TRUE(pairing->isActive());
}

TEST_F(Pairing_, ActivateResult0TurnsThePhoneOffWithTheSocketBox) {
  make();
  pairing->activate(0);
  control->take();
  pairing->onActivateResult(0);
  EXPECT_EQ(Lines{"deactivate 1"}, control->take());
  EXPECT_FALSE(prefs.getUsePhone());
  EXPECT_EQ(Lines{"Error opening port 5060 | K700X_SOCKETERROR_TITLE | 3 0"}, boxes);
  // No state line was journalled above: this path calls the driver's deactivate and turns the
  // preference off, but leaves the state at the 0 set by activate(0).
  EXPECT_EQ(0, pairing->getPhoneState());
}

TEST_F(Pairing_, ActivateResult2AsksToSwitchTheController) {
  make();
  pairing->activate(0);
  control->take();
  pairing->onActivateResult(2);
  EXPECT_EQ(Lines{"switch 5060 00:11:22:33:44:55"}, control->take());
  // Result 1 needs no action, unlike 0, which turns the phone off, and 2, which asks for the
  // switch.
  pairing->onActivateResult(1);
  EXPECT_EQ(Lines{}, control->take());
}

TEST_F(Pairing_, LostWhileConnectingByUserWithAHeldCall) {
  make();
  callUp = true;
  pairing->activate(0);
  control->take();
  pairing->onConnectionLost();
  // Listeners get state 4 and then state 5 before the driver is told to deactivate, and the phone
  // is not handed back.
  EXPECT_EQ((Lines{"lost", "forward off", "state 4", "state 5", "deactivate 0"}), control->take());
  EXPECT_EQ((Lines{"PREFERENCES_K700X_PHONEINUSEERRMSG | PREFERENCES_K700X_PHONEERR | 3 0",
                   "preferences PREFERENCES_K700X"}),
            boxes);
  EXPECT_FALSE(prefs.getUsePhone());
}

TEST_F(Pairing_, LostInDuolineModeOnlyDeactivates) {
  make();
  connect();
  // Set once the pairing is connected. Without it the same loss leads to state 2 and a retry box;
  // with it the pairing goes straight to state 5.
  converged = true;
  pairing->onConnectionLost();
  EXPECT_EQ((Lines{"lost", "forward off", "state 5", "deactivate 0"}), control->take());
  EXPECT_TRUE(boxes.empty());
}

// Advances the clock to one second before `seconds` and checks that nothing
// is due, then to `seconds` and runs the reconnection.
::testing::AssertionResult reconnectsAfter(PairingFixture& f, int seconds) {
  // Any functor already in the queue would count as a reconnection that came too early, so callers
  // must have run earlier work first.
  f.clock.advance(ACE_Time_Value(seconds - 1));
  if (f.queue.runAll() != 0) return ::testing::AssertionFailure() << "reconnected before " << seconds << " s";
  f.clock.advance(ACE_Time_Value(1));
  // Waits for the functor instead of expecting it in the queue the moment the clock moves.
  if (!f.queue.waitForFunctors(1)) return ::testing::AssertionFailure() << "no reconnection after " << seconds << " s";
  f.queue.runAll();
  return ::testing::AssertionSuccess();
}

TEST_F(Pairing_, LostConnectionBacksOffAndGivesUp) {
  make();
  connect();
  pairing->onConnectionLost();
  // When a retry is to follow, the phone is handed back before state 2 is announced. In a final
  // deactivation the state comes first.
  EXPECT_EQ((Lines{"lost", "forward off", "deactivate 1", "state 2"}), control->take());
  EXPECT_EQ((Lines{"PELLINET_CONNECTFAILED_RETRY_MSG | PELLINET_CONNECTFAILED_CAPTION | 0 15"}), boxes);
  int wait = Pairing::kFirstReconnectSeconds;
  // Makes all attempts but the last. The wait doubles after each one, so it runs w, 2w, 4w and so
  // on until kMaxReconnectSeconds caps it.
  for (int attempt = 1; attempt < Pairing::kMaxReconnects; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(reconnectsAfter(*this, wait));
    EXPECT_EQ((Lines{"state 2", "activate 5060 10.0.0.7 alice@example.com Pellinet"}), control->take());
    pairing->onConnectionLost();  // reconnecting: no further box
    EXPECT_EQ((Lines{"lost", "forward off", "deactivate 1"}), control->take());
    wait = std::min(wait * 2, Pairing::kMaxReconnectSeconds);
  }
  EXPECT_EQ(1u, boxes.size());
  // The last attempt uses the maximum and not the variable, so the constants must let the doubling
  // reach the cap within the loop.
  ASSERT_TRUE(reconnectsAfter(*this, Pairing::kMaxReconnectSeconds));
  control->take();
  pairing->onConnectionLost();
  // The loss after the last attempt starts like the others, with a hand-back, and then adds the
  // final state 5 and a deactivate without one.
  EXPECT_EQ((Lines{"lost", "forward off", "deactivate 1", "state 5", "deactivate 0"}), control->take());
  EXPECT_EQ("PELLINET_CONNECTFAILED_MSG | PELLINET_CONNECTFAILED_CAPTION | 3 0", boxes.back());
  EXPECT_FALSE(pairing->reconnectPending());
  // An hour passes with nothing queued, so no forgotten timer is left after giving up.
  clock.advance(ACE_Time_Value(3600));
  EXPECT_EQ(0u, queue.runAll());
}

TEST_F(Pairing_, LostInState1ThenNewConnectionClosesTheRetryBox) {
  make();
  pairing->activate(1);
  control->take();
  pairing->onConnectionLost();
  ASSERT_TRUE(reconnectsAfter(*this, Pairing::kFirstReconnectSeconds));
  pairing->onNewConnection();
  EXPECT_EQ("close PELLINET_CONNECTFAILED_CAPTION", boxes.back());
  EXPECT_EQ(3, pairing->getPhoneState());
  // One attempt had been made, and the new connection sets the count back to 0.
  EXPECT_EQ(0, pairing->reconnectAttempts());
}

TEST_F(Pairing_, DriverThreadCallbacksRunOnTheUiQueue) {
  make();
  pairing->activate(1);
  control->take();
  reportFromDriverThread(1);
  EXPECT_EQ(Lines{}, control->take());  // nothing touched off the UI thread
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  // A new connection sets the listener again and syncs the three services before state 3 is
  // announced.
  EXPECT_EQ((Lines{"setListener", "syncA", "syncB", "syncC", "state 3"}), control->take());
  reportFromDriverThread(2, 0);
  // The preference stays on until the queue runs, because the result 0 reported by the driver is
  // also only queued at first.
  EXPECT_TRUE(prefs.getUsePhone());
  queue.runAll();
  EXPECT_FALSE(prefs.getUsePhone());
}

TEST_F(Pairing_, LibraryOnlyFromAnAbsoluteFolder) {
  // The same library by a relative name: refused, never searched for.
  const auto relative = std::filesystem::relative(std::filesystem::path(folder("complete")));
  make(relative.wstring());
  EXPECT_FALSE(pairing->isDriverLibraryLoaded());
  pairing->activate(1);
  EXPECT_EQ(5, pairing->getPhoneState());
  EXPECT_FALSE(pairing->isActive());
}

TEST_F(Pairing_, LibraryMissingOrFactoryMissingLeavesThePhoneUnused) {
  for (const char* variant : {"missing", "nofactory"}) {
    SCOPED_TRACE(variant);
    make(folder(variant));
    // The library without a factory does load, so it counts as loaded although no driver can be
    // had from it.
    EXPECT_EQ(std::string(variant) == "nofactory", pairing->isDriverLibraryLoaded());
    pairing->activate(1);
    // The second call shows that a failed setup does not break the next activation.
    pairing->activate(1);
    EXPECT_EQ(5, pairing->getPhoneState());
    EXPECT_FALSE(pairing->isActive());
    // The fixture is itself a listener, so it leaves the list before the pairing is destroyed and
    // the next round makes a new one.
    pairing->phoneStatusListeners_.remove(this);
    pairing.reset();
  }
  EXPECT_EQ(Lines{}, control->take());
}

TEST_F(Pairing_, DriverIsReleasedWithThePairing) {
  make();
  connect();
  pairing->deactivate(false, false);
  pairing->phoneStatusListeners_.remove(this);
  pairing.reset();
  // The count rises in the library's own release function, so 1 means that the driver went back
  // through the library, and just once.
  EXPECT_EQ(1, control->released);
}

TEST_F(Pairing_, DriverListenerStubs) {
  make();
  EXPECT_EQ(L"", pairing->getClientFirmwareVersion());
  EXPECT_EQ(L"0", pairing->getAverageTotalPacketLoss());
  EXPECT_EQ(0, pairing->getRtpPortAlloc());
}

}  // namespace
}  // namespace VRQTest
