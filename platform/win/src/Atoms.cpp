// Registered names: window messages and clipboard formats share one table,
// as on Windows, so the same name gives the same number either way.

#include <win/clipboard.h>

#include <string>
#include <vector>

#include "Atoms.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// Guarded by user().lock.
std::vector<std::wstring>& names() {
  static auto* list = new std::vector<std::wstring>;
  return *list;
}

const UINT kFirst = 0xC000;

}  // namespace

namespace win {
namespace detail {

bool registeredName(UINT value, std::wstring& name) {
  Lock lock(user().lock);
  if (value < kFirst || value - kFirst >= names().size()) return false;
  name = names()[value - kFirst];
  return true;
}

}  // namespace detail
}  // namespace win

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Lock lock(user().lock);
  auto& list = names();
  for (size_t i = 0; i < list.size(); ++i) {
    if (equalsNoCase(list[i], name)) return static_cast<UINT>(kFirst + i);
  }
  if (list.size() >= 0x4000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  list.push_back(name);
  return static_cast<UINT>(kFirst + list.size() - 1);
}

UINT RegisterClipboardFormatW(LPCWSTR name) { return RegisterWindowMessageW(name); }

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int maxCount) {
  std::wstring name;
  if (!registeredName(format, name) || !buffer || maxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return copyText(name, buffer, static_cast<size_t>(maxCount));
}
