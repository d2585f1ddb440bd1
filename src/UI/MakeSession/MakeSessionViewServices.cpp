#include "UI/MakeSession/MakeSessionViewServices.h"

#include "Misc/ResourcesManager.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

MakeSessionViewServices MakeSessionViewServices::ofRun(ViewManager* views) {
  return MakeSessionViewServices{Data::PreferencesManager::instance(),
                             Data::ProvisioningManager::instance(),
                             Data::TelvoxModeManager::instance(),
                             Data::KeswinIni::instance(),
                             Data::Directory::instance(),
                             Data::SessionLog::instance(),
                             Data::AssistedUsersManager::instance(),
                             USBKeypadHandler::instance(),
                             Data::ResourcesManager::instance(),
                             views};
}

}  // namespace UI
}  // namespace VRQ
