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

  // The innermost loop running on the calling thread, or null; outer() walks
  // out from there.
  static ModalLoop* innermost();
  ModalLoop* outer() const { return outer_; }

 private:
  HWND window_;
  ModalKind kind_;
  std::atomic<bool> running_{false};
  std::atomic<bool> ended_{false};
  std::atomic<int> result_{0};
  DWORD threadId_ = 0;
  ModalLoop* outer_ = nullptr;
};

// The owner's side of a modal run. The constructor notes where the keyboard
// focus is and disables the owner (when it is enabled and not the desktop);
// giveBack() enables the owner again *before* the modal window is hidden, so
// that activation passes to it rather than being dropped, then makes it
// active with the focus back where it was. Runs nest: each gives back to its
// own owner.
class ModalOwner {
 public:
  explicit ModalOwner(HWND owner);
  // Gives back (with nothing to hide) when giveBack() was not called.
  ~ModalOwner();
  ModalOwner(const ModalOwner&) = delete;
  ModalOwner& operator=(const ModalOwner&) = delete;

  // Enables the owner, hides `modal` (null or gone: nothing to hide) and
  // activates the owner with its focus back.
  void giveBack(HWND modal);
  // The two halves, for a run that hides its window in its own way in
  // between: enableOwner() before the hide, restore() after it.
  void enableOwner();
  void restore(HWND modal);
  HWND owner() const { return owner_; }
  // True when the constructor disabled the owner.
  bool disabledOwner() const { return disabled_; }

 private:
  HWND owner_;
  HWND focus_ = nullptr;
  bool disabled_ = false;
  bool restored_ = false;
};

}  // namespace win
