#pragma once
// The switches of "Screens.ini": which optional pages the wizard shows and
// how the option boxes start. Read once; a later change of the file is not
// seen.

#include <string>

namespace VRQ {
namespace Setup {

class ScreenSettings {
 public:
  // Read from "Screens.ini" of the setup files on the first call.
  static const ScreenSettings& instance();
  // The switches of one file (the defaults when it is missing).
  explicit ScreenSettings(const std::wstring& iniFile);

  bool showLicense() const { return showLicense_; }
  bool showReadMe() const { return showReadMe_; }
  bool showDestinationFolder() const { return showDestinationFolder_; }
  bool showAdditionalTasks() const { return showAdditionalTasks_; }
  bool showSelectUsersDialog() const { return showSelectUsersDialog_; }
  bool checkCreateDesktopShortcut() const { return checkCreateDesktopShortcut_; }
  bool checkInstallOutlookAddIn() const { return checkInstallOutlookAddIn_; }
  bool checkLaunchApplicationOnStartUp() const { return checkLaunchApplicationOnStartUp_; }
  bool checkLaunchApplicationAfterInstall() const { return checkLaunchApplicationAfterInstall_; }
  bool checkShowReadmeAfterInstall() const { return checkShowReadmeAfterInstall_; }

 private:
  bool showLicense_;
  bool showReadMe_;
  bool showDestinationFolder_;
  bool showAdditionalTasks_;
  bool showSelectUsersDialog_;
  bool checkCreateDesktopShortcut_;
  bool checkInstallOutlookAddIn_;
  bool checkLaunchApplicationOnStartUp_;
  bool checkLaunchApplicationAfterInstall_;
  bool checkShowReadmeAfterInstall_;
};

}  // namespace Setup
}  // namespace VRQ
