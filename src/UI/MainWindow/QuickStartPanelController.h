#pragma once
// The quick-start panel's controller in the program: its buttons run the
// main window's feature commands (the same operations as the main window's
// own buttons), it follows the enabled features, and closing the panel ends
// the view and this controller through the view manager.

#include <functional>

#include "UI/MainWindow/MainWindowServices.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Data {
class EnabledFeaturesHelper;
}
namespace UI {

class MainWindowControllerOps;
class ViewManager;

class QuickStartPanelController : public Controller::IController {
 public:
  // `close` ends the view and this controller (the view manager's).
  QuickStartPanelController(std::function<void()> close, MainWindowControllerOps& ops,
                            VRQ::Data::EnabledFeaturesHelper& features)
      : close_(std::move(close)), ops_(ops), features_(features) {}

  void viewAttached() override {}
  void viewDetached() override {}

  MainWindowControllerOps& ops() { return ops_; }
  VRQ::Data::EnabledFeaturesHelper& features() { return features_; }
  void closeQuickStart() {
    if (close_) close_();
  }

 private:
  std::function<void()> close_;
  MainWindowControllerOps& ops_;
  VRQ::Data::EnabledFeaturesHelper& features_;
};

// The view manager's row for the quick-start panel (view 5721), docked in
// the main window; its views read and listen to `services`.
void registerQuickStartView(ViewManager& views, MainWindowControllerOps& ops,
                            VRQ::Data::EnabledFeaturesHelper& features, const MainWindowServices& services);

}  // namespace UI
}  // namespace VRQ
