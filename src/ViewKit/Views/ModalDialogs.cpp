// Modal dialogs and message boxes: run on the recursive action queue, grouped
// by parent controller so that a controller's dialogs can be ended before it
// goes away.

#include <afxwin.h>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/VRQException.h"
#include "Controls/IModalDialog.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/MsgBox.h"
#include "ViewKit/Views/ViewManager.h"
#include "ViewKit/Views/ViewNames.h"

namespace VRQ {
namespace UI {

namespace {
// Abort functions run behind the queue's ordinary work.
const int kAbortPriority = 5;
}  // namespace

int ViewManager::runModal(IModalDialog* dialog, Controller::IController* parentController) {
  VRQ_TRACE_FUNCTION_ARGS("dialog=" << dialog << " controller=" << parentController);
  VRQ_ASSERT_MSG(!(host_ && host_->isActionWindowExecuting()),
                 "You can't show modal dialogs from the main action queue. Use the recursive one.");
  // The map keeps its nodes in place while nested runs add and erase others.
  ModalDialogGroup& group = modalDialogGroups_[parentController];
  group.dialogs_.push_back(dialog);
  const int result = dialog->showModal();
  for (auto it = group.dialogs_.begin(); it != group.dialogs_.end(); ++it) {
    if (*it == dialog) {
      group.dialogs_.erase(it);
      break;
    }
  }
  if (group.dialogs_.empty()) {
    if (group.aborted_ && host_) host_->getActionWindow()->push_back(group.abortFunction_, kAbortPriority);
    modalDialogGroups_.erase(parentController);
  }
  return result;
}

int ViewManager::showModalDialog(unsigned long dialogId, Controller::IController* parentController,
                                 void* controllerData) {
  VRQ_TRACE_FUNCTION_ARGS("dialogId=" << dialogId << " parentController=" << parentController
                                      << " controllerData=" << controllerData);
  if (host_ && host_->isActionWindowExecuting()) {
    VRQ_ASSERT_MSG(false, "You can't show modal dialogs from the main action queue. Use the recursive one.");
    return -1;
  }
  if (modalViewIds_.count(dialogId)) return -1;
  VRQ_ASSERT(parentController != NULL);
  const unsigned long id = createViewWithWarnings(dialogId, parentController, controllerData, true);
  if (id == INVALID_VIEW_ID) {
    VRQ_TRACE_ERROR("Could not create view to show as modal");
    return -1;
  }
  auto it = activeViews_.find(id);
  VRQ_ASSERT(it != activeViews_.end());
  if (it == activeViews_.end()) return -1;
  IModalDialog* modalDialog = dynamic_cast<IModalDialog*>(it->second);
  if (!modalDialog) {
    VRQ_ASSERT_MSG(modalDialog != NULL, "View doesn't support modality");
    return -1;
  }
  modalViewIds_.insert(dialogId);
  const int result = runModal(modalDialog, parentController);
  modalViewIds_.erase(dialogId);
  destroyView(id, true);
  destroyController(id);
  return result;
}

bool ViewManager::hasPendingModals(Controller::IController* controller) const {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << controller);
  auto it = modalDialogGroups_.find(controller);
  return it != modalDialogGroups_.end() && !it->second.dialogs_.empty();
}

void ViewManager::abortModalDialogs(Controller::IController* parentController, Functor abortFunction) {
  VRQ_TRACE_FUNCTION_ARGS("parentController=" << parentController << "&abortFunction=" << &abortFunction);
  VRQ_ASSERT(parentController != NULL);
  auto it = modalDialogGroups_.find(parentController);
  if (it == modalDialogGroups_.end()) {
    if (host_) host_->getActionWindow()->push_back(abortFunction, kAbortPriority);
    return;
  }
  ModalDialogGroup& group = it->second;
  group.aborted_ = true;
  group.abortFunction_ = abortFunction;
  // A copy: ending a dialog may run code that opens or closes others.
  const std::list<IModalDialog*> dialogs = group.dialogs_;
  for (IModalDialog* dialog : dialogs) dialog->endDialog(-1);
}

void ViewManager::abortAllModalDialogs() {
  std::vector<Controller::IController*> controllers;
  for (auto& entry : modalDialogGroups_) controllers.push_back(entry.first);
  for (Controller::IController* controller : controllers) abortModalDialogs(controller, Functor());
}

void ViewManager::abortView(unsigned long viewId, Functor abortFunction) {
  VRQ_TRACE_FUNCTION_ARGS("viewID=" << viewName(viewId));
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ViewManager::abortView viewID=" << viewName(viewId));
  if (!hasView(viewId)) return;
  auto it = activeControllers_.find(viewId);
  if (it == activeControllers_.end()) return;
  if (!it->second) {
    VRQ_ASSERT_MSG(0, "Aborting an already destroyed controller, id=" << viewId);
    return;
  }
  abortModalDialogs(it->second, bindToLife(life_, this, &ViewManager::onViewAborted, viewId, abortFunction));
}

void ViewManager::getWindowForModal(Controller::IController* controller, CWnd*& window) {
  if (!controller) return;
  const bool mainWindows = controller == getController(Id::mainWindowID) || controller == mainWindowController_;
  if (mainWindowForModal_ && mainWindows) {
    window = CWnd::FromHandle(mainWindowForModal_);
    return;
  }
  if (controller == mainWindowController_) {
    // Not made here: a box at start-up, before the main window, has no owner.
    window = activeViews_.count(Id::mainWindowID) ? dynamic_cast<CWnd*>(getView(Id::mainWindowID)) : nullptr;
    return;
  }
  window = dynamic_cast<CWnd*>(getViewFromController(controller));
}

void ViewManager::setMainWindowForModal(HWND window) { mainWindowForModal_ = window; }

HWND ViewManager::getMainWindowForModal() {
  if (mainWindowForModal_) return mainWindowForModal_;
  CWnd* mainWindow = getMainWindow();
  return mainWindow ? mainWindow->GetSafeHwnd() : nullptr;
}

CWnd* ViewManager::getMainWindow() {
  if (!activeViews_.count(Id::mainWindowID) && createView(Id::mainWindowID, nullptr, true) == INVALID_VIEW_ID)
    return nullptr;
  CWnd* mainWnd = dynamic_cast<CWnd*>(getView(Id::mainWindowID));
  VRQ_ASSERT(mainWnd != NULL);
  return mainWnd;
}

void ViewManager::setEmergencyModeQuery(std::function<bool()> query) { emergencyMode_ = std::move(query); }

MessageBoxResult ViewManager::showMessageBox(Controller::IController* parentController, const std::wstring& text,
                                             const std::wstring& title, int type, int icon, bool showCheckBox,
                                             const std::wstring& checkBoxText, bool checkBoxValue,
                                             unsigned int wordWrapWidth) {
  VRQ_TRACE_FUNCTION_ARGS("parentController=" << parentController << " text=" << text << " title=" << title
                                              << " type=" << type << " icon=" << icon
                                              << " wordWrapWidth=" << wordWrapWidth);
  if (emergencyMode_ && emergencyMode_()) return MessageBoxResult{-1, false};
  CWnd* owner = nullptr;
  if (parentController) {
    getWindowForModal(parentController, owner);
    CWnd* parentView = owner;
    VRQ_ASSERT(parentView != NULL);
  } else {
    parentController = getController(Id::mainWindowID);
    if (!parentController) parentController = mainWindowController_;
    VRQ_ASSERT(parentController != NULL);
  }
  MsgBox box(owner, text, title, type, icon, showCheckBox, checkBoxText, checkBoxValue, wordWrapWidth);
  const int runModalResult = runModal(&box, parentController);
  const MessageBoxResult lastResult = box.getLastResult();
  VRQ_ASSERT(lastResult.result == runModalResult);
  return lastResult;
}

MessageBoxResult ViewManager::showRememberedMessageBox(Controller::IController* parentController,
                                                       const std::wstring& text, const std::wstring& title, int type,
                                                       int icon, int rememberKey, const std::wstring& checkBoxText,
                                                       unsigned int wordWrapWidth) {
  MessageBoxResult answer{-1, false};
  if (rememberedAnswers_ && rememberedAnswers_->findAnswer(rememberKey)) {
    answer.result = rememberedAnswers_->getAnswer(rememberKey);
    return answer;
  }
  answer = showMessageBox(parentController, text, title, type, icon, true, checkBoxText, false, wordWrapWidth);
  if (!rememberedAnswers_) return answer;
  if (answer.checkBoxValue && answer.result != -1) {
    rememberedAnswers_->setAnswer(rememberKey, answer.result);
  } else {
    rememberedAnswers_->remAnswer(rememberKey);
  }
  return answer;
}

}  // namespace UI
}  // namespace VRQ
