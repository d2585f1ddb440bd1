/*
 * Runs a feature command in two stages: conditions first, then creating and showing the window. A
 * failed condition ends the command after its box. Commands that go through openView share
 * openState_, which starts at 0 and which an OpenedUnasked object replaces for its lifetime.
 */
#include "Controller/MainWindow/QuickStartController.h"

#include <memory>

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"

namespace VRQ {
namespace Controller {

IQuickStartViews::~IQuickStartViews() = default;

QuickStartController::~QuickStartController() = default;

void QuickStartController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void QuickStartController::viewDetached() { VRQ_TRACE_FUNCTION(); }

// Shows the view under the id it was asked for and ignores the one createView returns, so it suits
// only kinds that keep a single window; the SMS command uses the returned id instead.
void QuickStartController::openView(unsigned long viewId) {
  views_.createView(viewId, nullptr, true);
  views_.showView(viewId, openState_);
}

// The old state is read in the initializer list, before the body overwrites it. Nested objects
// therefore unwind properly: the inner one restores SHOW_UNASKED, the outer one the state from
// before both.
QuickStartController::OpenedUnasked::OpenedUnasked(QuickStartController& controller)
    : controller_(controller), before_(controller.openState_) {
  controller_.openState_ = UI::IManagedView::SHOW_UNASKED;
}

QuickStartController::OpenedUnasked::~OpenedUnasked() { controller_.openState_ = before_; }

void QuickStartController::onMakeACallCommand() {
  VRQ_TRACE_FUNCTION();
  if (!views_.verifyConnection()) return;
  views_.showMakeCallDialog(0);
}

void QuickStartController::onInstantMessengingCommand() {
  VRQ_TRACE_FUNCTION();
  if (!views_.verifyConnection()) return;
  openView(Id::instantMessageDialogID);
}

void QuickStartController::onSmsMessengingCommand() {
  VRQ_TRACE_FUNCTION();
  if (!views_.verifyConnection()) return;
  // Without a sender number no message could name its source, so this comes before the window
  // limit is looked at.
  if (prefs_.getSmsPrefs().getSenderDns().empty()) {
    views_.showMessageBox(L"PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG", L"SMS_WINDOW_TITLE", 0, 0);
    return;
  }
  if (!views_.canOpenMoreSmsWindows()) {
    views_.showMessageBox(L"SMS_WINDOW_TOOMANYOPENWINDOWS_TEXT", L"SMS_WINDOW_TITLE", 0, 0);
    return;
  }
  // Several SMS windows may be open: show the one just made.
  const unsigned long id = views_.createView(Id::smsMessageDialogID, nullptr, true);
  // An id of 0 means nothing was made. SHOW is passed directly, so openState_ has no effect on
  // this window.
  if (id != 0) views_.showView(id, UI::IManagedView::SHOW);
}

void QuickStartController::onDirectoryCommand() {
  VRQ_TRACE_FUNCTION();
  openView(Id::directoryDockWindowID);
}

void QuickStartController::onCallLogsCommand(void* data) {
  VRQ_TRACE_FUNCTION();
  openView(Id::callLogsWindowID);
  // Sent after openView, so that the window exists to receive it.
  if (data != nullptr) views_.tellView(Id::callLogsWindowID, data);
}

void QuickStartController::onFriendsOnlineCommand() {
  VRQ_TRACE_FUNCTION();
  openView(Id::friendsOnlineWindowID);
}

void QuickStartController::onNetworkPresenceCommand() {
  VRQ_TRACE_FUNCTION();
  openView(Id::networkPresenceWindowID);
}

void QuickStartController::onFavoritesCommand() {
  VRQ_TRACE_FUNCTION();
  openView(favoritesWindowID);
}

void QuickStartController::onFavoritesPresenceCommand() {
  VRQ_TRACE_FUNCTION();
  openView(favoritesPresenceWindowID);
}

void QuickStartController::onPreferencesCommand() {
  VRQ_TRACE_FUNCTION();
  openView(Id::preferencesWindowID);
}

void QuickStartController::onSendFileCommand() {
  VRQ_TRACE_FUNCTION();
  if (!views_.verifyConnection()) return;
  openView(Id::sendFileDialogID);
}

void QuickStartController::onSharingCommand() {
  VRQ_TRACE_FUNCTION();
  if (!views_.verifyConnection()) return;
  openView(Id::sharingDialogID);
}

// Having no service package counts as allowed. The shared pointer keeps the package alive through
// the check.
bool QuickStartController::chatAllowed() {
  const std::shared_ptr<const VRQ::Data::ServicePackage> package = provisioning_.getServicePackage();
  if (package && package->isPrivacyEnabled()) {
    views_.showMessageBox(L"CHAT_ANONYMOUS_ERROR", L"CHAT_ANONYMOUS_ERROR_TITLE", 0, 3);
    return false;
  }
  return true;
}

void QuickStartController::onChatCommand() {
  VRQ_TRACE_FUNCTION();
  // The order matters: a signed-out user gets the not-connected box alone, as chatAllowed is then
  // not run.
  if (!views_.verifyConnection() || !chatAllowed()) return;
  openView(Id::selectChatroomWindowID);
}

void QuickStartController::onChatViewCommand() {
  VRQ_TRACE_FUNCTION();
  if (!views_.verifyConnection() || !chatAllowed()) return;
  openView(Id::chatroomDockID);
}

}  // namespace Controller
}  // namespace VRQ
