// The call dock's controller: its feature checks, the call commands it sends
// to a call panel, the sessions it starts and the context menus it builds.

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandTreeText.h"
#include "ControllerFixture.h"
#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallDockController.h"
#include "RecordingServices.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "Misc/ResourcesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/Command.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::CallDockController;
using VRQ::Data::ServicePackage;
using VRQ::samples::Lines;
using VRQ::samples::RecordingServices;
using VRQ::samples::render;

constexpr std::uint32_t kAllFeatures = 0xFFFFFFFFu;

// A call panel's window: it notes the commands it receives.
class CallPanelWindow {
 public:
  CallPanelWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CallPanelWindow::proc;
    wc.lpszClassName = L"CallDockTestPanel";
    ::RegisterClassW(&wc);
    window_ = ::CreateWindowExW(0, L"CallDockTestPanel", L"panel", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    panels()[window_] = this;
  }
  ~CallPanelWindow() {
    panels().erase(window_);
    ::DestroyWindow(window_);
  }
  HWND hwnd() const { return window_; }
  std::vector<int> commands;

 private:
  static std::map<HWND, CallPanelWindow*>& panels() {
    static std::map<HWND, CallPanelWindow*> all;
    return all;
  }
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = panels().find(window);
    if (message == WM_COMMAND && it != panels().end())
      it->second->commands.push_back(static_cast<int>(wParam) + (lParam != 0 ? 100000 : 0));
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
};

// A call in the state a test gives it.
class CallInState : public VRQ::Controller::CallController {
 public:
  CallInState(int status, bool incoming, bool pickup, bool muted) : CallController(nullptr, nullptr) {
    callStatus_ = status;
    callInfo_.incoming = incoming;
    callInfo_.pickupCall = pickup;
    audioMuted_ = muted;
  }
};

// The dock opens its windows without data of their own.
class DockServices : public RecordingServices {
 public:
  unsigned long createView(unsigned long viewId, void*) override {
    lines.push_back("create " + std::to_string(viewId));
    return nextView++;
  }
};

struct DockView : CallDockController::ICallDockView {
  Lines lines;
  void onNewCall() override { lines.push_back("new call"); }
  void refreshControls() override { lines.push_back("refresh"); }
  void refreshControlsAvailability() override { lines.push_back("availability"); }
  void onContactsUpdated(const std::vector<VRQ::Data::Directory::ContactList>&) override { lines.push_back("contacts"); }
  void onGroupPickupCallInfoUpdated() override { lines.push_back("group pickup"); }
  void onDirectedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>&, const std::wstring&) override {
    lines.push_back("directed");
  }
  void onTargetedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>&, const std::wstring&) override {
    lines.push_back("targeted");
  }
};

class CallDockControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    client_.context.use(services);
  }
  static std::shared_ptr<ServicePackage> setPackage(std::uint32_t features,
                                                    std::vector<std::pair<std::wstring, std::wstring>> values = {},
                                                    bool mlpp = false) {
    auto package = std::make_shared<ServicePackage>(features, true);
    for (const auto& v : values) package->setValue(v.first, v.second);
    package->setMLPPEnabled(mlpp);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
    return package;
  }
  // A signed-out client's: none.
  static void setNoPackage() { VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr); }
  std::string allowed() {
    struct Check {
      const char* name;
      bool (CallDockController::*check)();
    } checks[] = {
        {"im", &CallDockController::instantMessageAllowed},
        {"chat", &CallDockController::chatSessionAllowed},
        {"file", &CallDockController::sendFileAllowed},
        {"whiteboard", &CallDockController::shareWhiteboardAllowed},
        {"clipboard", &CallDockController::sendClipBoardAllowed},
        {"webpage", &CallDockController::sendWebPageAllowed},
        {"meetme", &CallDockController::launchMeetMeAllowed},
        {"sms", &CallDockController::smsAllowed},
        {"phone", &CallDockController::softPhoneAllowed},
        {"pickup", &CallDockController::callPickupAllowed},
        {"group", &CallDockController::groupCallPickupAllowed},
        {"directed", &CallDockController::directedCallPickupAllowed},
        {"targeted", &CallDockController::targetedCallPickupAllowed},
        {"retrieve", &CallDockController::retrieveWithIdAllowed},
        {"video", &CallDockController::videoAllowed},
    };
    std::string out;
    for (const Check& c : checks)
      if ((controller.*c.check)()) out += std::string(out.empty() ? "" : " ") + c.name;
    return out;
  }

  DockServices services;
  // Before the controller, which asks its services of this context.
  VRQTest::ClientState client_;
  CallDockController controller{VRQ::Controller::ClientData::ofRun(), client_.context};
};

