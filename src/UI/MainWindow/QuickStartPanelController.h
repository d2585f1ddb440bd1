#pragma once
// The quick-start panel's controller in the program: its buttons run the
// main window's feature commands, and closing the panel ends the view and
// this controller through the view manager.

#include <functional>

#include "UI/MainWindow/IQuickStartCommands.h"
#include "UI/Views/IController.h"

namespace VRQ {
namespace UI {

class MainWindowControllerOps;
class ViewManager;

class QuickStartPanelController : public Controller::IController, public IQuickStartCommands {
 public:
  // `close` ends the view and this controller (the view manager's).
  QuickStartPanelController(std::function<void()> close, MainWindowControllerOps& ops,
                            VRQ::Data::EnabledFeaturesHelper& features);

  void viewAttached() override {}
  void viewDetached() override {}
  void onMakeACallCommand() override;
  void onInstantMessengingCommand() override;
  void onDirectoryCommand() override;
  void onCallLogsCommand(void* data) override;
  void onFriendsOnlineCommand() override;
  void onNetworkPresenceCommand() override;
  void onFavoritesCommand() override;
  void onFavoritesPresenceCommand() override;
  void onPreferencesCommand() override;
  void onSendFileCommand() override;
  void onSharingCommand() override;
  void onChatCommand() override;
  std::uint32_t getEnabledFeatures() override;
  void addEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override;
  void removeEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override;
  bool verifyConnection() override;
  bool isServicePackageInitialized() override;
  bool haveOldPresence() override;
  void closeQuickStart() override;

 private:
  std::function<void()> close_;
  MainWindowControllerOps& ops_;
  VRQ::Data::EnabledFeaturesHelper& features_;
};

// The view manager's row for the quick-start panel (view 5721), docked in
// the main window.
void registerQuickStartView(ViewManager& views, MainWindowControllerOps& ops,
                            VRQ::Data::EnabledFeaturesHelper& features);

}  // namespace UI
}  // namespace VRQ
