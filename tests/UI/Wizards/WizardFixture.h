#pragma once
// The wizards run modally through the view manager over a temporary
// profile, the installed default theme and the English texts; each step
// acts on the dialog while it is up. Message boxes are answered with OK and
// their texts kept.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Wizards/ConfigWizardController.h"
#include "Controls/WindowText.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/Wizards/ConfigWizardDialog.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedModals.h"
#include "support/ThemedViewsTest.h"
#include "support/ViewHost.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include <voiceengine/SoundDeviceTable.h>

#include "vrqnetwork/MediaManager.h"
#include "vrqnetwork/VideoDLL.h"

namespace wizardtest {

using VRQ::Controller::ConfigWizardController;
using VRQ::Data::PreferencesManager;
using VRQ::UI::ConfigWizardDialog;


struct Opener : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

inline ConfigWizardDialog* dialogOf(HWND hwnd) {
  return dynamic_cast<ConfigWizardDialog*>(CWnd::FromHandlePermanent(hwnd));
}

inline void click(CWnd& button) { ::SendMessageW(button.m_hWnd, BM_CLICK, 0, 0); }

inline std::wstring textOf(const CWnd& window) { return VRQ::UI::windowTextOf(window); }

inline void type(CWnd& edit, const std::wstring& text) { edit.SetWindowText(text.c_str()); }

class WizardTest : public VRQTest::ThemedViewsTest {
 protected:
  WizardTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    // A child of a whole-or-nothing test works on its parent's profile.
    const char* child = std::getenv("QUENBY_WIZARD_TEST_PROFILE");
    EXPECT_TRUE(prefs().loadPrefs(child != nullptr ? VRQ::fromUtf8(child) : folder_.wfile("profile"), false))
        << prefs().getLastError();
    configurator().setCallbackQueue(nullptr);
    configurator().setSelectionDelay(std::chrono::milliseconds(0));
    configurator().setCameraConnected(true);
    VRQ::Net::Media::MediaManager::instance().useManualClock(true);
    openViews();
    VRQ::UI::registerConfigWizardViews(*views_, [this] {
      auto* controller = new ConfigWizardController;
      controller->setActiveCallSource([this] { return callUp_; });
      controller->setLocalAddressSource([this] { return addresses_; });
      controller->setTimerQueue(&host_.queue);
      controller_ = controller;
      return controller;
    });
    answer_.reset(new VRQTest::ScriptedModals(steps_, &boxes_));
  }
  ~WizardTest() override {
    answer_.reset();
    closeViews();
    VRQ::Net::Media::MediaManager::instance().stopAudioConfiguration();
  }

  static PreferencesManager& prefs() { return PreferencesManager::instance(); }
  static VRQ::Data::UserPrefs& user() { return prefs().getUserPrefs(); }
  static VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator& configurator() {
    return VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
  }

  // A profile the wizard can walk through as it stands.
  static void giveAccount() {
    user().setUserName(L"ann");
    VRQ::Data::NetworkConfig server;
    server.proxyAddress = L"proxy.demo.test";
    server.domain = L"demo.test";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
  }

  static void ini(const std::string& lines) { VRQ::Data::KeswinIni::instance().readKeswinIniText(lines); }

  // Runs the wizard of `viewId`, `step` acting on it while it is up.
  int run(int viewId, const std::function<void(ConfigWizardDialog&)>& step) {
    steps_.assign(1, [step](HWND hwnd) {
      ConfigWizardDialog* dialog = dialogOf(hwnd);
      ASSERT_NE(nullptr, dialog);
      step(*dialog);
    });
    return views_->showModalDialog(viewId, &opener_, nullptr);
  }

  // Next until the last page (or a page that refuses).
  static void nextToTheEnd(ConfigWizardDialog& dialog) {
    for (size_t i = 0; i < dialog.pages().size(); ++i) click(dialog.nextButton_);
  }

  static std::string profile(const VRQTest::ScratchFolder& folder) { return folder.file("profile"); }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  Opener opener_;
  std::deque<std::function<void(HWND)>> steps_;
  std::vector<std::wstring> boxes_;
  std::unique_ptr<VRQTest::ScriptedModals> answer_;
  // What the wizard's controller sees of calls and of the machine.
  bool callUp_ = false;
  std::vector<std::string> addresses_{"192.0.2.10", "198.51.100.7"};
  ConfigWizardController* controller_ = nullptr;
};

}  // namespace wizardtest
