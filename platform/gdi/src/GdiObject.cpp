#include "GdiObject.h"

#include <gdi/types.h>
#include <kernel/errors.h>

#include <mutex>
#include <vector>

namespace gdi {

namespace {

// Handles are handed out in steps of kStep from kFirst and never reused, so
// a handle names its slot directly: no hashing, and no allocation per handle.
// Slots come in chunks; a chunk whose handles are all gone is given back.
constexpr std::uintptr_t kFirst = 0x10000;
constexpr std::uintptr_t kStep = 0x10;
constexpr size_t kChunkSlots = 256;

struct Chunk {
  std::shared_ptr<GdiObject> slots[kChunkSlots];
  size_t live = 0;
};

struct Table {
  std::mutex mutex;
  std::vector<std::unique_ptr<Chunk>> chunks;
  std::uintptr_t next = kFirst;

  // The slot of a handle that was handed out and whose chunk is still there.
  std::shared_ptr<GdiObject>* slotOf(HGDIOBJ handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value < kFirst || value >= next || (value - kFirst) % kStep != 0) return nullptr;
    size_t index = (value - kFirst) / kStep;
    Chunk* chunk = chunks[index / kChunkSlots].get();
    return chunk ? &chunk->slots[index % kChunkSlots] : nullptr;
  }

  GdiObject* objectOf(HGDIOBJ handle) {
    std::shared_ptr<GdiObject>* slot = slotOf(handle);
    return slot ? slot->get() : nullptr;
  }

  // Empties a slot; the object is handed to `doomed`, to be released
  // outside the lock.
  void clear(HGDIOBJ handle, std::shared_ptr<GdiObject>& doomed) {
    size_t index = (reinterpret_cast<std::uintptr_t>(handle) - kFirst) / kStep;
    std::unique_ptr<Chunk>& chunk = chunks[index / kChunkSlots];
    doomed = std::move(chunk->slots[index % kChunkSlots]);
    // The chunk being filled stays even when empty.
    if (--chunk->live == 0 && index / kChunkSlots + 1 < chunks.size()) chunk.reset();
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
  if (index % kChunkSlots == 0) t.chunks.push_back(std::make_unique<Chunk>());
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(t.next);
  t.next += kStep;
  object->handle_ = handle;
  object->stock_ = stock;
  Chunk& chunk = *t.chunks.back();
  chunk.slots[index % kChunkSlots] = object;
  ++chunk.live;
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
  if (!handle) return 0;
  Table& t = table();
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
