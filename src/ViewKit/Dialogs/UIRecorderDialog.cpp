#include "ViewKit/Dialogs/UIRecorderDialog.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIRecorderController.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

namespace {

// Asks the window to end through its controller.
constexpr UINT kCloseRequest = WM_APP + 0x141;

}  // namespace

BEGIN_MESSAGE_MAP(UIRecorderDialog, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_BN_CLICKED(UIRecorderDialog::START_BUTTON, &UIRecorderDialog::onStartRecordingButtonClicked)
  ON_BN_CLICKED(UIRecorderDialog::STOP_BUTTON, &UIRecorderDialog::onStopRecordingButtonClicked)
  ON_BN_CLICKED(UIRecorderDialog::CANCEL_BUTTON, &UIRecorderDialog::onCancelButtonClicked)
  ON_MESSAGE(kCloseRequest, &UIRecorderDialog::onCloseRequest)
END_MESSAGE_MAP()

UIRecorderDialog::UIRecorderDialog(Controller::UIRecorderController* controller) : ManagedWindow(controller) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  try {
    create();
  } catch (const CreateSkinFrameWndException& e) {
    VRQ_TRACE_ERROR("CreateUIRecorderDialogException: " << e.what());
    DbgMsg::printBackTrace();
    VRQ_THROW(CreateUIRecorderDialogException("UI Recorder Dialog creation failed."));
  }
}

UIRecorderDialog::~UIRecorderDialog() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

BOOL UIRecorderDialog::PreCreateWindow(CREATESTRUCT& cs) {
  // A fixed window: no sizing frame, no maximise box.
  cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  return SkinFrameWnd::PreCreateWindow(cs);
}

int UIRecorderDialog::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateUIRecorderDialogException>("UI Recorder Dialog creation failed.", [this] {
    warningStatic_.create(this, WARNING_STATIC, SkinStatic::TYPE_TEXT);
    startButton_.create(this, START_BUTTON);
    stopButton_.create(this, STOP_BUTTON);
    cancelButton_.create(this, CANCEL_BUTTON);
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void UIRecorderDialog::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinFrameWnd::doneSkinning();
  updateAll();
}

bool UIRecorderDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  if (state == SHOW) {
    SetForegroundWindow();
    startButton_.SetFocus();
  }
  return showManagedWindow(*this, state, ShowMode::InPlace, ShowStates::ShowAndHide);
}

void UIRecorderDialog::updateAll() {
  VRQ_ASSERT(controller_ != 0);
  const bool recording = controller_ != nullptr && controller_->isCurrentlyRecording();
  updateStartRecordingButton(!recording);
  updateStopRecordingButton(recording);
  if (recording) {
    stopButton_.SetFocus();
  } else {
    startButton_.SetFocus();
  }
}

void UIRecorderDialog::updateStartRecordingButton(bool enabled) { startButton_.EnableWindow(enabled ? TRUE : FALSE); }

void UIRecorderDialog::updateStopRecordingButton(bool enabled) { stopButton_.EnableWindow(enabled ? TRUE : FALSE); }

void UIRecorderDialog::close() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  // Deletes this window.
  if (controller_ != nullptr) controller_->close();
}

void UIRecorderDialog::requestClose() { PostMessage(kCloseRequest); }

LRESULT UIRecorderDialog::onCloseRequest(WPARAM, LPARAM) {
  close();
  return 0;
}

void UIRecorderDialog::onStartRecordingButtonClicked() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->startRecording();
  updateAll();
}

void UIRecorderDialog::onStopRecordingButtonClicked() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->stopRecording();
  updateAll();
  requestClose();
}

void UIRecorderDialog::onCancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  requestClose();
}

void UIRecorderDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  // The window stays until its controller ends it; a system close does the
  // same as the close button.
  requestClose();
}

void registerUIRecorderView(ViewManager& views) {
  ViewKind kind;
  // A controller still registered under the view id is taken again.
  kind.reuse = true;
  kind.makeController = [&views](const ViewCreation&) -> Controller::IController* {
    return new Controller::UIRecorderController(views);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new UIRecorderDialog(static_cast<Controller::UIRecorderController*>(creation.controller));
  };
  views.registerViewKind(UIRecorderDialog::VIEW_ID, kind);
}

void openUIRecorder(ViewManager& views) {
  if (!views.hasView(UIRecorderDialog::VIEW_ID)) views.createView(UIRecorderDialog::VIEW_ID, nullptr, false);
  views.showView(UIRecorderDialog::VIEW_ID, IManagedView::SHOW);
}

}  // namespace UI
}  // namespace VRQ
