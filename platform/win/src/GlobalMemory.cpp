// Global memory blocks. A handle is the address of its bytes; a table of the
// live blocks lets every call refuse a handle that is not one.

#include <win/clipboard.h>
#include <kernel/errors.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Block {
  // The size as asked for: a zero-byte block records 0 although one byte is allocated.
  SIZE_T size;
  int locks;
};

std::mutex g_globalMemoryLock;
std::map<void*, Block>& blocks() {
  static auto* table = new std::map<void*, Block>;
  return *table;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // A zero-byte block still gets an address of its own.
  void* p = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_globalMemoryLock);
  blocks()[p] = Block{bytes, 0};
  return p;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) {
  std::lock_guard<std::mutex> lock(g_globalMemoryLock);
  auto it = blocks().find(memory);
  if (it == blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  SIZE_T old = it->second.size;
  void* p = std::realloc(memory, bytes ? bytes : 1);
  // A failed realloc leaves the old block in place, so its entry stays valid too.
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Only the added part is cleared: growing from 4 to 10 bytes zeroes bytes 4 to 9.
  if ((flags & GMEM_ZEROINIT) && bytes > old) std::memset(static_cast<char*>(p) + old, 0, bytes - old);
  // The address may have changed, and it is the key, so the entry is moved. The lock count goes
  // with it.
  Block b = it->second;
  b.size = bytes;
  blocks().erase(it);
  blocks()[p] = b;
  return p;
}

// Locking only counts; the address returned is the handle itself.
LPVOID GlobalLock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_globalMemoryLock);
  auto it = blocks().find(memory);
  if (it == blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++it->second.locks;
  return memory;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_globalMemoryLock);
  auto it = blocks().find(memory);
  if (it == blocks().end() || it->second.locks == 0) {
    // FALSE with NO_ERROR means the block was not locked, as opposed to a handle that is unknown.
    SetLastError(it == blocks().end() ? ERROR_INVALID_HANDLE : NO_ERROR);
    return FALSE;
  }
  // After two locks, the first unlock returns TRUE and the second FALSE.
  return --it->second.locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(g_globalMemoryLock);
  auto it = blocks().find(memory);
  if (it == blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return it->second.size;
}

// Null means success, and a refused handle is returned as it came. The lock count is not
// consulted.
HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!memory) return nullptr;
  std::lock_guard<std::mutex> lock(g_globalMemoryLock);
  auto it = blocks().find(memory);
  if (it == blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
  }
  // Removed and freed under one lock, so a GlobalAlloc that gets the same address can register it
  // only after the old entry is gone.
  blocks().erase(it);
  std::free(memory);
  return nullptr;
}
