#include <kernel/errors.h>
#include <kernel/handles.h>

#include <chrono>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "KernelObject.h"

namespace win {
namespace detail {

namespace {

struct Table {
  std::mutex mutex;  // the kernel mutex
  std::condition_variable changed;
  std::unordered_map<UINT_PTR, std::shared_ptr<KernelObject>> objects;
  // Handle values are never reused, so a stale handle fails cleanly
  // instead of reaching a newer object.
  UINT_PTR next = 0x1000;
};

Table& table() {
  // Never destroyed: exit watchers may still signal while the process ends.
  static Table* t = new Table;
  return *t;
}

class Event : public KernelObject {
 public:
  Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}
  bool isSignalled() const override { return signalled_; }
  void onWaitSatisfied() override {
    if (!manualReset_) signalled_ = false;
  }
  void set(bool signalled) { signalled_ = signalled; }

 private:
  bool manualReset_;
  bool signalled_;
};

std::map<std::wstring, std::weak_ptr<Event>>& namedEvents() {
  static auto* names = new std::map<std::wstring, std::weak_ptr<Event>>;
  return *names;
}

std::shared_ptr<KernelObject> findLocked(Table& t, HANDLE handle) {
  auto it = t.objects.find(reinterpret_cast<UINT_PTR>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

HANDLE insertLocked(Table& t, std::shared_ptr<KernelObject> object) {
  const UINT_PTR value = t.next;
  t.next += 4;
  t.objects[value] = std::move(object);
  return reinterpret_cast<HANDLE>(value);
}

bool setEventState(HANDLE handle, bool signalled) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto event = std::dynamic_pointer_cast<Event>(findLocked(t, handle));
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  event->set(signalled);
  if (signalled) t.changed.notify_all();
  return true;
}

}  // namespace

KernelObject::~KernelObject() = default;

std::mutex& kernelMutex() { return table().mutex; }

void notifyWaiters() { table().changed.notify_all(); }

HANDLE insertHandle(std::shared_ptr<KernelObject> object) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return insertLocked(t, std::move(object));
}

std::shared_ptr<KernelObject> lookupHandle(HANDLE handle) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return findLocked(t, handle);
}

}  // namespace detail
}  // namespace win

using win::detail::KernelObject;

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> released;  // destroyed outside the lock
  auto& t = win::detail::table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<UINT_PTR>(handle));
  if (it == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  released = std::move(it->second);
  t.objects.erase(it);
  return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  auto& t = win::detail::table();
  std::unique_lock<std::mutex> lock(t.mutex);
  // Keep the objects alive for the wait even if another thread closes a handle.
  std::vector<std::shared_ptr<KernelObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = win::detail::findLocked(t, handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  bool timedOut = false;
  for (;;) {
    if (waitAll) {
      bool all = true;
      for (auto& o : objects) all = all && o->isSignalled();
      if (all) {
        for (auto& o : objects) o->onWaitSatisfied();
        return WAIT_OBJECT_0;
      }
    } else {
      for (DWORD i = 0; i < count; ++i) {
        if (objects[i]->isSignalled()) {
          objects[i]->onWaitSatisfied();
          return WAIT_OBJECT_0 + i;
        }
      }
    }
    if (timedOut) return WAIT_TIMEOUT;
    if (milliseconds == INFINITE)
      t.changed.wait(lock);
    else
      timedOut = t.changed.wait_until(lock, deadline) == std::cv_status::timeout;
  }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  using win::detail::Event;
  auto& t = win::detail::table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::shared_ptr<Event> event;
  if (name != nullptr && *name != L'\0') {
    auto& names = win::detail::namedEvents();
    event = names[name].lock();
    if (event) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return win::detail::insertLocked(t, event);
    }
    event = std::make_shared<Event>(manualReset != FALSE, initialState != FALSE);
    names[name] = event;
  } else {
    event = std::make_shared<Event>(manualReset != FALSE, initialState != FALSE);
  }
  SetLastError(ERROR_SUCCESS);
  return win::detail::insertLocked(t, event);
}

BOOL SetEvent(HANDLE event) { return win::detail::setEventState(event, true) ? TRUE : FALSE; }

BOOL ResetEvent(HANDLE event) { return win::detail::setEventState(event, false) ? TRUE : FALSE; }
