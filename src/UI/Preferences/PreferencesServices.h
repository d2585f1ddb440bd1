#pragma once
// What the preferences window and its pages read besides their controller:
// the preferences, the service package, the Telvox modes, the client ini,
// the sign-in state, the IM plug-ins, the texts, the theme, the profiles
// and the attended users. The window's
// maker fills it once when it makes the window; the window hands it to each
// page it makes.

namespace VRQ {
namespace Data {
class ConnectionManager;
class IMPluginManager;
class KeswinIni;
class PreferencesManager;
class ProfilesManager;
class ProvisioningManager;
class ResourcesManager;
class TelvoxModeManager;
class WatchedUsersManager;
}  // namespace Data
namespace Skin {
class SkinManager;
}  // namespace Skin
namespace UI {

// Each must outlive the window and its pages.
struct PreferencesServices {
  Data::PreferencesManager& prefs;
  Data::ProvisioningManager& provisioning;
  Data::TelvoxModeManager& modes;
  const Data::KeswinIni& ini;
  Data::ConnectionManager& connection;
  Data::IMPluginManager& imPlugins;
  Data::ResourcesManager& resources;
  Skin::SkinManager& skins;
  Data::ProfilesManager& profiles;
  Data::WatchedUsersManager& watchedUsers;

  // The ones of the current run, for a maker of the window.
  static PreferencesServices ofRun();
};

}  // namespace UI
}  // namespace VRQ
