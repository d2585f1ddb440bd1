// The main window's listener calls and commands that its displays answer:
// the status menu, the tray icon, the connection display, the alerts and
// call indicators, the feature state and docking.
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowPresence.h"
#include "Misc/DbgMsg.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "UI/MainWindow/MainWindowDisplays.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace UI {

void MainWindow::onUserStatusChanged(const Net::PresenceStatusInfo& status) {
  VRQ_TRACE_FUNCTION();
  // Progress notes of a sign-in that has already succeeded are not shown.
  if (status.getPresenceState() == Net::PresenceStatusInfo::Unknown && ::IsWindow(connectTo_.GetSafeHwnd()) &&
      connectTo_.getState() == 2)
    return;
  if (displays_) displays_->statusMenu().onUserStatusChanged(status);
}

void MainWindow::onUserStatusAdded(const std::wstring& added, const std::wstring& removed) {
  if (displays_) displays_->statusMenu().onUserStatusAdded(added, removed);
}

void MainWindow::onUserStatusRemoved(const std::wstring& removed) {
  if (displays_) displays_->statusMenu().onUserStatusRemoved(removed);
}

void MainWindow::onUserNameChanged(const std::wstring& displayName) {
  // A profile without a display name still shows whose it is.
  const std::wstring shown = displayName.empty() ? services_.prefs->getUserPrefs().getUserName() : displayName;
  if (displays_) {
    displays_->connection().onUserNameChanged(shown);
  } else {
    loginName_.SetWindowText(shown.c_str());
  }
}

void MainWindow::onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) {
  VRQ_TRACE_FUNCTION_ARGS("event=" << static_cast<int>(event));
  if (!displays_) return;
  if (event == ConnectionEvent_Disconnected || event == ConnectionEvent_Reconnecting) displays_->alerts().onSignOut();
  displays_->connection().onUserConnectionEvent(event, text);
  if (event != ConnectionEvent_Connected) return;
  if (ops_ == nullptr) return;
  onUserNameChanged(ops_->getUserName());
  // Until the service tells the user's presence, signed in reads available.
  const Net::PresenceStatusInfo mine = ops_->getMyStatus();
  onUserStatusChanged(mine.getPresenceState() >= Net::PresenceStatusInfo::Connected &&
                              mine.getPresenceState() <= Net::PresenceStatusInfo::Active
                          ? mine
                          : Net::PresenceStatusInfo(Net::PresenceStatusInfo::Connected,
                                                    Net::PresenceStatusInfo::Note_Available_));
}

void MainWindow::onConvergence(bool converged) {
  converged_ = converged;
  if (displays_) displays_->connection().onConvergence(converged);
}

void MainWindow::onReceivingCall() {
  if (displays_) displays_->alerts().onReceivingCall();
}

void MainWindow::onCallAnswerered() {
  if (displays_) displays_->alerts().onCallAnswerered();
}

void MainWindow::onVideoConfigurationChanged(int configuration) {
  if (displays_) displays_->features().onVideoConfigurationChanged(configuration);
}

void MainWindow::onVoiceMailEnabled(bool enabled) {
  if (displays_) displays_->features().onVoiceMailEnabled(enabled);
}

void MainWindow::onVoiceMailWaiting(bool messageWaiting) {
  voiceMailWaiting_ = messageWaiting;
  if (displays_) displays_->alerts().onVoiceMailWaiting(messageWaiting);
  services_.keypad->setMWI(messageWaiting);
}

void MainWindow::onDeskPhoneStateChanged(int state) {
  if (displays_) displays_->indicators().onDeskPhoneStateChanged(static_cast<unsigned>(state));
}

void MainWindow::onEnabledFeaturesChanged() {
  VRQ_TRACE_FUNCTION();
  if (displays_) {
    displays_->features().onEnabledFeaturesChanged();
    return;
  }
  refreshMenu(&viewMenu_, &viewMenuItems_);
  refreshMenu(&toolsMenu_, &toolsMenuItems_);
  createAccelTable();
}

void MainWindow::onParkedCallWaiting(bool waiting) {
  if (displays_) displays_->alerts().onParkedCallWaiting(waiting);
}

void MainWindow::onASUStateChanged(int state) {
  if (displays_) displays_->features().onASUStateChanged(state);
}

void MainWindow::onProxyChanged() {
  if (displays_) displays_->connection().onProxyChanged();
}

void MainWindow::onBlockCallIDChanged(bool blocked) {
  if (displays_) displays_->features().onBlockCallIDChanged(blocked);
}

void MainWindow::missedCallsDynamicAlert(int count) {
  if (displays_) displays_->alerts().missedCallsDynamicAlert(count);
}

void MainWindow::voiceMailDynamicAlert(int count) {
  if (displays_) displays_->alerts().voiceMailDynamicAlert(count != 0);
}

