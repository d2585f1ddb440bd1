/*
 * Bundles the run's client data and shared instances for the windows; the view manager is passed
 * on unchecked, so null stays null.
 */
#include "UI/MakeSession/MakeSessionViewServices.h"

#include "UI/Devices/USBKeypadHandler.h"
#include "vrqdata/AssistedUsersManager.h"

namespace VRQ {
namespace UI {

MakeSessionViewServices MakeSessionViewServices::ofRun(ViewManager* views) {
  return MakeSessionViewServices{Controller::ClientData::ofRun(), Data::AssistedUsersManager::instance(),
                                 USBKeypadHandler::instance(), views};
}

}  // namespace UI
}  // namespace VRQ
