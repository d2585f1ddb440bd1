// Sign-in, status, the owner of the client's dialogs, the stored password,
// the service package, the current user and the software update.
#include <windows.h>

#include <utility>

#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/AppCallerHost.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/PopulateParams.h"

namespace VRQ {
namespace ClientAPI {

void AppCaller2Impl::getLoginStatusImpl() {
  VRQ_TRACE_FUNCTION();
  reportLoginStatus(dispatch_, managers_.data.connection);
}

void AppCaller2Impl::loginImpl(bool autoSignInOverride) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated Login");
  if (managers_.data.connection.getConnectionStatus()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Already logged in");
    reportLoginStatus(dispatch_, managers_.data.connection);
    return;
  }
  if (getMainWindowController() == nullptr) {
    VRQ_TRACE_ERROR("MainWindowController is NULL");
    return;
  }
  if (abortModalsAndRetry(bindToLife(life_, this, &AppCaller2Impl::loginImpl, autoSignInOverride))) {
    programSignIn_ = true;
    return;
  }
  managers_.data.prefs.savePrefs(false);
  defer(bindToLife(life_, this, &AppCaller2Impl::showLoginDialog, autoSignInOverride));
}

void AppCaller2Impl::showLoginDialog(bool autoSignInOverride) {
  VRQ_TRACE_FUNCTION();
  Controller::MainWindowController* controller = getMainWindowController();
  // Nothing started (the sign-in window cancelled): the status as it stands.
  // A sign-in the program prepared passes the question the first sign-in of
  // a run asks without automatic sign-in; a missing password still asks.
  const bool prepared = std::exchange(programSignIn_, false);
  if (controller != nullptr && controller->login(false, autoSignInOverride || prepared)) return;
  reportLoginStatus(dispatch_, managers_.data.connection);
}

void AppCaller2Impl::logoutImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated Logout");
  if (!managers_.data.connection.getConnectionStatus()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Already logged out");
    reportLoginStatus(dispatch_, managers_.data.connection);
    return;
  }
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) {
    VRQ_TRACE_ERROR("MainWindowController is NULL");
    return;
  }
  if (abortModalsAndRetry(bindToLife(life_, this, &AppCaller2Impl::logoutImpl))) return;
  managers_.data.prefs.savePrefs(false);
  defer(makeFunctor(controller, &Controller::MainWindowController::logout, false));
}

void AppCaller2Impl::exitProcessImpl() {
  VRQ_TRACE_FUNCTION();
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) {
    VRQ_TRACE_ERROR("Unable to get MainWindowController");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Exit Process requested");
  // Forced: the client ends without asking whether it may.
  controller->exit(false, true, false);
}

void AppCaller2Impl::setMainAppWindow(VRQClientAPI::API__WindowWrapper appWindow) {
  VRQ_TRACE_FUNCTION();
  // Only a window of this client may own its dialogs; a number from
  // another program names nothing here.
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(appWindow.handle));
  if (window == nullptr || !IsWindow(window)) {
    VRQ_TRACE_ERROR("SetMainAppWindow: " << appWindow.handle << " is no window of the client; ignored");
    return;
  }
  viewManager().setMainWindowForModal(window);
}

void AppCaller2Impl::setPasswordImpl(std::wstring password) {
  // No trace here: the password is the argument.
  SelfCleanWString secret(password);
  wipeString(password);
  if (abortModalsAndRetry(bindToLife(life_, this, &AppCaller2Impl::setPasswordImpl, std::wstring(secret.c_str()))))
    return;
  Data::UserPrefs& user = managers_.data.prefs.getUserPrefs();
  user.setSipPassword(secret);
  user.setLoginInfo(secret, user.getRememberPassword());
  programSignIn_ = true;
}

