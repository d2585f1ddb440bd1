#pragma once
// A modal dialog of the preferences run through the view manager, as the
// preferences controller runs it, over a temporary profile: the test acts
// on the dialog while it is up, and every message box is noted (its text)
// and answered OK.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Skin/SkinManager.h"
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
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace prefsdialogs {


struct Opener : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

class ModalDialogTest : public VRQTest::ThemedViewsTest {
 protected:
  // `registerView` makes the dialog's view kind known.
  explicit ModalDialogTest(const std::function<void(VRQ::UI::ViewManager&)>& registerView) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    EXPECT_TRUE(prefs().loadPrefs(folder_.wfile("profile"), false));
    openViews();
    registerView(*views_);
    answer_.reset(new VRQTest::ScriptedModals(steps_, &boxes_));
  }
  ~ModalDialogTest() override {
    answer_.reset();
    closeViews();
  }

  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }

  // Runs view `viewId` over `data`, `step` acting on the dialog while it is
  // up; the dialog's end code.
  template <class Dialog>
  int runDialog(unsigned long viewId, void* data, const std::function<void(Dialog&)>& step) {
    steps_.assign(1, [step](HWND hwnd) {
      auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hwnd));
      ASSERT_NE(nullptr, dialog);
      step(*dialog);
    });
    return views_->showModalDialog(viewId, &opener_, data);
  }
  static void click(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  Opener opener_;
  std::deque<std::function<void(HWND)>> steps_;
  std::vector<std::wstring> boxes_;
  std::unique_ptr<VRQTest::ScriptedModals> answer_;
};

}  // namespace prefsdialogs