TEST_F(CallDockControllerTest, FeatureChecksReadFeaturesPackageAndModeAtEveryCall) {
  using V = std::vector<std::pair<std::wstring, std::wstring>>;
  // The pickup kinds under the names provisioning gives them.
  const V pickupAndVideo{{L"GroupPickup", L"1"},
                         {L"DirectedPickup", L"1"},
                         {L"TargetedPickup", L"1"},
                         {L"VideoCodecs", L"H264"}};
  struct Case {
    const char* what;
    bool package;
    std::uint32_t features;
    V values;
    int telvoxMode;
    std::string expected;
  } cases[] = {
      {"no package yet", false, 0, {}, 0, ""},
      {"everything", true, kAllFeatures, pickupAndVideo, 0,
       "im chat file whiteboard clipboard webpage meetme sms phone pickup group directed targeted retrieve video"},
      {"features one by one", true, ServicePackage::InstantMessaging | ServicePackage::Sms, {}, 0, "im sms"},
      {"sharing bits", true, ServicePackage::TransferClipboard | ServicePackage::SendWebPage, {}, 0,
       "clipboard webpage"},
      {"park without voice", true, ServicePackage::CallPark, {}, 0, ""},
      {"park with voice", true, ServicePackage::CallPark | ServicePackage::Calls, {}, 0, "phone retrieve"},
      {"general parking off (1)", true, ServicePackage::CallPark | ServicePackage::Calls,
       {{L"ParkService", L"1"}}, 0, "phone"},
      {"general parking off (4)", true, ServicePackage::CallPark | ServicePackage::Calls,
       {{L"ParkService", L"4"}}, 0, "phone"},
      {"general parking on (2)", true, ServicePackage::CallPark | ServicePackage::Calls,
       {{L"ParkService", L"2"}}, 0, "phone retrieve"},
      {"Telvox mode 2", true, ServicePackage::CallPark | ServicePackage::Calls, {{L"VideoCodecs", L"H264"}}, 2,
       "phone"},
      {"Telvox mode 3", true, ServicePackage::CallPark | ServicePackage::Calls, {{L"VideoCodecs", L"H264"}}, 3,
       "phone retrieve"},
      {"video without voice", true, 0, {{L"VideoCodecs", L"H264"}}, 0, ""},
      {"pickup flags without the pickup service", true, 0, pickupAndVideo, 0, "group directed targeted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.package) {
      setPackage(c.features, c.values);
    } else {
      setNoPackage();
    }
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(c.telvoxMode);
    EXPECT_EQ(c.expected, allowed());
  }
}

// Each check against the bit the service grants its feature with, one bit
// at a time over the whole word: a bit grants its own check and no other.
TEST_F(CallDockControllerTest, EachFeatureCheckFollowsItsOwnBit) {
  const struct {
    int bit;
    const char* allows;
  } grants[] = {
      {2, "chat"},    {5, "im"},      {6, "file"}, {7, "whiteboard"}, {8, "clipboard"},
      {9, "webpage"}, {20, "meetme"}, {21, "sms"}, {22, "pickup"},    {23, "phone"},
  };
  for (int bit = 0; bit < 32; ++bit) {
    SCOPED_TRACE("bit " + std::to_string(bit));
    std::string expected;
    for (const auto& g : grants)
      if (g.bit == bit) expected = g.allows;
    setPackage(std::uint32_t{1} << bit);
    EXPECT_EQ(expected, allowed());
  }
}

