#pragma once
// The preferences window as the program makes it, with its own pages, over
// the installed theme and English texts, a temporary profile, the video
// configurator on a queue the test runs, and message boxes answered from a
// script (OK unless told) and noted. Header-only: each page's tests include
// it.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/IdleCallListener.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/ViewHost.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQTest {

// A session of the routing's with a live call or a live collaboration, as
// the preferences controller asks about them.
class LiveSession : public VRQ::Controller::ISessionListener, public VRQ::Controller::INewCollabHandler {
 public:
  LiveSession(bool call, bool collab) : collab_(collab) {
    call_.alive = call;
    VRQ::Controller::SessionListenersManager::instance().registerListener(this);
  }
  ~LiveSession() override { VRQ::Controller::SessionListenersManager::instance().unregisterListener(this); }
  VRQ::Controller::INewCallListener* getNewCallListener() override { return &call_; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return this; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return VRQ::Net::RemotePartyInfo(); }
  void stopSession(bool) override {}
  bool isCollabAlive() const override { return collab_; }
  bool hasActiveCollab() const override { return collab_; }
  bool isAppSharingCollabAlive() const override { return false; }
  bool isMultiCollabAlive() const override { return false; }
  bool isCollabPluginAlive() const override { return false; }
  void onNewCollaboration(VRQ::Net::CollaborationHandler*,
                          const VRQ::Net::INewCollabListener::CollabDetails&) override {}
  void onNewWebPush(VRQ::Net::InstantMessageHandler*, const VRQ::Net::INewCollabListener::CollabDetails&) override {}
  bool setPreemptionHandler(VRQ::Controller::IPreemptionHandler*) override { return false; }

 private:
  IdleCallListener call_;
  bool collab_;
};

class PagesFixture : public ::testing::Test {
 protected:

  PagesFixture() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    // The session routing asks the network library for its listeners.
    auto service = std::make_unique<VRQ::Net::SimulatedService>(VRQ::Net::Scenario::parse(kScenario, "prefs.json"),
                                                                VRQ::Net::SimulatedService::ManualClock);
    service_ = service.get();
    VRQ::VRQNetworkApi::init(std::move(service));
    VRQ::Net::INetwork::instance()->setCallbackQueue(&networkQueue_);
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    EXPECT_TRUE(prefs().loadPrefs(folder_.wfile("profile"), false)) << prefs().getLastError();
    prefs().enableListeners(true);
    useDefaultTheme(theme_);
    VRQ::setUIUtilsServices(&views_, &recursive_);
    VRQ::UI::registerPreferencesView(views_);
    configurator().setCallbackQueue(&configuratorQueue_);
    configurator().setSelectionDelay(std::chrono::milliseconds(0));
    configurator().load("state=128", true);
    setPackage(0xffffffffu);
    answer_ = std::make_unique<win::ScopedModalAnswer>([this](win::ModalLoop& loop) {
      if (loop.kind() != win::ModalKind::MessageBox && dialogStep_) {
        // A dialog: the test acts on it while it is up.
        const auto step = dialogStep_;
        dialogStep_ = nullptr;
        step(loop.window());
        if (!loop.hasEnded()) loop.end(-1);
        return;
      }
      boxes_.push_back(loop.description);
      int code = IDOK;
      if (!answers_.empty()) {
        code = answers_.front();
        answers_.pop_front();
      }
      loop.end(loop.kind() == win::ModalKind::MessageBox ? code : -1);
    });
  }
  ~PagesFixture() override {
    answer_.reset();
    views_.destroyAllViews();
    views_.destroyAllControllers();
    pumpUntilIdle();
    configuratorQueue_.runAll();
    VRQ::setUIUtilsServices(nullptr, nullptr);
    configurator().setCallbackQueue(nullptr);
    configurator().setConfiguringVideo(false);
    while (configurator().isVideoInProgress()) configurator().videoStopped();
    leaveDefaultTheme();
    VRQ::Net::INetwork::instance()->stop(false);
    service_->settle();
    networkQueue_.runAll();
    VRQ::VRQNetworkApi::exit();
  }

  static constexpr const char* kScenario = R"({
  "service": {"stepMs": 100, "timeoutMs": 5000, "dnsMs": 10},
  "proxies": [{"address": "10.0.0.1"}],
  "users": [{"name": "alice", "domain": "example.test", "password": "secret"},
            {"name": "bob", "domain": "example.test", "password": "hunter2"}]
})";

  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }
  static VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator& configurator() {
    return VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
  }
  static void setPackage(std::uint32_t features, int videoBandwidthLimit = 0, bool isDefault = false) {
    auto package = std::make_shared<VRQ::Data::ServicePackage>(features, true);
    package->setValue(L"VideoBandwidthLimit", std::to_wstring(videoBandwidthLimit));
    package->setValue(L"DefaultServicePackage", isDefault ? L"1" : L"0");
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  }
  static void signIn(bool in) {
    VRQ::Data::ConnectionManager::instance().setConnectionState(in ? VRQ::Data::ConnectionManager::Connected
                                                                   : VRQ::Data::ConnectionManager::Disconnected);
  }

  // Opens the window at the category and shows it.
  VRQ::UI::PreferencesWindow* open(const wchar_t* categoryKey) {
    std::wstring category = VRQ::Data::text(categoryKey);
    views_.createView(VRQ::UI::PreferencesWindow::Id::preferencesWindowID, &category, false);
    views_.showView(VRQ::UI::PreferencesWindow::Id::preferencesWindowID, 0);
    pumpUntilIdle();
    return window();
  }
  VRQ::UI::PreferencesWindow* window() const {
    return dynamic_cast<VRQ::UI::PreferencesWindow*>(
        views_.getView(VRQ::UI::PreferencesWindow::Id::preferencesWindowID));
  }
  VRQ::Controller::PreferencesController* controller() const {
    return dynamic_cast<VRQ::Controller::PreferencesController*>(
        views_.getController(VRQ::UI::PreferencesWindow::Id::preferencesWindowID));
  }
  template <class Page>
  Page* page(const wchar_t* categoryKey) const {
    VRQ::UI::PreferencesWindow* w = window();
    if (w == nullptr) return nullptr;
    auto found = w->pages().find(VRQ::Data::text(categoryKey));
    return found == w->pages().end() ? nullptr : dynamic_cast<Page*>(found->second);
  }
  // A click as the user makes it: an automatic button checks itself first.
  static void click(CWnd& button) {
    ::SendMessageW(button.m_hWnd, BM_CLICK, 0, 0);
    pumpUntilIdle();
  }
  static bool checked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }
  static bool enabled(const CWnd& control) { return control.IsWindowEnabled() != FALSE; }
  void ok() {
    window()->onOK();
    pumpUntilIdle();
  }
  void cancel() {
    window()->OnClose();
    pumpUntilIdle();
  }
  std::vector<std::wstring> takeBoxes() {
    std::vector<std::wstring> taken;
    taken.swap(boxes_);
    return taken;
  }

  ManualActionQueue networkQueue_;
  VRQ::Net::SimulatedService* service_ = nullptr;
  ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  ThemeListener theme_;
  VRQTest::ViewHost host_;
  ManualActionQueue recursive_;
  ManualActionQueue configuratorQueue_;
  VRQ::UI::ViewManager views_;
  std::deque<int> answers_;
  // What the next dialog that comes up is given to.
  std::function<void(HWND)> dialogStep_;
  std::vector<std::wstring> boxes_;
  std::unique_ptr<win::ScopedModalAnswer> answer_;
};

}  // namespace VRQTest
