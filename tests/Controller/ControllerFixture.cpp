/*
 * Runs a MainWindowController against a simulated service, with recorders in place of its dialogs
 * and main window that write calls down as short text lines. The constructor wires up the service,
 * the network facade and a saved profile; a test may then change the profile or the extra services
 * before start() lends them to the controller. From there a test moves time by hand: advance()
 * steps the service's clock and drains the two action queues, and fireTimer() does the same for
 * timers. What the controller did is read back with take(), which also clears the record. The
 * controller holds plain pointers into the fixture, so teardown lets it finish its work and
 * destroys it before the things it points to.
 */
#include "ControllerFixture.h"

#include <ace/Time_Value.h>
#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/AuthenticationManager.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PCTRProxy.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace VRQTest {

using VRQ::toUtf8;

// Answers from openViews, which the test fills itself. createView and destroyView only write lines
// and leave that list alone.
bool RecordingViews::hasView(int viewId) {
  for (int v : openViews)
    if (v == viewId) return true;
  return false;
}

int RecordingViews::showModalDialog(int viewId, void* data) {
  lines.push_back("dialog " + std::to_string(viewId));
  // Only these three dialogs pass a LoginRequest in data, so the ids must be sorted out before the
  // cast below. Any other id goes to otherDialog with its pointer untouched, or gets 1 when the
  // test set no callback.
  if (viewId != Id::loginOnlyDialogID && viewId != Id::loginLocationDialogID && viewId != Id::selectLocationDialogID)
    return otherDialog ? otherDialog(viewId, data) : 1;
  auto* request = static_cast<VRQ::Controller::LoginRequest*>(data);
  // With no answer prepared, the sign-in counts as cancelled and the request stays as the caller
  // filled it.
  if (!dialog) return 1;
  return dialog(viewId, *request);
}

// The last parameter, whether the text is a key, is not recorded, so a key and a literal text with
// the same characters give the same line.
void RecordingViews::infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey, bool) {
  lines.push_back("box " + toUtf8(text) + " / " + toUtf8(titleKey) + " icon " + std::to_string(icon) + " key " +
                  std::to_string(boxKey));
}

void RecordingViews::infoBoxWithCheck(const std::wstring& textKey, const std::wstring& titleKey, int icon, int boxKey,
                                      const std::wstring& checkKey) {
  // infoBox pushes the line and the check key is then appended to it, so one box stays one entry.
  // The true passed here leaves no trace in the line.
  infoBox(textKey, titleKey, icon, boxKey, true);
  lines.back() += " check " + toUtf8(checkKey);
}

int RecordingViews::messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) {
  lines.push_back("ask " + toUtf8(textKey) + " / " + toUtf8(titleKey) + " type " + std::to_string(type) + " icon " +
                  std::to_string(icon));
  return messageAnswer;
}

// Returns the view id as the handle of the new view. Only the unusual cases are spelled out:
// createView(12, nullptr, false) writes "create 12 undocked", while a docked view without data
// writes just "create 12".
unsigned long RecordingViews::createView(unsigned long viewId, void* data, bool dock) {
  std::string line = "create " + std::to_string(viewId);
  if (data != nullptr) line += " data";
  if (!dock) line += " undocked";
  lines.push_back(line);
  return viewId;
}

void RecordingViews::showView(unsigned long viewId, int showState) {
  lines.push_back("show " + std::to_string(viewId) + " " + std::to_string(showState));
}

void RecordingViews::destroyView(int viewId, bool savePlacement) {
  lines.push_back("destroy " + std::to_string(viewId) + (savePlacement ? " saving placement" : ""));
}

RecordingViews::BoxAnswer RecordingViews::askBox(const std::wstring& textKey, const std::wstring& titleKey, int type,
                                                 int icon, const std::wstring& checkKey, unsigned wordWrap,
                                                 bool checkedAtFirst) {
  std::string line = "ask " + toUtf8(textKey) + " / " + toUtf8(titleKey) + " type " + std::to_string(type) +
                     " icon " + std::to_string(icon);
  // The ticked state is written only when there is a check box; with an empty checkKey,
  // checkedAtFirst has no effect on the line.
  if (!checkKey.empty()) line += " check " + toUtf8(checkKey) + (checkedAtFirst ? " ticked" : "");
  if (wordWrap != 0) line += " wrap " + std::to_string(wordWrap);
  lines.push_back(line);
  return boxAnswer;
}

