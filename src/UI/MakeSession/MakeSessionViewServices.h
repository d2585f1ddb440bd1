#pragma once
// What the make-session dialog and the phone panel read besides their
// controller: the managers every controller is handed (the preferences, the
// service package, the Telvox modes, the client ini, the directory, the call
// log, the texts), and the window's own extras: the assisted users, the
// headset keypad and the view manager. Their maker fills it once when it
// makes the window.

#include "Controller/Context/ClientData.h"

namespace VRQ {
namespace Data {
class AssistedUsersManager;
}  // namespace Data
namespace UI {

class USBKeypadHandler;
class ViewManager;

// Each must outlive the window.
struct MakeSessionViewServices {
  Controller::ClientData data;
  Data::AssistedUsersManager& assistedUsers;
  USBKeypadHandler& keypad;
  // Where the windows that these open are made; null for a window that
  // opens none and is closed by its owner (a test's).
  ViewManager* views;

  // The ones of the current run, over `views`, for a maker of the windows.
  static MakeSessionViewServices ofRun(ViewManager* views);
};

}  // namespace UI
}  // namespace VRQ
