#pragma once
// A skinning run puts off the work that only its result needs: a control's
// font is made once from all its font properties, and a container is placed
// and paints its background once, when every element has been read. The
// skin manager begins a run before the first event and finishes it before
// the window's own doneSkinning; objects outside a run do their work at
// once. Runs belong to the thread that begins them.

#include <cstddef>

namespace VRQ {
namespace Skin {

class IDeferredSkinWork;

namespace SkinningRun {
enum Phase : int;
void defer(IDeferredSkinWork* work, Phase phase);
void cancel(IDeferredSkinWork* work);
void finish();
}  // namespace SkinningRun

class IDeferredSkinWork {
 public:
  // Does what was put off; never throws.
  virtual void finishDeferredSkinWork() = 0;

 protected:
  IDeferredSkinWork() = default;
  // A copy waits for nothing.
  IDeferredSkinWork(const IDeferredSkinWork&) {}
  IDeferredSkinWork& operator=(const IDeferredSkinWork&) { return *this; }
  ~IDeferredSkinWork() = default;

 private:
  friend void SkinningRun::defer(IDeferredSkinWork*, SkinningRun::Phase);
  friend void SkinningRun::cancel(IDeferredSkinWork*);
  friend void SkinningRun::finish();
  // Where the object waits in its thread's run, kept with it so that
  // putting off and cancelling look nothing up: the phase (-1 when it waits
  // for nothing) and the index in that phase's list.
  int deferredPhase_ = -1;
  std::size_t deferredIndex_ = 0;
};

namespace SkinningRun {

// What is finished first: the controls' own look, then the layout, which
// measures and paints them.
enum Phase : int { LookPhase = 0, LayoutPhase = 1 };

namespace detail {
// Runs under way on the calling thread: every control asks at each property,
// so the answer is read inline from the static TLS block.
extern __thread int t_runDepth __attribute__((tls_model("initial-exec")));
}  // namespace detail

void begin();
inline bool isActive() { return detail::t_runDepth > 0; }
// A number for the outermost run under way, new for each; 0 outside a run.
unsigned current();
// Once per object and run; the object calls cancel when it goes away first.
void defer(IDeferredSkinWork* work, Phase phase);
void cancel(IDeferredSkinWork* work);
// Ends the run (the outermost, when runs nest) and does the work put off,
// phase by phase, each in the order it was put off.
void finish();

// Begins a run; finishes it when it goes out of scope unless finished.
class Scope {
 public:
  Scope() { begin(); }
  ~Scope() {
    if (!finished_) finish();
  }
  void finishNow() {
    if (finished_) return;
    finished_ = true;
    finish();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  bool finished_ = false;
};

}  // namespace SkinningRun
}  // namespace Skin
}  // namespace VRQ
