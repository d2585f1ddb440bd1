#include <mfc/CCmdTarget.h>

#include <cstdint>
#include <vector>

#include "MessageIndex.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// The chain's first entry for a window message, and whether the search met a
// registered-message entry before it (whose number may change later).
const AFX_MSGMAP_ENTRY* searchMaps(const AFX_MSGMAP* first, UINT nMessage, bool& metRegistered) {
  for (const AFX_MSGMAP* map = first; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->pnRegistered) {
        metRegistered = true;
        if (*e->pnRegistered == nMessage && nMessage != 0) return e;
      } else if (e->nMessage == nMessage && e->nCode == 0 && e->nID == 0 && e->nLastID == 0) {
        return e;
      }
    }
  }
  return nullptr;
}

}  // namespace

[[gnu::noinline]] const AFX_MSGINDEX* mfc::makeMessageIndex(const AFX_MSGMAP* map) {
  const AFX_MSGINDEX* index = nullptr;
  auto* made = new AFX_MSGINDEX(map);
  if (map->pIndex.compare_exchange_strong(index, made, std::memory_order_acq_rel)) return made;
  delete made;  // another thread made it first
  return index;
}

namespace {

// Other messages (the application's own, registered ones) are looked up
// through the class chain; what a (map, message) pair found is kept, per
// thread and without a lock, in a small direct-mapped table.
struct FoundEntry {
  const AFX_MSGMAP* map = nullptr;
  UINT message = 0;
  const AFX_MSGMAP_ENTRY* entry = nullptr;
};

constexpr size_t kFoundSlots = 512;

// Made at the thread's first look-up: a table in the thread's static storage
// would be zeroed, and kept, in every thread of the program.
struct FoundTable {
  FoundEntry* slots = nullptr;
  ~FoundTable() {
    delete[] slots;
    slots = nullptr;
  }
};

FoundEntry& foundSlot(const AFX_MSGMAP* map, UINT nMessage) {
  thread_local FoundTable table;
  if (table.slots == nullptr) table.slots = new FoundEntry[kFoundSlots];
  const auto key = reinterpret_cast<uintptr_t>(map) >> 4;
  return table.slots[(key * 0x9E3779B1u ^ nMessage * 0x85EBCA6Bu) % kFoundSlots];
}

}  // namespace

[[gnu::noinline]] const AFX_MSGMAP_ENTRY* mfc::findUnindexedEntry(const AFX_MSGMAP* map, UINT nMessage) {
  FoundEntry& slot = foundSlot(map, nMessage);
  if (slot.map == map && slot.message == nMessage) return slot.entry;
  bool metRegistered = false;
  const AFX_MSGMAP_ENTRY* entry = searchMaps(map, nMessage, metRegistered);
  if (!metRegistered) slot = FoundEntry{map, nMessage, entry};
  return entry;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage) const {
  return mfc::findMessageEntry(GetMessageMap(), nMessage);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMsg = HIWORD(static_cast<DWORD>(nCode));
  const UINT code = LOWORD(static_cast<DWORD>(nCode));
  if (nMsg == 0) nMsg = WM_COMMAND;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->pnRegistered || e->nMessage != nMsg || e->nCode != code || nID < e->nID || nID > e->nLastID) continue;
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
      }
      AFX_MSGCALL call{};
      call.message = nMsg;
      call.nID = nID;
      call.nCode = code;
      LRESULT ignored = 0;
      call.pResult = &ignored;
      if (nMsg == WM_NOTIFY || nMsg == WM_REFLECT_BASE + WM_NOTIFY) {
        auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
        if (notify) {
          call.pNMHDR = notify->pNMHDR;
          if (notify->pResult) call.pResult = notify->pResult;
        }
      }
      return e->pfn(this, call);
    }
  }
  return FALSE;
}
