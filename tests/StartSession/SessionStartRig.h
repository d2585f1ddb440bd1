/*
 * Fixture and service double for tests of the session starters. A test calls call(), which hands
 * the address to MakeSessionUtils over TestServices; each request for a box, dialog, view or
 * paired phone becomes a line in the journal, while a new call is copied and then passed on to the
 * base class. What reaches the simulated network is written down by the recorder, and placed()
 * reads the call lines back. The connection state and the preferences live in process-wide
 * singletons, so the fixture sets them before each test and puts the connection state back after
 * it.
 */
#pragma once
// Starting sessions over the simulated service: alice signed in and
// connected, the calls she places recorded at the service, and test
// services that write what the starters asked of the client as lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CallRecorder.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "support/ClientState.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/ServicePackage.h"

namespace startsessiontest {

using VRQ::FullSipAddress;
using VRQ::Controller::MakeSessionServices;
using VRQ::Controller::MakeSessionUtils;
using VRQTest::Lines;

inline VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }

// What the utilities ask of the client, written as lines.
class TestServices : public MakeSessionServices {
 public:
  // Both references are kept, not copied, so the network and the listeners manager must outlive
  // this object.
  TestServices(VRQTest::SimulatedNetwork& s, VRQ::Controller::SessionListenersManager& sessions)
      : s_(s), sessions_(sessions) {}
  // Lines stand in the order the requests came, so a test can check the sequence as well as the
  // content.
  Lines journal;
  int mode = 0;
  bool moreWindows = true;
  // The dialog's return value is independent of dialogChoice: the choice is written into the data
  // even when a test makes the dialog return a refusal.
  int dialogResult = 1;
  std::wstring dialogChoice;
  VRQ::Controller::DialingPrefixData shown;  // what the dialog was given
  std::wstring conference;
  std::wstring bridge;
  VRQTest::ManualActionQueue queue;

  VRQ::Net::INetwork& network() override { return s_.net(); }
  VRQ::Controller::SessionListenersManager& sessions() override { return sessions_; }
  VRQ::ActionQueue* mainQueue() override { return &queue; }
  int telvoxMode() override { return mode; }
  bool canOpenMoreWindows(int) override { return moreWindows; }
  void showTooManyOpenWindowsBox() override { journal.push_back("box too many windows"); }
  void infoBox(const std::wstring& text, const std::wstring& title) override {
    journal.push_back("box " + VRQ::toUtf8(title) + " " + VRQ::toUtf8(text));
  }
  // Keys come back as they are unless given a text here.
  std::map<std::wstring, std::wstring> texts{{L"DIALINGPREFIX_NONE", L"None"}};
  // A key without an entry comes back unchanged: DIALINGPREFIX_NONE gives "None", while any key
  // not in the map gives its own name, so tests can match on keys without loading a language file.
  std::wstring text(const std::wstring& key) override {
    auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
  }
  // The data is cast without a check, so this double serves only dialogs opened with a
  // DialingPrefixData. The copy into shown is taken before the choice is written; the other way
  // round it would hold the test's answer instead of what the caller offered.
  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* data) override {
    journal.push_back("dialog " + std::to_string(viewId));
    auto* choice = static_cast<VRQ::Controller::DialingPrefixData*>(data);
    shown = *choice;
    choice->selectedDialingPrefix = dialogChoice;
    return dialogResult;
  }
  void callOnPairedPhone(const std::wstring& target, int scheme) override {
    journal.push_back("paired " + VRQ::toUtf8(target) + " " + std::to_string(scheme));
  }
  std::wstring conferenceNumbers() override { return conference; }
  std::wstring bridgeNumbers() override { return bridge; }
  void activateIM(const std::wstring& contact) override { journal.push_back("im " + VRQ::toUtf8(contact)); }
  void activateCollaboration(const std::wstring& contact, int kind) override {
    journal.push_back("collab " + std::to_string(kind) + " " + VRQ::toUtf8(contact));
  }
  // Reads the same singleton the rig sets, so a test can drop the connection there and find "box
  // not connected" in the journal.
  bool verifyConnection() override {
    if (VRQ::Data::ConnectionManager::instance().getConnectionStatus()) return true;
    showNotConnectedBox();
    return false;
  }
  void showInvalidAddressBox() override { journal.push_back("box invalid address"); }
  void showNotConnectedBox() override { journal.push_back("box not connected"); }
  // The line is written before the outcome is decided, so a creation that fails still shows in the
  // journal. On success the view id itself serves as the handle, so the later show and destroy
  // lines carry the same number.
  unsigned long createView(unsigned long viewId, void*) override {
    journal.push_back("create " + std::to_string(viewId));
    return viewCreated ? viewId : kNoView;
  }
  void showView(unsigned long viewId, int state) override {
    journal.push_back("show " + std::to_string(viewId) + " " + std::to_string(state));
  }
  void destroyView(unsigned long viewId) override { journal.push_back("destroy " + std::to_string(viewId)); }
  void removeController(unsigned long viewId) override { journal.push_back("release " + std::to_string(viewId)); }
  bool viewCreated = true;
  // The copy is taken first, then the base class places the call, so a test can check both the
  // parameters and what arrived at the service.
  void newCall(const VRQ::Net::NewCallParams& params) override {
    newCalls.push_back(params);
    MakeSessionServices::newCall(params);
  }
  std::vector<VRQ::Net::NewCallParams> newCalls;

 private:
  VRQTest::SimulatedNetwork& s_;
  VRQ::Controller::SessionListenersManager& sessions_;
};

