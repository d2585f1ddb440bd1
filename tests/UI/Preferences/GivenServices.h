#pragma once
// The run's services for the preferences window with another client ini in
// place of the run's: a window and its pages read the one they are given.

#include "UI/Preferences/PreferencesServices.h"

namespace prefspagetest {

// `ini` null: the run's own.
inline VRQ::UI::PreferencesServices servicesWithIni(VRQ::Data::KeswinIni* ini) {
  const VRQ::UI::PreferencesServices run = VRQ::UI::PreferencesServices::ofRun();
  const VRQ::Controller::ClientData& d = run.data;
  return VRQ::UI::PreferencesServices{
      VRQ::Controller::ClientData{d.directory, d.sessionLog, d.prefs, ini != nullptr ? *ini : d.ini, d.provisioning,
                                  d.connection, d.modes, d.imPlugins, d.fileCache, d.callPickup, d.mwi, d.texts},
      run.skins, run.profiles, run.watchedUsers};
}

}  // namespace prefspagetest
