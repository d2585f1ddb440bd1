#include "GdiObject.h"

#include <gdi/types.h>
#include <kernel/errors.h>

#include <mutex>

#if defined(__SANITIZE_THREAD__)
#define GDI_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define GDI_THREAD_SANITIZER 1
#endif
#endif

namespace gdi {

namespace {

// Handles are handed out in steps of kStep from kFirst and never reused, so
// a handle names its slot directly: no hashing, and no allocation per handle.
// Slots come in chunks; a chunk whose handles are all gone serves new handles.
constexpr std::uintptr_t kFirst = 0x10000;
constexpr std::uintptr_t kStep = 0x10;
constexpr size_t kChunkSlots = 256;
// Chunks are found through leaves of a directory that only grows, so that a
// reader without the lock always reads directory and chunk memory (2^34
// handles in all).
constexpr size_t kLeafChunks = 4096;
constexpr size_t kLeaves = 1 << 14;

struct Chunk {
  std::shared_ptr<GdiObject> slots[kChunkSlots];
  // The objects' types, for GetObjectType without the lock; 0: no object.
  std::atomic<DWORD> types[kChunkSlots];
  size_t live = 0;
  Chunk* nextFree = nullptr;
  Chunk() {
    for (auto& type : types) type.store(0, std::memory_order_relaxed);
  }
};

using Leaf = std::atomic<Chunk*>;

struct Table {
  std::mutex mutex;
  // Odd while a holder of the mutex changes the table; a reader without the
  // lock keeps its answer only if the count did not move meanwhile.
  std::atomic<unsigned long> changes{0};
  std::atomic<Leaf*> leaves[kLeaves];
  Chunk* freeChunks = nullptr;
  std::uintptr_t next = kFirst;

  Table() {
    for (auto& leaf : leaves) leaf.store(nullptr, std::memory_order_relaxed);
  }

