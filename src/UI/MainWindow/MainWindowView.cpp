#include "UI/MainWindow/MainWindowView.h"

#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerMainWindowView(ViewManager& views, Controller::MainWindowController* controller,
                            MainWindowControllerOps& ops, const MainWindowServices& services) {
  ViewKind kind;
  // The main controller belongs to the application, not to the view.
  kind.makeView = [controller, &ops, services](const ViewCreation&) -> IManagedView* {
    return new MainWindow(controller, &ops, services);
  };
  views.registerViewKind(MainWindow::Id::mainWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