int RecordingViews::rememberedBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon,
                                  int rememberKey, const std::wstring& checkKey, unsigned wordWrap) {
  // Leaves checkedAtFirst at its default of false, so a remembered box never shows " ticked". The
  // answer's check box state is dropped below, since this call can return only the result.
  BoxAnswer answer = askBox(textKey, titleKey, type, icon, checkKey, wordWrap);
  lines.back() += " remember " + std::to_string(rememberKey);
  return answer.result;
}

bool RecordingViews::askSecurityAlert(const std::wstring& alertText, const unsigned char* const*, const int*,
                                      int count) {
  // Of the certificate chain only the length is noted, not its bytes. Without a securityAlert
  // callback the alert is refused, so a test that wants the connection to go on must set one.
  lines.push_back("security alert " + toUtf8(alertText) + " chain " + std::to_string(count));
  return securityAlert ? securityAlert(alertText, count) : false;
}

void RecordingViews::disableAllViews(unsigned long viewIdToLeaveEnabled) {
  lines.push_back("disable all views but " + std::to_string(viewIdToLeaveEnabled));
}

// Swapping leaves lines empty, so each call returns just what was recorded since the one before.
// Call it and drop the result to forget the setup steps.
Lines RecordingViews::take() {
  Lines out;
  out.swap(lines);
  return out;
}

// The lists are given this object's address, so leave() must run while both the window and the
// controller still exist. A list added here needs its counterpart there.
void RecordingWindow::join(MainWindowController& c) {
  c.userStatusChangedHandlers_.add(this);
  c.userNameChangedHandlers_.add(this);
  c.proxyChangedHandlers_.add(this);
  c.userConnectedHandlers_.add(this);
  c.receivingCallHandlers_.add(this);
  c.doNotDisturbChangedHandlers_.add(this);
  c.blockCallIDEventHandlers_.add(this);
  c.voiceMailEventHandlers_.add(this);
  c.groupPickupInfoUpdatedHandlers_.add(this);
  c.k700xStateChangedHandlers_.add(this);
  c.videoConfigurationChangedHandlers_.add(this);
  c.parkedCallEventHandlers_.add(this);
  c.dynamicAlertEventHandlers_.add(this);
  c.asuStateChangedHandlers_.add(this);
  c.exitEventHandlers_.add(this);
}

void RecordingWindow::leave(MainWindowController& c) {
  c.userStatusChangedHandlers_.remove(this);
  c.userNameChangedHandlers_.remove(this);
  c.proxyChangedHandlers_.remove(this);
  c.userConnectedHandlers_.remove(this);
  c.receivingCallHandlers_.remove(this);
  c.doNotDisturbChangedHandlers_.remove(this);
  c.blockCallIDEventHandlers_.remove(this);
  c.voiceMailEventHandlers_.remove(this);
  c.groupPickupInfoUpdatedHandlers_.remove(this);
  c.k700xStateChangedHandlers_.remove(this);
  c.videoConfigurationChangedHandlers_.remove(this);
  c.parkedCallEventHandlers_.remove(this);
  c.dynamicAlertEventHandlers_.remove(this);
  c.asuStateChangedHandlers_.remove(this);
  c.exitEventHandlers_.remove(this);
}

Lines RecordingWindow::take() {
  Lines out;
  out.swap(lines);
  return out;
}

void RecordingWindow::onUserStatusChanged(const VRQ::Net::PresenceStatusInfo& status) {
  // Presence changes are dropped unless the test sets withStatus, which keeps them out of the
  // expected lines of tests about something else.
  if (withStatus) lines.push_back("status " + std::to_string(status.getPresenceState()) + " " + toUtf8(status.getNote()));
}

void RecordingWindow::onUserNameChanged(const std::wstring& name) { lines.push_back("name " + toUtf8(name)); }

void RecordingWindow::onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) {
  lines.push_back("connection " + std::to_string(event) + " " + toUtf8(text));
}

void RecordingWindow::onDoNotDisturbStateChanged(bool active, bool allowed) {
  // Both flags are always written, so a state that is on but not permitted reads "dnd on not
  // allowed".
  lines.push_back(std::string("dnd ") + (active ? "on" : "off") + (allowed ? " allowed" : " not allowed"));
}

