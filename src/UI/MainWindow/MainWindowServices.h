#pragma once
// What the main window reads, tells and listens to beyond its controller:
// the data library's managers, the skin engine and the headset keypad. Its
// maker fills it once; the window's parts take theirs from the window.

namespace VRQ {
namespace Controller {
class SessionListenersManager;
}  // namespace Controller
namespace Data {
class AssistantRoute;
class CallPickupManager;
class ConnectionManager;
class Directory;
class ForwardedCallManager;
class KeswinIni;
class PreferencesManager;
class ProvisioningManager;
class TelvoxModeManager;
class UserStatusManager;
class WatchedUsersManager;
}  // namespace Data
namespace Skin {
class SkinGlobals;
class SkinManager;
}  // namespace Skin
namespace UI {

class USBKeypadHandler;

// Every one is given and outlives the window.
struct MainWindowServices {
  Data::AssistantRoute* assistantRoute = nullptr;
  Data::CallPickupManager* callPickup = nullptr;
  Data::ConnectionManager* connection = nullptr;
  Data::Directory* directory = nullptr;
  Data::ForwardedCallManager* forwardedCalls = nullptr;
  Data::KeswinIni* ini = nullptr;
  Data::PreferencesManager* prefs = nullptr;
  Data::ProvisioningManager* provisioning = nullptr;
  Data::TelvoxModeManager* telvoxModes = nullptr;
  Data::UserStatusManager* userStatus = nullptr;
  Data::WatchedUsersManager* watchedUsers = nullptr;
  Skin::SkinGlobals* skinGlobals = nullptr;
  Skin::SkinManager* skins = nullptr;
  USBKeypadHandler* keypad = nullptr;
  Controller::SessionListenersManager* sessions = nullptr;
};

}  // namespace UI
}  // namespace VRQ
