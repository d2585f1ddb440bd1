#pragma once
// The index of a class's message map chain by message number, and the
// look-up every message makes through it: inline, where the framework's
// dispatch asks for each message; the index is made out of line.

#include <mfc/CCmdTarget.h>

#include <atomic>
#include <cstdint>
#include <vector>

// What a class's map chain answers for each system message and each
// reflected one, found once per class: for each number, the place of its
// first entry in `entries` plus one, or 0. Maps are constant and live as
// long as the process, and so do their indexes. A chain with a
// registered-message entry (whose number is kept in a variable and may
// change), or with more entries than a byte counts, has none.
struct AFX_MSGINDEX {
  static constexpr UINT kRangeSize = 0x400;  // system messages, and as many reflected ones

  bool usable = true;
  uint8_t place[2 * kRangeSize] = {};
  std::vector<const AFX_MSGMAP_ENTRY*> entries;

  // The place of a message number, or -1 outside both ranges.
  static int slotOf(UINT nMessage) {
    if (nMessage < kRangeSize) return static_cast<int>(nMessage);
    if (nMessage - WM_REFLECT_BASE < kRangeSize) return static_cast<int>(nMessage - WM_REFLECT_BASE + kRangeSize);
    return -1;
  }

  const AFX_MSGMAP_ENTRY* find(int slot) const {
    const unsigned at = place[slot];
    return at ? entries[at - 1] : nullptr;
  }

  explicit AFX_MSGINDEX(const AFX_MSGMAP* first) {
    for (const AFX_MSGMAP* map = first; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
      for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
        if (e->pnRegistered || entries.size() == 255) {
          usable = false;
          return;
        }
        if (e->nCode != 0 || e->nID != 0 || e->nLastID != 0) continue;
        const int slot = slotOf(e->nMessage);
        if (slot < 0 || place[slot]) continue;  // the derived class's entry comes first
        entries.push_back(e);
        place[slot] = static_cast<uint8_t>(entries.size());
      }
    }
  }
};

namespace mfc {

// The chain's index, made at the first look-up of its map.
const AFX_MSGINDEX* makeMessageIndex(const AFX_MSGMAP* map);
// Messages outside the index, and chains without one.
const AFX_MSGMAP_ENTRY* findUnindexedEntry(const AFX_MSGMAP* map, UINT nMessage);

// The chain's first entry for a window message (CCmdTarget::FindMessageEntry).
inline const AFX_MSGMAP_ENTRY* findMessageEntry(const AFX_MSGMAP* map, UINT nMessage) {
  const AFX_MSGINDEX* index = map->pIndex.load(std::memory_order_acquire);
  if (!index) index = makeMessageIndex(map);
  const int at = AFX_MSGINDEX::slotOf(nMessage);
  if (at >= 0 && index->usable) return index->find(at);
  return findUnindexedEntry(map, nMessage);
}

}  // namespace mfc
