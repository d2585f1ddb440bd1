/*
 * Puts a network facade on top of a simulated service whose clock the test moves by hand, and
 * turns the callbacks it raises into short text lines. The constructor parses the scenario, hands
 * the service to the facade and registers the recorder for its events; `advance` then moves time
 * and runs the queued callbacks on the test's thread. Certificate questions arrive on another
 * thread, which waits until an answer method takes the event out of its atomic, fills it in and
 * wakes it. The destructor stops, settles and drains in that order before it checks the handle
 * counts.
 */
#include "SimulatedNetwork.h"

#include <gtest/gtest.h>
#include <kernel/utf8.h>

#include "Misc/StringUtils.h"
#include "Misc/ThreadUtils.h"
#include "vrqmisc/SSLEvent.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/ServicePackage.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace VRQTest {

using namespace VRQ::Net;

void NetworkRecorder::onConnectionEvent(const ConnectionEvent& e) {
  // The whole event is kept beside its line, for tests that need more than the line shows. Phase
  // 2, status 0 and code 200 without a reason give "event 2/0/200".
  events.push_back(e);
  lines.push_back("event " + std::to_string(e.phase) + "/" + std::to_string(e.status) + "/" +
                  std::to_string(e.responseCode) + (e.reasonText.empty() ? "" : " " + win::toUtf8(e.reasonText)));
}
void NetworkRecorder::onFirewallDetectionResult(int result) { lines.push_back("firewall " + std::to_string(result)); }
void NetworkRecorder::onSSLClientCertificateRefusedByServer() {
  // This runs off the callback thread, so it touches just an atomic counter; `lines` has no lock
  // and belongs to the callback thread.
  EXPECT_NE(VRQ::currentThread(), callbackThread);
  ++certificateRefusals;
}
void NetworkRecorder::onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) {
  EXPECT_NE(VRQ::currentThread(), callbackThread);
  // Publishes the pointer for the test to find; the event has to stay alive until
  // `answerCertificateRequest` has woken it.
  certificateRequest = event;
}
void NetworkRecorder::onFIPSModeFailed() {
  EXPECT_NE(VRQ::currentThread(), callbackThread);
  ++fipsFailures;
}
void NetworkRecorder::onDisconnect(DisconnectReason reason) {
  lines.push_back(std::string("disconnect ") + disconnectReasonName(reason));
}
void NetworkRecorder::onProxyReachabilityChanged(bool reachable) {
  lines.push_back(std::string("reachable ") + (reachable ? "yes" : "no"));
}
void NetworkRecorder::onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) {
  // Stored before `alert`, so a test that sees the alert also sees which thread it came on.
  alertOnCallbackThread = VRQ::currentThread() == callbackThread;
  alert = event;
}
void NetworkRecorder::onSRVResponse(const std::vector<SRVRecord>& answers) {
  lastSrv = answers;
  std::string line = "srv";
  for (const auto& r : answers) line += " " + r.target + ":" + std::to_string(r.port);
  lines.push_back(line);
}
void NetworkRecorder::onAddressResponse(const std::string& address) { lines.push_back("address " + address); }
void NetworkRecorder::onDNSFailure(int error, const std::wstring&) {
  lines.push_back("dns failure " + std::to_string(error));
}
void NetworkRecorder::onAssociatedUrisReceived(const std::vector<std::wstring>& uris) {
  std::string line = "uris";
  for (const auto& u : uris) line += " " + win::toUtf8(u);
  lines.push_back(line);
}
void NetworkRecorder::onInternetErrorDlg(const XCAPDetails& details) {
  xcap.push_back(details);
  lines.push_back("xcap " + std::to_string(details.errorCode));
}
void NetworkRecorder::onSubscribed(const ServicePackages::Subscription& s) {
  lines.push_back("subscribed " + win::toUtf8(s.address));
}
void NetworkRecorder::onSubscribeError(const ServicePackages::Subscription& s, int error) {
  lines.push_back("subscribe error " + win::toUtf8(s.address) + " " + std::to_string(error));
}
void NetworkRecorder::onPresenceChange(const ServicePackages::PresenceChange& change) {
  // One line per device, so a change that lists no devices leaves no line at all.
  for (const auto& d : change.devices)
    lines.push_back("presence " + win::toUtf8(change.address) + " " + std::to_string(d.second.getPresenceState()) + " " +
                    win::toUtf8(d.second.getNote()));
}
void NetworkRecorder::onPresenceInfoLoss(const std::wstring& address) {
  lines.push_back("presence lost " + win::toUtf8(address));
}
void NetworkRecorder::onServicePackageReceived(const std::shared_ptr<const ServicePackage>& package) {
  lines.push_back("package " + VRQ::toHexString(package->getEnabledFeatures(), 8, true));
  // The parameter hides the member of the same name, hence `this->`. Sharing ownership keeps the
  // package readable after the callback returns.
  this->package = package;
}
void NetworkRecorder::onContactListReceived(const std::vector<XCAPTypes::ListEntry>& contacts) {
  lines.push_back("contacts " + std::to_string(contacts.size()));
  contactUris.clear();
  for (const auto& c : contacts) contactUris.push_back(c.uri);
}
void NetworkRecorder::onLocationListReceived(const Opi::LocationInfo& locations) {
  std::string line = "locations";
  // A root location prints as " 5:Site"; one below it carries its parent's id, as in " 7<5:Floor".
  for (const auto& l : locations.getLocations())
    line += " " + std::to_string(l.id) +
            (l.parentId == Opi::LocationInfo::kNoParent ? "" : "<" + std::to_string(l.parentId)) + ":" + l.name;
  lines.push_back(line);
}
void NetworkRecorder::logSipMessage(bool sent, const std::string& message) {
  sipMessages.push_back((sent ? "> " : "< ") + message);
}

