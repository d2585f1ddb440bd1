/*
 * Hosts the image window for the camera preview and keeps the call dock informed of its existence.
 * The window registers with the dock while it is being created and withdraws in its destructor, so
 * the dock's pointer is set only while the window lives. A close request goes to the dock as a
 * toggle of the preview and does not destroy the window.
 */
#include "UI/PreviewVideoWindow/PreviewVideoWindow.h"

#include <afxwin.h>

#include "Controller/Calls/PreviewVideoController.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/CallDock/CallDock.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(PreviewVideoWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

PreviewVideoWindow::PreviewVideoWindow(Controller::PreviewVideoController* controller, CallDock* callDock)
    : ManagedWindow(controller), callDock_(callDock) {
  VRQ_TRACE_FUNCTION();
  // Creating the window runs OnCreate, which uses callDock_, so the member has to be set before;
  // the controller is told last, when window and image exist.
  create();
  if (controller_ != nullptr) controller_->viewAttached();
}

PreviewVideoWindow::~PreviewVideoWindow() {
  if (controller_ != nullptr) controller_->viewDetached();
  // The dock drops its pointer before the window is destroyed, so it cannot reach a dead window.
  if (callDock_ != nullptr) callDock_->setPreviewVideoWindow(nullptr);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int PreviewVideoWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  SetWindowText(Data::text(L"ZvVIDEODLL_4").c_str());
  createOrFail<CreatePreviewVideoWindowException>("Preview Video Window creation failed.",
                                                  [this] { videoImage_.create(this, Id::callDockVideoImage); });
  if (callDock_ != nullptr) callDock_->setPreviewVideoWindow(this);
  return 0;
}

bool PreviewVideoWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << showState);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SHOW PREVIEW VIDEO WINDOW");
  if (showState != SHOW) {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  ShowWindow(SW_SHOW);
  return false;
}

// Closing turns the preview off; the window stays for the next preview.
void PreviewVideoWindow::OnClose() {
  // A toggle works in both directions, so it is sent only while the window is visible.
  if (IsWindowVisible() && callDock_ != nullptr) callDock_->toggleCameraPreview();
}

// The frame's own handling of system commands is bypassed.
void PreviewVideoWindow::OnSysCommand(UINT id, LPARAM lParam) { Default(); (void)id; (void)lParam; }

void registerPreviewVideoView(ViewManager& views) {
  ViewKind kind;
  // The window registers itself with the dock it is made for.
  kind.needsCallDock = true;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::PreviewVideoController();
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // A dock or controller of another type becomes null here, and the window then works without
    // it.
    return new PreviewVideoWindow(dynamic_cast<Controller::PreviewVideoController*>(creation.controller),
                                  dynamic_cast<CallDock*>(creation.callDock));
  };
  views.registerViewKind(PreviewVideoWindow::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
