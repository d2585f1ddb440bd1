/*
 * Decides where the process's windows are shown and keeps the X connection alive while it is in
 * use. Both installers run uninstall() first, so a new screen never joins the hooks of the old
 * one, and installFromEnvironment() falls back from X11 to headless.
 */
#include "display/Display.h"

#include <win/display.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "HeadlessDisplay.h"
#include "X11Clipboard.h"
#include "X11Display.h"
#include "X11Tray.h"

#include <win/clipboardhost.h>
#include <win/tray.h>

namespace display {

namespace {

Kind g_kind = Kind::Headless;
std::shared_ptr<X11Display> g_x11;

}  // namespace

void installHeadless() {
  uninstall();
  win::SetDisplaySink(std::make_shared<HeadlessDisplay>());
  g_kind = Kind::Headless;
}

bool installX11(const char* displayName) {
  uninstall();
  auto x = X11Display::connect(displayName);
  // uninstall() has already run, so a failed connect leaves no sink at all until the caller
  // installs one.
  if (!x) return false;
  g_x11 = x;
  win::SetDisplaySink(x);
  win::SetTrayHost(x->tray());
  win::SetClipboardHost(x->clipboard());
  g_kind = Kind::X11;
  return true;
}

Kind installFromEnvironment(bool clientProgram) {
  const char* chosen = std::getenv("QUENBY_DISPLAY");
  // A set QUENBY_DISPLAY decides alone: any value but "x11" means headless. DISPLAY counts only
  // when it is unset and clientProgram is true.
  bool x11 = chosen ? std::strcmp(chosen, "x11") == 0 : (clientProgram && std::getenv("DISPLAY"));
  if (x11 && installX11(nullptr)) return Kind::X11;
  installHeadless();
  return Kind::Headless;
}

void uninstall() {
  win::SetDisplaySink(nullptr);
  win::SetTrayHost(nullptr);
  win::SetClipboardHost(nullptr);
  if (g_x11) g_x11->close();
  g_x11.reset();
  g_kind = Kind::Headless;
}

Kind installed() { return g_kind; }

int lostScreenExitCode() { return g_x11 && g_x11->lost() ? X11Display::kLostExitCode : 0; }

void sync() {
  if (g_x11) g_x11->sync();
}

}  // namespace display
