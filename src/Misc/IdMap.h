#pragma once
// A map from control ids to small values, kept in one block (open
// addressing): the skin manager, windows and containers look controls up by
// id many times while a skin is built, and a node per entry would cost an
// allocation for each child made and a scattered read for each lookup.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Misc/ThreadLocalUntilEnd.h"

namespace VRQ {

template <typename Value>
class IdMap {
 public:
  IdMap() = default;
  IdMap(const IdMap&) = default;
  IdMap& operator=(const IdMap&) = default;
  // The block goes back to the thread's spares: a window made again takes
  // its maps' blocks instead of asking the allocator (whose requests of a
  // large block sweep its lists of small freed ones), and a container's
  // first block costs no allocation and free each time.
  ~IdMap() { keepSpare(slots_); }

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
    if (used_ == 0) return;
    for (Slot& slot : slots_) slot = Slot();
    size_ = 0;
    used_ = 0;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  // Enough for a window's maps and its containers'.
  static constexpr size_t kMaxSpares = 8;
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
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    size_t i = first(id);
    while (slots_[i].state == Full) i = next(i);
    if (slots_[i].state == Empty) ++used_;
    slots_[i].id = id;
    slots_[i].state = Full;
    slots_[i].value = value;
    ++size_;
    return slots_[i].value;
  }

  // Out of line: the common insertion stays small.
  [[gnu::noinline]] void grow() {
    // A container's children fit the first block.
    size_t capacity = 32;
    while (capacity < (size_ + 1) * 2) capacity *= 2;
    std::vector<Slot> old = takeBlock(capacity);
    old.swap(slots_);
    size_ = 0;
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.state == Full) insertNew(slot.id, slot.value);
    }
    keepSpare(old);
  }

  // An empty block of `capacity` slots, a spare one when there is one.
  static std::vector<Slot> takeBlock(size_t capacity) {
    Spares* spares = threadLocalUntilEnd<Spares>();
    if (spares == nullptr) return std::vector<Slot>(capacity);
    std::vector<std::vector<Slot>>& kept = spares->blocks;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (kept[i].size() != capacity) continue;
      std::vector<Slot> block = std::move(kept[i]);
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
      std::fill(block.begin(), block.end(), Slot());
      return block;
    }
    return std::vector<Slot>(capacity);
  }
  // A map destroyed after the thread's spares went (by another thread-local
  // object) keeps nothing.
  static void keepSpare(std::vector<Slot>& block) {
    if (block.empty()) return;
    Spares* spares = threadLocalUntilEnd<Spares>();
    if (spares != nullptr && spares->blocks.size() < kMaxSpares) spares->blocks.push_back(std::move(block));
  }
  struct Spares {
    std::vector<std::vector<Slot>> blocks;
  };

  std::vector<Slot> slots_;
  size_t size_ = 0;
  size_t used_ = 0;  // full and erased slots
};

}  // namespace VRQ
