// A desk-phone driver library for the tests: it journals every call, and a
// test sets what it answers and makes it report, also from its own thread.
#include <string>
#include <thread>

#include "../FakeDriverControl.h"
#include "vrqnetwork/QuorbelDriver.h"

namespace {

// Holds all the state of the library. The driver object has no members, so journal and settings
// outlast the driver and can be read after its release.
FakeDriverControl control;

// Cuts each wide character down to one char, which suits the plain ASCII texts of the tests.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class FakeDriver : public VRQ::Net::IQuorbelDriver {
 public:
  void activate(int port, const std::wstring& localAddress, const std::wstring& userAddress,
                const std::wstring& terminalName) override {
    control.note("activate " + std::to_string(port) + " " + narrow(localAddress) + " " + narrow(userAddress) + " " +
                 narrow(terminalName));
    // Activation alone does not make the driver active; a test has to ask for that. Deactivation
    // clears the flag in any case.
    if (control.activateMakesActive) control.active = true;
  }
  void deactivate(bool handBack) override {
    control.note(std::string("deactivate ") + (handBack ? "1" : "0"));
    control.active = false;
  }
  void syncServicesB() override { control.note("syncB"); }
  void syncServicesC() override { control.note("syncC"); }
  bool isActive() override { return control.active; }
  void setListener(VRQ::Net::IDriverListener* listener) override {
    // Kept as a bare pointer, which fakeDriverReport() later calls from another thread.
    control.listener = listener;
    control.note("setListener");
  }
  void setPrefs(VRQ::Data::IPellinetPrefs* prefs) override { control.note(prefs != nullptr ? "setPrefs" : "setPrefs null"); }
  void onNewCall(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int callLogId) override {
    control.note("onNewCall " + std::to_string(callLogId));
  }
  void onLocalTransferInitiated(bool blind) override { control.note(std::string("transfer ") + (blind ? "1" : "0")); }
  void setClientVersion(std::wstring version) override { control.note("setClientVersion " + narrow(version)); }
  void syncServicesA() override { control.note("syncA"); }
  bool isKeepAlive() override { return control.keepAlive; }
  void setUserName(std::wstring name) override { control.note("setUserName " + narrow(name)); }
  void loadResources() override { control.note("loadResources"); }
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) FakeDriverControl* fakeDriverControl() { return &control; }

#ifndef FAKE_DRIVER_WITHOUT_FACTORY
// A build with the macro defined lacks this symbol, which gives a library that loads but offers no
// driver. The null answer leaves no line in the journal.
__attribute__((visibility("default"))) VRQ::Net::IQuorbelDriver* VRQIpcmApiGetDriver() {
  if (control.getDriverReturnsNull) return nullptr;
  control.note("VRQIpcmApiGetDriver");
  return new FakeDriver;
}
#endif

__attribute__((visibility("default"))) void VRQIpcmApiReleaseDriver(VRQ::Net::IQuorbelDriver* driver) {
  // Counted in the control block because the driver itself is gone after the next line.
  ++control.released;
  delete driver;
}

// Reports from a thread of its own: 0 is a lost connection, 1 a new one and 2 an activation result
// with the argument. Other codes, or no listener, do nothing.
__attribute__((visibility("default"))) void fakeDriverReport(int what, int argument) {
  std::thread reporter([what, argument] {
    if (control.listener == nullptr) return;
    if (what == 0) control.listener->onConnectionLost();
    if (what == 1) control.listener->onNewConnection();
    if (what == 2) control.listener->onActivateResult(argument);
  });
  // Joined here, so the listener's callback has returned before the test goes on.
  reporter.join();
}
}
