/*
 * Works out the folder for received files and stores the file exchange settings with at most one
 * notification for the batch.
 */
#include "vrqdata/FileExchangePrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/UserDataPath.h"

namespace VRQ {
namespace Data {

std::wstring FileExchangePrefs::getFileExchPath() const {
  const std::wstring chosen = getString("FileExchPath", std::wstring());
  // A path the user chose wins; an empty setting means the default below.
  if (!chosen.empty()) return chosen;
  // Worked out on each call, so that the per-user folder in force counts.
  std::wstring folder = getUserDataPath();
  // With or without a final slash, "/home/u" gives "/home/u/Received Files". An empty user folder
  // gives the relative name alone.
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder + L"Received Files";
}

void FileExchangePrefs::setFileExchangePrefsValues(const std::wstring& path, int notificationType,
                                                   bool soundAlertOn) {
  bool changed = setString("FileExchPath", path);
  changed |= setFileNotificationTypeQuietly(notificationType);
  changed |= setSoundAlertOnQuietly(soundAlertOn);
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
