/*
 * Records the window events of the thread that constructs it. The hook callback is static and is
 * given only the hook handle, so a shared map leads from that handle to the recorder.
 */
#include "support/WinEventRecorder.h"

#include <map>
#include <mutex>

namespace VRQTest {

namespace {

// Guards the map alone, not the recorders' event lists.
std::mutex g_mutex;
std::map<HWINEVENTHOOK, WinEventRecorder*>& recorders() {
  static std::map<HWINEVENTHOOK, WinEventRecorder*> map;
  return map;
}

}  // namespace

WinEventRecorder::WinEventRecorder()
    : hook_(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &WinEventRecorder::hear, 0, GetCurrentThreadId(),
                            WINEVENT_INCONTEXT)) {
  std::lock_guard<std::mutex> lock(g_mutex);
  recorders()[hook_] = this;
}

WinEventRecorder::~WinEventRecorder() {
  UnhookWinEvent(hook_);
  std::lock_guard<std::mutex> lock(g_mutex);
  recorders().erase(hook_);
}

void CALLBACK WinEventRecorder::hear(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD,
                                     DWORD) {
  WinEventRecorder* recorder = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = recorders().find(hook);
    // An event whose hook has no entry in the map is dropped.
    if (it != recorders().end()) recorder = it->second;
  }
  // Appended after the lock is released, so the mutex is held only for the lookup.
  if (recorder != nullptr) recorder->events_.push_back(WinEventRecord{event, hwnd, idObject, idChild});
}

}  // namespace VRQTest
