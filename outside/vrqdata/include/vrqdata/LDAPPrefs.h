#pragma once
// The LDAP address books the directory may search: each with its server,
// the credentials it is reached with (the password a secret of the
// profile) and its schema map, the LDAP attribute of each contact field.
// The entry data is asked of the user through an editor the client
// installs; without one nothing is added or edited.

#include <map>
#include <string>
#include <vector>

#include "vrqdata/PrefsGroup.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Data {

struct LDAPConfig {
  std::wstring addressBookName;
  std::wstring server;
  int port = 389;
  std::wstring searchBase;
  bool operator==(const LDAPConfig& o) const {
    return addressBookName == o.addressBookName && server == o.server && port == o.port && searchBase == o.searchBase;
  }
};

struct LDAPCredentials {
  std::wstring addressBookName;
  std::wstring userName;
  SelfCleanWString password;
};

// Contact-field number to LDAP attribute name.
using LDAPSchemaMap = std::map<int, std::wstring>;

class LDAPPrefs : public PrefsGroup {
 public:
  // Asks the user for an address book's data; false when cancelled.
  class IEntryEditor {
   public:
    virtual ~IEntryEditor() = default;
    virtual bool editAddressBook(LDAPConfig& config, bool adding) = 0;
    virtual bool editCredentials(LDAPCredentials& credentials) = 0;
  };

  LDAPPrefs() : PrefsGroup("LDAP") {}

  // Null: no editor, nothing can be added or edited.
  void setEntryEditor(IEntryEditor* editor) { editor_ = editor; }

  std::vector<LDAPConfig> getListofCurrentLDAPConfigs() const;
  std::vector<LDAPCredentials> getListofCurrentLDAPCredentials() const;
  // Each true when the entries changed. A new address book needs a name no
  // other has, and starts with the standard schema map.
  bool addLDAPAddressBook();
  bool editLDAPAddressBook(const std::wstring& name);
  bool editLDAPCredentials(const std::wstring& name);
  bool removeLDAPAddressBook(const std::wstring& name);
  // The current entries become those given again (with the credentials and
  // maps of address books removed since).
  void rollbackConfigChanges(const std::vector<LDAPConfig>& configs);
  void rollbackCredentialsChanges(const std::vector<LDAPCredentials>& credentials);

  // False for an address book that does not exist (the map is left as is).
  bool getSchemaMap(const std::wstring& name, LDAPSchemaMap& map) const;
  bool setSchemaMap(const std::wstring& name, const LDAPSchemaMap& map);
  static LDAPSchemaMap defaultSchemaMap();

 private:
  struct Removed {
    LDAPCredentials credentials;
    LDAPSchemaMap map;
  };
  int indexOf(const std::vector<LDAPConfig>& configs, const std::wstring& name) const;
  void storeConfigs(const std::vector<LDAPConfig>& configs);
  LDAPCredentials credentialsOf(const std::wstring& name) const;
  void storeCredentials(const LDAPCredentials& credentials);
  void forget(const std::wstring& name);

  IEntryEditor* editor_ = nullptr;
  std::map<std::wstring, Removed> removed_;
};

}  // namespace Data
}  // namespace VRQ
