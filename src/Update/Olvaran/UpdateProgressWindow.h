#pragma once
// The update launcher's progress window: a plain dialog captioned with the
// script's title, the step at hand ("Verifying file:", "Updating file:",
// "Restoring file:") with its file, a progress bar and the Abort button.
// It is the archive check's listener too: the check's worker reports from
// its own thread, and the window shows it on its own.

#include <afxwin.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "Update/SignedJAR.h"

namespace ASUScriptEngine {

class StringTable;

class UpdateProgressWindow : public CDialog, public SignedJAR::ProgressListener {
 public:
  enum { IdLabel = 1001, IdFile = 1002, IdProgress = 1003 };

  // `onAbort` runs when the user presses Abort (or Escape).
  explicit UpdateProgressWindow(std::function<void()> onAbort);
  ~UpdateProgressWindow() override;

  // Made and shown once; the texts are the script's.
  bool open(const StringTable& texts);
  bool isOpen() const { return GetSafeHwnd() != nullptr; }
  void showStep(const std::wstring& label, const std::wstring& file);
  void setRange(int total);
  void advance();
  // Runs the messages waiting, so that the window paints and Abort works
  // while the update goes on.
  void pump();

  bool isCancelRequested() override { return false; }
  void run() override;
  int finish() override;
  void step() override;
  void setTotal(int count) override;
  void setText(const std::wstring& text) override;
  void setPhase(int) override {}

 protected:
  void OnCancel() override;
  // Return: the window's one button, Abort, wherever the focus is.
  void OnOK() override { OnCancel(); }

 private:
  void dispatch(MSG& message);
  // From the worker: kept here, shown by the window's thread.
  void refreshFromWorker();

  std::function<void()> onAbort_;
  std::wstring verifyingLabel_;
  std::mutex mutex_;
  std::wstring workerText_;
  int workerTotal_ = 0;
  int workerSteps_ = 0;
  std::atomic<bool> finished_{false};
  // While the window's thread waits for the check (its own thread only).
  bool listening_ = false;
};

}  // namespace ASUScriptEngine
