#pragma once
// What the main controller is built with: the network library, the queues,
// the views and the answers of the parts around it. A test or the shell
// fills it without the controller's header.

#include <functional>
#include <memory>
#include <vector>

#include "Controller/Forward.h"
#include "vrqmisc/IpConnectivityManager.h"

namespace ASUScriptEngine {
class ASUScriptExecutor;
}  // namespace ASUScriptEngine

namespace VRQ {
class ActionQueue;
namespace Data {
class ASUManager;
class AssistantRoute;
class AssistedUsersManager;
class CallPickupManager;
class ConnectionManager;
class Directory;
class FileCacheManager;
class ForwardedCallManager;
class KeswinIni;
class LogMessages;
class MWIManager;
class PCTRProxy;
class ParkingLotManager;
class PreferencesManager;
class PresenceAuthorizationManager;
class PresenceSubscriptionManager;
class ProfilesManager;
class ProvisioningManager;
class ResourcesManager;
class SessionLog;
class SipInstanceManager;
class SipTerminalControlManager;
class SmsManager;
class SpellCheckManager;
class TelvoxModeManager;
class UserStatusManager;
class WatchedUsersManager;
}  // namespace Data
namespace Net {
class INetwork;
}  // namespace Net

namespace Controller {

class AuthenticationManager;
class IControllerViews;
class IPhoneStatusListener;
class SignInSettings;

// The data library's managers the controller reads, tells and listens to.
// The maker gives every one (the shell: the run's own).
struct ControllerData {
  VRQ::Data::ASUManager* asu = nullptr;
  VRQ::Data::AssistantRoute* assistantRoute = nullptr;
  VRQ::Data::AssistedUsersManager* assistedUsers = nullptr;
  VRQ::Data::CallPickupManager* callPickup = nullptr;
  VRQ::Data::ConnectionManager* connection = nullptr;
  VRQ::Data::Directory* directory = nullptr;
  VRQ::Data::FileCacheManager* fileCache = nullptr;
  VRQ::Data::ForwardedCallManager* forwardedCalls = nullptr;
  VRQ::Data::LogMessages* logMessages = nullptr;
  VRQ::Data::MWIManager* mwi = nullptr;
  VRQ::Data::PCTRProxy* pctr = nullptr;
  VRQ::Data::ParkingLotManager* parkingLots = nullptr;
  VRQ::Data::PresenceAuthorizationManager* presenceAuthorization = nullptr;
  VRQ::Data::PresenceSubscriptionManager* presenceSubscriptions = nullptr;
  VRQ::Data::ProfilesManager* profiles = nullptr;
  VRQ::Data::ProvisioningManager* provisioning = nullptr;
  VRQ::Data::ResourcesManager* resources = nullptr;
  VRQ::Data::SessionLog* sessionLog = nullptr;
  VRQ::Data::SipInstanceManager* sipInstances = nullptr;
  VRQ::Data::SipTerminalControlManager* sipTerminal = nullptr;
  VRQ::Data::SmsManager* sms = nullptr;
  VRQ::Data::SpellCheckManager* spelling = nullptr;
  VRQ::Data::TelvoxModeManager* telvoxModes = nullptr;
  VRQ::Data::WatchedUsersManager* watchedUsers = nullptr;
};

// What the controller works with; each must outlive it.
struct ControllerServices {
  VRQ::Net::INetwork* network = nullptr;
  VRQ::ActionQueue* mainQueue = nullptr;       // the network library's callback queue
  VRQ::ActionQueue* recursiveQueue = nullptr;  // where modal dialogs may run
  IControllerViews* views = nullptr;
  SignInSettings* settings = nullptr;
  // Where the voice-mail call is placed; null: the installed context's.
  MakeSessionServices* makeSession = nullptr;
  // The preferences whose groups the controller listens to.
  VRQ::Data::PreferencesManager* preferences = nullptr;
  ControllerData data;
  // Where the controller's IP connectivity manager reads the interfaces
  // (null: the system's), and whether it follows the system's changes.
  VRQ::IpConnectivityManager::InterfaceSource interfaceSource;
  bool watchSystemInterfaces = true;
  // Null: a host of the controller's own over the process-wide plug-in.
  std::shared_ptr<AuthenticationManager> authenticationManager;
  // Null: a random jitter; tests give a fixed one.
  std::function<double()> reLoginJitter;

  // --- Commands, exit and shutdown: what session routing and the shell answer ---
  // Session routing's answers (null: no call, no collaboration, no pairing).
  std::function<bool()> hasActiveCall;
  std::function<bool()> hasActiveCollab;
  std::function<bool()> isDeskPhonePairingActive;
  // The call state of every session that has a call (null: none).
  std::function<std::vector<int>()> sessionCallStates;
  // Session routing's stops: the instant-message sessions (private data
  // cleared), every session (exit). Null: nothing to stop.
  std::function<void()> stopIMSessions;
  std::function<void()> shutdownSessions;
  // The camera check of the video configuration (null: no camera) and the
  // meet-me conference start (null: not offered).
  std::function<bool()> cameraCheck;
  std::function<void()> launchMeetMe;
  // The mutex a parent process releases to ask the client to end; null: none.
  void* shutdownMutex = nullptr;
  // Makes the update engine's executor (null: the engine's own); a maker
  // that gives none leaves the controller without one, and nothing is
  // registered.
  std::function<std::unique_ptr<ASUScriptEngine::ASUScriptExecutor>()> makeUpdateExecutor;

  // Account events: the own presence and the client ini they read.
  VRQ::Data::UserStatusManager* userStatus = nullptr;
  VRQ::Data::KeswinIni* ini = nullptr;
  // Runs what the main queue holds now (null: nothing).
  std::function<void()> flushMainQueue;

  // --- The desk-phone pairing (null: no pairing) ---
  // Joins or leaves the pairing's phone-status listeners, with the
  // controller's other sources.
  std::function<void(IPhoneStatusListener*, bool join)> joinDeskPhone;
  // Lets the phone go at logout and exit, handed back to the network's
  // control when the preference says so.
  std::function<void()> releaseDeskPhone;
};

}  // namespace Controller
}  // namespace VRQ
