#pragma once
// The user-visible text of a string-table key. A key the table lacks shows
// as the key itself (and is traced), so a missing text is seen, never blank.

#include <string>

namespace VRQ {
namespace Data {

std::wstring text(const std::wstring& key);
// For the few texts the program gives itself when its table lacks them (a
// crash notice must read even before any table is loaded): `fallback` then.
std::wstring textOr(const std::wstring& key, const std::wstring& fallback);

}  // namespace Data
}  // namespace VRQ
