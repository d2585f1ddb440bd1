#include "Controller/Context/ClientData.h"

#include "Misc/ResourcesManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

ClientData ClientData::ofRun() {
  return ClientData{
      Data::Directory::instance(),         Data::SessionLog::instance(),          Data::PreferencesManager::instance(),
      Data::KeswinIni::instance(),         Data::ProvisioningManager::instance(), Data::ConnectionManager::instance(),
      Data::TelvoxModeManager::instance(), Data::IMPluginManager::instance(),     Data::FileCacheManager::instance(),
      Data::CallPickupManager::instance(), Data::MWIManager::instance(),          Data::ResourcesManager::instance()};
}

}  // namespace Controller
}  // namespace VRQ
