#pragma once
// A table from handle to object pointer in one array (open addressing,
// linear probing): attaching and detaching a wrapper allocates nothing, and
// a lookup reads one or two adjacent slots instead of a list node. The null
// handle marks an empty slot and is never a key.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mfc {

template <class Handle, class Object>
class HandleTable {
 public:
  Object* find(Handle h) const {
    if (count_ == 0) return nullptr;
    for (size_t i = indexOf(h);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.key == h) return slot.value;
      if (!slot.key) return nullptr;
    }
  }

  // Puts `object` under `h`; answers the object it replaced, or null.
  Object* put(Handle h, Object* object) {
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();
    for (size_t i = indexOf(h);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.key == h) {
        Object* before = slot.value;
        slot.value = object;
        return before;
      }
      if (!slot.key) {
        slot = Slot{h, object};
        ++count_;
        return nullptr;
      }
    }
  }

  // Removes `h`; answers the object it held, or null.
  Object* erase(Handle h) {
    if (count_ == 0) return nullptr;
    size_t i = indexOf(h);
    while (slots_[i].key != h) {
      if (!slots_[i].key) return nullptr;
      i = (i + 1) & mask_;
    }
    Object* removed = slots_[i].value;
    // Shift later members of the run back, so that no search stops early
    // at the hole (no tombstones).
    for (size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
      const size_t home = indexOf(slots_[j].key);
      const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (between) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = Slot{};
    --count_;
    return removed;
  }

  // Calls f(handle, object) for each entry; f may not change the table.
  template <class F>
  void forEach(const F& f) const {
    for (const Slot& slot : slots_)
      if (slot.key) f(slot.key, slot.value);
  }

  size_t size() const { return count_; }

 private:
  struct Slot {
    Handle key{};
    Object* value = nullptr;
  };

  // Handles come in steps of 2 or 16: Fibonacci hashing spreads them over
  // the whole table.
  size_t indexOf(Handle h) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(h) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    count_ = 0;
    for (const Slot& slot : old)
      if (slot.key) put(slot.key, slot.value);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};

}  // namespace mfc
