#pragma once
// Files sent and received. Received files go to the folder the user chose,
// by default "Received Files" in the per-user data folder.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class FileExchangePrefs : public PrefsGroup {
 public:
  FileExchangePrefs() : PrefsGroup("FileExchange") {}

  // The folder, ending without a separator.
  std::wstring getFileExchPath() const;
  void setFileExchPath(const std::wstring& path) {
    if (setString("FileExchPath", path)) notifyChanged();
  }
  VRQ_PREF_INT(getFileNotificationType, setFileNotificationType, "FileNotificationType", 0)
  VRQ_PREF_BOOL(getSoundAlertOn, setSoundAlertOn, "SoundAlertOn", true)
  // Stores all three at once; the listeners hear of it once.
  void setFileExchangePrefsValues(const std::wstring& path, int notificationType, bool soundAlertOn);
};

}  // namespace Data
}  // namespace VRQ
