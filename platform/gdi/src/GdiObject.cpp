#include "GdiObject.h"

#include <kernel/errors.h>

#include <mutex>
#include <unordered_map>

namespace gdi {

namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> objects;
  std::uintptr_t next = 0x10000;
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
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(t.next);
  t.next += 0x10;
  object->handle_ = handle;
  object->stock_ = stock;
  t.objects.emplace(handle, object);
  return handle;
}

std::shared_ptr<GdiObject> ObjectTable::find(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

bool ObjectTable::remove(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> doomed;  // released outside the lock
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.objects.find(handle);
  if (it == t.objects.end()) return false;
  doomed = std::move(it->second);
  t.objects.erase(it);
  return true;
}

}  // namespace gdi
