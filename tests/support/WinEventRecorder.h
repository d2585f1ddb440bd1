#pragma once
// Hears the accessibility events that windows of the calling thread raise
// (NotifyWinEvent), in order, for the life of the recorder.

#include <windows.h>

#include <vector>

namespace VRQTest {

struct WinEventRecord {
  DWORD event;
  HWND hwnd;
  LONG idObject;
  LONG idChild;
  bool operator==(const WinEventRecord& other) const {
    return event == other.event && hwnd == other.hwnd && idObject == other.idObject && idChild == other.idChild;
  }
};

class WinEventRecorder {
 public:
  WinEventRecorder();
  ~WinEventRecorder();
  WinEventRecorder(const WinEventRecorder&) = delete;
  WinEventRecorder& operator=(const WinEventRecorder&) = delete;

  const std::vector<WinEventRecord>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  static void CALLBACK hear(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD thread,
                            DWORD time);

  HWINEVENTHOOK hook_;
  std::vector<WinEventRecord> events_;
};

}  // namespace VRQTest
