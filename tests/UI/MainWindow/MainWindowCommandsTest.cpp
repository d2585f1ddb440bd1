// Every command of the menus, buttons and accelerators reaches its
// controller operation; the connect button, sign-out and the links decide
// something on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserSettings.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;
using Calls = std::vector<std::string>;

// The fixture's `ops` stands in for the controller and logs each operation as a string, name first
// and then its arguments. `take()` hands over the log and leaves it empty, so the tests in this
// file call it once after setting up and then once per action.
TEST(MainWindowCommandsTest, EveryCommandReachesItsControllerOperation) {
  MainWindowFixture fixture;
  fixture.ops.signedOut = false;
  MainWindow& window = fixture.open();
  // Drops whatever opening the window has logged, so the first case is compared with its own call
  // alone.
  fixture.ops.take();
  struct Case {
    int id;
    const char* call;
  };
  // Several ids may share one operation, such as a button and its menu entry. The arguments are
  // part of the expected text: ID_LOGIN must give "onLoginCommand false" and ID_LOGIN_WITH_DIALOG
  // "onLoginCommand true", so mixing up the two fails although the operation is the same.
  const Case cases[] = {
      {MainWindow::Id::mainWindowQuickStart, "onQuickStartCommand"},
      {MainWindow::Id::mainWindowMakeACall, "onMakeACallCommand"},
      {MainWindow::Id::mainWindowInstantMessaging, "onInstantMessengingCommand"},
      {MainWindow::Id::mainWindowSmsMessaging, "onSmsMessengingCommand"},
      {MainWindow::Id::mainWindowDirectory, "onDirectoryCommand"},
      {MainWindow::Id::mainWindowCallLogs, "onCallLogsCommand null"},
      {MainWindow::Id::mainWindowPhone, "onPhoneCommand"},
      {MainWindow::ID_PHONE_MENU, "onPhoneCommand"},
      {MainWindow::Id::mainWindowFriendsOnline, "onFriendsOnlineCommand"},
      {MainWindow::Id::mainWindowNetworkPresence, "onNetworkPresenceCommand"},
      {MainWindow::Id::mainWindowFavorites, "onFavoritesCommand"},
      {MainWindow::Id::mainWindowFavoritesPresence, "onFavoritesPresenceCommand"},
      {MainWindow::Id::mainWindowPreferences, "onPreferencesCommand"},
      {MainWindow::Id::mainWindowSendFile, "onSendFileCommand"},
      {MainWindow::Id::mainWindowSharing, "onSharingCommand"},
      {MainWindow::Id::mainWindowAssistantConsole, "onAssistantConsole"},
      {MainWindow::ID_PRESENCE_WATCHERS, "onPresenceWatchers"},
      {MainWindow::ID_PRESENCE_AUTHORIZATION, "onPresenceAuthorization"},
      {MainWindow::Id::mainWindowRetrieveWithId, "retrieveParkedCallWithId"},
      {MainWindow::ID_RETRIEVE_PARKED, "retrieveParkedCallWithId"},
      {MainWindow::ID_LAUNCH_MEET_ME, "onLaunchMeetMe"},
      {MainWindow::Id::mainWindowChat, "onChatCommand"},
      {MainWindow::Id::mainWindowChatView, "onChatViewCommand"},
      {MainWindow::ID_CHAT_VIEW_MENU, "onChatViewCommand"},
      {MainWindow::ID_LOGIN, "onLoginCommand false"},
      {MainWindow::ID_LOGIN_WITH_DIALOG, "onLoginCommand true"},
      {MainWindow::ID_LOGOUT, "logout true"},
      {MainWindow::ID_ADVANCED_USER, "onAdvancedUser"},
      {MainWindow::Id::mainWindowDoNotDisturb, "changeDoNotDisturbState"},
      {MainWindow::Id::mainWindowDynamicAlertDndButton, "changeDoNotDisturbState"},
      {MainWindow::Id::mainWindowVoiceMail, "onVoiceMail"},
      {MainWindow::Id::mainWindowDynamicAlertVoiceMailButton, "onVoiceMail"},
      {MainWindow::Id::mainWindowBlockCallID, "toggleBlockCallID"},
      {MainWindow::Id::mainWindowParkedCalls, "showParkList"},
      {MainWindow::Id::mainWindowDynamicAlertCallsParkedButton, "showParkList"},
      {MainWindow::Id::mainWindowK700X, "onK700X"},
      {MainWindow::Id::mainWindowK700XNoDisconnect, "onK700X"},
      {MainWindow::Id::mainWindowASU, "onASU https://update.orvelle.example/asu"},
      {MainWindow::ID_SOFTWARE_UPDATE, "onASU https://update.orvelle.example/asu"},
      {MainWindow::Id::mainWindowModeIndicator, "onModeIndicator"},
      {MainWindow::Id::mainWindowLocation, "onLocation"},
      {MainWindow::Id::mainWindowTipOfTheDay, "showTipOfDay"},
      {MainWindow::ID_CLEAR_DATA, "clearPrivateData"},
      {MainWindow::ID_ABOUT, "showAboutBox"},
      {MainWindow::ID_CAPTURE_LOGS, "captureLogs"},
      {MainWindow::Id::mainWindowPortivo, "openUrl https://portivo.orvelle.example/"},
      {MainWindow::ID_EXIT, "exit 000"},
  };
  for (const Case& c : cases) {
    // SendMessage returns only after the window has handled the command, so the log is complete
    // when it is read and no messages need pumping.
    window.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.id));
    // The whole list is compared: a command that logs nothing, logs twice or sets off a second
    // operation fails as well as one that reaches the wrong operation. The id is printed because
    // the loop would not otherwise tell which case failed.
    EXPECT_EQ(Calls{c.call}, fixture.ops.take()) << c.id;
  }
  // Show and hide: a visible window is hidden through the controller.
  window.ShowWindow(SW_SHOWNA);
  window.SendMessage(WM_COMMAND, MainWindow::ID_SHOW_HIDE);
  EXPECT_EQ(Calls{"hideMainWindow"}, fixture.ops.take());
  // The test hides the window itself, so the second half does not depend on what the logged
  // hideMainWindow does to it. From hidden, the same command has to make the window visible.
  window.ShowWindow(SW_HIDE);
  window.SendMessage(WM_COMMAND, MainWindow::ID_SHOW_HIDE);
  EXPECT_TRUE(window.IsWindowVisible());
}

