#pragma once
// Every thread of the system is started here: it runs one functor under a
// name, and createThread returns only once the new thread is up.

#include <pthread.h>

#include <string>

namespace VRQ {

class Functor;

// Returns the new thread's id. With a handle the thread is joinable and its
// handle is stored there; without one it is detached. A stack size of 0 takes
// the default. Throws std::bad_alloc when no thread can be started.
unsigned long createThread(const Functor& functor, const std::string& name, pthread_t* handle = nullptr,
                           unsigned stackSize = 0);

// Names the calling thread as debuggers and the system's tools show it (the
// system keeps the first 15 characters).
void setThreadName(const std::string& name);
std::string currentThreadName();

// The calling thread's id, as createThread and ActionQueue::tid give it.
unsigned long currentThread();

}  // namespace VRQ
