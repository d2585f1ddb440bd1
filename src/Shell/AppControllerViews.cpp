#include "Shell/AppControllerViews.h"

#include <afxwin.h>
#include <win/window.h>

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "ViewKit/Dialogs/LoggingOutDialog.h"
#include "ViewKit/Dialogs/SecurityAlertDlg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "Shell/NetworkErrorBox.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {

AppControllerViews::AppControllerViews(UI::ViewManager& viewManager, ActionQueue& recursiveQueue)
    : viewManager_(viewManager),
      recursiveQueue_(recursiveQueue),
      timers_(new TimerScheduler()),
      loggingOut_(new UI::LoggingOutNotice(viewManager, *timers_, recursiveQueue)) {}

AppControllerViews::~AppControllerViews() = default;

bool AppControllerViews::hasView(int viewId) { return viewManager_.hasView(static_cast<unsigned long>(viewId)); }

int AppControllerViews::showModalDialog(int viewId, void* data) {
  return viewManager_.showModalDialog(static_cast<unsigned long>(viewId), this, data);
}

void AppControllerViews::abortModalDialogs() { viewManager_.abortModalDialogs(this, Functor()); }

void AppControllerViews::infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey,
                                 bool /*textIsKey*/) {
  // The message box takes keys and literal texts alike.
  showInfoBox(text, titleKey, icon, boxKey, std::wstring());
}

void AppControllerViews::infoBoxWithCheck(const std::wstring& textKey, const std::wstring& titleKey, int icon,
                                          int boxKey, const std::wstring& checkKey) {
  showInfoBox(textKey, titleKey, icon, boxKey, checkKey);
}

void AppControllerViews::showInfoBox(std::wstring text, std::wstring titleKey, int icon, int boxKey,
                                     std::wstring checkKey) {
  if (boxKey != 0 && !boxesOnScreen_.insert(boxKey).second) return;
  recursiveQueue_.push_back(bindToLife(life_, [this, text, titleKey, icon, boxKey, checkKey] {
    if (checkKey.empty()) {
      viewManager_.showMessageBox(this, text, titleKey, 0, icon, false, std::wstring(), false, 0);
    } else {
      // Ticking the box remembers the answer under the box's key: the box
      // is not shown again.
      viewManager_.showRememberedMessageBox(this, text, titleKey, 0, icon, boxKey, checkKey, 0);
    }
    boxesOnScreen_.erase(boxKey);
  }));
}

int AppControllerViews::messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) {
  return viewManager_.showMessageBox(this, textKey, titleKey, type, icon, false, std::wstring(), false, 0).result;
}

int AppControllerViews::messageBoxOver(int viewId, const std::wstring& textKey, const std::wstring& titleKey,
                                       int type, int icon) {
  Controller::IController* over = viewManager_.hasView(static_cast<unsigned long>(viewId))
                                      ? viewManager_.getController(static_cast<unsigned long>(viewId))
                                      : nullptr;
  if (over == nullptr) return messageBox(textKey, titleKey, type, icon);
  return viewManager_.showMessageBox(over, textKey, titleKey, type, icon, false, std::wstring(), false, 0).result;
}

void AppControllerViews::openLoggingOutDialog() { loggingOut_->open(); }

void AppControllerViews::closeLoggingOutDialog() { loggingOut_->close(); }

// --- Main-window commands, exit and the security alert ---

unsigned long AppControllerViews::createView(unsigned long viewId, void* data, bool dock) {
  const unsigned long id = viewManager_.createView(viewId, data, dock);
  return id == UI::ViewManager::INVALID_VIEW_ID ? 0 : id;
}

void AppControllerViews::showView(unsigned long viewId, int showState) {
  // A feature window this build lacks was never made.
  if (viewManager_.hasView(viewId)) viewManager_.showView(viewId, showState);
}

void AppControllerViews::tellView(unsigned long viewId, void* what) { viewManager_.tellView(viewId, what); }

