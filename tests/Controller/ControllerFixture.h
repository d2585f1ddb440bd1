#pragma once
// A main controller over the simulated service on manual clocks, with views
// and a main window stand-in that write what reaches them as short lines.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/SignIn/LoginRequest.h"
#include "Controller/MainWindow/ControllerServices.h"
#include "Controller/MainWindow/MainWindowEvents.h"
#include "Controller/SignIn/ProfileSignInSettings.h"
#include "support/Lines.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/IpConnectivityManager.h"
#include "vrqmisc/KeswinIni.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Controller {
class MainWindowController;
}  // namespace Controller
namespace Data {
class UserStatusManager;
}  // namespace Data
}  // namespace VRQ

namespace VRQTest {

using VRQ::Controller::MainWindowController;

class RecordingViews : public VRQ::Controller::IControllerViews {
 public:
  // Answers the next dialog: fills the request and returns 0 (OK) or 1.
  std::function<int(int view, VRQ::Controller::LoginRequest& request)> dialog;
  int messageAnswer = 3;  // No
  std::vector<int> openViews;
  Lines lines;

  bool hasView(int viewId) override;
  int showModalDialog(int viewId, void* data) override;
  void abortModalDialogs() override { lines.push_back("abort dialogs"); }
  void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey, bool textIsKey) override;
  void infoBoxWithCheck(const std::wstring& textKey, const std::wstring& titleKey, int icon, int boxKey,
                        const std::wstring& checkKey) override;
  int messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) override;
  // Noted as messageBox's line with " over <view>".
  int messageBoxOver(int viewId, const std::wstring& textKey, const std::wstring& titleKey, int type,
                     int icon) override {
    const int answer = messageBox(textKey, titleKey, type, icon);
    lines.back() += " over " + std::to_string(viewId);
    return answer;
  }
  void closeNetworkConnectionErrorDialog() override { lines.push_back("close error box"); }
  void openLoggingOutDialog() override { lines.push_back("open sign-out view"); }
  void closeLoggingOutDialog() override { lines.push_back("close sign-out view"); }
  Lines take();

  // --- Commands, exit and the security alert ---
  // The answer to askBox and rememberedBox (2 Yes) and the check box's state.
  BoxAnswer boxAnswer{2, false};
  // The security alert's answer: true accepts.
  std::function<bool(const std::wstring& text, int count)> securityAlert;
  bool videoWindowCloses = true;
  unsigned long createView(unsigned long viewId, void* data, bool dock) override;
  void showView(unsigned long viewId, int showState) override;
  // The quick-start commands' part.
  bool connected = true;  // verifyConnection's answer
  void tellView(unsigned long viewId, void*) override { lines.push_back("tell " + std::to_string(viewId)); }
  void showMakeCallDialog(int kind) override { lines.push_back("make call " + std::to_string(kind)); }
  bool canOpenMoreSmsWindows() override { return true; }
  void showMessageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) override {
    messageBox(textKey, titleKey, type, icon);
  }
  bool verifyConnection() override { return connected; }
  void destroyView(int viewId, bool savePlacement) override;
  BoxAnswer askBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon,
                   const std::wstring& checkKey, unsigned wordWrap, bool checkedAtFirst = false) override;
  int rememberedBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon, int rememberKey,
                    const std::wstring& checkKey, unsigned wordWrap) override;
  bool askSecurityAlert(const std::wstring& alertText, const unsigned char* const* certificates, const int* sizes,
                        int count) override;
  void onExitCommence() override { lines.push_back("exit commence"); }
  void hideAllViews() override { lines.push_back("hide all"); }
  void destroyAllViews() override { lines.push_back("destroy all"); }
  void endProcessNow() override { lines.push_back("end process"); }
  bool closeVideoConfigurationWindow() override {
    lines.push_back("close video window");
    return videoWindowCloses;
  }

  // Account events: the dialogs other than the sign-in's, the emergency
  // call's disabling of the views, and the network error box.
  std::function<int(int view, void* data)> otherDialog;
  void disableAllViews(unsigned long viewIdToLeaveEnabled) override;
  void enableAllViews() override { lines.push_back("enable all views"); }
  bool errorBoxOpen = false;
  bool bringNetworkConnectionErrorBoxToFront() override {
    if (errorBoxOpen) lines.push_back("error box to front");
    return errorBoxOpen;
  }
  void showNetworkConnectionErrorBox() override { lines.push_back("show error box"); }
};

