/*
 * Gives the frame tests a real, skinned main window whose controller calls end in a RecordingOps.
 * The ops write commands down as lines of text and answer with values a test sets beforehand, and
 * take() hands the lines over. The fixture sets up font, profile and theme before a window can
 * exist and takes them down only after it is gone.
 */
#include "MainWindowFixture.h"

#include <gdi/TestFont.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "support/MainWindowRun.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

std::vector<std::string> RecordingOps::take() {
  // Swapping leaves calls empty, so a take() returns only what came since the one before.
  std::vector<std::string> taken;
  taken.swap(calls);
  return taken;
}

bool RecordingOps::onLoginCommand(bool alwaysShowDialog) {
  calls.push_back(std::string("onLoginCommand ") + (alwaysShowDialog ? "true" : "false"));
  return loginStarts;
}

void RecordingOps::logout(bool byUser) { calls.push_back(std::string("logout ") + (byUser ? "true" : "false")); }

bool RecordingOps::exit(bool showExitDlg, bool endingSession, bool networkStopFlag) {
  // Three digits in argument order: exit(true, true, false), as at the end of the session, gives
  // "exit 110".
  calls.push_back(std::string("exit ") + (showExitDlg ? "1" : "0") + (endingSession ? "1" : "0") +
                  (networkStopFlag ? "1" : "0"));
  return exitAccepted;
}

void RecordingOps::suspend() {
  calls.push_back("suspend");
  // Left null, the suspend is only recorded and no window is told of its completion.
  if (suspendDoneTo != nullptr) {
    VRQ::UI::MainWindow* window = suspendDoneTo;
    // The controller answers through the queue, once the loop runs.
    ::PostMessageW(window->GetSafeHwnd(), WM_NULL, 0, 0);
    window->onExitEvent(0);
  }
}

void RecordingOps::onCallLogsCommand(void* data) {
  calls.push_back(std::string("onCallLogsCommand ") + (data ? "data" : "null"));
}

void RecordingOps::onASU(const std::wstring& address) { calls.push_back("onASU " + VRQ::toUtf8(address)); }

void RecordingOps::openUrl(const std::wstring& url) { calls.push_back("openUrl " + VRQ::toUtf8(url)); }

int RecordingOps::messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) {
  calls.push_back("messageBox " + VRQ::toUtf8(textKey) + " " + VRQ::toUtf8(titleKey) + " " + std::to_string(type) +
                  " " + std::to_string(icon));
  return messageAnswer;
}

void RecordingOps::infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey) {
  calls.push_back("infoBox " + VRQ::toUtf8(text) + " " + VRQ::toUtf8(titleKey) + " " + std::to_string(icon) + " " +
                  std::to_string(boxKey));
}

MainWindowFixture::MainWindowFixture(bool testFont) : testFont_(testFont) {
  if (testFont_) gdi::setTestFontEverywhere(true);
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(home.file("profile")), false);
  useDefaultTheme(listener);
}

MainWindowFixture::~MainWindowFixture() {
  // The window goes first, while the theme and the preferences it was made with are still there.
  close();
  pumpUntilIdle();
  leaveDefaultTheme();
  VRQ::Data::PreferencesManager::instance().close();
  if (testFont_) gdi::setTestFontEverywhere(false);
}

VRQ::UI::MainWindow& MainWindowFixture::open(VRQ::Controller::MainWindowController* controller) {
  // One window at a time: the old one is destroyed, and its pending messages run, before the new
  // one is made over the same ops.
  close();
  window.reset(new VRQ::UI::MainWindow(controller, &ops, runMainWindowServices()));
  window->setUserValue(VRQ::UI::MainWindow::Id::mainWindowID);
  VRQ::Skin::SkinManager::instance().skinWindow(window.get(), VRQ::UI::MainWindow::Id::mainWindowID);
  pumpUntilIdle();
  return *window;
}

void MainWindowFixture::close() {
  window.reset();
  pumpUntilIdle();
}

void MainWindowFixture::reloadProfile() {
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  // Saved first, since loading reads the same path again: only what was written out comes back.
  prefs.savePrefs(true);
  prefs.close();
  prefs.loadPrefs(VRQ::fromUtf8(home.file("profile")), false);
}

}  // namespace VRQTest
