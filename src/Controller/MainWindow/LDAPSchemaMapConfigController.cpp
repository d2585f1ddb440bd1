/*
 * Loads the schema map of one named server into a member copy and writes changes back through the
 * LDAP preferences. The copy is replaced only after the preferences accept the new map.
 */
#include "Controller/MainWindow/LDAPSchemaMapConfigController.h"

#include "Misc/DbgMsg.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

LDAPSchemaMapConfigController::LDAPSchemaMapConfigController(const std::wstring& serverName) : serverName_(serverName) {
  VRQ_TRACE_FUNCTION();
  Data::PreferencesManager::instance().getLDAPPrefs().getSchemaMap(serverName_, schemaMap_);
}

LDAPSchemaMapConfigController::~LDAPSchemaMapConfigController() = default;

void LDAPSchemaMapConfigController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void LDAPSchemaMapConfigController::viewDetached() { VRQ_TRACE_FUNCTION(); }

bool LDAPSchemaMapConfigController::isSchemaMappingConfigurable() {
  const Data::KeswinIni& ini = Data::KeswinIni::instance();
  return ini.useLDAPGab && !ini.useLDAPIni && !ini.useLDAPProv;
}

bool LDAPSchemaMapConfigController::setLDAPSchemaMap(const Data::LDAPSchemaMap& map) {
  // The permission is tested again on each store, so a caller that did not ask first still cannot
  // change a map that is not configurable.
  if (!isSchemaMappingConfigurable()) return false;
  if (!Data::PreferencesManager::instance().getLDAPPrefs().setSchemaMap(serverName_, map)) return false;
  schemaMap_ = map;
  return true;
}

}  // namespace Controller
}  // namespace VRQ
