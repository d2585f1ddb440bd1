#include "UI/Preferences/PreferencesServices.h"

#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace UI {

PreferencesServices PreferencesServices::ofRun() {
  return PreferencesServices{Data::PreferencesManager::instance(),
                             Data::ProvisioningManager::instance(),
                             Data::TelvoxModeManager::instance(),
                             Data::KeswinIni::instance(),
                             Data::ConnectionManager::instance(),
                             Data::IMPluginManager::instance(),
                             Data::ResourcesManager::instance(),
                             Skin::SkinManager::instance(),
                             Data::ProfilesManager::instance(),
                             Data::WatchedUsersManager::instance()};
}

}  // namespace UI
}  // namespace VRQ