// Stands in for any controller owning the dialing-prefix dialog.
inline VRQ::Controller::IController* const kParent = reinterpret_cast<VRQ::Controller::IController*>(0x1000);

// alice signed in at example.test, connected, the calls she places
// recorded at the simulated service.
class SessionStartRig : public testing::Test {
 protected:
  SessionStartRig() {
    // The recorder must be listening before the sign-in starts, and what it wrote during the
    // sign-in is taken and dropped below, so placed() begins with the test's own calls.
    s.net().setNewCallListener(&rec);
    rec.listen = true;
    s.signIn(L"alice", L"secret");
    s.advance(300);
    rec.take();
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    client_.context.use(services);
  }
  // The connection manager outlives the fixture, so its state is reset for the next test. Calls
  // are hung up and given time to end while the recorder still listens; the listener is cleared
  // last because rec is destroyed before s, which would otherwise keep a pointer to it.
  ~SessionStartRig() override {
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
    s.net().doHangUpEveryone();
    s.advance(1000);
    s.net().setNewCallListener(nullptr);
  }
  // Returns what makePhoneCall returned, not whether a call arrived; placed() tells that.
  // Advancing by zero lets the service handle what is already due without moving its clock.
  int call(const std::wstring& address, VRQ::Controller::IController* parent = nullptr) {
    const int result = MakeSessionUtils(services).makePhoneCall(FullSipAddress(address), L"", false, false, L"", parent,
                                                                VRQ::Net::MlppResourcePriority(), false, 0);
    s.advance(0);
    return result;
  }
  // The calls that reached the service.
  Lines placed() {
    Lines got;
    for (const std::string& line : rec.take())
      if (line.rfind("call ", 0) == 0 || line.rfind("csta ", 0) == 0) got.push_back(line);
    return got;
  }

  // Dave answers the calls he gets.
  VRQTest::SimulatedNetwork s{
      VRQTest::baseScenario("", R"("calls": {"parties": [{"address": "sip:dave@example.test", "ring": 100}]},)")};
  // Declaration order matters from here on: rec and services are built from s, and services from
  // sessions too, so they come after what they refer to and are destroyed before it.
  VRQTest::CallRecorder rec{s.net()};
  VRQ::Controller::SessionListenersManager sessions;
  TestServices services{s, sessions};
  VRQTest::ClientState client_;
};

}  // namespace startsessiontest
