/*
 * Reads the on/off switches of the wizard from the [Screens] section of an ini file, once, in the
 * constructor; afterwards the object only answers from its fields. The shared instance takes the
 * file from the unpacked setup files, so it should first be asked for after they have been
 * extracted.
 */
#include "Setup/ScreenSettings.h"
#include "Misc/Runtime.h"

#include <kernel/inifile.h>

#include "Misc/DbgMsg.h"
#include "Setup/ExtractionManager.h"

namespace VRQ {
namespace Setup {
namespace {

// Only exactly 1 is on: a word reads as 0, any other number as off.
bool readSwitch(const std::wstring& file, const wchar_t* key, bool defaultValue) {
  // A missing key or file yields the default number: with a default of true that is 1, and 1 == 1
  // is on. A written 2 gives 2 == 1, which is off whatever the default.
  return GetPrivateProfileIntW(L"Screens", key, defaultValue ? 1 : 0, file.c_str()) == 1;
}

}  // namespace

const ScreenSettings& ScreenSettings::instance() {
  VRQ_TRACE_FUNCTION();
  return Misc::Runtime::current().object<ScreenSettings>(
      [] { return new ScreenSettings(ExtractionManager::instance().getSetupFilesPath() + L"Screens.ini"); });
}

// Each key has its own default here, so a file needs to name only the switches that differ.
ScreenSettings::ScreenSettings(const std::wstring& file)
    : showLicense_(readSwitch(file, L"showLicense", true)),
      showReadMe_(readSwitch(file, L"showReadMe", true)),
      showDestinationFolder_(readSwitch(file, L"showDestinationFolder", true)),
      showAdditionalTasks_(readSwitch(file, L"showAdditionalTasks", true)),
      showSelectUsersDialog_(readSwitch(file, L"showSelectUsersDialog", false)),
      checkCreateDesktopShortcut_(readSwitch(file, L"checkCreateDesktopShortcut", false)),
      checkInstallOutlookAddIn_(readSwitch(file, L"checkInstallOutlookAddIn", true)),
      checkLaunchApplicationOnStartUp_(readSwitch(file, L"checkLaunchApplicationOnStartUp", false)),
      checkLaunchApplicationAfterInstall_(readSwitch(file, L"checkLaunchApplicationAfterInstall", false)),
      checkShowReadmeAfterInstall_(readSwitch(file, L"checkShowReadmeAfterInstall", false)) {}

}  // namespace Setup
}  // namespace VRQ
