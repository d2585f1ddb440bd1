/*
 * Signs in to the simulated demo service from end to end, starting at the login command and
 * finishing at the registration. The controller asks for a dialog through a hook, the hook opens
 * it modally in the view manager, and a modal answer plays the person inside that loop. Once the
 * dialog has closed, the test advances the fixture and reads the outcome from the service, the
 * controller and the recorded window lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <win/testing.h>

#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "ControllerFixture.h"
#include "LoginFixture.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/Login/LoginViews.h"
#include "SignInLoginSettings.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/ViewHost.h"

namespace VRQTest {
namespace {

using VRQ::Controller::LoginRequest;

std::string installedDemoScenario() {
  // The whole file is read unparsed; if it cannot be opened the result is an empty string.
  std::ifstream in(VRQ::toUtf8(VRQ::getInstallationPath() + L"/scenarios/demo.json"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// The parent controller of the dialogs, as the main window's would be.
struct ParentController : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

// The whole road from the Login command to the registration with the demo
// service of the installed scenario: the controller's dialogs go through the
// view manager with the sign-in views registered, and a person types in them.
struct DemoSignInTest : ::testing::Test {
  LoginFixture ui;
  // Members are built in the order they stand, so this must come before loginSettings, which takes
  // its settings and network and asks its service whether it is registered.
  ControllerFixture f{installedDemoScenario()};
  VRQ::Controller::SignInLoginSettings loginSettings{f.settings(), f.net.get(), [this] {
                                                        return f.service->isRegistered();
                                                      }};
  VRQTest::ViewHost host;
  VRQ::UI::ViewManager viewManager{&host, VRQ::Skin::SkinManager::instance()};
  ParentController parent;

  DemoSignInTest() {
    f.setActiveEntry(L"127.0.0.1", L"demo.quenby.test");
    VRQ::UI::registerLoginViews(viewManager, loginSettings);
    // The address of the request travels as the view's data, so the answers the dialog writes land
    // in the controller's own request.
    f.views.dialog = [this](int viewId, LoginRequest& request) {
      return viewManager.showModalDialog(static_cast<unsigned long>(viewId), &parent, &request);
    };
  }
};

VRQ::UI::LoginDialog* runningDialog(win::ModalLoop& loop) {
  // FromHandlePermanent finds just the windows that have a lasting C++ object and makes no
  // temporary one. The result is null when the modal window is of another type.
  return dynamic_cast<VRQ::UI::LoginDialog*>(CWnd::FromHandlePermanent(loop.window()));
}

TEST_F(DemoSignInTest, TypedUserAndPasswordAndEnterReachTheRegisteredState) {
  bool okBeforeTyping = true;
  bool okAfterTyping = false;
  // Installed before the login command, because that call stays in the modal loop until the dialog
  // ends; the lambda runs inside that loop.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    VRQ::UI::LoginDialog* dialog = runningDialog(loop);
    ASSERT_NE(nullptr, dialog);
    okBeforeTyping = dialog->isOkEnabled();
    dialog->SetForegroundWindow();
    dialog->userNameEdit_.SetFocus();
    typeText(L"demo");
    // The typed characters must reach the user name box before the focus moves on to the password.
    pumpUntilIdle();
    dialog->passwordEdit_.SetFocus();
    typeText(L"demo1234");
    pumpUntilIdle();
    okAfterTyping = dialog->isOkEnabled();
    // Not pumped here: Enter stays in the input for the modal loop, which closes the dialog after
    // this lambda returns.
    pressKey(VK_RETURN);
  });
  auto& controller = VRQ::Controller::signInPart(f.start());
  EXPECT_TRUE(controller.onLoginCommand(true));
  EXPECT_EQ(f.views.take(), (Lines{"dialog 5308"}));
  EXPECT_FALSE(okBeforeTyping);
  EXPECT_TRUE(okAfterTyping);
  EXPECT_EQ(L"demo", f.settings().getUserName());
  // The command returns once the dialog is done; the registration itself is checked after the
  // fixture has moved on.
  f.advance(3000);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_FALSE(controller.isLogout());
  EXPECT_EQ(f.window.take(), (Lines{"connection 2 Authenticating...", "connection 3 Registering...",
                                    "connection 1 Connected"}));
}

TEST_F(DemoSignInTest, CancelInTheDialogSignsNothingIn) {
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    VRQ::UI::LoginDialog* dialog = runningDialog(loop);
    ASSERT_NE(nullptr, dialog);
    clickAt(dialog->cancelButton_.m_hWnd, POINT{5, 5});
  });
  auto& controller = VRQ::Controller::signInPart(f.start());
  EXPECT_FALSE(controller.onLoginCommand(true));
  // The same advance that completes a registration in the test above, so the checks below do not
  // pass merely because they look too early.
  f.advance(3000);
  EXPECT_FALSE(f.service->isRegistered());
  EXPECT_TRUE(controller.isLogout());
}

}  // namespace
}  // namespace VRQTest