void AppCaller2Impl::retrieveServicePackageImpl() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  const auto package = managers_.data.provisioning.getServicePackage();
  if (package == nullptr) return;
  using Feature = Data::ServicePackage::Feature;
  const Net::ServicePackage::Records& r = package->getRecords();
  VRQClientAPI::API__ServicePackageEvent event;
  event.haveVoiceMail = package->hasFeature(Feature::VoiceMail);
  event.haveAdHoc = package->hasFeature(Feature::AdHocConference);
  populateAdhocParams(event.adHocParams, r.adHoc);
  event.havePresence = package->hasFeature(Feature::Presence);
  populatePresenceParams(event.presenceParams, r.presence);
  populatePresenceParams(event.presencePrefs, r.presencePrefs);
  populateSimRingParams(event.simRingParams, r.simRing);
  // The feature bit that gates video everywhere in the client, also a
  // video request of this API; the record's own flag may say otherwise.
  event.haveVideo = package->hasFeature(Feature::Video);
  populateVideoParams(event.videoParams, r.video);
  event.haveAdvScreening = r.haveAdvScreening;
  event.haveQoS = r.haveQoS;
  populateQoSParams(event.qosParams, r.qos);
  event.haveAccessRestrict = r.haveAccessRestrict;
  populateAccessRestrictParams(event.accessRestrictParams, r.accessRestrict);
  event.haveAddressBook = r.haveAddressBook;
  populateAddressBookParams(event.addrBookParams, r.addressBook);
  event.haveCallPark = package->hasFeature(Feature::CallPark);
  populateCallParkParams(event.callParkParams, r.callPark);
  event.haveAssistantSupport = r.haveAssistantSupport;
  event.haveAssistantConsole = package->hasFeature(Feature::AssistantConsole);
  event.haveChat = package->hasFeature(Feature::Chat);
  event.haveCallPickup = package->hasFeature(Feature::CallPickup);
  event.haveCallWaitingDisable = r.haveCallWaitingDisable;
  event.haveCLID = r.haveCLID;
  populateCLIDParams(event.CLIDParams, r.clid);
  populateCLIDParams(event.CLIDPrefs, r.clidPrefs);
  event.haveInstantMessage = package->hasFeature(Feature::InstantMessaging);
  event.haveSharing = package->hasFeature(Feature::Sharing);
  populateCollabParams(event.collabParams, r.collab);
  populateAllowedClientsParams(event.allowedClientsParams, r.allowedClients);
  event.serverURL = fromUtf8(r.serverUrl);
  event.haveMeetMe = package->hasFeature(Feature::MeetMe);
  event.meetMeParams.conferenceNumbers = package->getConferenceNumbers();
  event.meetMeParams.accessCodes = package->getBridgeNumbers();
  event.meetMeParams.chairPin.assign(r.chairPin.c_str(), r.chairPin.size());
  event.meetMeParams.webCollabURL = r.webCollabUrl;
  event.isDefaultServicePackage = r.defaultPackage;
  dispatch_->dispatchEvent(event);
  wipeString(event.meetMeParams.chairPin);
}

void AppCaller2Impl::onServicePackageUpdated() {
  VRQ_TRACE_FUNCTION();
  retrieveServicePackageImpl();
}

void AppCaller2Impl::retrieveUserInfoImpl() {
  VRQ_TRACE_FUNCTION();
  managers_.data.directory.notifyUserInfo();
}

void AppCaller2Impl::onCurrentUserInfo(const Data::Directory::Contact& user) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__CurrentUserInfoEvent event;
  event.firstName = user.firstName;
  event.lastName = user.lastName;
  event.emailAddress = user.emailAddress;
  event.localPhotoPath = user.localPhotoPath;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onASUStateChanged(int state) {
  VRQ_TRACE_FUNCTION();
  asuState_.store(state);
  reportASUStateChanged(dispatch_, state);
}

void AppCaller2Impl::onCriticalDownload() { VRQ_TRACE_FUNCTION(); }

void AppCaller2Impl::onConfirmDownload() { VRQ_TRACE_FUNCTION(); }

void AppCaller2Impl::retrieveASUStateImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated ASU state retrieval");
  reportASUStateChanged(dispatch_, asuState_.load());
}

void AppCaller2Impl::checkForASUUpdateImpl() {
  VRQ_TRACE_FUNCTION();
  managers_.asu.startUpdatingNow(std::wstring(), false);
}

void AppCaller2Impl::downloadASUUpdateImpl(bool, bool) {
  VRQ_TRACE_FUNCTION();
  // Both flags are the program's to know: the update is the same.
  managers_.asu.startUpdatingNow(std::wstring(), false);
}

}  // namespace ClientAPI
}  // namespace VRQ
