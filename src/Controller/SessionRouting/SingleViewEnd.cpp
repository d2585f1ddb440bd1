#include "Controller/SessionRouting/SingleViewEnd.h"

#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace Controller {

void endSingleView(UI::ViewManager& views, unsigned long viewId) {
  views.destroyView(viewId, false);
  views.removeController(viewId);
}

}  // namespace Controller
}  // namespace VRQ
