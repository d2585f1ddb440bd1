#pragma once
// The controller of the template view: the smallest controller a dockable
// view can have, the starting point of a new one.

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

class TemplateController : public IController {
 public:
  enum { VIEW_ID = 6457 };

  // `views` made the pair and outlives it.
  explicit TemplateController(UI::ViewManager& views);
  ~TemplateController() override;

  void viewAttached() override;
  void viewDetached() override;
  // Destroys the view, takes this controller out of the view manager and
  // deletes it.
  void close();

 private:
  UI::ViewManager& views_;
};

}  // namespace Controller
}  // namespace VRQ
