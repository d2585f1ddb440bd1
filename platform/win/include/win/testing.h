#pragma once
// Hooks that let tests drive the windowing layer without a person in front of it.

#include <win/base.h>

#include <functional>

namespace win {

class ModalLoop;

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

// The millisecond clock behind GetTickCount and window timers. Under the
// manual clock time moves only through AdvanceClock, which wakes every
// waiting queue so that due timers fire.
void UseManualClock(ULONGLONG startTicks);
void AdvanceClock(ULONGLONG milliseconds);
void UseRealClock();
bool IsManualClock();

}  // namespace win