  void changeBegin() {
    changes.store(changes.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
  }
  void changeEnd() { changes.store(changes.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

  // The chunk serving chunk number `c`, or null.
  Chunk* chunk(size_t c) const {
    if (c / kLeafChunks >= kLeaves) return nullptr;
    Leaf* leaf = leaves[c / kLeafChunks].load(std::memory_order_acquire);
    return leaf ? leaf[c % kLeafChunks].load(std::memory_order_acquire) : nullptr;
  }

  // Slot number of a handle that could have been handed out.
  static bool slotNumber(HGDIOBJ handle, size_t& index) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value < kFirst || (value - kFirst) % kStep != 0) return false;
    index = (value - kFirst) / kStep;
    return true;
  }

  // The slot of a handle whose chunk is there; caller holds the mutex.
  std::shared_ptr<GdiObject>* slotOf(HGDIOBJ handle) {
    size_t index = 0;
    if (!slotNumber(handle, index) || reinterpret_cast<std::uintptr_t>(handle) >= next) return nullptr;
    Chunk* c = chunk(index / kChunkSlots);
    return c ? &c->slots[index % kChunkSlots] : nullptr;
  }

  GdiObject* objectOf(HGDIOBJ handle) {
    std::shared_ptr<GdiObject>* slot = slotOf(handle);
    return slot ? slot->get() : nullptr;
  }

  // Puts a chunk at number `c`, making its leaf when missing; false when the
  // directory is full.
  bool place(size_t c, Chunk* chunk) {
    if (c / kLeafChunks >= kLeaves) return false;
    std::atomic<Leaf*>& leafSlot = leaves[c / kLeafChunks];
    Leaf* leaf = leafSlot.load(std::memory_order_relaxed);
    if (!leaf) {
      leaf = new Leaf[kLeafChunks];
      for (size_t i = 0; i < kLeafChunks; ++i) leaf[i].store(nullptr, std::memory_order_relaxed);
      leafSlot.store(leaf, std::memory_order_release);
    }
    leaf[c % kLeafChunks].store(chunk, std::memory_order_release);
    return true;
  }

  // Takes chunk number `c` out of the directory for later use.
  void retire(size_t c) {
    Chunk* done = chunk(c);
    leaves[c / kLeafChunks].load(std::memory_order_relaxed)[c % kLeafChunks].store(nullptr, std::memory_order_relaxed);
    done->nextFree = freeChunks;
    freeChunks = done;
  }

  // Empties a slot; the object is handed to `doomed`, to be released
  // outside the lock.
  void clear(HGDIOBJ handle, std::shared_ptr<GdiObject>& doomed) {
    size_t index = (reinterpret_cast<std::uintptr_t>(handle) - kFirst) / kStep;
    size_t c = index / kChunkSlots;
    Chunk* owner = chunk(c);
    changeBegin();
    doomed = std::move(owner->slots[index % kChunkSlots]);
    owner->types[index % kChunkSlots].store(0, std::memory_order_relaxed);
    // The chunk being filled stays even when empty.
    if (--owner->live == 0 && c != (next - kFirst) / kStep / kChunkSlots) retire(c);
    changeEnd();
  }
};

Table& table() {
  static Table* instance = new Table;  // outlives every static that deletes objects at exit
  return *instance;
}

}  // namespace

int GdiObject::getObject(int, void*) const { return 0; }

HGDIOBJ ObjectTable::add(const std::shared_ptr<GdiObject>& object, bool stock) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  size_t index = (t.next - kFirst) / kStep;
  size_t c = index / kChunkSlots;
  Chunk* chunk = t.chunk(c);
  if (!chunk) {
    chunk = t.freeChunks ? t.freeChunks : new Chunk;
    if (!t.place(c, chunk)) {
      if (chunk != t.freeChunks) delete chunk;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    if (chunk == t.freeChunks) t.freeChunks = chunk->nextFree;
  }
  t.changeBegin();
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(t.next);
  t.next += kStep;
  object->handle_ = handle;
  object->stock_ = stock;
  chunk->slots[index % kChunkSlots] = object;
  chunk->types[index % kChunkSlots].store(object->type(), std::memory_order_relaxed);
  ++chunk->live;
  // The chunk filled before this one goes once it has no objects left.
  if (index % kChunkSlots == 0 && c > 0) {
    Chunk* before = t.chunk(c - 1);
    if (before && before->live == 0) t.retire(c - 1);
  }
  t.changeEnd();
  return handle;
}

std::shared_ptr<GdiObject> ObjectTable::find(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::shared_ptr<GdiObject>* slot = t.slotOf(handle);
  return slot ? *slot : nullptr;
}

DWORD ObjectTable::typeOf(HGDIOBJ handle) {
  size_t index = 0;
  if (!handle || !Table::slotNumber(handle, index)) return 0;
  Table& t = table();
#if !defined(GDI_THREAD_SANITIZER)
  // Asked of every object a drawing cache gives back: answered without the
  // lock when no one changes the table meanwhile.
  unsigned long begin = t.changes.load(std::memory_order_acquire);
  if ((begin & 1) == 0) {
    Chunk* chunk = t.chunk(index / kChunkSlots);
    DWORD type = chunk ? chunk->types[index % kChunkSlots].load(std::memory_order_relaxed) : 0;
    std::atomic_thread_fence(std::memory_order_acquire);
    if (t.changes.load(std::memory_order_relaxed) == begin) return type;
  }
#endif
  std::lock_guard<std::mutex> lock(t.mutex);
  GdiObject* object = t.objectOf(handle);
  return object ? object->type() : 0;
}

bool ObjectTable::getObject(HGDIOBJ handle, int size, void* buffer, int& result) {
  if (!handle) return false;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  GdiObject* object = t.objectOf(handle);
  if (!object) return false;
  result = object->getObject(size, buffer);
  return true;
}

bool ObjectTable::remove(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> doomed;  // released outside the lock
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (!t.objectOf(handle)) return false;
  t.clear(handle, doomed);
  return true;
}

bool ObjectTable::removeUnselected(HGDIOBJ handle, bool& known) {
  std::shared_ptr<GdiObject> doomed;  // released outside the lock
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  GdiObject* object = handle ? t.objectOf(handle) : nullptr;
  known = object != nullptr;
  if (!object) return false;
  if (object->isStock()) return true;
  DWORD type = object->type();
  if (type == OBJ_DC || type == OBJ_MEMDC || type > OBJ_ENHMETAFILE) return false;
  if (object->selections > 0) return false;
  t.clear(handle, doomed);
  return true;
}

}  // namespace gdi
