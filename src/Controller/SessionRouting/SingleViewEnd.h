#pragma once
// The end of a view of one instance that its controller closes: the window
// is destroyed and the view manager forgets the controller, which the
// caller then deletes.

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

void endSingleView(UI::ViewManager& views, unsigned long viewId);

}  // namespace Controller
}  // namespace VRQ