TEST_F(CallDockControllerTest, CallCommandsAreTheCallPanelsOwnButtonCommands) {
  struct Case {
    void (*send)(CallDockController&, HWND);
    int command;
  } cases[] = {
      {[](CallDockController& c, HWND w) { c.onAnswerCommand(w); }, 5177},
      {[](CallDockController& c, HWND w) { c.onIgnoreCommand(w); }, 5179},
      {[](CallDockController& c, HWND w) { c.onDeclineCommand(w, false); }, 5182},
      {[](CallDockController& c, HWND w) { c.onDeclineCommand(w, true); }, 5183},
      {[](CallDockController& c, HWND w) { c.onRedirectCommand(w); }, 5186},
      {[](CallDockController& c, HWND w) { c.onToggleHold(w); }, 5164},
      {[](CallDockController& c, HWND w) { c.onMuteCommand(w); }, 5167},
      {[](CallDockController& c, HWND w) { c.onAudioCommand(w); }, 5188},
      {[](CallDockController& c, HWND w) { c.onParkCallCommand(w); }, 5171},
      {[](CallDockController& c, HWND w) { c.onAnswerPickupCommand(w); }, 5242},
      {[](CallDockController& c, HWND w) { c.onIgnorePickupcallCommand(w); }, 5243},
  };
  CallPanelWindow panel;
  for (const Case& c : cases) {
    panel.commands.clear();
    c.send(controller, panel.hwnd());
    // Sent, not posted: the panel has acted when the command returns.
    EXPECT_EQ(std::vector<int>{c.command}, panel.commands);
    c.send(controller, nullptr);
  }
}