void MainWindow::callsParkedDynamicAlert(int count) {
  if (displays_) displays_->alerts().callsParkedDynamicAlert(count != 0);
}

void MainWindow::missedCalls() {
  if (displays_) displays_->alerts().missedCalls();
}

void MainWindow::handleDirectedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>&, const std::wstring&) {
  VRQ_TRACE_FUNCTION();
}
void MainWindow::handleTargetedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>&, const std::wstring&) {
  VRQ_TRACE_FUNCTION();
}

void MainWindow::onWatchedUserRemoved(const std::wstring& user) {
  if (displays_) displays_->alerts().onWatchedUserRemoved(user);
}

void MainWindow::onWatchedUserAdded(const std::wstring&) { VRQ_TRACE_FUNCTION(); }

void MainWindow::onCallForwarded() {
  // The data library's event names no call yet: nothing to show.
  if (displays_) displays_->alerts().onCallForwarded({});
}

void MainWindow::animationCompleted(SkinFloaterContainer* floater, bool atB) {
  if (displays_ && floater == &callForwardNotify_) displays_->alerts().animationCompleted(atB ? 1 : 0);
}

void MainWindow::onPBXPhoneConnectedStatus(bool connected) {
  pbxConnected_ = connected;
  if (displays_) displays_->features().onPBXPhoneConnectedStatus(connected);
}

void MainWindow::onMultipleModesAvailable() { VRQ_TRACE_FUNCTION(); }

void MainWindow::onTelvoxModeChanged() {
  if (displays_) displays_->features().onTelvoxModeChanged(services_.telvoxModes->getTelvoxMode());
}

void MainWindow::onMSOfficePrefsChanged() {
  if (displays_) displays_->features().onMSOfficePrefsChanged();
}

void MainWindow::onXCAPUpdate(int kind) {
  if (displays_) displays_->connection().onXCAPUpdate(kind);
}

void MainWindow::onCollapsibleContainerButton() {
  if (displays_) displays_->docking().onCollapsibleContainerButton();
}

bool MainWindow::canDock(int x, int y, IDockClient* client) {
  return displays_ && displays_->docking().canDock(x, y, client);
}

bool MainWindow::isDocked(IDockClient* client) { return displays_ && displays_->docking().isDocked(client); }

bool MainWindow::initiateDocking(int x, int y, IDockClient* client) {
  return !displays_ || displays_->docking().initiateDocking(x, y, client);
}

bool MainWindow::initiateUndocking(int x, int y, IDockClient* client) {
  return !displays_ || displays_->docking().initiateUndocking(x, y, client);
}

void MainWindow::notifyClientDestroyed(IDockClient* client) {
  if (displays_) displays_->docking().notifyClientDestroyed(client);
}

LRESULT MainWindow::onSystrayIcon(WPARAM wParam, LPARAM lParam) {
  return displays_ ? displays_->systray().onSystrayIcon(wParam, lParam) : 1;
}

void MainWindow::onReservedCommand(UINT id) {
  if (!displays_) return;
  const int index = displays_->statusMenu().onStatusMenuCommand(id);
  if (index >= 0 && controller_ != nullptr) Controller::presencePart(*controller_).setStatus(static_cast<unsigned>(index));
}

void MainWindow::onChangeStatus() {
  if (displays_) displays_->statusMenu().onChangeStatus(GetSafeHwnd(), status_.GetSafeHwnd());
}

void MainWindow::onNewStatus() {
  if (controller_ != nullptr) Controller::presencePart(*controller_).newPresenceState();
}

void MainWindow::onManageNotes() {
  if (controller_ != nullptr) Controller::presencePart(*controller_).managedPresenceList();
}

void MainWindow::onRefreshButtonClicked() {
  if (displays_) displays_->connection().onRefreshButtonClicked();
}

void MainWindow::onNewCalls() {
  if (displays_) displays_->alerts().onNewCalls();
}

void MainWindow::onMissedCalls() {
  if (displays_) displays_->alerts().onMissedCalls();
}

void MainWindow::onCallPickupCommand() {
  VRQ_ASSERT(controller_ != NULL);
  if (displays_) displays_->alerts().onCallPickupCommand();
}

void MainWindow::onCallForwardNotificationClose() {
  if (displays_) displays_->alerts().onCallForwardNotificationClose();
}

void MainWindow::onContactRequest() {
  if (ops_ != nullptr) ops_->openViewWithData(6463, L"");
}

void MainWindow::onVideoReceive() {
  if (displays_) displays_->features().onVideoReceive();
}

void MainWindow::onVideoCheck() {
  if (displays_) displays_->features().onVideoCheck();
}

}  // namespace UI
}  // namespace VRQ
