// Registered names: window messages and clipboard formats share one table,
// as on Windows, so the same name gives the same number either way. The
// number follows from the name (a hash of its folded form), so that every
// process of the user gives the same name the same number, as programs that
// post a registered message to each other expect; only a clash with another
// name registered first in the same process moves it on.

#include "Atoms.h"

#include <win/clipboard.h>

#include <cstdint>
#include <cwctype>
#include <map>
#include <string>

#include "UserState.h"

using namespace win::detail;

namespace {

// Guarded by user().lock.
std::map<UINT, std::wstring>& names() {
  static auto* table = new std::map<UINT, std::wstring>;
  return *table;
}

const UINT kFirst = 0xC000;
const UINT kCount = 0x4000;

// FNV-1a over the case-folded name.
UINT slotOf(const std::wstring& name) {
  std::uint32_t h = 2166136261u;
  for (wchar_t c : name) {
    h ^= static_cast<std::uint32_t>(std::towlower(static_cast<wint_t>(c)));
    h *= 16777619u;
  }
  return h % kCount;
}

}  // namespace

namespace win {
namespace detail {

bool registeredName(UINT value, std::wstring& name) {
  Lock lock(user().lock);
  auto it = names().find(value);
  if (it == names().end()) return false;
  name = it->second;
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
  auto& table = names();
  const std::wstring wanted(name);
  const UINT first = slotOf(wanted);
  for (UINT i = 0; i < kCount; ++i) {
    const UINT value = kFirst + (first + i) % kCount;
    auto it = table.find(value);
    if (it == table.end()) {
      table.emplace(value, wanted);
      return value;
    }
    if (equalsNoCase(it->second, wanted)) return value;
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return 0;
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
