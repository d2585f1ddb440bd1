#pragma once
// The presence part of the main controller: the user's own presence, do
// not disturb and caller-id blocking, and the lists that follow them.

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class MainWindowPresence {
 public:
  using IUserStatusChangedHandler = MainWindowEvents::IUserStatusChangedHandler;
  using IDoNotDisturbChangedHandler = MainWindowEvents::IDoNotDisturbChangedHandler;
  using IBlockCallIDEventHandler = MainWindowEvents::IBlockCallIDEventHandler;

  // Sets the own presence to the state at this index of every state.
  virtual bool setStatus(unsigned allStatusIndex) = 0;
  virtual void newPresenceState() = 0;
  virtual void managedPresenceList() = 0;
  virtual void changeDoNotDisturbState() = 0;
  virtual void clearDoNotDisturbState() = 0;
  virtual void toggleBlockCallID() = 0;
  // Tells the do-not-disturb and caller-id lists the preferences' state.
  virtual void onCallFeatureChanged() = 0;
  virtual void onPresenceWatchers() = 0;
  virtual void onPresenceAuthorization() = 0;
  // The presence the Office add-ins show follows the client's settings.
  virtual void updateMSOfficeSettings() = 0;

  VRQ::HandlerList<IUserStatusChangedHandler> userStatusChangedHandlers_;
  VRQ::HandlerList<IDoNotDisturbChangedHandler> doNotDisturbChangedHandlers_;
  VRQ::HandlerList<IBlockCallIDEventHandler> blockCallIDEventHandlers_;

 protected:
  MainWindowPresence() = default;
  ~MainWindowPresence() = default;
};

}  // namespace Controller
}  // namespace VRQ
