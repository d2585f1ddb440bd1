#pragma once
// The schema map of one LDAP address book: which LDAP attribute holds each
// contact field. It may be changed only when the address books stand in
// for the global address book and come neither from the client ini nor
// from the service.

#include <string>

#include "ViewKit/Views/IController.h"
#include "vrqdata/LDAPPrefs.h"

namespace VRQ {
namespace Controller {

class LDAPSchemaMapConfigController : public IController {
 public:
  static constexpr unsigned long kViewId = 6185;

  explicit LDAPSchemaMapConfigController(const std::wstring& serverName);
  ~LDAPSchemaMapConfigController() override;

  void viewAttached() override;
  void viewDetached() override;

  static bool isSchemaMappingConfigurable();
  const Data::LDAPSchemaMap& getLDAPSchemaMap() const { return schemaMap_; }
  const std::wstring& getLDAPServerName() const { return serverName_; }
  // Stores the map; false (nothing stored, the kept map as it was) when it
  // may not change or the data library refuses it.
  bool setLDAPSchemaMap(const Data::LDAPSchemaMap& map);

 private:
  std::wstring serverName_;
  Data::LDAPSchemaMap schemaMap_;
};

}  // namespace Controller
}  // namespace VRQ
