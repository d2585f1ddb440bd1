#pragma once
// The user-visible text of a string-table key. A key the table lacks shows
// as the key itself (and is traced), so a missing text is seen, never blank.

#include <string>

namespace VRQ {
namespace Data {

std::wstring text(const std::wstring& key);

}  // namespace Data
}  // namespace VRQ
