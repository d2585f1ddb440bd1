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

#include "Controller/MainWindowParts.h"
#include "Controller/MainWindowSignIn.h"
#include "ControllerFixture.h"
#include "MainWindowFixture.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/Xvfb.h"
// Xlib last: its macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
  Display* observer = XOpenDisplay(server.c_str());
  if (observer == nullptr) return false;
  XImage* image = XGetImage(observer, DefaultRootWindow(observer), origin.x, origin.y,
                            static_cast<unsigned>(client.right), static_cast<unsigned>(client.bottom), AllPlanes,
                            ZPixmap);
  if (image == nullptr) {
    XCloseDisplay(observer);
    return false;
  }
  out.width = client.right;
  out.height = client.bottom;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y * out.width + x)] =
          0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  XCloseDisplay(observer);
  return true;
}

bool writePng(const gdi::DecodedImage& image, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!gdi::encodePng(image, false, bytes)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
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
    ASSERT_TRUE(writePng(actual, readmePicture));
    return;
  }
  gdi::DecodedImage expected;
  const bool loaded = gdi::decodeImageFile(VRQ::fromUtf8(QUENBY_UIMAINWINDOW_DATA "/main-signed-in.png"), expected);
  const bool same = loaded && actual.width == expected.width && actual.height == expected.height &&
                    actual.pixels == expected.pixels;
  if (!same) {
    writePng(actual, "actual-main-signed-in.png");
    ADD_FAILURE() << "the main window is drawn differently from " QUENBY_UIMAINWINDOW_DATA
                     "/main-signed-in.png; the picture drawn is in build/actual-main-signed-in.png";
  }
}

}  // namespace
}  // namespace VRQTest
