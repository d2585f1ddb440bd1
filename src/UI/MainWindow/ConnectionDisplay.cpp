#include "UI/MainWindow/ConnectionDisplay.h"

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "UI/MainWindow/MainWindowControls.h"
#include "UI/MainWindow/MainWindowText.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace UI {

using Telvox = VRQ::Data::TelvoxModeManager;

namespace {

int telvoxMode() { return VRQ::Data::TelvoxModeManager::instance().getTelvoxMode(); }

}  // namespace

ConnectionDisplay::ConnectionDisplay(IMainWindowControls& controls, Host& host, VRQ::TimerScheduler& scheduler,
                                     VRQ::ActionQueue* queue)
    : controls_(controls), host_(host), scheduler_(scheduler), queue_(queue) {}

ConnectionDisplay::~ConnectionDisplay() { cancelProgress(); }

void ConnectionDisplay::cancelProgress() {
  if (progressTimer_) scheduler_.cancel(progressTimer_);
  progressTimer_ = nullptr;
}

void ConnectionDisplay::onUserConnectionEvent(int event, const std::wstring& text) {
  cancelProgress();
  using Menu = IMainWindowControls::Menu;
  const bool disconnected = event == Events::ConnectionEvent_Disconnected;
  controls_.enableMenuItem(Menu::Login, kMenuConnect, disconnected);
  controls_.enableMenuItem(Menu::Login, kMenuConnectDialog, disconnected);
  controls_.enableMenuItem(Menu::Login, kMenuDisconnect,
                           event == Events::ConnectionEvent_Connected || event == Events::ConnectionEvent_Registering ||
                               event == Events::ConnectionEvent_Reconnecting);
  const bool chat = (host_.enabledFeatures() & VRQ::Data::ServicePackage::Chat) != 0;
  switch (event) {
    case Events::ConnectionEvent_Connected:
      host_.enableStatusMenu(true);
      if (host_.manageNotes()) host_.enableSystrayManageNotesMenuItem(true);
      controls_.setControlState(Id::mainWindowConnectTo, 2);
      updateConnectToTooltip(true);
      if (chat) {
        controls_.enableControl(Id::mainWindowChat, true);
        controls_.enableControl(Id::mainWindowChatView, true);
        controls_.enableMenuItem(Menu::Tools, Id::mainWindowChat, true);
      }
      controls_.setControlText(Id::mainWindowConnStatic, text);
      host_.setSystrayIconConnected(true);
      if (telvoxMode() == Telvox::Pbx) host_.onPBXPhoneConnectedStatus(true);
      break;
    case Events::ConnectionEvent_Authenticating:
    case Events::ConnectionEvent_Registering:
      onConnectionProgress(event, text, 0);
      break;
    case Events::ConnectionEvent_Disconnected:
    case Events::ConnectionEvent_Reconnecting:
      host_.enableStatusMenu(false);
      if (host_.manageNotes()) host_.enableSystrayManageNotesMenuItem(false);
      controls_.setControlState(Id::mainWindowConnectTo, event == Events::ConnectionEvent_Reconnecting ? 1 : 0);
      updateConnectToTooltip(false);
      if (chat) {
        controls_.enableControl(Id::mainWindowChat, false);
        controls_.enableControl(Id::mainWindowChatView, false);
        controls_.enableMenuItem(Menu::Tools, Id::mainWindowChat, false);
      }
      controls_.setControlText(Id::mainWindowConnStatic, text);
      host_.setSystrayIconConnected(false);
      if (telvoxMode() == Telvox::Pbx) host_.onPBXPhoneConnectedStatus(false);
      host_.onEnabledFeaturesChanged();
      firstListUpdate_ = true;
      break;
    default:
      VRQ_ASSERT_MSG(false, "Bad connection type: Programming bungle!");
      break;
  }
}

void ConnectionDisplay::onConnectionProgress(int lastEvent, std::wstring text, unsigned count) {
  VRQ_TRACE_FUNCTION_ARGS("lastEvent=" << lastEvent << " timeoutCount=" << count);
  VRQ_ASSERT_MSG(
      lastEvent == Events::ConnectionEvent_Authenticating || lastEvent == Events::ConnectionEvent_Registering,
      "Invalid connection event");
  controls_.setControlText(Id::mainWindowConnStatic, text + std::wstring(count % 4, L'.'));
  if (!queue_) return;  // no UI queue to run the animation on
  progressTimer_ =
      scheduler_.schedule(bindToLife(life_, this, &ConnectionDisplay::onConnectionProgress, lastEvent, text, count + 1),
                          queue_, ACE_Time_Value(0, kProgressMilliseconds * 1000));
}