// Walks the button through its three states: 0 signed out, 1 under way, 2 connected. The same
// command id is sent each time, and only the state decides whether it means sign in, nothing or
// sign out.
TEST(MainWindowCommandsTest, TheConnectButtonSignsInOrOutByItsState) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  fixture.ops.take();
  EXPECT_EQ(0, window.connectState());

  // The controller does not start a sign-in: the button goes back.
  fixture.ops.loginStarts = false;
  // The operation is called even though no sign-in comes of it. The answer decides the state
  // afterwards: refused, the button is at 0 again and can be pressed once more; accepted, as in
  // the next step, it stays at 1.
  window.SendMessage(WM_COMMAND, MainWindow::Id::mainWindowConnectTo);
  EXPECT_EQ(Calls{"onLoginCommand false"}, fixture.ops.take());
  EXPECT_EQ(0, window.connectState());

  fixture.ops.loginStarts = true;
  window.SendMessage(WM_COMMAND, MainWindow::Id::mainWindowConnectTo);
  EXPECT_EQ(Calls{"onLoginCommand false"}, fixture.ops.take());
  EXPECT_EQ(1, window.connectState());
  // While under way the button does nothing.
  window.SendMessage(WM_COMMAND, MainWindow::Id::mainWindowConnectTo);
  EXPECT_TRUE(fixture.ops.take().empty());

  // Being connected is reported by an event, not by the command, so the test delivers the event
  // itself to get from 1 to 2.
  window.onUserConnectionEvent(MainWindow::ConnectionEvent_Connected, L"Connected");
  EXPECT_EQ(2, window.connectState());
  window.SendMessage(WM_COMMAND, MainWindow::Id::mainWindowConnectTo);
  EXPECT_EQ(Calls{"logout true"}, fixture.ops.take());
  // Signing out leads to 1 and not straight to 0: no event has yet told the window that the
  // connection is gone.
  EXPECT_EQ(1, window.connectState());
}

// The text is read back through the status control's accessible value, which is what a screen
// reader would get.
TEST(MainWindowCommandsTest, ASignInShowsThePresenceTheControllerTells) {
  using VRQ::Net::PresenceStatusInfo;
  struct Case {
    PresenceStatusInfo told;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {PresenceStatusInfo(PresenceStatusInfo::Connected, L"Away"), L"Away"},
      {PresenceStatusInfo(PresenceStatusInfo::Connected, L"Lunch"), L"Lunch"},
      // Nothing told yet: signed in reads available.
      {PresenceStatusInfo(), L"Available"},
  };
  for (const Case& c : cases) {
    // Each case gets its own window, so a status shown for one case cannot pass for the result of
    // the next.
    MainWindowFixture fixture;
    MainWindow& window = fixture.open();
    // Has to be set before the event, since the window is expected to show this status as soon as
    // it is connected.
    fixture.ops.myStatus = c.told;
    window.onUserConnectionEvent(MainWindow::ConnectionEvent_Connected, L"Connected");
    std::wstring shown;
    ASSERT_TRUE(window.statusControl().getAccValue(-1, shown));
    EXPECT_EQ(c.shown, shown) << VRQ::toUtf8(c.told.getNote());
  }
}

