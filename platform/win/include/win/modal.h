#pragma once
// The nested message loop behind modal dialogs, message boxes and menus.
//
// Every modal run of the system is one ModalLoop on the calling thread: it
// keeps dispatching posted and sent messages to every window of the thread
// (each GetMessage serves sent messages first), passes each message through
// the WH_MSGFILTER hooks with the loop's filter code, and ends when end() is
// called from anything the loop dispatches. Loops nest; they end innermost
// first because each run() returns only when its own end() was called.

#include <kernel/base.h>
#include <win/messages.h>

#include <atomic>
#include <functional>
#include <string>

namespace win {

enum class ModalKind { Generic, Dialog, MessageBox, Menu, MoveSize, ScrollBar };

class ModalLoop {
 public:
  ModalLoop(HWND window, ModalKind kind);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // Runs until end(); returns its code. When WM_QUIT arrives the loop ends
  // with -1 and posts the quit again for the loops outside it.
  int run();
  // Ends the loop with `code`; callable from anything that runs on the loop's
  // thread (a handler, a hook, the test answer) or from another thread.
  void end(int code);
  bool isRunning() const { return running_; }
  bool hasEnded() const { return ended_; }

  HWND window() const { return window_; }
  ModalKind kind() const { return kind_; }
  // The WH_MSGFILTER code matching the kind (MSGF_DIALOGBOX, MSGF_MENU...).
  int filterCode() const;

  // A message for which this returns true is neither translated nor dispatched
  // (the dialog manager's and MFC's pre-translation).
  std::function<bool(MSG&)> preTranslate;
  // Called each time the queue runs empty, with a count that restarts after
  // every message; returning false stops the calls until the next message.
  std::function<bool(long idleCount)> onIdle;
  // Free text describing what the loop asks (a message box's text, a menu),
  // for scripted answers in tests.
  std::wstring description;

  // The innermost loop running on the calling thread, or null.
  static ModalLoop* innermost();

 private:
  HWND window_;
  ModalKind kind_;
  std::atomic<bool> running_{false};
  std::atomic<bool> ended_{false};
  std::atomic<int> result_{0};
  DWORD threadId_ = 0;
  ModalLoop* outer_ = nullptr;
};

}  // namespace win
