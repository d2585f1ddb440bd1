#include "Controller/Presence/PreAuthorization.h"

#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

namespace {

// Lists compare addresses without their scheme and case.
std::wstring bare(const std::wstring& address) {
  const std::wstring trimmed = trim(address);
  return stringStartsWithIgnoreCase(trimmed, L"sip:") ? trimmed.substr(4) : trimmed;
}

bool listed(const std::vector<Net::XCAPTypes::ListEntry>& list, const std::wstring& address) {
  for (const auto& entry : list)
    if (equalsIgnoreCase(bare(entry.uri), address)) return true;
  return false;
}

}  // namespace

bool isPreAuthorizeAllowed(const std::wstring& address) {
  if (!Data::KeswinIni::instance().usePresenceLists) return false;
  const Data::Directory& directory = Data::Directory::instance();
  const std::wstring wanted = bare(address);
  if (listed(directory.getAllowedList(), wanted) || listed(directory.getBlockedList(), wanted) ||
      listed(directory.getPendingList(), wanted))
    return false;
  const std::wstring full = trim(address);
  return directory.getGlobalPresRules().test(full) == 0 && directory.getAdminPresRules().test(full) == 0;
}

}  // namespace Controller
}  // namespace VRQ
