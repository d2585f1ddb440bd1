#pragma once
// The Telvox mode the user chose.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class TelvoxPrefs : public PrefsGroup {
 public:
  TelvoxPrefs() : PrefsGroup("Telvox") {}

  VRQ_PREF_BOOL(getAutoChooseTelvoxMode, setAutoChooseTelvoxMode, "AutoChooseTelvoxMode", true)
  VRQ_PREF_INT(getRememberedTelvoxMode, setRememberedTelvoxMode, "RememberedTelvoxMode", 0)
};

}  // namespace Data
}  // namespace VRQ
