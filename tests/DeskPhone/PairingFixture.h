#pragma once
// The pairing over the test driver library, a standalone desk-phone
// preference group, boxes and listeners that write what reaches them, the
// UI queue under the test's hand and the manual clock.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/Devices/PellinetInterface.h"
#include "FakeDriverControl.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {

class PairingFixture : public ::testing::Test,
                       public VRQ::Controller::PellinetInterface::IViews,
                       public VRQ::Controller::IPhoneStatusListener {
 public:
  using Pairing = VRQ::Controller::PellinetInterface;

  static std::wstring folder(const char* variant) {
    const std::string path = std::string(QUENBY_DESKPHONE_PLUGINS) + "/" + variant;
    return std::wstring(path.begin(), path.end());
  }

  PairingFixture() {
    library_ = dlopen((std::string(QUENBY_DESKPHONE_PLUGINS) + "/complete/libVRQIpcm.so").c_str(), RTLD_NOW);
    control = reinterpret_cast<FakeDriverControlFn>(dlsym(library_, "fakeDriverControl"))();
    report_ = reinterpret_cast<FakeDriverReportFn>(dlsym(library_, "fakeDriverReport"));
    control->take();
    control->active = false;
    control->activateMakesActive = true;
    control->keepAlive = false;
    control->getDriverReturnsNull = false;
    control->released = 0;
    control->listener = nullptr;
    prefs.setUsePhone(true);
    prefs.setPhoneType(1);
    prefs.setPort(5060);
    prefs.setMACAddress(L"00:11:22:33:44:55");
    prefs.setNetworkControlsPhone(true);
  }
  ~PairingFixture() override {
    if (pairing) {
      pairing->phoneStatusListeners_.remove(this);
      control->active = false;
      pairing.reset();
    }
    queue.runAll();
    dlclose(library_);
  }

  Pairing::Environment environment(const std::wstring& pluginFolder) {
    Pairing::Environment env;
    env.prefs = &prefs;
    env.views = this;
    env.queue = &queue;
    env.pluginFolder = pluginFolder;
    env.enabledFeatures = [this] { return features; };
    env.userName = [] { return std::wstring(L"alice"); };
    env.localAddress = [] { return std::wstring(L"10.0.0.7"); };
    env.domain = [] { return std::wstring(L"example.com"); };
    env.clientVersion = [] { return std::wstring(L"7.1.2"); };
    env.text = [](const char* key) {
      const std::string k = key;
      if (k == "K700X_SOCKETERROR") return std::wstring(L"Error opening port");
      if (k == "CALLVIEW_TRANSFERINGYOU_MSG")
        return std::wstring(L"%s transfering you to %s. Accept? (active call will be placed on hold)");
      return std::wstring(k.begin(), k.end());
    };
    env.converged = [this] { return converged; };
    env.hasActiveOrHeldCall = [this] { return callUp; };
    env.callForwardOff = [this] { control->note("forward off"); };
    env.registerCallEventListener = [this](VRQ::Net::CallHandler*, VRQ::Net::ICallEventListener*) {
      control->note("registerCallEventListener");
    };
    env.switchController = [this](int port, const std::string& mac, VRQ::Net::ISwitchControllerHandler*) {
      control->note("switch " + std::to_string(port) + " " + mac);
    };
    env.completeTransfer = [this](VRQ::Net::CallHandler* call, bool accept, unsigned id,
                                  const VRQ::Net::MlppResourcePriority& priority) {
      completed.push_back({call, accept, id, priority.getValue()});
    };
    env.addRef = [this](VRQ::Net::CallHandler*) { ++references; };
    env.release = [this](VRQ::Net::CallHandler*) { --references; };
    env.advancedLog = [this](const std::string& line) { advancedLog.push_back(line); };
    env.routeCalls = [this](VRQ::Controller::INewCallListener* listener) { routedTo = listener; };
    return env;
  }

  void make(const std::wstring& pluginFolder = folder("complete")) {
    pairing = std::make_unique<Pairing>(environment(pluginFolder));
    pairing->phoneStatusListeners_.add(this);
  }
  // Activates and connects: the driver is active, state 3.
  void connect() {
    pairing->activate(1);
    pairing->onNewConnection();
    control->take();
    boxes.clear();
  }
  void reportFromDriverThread(int what, int argument = 0) { report_(what, argument); }

  // Boxes and listeners.
  void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) override {
    boxes.push_back(std::string(text.begin(), text.end()) + " | " + std::string(titleKey.begin(), titleKey.end()) +
                    " | " + std::to_string(icon) + " " + std::to_string(boxKey));
  }
  void closeMessageBoxByCaption(const std::wstring& titleKey) override {
    boxes.push_back("close " + std::string(titleKey.begin(), titleKey.end()));
  }
  int askYesNo(const std::wstring& text, const std::wstring&) override {
    questions.push_back(text);
    return nextAnswer();
  }
  void showPreferencesPage(const std::wstring& page) override {
    boxes.push_back("preferences " + std::string(page.begin(), page.end()));
  }
  void onPhoneStateChanged(int state) override { control->note("state " + std::to_string(state)); }
  void onPhoneConnectionLost() override { control->note("lost"); }

  struct Completed {
    VRQ::Net::CallHandler* call;
    bool accepted;
    unsigned id;
    int priority;
  };

  FakeDriverControl* control = nullptr;
  VRQ::Data::k700xPrefs prefs;
  ManualTimerClock clock;
  ManualActionQueue queue;
  unsigned features = VRQ::Data::ServicePackage::DeskPhone;
  bool converged = false;
  bool callUp = false;
  std::vector<std::string> boxes;
  std::vector<std::string> advancedLog;
  std::vector<std::wstring> questions;
  std::vector<Completed> completed;
  int references = 0;
  // Where the session routing sends new calls (null: nowhere, so it takes
  // no reference for the pairing).
  VRQ::Controller::INewCallListener* routedTo = nullptr;
  std::unique_ptr<Pairing> pairing;

 private:
  void* library_ = nullptr;
  FakeDriverReportFn report_ = nullptr;

 public:
  // The box's answers, in order; 3 (No) once they run out.
  void answer(std::vector<int> values) { answerQueue_ = std::move(values); }
  int nextAnswer() {
    if (answerQueue_.empty()) return 3;
    const int value = answerQueue_.front();
    answerQueue_.erase(answerQueue_.begin());
    return value;
  }

 private:
  std::vector<int> answerQueue_;
};

}  // namespace VRQTest
