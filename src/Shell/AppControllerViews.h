#pragma once
// The main controller's views in the program: its dialogs and boxes go
// through the view manager, with the main window's controller as their
// parent. Information boxes do not block: each is queued on the re-entrant
// queue, and a box whose key is already on screen is dropped.

#include <functional>
#include <memory>
#include <set>

#include "Controller/MainWindow/IControllerViews.h"
#include "Misc/Liveness.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
class ActionQueue;
class TimerScheduler;
namespace UI {
class LoggingOutNotice;
class ViewManager;
}

class AppControllerViews : public Controller::IControllerViews, public Controller::IController {
 public:
  // Neither is owned; both outlive the views.
  AppControllerViews(UI::ViewManager& viewManager, ActionQueue& recursiveQueue);
  ~AppControllerViews() override;

  bool hasView(int viewId) override;
  int showModalDialog(int viewId, void* data) override;
  void abortModalDialogs() override;
  void infoBox(const std::wstring& text, const std::wstring& titleKey, int icon, int boxKey,
               bool textIsKey = true) override;
  void infoBoxWithCheck(const std::wstring& textKey, const std::wstring& titleKey, int icon, int boxKey,
                        const std::wstring& checkKey) override;
  int messageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) override;
  int messageBoxOver(int viewId, const std::wstring& textKey, const std::wstring& titleKey, int type,
                     int icon) override;
  void openLoggingOutDialog() override;
  void closeLoggingOutDialog() override;
  // Account events.
  void disableAllViews(unsigned long viewIdToLeaveEnabled) override;
  void enableAllViews() override;
  void* mainWindowForModal() override;
  bool bringNetworkConnectionErrorBoxToFront() override;
  void showNetworkConnectionErrorBox() override;
  void closeNetworkConnectionErrorDialog() override;

  // --- Main-window commands, exit and the security alert ---
  unsigned long createView(unsigned long viewId, void* data, bool dock) override;
  void showView(unsigned long viewId, int showState) override;
  // The quick-start commands' part.
  void tellView(unsigned long viewId, void* what) override;
  void showMakeCallDialog(int kind) override;
  bool canOpenMoreSmsWindows() override;
  void showMessageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) override;
  bool verifyConnection() override;
  void destroyView(int viewId, bool savePlacement) override;
  BoxAnswer askBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon,
                   const std::wstring& checkKey, unsigned wordWrap, bool checkedAtFirst = false) override;
  int rememberedBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon, int rememberKey,
                    const std::wstring& checkKey, unsigned wordWrap) override;
  bool askSecurityAlert(const std::wstring& alertText, const unsigned char* const* certificates, const int* sizes,
                        int count) override;
  void onExitCommence() override;
  void hideAllViews() override;
  void destroyAllViews() override;
  void endProcessNow() override;
  bool closeVideoConfigurationWindow() override;
  // The application's part of the exit: marking the process as exiting, and
  // the clean-up and end of a session's end. Set by the application.
  std::function<void()> exitCommence;
  std::function<void()> endProcess;

  // As the parent controller of the dialogs: there is no view of its own.
  void viewAttached() override {}
  void viewDetached() override {}

 private:
  void showInfoBox(std::wstring text, std::wstring titleKey, int icon, int boxKey, std::wstring checkKey);

  UI::ViewManager& viewManager_;
  ActionQueue& recursiveQueue_;
  std::set<int> boxesOnScreen_;
  std::unique_ptr<TimerScheduler> timers_;
  std::unique_ptr<UI::LoggingOutNotice> loggingOut_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace VRQ
