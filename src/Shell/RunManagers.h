#pragma once
// The data libraries' managers that the application's start-up, sign-in,
// profile choice and shutdown use. The application takes them once, where
// its run starts, and hands them to the steps and helpers it runs; each of
// them outlives the run.

namespace VRQ {

namespace Data {
class KeswinIni;
class LogMessages;
class PreferencesManager;
class ProfilesManager;
class ResourcesManager;
}  // namespace Data

struct RunManagers {
  Data::KeswinIni& ini;
  Data::ResourcesManager& texts;
  Data::ProfilesManager& profiles;
  Data::PreferencesManager& prefs;
  Data::LogMessages& logs;
};

}  // namespace VRQ