TEST_F(CallDockControllerTest, EverySessionStartTestsItsOwnFeatureAgain) {
  struct Case {
    const char* what;
    std::uint32_t feature;
    void (*start)(CallDockController&);
    Lines expected;
  } cases[] = {
      {"im", ServicePackage::InstantMessaging, [](CallDockController& c) { c.makeInstantMessage(L"sip:ann@x"); },
       {"im sip:ann@x"}},
      {"file", ServicePackage::SendFile, [](CallDockController& c) { c.transferFile(L"sip:ann@x"); },
       {"file sip:ann@x"}},
      {"whiteboard", ServicePackage::ShareWhiteboard, [](CallDockController& c) { c.shareWhiteBoard(L"sip:ann@x"); },
       {"whiteboard sip:ann@x"}},
      {"clipboard", ServicePackage::TransferClipboard, [](CallDockController& c) { c.sendClipboard(L"sip:ann@x"); },
       {"clipboard sip:ann@x"}},
      {"web page", ServicePackage::SendWebPage, [](CallDockController& c) { c.sendWebPage(L"sip:ann@x"); },
       {"web page sip:ann@x"}},
      {"broadcast", ServicePackage::InstantMessaging, [](CallDockController& c) { c.broadcastIM(); },
       {"create 5805", "show 15000 0"}},
      {"chat", ServicePackage::Chat, [](CallDockController& c) { c.chatSession(); }, {"create 6233", "show 15000 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPackage(kAllFeatures & ~c.feature);
    services.nextView = 15000;
    c.start(controller);
    EXPECT_EQ(Lines{}, services.take());
    setPackage(c.feature);
    c.start(controller);
    EXPECT_EQ(c.expected, services.take());
  }
}

TEST_F(CallDockControllerTest, ChatIsRefusedToAnAnonymousUser) {
  setPackage(ServicePackage::Chat, {{L"Privacy", L"1"}});
  controller.chatSession();
  EXPECT_EQ(Lines{"box CHAT_ANONYMOUS_ERROR_TITLE CHAT_ANONYMOUS_ERROR 0/3"}, services.take());
}

TEST_F(CallDockControllerTest, SmsNeedsASenderAndRoomForAnotherWindow) {
  setPackage(ServicePackage::Sms);
  VRQ::Data::SmsPrefs& sms = VRQ::Data::PreferencesManager::instance().getSmsPrefs();
  sms.setSenderDns({});
  controller.sendSMS();
  EXPECT_EQ(Lines{"box SMS_WINDOW_TITLE PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG 0/0"}, services.take());
  sms.setSenderDns({{L"+15550100", L"Mobile"}});
  services.smsWindowsLeft = false;
  controller.sendSMS();
  EXPECT_EQ(Lines{"box SMS_WINDOW_TITLE SMS_WINDOW_TOOMANYOPENWINDOWS_TEXT 0/0"}, services.take());
  services.smsWindowsLeft = true;
  services.nextView = 70001;
  controller.sendSMS();
  EXPECT_EQ((Lines{"create 5806", "show 70001 0"}), services.take());
  setPackage(0);
  controller.sendSMS();
  EXPECT_EQ(Lines{}, services.take());
}

TEST_F(CallDockControllerTest, AParkedCallIsRetrievedByItsIdAtTheService) {
  VRQTest::ControllerFixture f;
  f.start();
  controller.setNetwork(f.net.get());
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  setPackage(ServicePackage::CallPark | ServicePackage::Calls);
  services.dialogAnswer = [] { return 1; };
  controller.displayParkedCallDialog();
  EXPECT_EQ(Lines{"dialog 6122 "}, services.take());
  EXPECT_EQ(0, f.net->values().callRetrievals) << "cancelled: nothing retrieved";

  struct Case {
    VRQ::Data::ConnectionSpeed::Enum speed;
    int quality;
  } cases[] = {{VRQ::Data::ConnectionSpeed::Low, 1},
               {VRQ::Data::ConnectionSpeed::Medium, 1},
               {VRQ::Data::ConnectionSpeed::High, 0}};
  prefs.getUserSettings().setCallerIdBlocking(true);
  prefs.getVideoPrefs().setAutoTransmit(true);
  int retrievals = 0;
  for (const Case& c : cases) {
    prefs.getConnectionPrefs().setConnectionSpeed(c.speed);
    controller.retrieveParkedCallWithId(L"*68 1234");
    const auto values = f.net->values();
    EXPECT_EQ(++retrievals, values.callRetrievals);
    EXPECT_EQ(L"*68 1234", values.retrievedCallToken);
    EXPECT_EQ(c.quality, values.retrievedCallParams.quality);
    EXPECT_TRUE(values.retrievedCallParams.callerIdBlocked);
    EXPECT_TRUE(values.retrievedCallParams.video);
  }
  // An empty id goes to the service as typed.
  controller.retrieveParkedCallWithId(L"");
  EXPECT_EQ(L"", f.net->values().retrievedCallToken);
  // Without the park service nothing is asked.
  setPackage(ServicePackage::Calls);
  controller.displayParkedCallDialog();
  controller.retrieveParkedCallWithId(L"*68 99");
  EXPECT_EQ(Lines{}, services.take());
  EXPECT_EQ(retrievals + 1, f.net->values().callRetrievals);
}

TEST_F(CallDockControllerTest, TheNewCallRequestReachesTheDockAndKeepsTheConferenceFlag) {
  DockView view;
  controller.startNewCall(true);
  EXPECT_TRUE(controller.isNewCallForConference()) << "kept without a dock";
  controller.view_ = &view;
  controller.startNewCall(false);
  EXPECT_FALSE(controller.isNewCallForConference());
  EXPECT_EQ(Lines{"new call"}, view.lines);
  controller.view_ = nullptr;
}

TEST_F(CallDockControllerTest, ACallRowsMenuFollowsTheCallsState) {
  struct Case {
    const char* what;
    int status;
    bool incoming;
    bool pickup;
    bool muted;
    bool package;
    bool mlpp;
    Lines expected;
  } cases[] = {
      {"incoming with MLPP", 3, true, false, false, true, true,
       {"0 Answer", "1 Decline", "  2 Decline...", "  3 Decline with reason", "4 Ignore"}},
      {"incoming without a package", 3, true, false, false, false, false,
       {"0 Answer", "1 Decline", "  2 Decline...", "  3 Decline with reason", "4 Redirect", "5 Ignore"}},
      {"incoming, package without MLPP", 3, true, false, false, true, false,
       {"0 Answer", "1 Decline", "  2 Decline...", "  3 Decline with reason", "4 Redirect", "5 Ignore"}},
      {"connected", 6, true, false, false, true, false, {"0 Hold", "1 Mute", "2 Audio", "3 Park call"}},
      {"connected, muted, no package", 6, false, false, true, false, false, {"0 Hold", "1 Unmute", "2 Audio"}},
      {"held", 8, false, false, false, true, false, {"0 Unhold", "1 Mute", "2 Audio", "3 Park call"}},
      {"parked", 13, false, false, false, true, false, {"0 Unhold", "1 Mute", "2 Audio", "3 Park call"}},
      {"outgoing failed", 18, false, false, false, true, false, {}},
      {"outgoing alerting", 3, false, false, false, true, false, {}},
      {"ended", 10, false, false, false, true, false, {}},
      {"pickup, even while it rings", 3, true, true, false, true, false, {"0 Pick up", "1 Ignore"}},
  };
  CallPanelWindow panel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.package) {
      setPackage(ServicePackage::CallPark, {}, c.mlpp);
    } else {
      setNoPackage();
    }
    CallInState call(c.status, c.incoming, c.pickup, c.muted);
    EXPECT_EQ(c.expected, render(controller.getCallCommands(panel.hwnd(), &call)));
  }
  EXPECT_EQ(Lines{}, render(controller.getCallCommands(nullptr, nullptr)));
}

