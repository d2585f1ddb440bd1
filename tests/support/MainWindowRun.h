/*
 * Gathers the addresses of the shared manager instances into one MainWindowServices value, so a
 * test can hand a main window the same objects that other code reaches through instance(). The
 * result holds pointers, not copies, so a change a test makes to a manager shows through it.
 */
#pragma once
// The main window's services over the run's own managers, for the tests that
// open a main window the way the client does.

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "UI/MainWindow/MainWindowServices.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ForwardedCallManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {

// Inline because the header defines it and several test sources may include it. The using
// directive stays inside the body, so including this header doesn't open VRQ::Data to them.
inline VRQ::UI::MainWindowServices runMainWindowServices() {
  using namespace VRQ::Data;
  // The entries are matched by position, so their order must follow MainWindowServices; a service
  // added there needs its pointer here at the same place.
  return VRQ::UI::MainWindowServices{&AssistantRoute::instance(),
                                     &CallPickupManager::instance(),
                                     &ConnectionManager::instance(),
                                     &Directory::instance(),
                                     &ForwardedCallManager::instance(),
                                     &KeswinIni::instance(),
                                     &PreferencesManager::instance(),
                                     &ProvisioningManager::instance(),
                                     &TelvoxModeManager::instance(),
                                     &UserStatusManager::instance(),
                                     &WatchedUsersManager::instance(),
                                     &VRQ::Skin::SkinGlobals::instance(),
                                     &VRQ::Skin::SkinManager::instance(),
                                     &VRQ::UI::USBKeypadHandler::instance(),
                                     &VRQ::Controller::SessionListenersManager::instance()};
}

}  // namespace VRQTest
