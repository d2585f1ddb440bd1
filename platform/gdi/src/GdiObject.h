#pragma once
// Every drawing object is a GdiObject behind a handle in one process-wide
// table. Handles are never reused, so a stale handle is simply unknown.

#include <kernel/base.h>

#include <atomic>
#include <memory>

namespace gdi {

class GdiObject {
 public:
  explicit GdiObject(DWORD type) : type_(type) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  DWORD type() const { return type_; }
  HGDIOBJ handle() const { return handle_; }
  bool isStock() const { return stock_; }

  // GetObjectW: the bytes written, the size needed when buffer is null, or 0.
  virtual int getObject(int size, void* buffer) const;

  // How many device contexts have the object selected right now; such an
  // object cannot be deleted.
  std::atomic<int> selections{0};

 private:
  friend class ObjectTable;
  DWORD type_;
  HGDIOBJ handle_ = nullptr;
  bool stock_ = false;
};

class ObjectTable {
 public:
  static HGDIOBJ add(const std::shared_ptr<GdiObject>& object, bool stock = false);
  static std::shared_ptr<GdiObject> find(HGDIOBJ handle);
  // Unregisters the handle; the object lives on while someone holds it.
  static bool remove(HGDIOBJ handle);

  // The object's type, or 0 when the handle is unknown: one look, no
  // reference taken (drawing code asks this of every handle it releases).
  static DWORD typeOf(HGDIOBJ handle);
  // GetObjectW on the object, under the table's lock so that the object
  // cannot go meanwhile; false when the handle is unknown.
  static bool getObject(HGDIOBJ handle, int size, void* buffer, int& result);
  // DeleteObject's checks and removal in one look: stock objects stay (true),
  // device contexts and selected objects are refused.
  static bool removeUnselected(HGDIOBJ handle, bool& known);

  template <class T>
  static std::shared_ptr<T> find(HGDIOBJ handle, DWORD type) {
    std::shared_ptr<GdiObject> object = find(handle);
    if (!object || object->type() != type) return nullptr;
    return std::static_pointer_cast<T>(object);
  }
};

template <class H>
H toHandle(HGDIOBJ object) {
  return reinterpret_cast<H>(object);
}

}  // namespace gdi
