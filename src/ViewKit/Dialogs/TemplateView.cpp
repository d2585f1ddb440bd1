#include "ViewKit/Dialogs/TemplateView.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/TemplateController.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(TemplateView, SkinDockClient)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TemplateView::TemplateView(Controller::TemplateController* controller, IDockServer* dockServer)
    : ManagedWindow(controller, VIEW_ID, dockServer) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  create();
}

TemplateView::~TemplateView() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) controller_->viewDetached();
}

int TemplateView::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinDockClient::OnCreate(cs) == -1) return -1;
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

bool TemplateView::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  return showDockView(showState);
}

void TemplateView::closeWindow() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ != nullptr) controller_->close();
}

}  // namespace UI
}  // namespace VRQ