std::string controllerScenario(const std::string& aliceExtra) {
  return R"({
  "service": {"stepMs": 100, "timeoutMs": 5000, "dnsMs": 10},
  "dns": {
    "server": "10.0.0.53",
    "srv": {
      "_sip._udp.example.test": [
        {"target": "sip3.example.test", "port": 5060, "priority": 30, "weight": 10, "ttl": 60},
        {"target": "sip1.example.test", "port": 5070, "priority": 10, "weight": 20, "ttl": 60},
        {"target": "sip2.example.test", "port": 5080, "priority": 20, "weight": 30, "ttl": 60}],
      "_sip._udp.sip.example.test": [{"target": "sip2.example.test", "port": 5080, "priority": 1, "weight": 1, "ttl": 60}],
      "_sip._udp.empty.test": []},
    "addresses": {"sip2.example.test": "10.0.0.2"}},
  "proxies": [{"address": "10.0.0.1"}, {"address": "10.0.0.2"}],
  "users": [
    {"name": "alice", "domain": "example.test", "password": "secret", "challenge": 407)" +
         (aliceExtra.empty() ? "" : ",\n     " + aliceExtra) + R"(},
    {"name": "bob", "domain": "example.test", "password": "hunter2"},
    {"name": "alice", "domain": "empty.test", "password": "secret"}
  ]
})";
}

ControllerFixture::ControllerFixture(const std::string& scenario,
                                     std::shared_ptr<VRQ::Controller::AuthenticationManager> authHost,
                                     NetworkLife life)
    : host(std::move(authHost)), life_(life) {
  auto backend = std::make_unique<VRQ::Net::SimulatedService>(VRQ::Net::Scenario::parse(scenario, "test.json"),
                                                              VRQ::Net::SimulatedService::ManualClock);
  // The plain pointer must be taken before backend is moved away below. It stays usable only while
  // the network facade keeps the service alive.
  service = backend.get();
  if (life_ == NetworkLife::Library) {
    // The library owns it; the fixture's pointer gives it back at the end.
    VRQ::VRQNetworkApi::init(std::move(backend));
    // The unique_ptr holds an object it does not own here, so that tests can use net alike in both
    // modes. The destructor must release it instead of letting it be deleted.
    net.reset(VRQ::Net::INetwork::instance());
  } else {
    net = std::make_unique<VRQ::Net::INetwork>(std::move(backend));
  }
  // Network callbacks wait in mainQueue until something drains it, so a test decides when the
  // controller hears of them.
  net->setCallbackQueue(&mainQueue);
  // As the data library's start does: its message-waiting manager hears the
  // network library.
  net->setMWIHandler(&VRQ::Data::MWIManager::instance());
  // Its connection manager is the connectivity handler, which the controller
  // hears through; an earlier test left it deactivated.
  VRQ::Data::ConnectionManager::instance().activate();
  net->setConnectivityHandler(&VRQ::Data::ConnectionManager::instance());
  VRQ::IpConnectivityManager::Interface lan;
  lan.name = L"eth0";
  lan.address = L"192.168.1.20";
  lan.mtu = 1500;
  lan.up = true;
  lan.defaultRoute = true;
  // One interface that is up, with the same address as the active IP address stored in the profile
  // below. A test that changes one may need to change the other.
  interfaces = {lan};
  prefs_ = std::make_unique<VRQ::Data::PreferencesManager>();
  // A failed load is reported without stopping: gtest's fatal assertions cannot be used in a
  // constructor or destructor.
  if (!prefs_->loadPrefs(profileFolder(), false)) ADD_FAILURE() << prefs_->getLastError();
  // Keeps a pointer to the preferences, so it must be built after them, and rebuilt whenever
  // prefs_ is replaced.
  settings_ = std::make_unique<VRQ::Controller::ProfileSignInSettings>(prefs_.get(), &ini);
  setActiveEntry(L"10.0.0.1", L"example.test");
  prefs_->getUserPrefs().setActiveIPAddr(L"192.168.1.20");
  // A user who silenced the emergency-services disclaimer: only the tests
  // of the disclaimer meet it.
  prefs_->getUserIntfPrefs().setDontWarnAboutEmergency(true);
  // Writes the defaults set above to disk, so that reloadProfileFromDisk() finds them even if the
  // test never saved.
  if (!prefs_->savePrefs(true)) ADD_FAILURE() << prefs_->getLastError();
}

std::wstring ControllerFixture::profileFolder() const { return VRQ::fromUtf8(home.file("profile")); }

