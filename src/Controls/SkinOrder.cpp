#include "Controls/SkinOrder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace VRQ {
namespace UI {

namespace {

const wchar_t kSkinOrderProperty[] = L"VRQ.SkinOrder";

std::uintptr_t skinOrderOf(HWND window) {
  return reinterpret_cast<std::uintptr_t>(::GetPropW(window, kSkinOrderProperty));
}

}  // namespace

void rememberSkinOrder(HWND window) {
  // UI thread only, as all skinning; 0 means "not placed by a skin".
  static std::uintptr_t next = 0;
  if (window != nullptr) ::SetPropW(window, kSkinOrderProperty, reinterpret_cast<HANDLE>(++next));
}

std::vector<HWND> childrenInSkinOrder(HWND parent) {
  std::vector<HWND> direct;
  win::GetChildWindows(parent, direct);
  std::vector<std::pair<std::uintptr_t, HWND>> children;
  children.reserve(direct.size());
  for (HWND child : direct) children.emplace_back(skinOrderOf(child), child);
  // Placed ones first by their mark, the rest after them as they stand.
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    if ((a.first == 0) != (b.first == 0)) return b.first == 0;
    return a.first != 0 && a.first < b.first;
  });
  for (size_t i = 0; i < children.size(); ++i) direct[i] = children[i].second;
  return direct;
}

}  // namespace UI
}  // namespace VRQ
