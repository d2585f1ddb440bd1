#pragma once
// The update engine's mutual exclusion: a lock the holding thread may take
// again, and a scoped hold on it.

#include <ace/Recursive_Thread_Mutex.h>

namespace ASUScriptEngine {

class Gate {
 public:
  Gate() = default;
  virtual ~Gate() = default;
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  void lock() { mutex_.acquire(); }
  void unlock() { mutex_.release(); }

 private:
  ACE_Recursive_Thread_Mutex mutex_;
};

template <class G>
class AutoLock {
 public:
  explicit AutoLock(G& gate) : gate_(gate) { gate_.lock(); }
  virtual ~AutoLock() { gate_.unlock(); }
  AutoLock(const AutoLock&) = delete;
  AutoLock& operator=(const AutoLock&) = delete;

 private:
  G& gate_;
};

}  // namespace ASUScriptEngine
