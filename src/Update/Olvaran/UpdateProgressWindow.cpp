#include "Update/Olvaran/UpdateProgressWindow.h"

#include <commctrl.h>
#include <mfc/DialogTemplate.h>
#include <win/button.h>
#include <win/queue.h>
#include <win/static.h>
#include <win/styles.h>

#include "Update/StringTable.h"

namespace ASUScriptEngine {

namespace {

// The worker's news for the window.
const UINT kWorkerNews = WM_APP + 1;

}  // namespace

UpdateProgressWindow::UpdateProgressWindow(std::function<void()> onAbort) : onAbort_(std::move(onAbort)) {}

UpdateProgressWindow::~UpdateProgressWindow() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

bool UpdateProgressWindow::open(const StringTable& texts) {
  if (isOpen()) return true;
  verifyingLabel_ = texts.getString("verifyingLabel");
  mfc::DialogTemplate t(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SHELLFONT | DS_CENTER, 0, 0, 260,
                        78, texts.getString("Title"), WS_EX_APPWINDOW);
  t.add(L"Static", verifyingLabel_, IdLabel, WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, 244, 9);
  t.add(L"Static", L"", IdFile, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_PATHELLIPSIS, 8, 20, 244, 9);
  t.add(PROGRESS_CLASSW, L"", IdProgress, WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 34, 244, 12);
  t.add(L"Button", texts.getString("abortButtonLabel"), IDCANCEL,
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 196, 56, 56, 14);
  if (!CreateIndirect(t.get())) return false;
  pump();
  return true;
}

void UpdateProgressWindow::showStep(const std::wstring& label, const std::wstring& file) {
  if (!isOpen()) return;
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IdLabel), label.c_str());
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IdFile), file.c_str());
  pump();
}

void UpdateProgressWindow::setRange(int total) {
  if (!isOpen()) return;
  HWND bar = ::GetDlgItem(GetSafeHwnd(), IdProgress);
  ::SendMessageW(bar, PBM_SETRANGE32, 0, total > 0 ? total : 1);
  ::SendMessageW(bar, PBM_SETPOS, 0, 0);
}

void UpdateProgressWindow::advance() {
  if (!isOpen()) return;
  ::SendMessageW(::GetDlgItem(GetSafeHwnd(), IdProgress), PBM_DELTAPOS, 1, 0);
}

void UpdateProgressWindow::dispatch(MSG& message) {
  if (message.message == kWorkerNews) {
    // News still queued when the check ended (its worker can finish before
    // the wait begins) would put the check's bar over the update's.
    if (listening_) refreshFromWorker();
    return;
  }
  if (isOpen() && IsDialogMessage(&message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void UpdateProgressWindow::pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
}

void UpdateProgressWindow::run() {
  // The check's worker runs meanwhile; its finish wakes this loop.
  MSG message;
  listening_ = true;
  while (!finished_.load() && ::GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
  listening_ = false;
  refreshFromWorker();
}

int UpdateProgressWindow::finish() {
  finished_ = true;
  if (isOpen()) ::PostMessageW(GetSafeHwnd(), kWorkerNews, 0, 0);
  return 0;
}

void UpdateProgressWindow::step() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++workerSteps_;
  }
  if (isOpen()) ::PostMessageW(GetSafeHwnd(), kWorkerNews, 0, 0);
}

void UpdateProgressWindow::setTotal(int count) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workerTotal_ = count;
    workerSteps_ = 0;
  }
  finished_ = false;
  if (isOpen()) ::PostMessageW(GetSafeHwnd(), kWorkerNews, 0, 0);
}

void UpdateProgressWindow::setText(const std::wstring& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workerText_ = text;
  }
  if (isOpen()) ::PostMessageW(GetSafeHwnd(), kWorkerNews, 0, 0);
}

void UpdateProgressWindow::refreshFromWorker() {
  if (!isOpen()) return;
  std::wstring text;
  int total = 0;
  int steps = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    text = workerText_;
    total = workerTotal_;
    steps = workerSteps_;
  }
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IdLabel), verifyingLabel_.c_str());
  ::SetWindowTextW(::GetDlgItem(GetSafeHwnd(), IdFile), text.c_str());
  HWND bar = ::GetDlgItem(GetSafeHwnd(), IdProgress);
  ::SendMessageW(bar, PBM_SETRANGE32, 0, total > 0 ? total : 1);
  ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(steps), 0);
}

void UpdateProgressWindow::OnCancel() {
  if (onAbort_) onAbort_();
}

}  // namespace ASUScriptEngine