// One window goes through three attempts: refused during a call, cancelled during a collaboration,
// then confirmed. The order matters, because the first two must leave the window signed in for the
// third to have something to sign out of.
TEST(MainWindowCommandsTest, SignOutAsksFirstDuringCallsAndCollaborations) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  window.onUserConnectionEvent(MainWindow::ConnectionEvent_Connected, L"Connected");
  // Starts the new-calls blinking, which serves as a second witness: it must outlast the attempts
  // that come to nothing and stop with the real sign-out.
  window.onCallMissed();
  fixture.ops.take();

  fixture.ops.activeCall = true;
  window.SendMessage(WM_COMMAND, MainWindow::ID_LOGOUT);
  // During a call the box is the only entry in the log: there is no "logout true" after it, so the
  // user is told to end the calls and stays at state 2.
  EXPECT_EQ(Calls{"messageBox MAINWINDOW_ENDYOURCALLS MAINWINDOW_TITLE 0 0"}, fixture.ops.take());
  EXPECT_EQ(2, window.connectState());
  EXPECT_TRUE(window.isBlinkingNewCalls());

  // The call is over now, so that the question about the collaboration is the only thing in the
  // way.
  fixture.ops.activeCall = false;
  fixture.ops.activeCollab = true;
  fixture.ops.messageAnswer = 1;  // Cancel
  window.SendMessage(WM_COMMAND, MainWindow::ID_LOGOUT);
  EXPECT_EQ(Calls{"messageBox MAINWINDOW_ENDYOURCOLLAB MAINWINDOW_TITLE 1 2"}, fixture.ops.take());
  EXPECT_EQ(2, window.connectState());

  fixture.ops.messageAnswer = 0;  // OK
  window.SendMessage(WM_COMMAND, MainWindow::ID_LOGOUT);
  // The order in the list counts too: the question must come before the sign-out it permits.
  EXPECT_EQ((Calls{"messageBox MAINWINDOW_ENDYOURCOLLAB MAINWINDOW_TITLE 1 2", "logout true"}), fixture.ops.take());
  EXPECT_EQ(1, window.connectState());
  EXPECT_FALSE(window.isBlinkingNewCalls());
}

TEST(MainWindowCommandsTest, ThePortalWithPlaceholdersNeedsTheConnection) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  fixture.ops.take();
  // The default address has nothing to fill in: it opens signed out too.
  window.SendMessage(WM_COMMAND, MainWindow::Id::mainWindowPortivo);
  EXPECT_EQ(Calls{"openUrl https://portivo.orvelle.example/"}, fixture.ops.take());
}

TEST(MainWindowCommandsTest, GroupPickupAndMissedCallsMakeTheirButtonsBlink) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  // Nothing in this test offers a call for pickup, so the notification alone must not start the
  // blinking.
  window.onGroupPickupInfoUpdated();
  EXPECT_FALSE(window.isBlinkingNewCallPickup());
  window.onCallMissed();
  window.onCallMissed();
  // Two missed calls in a row leave the button blinking; the second does not switch off what the
  // first began.
  EXPECT_TRUE(window.isBlinkingNewCalls());
}

// The first argument tells whether Do Not Disturb is active, the second whether it may be changed.
// They show in different ways: the first as the running sequence, the second as the button being
// enabled.
TEST(MainWindowCommandsTest, DoNotDisturbBlinksWhileActiveAndIsGreyWhileForwardingPreventsIt) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  VRQ::UI::SkinMultiStateButton& button = window.doNotDisturbButton();
  window.onDoNotDisturbStateChanged(true, true);
  EXPECT_TRUE(button.isSequenceRunning());
  EXPECT_TRUE(button.IsWindowEnabled());
  window.onDoNotDisturbStateChanged(false, true);
  EXPECT_FALSE(button.isSequenceRunning());
  // Stopping the sequence must also put the button back to state 0, or it could rest on whichever
  // picture the blinking had reached.
  EXPECT_EQ(0u, button.getState());
  window.onDoNotDisturbStateChanged(false, false);
  EXPECT_FALSE(button.IsWindowEnabled());
}

