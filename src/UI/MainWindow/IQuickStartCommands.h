#pragma once
// What the quick-start panel's buttons call: the feature commands of its
// controller (the quick-start controller, whose commands the main
// controller shares), its enabled features, and the connection checks the
// portal and routes links need.

#include <cstdint>

#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class IQuickStartCommands {
 public:
  virtual void onMakeACallCommand() = 0;
  virtual void onInstantMessengingCommand() = 0;
  virtual void onDirectoryCommand() = 0;
  virtual void onCallLogsCommand(void* data) = 0;
  virtual void onFriendsOnlineCommand() = 0;
  virtual void onNetworkPresenceCommand() = 0;
  virtual void onFavoritesCommand() = 0;
  virtual void onFavoritesPresenceCommand() = 0;
  virtual void onPreferencesCommand() = 0;
  virtual void onSendFileCommand() = 0;
  virtual void onSharingCommand() = 0;
  virtual void onChatCommand() = 0;
  // The enabled features, and the list the panel joins to follow them.
  virtual std::uint32_t getEnabledFeatures() = 0;
  virtual void addEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) = 0;
  virtual void removeEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) = 0;
  // Signed in (otherwise the not-connected box has been shown).
  virtual bool verifyConnection() = 0;
  virtual bool isServicePackageInitialized() = 0;
  virtual bool haveOldPresence() = 0;
  virtual void viewAttached() = 0;
  virtual void viewDetached() = 0;
  // The panel closed: the view manager ends the view and its controller.
  virtual void closeQuickStart() = 0;

 protected:
  ~IQuickStartCommands() = default;
};

}  // namespace UI
}  // namespace VRQ
