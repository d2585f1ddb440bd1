#pragma once
// What the preferences window and its pages read besides their controller:
// the managers every controller is handed (the preferences, the service
// package, the Telvox modes, the client ini, the sign-in state, the IM
// plug-ins, the texts), and the window's own extras: the theme, the profiles
// and the attended users. The window's maker fills it once when it makes the
// window; the window hands it to each page it makes.

#include "Controller/Context/ClientData.h"

namespace VRQ {
namespace Data {
class ProfilesManager;
class WatchedUsersManager;
}  // namespace Data
namespace Skin {
class SkinManager;
}  // namespace Skin
namespace UI {

// Each must outlive the window and its pages.
struct PreferencesServices {
  Controller::ClientData data;
  Skin::SkinManager& skins;
  Data::ProfilesManager& profiles;
  Data::WatchedUsersManager& watchedUsers;

  // The ones of the current run, for a maker of the window.
  static PreferencesServices ofRun();
};

}  // namespace UI
}  // namespace VRQ
