#include "ClientAPI/AppCaller2Impl.h"

#include "ClientAPI/AppCallerHost.h"
#include "ClientAPI/AppCallerUrlHandlers.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/DataTagsInterpreter.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace ClientAPI {

namespace {

// Where the client API's modal work runs, after what the queue holds.
constexpr int kDeferredPriority = 5;

}  // namespace

AppCaller2Impl::AppCaller2Impl(const AppCallerManagers& managers)
    : managers_(managers),
      helpUrlHandler_(std::make_unique<DisplayHelpHandler>()),
      routesUrlHandler_(std::make_unique<DisplayRoutesHandler>()),
      portivoUrlHandler_(std::make_unique<DisplayPortivoHandler>()) {
  VRQ_TRACE_FUNCTION();
}

AppCaller2Impl::~AppCaller2Impl() {
  VRQ_TRACE_FUNCTION();
  // The server's stop has unregistered the listeners already.
  dispatch_ = nullptr;
  Data::DataTagsInterpreter::forget(this);
  pendingPresenceSubscriptions_.clear();
  availableTelvoxModes_.clear();
  portivoUrlHandler_.reset();
  routesUrlHandler_.reset();
  helpUrlHandler_.reset();
}

void AppCaller2Impl::setEventDispatchIF(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION();
  IEventDispatchIF* const previous = dispatch_;
  dispatch_ = dispatch;
  if (previous == nullptr && dispatch != nullptr) {
    registerMyHandlers();
  } else if (previous != nullptr && dispatch == nullptr) {
    unregisterMyHandlers();
  }
}

// The thirty lists, in one order for both; the numbers mark the places of
// the lists the other operation groups add.
void AppCaller2Impl::registerMyHandlers() {
  VRQ_TRACE_FUNCTION();
  Data::PreferencesManager& prefs = managers_.data.prefs;
  Data::ProvisioningManager& provisioning = managers_.data.provisioning;
  Data::Directory& directory = managers_.data.directory;
  Data::IMPluginManager& plugins = managers_.data.imPlugins;
  // 1:
  prefs.getUserSettings().callFeatureChangeHandlers_.add(this);
  // 2-12: the network, location, video, conference, connection, voice-mail,
  // k700x, IP-address, user-name, Office and presence preferences.
  prefs.getNetworkPrefs().networkPrefsHandlers_.add(this);
  prefs.getNetworkPrefs().locationHandlers_.add(this);
  prefs.getVideoPrefs().videoPrefsHandlers_.add(this);
  prefs.getConferencePrefs().conferencePrefsHandlers_.add(this);
  prefs.getConnectionPrefs().connectionPrefsHandlers_.add(this);
  prefs.getVoiceMailPrefs().voiceMailPrefsHandlers_.add(this);
  prefs.getk700xPrefs().k700xPrefsHandlers_.add(this);
  prefs.getUserPrefs().ipAddressHandlers_.add(this);
  prefs.getUserPrefs().usernameHandlers_.add(this);
  prefs.getMSOfficePrefs().msOfficePrefsHandlers_.add(this);
  prefs.getPresencePrefs().presencePrefsHandlers_.add(this);
  // 13:
  prefs.getMeetMePrefs().meetMeInfoHandlers_.add(this);
  // 14-16:
  directory.addDirectoryContactsHandler(this);
  directory.addDirectoryGroupsHandler(this);
  directory.addGabSearchResultHandler(this);
  // 17:
  directory.addCurrentUserInfoHandler(this);
  // 18-20:
  plugins.addSendIMListener(this);
  plugins.addPluginDisplayListener(this);
  plugins.addPluginRemoveFriendListener(this);
  // 21:
  provisioning.servicePackageUpdateHandlers_.add(this);
  // 22:
  provisioning.locationListHandlers_.add(this);
  // 23:
  provisioning.meetMeInfoHandlers_.add(this);
  // 24-25:
  managers_.data.sessionLog.logChangedEventHandlers_.add(this);
  managers_.data.sessionLog.recentsChangedEventHandlers_.add(this);
  // 26:
  managers_.data.modes.telvoxModeEventHandlers_.add(this);
  // 27:
  managers_.asu.asuStateHandlers_.add(this);
  // 28-30:
  managers_.data.mwi.mwiHandlers_.add(this);
  managers_.userStatus.dataPresenceChangeHandlers_.add(this);
  managers_.presenceSubscriptions.presenceListeners_.add(this);
}