std::vector<std::string> NetworkRecorder::take() {
  std::vector<std::string> out;
  // The swap hands over the collected lines and leaves `lines` empty, so the next call starts
  // afresh.
  out.swap(lines);
  return out;
}

SimulatedNetwork::SimulatedNetwork(const std::string& scenarioJson, Life life)
    : SimulatedNetwork(scenarioJson, std::wstring(), life == Life::Library) {}

SimulatedNetwork::SimulatedNetwork(const std::string& scenarioJson, const std::wstring& scenarioFolder)
    : SimulatedNetwork(scenarioJson, scenarioFolder, false) {}

// Both public constructors end here; the `Life` one passes an empty folder.
SimulatedNetwork::SimulatedNetwork(const std::string& scenarioJson, const std::wstring& scenarioFolder, bool library)
    : library_(library) {
  // Set before the facade exists, because the recorder compares later callbacks with this thread.
  recorder_.callbackThread = VRQ::currentThread();
  Scenario scenario = Scenario::parse(scenarioJson, "test.json");
  scenario.folder = scenarioFolder;
  auto service = std::make_unique<SimulatedService>(std::move(scenario), SimulatedService::ManualClock);
  // The raw pointer is taken before the move below gives the service away, so it is good just as
  // long as the facade keeps the service.
  service_ = service.get();
  if (library_) {
    VRQ::VRQNetworkApi::init(std::move(service));
    // Asked for after `init`. This object does not own the instance, which is why the destructor
    // calls `exit` instead of deleting it.
    net_ = INetwork::instance();
  } else {
    owned_ = std::make_unique<INetwork>(std::move(service));
    net_ = owned_.get();
  }
  net_->setCallbackQueue(&queue_);
  net_->setSipMessageHandler(&recorder_);
  net_->setConnectivityHandler(&recorder_);
  net_->setRedirectHandler(&recorder_);
  net_->setAssociatedURIHandler(&recorder_);
  net_->setXCAPUIListener(&recorder_);
  net_->setXCAPPermPresenceListener(&recorder_);
  net_->setMWIHandler(&recorder_);
  net_->setPresenceNotifyHandler(&recorder_);
  net_->setPresenceChangeHandler(&recorder_);
  net_->setServicePackageListener(&recorder_);
}

SimulatedNetwork::~SimulatedNetwork() {
  // With a question still open the library's thread cannot stop in order;
  // the facade's end answers it instead.
  if (recorder_.alert.load() == nullptr && recorder_.certificateRequest.load() == nullptr) {
    net_->stop(false);
    service_->settle();
    // The ends of the calls the stop hung up reach their listeners, which
    // give their references back (a refused call waits for its hang-up).
    queue_.runAll();
    // Counted after the drain: a listener whose last callback is still queued may hold a
    // reference, and the counts would then look wrong.
    EXPECT_EQ(net_->handles().liveCount(), 0u) << "handles left live";
    EXPECT_EQ(net_->handles().addRefs(), net_->handles().releases()) << "AddRef and Release do not balance";
  }
  if (library_)
    VRQ::VRQNetworkApi::exit();
  else
    owned_.reset();
  net_ = nullptr;
  // Runs what the teardown itself queued. The recorder is a member, so it is still there to
  // receive it.
  queue_.runAll();
}

void SimulatedNetwork::answerCertificateRequest(int selectionResult) {
  // Taking the pointer out allows one answer per request and tells the destructor that no question
  // is open, so it can stop in order.
  VRQ::SSLClientCertRequestEvent* request = recorder_.certificateRequest.exchange(nullptr);
  ASSERT_NE(request, nullptr);
  // Written before the wake, since the waiting thread may read it at once.
  request->selectionResult = selectionResult;
  request->wake();
}

void SimulatedNetwork::answerAlert(int answer) {
  VRQ::SSLCertificateAlertEvent* alert = recorder_.alert.exchange(nullptr);
  ASSERT_NE(alert, nullptr);
  alert->reason = answer;
  // The library's thread may free the event as soon as it is woken.
  alert->wake();
}

void SimulatedNetwork::advance(long long ms) {
  service_->advance(ms);
  queue_.runAll();
}

void SimulatedNetwork::signIn(const std::wstring& user, const std::wstring& password, const std::string& proxy,
                              const std::wstring& domain) {
  ProxyInfo info;
  info.domain = domain;
  info.sipUserName = user;
  info.password.set(VRQ::SelfCleanWString(password));
  info.proxyAddress = proxy;
  info.userAgent = "Quenby 1.0";
  // Starts the registration; its outcome shows as the clock moves, which is why `signedIn`
  // advances 300 ms afterwards.
  net_->registerWithProxy(info);
}

// `topExtra` lands between "proxies" and "users" and so must end with its own comma. `aliceExtra`
// follows her contacts and gets a leading comma here when it isn't empty, so it must not end with
// one.
std::string baseScenario(const std::string& aliceExtra, const std::string& topExtra) {
  return R"({
  "service": {"stepMs": 100, "timeoutMs": 5000, "dnsMs": 10},
  "proxies": [{"address": "10.0.0.1"}, {"address": "10.0.0.2"}, {"address": "10.0.0.9", "reachable": false}],
  )" + topExtra +
         R"(
  "users": [
    {"name": "alice", "domain": "example.test", "password": "secret", "challenge": 407,
     "servicePackage": {"enabledFeatures": "0x00803000"},
     "contacts": [{"uri": "sip:carol@example.test", "name": "Carol"}])" +
         (aliceExtra.empty() ? "" : ",\n     " + aliceExtra) + R"(},
    {"name": "bob", "domain": "example.test", "password": "hunter2"}
  ]
})";
}

}  // namespace VRQTest
