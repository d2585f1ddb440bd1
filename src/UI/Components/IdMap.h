#pragma once
// A map from control ids to small values, kept in one block (open
// addressing): windows and containers look their children up by id many
// times while a skin is built, and a node per entry would cost an
// allocation for each child made and a scattered read for each lookup.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VRQ {
namespace UI {

template <typename Value>
class IdMap {
 public:
  // Null when there is no entry for `id`.
  Value* find(int id) {
    if (slots_.empty()) return nullptr;
    for (size_t i = first(id);; i = next(i)) {
      Slot& slot = slots_[i];
      if (slot.state == Empty) return nullptr;
      if (slot.state == Full && slot.id == id) return &slot.value;
    }
  }
  const Value* find(int id) const { return const_cast<IdMap*>(this)->find(id); }

  // The entry for `id`, made with a default value when there is none.
  Value& operator[](int id) {
    if (Value* found = find(id)) return *found;
    return insertNew(id, Value());
  }
  // Adds the entry only when there is none; true when it was added.
  bool emplace(int id, const Value& value) {
    if (find(id)) return false;
    insertNew(id, value);
    return true;
  }
  void erase(int id) {
    if (slots_.empty()) return;
    for (size_t i = first(id);; i = next(i)) {
      Slot& slot = slots_[i];
      if (slot.state == Empty) return;
      if (slot.state == Full && slot.id == id) {
        slot.state = Erased;
        slot.value = Value();
        --size_;
        return;
      }
    }
  }
  // Keeps the block, so a map filled again allocates nothing.
  void clear() {
    for (Slot& slot : slots_) slot = Slot();
    size_ = 0;
    used_ = 0;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  enum State : uint8_t { Empty, Full, Erased };
  struct Slot {
    int id = 0;
    State state = Empty;
    Value value = Value();
  };

  size_t first(int id) const {
    // Fibonacci hashing spreads the consecutive ids controls are given.
    return static_cast<size_t>((static_cast<uint32_t>(id) * 2654435769u) >> 7) & (slots_.size() - 1);
  }
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  Value& insertNew(int id, const Value& value) {
    // Erased slots count as used, so a probe always meets an empty slot.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    size_t i = first(id);
    while (slots_[i].state == Full) i = next(i);
    if (slots_[i].state == Empty) ++used_;
    slots_[i].id = id;
    slots_[i].state = Full;
    slots_[i].value = value;
    ++size_;
    return slots_[i].value;
  }

  void grow() {
    size_t capacity = 16;
    while (capacity < (size_ + 1) * 4) capacity *= 2;
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    size_ = 0;
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.state == Full) insertNew(slot.id, slot.value);
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  size_t used_ = 0;  // full and erased slots
};

}  // namespace UI
}  // namespace VRQ
