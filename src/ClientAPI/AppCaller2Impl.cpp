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
    followHandlers(true);
  } else if (previous != nullptr && dispatch == nullptr) {
    followHandlers(false);
  }
}

// The thirty lists, in one list for both ways; the numbers mark the places
// of the lists the other operation groups add.
void AppCaller2Impl::followHandlers(bool follow) {
  VRQ_TRACE_FUNCTION_ARGS("follow=" << follow);
  Data::PreferencesManager& prefs = managers_.data.prefs;
  Data::ProvisioningManager& provisioning = managers_.data.provisioning;
  Data::Directory& directory = managers_.data.directory;
  Data::IMPluginManager& plugins = managers_.data.imPlugins;
  const auto list = [this, follow](auto& handlers) {
    if (follow)
      handlers.add(this);
    else
      handlers.remove(this);
  };
  // The directory and the plug-ins take their handlers through functions of their own.
  const auto through = [this, follow](auto& owner, auto add, auto remove) { (owner.*(follow ? add : remove))(this); };
  // 1:
  list(prefs.getUserSettings().callFeatureChangeHandlers_);
  // 2-12: the network, location, video, conference, connection, voice-mail,
  // k700x, IP-address, user-name, Office and presence preferences.
  list(prefs.getNetworkPrefs().networkPrefsHandlers_);
  list(prefs.getNetworkPrefs().locationHandlers_);
  list(prefs.getVideoPrefs().videoPrefsHandlers_);
  list(prefs.getConferencePrefs().conferencePrefsHandlers_);
  list(prefs.getConnectionPrefs().connectionPrefsHandlers_);
  list(prefs.getVoiceMailPrefs().voiceMailPrefsHandlers_);
  list(prefs.getk700xPrefs().k700xPrefsHandlers_);
  list(prefs.getUserPrefs().ipAddressHandlers_);
  list(prefs.getUserPrefs().usernameHandlers_);
  list(prefs.getMSOfficePrefs().msOfficePrefsHandlers_);
  list(prefs.getPresencePrefs().presencePrefsHandlers_);
  // 13:
  list(prefs.getMeetMePrefs().meetMeInfoHandlers_);
  // 14-16:
  through(directory, &Data::Directory::addDirectoryContactsHandler, &Data::Directory::removeDirectoryContactsHandler);
  through(directory, &Data::Directory::addDirectoryGroupsHandler, &Data::Directory::removeDirectoryGroupsHandler);
  through(directory, &Data::Directory::addGabSearchResultHandler, &Data::Directory::removeGabSearchResultHandler);
  // 17:
  through(directory, &Data::Directory::addCurrentUserInfoHandler, &Data::Directory::removeCurrentUserInfoHandler);
  // 18-20:
  through(plugins, &Data::IMPluginManager::addSendIMListener, &Data::IMPluginManager::removeSendIMListener);
  through(plugins, &Data::IMPluginManager::addPluginDisplayListener, &Data::IMPluginManager::removePluginDisplayListener);
  through(plugins, &Data::IMPluginManager::addPluginRemoveFriendListener,
          &Data::IMPluginManager::removePluginRemoveFriendListener);
  // 21:
  list(provisioning.servicePackageUpdateHandlers_);
  // 22:
  list(provisioning.locationListHandlers_);
  // 23:
  list(provisioning.meetMeInfoHandlers_);
  // 24-25:
  list(managers_.data.sessionLog.logChangedEventHandlers_);
  list(managers_.data.sessionLog.recentsChangedEventHandlers_);
  // 26:
  list(managers_.data.modes.telvoxModeEventHandlers_);
  // 27:
  list(managers_.asu.asuStateHandlers_);
  // 28-30:
  list(managers_.data.mwi.mwiHandlers_);
  list(managers_.userStatus.dataPresenceChangeHandlers_);
  list(managers_.presenceSubscriptions.presenceListeners_);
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