TEST_F(CallDockControllerTest, AMenuEntryRunsItsCommandOnTheCallPanel) {
  CallPanelWindow panel;
  CallInState call(3, true, false, false);
  const VRQ::CommandNode menu = controller.getCallCommands(panel.hwnd(), &call);
  VRQ::samples::find(menu, {1, 3}).action();
  VRQ::samples::find(menu, {0}).action();
  EXPECT_EQ((std::vector<int>{5183, 5177}), panel.commands);
}

TEST_F(CallDockControllerTest, TheMoreMenuListsWhatIsAllowedInOrder) {
  struct Case {
    const char* what;
    std::uint32_t features;
    std::wstring address;
    bool conference;
    Lines expected;
  } cases[] = {
      {"everything", kAllFeatures, L"sip:ann@x", false,
       {"0 Broadcast instant message", "1 Send SMS", "2 Chat session", "3 Retrieve call with ID",
        "4 Transfer Clipboard...", "5 Send Web Page...", "6 Share Whiteboard...", "7 Meet-me conference"}},
      {"no address", kAllFeatures, L"", false,
       {"0 Broadcast instant message", "1 Send SMS", "2 Chat session", "3 Retrieve call with ID",
        "4 Meet-me conference"}},
      {"conference", ServicePackage::Sharing | ServicePackage::MeetMe, L"sip:ann@x", true, {"0 Meet-me conference"}},
      {"nothing", 0, L"sip:ann@x", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPackage(c.features);
    EXPECT_EQ(c.expected, render(controller.getMoreCommands(c.address, c.conference)));
  }
}

TEST_F(CallDockControllerTest, AMoreEntryChosenAfterItsFeatureWentDoesNothing) {
  setPackage(ServicePackage::Sharing);
  const VRQ::CommandNode menu = controller.getMoreCommands(L"sip:ann@x", false);
  setPackage(0);
  for (const VRQ::CommandNode& entry : menu.children) entry.action();
  EXPECT_EQ(Lines{}, services.take());
}

}  // namespace