// The main window's side: joins every published list.
class RecordingWindow : public VRQ::Controller::MainWindowEvents::IUserStatusChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IUserNameChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IUserConnectedHandler,
                        public VRQ::Controller::MainWindowEvents::IReceivingCallHandler,
                        public VRQ::Controller::MainWindowEvents::IDoNotDisturbChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IVideoConfigurationChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IVoiceMailEventHandler,
                        public VRQ::Controller::MainWindowEvents::Ik700xStateChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IParkedCallEventHandler,
                        public VRQ::Controller::MainWindowEvents::IASUStateChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IProxyChangedHandler,
                        public VRQ::Controller::MainWindowEvents::IBlockCallIDEventHandler,
                        public VRQ::Controller::MainWindowEvents::IExitEventHandler,
                        public VRQ::Controller::MainWindowEvents::IDynamicAlertEventHandler,
                        public VRQ::Controller::MainWindowEvents::IGroupPickupInfoUpdatedHandler {
 public:
  Lines lines;
  bool withStatus = false;  // record onUserStatusChanged too

  void join(MainWindowController& c);
  void leave(MainWindowController& c);
  Lines take();

  void onUserStatusChanged(const VRQ::Net::PresenceStatusInfo& status) override;
  void onUserStatusAdded(const std::wstring&, const std::wstring&) override {}
  void onUserStatusRemoved(const std::wstring&) override {}
  void onUserNameChanged(const std::wstring& name) override;
  void onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) override;
  void onConvergence(bool) override {}
  void onLoginAvailable() override { lines.push_back("login available"); }
  void onReceivingCall() override { lines.push_back("receiving call"); }
  void onCallAnswerered() override { lines.push_back("call answered"); }
  void onCallMissed() override { lines.push_back("call missed"); }
  void onDoNotDisturbStateChanged(bool active, bool allowed) override;
  void onVideoConfigurationChanged(int c) override { lines.push_back("video " + std::to_string(c)); }
  void onVoiceMailEnabled(bool) override {}
  void onVoiceMailWaiting(bool w) override { lines.push_back(std::string("voice mail ") + (w ? "waiting" : "none")); }
  void onDeskPhoneStateChanged(int s) override { lines.push_back("desk phone " + std::to_string(s)); }
  void onParkedCallWaiting(bool w) override { lines.push_back(std::string("parked ") + (w ? "yes" : "no")); }
  void onASUStateChanged(int s) override { lines.push_back("asu " + std::to_string(s)); }
  void onProxyChanged() override { lines.push_back("proxy changed"); }
  void onBlockCallIDChanged(bool b) override { lines.push_back(std::string("block id ") + (b ? "on" : "off")); }
  void onExitEvent(int e) override { lines.push_back("exit " + std::to_string(e)); }
  void missedCallsDynamicAlert(int n) override { lines.push_back("missed " + std::to_string(n)); }
  void voiceMailDynamicAlert(int) override {}
  void callsParkedDynamicAlert(int) override {}
  void missedCalls() override { lines.push_back("show missed calls"); }
  void onGroupPickupInfoUpdated() override { lines.push_back("group pickup"); }
};

// The test service: alice (password "secret") and bob ("hunter2") at
// example.test; proxies 10.0.0.1 and 10.0.0.2; DNS server 10.0.0.53 with
// SRV records for example.test. `aliceExtra` adds members to alice.
std::string controllerScenario(const std::string& aliceExtra = "");

class ControllerFixture {
 public:
  // Own: the fixture's facade is its own. Library: it is the network
  // library's (VRQNetworkApi::init, INetwork::instance), as the client API's
  // side of the library needs.
  enum class NetworkLife { Own, Library };
  explicit ControllerFixture(const std::string& scenario = controllerScenario(),
                             std::shared_ptr<VRQ::Controller::AuthenticationManager> host = nullptr,
                             NetworkLife life = NetworkLife::Own);
  ~ControllerFixture();

  // Builds the controller (settings first filled by the test) and joins the window.
  MainWindowController& start();
  MainWindowController& controller() { return *controller_; }
  // Destroys the controller as it stands (no stopServices first).
  void destroyController();

  // Moves the service's clock, then runs both queues until nothing is left.
  void advance(long long ms);
  void runQueues();
  // Moves the timer clock and runs the functor a timer queued on `queue`.
  bool fireTimer(long long ms, ManualActionQueue& queue);
  // alice with her password remembered and automatic sign-in on.
  void storeAlice();
  // Builds the controller and signs alice in; what the views and the
  // window saw on the way is dropped.
  MainWindowController& startSignedIn();
  // Saves the profile and reads it back into fresh preferences, as the next
  // run of the client would (before start()).
  void reloadProfile();
  // Reads the profile back as another part of the client stored it (what
  // this fixture holds unsaved is dropped).
  void reloadProfileFromDisk();
  // The profile's preferences and the client ini under the controller.
  VRQ::Data::PreferencesManager& prefs() { return *prefs_; }
  VRQ::Controller::ProfileSignInSettings& settings() { return *settings_; }
  // The client ini, from text ("[SIP]\nProxyAddress=10.0.0.1").
  void setIni(const std::string& text) { ini.readKeswinIniText(text); }
  // The profile's data folder.
  std::wstring profileFolder() const;
  // Moves the active server entry's address or domain.
  void setActiveEntry(const std::wstring& address, const std::wstring& domain);
  // A sign-in through the dialog with these answers.
  void answerDialog(const std::wstring& user, const std::wstring& password, bool remember, bool autoSignIn = false);

  ManualTimerClock clock;
  ManualActionQueue mainQueue;
  ManualActionQueue recursiveQueue;
  VRQ::Net::SimulatedService* service = nullptr;
  std::unique_ptr<VRQ::Net::INetwork> net;
  RecordingViews views;
  ScopedQuenbyHome home;
  VRQ::Data::KeswinIni ini;
  // The machine's interfaces as the controller's connectivity manager sees them.
  std::vector<VRQ::IpConnectivityManager::Interface> interfaces;
  RecordingWindow window;
  std::shared_ptr<VRQ::Controller::AuthenticationManager> host;
  double jitter = 0.0;
  // Session routing's answers, the shutdown mutex and the update engine's
  // executor the controller is built with (set before start()).
  VRQ::Controller::ControllerServices extras;
  // The own presence, over the fixture's profile.
  std::unique_ptr<VRQ::Data::UserStatusManager> userStatus;

 private:
  std::unique_ptr<VRQ::Data::PreferencesManager> prefs_;
  std::unique_ptr<VRQ::Controller::ProfileSignInSettings> settings_;
  std::unique_ptr<MainWindowController> controller_;
  NetworkLife life_;
};

}  // namespace VRQTest
