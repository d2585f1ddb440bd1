#pragma once
// The preferences window with its own pages, opened through the view
// manager over a temporary profile, the boxes and dialogs its controller
// opens recorded and answered by the test, and the sign-in state and the
// client ini set per test.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "GivenServices.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/ViewHost.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace prefspages {

using VRQ::Controller::PreferencesController;
using VRQ::Data::PreferencesManager;
using VRQ::UI::PreferencesWindow;


// Notes every box as "title: text" (keys as the pages pass them) and
// answers from the test's list (OK when it is empty).
struct Dialogs : PreferencesController::IDialogs {
  int messageBox(const std::wstring& text, const std::wstring& title, int, int) override {
    asked.push_back(title + L": " + text);
    return next();
  }
  std::pair<int, bool> messageBoxWithCheck(const std::wstring& text, const std::wstring& title, int, int,
                                           const std::wstring& checkBoxText) override {
    asked.push_back(title + L": " + text + L" [" + checkBoxText + L"]");
    return {next(), ticked};
  }
  int showModalDialog(unsigned long viewId, void* data) override {
    asked.push_back(L"dialog " + std::to_wstring(viewId));
    return onDialog ? onDialog(viewId, data) : 1;
  }
  int next() {
    if (answers.empty()) return VRQ::kAnswerOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<std::wstring> asked;
  std::deque<int> answers;
  bool ticked = false;
  std::function<int(unsigned long, void*)> onDialog;
};

class PagesTest : public ::testing::Test {
 protected:
  PagesTest() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    EXPECT_TRUE(prefs().loadPrefs(profile(), false)) << prefs().getLastError();
    prefs().enableListeners(true);
    VRQTest::useDefaultTheme(theme_);
    VRQ::setUIUtilsServices(&views_, &host_.queue);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
    VRQ::UI::ViewKind kind;
    kind.makeController = [this](const VRQ::UI::ViewCreation& creation) -> VRQ::Controller::IController* {
      controller_ = new PreferencesController(&views_, static_cast<const std::wstring*>(creation.controllerData));
      controller_->setDialogs(&dialogs_);
      controller_->setLocalAddressSource([this] { return addresses_; });
      return controller_;
    };
    kind.makeView = [this](const VRQ::UI::ViewCreation& creation) -> VRQ::UI::IManagedView* {
      return new PreferencesWindow(static_cast<PreferencesController*>(creation.controller),
                                   prefspagetest::servicesWithIni(ini_), &views_);
    };
    views_.registerViewKind(PreferencesWindow::Id::preferencesWindowID, kind);
  }
  ~PagesTest() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
    VRQ::setUIUtilsServices(nullptr, nullptr);
    VRQTest::leaveDefaultTheme();
  }

  static PreferencesManager& prefs() { return PreferencesManager::instance(); }
  std::wstring profile() const { return folder_.wfile("profile"); }
  static void signIn(bool in) {
    VRQ::Data::ConnectionManager::instance().setConnectionState(in ? VRQ::Data::ConnectionManager::Connected
                                                                   : VRQ::Data::ConnectionManager::Disconnected);
  }

  PreferencesWindow* open(const std::wstring& category = L"") {
    views_.createView(PreferencesWindow::Id::preferencesWindowID,
                      category.empty() ? nullptr : const_cast<std::wstring*>(&category), false);
    views_.showView(PreferencesWindow::Id::preferencesWindowID, 0);
    VRQTest::pumpUntilIdle();
    return window();
  }
  PreferencesWindow* window() const {
    return dynamic_cast<PreferencesWindow*>(views_.getView(PreferencesWindow::Id::preferencesWindowID));
  }
  // OK or Close; true when the window went.
  bool ok() {
    click(*window(), PreferencesWindow::Id::preferencesWindowOKButton);
    return window() == nullptr;
  }
  bool close() {
    click(*window(), PreferencesWindow::Id::preferencesWindowCancelButton);
    return window() == nullptr;
  }
  static void click(CWnd& parent, int id) {
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    VRQTest::pumpUntilIdle();
  }
  // A check box clicked by the user: it turns over, then tells its page.
  template <class Box>
  static void toggle(CWnd& page, Box& box) {
    box.setChecked(!box.isChecked());
    click(page, box.GetDlgCtrlID());
  }
  // Text typed into an edit.
  static void type(CEdit& edit, const std::wstring& text) {
    edit.SetWindowText(text.c_str());
    edit.SetModify(TRUE);
  }
  // Reads what the profile holds on disk.
  template <class F>
  void stored(F&& read) const {
    PreferencesManager disk;
    ASSERT_TRUE(disk.loadPrefs(profile(), false));
    read(disk);
    disk.close();
  }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  VRQTest::ThemeListener theme_;
  VRQTest::ViewHost host_;
  Dialogs dialogs_;
  std::vector<std::string> addresses_{"192.0.2.10"};
  PreferencesController* controller_ = nullptr;
  // The client ini the window is made with; null: the run's.
  VRQ::Data::KeswinIni* ini_ = nullptr;
  VRQ::UI::ViewManager views_;
};

}  // namespace prefspages
