#pragma once
// A facade over the simulated service on the manual clock, with listeners
// that write what reaches them, in order, as short lines. The callback
// queue is the test's own thread: `advance` moves the service's clock, runs
// what fell due on the library's thread and then the callbacks it queued.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "support/ManualActionQueue.h"
#include "vrqnetwork/INetwork.h"
#include <gtest/gtest.h>

#include "vrqnetwork/Listeners.h"
#include "vrqnetwork/PresenceListeners.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQTest {

class NetworkRecorder : public VRQ::Net::IConnectivityHandler,
                        public VRQ::Net::IDNSListener,
                        public VRQ::Net::IRedirectHandler,
                        public VRQ::Net::IAssociatedURIHandler,
                        public VRQ::Net::IXCAPUIListener,
                        public VRQ::Net::IXCAPPermPresenceListener,
                        public VRQ::Net::IMWIHandler,
                        public VRQ::Net::ServicePackages::INotifyHandler,
                        public VRQ::Net::ServicePackages::INetPresenceChangeHandler,
                        public VRQ::Net::ServicePackages::IServicePackageListener,
                        public VRQ::Net::ISipMessageLogger {
 public:
  std::vector<std::string> lines;
  std::vector<std::string> sipMessages;  // library thread; read after settling
  std::vector<VRQ::Net::IConnectivityHandler::ConnectionEvent> events;
  std::vector<VRQ::Net::IDNSListener::SRVRecord> lastSrv;
  std::vector<VRQ::Net::IXCAPUIListener::XCAPDetails> xcap;
  // The addresses of the contact list that came last.
  std::vector<std::wstring> contactUris;
  // Entered on the library's thread; the test answers.
  std::atomic<VRQ::SSLCertificateAlertEvent*> alert{nullptr};
  std::atomic<VRQ::SSLClientCertRequestEvent*> certificateRequest{nullptr};
  // The notices entered on the library's thread, counted there.
  std::atomic<int> certificateRefusals{0};
  std::atomic<int> fipsFailures{0};
  std::atomic<bool> alertOnCallbackThread{false};
  unsigned long callbackThread = 0;

  void onConnectionEvent(const ConnectionEvent& e) override;
  void onFirewallDetectionResult(int result) override;
  void onDisconnect(DisconnectReason reason) override;
  void onProxyReachabilityChanged(bool reachable) override;
  void onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) override;
  void onSSLClientCertificateRefusedByServer() override;
  void onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) override;
  void onFIPSModeFailed() override;
  void onNetworkModeChanged(int mode, const VRQ::Net::tagModeOptions& options) override {
    lines.push_back("network mode " + std::to_string(mode) + " offered " + std::to_string(options.enabledModes) +
                    (options.multipleModesAvailable ? " choose" : ""));
  }
  void onRegistrationRefreshed() override { lines.push_back("refreshed"); }

  void onSRVResponse(const std::vector<SRVRecord>& answers) override;
  void onAddressResponse(const std::string& address) override;
  void onDNSFailure(int error, const std::wstring& text) override;

  void onUrlRedirect(const std::string& url) override { lines.push_back("redirect " + url); }
  void onRedirectFailed() override { lines.push_back("redirect failed"); }
  void onAssociatedUrisReceived(const std::vector<std::wstring>& uris) override;
  void onInternetErrorDlg(const XCAPDetails& details) override;
  void onXCAPPermPresenceResponce(int code, int) override { lines.push_back("perm " + std::to_string(code)); }
  void onMWI(bool waiting) override { lines.push_back(std::string("mwi ") + (waiting ? "yes" : "no")); }

  void onSubscribed(const VRQ::Net::ServicePackages::Subscription& s) override;
  void onSubscribeError(const VRQ::Net::ServicePackages::Subscription& s, int error) override;
  void onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) override;
  void onPresenceInfoLoss(const std::wstring& address) override;
  void onServicePackageReceived(const std::shared_ptr<const VRQ::Net::ServicePackage>& package) override;
  std::shared_ptr<const VRQ::Net::ServicePackage> package;  // the last one received
  void onContactListReceived(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& contacts) override;
  void onLocationListReceived(const VRQ::Net::Opi::LocationInfo& locations) override;

  void logSipMessage(bool sent, const std::string& message) override;

  // The lines since the last call.
  std::vector<std::string> take();
};

class SimulatedNetwork {
 public:
  // `scenarioFolder`: where the scenario lies, as Scenario::load sets it.
  explicit SimulatedNetwork(const std::string& scenarioJson, const std::wstring& scenarioFolder = L"");
  // Library: the facade is the library's own (VRQNetworkApi::init over the
  // service, INetwork::instance), as for the client API's side of it.
  enum class Life { Own, Library };
  SimulatedNetwork(const std::string& scenarioJson, Life life);
  // Stops the library and checks that every handle it gave out came back.
  ~SimulatedNetwork();

  VRQ::Net::INetwork& net() { return *net_; }
  VRQ::Net::SimulatedService& service() { return *service_; }
  NetworkRecorder& rec() { return recorder_; }
  ManualActionQueue& queue() { return queue_; }

  // Moves the clock, then runs the callbacks that were queued.
  void advance(long long ms);
  // Writes the answer into the certificate alert the library's thread waits
  // on and wakes it, as the client's security dialog does.
  void answerAlert(int answer);
  // The same for a client-certificate request, with the selection's result.
  void answerCertificateRequest(int selectionResult);
  // Registers `user` with `password` at `proxy`, as the client fills it.
  void signIn(const std::wstring& user, const std::wstring& password, const std::string& proxy = "10.0.0.1",
              const std::wstring& domain = L"example.test");

 private:
  SimulatedNetwork(const std::string& scenarioJson, const std::wstring& scenarioFolder, bool library);
  ManualActionQueue queue_;
  NetworkRecorder recorder_;
  VRQ::Net::SimulatedService* service_;
  std::unique_ptr<VRQ::Net::INetwork> owned_;
  VRQ::Net::INetwork* net_ = nullptr;
  bool library_ = false;
};

// The scenario most tests start from: alice (password "secret") and bob at
// example.test, proxies 10.0.0.1 and 10.0.0.2, 10.0.0.9 that never answers;
// steps of 100 ms, time-outs of 5 s, DNS answers after 10 ms. `users` adds
// members to alice's entry.
std::string baseScenario(const std::string& aliceExtra = "", const std::string& topExtra = "");

// Alice signed in and registered, with the lines of her sign-in taken.
inline void signedIn(SimulatedNetwork& s) {
  s.signIn(L"alice", L"secret");
  s.advance(300);
  ASSERT_TRUE(s.service().isRegistered());
  s.rec().take();
}

}  // namespace VRQTest
