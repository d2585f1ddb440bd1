/*
 * Binds three file-transfer settings, a path, a notification type and a sound switch, to keys of
 * the "FileExchange" preference group, with no handler list declared here.
 */
#pragma once
// Files sent and received.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class FileExchangePrefs : public PrefsGroup {
 public:
  FileExchangePrefs() : PrefsGroup("FileExchange") {}

  VRQ_PREF_STRING(getFileExchPath, setFileExchPath, "FileExchPath", L"")
  VRQ_PREF_INT(getFileNotificationType, setFileNotificationType, "FileNotificationType", 0)
  VRQ_PREF_BOOL(getSoundAlertOn, setSoundAlertOn, "SoundAlertOn", true)
};

}  // namespace Data
}  // namespace VRQ
