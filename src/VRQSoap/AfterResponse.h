#pragma once
// Work that a remote method hands on to another thread, held on a
// connection's thread until the request's response has been sent: the
// program gets its answer first, and the thread that runs the work (the UI
// thread, for every command) does not take the processor from the answer.

#include <functional>
#include <vector>

namespace VRQSoap {

// Held when called on a connection's thread while it serves a request, run
// at once anywhere else.
void afterResponse(std::function<void()> work);

// A connection's thread holds work from its construction on; runHeld runs
// what was held, in order (after each response), and so does the
// destructor.
class HeldWork {
 public:
  HeldWork();
  ~HeldWork();
  HeldWork(const HeldWork&) = delete;
  HeldWork& operator=(const HeldWork&) = delete;
  void runHeld();

 private:
  friend void afterResponse(std::function<void()> work);

  std::vector<std::function<void()>> held_;
  HeldWork* outer_;
};

}  // namespace VRQSoap
