#pragma once
// The skeleton of a dockable view with its controller: the smallest
// complete pair of a dock client and a controller. Its skin holds only
// placeholders for the view to be made from it.

#include "Controls/SkinDockClient.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class TemplateController;
}
namespace UI {

class TemplateView : public ManagedWindow<SkinDockClient, Controller::TemplateController> {
 public:
  enum { VIEW_ID = 6457 };

  // Creates the (hidden) window, docking into `dockServer` (the main window).
  TemplateView(Controller::TemplateController* controller, IDockServer* dockServer);
  ~TemplateView() override;

  // 0 normal and to the front, 1 hidden, 2 minimised, 3 maximised; a
  // floating view's frame gets the focus and the state first. Others are
  // refused (true).
  bool showView(int showState) override;
  void closeWindow() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