void AppCaller2Impl::unregisterMyHandlers() {
  VRQ_TRACE_FUNCTION();
  Data::PreferencesManager& prefs = managers_.data.prefs;
  Data::ProvisioningManager& provisioning = managers_.data.provisioning;
  Data::Directory& directory = managers_.data.directory;
  Data::IMPluginManager& plugins = managers_.data.imPlugins;
  // 1:
  prefs.getUserSettings().callFeatureChangeHandlers_.remove(this);
  // 2-12 (as registerMyHandlers)
  prefs.getNetworkPrefs().networkPrefsHandlers_.remove(this);
  prefs.getNetworkPrefs().locationHandlers_.remove(this);
  prefs.getVideoPrefs().videoPrefsHandlers_.remove(this);
  prefs.getConferencePrefs().conferencePrefsHandlers_.remove(this);
  prefs.getConnectionPrefs().connectionPrefsHandlers_.remove(this);
  prefs.getVoiceMailPrefs().voiceMailPrefsHandlers_.remove(this);
  prefs.getk700xPrefs().k700xPrefsHandlers_.remove(this);
  prefs.getUserPrefs().ipAddressHandlers_.remove(this);
  prefs.getUserPrefs().usernameHandlers_.remove(this);
  prefs.getMSOfficePrefs().msOfficePrefsHandlers_.remove(this);
  prefs.getPresencePrefs().presencePrefsHandlers_.remove(this);
  // 13:
  prefs.getMeetMePrefs().meetMeInfoHandlers_.remove(this);
  // 14-16:
  directory.removeDirectoryContactsHandler(this);
  directory.removeDirectoryGroupsHandler(this);
  directory.removeGabSearchResultHandler(this);
  // 17:
  directory.removeCurrentUserInfoHandler(this);
  // 18-20:
  plugins.removeSendIMListener(this);
  plugins.removePluginDisplayListener(this);
  plugins.removePluginRemoveFriendListener(this);
  // 21:
  provisioning.servicePackageUpdateHandlers_.remove(this);
  // 22:
  provisioning.locationListHandlers_.remove(this);
  // 23:
  provisioning.meetMeInfoHandlers_.remove(this);
  // 24-25:
  managers_.data.sessionLog.logChangedEventHandlers_.remove(this);
  managers_.data.sessionLog.recentsChangedEventHandlers_.remove(this);
  // 26:
  managers_.data.modes.telvoxModeEventHandlers_.remove(this);
  // 27:
  managers_.asu.asuStateHandlers_.remove(this);
  // 28-30:
  managers_.data.mwi.mwiHandlers_.remove(this);
  managers_.userStatus.dataPresenceChangeHandlers_.remove(this);
  managers_.presenceSubscriptions.presenceListeners_.remove(this);
}

void AppCaller2Impl::defer(const Functor& work) {
  ActionQueue* queue = AppCallerHost::current().recursiveActionWindow;
  if (queue == nullptr) {
    VRQ_TRACE_ERROR("no recursive action window: the deferred work is dropped");
    return;
  }
  queue->push_back(work, kDeferredPriority);
}

bool AppCaller2Impl::abortModalsAndRetry(const Functor& retry) {
  UI::ViewManager& views = viewManager();
  Controller::IController* owner = views.getMainWindowParentController();
  if (owner == nullptr) return false;
  // An operation that came after one still waiting waits too, even once the
  // dialogs have gone: a sign-in sent right after the password would
  // otherwise run without it.
  if (retries_.empty() && !views.hasPendingModals(owner)) return false;
  retries_.push_back(retry);
  // Given again each time, as another owner's abort may have replaced it;
  // with the dialogs gone already it is queued at once. A second run finds
  // nothing left.
  views.abortModalDialogs(owner, bindToLife(life_, this, &AppCaller2Impl::runRetries));
  return true;
}

void AppCaller2Impl::runRetries() {
  std::vector<Functor> waiting;
  waiting.swap(retries_);
  // Each runs as it would have at first: one that finds dialogs open again
  // waits once more, and those after it behind it.
  for (const Functor& retry : waiting) retry();
}

}  // namespace ClientAPI
}  // namespace VRQ
