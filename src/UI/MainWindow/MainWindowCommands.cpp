// The main window's commands: most go to the controller as they are; the
// sign-in and sign-out with the connect button, the portal, help and update
// links, show and hide, copy and the hot key decide something here.
#include <malloc.h>

#include <string>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

using VRQ::Data::text;

bool isFileUrl(const std::wstring& url) { return url.compare(0, 5, L"file:") == 0 || (!url.empty() && url[0] == L'/'); }

}  // namespace

// The handlers that only hand the command to the controller.
#define VRQ_MAIN_WINDOW_FORWARD(handler, call)         \
  void MainWindow::handler() {                          \
    VRQ_TRACE_FUNCTION();                               \
    if (hasController(#handler)) ops_->call;            \
  }

VRQ_MAIN_WINDOW_FORWARD(onQuickStartCommand, onQuickStartCommand())
VRQ_MAIN_WINDOW_FORWARD(onMakeACallCommand, onMakeACallCommand())
VRQ_MAIN_WINDOW_FORWARD(onInstantMessagingCommand, onInstantMessengingCommand())
VRQ_MAIN_WINDOW_FORWARD(onSmsMessagingCommand, onSmsMessengingCommand())
VRQ_MAIN_WINDOW_FORWARD(onDirectoryCommand, onDirectoryCommand())
VRQ_MAIN_WINDOW_FORWARD(onCallLogsCommand, onCallLogsCommand(nullptr))
VRQ_MAIN_WINDOW_FORWARD(onPhoneCommand, onPhoneCommand())
VRQ_MAIN_WINDOW_FORWARD(onFriendsOnlineCommand, onFriendsOnlineCommand())
VRQ_MAIN_WINDOW_FORWARD(onNetworkPresenceCommand, onNetworkPresenceCommand())
VRQ_MAIN_WINDOW_FORWARD(onFavoritesCommand, onFavoritesCommand())
VRQ_MAIN_WINDOW_FORWARD(onFavoritesPresenceCommand, onFavoritesPresenceCommand())
VRQ_MAIN_WINDOW_FORWARD(onPreferencesCommand, onPreferencesCommand())
VRQ_MAIN_WINDOW_FORWARD(onSendFileCommand, onSendFileCommand())
VRQ_MAIN_WINDOW_FORWARD(onSharingCommand, onSharingCommand())
VRQ_MAIN_WINDOW_FORWARD(onAssistantConsoleCommand, onAssistantConsole())
VRQ_MAIN_WINDOW_FORWARD(onPresenceWatchersCommand, onPresenceWatchers())
VRQ_MAIN_WINDOW_FORWARD(onPresenceAuthorizationCommand, onPresenceAuthorization())
VRQ_MAIN_WINDOW_FORWARD(onRetrieveWithIdCommand, retrieveParkedCallWithId())
VRQ_MAIN_WINDOW_FORWARD(onLaunchMeetMeCommand, onLaunchMeetMe())
VRQ_MAIN_WINDOW_FORWARD(onChatCommand, onChatCommand())
VRQ_MAIN_WINDOW_FORWARD(onChatViewCommand, onChatViewCommand())
VRQ_MAIN_WINDOW_FORWARD(onAdvancedUser, onAdvancedUser())
VRQ_MAIN_WINDOW_FORWARD(onDoNotDisturb, changeDoNotDisturbState())
VRQ_MAIN_WINDOW_FORWARD(onVoiceMail, onVoiceMail())
VRQ_MAIN_WINDOW_FORWARD(onBlockCallID, toggleBlockCallID())
VRQ_MAIN_WINDOW_FORWARD(onParkListWindow, showParkList())
VRQ_MAIN_WINDOW_FORWARD(onK700X, onK700X())
VRQ_MAIN_WINDOW_FORWARD(onModeIndicator, onModeIndicator())
VRQ_MAIN_WINDOW_FORWARD(onLocation, onLocation())
VRQ_MAIN_WINDOW_FORWARD(onTipOfDay, showTipOfDay())
VRQ_MAIN_WINDOW_FORWARD(onClearData, clearPrivateData())
VRQ_MAIN_WINDOW_FORWARD(onAbout, showAboutBox())
VRQ_MAIN_WINDOW_FORWARD(onCaptureLogs, captureLogs())

#undef VRQ_MAIN_WINDOW_FORWARD

// A command this build lacks can still come from a button or the tray
// menu: it is traced rather than handed on to nothing.
BOOL MainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 0 && !commandBuilt(LOWORD(wParam), "OnCommand")) return TRUE;
  return SkinFrameWnd::OnCommand(wParam, lParam);
}

void MainWindow::onLogin() { onLoginCommand(false); }

void MainWindow::onLoginWithDialog() { onLoginCommand(true); }

void MainWindow::onLogout() {
  if (hasController("onLogoutCommand")) onLogoutCommand();
}