void AppControllerViews::showMakeCallDialog(int kind) {
  const unsigned long id = createView(UI::ViewManager::makeCallDialogId(kind), nullptr, true);
  if (id != 0) showView(id, UI::IManagedView::SHOW);
}

bool AppControllerViews::canOpenMoreSmsWindows() { return viewManager_.canOpenMoreSmsWindows(); }

void AppControllerViews::showMessageBox(const std::wstring& textKey, const std::wstring& titleKey, int type,
                                        int icon) {
  messageBox(textKey, titleKey, type, icon);
}

bool AppControllerViews::verifyConnection() { return VRQ::verifyConnection(); }

void AppControllerViews::destroyView(int viewId, bool savePlacement) {
  viewManager_.destroyView(static_cast<unsigned long>(viewId), savePlacement);
}

Controller::IControllerViews::BoxAnswer AppControllerViews::askBox(const std::wstring& textKey,
                                                                   const std::wstring& titleKey, int type, int icon,
                                                                   const std::wstring& checkKey, unsigned wordWrap,
                                                                   bool checkedAtFirst) {
  const MessageBoxResult r = viewManager_.showMessageBox(this, textKey, titleKey, type, icon, !checkKey.empty(),
                                                         checkKey, checkedAtFirst, wordWrap);
  BoxAnswer answer;
  answer.result = r.result;
  // A box that was never shown leaves the check box as it was.
  answer.checked = r.result == -1 ? checkedAtFirst : r.checkBoxValue;
  return answer;
}

int AppControllerViews::rememberedBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon,
                                      int rememberKey, const std::wstring& checkKey, unsigned wordWrap) {
  return viewManager_.showRememberedMessageBox(this, textKey, titleKey, type, icon, rememberKey, checkKey, wordWrap)
      .result;
}

bool AppControllerViews::askSecurityAlert(const std::wstring& alertText, const unsigned char* const* certificates,
                                          const int* sizes, int count) {
  UI::SecurityAlertDlg dialog(CWnd::FromHandle(viewManager_.getMainWindowForModal()), alertText);
  dialog.setCertificateData(certificates, sizes, count);
  return dialog.DoModal() == IDOK;
}

void AppControllerViews::onExitCommence() {
  if (exitCommence) exitCommence();
}

void AppControllerViews::hideAllViews() {
  viewManager_.abortAllModalDialogs();
  viewManager_.hideAllViews();
}

void AppControllerViews::destroyAllViews() {
  viewManager_.destroyAllViews();
  viewManager_.destroyAllControllers();
}

void AppControllerViews::endProcessNow() {
  if (endProcess) endProcess();
}

bool AppControllerViews::closeVideoConfigurationWindow() {
  const wchar_t* const kVideoWindowClass = L"KeswinVideoDlgWindowClass";
  HWND video = ::FindWindowW(kVideoWindowClass, nullptr);
  if (video == nullptr) return true;
  ::SendMessageW(video, WM_CLOSE, 0, 0);
  return ::FindWindowW(kVideoWindowClass, nullptr) == nullptr;
}
void AppControllerViews::disableAllViews(unsigned long viewIdToLeaveEnabled) {
  viewManager_.disableAllViews(viewIdToLeaveEnabled);
}

void AppControllerViews::enableAllViews() { viewManager_.enableAllViews(); }

void* AppControllerViews::mainWindowForModal() { return viewManager_.getMainWindowForModal(); }

bool AppControllerViews::bringNetworkConnectionErrorBoxToFront() { return VRQ::bringNetworkConnectionErrorBoxToFront(); }

void AppControllerViews::showNetworkConnectionErrorBox() { VRQ::showNetworkConnectionErrorBox(); }

void AppControllerViews::closeNetworkConnectionErrorDialog() { closeNetworkConnectionErrorBox(); }

}  // namespace VRQ