// Edits a copy of the server list and stores it back whole. The change stays in memory until the
// profile is saved.
void ControllerFixture::setActiveEntry(const std::wstring& address, const std::wstring& domain) {
  VRQ::Data::NetworkPrefs& network = prefs_->getNetworkPrefs();
  std::vector<VRQ::Data::NetworkConfig> list = network.getProxies();
  if (list.empty()) list.emplace_back();
  // An empty list was given one entry above, which serves an active index of 0. Any other index
  // must already lie within the list.
  VRQ::Data::NetworkConfig& entry = list[static_cast<std::size_t>(network.getActiveProxy())];
  entry.name = address;
  entry.proxyAddress = address;
  entry.domain = domain;
  // The setter takes all the values at once, so the current locations and flags are passed back to
  // keep them as they were.
  network.setNetworkPrefsValues(list, network.getActiveProxy(), network.getLocations(),
                                network.getAttemptReconnection(), network.getAutoSignIn());
}

void ControllerFixture::reloadProfile() {
  if (!prefs_->savePrefs(true)) ADD_FAILURE() << prefs_->getLastError();
  reloadProfileFromDisk();
}

// Call it before start(): the controller and userStatus are given pointers into the preferences
// that are replaced here.
void ControllerFixture::reloadProfileFromDisk() {
  prefs_->close();
  // Goes before prefs_ is replaced, because it points to the old preferences.
  settings_.reset();
  prefs_ = std::make_unique<VRQ::Data::PreferencesManager>();
  if (!prefs_->loadPrefs(profileFolder(), false)) ADD_FAILURE() << prefs_->getLastError();
  settings_ = std::make_unique<VRQ::Controller::ProfileSignInSettings>(prefs_.get(), &ini);
}

ControllerFixture::~ControllerFixture() {
  // Empty when the test never called start() or has already called destroyController(); the
  // network is then not stopped here.
  if (controller_) {
    controller_->setExiting(true, true);
    if (controller_->isRegistered()) controller_->stopServices();
    net->stop(false);
    // What the stop set off is finished and its callbacks are run while the controller still
    // exists to receive them.
    service->settle();
    runQueues();
    // The handler lists belong to the controller, so the window has to leave them before the
    // reset.
    window.leave(*controller_);
    controller_.reset();
  }
  net->setMWIHandler(nullptr);
  net->setConnectivityHandler(nullptr);
  // The network no longer reaches it: it is left disconnected and taking
  // status, as a process starts with it, for the tests that set it by hand.
  VRQ::Data::ConnectionManager::instance().activate();
  // The queue is a member of this fixture, so the network must let go of it before the fixture's
  // members are destroyed.
  net->setCallbackQueue(nullptr);
  settings_.reset();
  prefs_->close();
  if (life_ == NetworkLife::Library) {
    // Gives the pointer up without deleting it, since the library destroys its own instance in
    // exit(). Keeping it would delete the object twice.
    static_cast<void>(net.release());
    VRQ::VRQNetworkApi::exit();
  }
}

MainWindowController& ControllerFixture::start() {
  // Starts from the test's extras, so fields not assigned below reach the controller as the test
  // set them. Those assigned below replace whatever extras held.
  VRQ::Controller::ControllerServices s = extras;
  s.network = net.get();
  s.mainQueue = &mainQueue;
  s.recursiveQueue = &recursiveQueue;
  s.views = &views;
  s.settings = settings_.get();
  s.preferences = prefs_.get();
  // The run's managers: the fixture fakes none of them.
  using namespace VRQ::Data;
  // The managers are matched to the fields by position, so this order must follow the declaration
  // order of ControllerData.
  s.data = VRQ::Controller::ControllerData{&ASUManager::instance(),
                                           &AssistantRoute::instance(),
                                           &AssistedUsersManager::instance(),
                                           &CallPickupManager::instance(),
                                           &ConnectionManager::instance(),
                                           &Directory::instance(),
                                           &FileCacheManager::instance(),
                                           &ForwardedCallManager::instance(),
                                           &LogMessages::instance(),
                                           &MWIManager::instance(),
                                           &PCTRProxy::instance(),
                                           &ParkingLotManager::instance(),
                                           &PresenceAuthorizationManager::instance(),
                                           &PresenceSubscriptionManager::instance(),
                                           &ProfilesManager::instance(),
                                           &ProvisioningManager::instance(),
                                           &ResourcesManager::instance(),
                                           &SessionLog::instance(),
                                           &SipInstanceManager::instance(),
                                           &SipTerminalControlManager::instance(),
                                           &SmsManager::instance(),
                                           &SpellCheckManager::instance(),
                                           &TelvoxModeManager::instance(),
                                           &WatchedUsersManager::instance()};
  // Reads the member at each call instead of a copy made now, so a test can change interfaces
  // after start() and the next query sees it. The jitter below works the same way.
  s.interfaceSource = [this] { return interfaces; };
  s.watchSystemInterfaces = false;
  s.authenticationManager = host;
  s.reLoginJitter = [this] { return jitter; };
  s.ini = &ini;
  // Made only once: a manager the test supplied, or one left from an earlier start(), is kept.
  if (userStatus == nullptr) userStatus = std::make_unique<VRQ::Data::UserStatusManager>(&prefs_->getPresencePrefs());
  s.userStatus = userStatus.get();
  // Drains the main queue alone; what lies in recursiveQueue waits for runQueues().
  s.flushMainQueue = [this] { mainQueue.runAll(); };
  controller_ = std::make_unique<MainWindowController>(s);
  // Joined after construction, so events published by the controller's constructor are not in the
  // window's lines.
  window.join(*controller_);
  return *controller_;
}

