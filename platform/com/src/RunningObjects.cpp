#include <com/hresult.h>
#include <com/running.h>

#include <mutex>
#include <vector>

namespace {

struct RunningEntry {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;
  bool strong;
};

struct RunningTable {
  std::mutex mutex;
  std::vector<RunningEntry> entries;
  DWORD next = 1;
};

RunningTable& runningTable() {
  static RunningTable instance;
  return instance;
}

}  // namespace

HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister) {
  if (pdwRegister != nullptr) *pdwRegister = 0;
  if (punk == nullptr || pdwRegister == nullptr) return E_INVALIDARG;
  const bool strong = (dwFlags & ACTIVEOBJECT_WEAK) == 0;
  if (strong) punk->AddRef();
  RunningTable& t = runningTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  const DWORD cookie = t.next++;
  if (t.next == 0) t.next = 1;
  t.entries.push_back({cookie, rclsid, punk, strong});
  *pdwRegister = cookie;
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD dwRegister, void*) {
  RunningEntry gone{};
  {
    RunningTable& t = runningTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.begin();
    for (; it != t.entries.end() && it->cookie != dwRegister; ++it) {
    }
    if (it == t.entries.end()) return E_INVALIDARG;
    gone = *it;
    t.entries.erase(it);
  }
  // Outside the lock: the release may run the object's destructor, which
  // may revoke further entries.
  if (gone.strong) gone.object->Release();
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID rclsid, void*, IUnknown** ppunk) {
  if (ppunk == nullptr) return E_POINTER;
  *ppunk = nullptr;
  RunningTable& t = runningTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto it = t.entries.rbegin(); it != t.entries.rend(); ++it) {
    if (it->clsid == rclsid) {
      it->object->AddRef();
      *ppunk = it->object;
      return S_OK;
    }
  }
  return MK_E_UNAVAILABLE;
}
