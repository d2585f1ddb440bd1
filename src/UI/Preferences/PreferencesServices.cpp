/*
 * Gathers the current run's client data and three singleton managers into one bundle, which
 * borrows the managers by reference and owns none of them.
 */
#include "UI/Preferences/PreferencesServices.h"

#include "Skin/SkinManager.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace UI {

PreferencesServices PreferencesServices::ofRun() {
  return PreferencesServices{Controller::ClientData::ofRun(), Skin::SkinManager::instance(),
                             Data::ProfilesManager::instance(), Data::WatchedUsersManager::instance()};
}

}  // namespace UI
}  // namespace VRQ
