#pragma once
// A child window made on top of its siblings from the start (the skin puts
// each control it makes where its order says, in front of those made
// before it). Not part of <windows.h>: only its few users include it.
#include <windows.h>

namespace win {
// While it lives, the next child window the calling thread makes in
// `parent` is made on top of its siblings instead of behind them, as a
// creation hook moving it there would have it (creation hooks are told it
// stands at HWND_TOP); windows made after it, its own children among them,
// keep their usual places. Scopes nest: the one before comes back after.
class ChildMadeOnTop {
 public:
  explicit ChildMadeOnTop(HWND parent);
  ~ChildMadeOnTop();
  ChildMadeOnTop(const ChildMadeOnTop&) = delete;
  ChildMadeOnTop& operator=(const ChildMadeOnTop&) = delete;
  // The window made on top, null until one is.
  HWND placed() const { return placed_; }

 private:
  friend struct ChildMadeOnTopAccess;
  HWND parent_;
  HWND placed_ = nullptr;
  ChildMadeOnTop* outer_;
};

}  // namespace win
