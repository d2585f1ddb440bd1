/*
 * Sets up and takes down what the main window's displays need around them: an empty tray, loaded
 * strings and preferences, a known presence and a plain window. Timers fire only when a test moves
 * the manual clock, and their work runs only when the queue is run.
 */
#include "DisplaysFixture.h"

#include <win/tray.h>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {

namespace {

LRESULT CALLBACK standInProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

DisplaysFixture::DisplaysFixture() : timers_(new VRQ::TimerScheduler) {
  win::testing::ResetTray();
  VRQ::Data::ResourcesManager& strings = VRQ::Data::ResourcesManager::instance();
  strings.setResourcesPath(VRQ::fromUtf8(QUENBY_MAINWINDOW_LANG));
  strings.loadResourceFile(false);
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  EXPECT_TRUE(prefs.loadPrefs(folder_.wfile("profile"), false)) << prefs.getLastError();
  VRQ::Data::UserStatusManager::instance().setSelfPresence(VRQ::Net::PresenceStatusInfo(1, L"Available"));
  WNDCLASSW wc{};
  wc.lpfnWndProc = standInProc;
  wc.lpszClassName = L"MainWindowStandIn";
  // Later fixtures in the same process find the class already registered; the failure is ignored
  // because the window can still be created.
  RegisterClassW(&wc);
  window_ = CreateWindowExW(0, L"MainWindowStandIn", L"Orvelle", WS_OVERLAPPEDWINDOW, 10, 10, 300, 500, nullptr,
                            nullptr, nullptr, nullptr);
}

DisplaysFixture::~DisplaysFixture() {
  // The scheduler goes first, while the clock and queue it works with still exist.
  timers_.reset();
  DestroyWindow(window_);
  pump();
  win::testing::ResetTray();
}

bool DisplaysFixture::advanceAndRun(unsigned seconds, unsigned milliseconds) {
  // ACE_Time_Value takes microseconds as its second part: 500 ms becomes 500000.
  clock_.advance(ACE_Time_Value(seconds, milliseconds * 1000));
  if (!queue_.waitForFunctors(1)) return false;
  queue_.runAll();
  return true;
}

void DisplaysFixture::pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace VRQTest
