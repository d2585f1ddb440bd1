#include "UI/Preferences/AdvancedAudioOptionsWindow.h"

#include "Controller/MainWindow/AdvancedAudioOptionsController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::AdvancedAudioOptions;
using Controller::AdvancedAudioOptionsController;

namespace {
constexpr int kDialogChanged = 0;
constexpr int kDialogUnchanged = 1;
}  // namespace

BEGIN_MESSAGE_MAP(AdvancedAudioOptionsWindow, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

AdvancedAudioOptionsWindow::AdvancedAudioOptionsWindow(AdvancedAudioOptionsController* controller, CWnd* parent)
    : ManagedWindow(controller, Id::advancedAudioOptionsWindowID) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  // The skin draws the title band: no system caption above it.
  dropSystemCaption();
}

AdvancedAudioOptionsWindow::~AdvancedAudioOptionsWindow() { endWindow(); }

int AdvancedAudioOptionsWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<AdvancedAudioOptionsWindowException>("Advanced Audio Options Window creation failed.", [this] {
    createChildren(this, child(agcContainer_, Id::advAudOptAGCContainer),
                   child(micBoostContainer_, Id::advAudOptMicBoostContainer),
                   child(echoReducerContainer_, Id::audioPrefsEchoReducerContainer),
                   child(agcOnOff_, Id::advAudOptAGCOnOff), child(micBoostOnOff_, Id::advAudOptMicBoostOnOff),
                   child(useEchoReducer_, Id::audioPrefsUseEchoReducerCheckBox),
                   child(okButton_, Id::advAudOptOkButton).onClick(&AdvancedAudioOptionsWindow::onOK),
                   child(cancelButton_, Id::advAudOptCancelButton).onClick(&AdvancedAudioOptionsWindow::OnClose));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

bool AdvancedAudioOptionsWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  VRQ_TRACE_ERROR("Invalid show state.");
  return true;
}

void AdvancedAudioOptionsWindow::doneSkinning() {
  SkinDialog::doneSkinning();
  if (controller_ == nullptr) return;
  // A disabled box keeps what the skin gave it and is never read.
  if (controller_->collapseAGCGroup())
    agcOnOff_.EnableWindow(FALSE);
  else
    agcOnOff_.setChecked(controller_->isHaveAdvancedAudioOptionsAGC());
  if (controller_->collapseMicBoostGroup())
    micBoostOnOff_.EnableWindow(FALSE);
  else
    micBoostOnOff_.setChecked(controller_->isDisabledAdvancedAudioOptionsMicBoost());
  if (controller_->collapseEchoReducerGroup())
    useEchoReducer_.EnableWindow(FALSE);
  else
    useEchoReducer_.setChecked(controller_->isUsedAdvancedAudioOptionsEchoReducer());
}

void AdvancedAudioOptionsWindow::onOK() {
  if (controller_ == nullptr) {
    endDialog(kDialogUnchanged);
    return;
  }
  if (agcOnOff_.IsWindowEnabled()) controller_->setAdvancedAudioOptionsAGC(agcOnOff_.isChecked());
  if (micBoostOnOff_.IsWindowEnabled()) controller_->setAdvancedAudioOptionsNoMicBoost(micBoostOnOff_.isChecked());
  if (useEchoReducer_.IsWindowEnabled())
    controller_->setAdvancedAudioOptionsUseEchoReducer(useEchoReducer_.isChecked());
  const bool changed =
      controller_->isHaveAGCDirty() || controller_->isHaveMicBoostDirty() || controller_->isHaveUseEchoReducerDirty();
  endDialog(changed ? kDialogChanged : kDialogUnchanged);
}

void AdvancedAudioOptionsWindow::OnClose() { endDialog(kDialogUnchanged); }

void registerAdvancedAudioOptionsView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new AdvancedAudioOptionsController(static_cast<AdvancedAudioOptions*>(creation.controllerData));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new AdvancedAudioOptionsWindow(static_cast<AdvancedAudioOptionsController*>(creation.controller),
                                          creation.parentWindow);
  };
  views.registerViewKind(AdvancedAudioOptionsWindow::Id::advancedAudioOptionsWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
