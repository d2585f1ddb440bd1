// After a sign-in to the demo service, the main window on an X server looks
// as its reference picture (drawn with the built-in test font, so that the
// pixels do not depend on the machine's fonts). With QUENBY_README_PICTURE
// set to a file, the window is drawn with the real fonts into that file
// instead (a picture with the machine's fonts) and nothing is compared.
#include <gtest/gtest.h>

#include <display/Display.h>
#include <gdi/ImageCodec.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "ControllerFixture.h"
#include "MainWindowFixture.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/Xvfb.h"
// Xlib last: its macros would clash with the names above.
#include "support/X11Capture.h"

namespace VRQTest {
namespace {

std::string installedDemoScenario() {
  std::ifstream in(VRQ::toUtf8(VRQ::getInstallationPath() + L"/scenarios/demo.json"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the X server shows of the window: its client area (the window
// manager, when there is one, draws the frame).
bool captureFromServer(const std::string& server, HWND window, gdi::DecodedImage& out) {
  RECT client;
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return captureScreenRect(server, RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom}, out);
}

TEST(MainWindowScreenshotTest, SignedInToTheDemoServiceTheWindowLooksAsItsReference) {
  Xvfb server{"1024x768x24"};
  if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start here";
  const char* readmePicture = std::getenv("QUENBY_README_PICTURE");
  ASSERT_TRUE(display::installX11(server.name().c_str()));
  gdi::DecodedImage actual;
  {
    ControllerFixture f{installedDemoScenario()};
    f.setActiveEntry(L"127.0.0.1", L"demo.quenby.test");
    f.answerDialog(L"demo", L"demo1234", false);
    MainWindowFixture fixture{readmePicture == nullptr};
    fixture.ops.userName = L"Dana Demo";
    fixture.ops.features = 0x00800000 | 0x20 | 0x4 | 0x2000;
    MainWindowController& controller = f.start();
    VRQ::UI::MainWindow& window = fixture.open(&controller);
    ASSERT_TRUE(VRQ::Controller::signInPart(controller).onLoginCommand(true));
    f.advance(3000);
    ASSERT_TRUE(f.service->isRegistered());
    fixture.ops.signedOut = false;
    window.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window.showView(VRQ::UI::IManagedView::SHOW);
    pumpUntilIdle();
    display::sync();
    EXPECT_EQ(2, window.connectState());
    ASSERT_TRUE(captureFromServer(server.name(), window.m_hWnd, actual));
  }
  display::uninstall();

  if (readmePicture != nullptr) {
    ASSERT_TRUE(writePngFile(actual, readmePicture));
    return;
  }
  gdi::DecodedImage expected;
  const bool loaded = gdi::decodeImageFile(VRQ::fromUtf8(QUENBY_UIMAINWINDOW_DATA "/main-signed-in.png"), expected);
  const bool same = loaded && actual.width == expected.width && actual.height == expected.height &&
                    actual.pixels == expected.pixels;
  if (!same) {
    writePngFile(actual, "actual-main-signed-in.png");
    ADD_FAILURE() << "the main window is drawn differently from " QUENBY_UIMAINWINDOW_DATA
                     "/main-signed-in.png; the picture drawn is in build/actual-main-signed-in.png";
  }
}

}  // namespace
}  // namespace VRQTest
