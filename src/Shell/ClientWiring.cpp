/*
 * Fills the service records that the main controller and the main window run on. One helper
 * collects the data library's singletons and both makers copy from it, so the two records point at
 * the same managers. The controller's record also takes the caller's own parts and a set of
 * callbacks, which reach session routing, the desk phone and the camera check only when they are
 * invoked. The pointers are plain and unowned, so the parts lent by the caller have to outlive the
 * record.
 */
#include "Shell/ClientWiring.h"

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/SignIn/ReLoginBackoff.h"
#include "Misc/ActionWindow.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "Update/ASUScriptExecutor.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/ForwardedCallManager.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PCTRProxy.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/SmsManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {

namespace {

// The run's own managers of the data library that the main controller and
// its window are handed: filled here once, for both records.
struct RunData {
  Controller::ControllerData data;
  Data::PreferencesManager* prefs;
  Data::KeswinIni* ini;
  Data::UserStatusManager* userStatus;
};

RunData runData() {
  // The braces zero the plain pointers first, so a pointer added to RunData but not filled below
  // reads as null rather than garbage.
  RunData run{};
  Controller::ControllerData& data = run.data;
  data.asu = &Data::ASUManager::instance();
  data.assistantRoute = &Data::AssistantRoute::instance();
  data.assistedUsers = &Data::AssistedUsersManager::instance();
  data.callPickup = &Data::CallPickupManager::instance();
  data.connection = &Data::ConnectionManager::instance();
  data.directory = &Data::Directory::instance();
  data.fileCache = &Data::FileCacheManager::instance();
  data.forwardedCalls = &Data::ForwardedCallManager::instance();
  data.logMessages = &Data::LogMessages::instance();
  data.mwi = &Data::MWIManager::instance();
  data.pctr = &Data::PCTRProxy::instance();
  data.parkingLots = &Data::ParkingLotManager::instance();
  data.presenceAuthorization = &Data::PresenceAuthorizationManager::instance();
  data.presenceSubscriptions = &Data::PresenceSubscriptionManager::instance();
  data.profiles = &Data::ProfilesManager::instance();
  data.provisioning = &Data::ProvisioningManager::instance();
  data.resources = &Data::ResourcesManager::instance();
  data.sessionLog = &Data::SessionLog::instance();
  data.sipInstances = &Data::SipInstanceManager::instance();
  data.sipTerminal = &Data::SipTerminalControlManager::instance();
  data.sms = &Data::SmsManager::instance();
  data.spelling = &Data::SpellCheckManager::instance();
  data.telvoxModes = &Data::TelvoxModeManager::instance();
  data.watchedUsers = &Data::WatchedUsersManager::instance();
  run.prefs = &Data::PreferencesManager::instance();
  run.ini = &Data::KeswinIni::instance();
  run.userStatus = &Data::UserStatusManager::instance();
  return run;
}

}  // namespace

// Copies the lent parts and the singletons, then builds the callbacks. Nothing is called on the
// lent parts here; the callbacks use them later.
Controller::ControllerServices makeControllerServices(const ShellParts& parts) {
  Controller::ControllerServices services;
  services.network = parts.network;
  services.mainQueue = parts.mainQueue;
  services.recursiveQueue = parts.recursiveQueue;
  services.views = parts.views;
  services.settings = parts.settings;
  const RunData run = runData();
  services.preferences = run.prefs;
  services.data = run.data;
  services.userStatus = run.userStatus;
  services.ini = run.ini;
  services.shutdownMutex = parts.shutdownMutex;
  // The function's address is stored, not its result, so the interfaces are read anew each time
  // the source is called.
  services.interfaceSource = &IpConnectivityManager::systemInterfaces;
  // Unlike the line above, seededRandom() runs here, and what it returns becomes the jitter
  // source.
  services.reLoginJitter = Controller::ReLoginBackoff::seededRandom();
  // A factory: each call makes a fresh executor and passes its ownership to the caller.
  services.makeUpdateExecutor = [] { return std::make_unique<ASUScriptEngine::ASUScriptExecutor>(); };
  // Log Out and Exit ask or refuse while a call or a collaboration runs.
  Controller::SessionListenersManager* sessions = parts.sessions;
  // Each of these lambdas copies the raw pointer and dereferences it when called, so
  // parts.sessions, which is null by default, has to be set and has to outlive the services.
  services.hasActiveCall = [sessions] { return sessions->hasActiveCall(); };
  services.hasActiveCollab = [sessions] { return sessions->hasActiveCollab(); };
  services.isDeskPhonePairingActive = &Controller::PellinetInterface::pairingActive;
  // The forwarded-call reminder keeps quiet while a call rings.
  services.sessionCallStates = [sessions] { return sessions->callStates(); };
  services.stopIMSessions = [sessions] { sessions->stopIMSessions(); };
  // Exit ends every session before the network library stops.
  services.shutdownSessions = [sessions] { sessions->shutdown(); };
  // The configurator is looked up inside the lambda, so building the record does not reach for it
  // yet.
  services.cameraCheck = [] { return Net::Media::ZvVideo::TessalyVideoConfigurator::instance().cameraCheckDialog(); };
  // The Tools menu's meet-me conference: a call to the provisioned bridge.
  Controller::MakeSessionServices* makeSession = parts.makeSession;
  services.makeSession = makeSession;
  // The pointer may be null; givenOrInstalled then falls back to the installed context's services.
  // As this happens inside the lambda, the context that counts is the one installed when the
  // command runs, not the one present at wiring time.
  services.launchMeetMe = [makeSession] {
    Controller::MakeSessionUtils(Controller::MakeSessionServices::givenOrInstalled(makeSession))
        .launchMeetMeConf(nullptr);
  };
  ActionWindow* queue = parts.mainQueue;
  // Without a queue this does nothing, so callers need not check mainQueue before flushing.
  services.flushMainQueue = [queue] {
    if (queue != nullptr) queue->flush();
  };
  // The desk-phone pairing: the controller listens to it and lets the phone
  // go at logout and exit.
  services.joinDeskPhone = &Controller::PellinetInterface::joinPhoneStatusListeners;
  services.releaseDeskPhone = &Controller::PellinetInterface::releasePhone;
  return services;
}

UI::MainWindowServices makeMainWindowServices() {
  const RunData run = runData();
  UI::MainWindowServices services;
  services.assistantRoute = run.data.assistantRoute;
  services.callPickup = run.data.callPickup;
  services.connection = run.data.connection;
  services.directory = run.data.directory;
  services.forwardedCalls = run.data.forwardedCalls;
  services.ini = run.ini;
  services.prefs = run.prefs;
  services.provisioning = run.data.provisioning;
  services.telvoxModes = run.data.telvoxModes;
  services.userStatus = run.userStatus;
  services.watchedUsers = run.data.watchedUsers;
  services.skinGlobals = &Skin::SkinGlobals::instance();
  services.skins = &Skin::SkinManager::instance();
  services.keypad = &UI::USBKeypadHandler::instance();
  // The window gets the singleton routing, whereas the controller's callbacks use parts.sessions;
  // the two agree only when the caller passes that same instance.
  services.sessions = &Controller::SessionListenersManager::instance();
  return services;
}

}  // namespace VRQ
