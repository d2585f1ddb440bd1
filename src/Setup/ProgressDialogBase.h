#pragma once
// The base of the three run pages: the installer's messages, arriving on the
// installing thread, become updates of the page's progress bar, status line
// and Cancel button, every one queued to the UI thread at priority 5. The
// page's run goes on the worker of its own operation manager.

#include <atomic>
#include <memory>
#include <string>

#include "Misc/Functor.h"
#include "Misc/Liveness.h"
#include "Setup/PropertyPage.h"

namespace VRQ {

class ActionQueue;
class AsyncOpManager;

namespace UI {
class SkinButton;
class SkinProgressBar;
}  // namespace UI

namespace Setup {

class ProgressDialogBase : public PropertyPage {
 public:
  // Window updates go to `uiQueue`; with none, to Setup's action window of
  // the moment (the pages are made before it is).
  explicit ProgressDialogBase(ActionQueue* uiQueue = nullptr);
  ~ProgressDialogBase() override;

  PropertyPage* showView(PageManager* pageManager) override = 0;
  bool needsToWaitOnCancel() override;

  int onInstallerActionStart(const std::wstring& time, const std::wstring& action,
                             const std::wstring& description) override;
  int onInstallerActionData(const std::wstring& text) override;
  int onInstallerProgressReset(int total, ProgressBarDirection::Enum direction, bool executing) override;
  int onInstallerProgressReport(int ticks) override;
  int onInstallerProgressAddition(int ticks) override;
  int onInstallerCommonDataCancelShow(bool show) override;

  virtual UI::SkinButton* getCancelButton() = 0;
  virtual UI::SkinProgressBar* getProgressBar() = 0;
  virtual CWnd* getStatusText() = 0;

  // Any thread.
  void asyncSetProgressText(const std::wstring& text);
  void textUpdatesOn();
  // `text` is the last one shown; texts queued after it change nothing.
  void textUpdatesOff(std::wstring text);

  // UI thread.
  void setProgressText(const std::wstring& text);
  void setTextUpdates(bool on);
  void resetProgress(int total, ProgressBarDirection::Enum direction);
  void updateProgress();
  void updateProgress(int ticks);
  void enableCancel(bool enable);

  ActionQueue* getUiQueue() const;
  // The page's operation manager over the UI queue.
  AsyncOpManager& getOperations();
  // Waits for a running operation and drops undelivered results (before
  // the UI queue goes).
  void stopOperations();

 private:
  void queue(const Functor& update);
  void queueReset();

  // Written by the installing thread (on) and the page's (off), read by the
  // page's.
  std::atomic<bool> textUpdates_;
  std::atomic<unsigned> textUpdatesOnCount_{0};
  // The switch as the calling threads last set it (the queued texts' view).
  std::atomic<bool> textsWanted_{true};
  ActionQueue* uiQueue_;
  ActionQueue* operationsQueue_;
  std::unique_ptr<AsyncOpManager> operations_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Setup
}  // namespace VRQ
