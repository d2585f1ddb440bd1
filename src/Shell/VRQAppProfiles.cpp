// The profile choice at start-up and the seeding of a profile that the
// command line creates.
#include <sstream>

#include "Controller/MainWindow/ProfileManagerController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Shell/ProfileManagerDialog.h"
#include "Shell/VRQApp.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/ConnectionSpeed.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {

namespace {

// A name that would not stay one folder of the profiles folder is refused
// here, before the profiles store looks anything up by it.
void checkProfileName(const std::wstring& name) {
  if (!Data::ProfilesManager::isValidProfileName(name)) {
    VRQ_THROW(Data::CreateProfileException("Invalid profile name"));
  }
}

void makeCurrent(Data::ProfilesManager& profiles, const std::wstring& name) {
  profiles.beginProfileChange(name);
  profiles.endProfileChange();
}

// A port that does not read as a number leaves the entry's value as it was.
void readPort(const std::wstring& text, int& port) {
  std::wistringstream in(text);
  int value = 0;
  if (in >> value && (in >> std::ws).eof()) {
    port = value;
  } else {
    VRQ_TRACE_ERROR("Invalid port in createprofile: " << toCurrentCodePage(text));
  }
}

}  // namespace

bool VRQApp::launchProfileManagerDlg(bool showProfileMgr) {
  VRQ_TRACE_FUNCTION();
  Data::ProfilesManager& profiles = managers_->profiles;
  const std::wstring& name = commandLineArgs_.profileName();
  profileProblem_.clear();
  // A profile the command line names that cannot be used ends the start;
  // someone who started from a desktop sees no trace, so a box says why.
  const auto refuse = [&](const std::wstring& profile, const char* what) {
    profileProblem_ = "the profile \"" + toCurrentCodePage(profile) + "\" cannot be used: " + what;
    VRQ_TRACE_ERROR(profileProblem_);
    errorBox(L"PROFILE_UNUSABLE_MESSAGE", L"RUNTWICE_TITLE",
             {profile, fromCurrentCodePage(what), profiles.getProfilesPath()});
    return false;
  };
  if (commandLineArgs_.createProfile()) {
    try {
      if (isFullLocalPath(name)) {
        const std::wstring file = getFileFromPath(name);
        checkProfileName(file);
        profiles.setProfilesFolder(getPathFromPath(name));
        profiles.addProfile(file);
        makeCurrent(profiles, file);
      } else {
        checkProfileName(name);
        profiles.addProfile(name);
        makeCurrent(profiles, name);
      }
      return true;
    } catch (const VRQException& e) {
      return refuse(name, e.what());
    }
  }
  if (!name.empty() && !showProfileMgr) {
    try {
      checkProfileName(name);
      if (!profiles.profileExists(name)) profiles.addProfile(name);
      makeCurrent(profiles, name);
      return true;
    } catch (const VRQException& e) {
      return refuse(name, e.what());
    }
  }
  if (profiles.numProfiles() <= 1 && !showProfileMgr) {
    try {
      profiles.setDefaultProfile();
      return true;
    } catch (const VRQException& e) {
      return refuse(profiles.numProfiles() == 0 ? std::wstring(L"Default") : profiles.getLastProfile(true), e.what());
    }
  }
  Controller::ProfileManagerController controller(profiles);
  UI::ProfileManagerDialog dialog(&controller, profiles, nullptr);
  // Only a launch makes a profile current; a dialog that could not be made
  // (-1) chose nothing either.
  return dialog.DoModal() == UI::ProfileManagerDialog::kLaunchButton;
}

bool VRQApp::isNewProfile() { return managers_->prefs.isNewProfile(); }

void VRQApp::seedCreatedProfile() {
  Data::PreferencesManager& prefs = managers_->prefs;
  prefs.getUserSettings().setNivoMode(true);
  prefs.getUserPrefs().setUserName(commandLineArgs_.userName());
  if (!commandLineArgs_.connectionSpeed().empty()) {
    try {
      Data::ConnectionSpeed::Enum speed = Data::ConnectionSpeed::Low;
      Data::unmarshallPreference(commandLineArgs_.connectionSpeed(), speed);
      prefs.getConnectionPrefs().setConnectionSpeed(speed);
    } catch (const Data::InvalidParameterException&) {
      // The speed stays as it was; the rest of the seeding goes on.
    }
  }
  Data::NetworkConfig entry;
  entry.proxyAddress = commandLineArgs_.proxyAddress();
  entry.domain = commandLineArgs_.domain();
  readPort(commandLineArgs_.udpPort(), entry.udpPort);
  entry.tcpPort = entry.udpPort;
  entry.tlsPort = entry.udpPort + 1;
  if (!commandLineArgs_.tlsPort().empty()) readPort(commandLineArgs_.tlsPort(), entry.tlsPort);
  if (!commandLineArgs_.tcpPort().empty()) readPort(commandLineArgs_.tcpPort(), entry.tcpPort);
  std::map<std::wstring, Data::LocationSelection> locations;
  locations[commandLineArgs_.domain()] = Data::LocationSelection();
  prefs.getNetworkPrefs().setNetworkPrefsValues({entry}, 0, locations, true, false);
}

}  // namespace VRQ