void MainWindow::onLoginCommand(bool alwaysShowDialog) {
  VRQ_TRACE_FUNCTION_ARGS("alwaysShowDialog=" << alwaysShowDialog);
  if (!hasController("onLoginCommand")) return;
  const unsigned int previous = connectTo_.getState();
  connectTo_.setState(1);
  if (!ops_->onLoginCommand(alwaysShowDialog) && ::IsWindow(connectTo_.GetSafeHwnd())) connectTo_.setState(previous);
}

void MainWindow::onLogoutCommand() {
  VRQ_TRACE_FUNCTION();
  if (ops_->onACall()) {
    ops_->messageBox(L"MAINWINDOW_ENDYOURCALLS", L"MAINWINDOW_TITLE", 0, 0);
    return;
  }
  if (ops_->hasCollab() && ops_->messageBox(L"MAINWINDOW_ENDYOURCOLLAB", L"MAINWINDOW_TITLE", 1, 2) == 1) return;
  newCallsBlinkingAtSignOut_ = newCallsBlinking_;
  blinkNewCallsButton(false);
  blinkNewCallPickupButton(false);
  voiceMailWaiting_ = false;
  voiceMailDynamicAlert(0);
  connectTo_.setState(1);
  ops_->logout(true);
}

void MainWindow::onConnectTo() {
  VRQ_TRACE_FUNCTION();
  switch (connectTo_.getState()) {
    case 2:
      onLogout();
      break;
    case 0:
      onLoginCommand(false);
      break;
    default:
      break;  // a sign-in or sign-out is under way
  }
}

void MainWindow::onLoginAvailable() {
  VRQ_TRACE_FUNCTION();
  enableMenuItem(&loginMenu_, &loginMenuItems_, ID_LOGIN, true);
  enableMenuItem(&loginMenu_, &loginMenuItems_, ID_LOGIN_WITH_DIALOG, true);
  connectTo_.setState(1);
}

void MainWindow::onPortivoCommand() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "OPEN PORTIVO");
  if (ops_ == nullptr) return;
  const std::wstring interpreted = portivo_.getInterpretedLink();
  const std::wstring configured = portivo_.getRedirectionLink();
  // An address with placeholders needs the signed-in account to fill them.
  const bool allowed = interpreted == configured || (ops_->verifyConnection() && ops_->isServicePackageInitialized());
  if (allowed && !interpreted.empty()) ops_->openUrl(interpreted);
}

void MainWindow::onHelp() {
  VRQ_TRACE_FUNCTION();
  if (ops_ == nullptr) return;
  if (isFileUrl(contents_.getRedirectionLink()) || ops_->verifyConnection()) contents_.activate();
}

void MainWindow::onRoutesCommand() {
  VRQ_TRACE_FUNCTION();
  routes_.activate();
}

void MainWindow::onASU() {
  VRQ_TRACE_FUNCTION();
  if (hasController("onASU")) ops_->onASU(softwareUpdate_.getInterpretedLink());
}

void MainWindow::onShowHide() {
  VRQ_TRACE_FUNCTION();
  if (services_.ini->getHideMainWindow() || ops_ == nullptr) return;
  if (IsWindowVisible()) {
    ::malloc_trim(0);
    ops_->hideMainWindow();
    return;
  }
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  ShowWindow(placement.showCmd == SW_SHOWMAXIMIZED ? SW_MAXIMIZE : SW_RESTORE);
  SetForegroundWindow();
}

void MainWindow::onCopy() {
  VRQ_TRACE_FUNCTION();
  HWND focus = ::GetFocus();
  if (focus == nullptr) return;
  ::SendMessageW(focus, WM_COPY, 0, 0);
  // A selection in a conversation's page is copied by its container.
  for (HWND ancestor = ::GetParent(focus); ancestor != nullptr; ancestor = ::GetParent(ancestor)) {
    wchar_t title[128] = {};
    ::GetWindowTextW(ancestor, title, 128);
    if (std::wstring(title) == L"SkinHtmlEdit window") {
      ::SendMessageW(ancestor, WM_COPY, 0, 0);
      break;
    }
  }
}

LRESULT MainWindow::onHotKey(WPARAM /*id*/, LPARAM lParam) {
  VRQ_TRACE_FUNCTION();
  if (LOWORD(lParam) == (MOD_CONTROL | MOD_SHIFT) && HIWORD(lParam) == 'R' && hasController("onHotKey"))
    ops_->openUIRecorder();
  return 0;
}

void MainWindow::onMovePanelLeft() { mainPanel_.SendMessage(WM_HSCROLL, SB_LINELEFT, 0); }

void MainWindow::onMovePanelRight() { mainPanel_.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }

void MainWindow::onMenuFlyoutToggle() { menuFlyout_.toggle(); }

