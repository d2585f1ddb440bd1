// Account events whose display on the main window comes with the connection
// display, the status menu, the alerts and the feature state. Until then
// they keep what the frame needs to look right (the user's name and the
// connect button) and otherwise only trace their entry.
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQ {
namespace UI {

void MainWindow::onUserStatusChanged(const Net::PresenceStatusInfo& status) {
  VRQ_TRACE_FUNCTION();
  // Progress notes of a sign-in that has already succeeded are not shown.
  if (status.getPresenceState() == Net::PresenceStatusInfo::Unknown && ::IsWindow(connectTo_.GetSafeHwnd()) &&
      connectTo_.getState() == 2)
    return;
  // Hands over the state number, the raw note and the readable text made from both, so status_
  // need not format the status itself.
  status_.setStatus(static_cast<int>(status.getPresenceState()), status.getNote(),
                    Data::UserStatusManager::presenceInfoToString(status));
}

void MainWindow::onUserStatusAdded(const std::wstring&, const std::wstring&) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onUserStatusRemoved(const std::wstring&) { VRQ_TRACE_FUNCTION(); }

// Reached from the name list and also called directly by onUserConnectionEvent on connection, so
// the name shows without waiting for a change event.
void MainWindow::onUserNameChanged(const std::wstring& displayName) {
  VRQ_TRACE_FUNCTION();
  // A profile without a display name still shows whose it is.
  const std::wstring shown =
      displayName.empty() ? Data::PreferencesManager::instance().getUserPrefs().getUserName() : displayName;
  loginName_.SetWindowText(shown.c_str());
}

// Drives the connect button, the Logout entry and the connection text together. Button state 2
// stands for connected, 0 for disconnected and 1 for any other event. The text passed in is shown
// only in that last case, since the other two replace it with a string resource.
void MainWindow::onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) {
  VRQ_TRACE_FUNCTION_ARGS("event=" << static_cast<int>(event));
  Data::ResourcesManager& strings = Data::ResourcesManager::instance();
  std::wstring line = text;
  switch (event) {
    case ConnectionEvent_Connected: {
      // Set before the status is shown below, because onUserStatusChanged reads this state: from
      // here on, a status of Unknown is dropped instead of overwriting the user's presence.
      connectTo_.setState(2);
      enableMenuItem(&loginMenu_, &loginMenuItems_, ID_LOGOUT, true);
      // The name is asked for anew at each connection, so a different account replaces the name of
      // the previous one.
      if (ops_ != nullptr) onUserNameChanged(ops_->getUserName());
      line = strings.getString(L"CONNECTED_STATE");
      // Until the service tells the user's presence, signed in reads available.
      const Net::PresenceStatusInfo mine = Data::UserStatusManager::instance().getMyStatus();
      // The stored status is used only when it lies between Connected and Active, both included.
      // Anything outside that range, such as a value left from before the service answered, is
      // replaced by Connected with the available note. The comparison relies on the order of the
      // enum values.
      onUserStatusChanged(mine.getPresenceState() >= Net::PresenceStatusInfo::Connected &&
                                  mine.getPresenceState() <= Net::PresenceStatusInfo::Active
                              ? mine
                              : Net::PresenceStatusInfo(Net::PresenceStatusInfo::Connected,
                                                        Net::PresenceStatusInfo::Note_Available_));
      break;
    }
    case ConnectionEvent_Disconnected:
      connectTo_.setState(0);
      enableMenuItem(&loginMenu_, &loginMenuItems_, ID_LOGOUT, false);
      line = strings.getString(L"MAINWINDOW_STATUS_DISCONNECTED");
      break;
    default:
      // Logout is left as it was: these events neither enable nor disable it.
      connectTo_.setState(1);
      break;
  }
  connStatic_.SetWindowText(line.c_str());
}

// Stores the flag and redraws nothing here.
void MainWindow::onConvergence(bool converged) {
  VRQ_TRACE_FUNCTION();
  converged_ = converged;
}

void MainWindow::onReceivingCall() { VRQ_TRACE_FUNCTION(); }
void MainWindow::onCallAnswerered() { VRQ_TRACE_FUNCTION(); }
void MainWindow::onVideoConfigurationChanged(int) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onVoiceMailEnabled(bool) { VRQ_TRACE_FUNCTION(); }

void MainWindow::onVoiceMailWaiting(bool messageWaiting) {
  VRQ_TRACE_FUNCTION();
  // Keeps the latest value alone, so a repeated event has no further effect.
  voiceMailWaiting_ = messageWaiting;
}

void MainWindow::onDeskPhoneStateChanged(int) { VRQ_TRACE_FUNCTION(); }

// The table must be created last, because it takes its commands from the menus just refreshed. If
// the Calls bit goes away, for example, Make a Call leaves the Tools menu and Ctrl+M drops out of
// the new table with it; in the opposite order the key would outlive its entry until the next
// change.
void MainWindow::onEnabledFeaturesChanged() {
  VRQ_TRACE_FUNCTION();
  refreshMenu(&viewMenu_, &viewMenuItems_);
  refreshMenu(&toolsMenu_, &toolsMenuItems_);
  createAccelTable();
}

void MainWindow::onParkedCallWaiting(bool) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onASUStateChanged(int) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onProxyChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindow::onBlockCallIDChanged(bool) { VRQ_TRACE_FUNCTION(); }
void MainWindow::missedCallsDynamicAlert(int) { VRQ_TRACE_FUNCTION(); }
void MainWindow::voiceMailDynamicAlert(int) { VRQ_TRACE_FUNCTION(); }
void MainWindow::callsParkedDynamicAlert(int) { VRQ_TRACE_FUNCTION(); }
void MainWindow::missedCalls() { VRQ_TRACE_FUNCTION(); }
void MainWindow::handleDirectedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>&, const std::wstring&) {
  VRQ_TRACE_FUNCTION();
}
void MainWindow::handleTargetedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>&, const std::wstring&) {
  VRQ_TRACE_FUNCTION();
}
void MainWindow::onWatchedUserRemoved(const std::wstring&) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onWatchedUserAdded(const std::wstring&) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onCallForwarded() { VRQ_TRACE_FUNCTION(); }
void MainWindow::animationCompleted(SkinFloaterContainer*, bool) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onPBXPhoneConnectedStatus(bool connected) {
  VRQ_TRACE_FUNCTION();
  // Remembers the last reported connection without changing a control.
  pbxConnected_ = connected;
}
void MainWindow::onMultipleModesAvailable() { VRQ_TRACE_FUNCTION(); }
void MainWindow::onTelvoxModeChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindow::onMSOfficePrefsChanged() { VRQ_TRACE_FUNCTION(); }
void MainWindow::onXCAPUpdate(int) { VRQ_TRACE_FUNCTION(); }
void MainWindow::onCollapsibleContainerButton() { VRQ_TRACE_FUNCTION(); }

}  // namespace UI
}  // namespace VRQ
