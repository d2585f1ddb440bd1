// Handing accessible objects across WM_GETOBJECT, within the process.

#include <com/accessible.h>

#include <map>
#include <mutex>

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumVARIANT = {0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const IID IID_NULL = {0x00000000, 0x0000, 0x0000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};

namespace {

// Answers not yet redeemed, each holding one reference to the interface asked
// for. An asker that never redeems its answer keeps the object alive, as an
// unclaimed marshalled reference would.
struct Handovers {
  std::mutex mutex;
  std::map<LRESULT, IUnknown*> pending;
  LRESULT next = 1;
};

Handovers& handovers() {
  static auto* table = new Handovers;
  return *table;
}

}  // namespace

LRESULT LresultFromObject(REFIID riid, WPARAM, IUnknown* punk) {
  if (punk == nullptr) return E_INVALIDARG;
  void* asked = nullptr;
  const HRESULT hr = punk->QueryInterface(riid, &asked);
  if (FAILED(hr)) return hr;
  Handovers& table = handovers();
  std::lock_guard<std::mutex> lock(table.mutex);
  const LRESULT cookie = table.next++;
  table.pending[cookie] = static_cast<IUnknown*>(asked);
  return cookie;
}

HRESULT ObjectFromLresult(LRESULT lResult, REFIID riid, WPARAM, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  IUnknown* held = nullptr;
  {
    Handovers& table = handovers();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.pending.find(lResult);
    if (it == table.pending.end()) return E_INVALIDARG;
    held = it->second;
    table.pending.erase(it);
  }
  const HRESULT hr = held->QueryInterface(riid, ppvObject);
  held->Release();
  return hr;
}
