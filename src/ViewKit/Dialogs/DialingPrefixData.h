#pragma once
// What the dialing-prefix dialog is given and fills: built and owned by the
// caller, which reads the choice after the modal run.

#include <string>
#include <vector>

namespace VRQ {
namespace Controller {

struct DialingPrefixData {
  std::wstring dialingPrefix;          // preselected: the calls preferences' prefix
  std::wstring selectedDialingPrefix;  // empty until OK: the text the user chose
  std::vector<std::wstring> dialingPrefixes;
};

}  // namespace Controller
}  // namespace VRQ
