#include "ViewKit/Dialogs/TemplateController.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace Controller {

TemplateController::TemplateController(UI::ViewManager& views) : views_(views) { VRQ_TRACE_FUNCTION(); }

TemplateController::~TemplateController() { VRQ_TRACE_FUNCTION(); }

void TemplateController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void TemplateController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void TemplateController::close() {
  VRQ_TRACE_FUNCTION();
  views_.destroyView(VIEW_ID, false);
  views_.removeController(VIEW_ID);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
