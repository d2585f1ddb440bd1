#pragma once
// The edit child a list or tree view puts over a label while it is edited.
// It exists, hidden, before the owner's "begin" notification (so that the
// parent may change it), shows when the edit begins, and reports how it
// ended: Enter keeps the text, Escape cancels, losing the focus keeps.

#include <windows.h>

#include <functional>
#include <string>

namespace controls {
namespace detail {

class LabelEdit {
 public:
  using Ended = std::function<void(bool cancel)>;

  LabelEdit() = default;
  LabelEdit(const LabelEdit&) = delete;
  LabelEdit& operator=(const LabelEdit&) = delete;
  ~LabelEdit() { close(); }

  bool create(HWND owner, const RECT& label, const std::wstring& text, HFONT font, Ended ended);
  // Shows it with the focus and its text selected.
  void show();
  HWND hwnd() const { return hwnd_; }
  bool active() const { return hwnd_ != nullptr; }
  std::wstring text() const;
  // Destroys it; the focus it had goes back to the owner.
  void close();

 private:
  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  WNDPROC base_ = nullptr;
  Ended ended_;
};

}  // namespace detail
}  // namespace controls
