/*
 * Registers two factories under the assistant console's window id, so that the view manager can
 * create the controller from the client context and then a window bound to that controller.
 */
#include "UI/AssistantConsole/AssistantConsoleViews.h"

#include "Controller/Context/ClientContext.h"
#include "Controller/CallLogs/AssistantConsoleController.h"
#include "UI/AssistantConsole/AssistantConsoleWindow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void registerAssistantConsoleView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new Controller::AssistantConsoleController(Controller::ClientContext::given(creation.context));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // The cast gives null for a controller of another type, which the window's constructor asserts
    // against.
    return new AssistantConsoleWindow(dynamic_cast<Controller::AssistantConsoleController*>(creation.controller),
                                      creation.controllerData);
  };
  views.registerViewKind(AssistantConsoleWindow::assistantConsoleWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
