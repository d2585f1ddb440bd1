#pragma once
// Handle -> wrapper maps behind FromHandle.
//
// Permanent wrappers (Attach) are kept in one table for the process, so any
// thread finds the object a handle belongs to. Temporary wrappers, made when
// FromHandle finds no permanent one, belong to the thread that asked and live
// until that thread's next idle time (DeleteTemp), as the framework promises:
// callers never keep a temporary pointer beyond the message they handle.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "HandleTable.h"

namespace mfc {

// The permanent tables are held for a few dozen instructions at a time
// (growing a table is the longest), and mostly by one thread: a flag that
// is waited on by yielding costs one atomic exchange where a mutex costs
// two and a call each way.
class HandleMapLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) {
      while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};

template <class Handle, class Object>
class HandleMap {
 public:
  using Factory = Object* (*)(Handle);
  using Release = void (*)(Object*);
  using Alive = bool (*)(Handle);
  // `make` builds an unattached wrapper for a handle; `release` makes a
  // temporary wrapper forget its handle before it is deleted, so deleting it
  // never destroys what it merely pointed at. `alive` (optional) tells
  // whether a handle still stands for something: a thread that makes many
  // temporaries before its next idle time (handles fetched and released in a
  // row) keeps only the live ones findable.
  // `handledAtOnce`: the thread that attaches an object asks for it right
  // away (a window's first messages), so it is kept for that thread.
  HandleMap(Factory make, Release release, Alive alive = nullptr, bool handledAtOnce = false)
      : make_(make), release_(release), alive_(alive), handledAtOnce_(handledAtOnce) {}

  void setPermanent(Handle h, Object* object) { place(h, object, false); }
  // setPermanent for a handle no object has yet, found and added under one
  // hold of the lock; false (and nothing changed) when one has it.
  bool setPermanentIfFree(Handle h, Object* object) { return place(h, object, true); }
  void removePermanent(Handle h, Object* object) {
    std::lock_guard<HandleMapLock> lock(mutex_);
    if (permanent_.find(h) != object || !object) return;
    permanent_.erase(h);
    versionOf(h).fetch_add(1, std::memory_order_release);
  }
  // Every message a window gets asks this, often several times: an object a
  // thread found is kept and used again, without the lock, until an object
  // leaves the table or is replaced (windows keep being made while others
  // are looked up, so additions do not count). Handles not found are not
  // kept: the next addition may be theirs.
  Object* lookupPermanent(Handle h) const {
    const unsigned long long now = versionOf(h).load(std::memory_order_acquire);
    const Found& found = foundSlot(h);
    if (found.handle == h && found.version == now && found.map == this) return found.object;
    return lookupLocked(h);
  }
  Object* lookupTemporary(Handle h) {
    Temporaries* temps = mine();
    return temps ? temps->temps.find(h) : nullptr;
  }
  Object* fromHandle(Handle h) {
    if (!h) return nullptr;
    if (Object* p = lookupPermanent(h)) return p;
    Temporaries* temps = mine();
    if (!temps) return keepLate(make_(h));
    if (Object* p = temps->temps.find(h)) return p;
    Object* made = make_(h);
    addTemporary(*temps, h, made);
    return made;
  }
  // A temporary wrapper that `fits` (a wrapper of the class the caller
  // needs). One of another class, made by an earlier call, is set aside
  // until the thread's next deleteTemporaries: its caller may still hold it.
  template <class Fits, class Make>
  Object* temporaryFitting(Handle h, const Fits& fits, const Make& make) {
    if (!h) return nullptr;
    Temporaries* temps = mine();
    if (!temps) return keepLate(make(h));
    if (Object* p = temps->temps.find(h)) {
      if (fits(p)) return p;
      temps->setAside.push_back(p);
    }
    Object* made = make(h);
    addTemporary(*temps, h, made);
    return made;
  }
  void deleteTemporaries() {
    Temporaries* temps = mine();
    if (!temps) return;
    HandleTable<Handle, Object> doomed;
    std::swap(doomed, temps->temps);
    std::vector<Object*> alsoDoomed;
    alsoDoomed.swap(temps->setAside);
    temps->sweepAt = kFirstSweep;
    doomed.forEach([this](Handle, Object* object) { discard(object); });
    for (Object* object : alsoDoomed) discard(object);
  }

 private:
  bool place(Handle h, Object* object, bool onlyIfFree) {
    unsigned long long now;
    {
      std::lock_guard<HandleMapLock> lock(mutex_);
      if (onlyIfFree && permanent_.find(h)) return false;
      Object* before = permanent_.put(h, object);
      // A new handle invalidates nothing a thread has kept (only objects
      // found are kept); another object for a known handle does.
      if (before && before != object) versionOf(h).fetch_add(1, std::memory_order_release);
      now = versionOf(h).load(std::memory_order_relaxed);
    }
    if (handledAtOnce_) foundSlot(h) = Found{this, h, object, now};
    return true;
  }
  static constexpr size_t kFirstSweep = 64;

