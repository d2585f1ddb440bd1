#include "vrqdata/MeetMePrefs.h"

#include "Misc/StringUtils.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Data {

bool MeetMePrefs::validatePin(const std::wstring& typed) {
  // Blanks around the digits are not part of the PIN: it is stored trimmed.
  const std::wstring pin = trim(typed);
  if (pin.empty()) return true;
  for (wchar_t c : pin)
    if (c < L'0' || c > L'9') return false;
  const KeswinIni& ini = KeswinIni::instance();
  const auto length = static_cast<long>(pin.size());
  return length >= ini.getMeetMePinLengthMin() && length <= ini.getMeetMePinLengthMax();
}

}  // namespace Data
}  // namespace VRQ
