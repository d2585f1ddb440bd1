#pragma once
// What the make-session dialog and the phone panel read besides their
// controller: the preferences, the service package, the Telvox modes, the
// client ini, the directory, the call log, the assisted users, the headset
// keypad, the texts and the view manager. Their maker fills it once when it
// makes the window.

namespace VRQ {
namespace Data {
class AssistedUsersManager;
class Directory;
class KeswinIni;
class PreferencesManager;
class ProvisioningManager;
class ResourcesManager;
class SessionLog;
class TelvoxModeManager;
}  // namespace Data
namespace UI {

class USBKeypadHandler;
class ViewManager;

// Each must outlive the window.
struct MakeSessionViewServices {
  Data::PreferencesManager& prefs;
  Data::ProvisioningManager& provisioning;
  Data::TelvoxModeManager& modes;
  const Data::KeswinIni& ini;
  Data::Directory& directory;
  Data::SessionLog& sessionLog;
  Data::AssistedUsersManager& assistedUsers;
  USBKeypadHandler& keypad;
  Data::ResourcesManager& resources;
  // Where the windows that these open are made; null for a window that
  // opens none and is closed by its owner (a test's).
  ViewManager* views;

  // The ones of the current run, over `views`, for a maker of the windows.
  static MakeSessionViewServices ofRun(ViewManager* views);
};

}  // namespace UI
}  // namespace VRQ