  struct Found {
    const HandleMap* map = nullptr;
    Handle handle{};
    Object* object = nullptr;
    unsigned long long version = 0;
  };
  static constexpr size_t kFoundSlots = 256;
  static size_t slotOf(Handle h) { return (reinterpret_cast<uintptr_t>(h) >> 1) % kFoundSlots; }
  // The table of a thread that looks handles up, made at its first look-up:
  // one in the thread's static storage would be zeroed, and kept, in every
  // thread of the program. Every message asks for it, so it is reached
  // through a plain pointer (one thread-relative load, no initialisation
  // check); the owner made with it frees it at the thread's end.
  static Found*& foundSlots() {
    thread_local Found* slots = nullptr;
    return slots;
  }
  // Trivially destructible, so it can still be read once the owner is gone.
  static bool& foundTableGone() {
    thread_local bool gone = false;
    return gone;
  }
  struct FoundTableOwner {
    ~FoundTableOwner() {
      delete[] foundSlots();
      foundSlots() = nullptr;
      foundTableGone() = true;
    }
  };
  static Found& foundSlot(Handle h) {
    // Handles are numbered in steps of two; a skinned window tree of a few
    // hundred windows stays in the table.
    if (Found* slots = foundSlots()) return slots[slotOf(h)];
    return firstFoundSlot(h);
  }
  [[gnu::noinline]] static Found& firstFoundSlot(Handle h) {
    // Asked by a destructor that runs after the owner's at the thread's end:
    // nothing is kept any more (a new table would never be freed).
    if (foundTableGone()) {
      thread_local Found spare;
      spare = Found{};
      return spare;
    }
    thread_local FoundTableOwner owner;
    (void)owner;
    foundSlots() = new Found[kFoundSlots];
    return foundSlots()[slotOf(h)];
  }
  std::atomic<unsigned long long>& versionOf(Handle h) const { return versions_[slotOf(h)]; }

  // Kept out of line, so that the path above stays a leaf.
  [[gnu::noinline]] Object* lookupLocked(Handle h) const {
    std::lock_guard<HandleMapLock> lock(mutex_);
    Object* object = permanent_.find(h);
    if (object) foundSlot(h) = Found{this, h, object, versionOf(h).load(std::memory_order_relaxed)};
    return object;
  }

  void discard(Object* object) const {
    release_(object);
    delete object;
  }

  // One thread's temporaries of one map.
  struct Temporaries {
    const HandleMap* map = nullptr;
    HandleTable<Handle, Object> temps;
    std::vector<Object*> setAside;  // no longer findable, deleted with the rest
    size_t sweepAt = kFirstSweep;
  };

  void addTemporary(Temporaries& temps, Handle h, Object* made) {
    temps.temps.put(h, made);
    if (temps.temps.size() < temps.sweepAt || !alive_) return;
    // Handles that are gone cannot be asked for meaningfully any more: their
    // wrappers wait for idle time outside the table.
    const DWORD lastError = GetLastError();  // the checks may set it; FromHandle does not
    std::vector<Handle> gone;
    temps.temps.forEach([&](Handle handle, Object*) {
      if (!alive_(handle)) gone.push_back(handle);
    });
    for (Handle handle : gone) temps.setAside.push_back(temps.temps.erase(handle));
    SetLastError(lastError);
    temps.sweepAt = temps.temps.size() * 2 > kFirstSweep ? temps.temps.size() * 2 : kFirstSweep;
  }

  // Each thread's temporaries, per map (there is one map per kind of
  // handle, so the list is short; a deque keeps them in place); a thread
  // that ends drops them. Maps are made once and never destroyed, so they
  // outlive every thread.
  struct PerThread {
    std::deque<Temporaries> maps;
    ~PerThread() {
      perThreadGone() = true;
      for (Temporaries& t : maps) {
        t.temps.forEach([&t](Handle, Object* object) { t.map->discard(object); });
        for (Object* object : t.setAside) t.map->discard(object);
      }
    }
  };
  // The calling thread's temporaries of this map; null once they went with
  // the thread, for what its last destructors (or, on the main thread, static
  // objects destroyed at exit) still ask.
  Temporaries* mine() {
    if (perThreadGone()) return nullptr;
    thread_local PerThread state;
    for (Temporaries& t : state.maps)
      if (t.map == this) return &t;
    state.maps.emplace_back();
    state.maps.back().map = this;
    return &state.maps.back();
  }
  // Trivially destructible, so it can still be read once the state is gone.
  static bool& perThreadGone() {
    thread_local bool gone = false;
    return gone;
  }
  // A wrapper made that late stays for the rest of the process, where its
  // caller can use it until the caller's own end.
  static Object* keepLate(Object* made) {
    static std::mutex lock;
    static auto* kept = new std::vector<Object*>;
    std::lock_guard<std::mutex> guard(lock);
    kept->push_back(made);
    return made;
  }

  Factory make_;
  Release release_;
  Alive alive_;
  bool handledAtOnce_;
  mutable HandleMapLock mutex_;
  // Changes when an object leaves permanent_ or is replaced, one counter
  // for the handles of each found slot: a window destroyed makes threads
  // ask the table again only for handles that share its slot.
  mutable std::atomic<unsigned long long> versions_[kFoundSlots] = {};
  HandleTable<Handle, Object> permanent_;
};

}  // namespace mfc
