#include "UI/Preferences/ModeSelectionWindow.h"

#include "Controller/MainWindow/ModeSelectionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "UI/Preferences/TelvoxModeList.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::ModeSelectionController;

BEGIN_MESSAGE_MAP(ModeSelectionWindow, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_CBN_SELENDOK(ModeSelectionWindow::Id::modeSelectorAvailableModes, &ModeSelectionWindow::onTelvoxModeSelectionChanged)
END_MESSAGE_MAP()

ModeSelectionWindow::ModeSelectionWindow(ModeSelectionController* controller, Data::TelvoxModeManager& modes,
                                         CWnd* parent, ViewManager* views)
    : ManagedWindow(controller, Id::modeSelectionWindowID), modes_(modes), views_(views) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  // The skin draws the title band and the frame: the window is the skin's
  // size.
  ModifyStyle(WS_CAPTION | WS_BORDER | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(WS_EX_DLGMODALFRAME, 0, SWP_FRAMECHANGED);
  listening_.listen(modes_.telvoxModeEventHandlers_, this);
}

ModeSelectionWindow::~ModeSelectionWindow() {
  VRQ_TRACE_FUNCTION();
  listening_.clear();
  endWindow();
}

int ModeSelectionWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateModeSelectionWindowException>("Mode selection Window creation failed.", [this] {
    createChildren(this, child(okButton_, Id::modeSelectorOK).onClick(&ModeSelectionWindow::onOK),
                   child(availableModes_, Id::modeSelectorAvailableModes),
                   child(remember_, Id::modeSelectorRemember).onClick(&ModeSelectionWindow::onRemember));
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void ModeSelectionWindow::doneSkinning() {
  SkinDialog::doneSkinning();
  if (controller_ == nullptr) return;
  availableModes_.ResetContent();
  addTelvoxModes(availableModes_, controller_->getAvailableModes());
  availableModes_.SetCurSel(0);
  // The search starts after the first entry and comes round to it last.
  const int mode = controller_->getMode();
  if (mode >= Data::TelvoxModeManager::Standard && mode <= Data::TelvoxModeManager::VoipFixedIdentity)
    selectTelvoxMode(availableModes_, mode, 0);
  remember_.setChecked(controller_->getAutoChooseMode());
  onTelvoxModeSelectionChanged();
}

int ModeSelectionWindow::showModal() {
  SetForegroundWindow();
  SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (views_ != nullptr) views_->applyAlwaysOnTopToCWnd(this);
  availableModes_.BringWindowToTop();
  availableModes_.SetFocus();
  return SkinDialog::showModal();
}

void ModeSelectionWindow::onOK() {
  if (controller_ == nullptr) return;
  const int mode = selectedTelvoxMode(availableModes_);
  if (mode < 0) {
    // No mode the dialog knows is offered: nothing to choose or store.
    endDialog(ModeSelectionController::Closed);
    return;
  }
  if (mode == controller_->getMode() ||
      Controller::SessionListenersManager::instance().canStopAllSessionsWithoutWarning()) {
    controller_->setMode(mode);
    controller_->setAutoChooseMode(remember_.isChecked());
    // The switch this asks for is no change from elsewhere.
    listening_.clear();
    controller_->applyMode();
    endDialog(ModeSelectionController::Applied);
    return;
  }
  messageBox(controller_, L"PREFERENCES_TELVOX_HASOPENSESSION_MSG", L"PREFERENCES_TELVOX_TITLE", kOk, kErrorIcon);
}

void ModeSelectionWindow::OnClose() { endDialog(ModeSelectionController::Closed); }

void ModeSelectionWindow::onTelvoxModeChanged() { endDialog(ModeSelectionController::Closed); }

void ModeSelectionWindow::onMultipleModesAvailable() { VRQ_TRACE_FUNCTION(); }

void ModeSelectionWindow::onRemember() { VRQ_TRACE_FUNCTION(); }

void ModeSelectionWindow::onTelvoxModeSelectionChanged() { VRQ_TRACE_FUNCTION(); }

bool ModeSelectionWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << showState);
  VRQ_TRACE_ERROR("This dialog is purely modal, use ViewManager::showModalDialog to show it");
  return true;
}

void registerModeSelectionView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation&) -> Controller::IController* { return new ModeSelectionController; };
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new ModeSelectionWindow(static_cast<ModeSelectionController*>(creation.controller),
                                   Data::TelvoxModeManager::instance(), creation.parentWindow, &views);
  };
  views.registerViewKind(ModeSelectionWindow::Id::modeSelectionWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
