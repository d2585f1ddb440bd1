// skinview: skins a top-level window from a description of a theme folder
// through the skin manager and shows it (on X11) or writes its pixels to a
// PNG file (headless).
//
//   skinview [--theme <folder>] [--window <name>] [--png <file>] [--test-font]
//
// The theme folder holds the language folders ("default" is searched); the
// window is the description file "<name>.xml" there. Without --png the window
// is shown when an X11 screen is chosen (QUENBY_DISPLAY=x11, or DISPLAY set),
// until it is closed; with no screen its picture is written instead.

#include <afxwin.h>
#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <win/display.h>
#include <windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Misc/ProgramStart.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"
#include "SkinViewWindow.h"
#include "display/Display.h"

namespace {

const int kWindowId = 1;

struct Options {
  std::string theme;
  std::string window = "sample";
  std::string png;
  bool testFont = false;
};

// Arguments and file names are UTF-8.
std::wstring wide(const std::string& text) { return VRQ::fromUtf8(text); }

// The build tree and an installation both keep the skins beside bin/.
std::string defaultTheme() {
  char exe[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string("./skinview");
  dir = dir.substr(0, dir.find_last_of('/'));
  return dir + "/../skins/Quenby";
}

void usage() {
  std::fprintf(stderr,
               "usage: skinview [--theme <folder>] [--window <name>] [--png <file>] [--test-font]\n"
               "  --theme     theme folder with the language folders (default: the build's Quenby theme)\n"
               "  --window    description file <name>.xml in the theme's default folder (default: sample)\n"
               "  --png       write the window's pixels to this PNG file instead of showing it\n"
               "  --test-font draw every text with the built-in test font\n");
}

bool parseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--theme" && hasValue) {
      options.theme = argv[++i];
    } else if (arg == "--window" && hasValue) {
      options.window = argv[++i];
    } else if (arg == "--png" && hasValue) {
      options.png = argv[++i];
    } else if (arg == "--test-font") {
      options.testFont = true;
    } else {
      return false;
    }
  }
  if (options.theme.empty()) options.theme = defaultTheme();
  return true;
}

// Names one description file and the element names of the frame's parts.
class ViewerListener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  ViewerListener(const std::wstring& file, SkinViewWindow& window) : file_(file), window_(window) {}
  int onRetrieveComponentId(const std::wstring& idName) override {
    const int sample = window_.sampleComponentId(idName);
    return sample != -1 ? sample : VRQ::Skin::StringIdMap::instance().getIdFromString(idName);
  }
  std::wstring onRetrieveSkinFilename(int) override { return file_; }
  void onParseError(const VRQ::Skin::ParseLocationInfo& location, VRQ::Skin::ParseErrorType::Enum errorType) override {
    errors_ = true;
    std::fprintf(stderr, "skinview: error %d reading %ls line %d column %d\n", static_cast<int>(errorType),
                 location.fileName.c_str(), location.line, location.column);
  }
  bool hadErrors() const { return errors_; }

 private:
  std::wstring file_;
  SkinViewWindow& window_;
  bool errors_ = false;
};

void pumpUntilIdle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The window as a screen shows it: its own pixels with the panels that
// float over it laid on top, cut to the window's rectangle.
bool writePng(HWND window, const std::vector<HWND>& floating, const std::string& path) {
  auto surface = win::WindowSurface(window);
  if (!surface) return false;
  gdi::Surface picture(*surface);
  RECT frame;
  GetWindowRect(window, &frame);
  for (HWND panel : floating) {
    auto panelSurface = win::WindowSurface(panel);
    if (!panelSurface) continue;
    RECT rect;
    GetWindowRect(panel, &rect);
    for (int y = 0; y < panelSurface->height(); ++y) {
      const int ty = rect.top - frame.top + y;
      if (ty < 0 || ty >= picture.height()) continue;
      for (int x = 0; x < panelSurface->width(); ++x) {
        const int tx = rect.left - frame.left + x;
        if (tx >= 0 && tx < picture.width()) picture.setPixel(tx, ty, panelSurface->pixel(x, y));
      }
    }
  }
  return gdi::savePng(picture, wide(path), false);
}

int run(const Options& options) {
  if (options.testFont) gdi::setTestFontEverywhere(true);
  bool shown = false;
  if (options.png.empty()) {
    shown = display::installFromEnvironment(true) == display::Kind::X11;
  } else {
    display::installHeadless();
  }

  SkinViewWindow window;
  ViewerListener listener(wide(options.window) + L".xml", window);
  VRQ::Skin::SkinGlobals::instance().setStartDynamicId(50000);
  VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
  manager.setEventListener(&listener);
  manager.setThemeSearchPaths({L"default"});
  manager.setThemePath(wide(options.theme) + L"/");
  // Column titles and texts named by key read as the program shows them.
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  manager.loadFonts();
  manager.loadStyleProperties();

  window.create();
  manager.skinWindow(&window, kWindowId);
  if (listener.hadErrors()) return 1;
  window.ShowWindow(SW_SHOW);
  window.UpdateWindow();
  window.showFloaters();
  pumpUntilIdle();

  if (shown) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (!window.PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    return 0;
  }
  std::string png = options.png;
  if (png.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    png = std::string(tmp && *tmp ? tmp : "/tmp") + "/skinview-" + options.window + ".png";
    std::printf("skinview: no X11 screen (set DISPLAY or QUENBY_DISPLAY=x11); writing the window's picture instead\n");
  }
  if (!writePng(window.m_hWnd, window.floatingWindows(), png)) {
    std::fprintf(stderr, "skinview: could not write %s\n", png.c_str());
    return 1;
  }
  std::printf("skinview: wrote %s\n", png.c_str());
  window.DestroyWindow();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  VRQ::initProgram();
  Options options;
  if (!parseArguments(argc, argv, options)) {
    usage();
    return 2;
  }
  try {
    return run(options);
  } catch (const VRQ::VRQException& e) {
    std::fprintf(stderr, "skinview: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinview: %s\n", e.what());
  }
  return 1;
}
