#include <com/connection.h>

const IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

namespace win {

HRESULT ConnectionSinks::advise(IUnknown* sink, REFIID iid, DWORD* cookie) {
  if (cookie != nullptr) *cookie = 0;
  if (sink == nullptr || cookie == nullptr) return E_POINTER;
  void* asked = nullptr;
  if (FAILED(sink->QueryInterface(iid, &asked)) || asked == nullptr) return CONNECT_E_CANNOTCONNECT;
  const DWORD given = next_++;
  if (next_ == 0) next_ = 1;
  sinks_.emplace_back(given, static_cast<IUnknown*>(asked));
  *cookie = given;
  return S_OK;
}

HRESULT ConnectionSinks::unadvise(DWORD cookie) {
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->first == cookie) {
      IUnknown* sink = it->second;
      sinks_.erase(it);
      sink->Release();
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

void ConnectionSinks::clear() {
  std::vector<std::pair<DWORD, IUnknown*>> gone;
  gone.swap(sinks_);
  for (auto& entry : gone) entry.second->Release();
}

std::vector<IUnknown*> ConnectionSinks::snapshot() const {
  std::vector<IUnknown*> out;
  out.reserve(sinks_.size());
  for (const auto& entry : sinks_) {
    entry.second->AddRef();
    out.push_back(entry.second);
  }
  return out;
}

}  // namespace win