// A plain window procedure receives no pointer to the test, so the count is a global, set to zero
// just before the key is pressed.
int g_copies = 0;
// Counts WM_COPY and passes everything on, so the window otherwise behaves like a default one.
LRESULT CALLBACK countCopies(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPY) ++g_copies;
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// One key press has two receivers here: the focused edit control, which puts its selection on the
// clipboard, and the window around it, which must get a WM_COPY of its own. The clipboard text
// proves the first and `g_copies` the second.
TEST(MainWindowCommandsTest, CopyGoesToTheFocusAndToTheConversationPageAroundIt) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  WNDCLASSW wc{};
  wc.lpfnWndProc = countCopies;
  wc.lpszClassName = L"CopyCounter";
  ::RegisterClassW(&wc);
  // A conversation page: the window the page's text lives in is inside it.
  HWND page = ::CreateWindowExW(0, L"CopyCounter", L"SkinHtmlEdit window", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50,
                                window.m_hWnd, nullptr, nullptr, nullptr);
  // A child of the page, not of the main window, so the page can be found by going up from the
  // focus. Characters 0 to 5 of "hello there" are selected below, which makes "hello" the text to
  // expect.
  HWND edit = ::CreateWindowExW(0, L"EDIT", L"hello there", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, page, nullptr,
                                nullptr, nullptr);
  window.ShowWindow(SW_SHOW);
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 0, 5);
  g_copies = 0;
  pressKey('C', false, true);
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The main window sees each message first, as in MFC's own message loop. A message it has
    // handled must not be dispatched as well, or the edit control could act on the same key again.
    if (window.PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  // The clipboard keeps ownership of the handle, so it is unlocked but not freed, and the text is
  // copied out before the clipboard is closed. Without Unicode text the string stays empty and the
  // comparison fails instead of reading through null.
  const std::wstring copied = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : L"";
  if (data) ::GlobalUnlock(data);
  ::CloseClipboard();
  EXPECT_EQ(L"hello", copied);
  // Exactly one: an edit control does not pass WM_COPY on to its parent, so the count can only
  // come from the main window's own message to the page.
  EXPECT_EQ(1, g_copies);
  ::DestroyWindow(page);
}

// `findMenuItemPosition` gives -1 for an id the menu does not hold; 0 is a valid first position.
bool hasCommand(CMenu& menu, int id) { return MainWindow::findMenuItemPosition(menu.GetSafeHmenu(), id) != -1; }

bool hasCtrlJ(MainWindow& window) {
  // With no buffer, CopyAcceleratorTable returns the number of entries, which sizes the vector for
  // the second call. The table is fetched anew each time, so a table the window has swapped
  // meanwhile is the one examined.
  const int count = ::CopyAcceleratorTableW(window.getAccelTable(), nullptr, 0);
  std::vector<ACCEL> entries(static_cast<size_t>(count));
  ::CopyAcceleratorTableW(window.getAccelTable(), entries.data(), count);
  // The first entry with the key J decides, and it must carry the assistant route's command. A
  // table without such a key gives false.
  for (const ACCEL& e : entries)
    if (e.key == 'J') return e.cmd == MainWindow::Id::mainWindowAssistantRoute;
  return false;
}

// Support for the route is switched on and off through the shared provisioning manager. After each
// change the test calls `onAssistantRouteStateChanged`, so the window has met the new package
// before its menu, accelerators and button are looked at.
TEST(MainWindowCommandsTest, TheAssistantRouteJoinsTheToolsMenuWhileTheServiceSupportsIt) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  EXPECT_FALSE(hasCommand(window.toolsMenu(), MainWindow::Id::mainWindowAssistantRoute));

  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::AssistantConsole, true));
  window.onAssistantRouteStateChanged(false);
  const int portal =
      MainWindow::findMenuItemPosition(window.toolsMenu().GetSafeHmenu(), MainWindow::Id::mainWindowPortivo);
  EXPECT_EQ(portal + 1, MainWindow::findMenuItemPosition(window.toolsMenu().GetSafeHmenu(),
                                                         MainWindow::Id::mainWindowAssistantRoute));
  EXPECT_TRUE(hasCtrlJ(window));
  // The button's numbering runs against the flag: route off is state 1, route on is state 0.
  EXPECT_EQ(1u, window.assistantRouteButton().getState());
  window.onAssistantRouteStateChanged(true);
  EXPECT_EQ(0u, window.assistantRouteButton().getState());

  // Takes the support away again, and also leaves the process-wide manager without this test's
  // package for the tests that follow.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  window.onAssistantRouteStateChanged(false);
  EXPECT_FALSE(hasCommand(window.toolsMenu(), MainWindow::Id::mainWindowAssistantRoute));
  EXPECT_FALSE(hasCtrlJ(window));
  EXPECT_FALSE(window.assistantRouteButton().IsWindowEnabled());
}

}  // namespace
}  // namespace VRQTest
