#include "UI/MainWindow/QuickStartPanelController.h"

#include "UI/MainWindow/MainWindowControllerOps.h"
#include "UI/MainWindow/QuickStartView.h"
#include "UI/Views/ViewKind.h"
#include "UI/Views/ViewManager.h"
#include "vrqdata/ProvisioningManager.h"

namespace VRQ {
namespace UI {

QuickStartPanelController::QuickStartPanelController(std::function<void()> close, MainWindowControllerOps& ops,
                                                     VRQ::Data::EnabledFeaturesHelper& features)
    : close_(std::move(close)), ops_(ops), features_(features) {}

void QuickStartPanelController::onMakeACallCommand() { ops_.onMakeACallCommand(); }
void QuickStartPanelController::onInstantMessengingCommand() { ops_.onInstantMessengingCommand(); }
void QuickStartPanelController::onDirectoryCommand() { ops_.onDirectoryCommand(); }
void QuickStartPanelController::onCallLogsCommand(void* data) { ops_.onCallLogsCommand(data); }
void QuickStartPanelController::onFriendsOnlineCommand() { ops_.onFriendsOnlineCommand(); }
void QuickStartPanelController::onNetworkPresenceCommand() { ops_.onNetworkPresenceCommand(); }
void QuickStartPanelController::onFavoritesCommand() { ops_.onFavoritesCommand(); }
void QuickStartPanelController::onFavoritesPresenceCommand() { ops_.onFavoritesPresenceCommand(); }
void QuickStartPanelController::onPreferencesCommand() { ops_.onPreferencesCommand(); }
void QuickStartPanelController::onSendFileCommand() { ops_.onSendFileCommand(); }
void QuickStartPanelController::onSharingCommand() { ops_.onSharingCommand(); }
void QuickStartPanelController::onChatCommand() { ops_.onChatCommand(); }

std::uint32_t QuickStartPanelController::getEnabledFeatures() { return features_.getEnabledFeatures(); }

void QuickStartPanelController::addEnabledFeaturesListener(
    VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) {
  features_.addEnabledFeaturesListener(l);
}

void QuickStartPanelController::removeEnabledFeaturesListener(
    VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) {
  features_.removeEnabledFeaturesListener(l);
}

bool QuickStartPanelController::verifyConnection() { return ops_.verifyConnection(); }
bool QuickStartPanelController::isServicePackageInitialized() { return ops_.isServicePackageInitialized(); }
bool QuickStartPanelController::haveOldPresence() {
  return VRQ::Data::ProvisioningManager::instance().getHaveOldPresence();
}

void QuickStartPanelController::closeQuickStart() {
  if (close_) close_();
}

void registerQuickStartView(ViewManager& views, MainWindowControllerOps& ops,
                            VRQ::Data::EnabledFeaturesHelper& features) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.makeController = [&views, &ops, &features](const ViewCreation&) -> Controller::IController* {
    // Ends the view, then the controller the view manager no longer holds.
    auto close = [&views] {
      Controller::IController* controller = views.getController(QuickStartView::kViewId);
      views.destroyView(QuickStartView::kViewId, false);
      views.removeController(QuickStartView::kViewId);
      delete controller;
    };
    return new QuickStartPanelController(close, ops, features);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new QuickStartView(dynamic_cast<QuickStartPanelController*>(creation.controller), creation.mainWindow);
  };
  views.registerViewKind(QuickStartView::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