// Needs a started controller. Resetting the pointer also tells the destructor to skip its own
// shutdown of the controller.
void ControllerFixture::destroyController() {
  window.leave(*controller_);
  controller_.reset();
}

void ControllerFixture::runQueues() {
  for (;;) {
    // A functor may queue more work on either queue, so passes repeat until one runs nothing. C++
    // leaves open which operand of the sum is evaluated first, so do not count on the main queue
    // going first.
    std::size_t ran = mainQueue.runAll() + recursiveQueue.runAll();
    if (ran == 0) return;
  }
}

void ControllerFixture::advance(long long ms) {
  // In steps, so that what the client sends in answer to one callback is
  // answered within the same span.
  runQueues();
  while (ms > 0) {
    // For 120 ms the steps are 50, 50 and 20, with the queues drained after each. Zero or a
    // negative span only drains the queues.
    const long long step = ms < 50 ? ms : 50;
    service->advance(step);
    runQueues();
    ms -= step;
  }
}

bool ControllerFixture::fireTimer(long long ms, ManualActionQueue& queue) {
  // Splits the span into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. The
  // service's clock does not move here, just as advance() leaves this one alone.
  clock.advance(ACE_Time_Value(static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)));
  // False means that no functor arrived on the given queue, and then nothing is run. On success
  // both queues are drained, not only this one.
  if (!queue.waitForFunctors(1)) return false;
  runQueues();
  return true;
}

MainWindowController& ControllerFixture::startSignedIn() {
  storeAlice();
  MainWindowController& c = start();
  c.onLoginCommand(false);
  // Runs as 18 steps of 50 ms, which has to cover the whole sign-in. If a scenario makes the
  // service slower, the check below fails but the test still carries on.
  advance(900);
  EXPECT_TRUE(service->isRegistered());
  window.take();
  views.take();
  return c;
}

// Changes the preferences in memory only. reloadProfile() saves them first, while
// reloadProfileFromDisk() would lose them. The password must match alice's in the scenario.
void ControllerFixture::storeAlice() {
  VRQ::Data::UserPrefs& user = prefs_->getUserPrefs();
  user.setUserName(L"alice");
  user.setSipUserName(L"alice");
  prefs_->getNetworkPrefs().setAutoSignIn(true);
  user.setLoginInfo(VRQ::SelfCleanWString(L"secret"), true);
  user.setSipPassword(VRQ::SelfCleanWString(L"secret"));
}

void ControllerFixture::answerDialog(const std::wstring& user, const std::wstring& password, bool remember,
                                     bool autoSignIn) {
  // Captures the answers by value, since the arguments are gone by the time a dialog opens. The
  // callback stays in place and ignores the view id, so each later sign-in dialog gets the same
  // answers until the test replaces it.
  views.dialog = [=](int, VRQ::Controller::LoginRequest& r) {
    r.userName = user;
    r.password.set(password.c_str(), password.size());
    r.rememberPassword = remember;
    r.signInAutomatically = autoSignIn;
    return 0;
  };
}

}  // namespace VRQTest
