// gtest first: Xlib's macros (None...) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <gdi/ImageCodec.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ScratchFolder.h"
#include "support/Xvfb.h"

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The tool is run as a person runs it, from the build tree (the tests' working
// folder), with the built-in test font so that the pixels do not depend on the
// fonts of the machine.
void expectDrawnAsReference(const std::string& window, const std::string& reference) {
  VRQTest::ScratchFolder folder;
  const std::string actualPath = folder.file(window + ".png");
  const std::string command = "bin/skinview --test-font --window " + window + " --png '" + actualPath + "' > /dev/null";
  ASSERT_EQ(0, std::system(command.c_str()));

  gdi::DecodedImage actual;
  gdi::DecodedImage expected;
  ASSERT_TRUE(gdi::decodeImageFile(wide(actualPath), actual));
  ASSERT_TRUE(gdi::decodeImageFile(wide(QUENBY_UICOMPONENTS_DATA "/" + reference), expected));
  const bool same =
      actual.width == expected.width && actual.height == expected.height && actual.pixels == expected.pixels;
  if (!same) {
    // Kept beside the build's other outputs for a look at the difference.
    const std::string kept = "skinview-" + window + "-actual.png";
    std::ifstream in(actualPath, std::ios::binary);
    std::ofstream out(kept, std::ios::binary);
    out << in.rdbuf();
    ADD_FAILURE() << "skinview drew the " << window << " window differently from " QUENBY_UICOMPONENTS_DATA << "/"
                  << reference << " (" << actual.width << "x" << actual.height << " against " << expected.width
                  << "x" << expected.height << "); the picture it drew is in build/" << kept;
  }
}

TEST(SkinviewTest, SampleWindowIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference("sample", "skinview-sample.png");
}

// A collapsible section and a notice floating over the window's corner.
TEST(SkinviewTest, ContainerSampleIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference("containers", "skinview-containers.png");
}

// The main window's menu bar and presence status control.
TEST(SkinviewTest, MainBarSampleIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference("mainbar", "skinview-mainbar.png");
}

TEST(SkinviewTest, TracesTheChannelsTheEnvironmentOpens) {
  VRQTest::ScratchFolder folder;
  const std::string trace = folder.file("trace.txt");
  const std::string command = "VRQ_TRACE_CHANNELS='*,depth=1' bin/skinview --test-font --window sample --png '" +
                              folder.file("sample.png") + "' > /dev/null 2> '" + trace + "'";
  ASSERT_EQ(0, std::system(command.c_str()));
  std::ifstream in(trace);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("ENTRY"), std::string::npos) << text.substr(0, 2000);
}

TEST(SkinviewTest, AThemeFolderWithAccentsIsFound) {
  VRQTest::ScratchFolder folder;
  const std::string theme = folder.file("Th\xC3\xA8me");
  ASSERT_EQ(0, std::system(("cp -r skins/Quenby '" + theme + "'").c_str()));
  const std::string command = "bin/skinview --test-font --theme '" + theme + "' --window sample --png '" +
                              folder.file("sample.png") + "' > /dev/null";
  EXPECT_EQ(0, std::system(command.c_str()));
}

// The call history in a grid: call arrows, missed calls in red, sorted by
// time with the header's arrow.
TEST(SkinviewTest, CallLogSampleIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference("calllogs", "skinview-calllogs.png");
}

// The same window shown on an X server: the server's window is the client
// area (its window manager draws the frame), and its pixels are the reference
// picture's inside the frame, whose border is as wide left, right and below.
TEST(SkinviewTest, UnderX11TheScreenShowsTheSamePixels) {
  VRQTest::Xvfb server;
  if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
  gdi::DecodedImage reference;
  ASSERT_TRUE(gdi::decodeImageFile(wide(QUENBY_UICOMPONENTS_DATA "/skinview-sample.png"), reference));
  Display* observer = XOpenDisplay(server.name().c_str());
  ASSERT_NE(nullptr, observer);

  const pid_t viewer = fork();
  if (viewer == 0) {
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("QUENBY_DISPLAY", "x11", 1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    execl("bin/skinview", "skinview", "--test-font", "--window", "sample", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(viewer, 0);

  // The window appears and is painted at the viewer's own pace: look again
  // until the pixels are there, with a generous guard against a hang.
  int mismatches = -1;
  for (int attempt = 0; attempt < 3000 && mismatches != 0; ++attempt) {
    if (attempt > 0) usleep(10000);
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && mismatches != 0; ++i) {
      XWindowAttributes a;
      XGetWindowAttributes(observer, children[i], &a);
      if (a.map_state != IsViewable || a.width <= 0 || a.height <= 0 || a.width > reference.width ||
          a.height > reference.height) {
        continue;
      }
      const int border = (reference.width - a.width) / 2;
      const int top = reference.height - a.height - border;
      XImage* image = XGetImage(observer, children[i], 0, 0, a.width, a.height, AllPlanes, ZPixmap);
      if (!image) continue;
      mismatches = 0;
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
          const size_t at = static_cast<size_t>((y + top) * reference.width + x + border);
          const unsigned long want = reference.pixels[at] & 0xFFFFFF;
          if ((XGetPixel(image, x, y) & 0xFFFFFF) != want) ++mismatches;
        }
      }
      XDestroyImage(image);
    }
    if (children) XFree(children);
  }
  kill(viewer, SIGTERM);
  waitpid(viewer, nullptr, 0);
  XCloseDisplay(observer);
  EXPECT_EQ(0, mismatches) << "pixels differing from the reference picture (-1: no window was shown)";
}

}  // namespace
