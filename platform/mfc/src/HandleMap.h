#pragma once
// Handle -> wrapper maps behind FromHandle.
//
// Permanent wrappers (Attach) are kept in one table for the process, so any
// thread finds the object a handle belongs to. Temporary wrappers, made when
// FromHandle finds no permanent one, belong to the thread that asked and live
// until that thread's next idle time (DeleteTemp), as the framework promises:
// callers never keep a temporary pointer beyond the message they handle.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace mfc {

template <class Handle, class Object>
class HandleMap {
 public:
  using Factory = std::function<Object*(Handle)>;
  // `make` builds an unattached wrapper for a handle; `release` makes a
  // temporary wrapper forget its handle before it is deleted, so deleting it
  // never destroys what it merely pointed at.
  HandleMap(Factory make, std::function<void(Object*)> release)
      : make_(std::move(make)), release_(std::move(release)) {}

  void setPermanent(Handle h, Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto placed = permanent_.emplace(h, object);
    // A new handle invalidates nothing a thread has kept (only objects found
    // are kept); another object for a known handle does.
    if (!placed.second && placed.first->second != object) {
      placed.first->second = object;
      version_.fetch_add(1, std::memory_order_release);
    }
  }
  void removePermanent(Handle h, Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = permanent_.find(h);
    if (it != permanent_.end() && it->second == object) {
      permanent_.erase(it);
      version_.fetch_add(1, std::memory_order_release);
    }
  }
  // Every message a window gets asks this, often several times: an object a
  // thread found is kept and used again, without the lock, until an object
  // leaves the table or is replaced (windows keep being made while others
  // are looked up, so additions do not count). Handles not found are not
  // kept: the next addition may be theirs.
  Object* lookupPermanent(Handle h) const {
    const unsigned long long now = version_.load(std::memory_order_acquire);
    Found& found = foundSlot(h);
    if (found.map == this && found.handle == h && found.version == now) return found.object;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = permanent_.find(h);
    if (it == permanent_.end()) return nullptr;
    found = Found{this, h, it->second, version_.load(std::memory_order_relaxed)};
    return it->second;
  }
  Object* lookupTemporary(Handle h) {
    auto& temps = temporaries();
    auto it = temps.find(h);
    return it == temps.end() ? nullptr : it->second;
  }
  Object* fromHandle(Handle h) {
    if (!h) return nullptr;
    if (Object* p = lookupPermanent(h)) return p;
    auto& temps = temporaries();
    auto it = temps.find(h);
    if (it != temps.end()) return it->second;
    Object* made = make_(h);
    temps[h] = made;
    return made;
  }
  // A temporary wrapper that `fits` (a wrapper of the class the caller
  // needs). One of another class, made by an earlier call, is set aside
  // until the thread's next deleteTemporaries: its caller may still hold it.
  template <class Fits, class Make>
  Object* temporaryFitting(Handle h, const Fits& fits, const Make& make) {
    if (!h) return nullptr;
    auto& temps = temporaries();
    auto it = temps.find(h);
    if (it != temps.end()) {
      if (fits(it->second)) return it->second;
      setAside().push_back(it->second);
    }
    Object* made = make(h);
    temps[h] = made;
    return made;
  }
  void deleteTemporaries() {
    auto doomed = std::move(temporaries());
    temporaries().clear();
    auto alsoDoomed = std::move(setAside());
    setAside().clear();
    for (auto& entry : doomed) discard(entry.second);
    for (Object* object : alsoDoomed) discard(object);
  }

 private:
  using TempTable = std::unordered_map<Handle, Object*>;

  struct Found {
    const HandleMap* map = nullptr;
    Handle handle{};
    Object* object = nullptr;
    unsigned long long version = 0;
  };
  static Found& foundSlot(Handle h) {
    // Handles are numbered in steps of two; a skinned window tree of a few
    // hundred windows stays in the table.
    thread_local Found slots[256];
    return slots[(reinterpret_cast<uintptr_t>(h) >> 1) % 256];
  }

  void discard(Object* object) const {
    release_(object);
    delete object;
  }

  // One table per thread and map; a thread that ends drops its temporaries.
  // Maps are made once and never destroyed, so they outlive every thread.
  struct PerThread {
    std::unordered_map<const HandleMap*, TempTable> tables;
    std::unordered_map<const HandleMap*, std::vector<Object*>> setAside;
    ~PerThread() {
      for (auto& table : tables)
        for (auto& entry : table.second) table.first->discard(entry.second);
      for (auto& list : setAside)
        for (Object* object : list.second) list.first->discard(object);
    }
  };
  static PerThread& perThread() {
    thread_local PerThread state;
    return state;
  }
  TempTable& temporaries() { return perThread().tables[this]; }
  std::vector<Object*>& setAside() { return perThread().setAside[this]; }

  Factory make_;
  std::function<void(Object*)> release_;
  mutable std::mutex mutex_;
  std::atomic<unsigned long long> version_{1};  // changes when an object leaves permanent_ or is replaced
  std::unordered_map<Handle, Object*> permanent_;
};

}  // namespace mfc
