#include "UI/MainWindow/QuickStartPanelController.h"

#include "UI/MainWindow/QuickStartView.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerQuickStartView(ViewManager& views, MainWindowControllerOps& ops,
                            VRQ::Data::EnabledFeaturesHelper& features, const MainWindowServices& services) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.makeController = [&views, &ops, &features](const ViewCreation&) -> Controller::IController* {
    // Ends the view, then the controller the view manager no longer holds.
    auto close = [&views] {
      Controller::IController* controller = views.getController(QuickStartView::Id::quickStartID);
      views.destroyView(QuickStartView::Id::quickStartID, false);
      views.removeController(QuickStartView::Id::quickStartID);
      delete controller;
    };
    return new QuickStartPanelController(close, ops, features);
  };
  kind.makeView = [services](const ViewCreation& creation) -> IManagedView* {
    return new QuickStartView(dynamic_cast<QuickStartPanelController*>(creation.controller), creation.mainWindow,
                              services);
  };
  views.registerViewKind(QuickStartView::Id::quickStartID, kind);
}

}  // namespace UI
}  // namespace VRQ
