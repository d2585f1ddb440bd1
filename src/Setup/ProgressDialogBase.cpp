#include "Setup/ProgressDialogBase.h"

#include "Controls/SkinButton.h"
#include "Controls/SkinProgressBar.h"
#include <afxwin.h>

#include "Misc/ActionWindow.h"
#include "Misc/AsyncOpManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Setup/SetupApplication.h"

namespace VRQ {
namespace Setup {
namespace {

const int kUiPriority = 5;

}  // namespace

ProgressDialogBase::ProgressDialogBase(ActionQueue* uiQueue)
    : textUpdates_(true), uiQueue_(uiQueue), operationsQueue_(nullptr) {}

ProgressDialogBase::~ProgressDialogBase() {
  if (operations_) operations_->terminate();
}

ActionQueue* ProgressDialogBase::getUiQueue() const {
  if (uiQueue_ != nullptr) return uiQueue_;
  CWinApp* app = AfxGetApp();
  return app != nullptr ? static_cast<ActionQueue*>(theSetupApp().getActionWindow()) : nullptr;
}

AsyncOpManager& ProgressDialogBase::getOperations() {
  ActionQueue* target = getUiQueue();
  VRQ_ASSERT(target);
  if (!operations_ || operationsQueue_ != target) {
    stopOperations();
    operations_.reset(new AsyncOpManager(*target, 0));
    operationsQueue_ = target;
  }
  return *operations_;
}

void ProgressDialogBase::queue(const Functor& update) {
  ActionQueue* target = getUiQueue();
  VRQ_ASSERT(target);
  if (target != nullptr) target->push_back(update, kUiPriority);
}

void ProgressDialogBase::stopOperations() {
  if (operations_) operations_->terminate();
  operations_.reset();
  operationsQueue_ = nullptr;
}

bool ProgressDialogBase::needsToWaitOnCancel() { return true; }

void ProgressDialogBase::queueReset() {
  // The values as they stand now, not when the update runs.
  const int range = progressTotal_;
  const ProgressBarDirection::Enum towards = direction_;
  queue(bindToLife(life_, [this, range, towards] { resetProgress(range, towards); }));
}

int ProgressDialogBase::onInstallerActionStart(const std::wstring& time, const std::wstring& action,
                                               const std::wstring& description) {
  PropertyPage::onInstallerActionStart(time, action, description);
  asyncSetProgressText(description);
  return 1;
}

int ProgressDialogBase::onInstallerActionData(const std::wstring& text) {
  PropertyPage::onInstallerActionData(text);
  if (stepOnActionData_) queue(bindToLife(life_, [this] { updateProgress(); }));
  return 1;
}

int ProgressDialogBase::onInstallerProgressReset(int total, ProgressBarDirection::Enum direction, bool executing) {
  PropertyPage::onInstallerProgressReset(total, direction, executing);
  queueReset();
  return 1;
}

int ProgressDialogBase::onInstallerProgressReport(int ticks) {
  PropertyPage::onInstallerProgressReport(ticks);
  queue(bindToLife(life_, [this, ticks] { updateProgress(ticks); }));
  return 1;
}

int ProgressDialogBase::onInstallerProgressAddition(int ticks) {
  PropertyPage::onInstallerProgressAddition(ticks);
  // The bar starts again over the larger range.
  queueReset();
  return 1;
}

int ProgressDialogBase::onInstallerCommonDataCancelShow(bool show) {
  PropertyPage::onInstallerCommonDataCancelShow(show);
  queue(bindToLife(life_, [this, show] { enableCancel(show); }));
  return 1;
}

void ProgressDialogBase::asyncSetProgressText(const std::wstring& text) {
  // Whether texts were on when this one was queued, in the order of the
  // calls: an "on" takes effect at once, so a text queued after an "off"
  // that has not run yet would otherwise still be shown.
  const bool wanted = textsWanted_.load();
  queue(bindToLife(life_, [this, text, wanted] {
    if (wanted) setProgressText(text);
  }));
}

void ProgressDialogBase::textUpdatesOn() {
  // At once, and counted: an "off" still queued from before this call
  // changes nothing when it runs.
  ++textUpdatesOnCount_;
  textsWanted_ = true;
  textUpdates_ = true;
}

void ProgressDialogBase::textUpdatesOff(std::wstring text) {
  asyncSetProgressText(text);
  textsWanted_ = false;
  const unsigned onCountNow = textUpdatesOnCount_.load();
  queue(bindToLife(life_, [this, onCountNow] {
    if (textUpdatesOnCount_.load() == onCountNow) setTextUpdates(false);
  }));
}

void ProgressDialogBase::setProgressText(const std::wstring& text) {
  if (!textUpdates_) return;
  CWnd* status = getStatusText();
  if (status == nullptr || !::IsWindow(status->GetSafeHwnd())) return;
  const std::wstring format = Data::ResourcesManager::instance().getString(L"INSTALLPROGRESS_STATUS");
  status->SetWindowText(formatString(format.c_str(), text).c_str());
}

void ProgressDialogBase::setTextUpdates(bool on) { textUpdates_ = on; }

void ProgressDialogBase::resetProgress(int total, ProgressBarDirection::Enum direction) {
  UI::SkinProgressBar* bar = getProgressBar();
  bar->setPos(0);
  // -1: a total of 0 still makes a range.
  bar->setRange(-1, total);
  bar->setPos(direction == ProgressBarDirection::Forward ? 0 : total);
}

void ProgressDialogBase::updateProgress() {
  UI::SkinProgressBar* bar = getProgressBar();
  bar->setPos(bar->getPos() + ticksPerStep_ * static_cast<int>(direction_));
}

void ProgressDialogBase::updateProgress(int ticks) {
  UI::SkinProgressBar* bar = getProgressBar();
  bar->setPos(bar->getPos() + ticks);
}

void ProgressDialogBase::enableCancel(bool enable) {
  UI::SkinButton* cancel = getCancelButton();
  if (cancel != nullptr && ::IsWindow(cancel->GetSafeHwnd())) cancel->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace Setup
}  // namespace VRQ
