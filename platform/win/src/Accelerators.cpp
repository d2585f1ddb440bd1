// Accelerator tables: a copy of the caller's entries behind a handle that
// stays valid until it is destroyed.

#include <kernel/errors.h>
#include <win/accelerators.h>
#include <win/keys.h>
#include <win/queue.h>
#include <win/window.h>

#include <mutex>
#include <set>
#include <vector>

namespace {

struct Table {
  std::vector<ACCEL> entries;
};

std::mutex g_lock;
std::set<Table*>& tables() {
  static std::set<Table*> all;
  return all;
}

Table* lookup(HACCEL handle) {
  Table* table = reinterpret_cast<Table*>(handle);
  return tables().count(table) ? table : nullptr;
}

bool down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count) {
  if (entries == nullptr || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Table* table = new Table{std::vector<ACCEL>(entries, entries + count)};
  std::lock_guard<std::mutex> lock(g_lock);
  tables().insert(table);
  return reinterpret_cast<HACCEL>(table);
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
  std::lock_guard<std::mutex> lock(g_lock);
  Table* table = lookup(handle);
  if (table == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  tables().erase(table);
  delete table;
  return TRUE;
}

int CopyAcceleratorTableW(HACCEL handle, LPACCEL entries, int count) {
  std::lock_guard<std::mutex> lock(g_lock);
  Table* table = lookup(handle);
  if (table == nullptr) return 0;
  const int size = static_cast<int>(table->entries.size());
  if (entries == nullptr) return size;
  const int copied = count < size ? count : size;
  for (int i = 0; i < copied; ++i) entries[i] = table->entries[static_cast<size_t>(i)];
  return copied;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL handle, const MSG* msg) {
  if (msg == nullptr || !IsWindow(hwnd)) return 0;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!keyDown && !character) return 0;
  BYTE state = 0;
  if (down(VK_SHIFT)) state |= FSHIFT;
  if (down(VK_CONTROL)) state |= FCONTROL;
  if (down(VK_MENU)) state |= FALT;
  WORD command = 0;
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Table* table = lookup(handle);
    if (table == nullptr) return 0;
    for (const ACCEL& entry : table->entries) {
      if (entry.fVirt & FVIRTKEY) {
        if (!keyDown || entry.key != (msg->wParam & 0xFF)) continue;
        if ((entry.fVirt & (FSHIFT | FCONTROL | FALT)) != state) continue;
      } else {
        if (!character || entry.key != msg->wParam) continue;
        if ((entry.fVirt & FALT) != (state & FALT)) continue;
      }
      command = entry.cmd;
      found = true;
      break;
    }
  }
  if (!found) return 0;
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return 1;
}