void ConnectionDisplay::onConvergence(bool converged) {
  host_.setConverged(converged);
  const int mode = telvoxMode();
  if (converged) {
    const wchar_t* key =
        mode == Telvox::RaroDO || mode == Telvox::Pbx ? L"MAINWINDOW_TITLE" : L"MAINWINDOW_CONVERGEDTITLE";
    host_.setWindowTitle(key);
    controls_.setControlProperty(Id::mainWindowTitle, L"text", key);
    if (mode != 6) {
      controls_.showControl(Id::mainWindowK700X, false);
      controls_.showControl(Id::mainWindowK700XNoDisconnect, false);
    }
    if (mode == Telvox::Pbx || mode == Telvox::MobileDuoline)
      controls_.collapseControl(Id::mainWindowVideoReceive, true);
    return;
  }
  host_.setWindowTitle(L"MAINWINDOW_TITLE");
  controls_.setControlProperty(Id::mainWindowTitle, L"text", L"MAINWINDOW_TITLE");
  host_.updateK700xButtons();
  controls_.collapseControl(Id::mainWindowVideoReceive, false);
  host_.setSystrayIconConnected(host_.connectionStatus());
}

void ConnectionDisplay::onUserNameChanged(const std::wstring& newUserName) {
  VRQ_TRACE_FUNCTION_ARGS("newUserName:" << newUserName);
  controls_.setControlText(Id::mainWindowLoginName, newUserName);
  updateLoginNameTooltip();
}

void ConnectionDisplay::updateLoginNameTooltip() {
  controls_.setControlProperty(Id::mainWindowLoginName, L"tooltip",
                               VRQ::formatString(MainWindowText::text(L"TOOLTIP_MAINWINDOW_USERNAME"),
                                                 controls_.getControlText(Id::mainWindowLoginName), host_.proxy()));
}

void ConnectionDisplay::updateConnectToTooltip(bool signedIn) {
  controls_.setControlProperty(
      Id::mainWindowConnectTo, L"tooltip",
      VRQ::formatString(MainWindowText::text(signedIn ? L"TOOLTIP_DISCONNECTFROM" : L"TOOLTIP_CONNECTTO"),
                        host_.proxy()));
}

void ConnectionDisplay::onProxyChanged() {
  updateLoginNameTooltip();
  updateConnectToTooltip(false);
}

void ConnectionDisplay::showContactRequestButton() {
  controls_.setControlVisible(Id::mainWindowContactRequest, host_.displayContactRequestButton());
}

void ConnectionDisplay::onXCAPUpdate(int kind) {
  const int mode = host_.xcapMode();
  if (kind == 4) {
    if (!firstListUpdate_) {
      showContactRequestButton();
      const auto pending = host_.pendingList();
      const auto old = host_.oldPendingList();
      std::vector<const VRQ::Net::XCAPTypes::ListEntry*> fresh;
      for (const auto& entry : pending) {
        if (!VRQ::equalsIgnoreCase(entry.text, L"false")) continue;
        bool seen = false;
        for (const auto& o : old) seen = seen || o == entry;
        if (!seen) fresh.push_back(&entry);
      }
      // One window per request, unless several came at once: then the one
      // window that lists them all, so a burst cannot flood the screen.
      if (fresh.size() == 1) {
        host_.openView(Id::presenceAuthorizationRequestWindowID, fresh.front()->uri);
      } else if (fresh.size() > 1) {
        host_.openView(Id::presenceAuthorizationForListsWindowID, L"");
      }
    }
    firstListUpdate_ = false;
  }
  if (mode == Telvox::Duoline || mode == Telvox::MobileDuoline) {
    controls_.setControlVisible(Id::mainWindowContactRequest, false);
    controls_.enableControl(Id::mainWindowRefresh, false);
  } else {
    showContactRequestButton();
    controls_.enableControl(Id::mainWindowRefresh, true);
  }
}

void ConnectionDisplay::onRefreshButtonClicked() {
  if (host_.isPresenceRefreshTimerExpired()) {
    VRQ_TRACE(VRQ::DbgMsg::AdvUserLogId,
              "MainWindow::onRefreshButtonClicked(): Refreshing presence states in the Favorites window");
    host_.refreshPresence();
    return;
  }
  VRQ_TRACE(VRQ::DbgMsg::AdvUserLogId,
            "MainWindow::onRefreshButtonClicked(): Presence Refresh Timer has not been "
            "expired yet: Ignoring the action");
}

}  // namespace UI
}  // namespace VRQ
