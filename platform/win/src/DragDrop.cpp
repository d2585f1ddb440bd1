/*
 * Carries dropped file paths to a window through a process-wide table of records keyed by handle.
 * DropFiles finds a window that accepts files, stores a record and posts its handle with
 * WM_DROPFILES. The receiver reads the record through the query functions and must end with
 * DragFinish, which removes it. One mutex guards the table.
 */
#include <kernel/errors.h>
#include <win/dragdrop.h>
#include <win/messages.h>
#include <win/position.h>
#include <win/queue.h>
#include <win/styles.h>
#include <win/window.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct DropRecord {
  std::vector<std::wstring> paths;
  // In client coordinates of the window that receives the message, not of the one dropped on.
  POINT point{};
};

// Handles are never reused: a finished record's handle stays unknown.
struct DropStore {
  std::mutex mutex;
  std::map<HDROP, std::unique_ptr<DropRecord>> records;
  std::uintptr_t next = 0x5D0000;
};

DropStore& store() {
  static DropStore s;
  return s;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  const LONG_PTR wanted = accept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
  if (wanted != exStyle) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, wanted);
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT chars) {
  DropStore& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto found = s.records.find(drop);
  if (found == s.records.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const std::vector<std::wstring>& paths = found->second->paths;
  // This index asks for the number of files instead of a path.
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  const std::wstring& path = paths[index];
  // Without a buffer the answer is the length needed, terminator not counted.
  if (file == nullptr) return static_cast<UINT>(path.size());
  if (chars == 0) return 0;
  // One place is kept for the terminator: with chars 5, a path of 9 characters gives its first 4,
  // and 4 is returned.
  const std::size_t copied = std::min<std::size_t>(path.size(), chars - 1);
  std::copy(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(copied), file);
  file[copied] = 0;
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  DropStore& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto found = s.records.find(drop);
  if (found == s.records.end() || point == nullptr) return FALSE;
  *point = found->second->point;
  return TRUE;
}

void DragFinish(HDROP drop) {
  DropStore& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.erase(drop);
}

namespace win {

bool DropFiles(HWND target, const std::vector<std::wstring>& paths, POINT point) {
  HWND receiver = target;
  while (receiver != nullptr && (GetWindowLongPtrW(receiver, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
    // The climb ends at the first window that is not a child, so an owner, which GetParent can
    // also return, is never asked.
    if ((GetWindowLongPtrW(receiver, GWL_STYLE) & WS_CHILD) == 0) return false;
    HWND parent = GetParent(receiver);
    if (parent != nullptr) {
      // Each step up restates the point in the parent's client coordinates, by way of the screen.
      ClientToScreen(receiver, &point);
      ScreenToClient(parent, &point);
    }
    receiver = parent;
  }
  if (receiver == nullptr) return false;
  auto record = std::make_unique<DropRecord>();
  record->paths = paths;
  record->point = point;
  HDROP handle = nullptr;
  {
    DropStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.next += 0x10;
    handle = reinterpret_cast<HDROP>(s.next);
    // Stored before the message is posted, since a receiver on another thread may query the handle
    // at once.
    s.records[handle] = std::move(record);
  }
  if (!PostMessageW(receiver, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0)) {
    // No one will receive the handle, so its record is removed here.
    DragFinish(handle);
    return false;
  }
  return true;
}

std::size_t LiveDropCount() {
  DropStore& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.records.size();
}

}  // namespace win
