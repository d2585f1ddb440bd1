#pragma once
// The data library's parts, the client ini and the string table that the
// controllers read and listen to. Whoever makes a controller hands them in,
// and the controller hands them on to the helpers it makes; each part
// outlives the controllers made with it.

namespace VRQ {
namespace Data {
class CallPickupManager;
class ConnectionManager;
class Directory;
class FileCacheManager;
class IMPluginManager;
class KeswinIni;
class MWIManager;
class PreferencesManager;
class ProvisioningManager;
class ResourcesManager;
class SessionLog;
class TelvoxModeManager;
}  // namespace Data
namespace Controller {

struct ClientData {
  // The run's own parts: what the program's makers hand down.
  static ClientData ofRun();

  Data::Directory& directory;
  Data::SessionLog& sessionLog;
  Data::PreferencesManager& prefs;
  Data::KeswinIni& ini;
  Data::ProvisioningManager& provisioning;
  Data::ConnectionManager& connection;
  Data::TelvoxModeManager& modes;
  Data::IMPluginManager& imPlugins;
  Data::FileCacheManager& fileCache;
  Data::CallPickupManager& callPickup;
  Data::MWIManager& mwi;
  Data::ResourcesManager& texts;
};

}  // namespace Controller
}  // namespace VRQ
