/*
 * Puts a real sign-in dialog on screen for a test, under the default theme and over a visible
 * popup as owner. The constructor prepares font, theme and owner, open() adds the controller and
 * then the dialog, and the destructor undoes these steps in reverse.
 */
#include "LoginFixture.h"

#include <gdi/TestFont.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "support/MessagePump.h"
#include <vrqnetwork/Scenario.h>

namespace VRQTest {

namespace {

class Owner : public CWnd {
 public:
  Owner() {
    CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr);
  }
  ~Owner() override { DestroyWindow(); }
};

}  // namespace

LoginFixture::LoginFixture(bool testFont) : testFont_(testFont) {
  if (testFont_) gdi::setTestFontEverywhere(true);
  useDefaultTheme(listener);
  owner.reset(new Owner());
}

LoginFixture::~LoginFixture() {
  close();
  owner.reset();
  // Handles messages left by the destroyed windows while the theme is still in force.
  pumpUntilIdle();
  leaveDefaultTheme();
  if (testFont_) gdi::setTestFontEverywhere(false);
}

VRQ::UI::LoginDialog& LoginFixture::open(int viewId) {
  // A second open() must drop the old dialog first, or the next line would delete the controller
  // it still points to.
  close();
  controller.reset(new VRQ::Controller::LoginDialogController(&request, settings));
  dialog.reset(new VRQ::UI::LoginDialog(controller.get(), owner.get(), viewId));
  VRQ::Skin::SkinManager::instance().skinWindow(dialog.get(), viewId);
  pumpUntilIdle();
  return *dialog;
}

void LoginFixture::close() {
  // As the view manager does: the dialog first, then its controller.
  dialog.reset();
  controller.reset();
}

VRQ::Net::Opi::LocationInfo demoLocations() {
  const auto scenario =
      VRQ::Net::Scenario::load(VRQ::getInstallationPath() + L"/scenarios/demo.json");
  for (const auto& user : scenario.users)
    if (user.name == L"demo") return user.locations;
  // A scenario without the demo user gives an empty record.
  return {};
}

}  // namespace VRQTest
