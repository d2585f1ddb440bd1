#include "Misc/ThreadUtils.h"

#include <ace/Condition_Thread_Mutex.h>
#include <ace/Guard_T.h>
#include <ace/Thread.h>
#include <ace/Thread_Mutex.h>

#include <cerrno>

#include "Misc/BadAlloc.h"
#include "Misc/Functor.h"

namespace VRQ {

namespace {

// Lives on the creating thread's stack until the new thread has its copy.
struct CreationRecord {
  Functor functor;
  std::string name;
  ACE_thread_t tid{};
  bool started = false;
};

// The start-up handshake of every created thread. Never destroyed: detached
// threads may still start while the process exits.
struct Handshake {
  ACE_Thread_Mutex mutex;
  ACE_Condition_Thread_Mutex started{mutex};
};

Handshake& handshake() {
  static Handshake* h = new Handshake;
  return *h;
}

ACE_THR_FUNC_RETURN threadFunc(void* arg) {
  VRQ_TRACE_FUNCTION_ARGS("arg=" << arg);
  // clang-format off
  VRQ_ASSERT(0!=arg);
  // clang-format on
  Functor functor;
  {
    CreationRecord* params = static_cast<CreationRecord*>(arg);
    if (!params->name.empty()) setThreadName(params->name);
    functor = params->functor;
    Handshake& h = handshake();
    ACE_Guard<ACE_Thread_Mutex> guard(h.mutex);
    params->tid = ACE_Thread::self();
    params->started = true;
    VRQ_ASSERT(params->tid);
    h.started.broadcast();
    // The record belongs to the creator again from here on.
  }
  functor.runAtBoundary();
  return 0;
}

}  // namespace

unsigned long createThread(const Functor& functor, const std::string& name, pthread_t* handle, unsigned stackSize) {
  CreationRecord arg;
  arg.functor = functor;
  arg.functor.captureCreationStack();
  arg.name = name;

  ACE_thread_t tid{};
  long flags = THR_NEW_LWP | (handle ? THR_JOINABLE : THR_DETACHED);
  int result =
      ACE_Thread::spawn(threadFunc, &arg, flags, &tid, handle, ACE_DEFAULT_THREAD_PRIORITY, nullptr, stackSize);
  if (result == -1) {
    VRQ_THROW_BAD_ALLOC("badalloc", "std::bad_alloc", "ACE_Thread::spawn failed, errno=" << errno);
  }

  Handshake& h = handshake();
  ACE_Guard<ACE_Thread_Mutex> guard(h.mutex);
  while (!arg.started) h.started.wait();
  // clang-format off
  VRQ_ASSERT(ACE_OS::thr_equal(tid,arg.tid));
  // clang-format on
  return static_cast<unsigned long>(tid);
}

void setThreadName(const std::string& name) { pthread_setname_np(pthread_self(), name.substr(0, 15).c_str()); }

std::string currentThreadName() {
  char buffer[32] = {};
  if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) != 0) return std::string();
  return buffer;
}

unsigned long currentThread() { return static_cast<unsigned long>(ACE_Thread::self()); }

}  // namespace VRQ
