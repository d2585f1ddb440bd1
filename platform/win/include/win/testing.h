#pragma once
// Hooks that let tests drive the windowing layer without a person in front of it.

#include <kernel/base.h>
#include <kernel/thread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace win {

class ModalLoop;

// The system calls made so far, in the whole process, to wake a thread's
// message queue and to take such wake-ups: what a burst of posts costs.
std::uint64_t QueueWakeCalls();

// The slots of the window handle index made so far in the process: as many
// as windows lived at once and the freed slots held back, however many came
// and went.
std::size_t WindowHandleSlots();

// Called on the loop's own thread, from inside the loop, the first time each
// modal loop finds its queue empty (after the loop's own idle work, so a
// dialog is shown by then). The answer may end the loop (loop.end(code)),
// drive its windows, or leave it running. Process-wide; an empty function
// removes it.
using ModalAnswer = std::function<void(ModalLoop& loop)>;
void SetModalAnswer(ModalAnswer answer);

// Installs an answer for the life of a scope.
class ScopedModalAnswer {
 public:
  explicit ScopedModalAnswer(ModalAnswer answer);
  ~ScopedModalAnswer();
  ScopedModalAnswer(const ScopedModalAnswer&) = delete;
  ScopedModalAnswer& operator=(const ScopedModalAnswer&) = delete;
};

// What a scripted answer may do with a running menu loop (TrackPopupMenu).
class MenuLoopControl {
 public:
  virtual HMENU menu() const = 0;
  virtual HWND owner() const = 0;
  // The windows of the open popups, the tracked menu's first, and the menus
  // they show.
  virtual std::vector<HWND> popupWindows() const = 0;
  virtual std::vector<HMENU> popupMenus() const = 0;
  // Highlights the items of the path as a user would, opening the sub-menus
  // on the way (and the last one's, when it has one), choosing nothing;
  // false when the path leads nowhere.
  virtual bool openPath(const std::vector<int>& positions) = 0;
  // Chooses an item as a user would, opening the sub-menus on the way (each
  // gets its WM_INITMENUPOPUP); false, leaving the loop running, when there
  // is no such enabled command item.
  virtual bool chooseCommand(UINT id) = 0;
  virtual bool choosePath(const std::vector<int>& positions) = 0;
  virtual void cancel() = 0;

 protected:
  ~MenuLoopControl() = default;
};

// Called on the loop's thread once per menu loop, when the loop first finds
// its queue empty: after WM_ENTERMENULOOP and WM_INITMENUPOPUP, with the
// popup shown and painted. An answer that neither chooses nor cancels leaves
// the loop to the input it gives (injected keys and clicks). Process-wide;
// an empty function removes it. A modal answer (above) is called after it,
// with a loop of ModalKind::Menu: end(id) there chooses the enabled command
// `id`, any other code cancels.
using MenuAnswer = std::function<void(MenuLoopControl& menu)>;
void SetMenuAnswer(MenuAnswer answer);

class ScopedMenuAnswer {
 public:
  explicit ScopedMenuAnswer(MenuAnswer answer);
  ~ScopedMenuAnswer();
  ScopedMenuAnswer(const ScopedMenuAnswer&) = delete;
  ScopedMenuAnswer& operator=(const ScopedMenuAnswer&) = delete;
};

// Ready-made answers.
MenuAnswer ChooseMenuCommand(UINT id);
MenuAnswer ChooseMenuPath(std::vector<int> positions);
MenuAnswer CancelMenu();

}  // namespace win
