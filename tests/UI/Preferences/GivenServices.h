#pragma once
// The run's services for the preferences window with another client ini in
// place of the run's: a window and its pages read the one they are given.

#include "UI/Preferences/PreferencesServices.h"

namespace prefspagetest {

// `ini` null: the run's own.
inline VRQ::UI::PreferencesServices servicesWithIni(const VRQ::Data::KeswinIni* ini) {
  const VRQ::UI::PreferencesServices run = VRQ::UI::PreferencesServices::ofRun();
  return VRQ::UI::PreferencesServices{run.prefs,      run.provisioning, run.modes,
                                      ini != nullptr ? *ini : run.ini,
                                      run.connection, run.imPlugins,    run.resources,
                                      run.skins,      run.profiles,     run.watchedUsers};
}

}  // namespace prefspagetest
