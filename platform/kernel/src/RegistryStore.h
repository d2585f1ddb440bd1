#pragma once
// The tree behind the registry functions and its text file.

#include <kernel/base.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace win {
namespace detail {

struct RegValue {
  std::wstring name;  // as first written
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct RegKey {
  std::wstring name;  // as first written
  // Both keyed by the lower-case name: the registry ignores case.
  std::map<std::wstring, RegValue> values;
  std::map<std::wstring, std::unique_ptr<RegKey>> subKeys;
};

std::wstring foldCase(const std::wstring& name);

struct RegTree {
  // Keyed by the predefined root handle's value.
  std::map<ULONG_PTR, RegKey> roots;
};

// Reads the text form; lines that do not parse are reported in `errors`
// (with their line numbers) and skipped.
void parseRegistryText(const std::string& text, RegTree& tree, std::vector<std::string>& errors);
std::string formatRegistryText(const RegTree& tree);

const wchar_t* rootName(ULONG_PTR root);

}  // namespace detail
}  // namespace win