void MainWindow::onDoNotDisturbStateChanged(bool isActive, bool isAllowed) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CHANGE DND STATUS");
  VRQ_TRACE(DbgMsg::AdvUserLogId, "isActive:" << isActive << " isAllowed:" << isAllowed);
  std::wstring tooltip = text(L"TOOLTIP_DONOTDISTURB");
  if (!isAllowed)
    tooltip = text(L"TOOLTIP_FORWARD_ACTIVE1") + services_.prefs->getUserSettings().getCallForwardTo() +
              text(L"TOOLTIP_FORWARD_ACTIVE2");
  doNotDisturb_.setProperty(L"tooltip", tooltip);
  doNotDisturb_.EnableWindow(isAllowed ? TRUE : FALSE);
  statusPopupMenu_.EnableMenuItem(Id::mainWindowDoNotDisturb, MF_BYCOMMAND | (isAllowed ? MF_ENABLED : MF_GRAYED));
  static const unsigned int kBlink[] = {0, 1};
  if (isActive) {
    doNotDisturb_.startSequence(kBlink, 500, -1);
    doNotDisturb_.setProperty(L"accname", text(L"ACCESSIBILITY_DONOTDISTURB_DISABLE"));
    statusPopupMenu_.CheckMenuItem(Id::mainWindowDoNotDisturb, MF_BYCOMMAND | MF_CHECKED);
  } else {
    doNotDisturb_.stopSequence();
    doNotDisturb_.setState(0);
    doNotDisturb_.setProperty(L"accname", text(L"ACCESSIBILITY_DONOTDISTURB_ENABLE"));
    statusPopupMenu_.CheckMenuItem(Id::mainWindowDoNotDisturb, MF_BYCOMMAND | MF_UNCHECKED);
  }
  status_.setDNDState(isActive);
}

void MainWindow::onAssistantRoute() {
  VRQ_TRACE_FUNCTION();
  services_.assistantRoute->toggleAssistantRoute();
}

void MainWindow::onAssistantRouteStateChanged(bool enabled) {
  VRQ_TRACE_FUNCTION_ARGS("enabled=" << enabled);
  Data::AssistantRoute& route = *services_.assistantRoute;
  if (route.isAssistantRouteSupported()) {
    assistantRoute_.enable(true);
    if (findMenuItemPosition(toolsMenu_.GetSafeHmenu(), Id::mainWindowAssistantRoute) == -1) {
      for (size_t i = 0; i < toolsMenuItems_.size(); ++i) {
        if (toolsMenuItems_[i].id != Id::mainWindowPortivo) continue;
        if (i + 1 >= toolsMenuItems_.size() || toolsMenuItems_[i + 1].id != Id::mainWindowAssistantRoute)
          toolsMenuItems_.insert(toolsMenuItems_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 MenuItem(Id::mainWindowAssistantRoute));
        break;
      }
    }
  } else {
    if (findMenuItemPosition(toolsMenu_.GetSafeHmenu(), Id::mainWindowAssistantRoute) != -1) {
      for (auto it = toolsMenuItems_.begin(); it != toolsMenuItems_.end(); ++it) {
        if (it->id == Id::mainWindowAssistantRoute) {
          toolsMenuItems_.erase(it);
          break;
        }
      }
    }
    assistantRoute_.enable(false);
  }
  assistantRoute_.setProperty(L"tooltip", text(enabled ? L"TOOLTIP_ASSISTANTROUTEDISABLE"
                                                       : L"TOOLTIP_ASSISTANTROUTEENABLE"));
  assistantRoute_.setState(enabled ? 0 : 1);
  refreshMenu(&viewMenu_, &viewMenuItems_);
  refreshMenu(&toolsMenu_, &toolsMenuItems_);
  createAccelTable();
  mainPanel_.Invalidate();
  UpdateWindow();
}

void MainWindow::onAssistantRouteStateChangeFailed(const std::wstring& reason) {
  VRQ_TRACE_FUNCTION();
  if (!reason.empty() && ops_ != nullptr) ops_->infoBox(reason, L"TOOLTIP_ASSISTANTROUTEENABLE", 0, 12);
}

void MainWindow::updateK700xButtons() {
  const std::uint32_t features = ops_ != nullptr ? ops_->getEnabledFeatures() : 0;
  // The enabled Telvox modes are not known to this build's data library: none.
  const std::uint32_t modes = 0;
  const int mode = services_.telvoxModes->getTelvoxMode();
  if (mode == 1 || mode == 2 || mode == 3 ||
      ((features & VRQ::Data::ServicePackage::DeskPhone) == 0 && (modes & 0x40) == 0)) {
    k700x_.enable(false);
    k700xNoDisconnect_.enable(false);
    return;
  }
  k700x_.enable(true);
  k700xNoDisconnect_.enable(k700x_.getState() != 2);
}

void MainWindow::onLocationChanged(unsigned long /*locationId*/, const std::wstring& locationName) {
  VRQ_TRACE_FUNCTION();
  location_.setText(locationName);
}

}  // namespace UI
}  // namespace VRQ
