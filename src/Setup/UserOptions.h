/*
 * Keeps the wizard's choices in memory as a plain value, with no checks and no locking. Pages read
 * it while they are being shown and write it on a click or on Next, so a choice survives going
 * back and forth.
 */
#pragma once
// What the user chose for the installation: the folder and six flags.

#include <string>

namespace VRQ {
namespace Setup {

class UserOptions {
 public:
  std::wstring getInstallFolder() const { return installFolder_; }
  void setInstallFolder(const std::wstring& folder) { installFolder_ = folder; }
  bool getDesktopIcon() const { return desktopIcon_; }
  void setDesktopIcon(bool on) { desktopIcon_ = on; }
  bool getOutlookAddin() const { return outlookAddin_; }
  void setOutlookAddin(bool on) { outlookAddin_ = on; }
  bool getLaunchAtStartup() const { return launchAtStartup_; }
  void setLaunchAtStartup(bool on) { launchAtStartup_ = on; }
  bool getLaunchAfterInstall() const { return launchAfterInstall_; }
  void setLaunchAfterInstall(bool on) { launchAfterInstall_ = on; }
  bool getShowReadme() const { return showReadme_; }
  void setShowReadme(bool on) { showReadme_ = on; }
  bool getAllUsers() const { return allUsers_; }
  void setAllUsers(bool on) { allUsers_ = on; }

 private:
  // Empty until a setter stores a folder.
  std::wstring installFolder_;
  bool desktopIcon_ = false;
  // The only flag that starts on; the other five stay off until a setter turns them on.
  bool outlookAddin_ = true;
  bool launchAtStartup_ = false;
  bool launchAfterInstall_ = false;
  bool showReadme_ = false;
  bool allUsers_ = false;
};

}  // namespace Setup
}  // namespace VRQ
