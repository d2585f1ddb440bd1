/*
 * Keeps the LDAP address books as one list of tab-separated lines, and each book's user name,
 * password and schema map under keys made from its name. The list decides which books exist: the
 * schema map methods refuse a name that is not in it, so a book is listed before its map is
 * written and its map is read before it is unlisted. Add, edit and remove load the list, change a
 * copy and store it whole through storeConfigs(), which tells the listeners. What a removal
 * deletes is held in removed_ so that rollbackConfigChanges() can put it back.
 */
#include "vrqdata/LDAPPrefs.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace {

// Fields are separated by tabs: a tab or line break inside a text is a blank.
std::wstring field(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
  return text;
}

// Empty fields are kept, so the count is the number of tabs plus one: "a\t\tb" gives "a", "" and
// "b", and a line ending in a tab still has its last, empty field.
std::vector<std::wstring> split(const std::wstring& line) {
  std::vector<std::wstring> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find(L'\t', start);
    fields.push_back(line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
    if (tab == std::wstring::npos) return fields;
    start = tab + 1;
  }
}

std::string userKey(const std::wstring& name) { return "UserName:" + toUtf8(name); }
std::string passwordKey(const std::wstring& name) { return "Password:" + toUtf8(name); }
std::string mapKey(const std::wstring& name) { return "SchemaMap:" + toUtf8(name); }

}  // namespace

LDAPSchemaMap LDAPPrefs::defaultSchemaMap() {
  return {{2, L"cn"},           {3, L"displayName"}, {4, L"givenName"},
          {5, L"sn"},           {6, L"mail"},        {7, L"telephoneNumber"},
          {8, L"homePhone"},    {9, L"mobile"},      {10, L"facsimileTelephoneNumber"},
          {11, L"pager"},       {12, L"ipPhone"},    {13, L"homePostalAddress"},
          {14, L"l"},           {15, L"st"},         {16, L"postalCode"},
          {17, L"description"}, {18, L"ou"},         {19, L"labeledURI"},
          {20, L"photoURL"}};
}

std::vector<LDAPConfig> LDAPPrefs::getListofCurrentLDAPConfigs() const {
  std::vector<LDAPConfig> configs;
  for (const std::wstring& line : getList("AddressBooks")) {
    const std::vector<std::wstring> fields = split(line);
    // A line without exactly four fields or without a name is skipped, not repaired; the next
    // storeConfigs() of this list drops it for good.
    if (fields.size() != 4 || fields[0].empty()) continue;
    LDAPConfig config;
    config.addressBookName = fields[0];
    config.server = fields[1];
    long port = 0;
    // A port that is no number or lies outside 1 to 65535 leaves the default of LDAPConfig in
    // place; the book itself is kept.
    if (stringToLong(toUtf8(fields[2]), &port) && port > 0 && port <= 65535) config.port = static_cast<int>(port);
    config.searchBase = fields[3];
    configs.push_back(config);
  }
  return configs;
}

// The order of the fields must match what getListofCurrentLDAPConfigs() reads. field() takes tabs
// out of the texts, which would otherwise shift the fields and make the line unreadable.
void LDAPPrefs::storeConfigs(const std::vector<LDAPConfig>& configs) {
  std::vector<std::wstring> lines;
  for (const LDAPConfig& c : configs)
    lines.push_back(field(c.addressBookName) + L"\t" + field(c.server) + L"\t" + std::to_wstring(c.port) + L"\t" +
                    field(c.searchBase));
  if (setList("AddressBooks", lines)) notifyChanged();
}

LDAPCredentials LDAPPrefs::credentialsOf(const std::wstring& name) const {
  LDAPCredentials credentials;
  credentials.addressBookName = name;
  credentials.userName = getString(userKey(name).c_str(), L"");
  credentials.password = getSecret(passwordKey(name).c_str());
  return credentials;
}

// Does not notify: callers do that once their whole change is stored. An empty password deletes
// the stored secret, so no old one survives under that name.
void LDAPPrefs::storeCredentials(const LDAPCredentials& credentials) {
  const std::wstring& name = credentials.addressBookName;
  setString(userKey(name).c_str(), credentials.userName);
  if (credentials.password.empty()) {
    remove(passwordKey(name).c_str());
  } else {
    setSecret(passwordKey(name).c_str(), credentials.password);
  }
}

std::vector<LDAPCredentials> LDAPPrefs::getListofCurrentLDAPCredentials() const {
  std::vector<LDAPCredentials> list;
  for (const LDAPConfig& config : getListofCurrentLDAPConfigs()) list.push_back(credentialsOf(config.addressBookName));
  return list;
}

int LDAPPrefs::indexOf(const std::vector<LDAPConfig>& configs, const std::wstring& name) const {
  for (std::size_t i = 0; i < configs.size(); ++i)
    if (configs[i].addressBookName == name) return static_cast<int>(i);
  return -1;
}

bool LDAPPrefs::addLDAPAddressBook() {
  if (editor_ == nullptr) return false;
  LDAPConfig config;
  if (!editor_->editAddressBook(config, true)) return false;
  config.addressBookName = trim(field(config.addressBookName));
  std::vector<LDAPConfig> configs = getListofCurrentLDAPConfigs();
  // The name is compared after cleaning and trimming, in the form it will be stored: " Work\t"
  // becomes "Work" and is refused if "Work" exists.
  if (config.addressBookName.empty() || indexOf(configs, config.addressBookName) >= 0) return false;
  configs.push_back(config);
  storeConfigs(configs);
  // Only after storeConfigs(), as setSchemaMap() refuses a name that is not yet listed.
  setSchemaMap(config.addressBookName, defaultSchemaMap());
  return true;
}

bool LDAPPrefs::editLDAPAddressBook(const std::wstring& name) {
  std::vector<LDAPConfig> configs = getListofCurrentLDAPConfigs();
  const int index = indexOf(configs, name);
  if (editor_ == nullptr || index < 0) return false;
  LDAPConfig config = configs[static_cast<std::size_t>(index)];
  if (!editor_->editAddressBook(config, false)) return false;
  config.addressBookName = trim(field(config.addressBookName));
  if (config.addressBookName.empty()) return false;
  if (config.addressBookName != name) {
    // Renamed: its credentials and map go with it, to a name no other has.
    if (indexOf(configs, config.addressBookName) >= 0) return false;
    // Credentials and map are read before forget() deletes their keys, and while the old name is
    // still listed, or getSchemaMap() would find nothing. The credentials are stored under the new
    // name before storeConfigs() notifies; the map has to wait until the new name is listed.
    LDAPCredentials credentials = credentialsOf(name);
    LDAPSchemaMap map;
    getSchemaMap(name, map);
    forget(name);
    credentials.addressBookName = config.addressBookName;
    storeCredentials(credentials);
    configs[static_cast<std::size_t>(index)] = config;
    storeConfigs(configs);
    setSchemaMap(config.addressBookName, map);
    return true;
  }
  if (config == configs[static_cast<std::size_t>(index)]) return false;
  configs[static_cast<std::size_t>(index)] = config;
  storeConfigs(configs);
  return true;
}

bool LDAPPrefs::editLDAPCredentials(const std::wstring& name) {
  if (editor_ == nullptr || indexOf(getListofCurrentLDAPConfigs(), name) < 0) return false;
  LDAPCredentials credentials = credentialsOf(name);
  if (!editor_->editCredentials(credentials)) return false;
  // The name is set again after the editor had the credentials, so they are stored for the book
  // that was asked for.
  credentials.addressBookName = name;
  storeCredentials(credentials);
  notifyChanged();
  return true;
}

void LDAPPrefs::forget(const std::wstring& name) {
  remove(userKey(name).c_str());
  remove(passwordKey(name).c_str());
  remove(mapKey(name).c_str());
}

bool LDAPPrefs::removeLDAPAddressBook(const std::wstring& name) {
  std::vector<LDAPConfig> configs = getListofCurrentLDAPConfigs();
  const int index = indexOf(configs, name);
  if (index < 0) return false;
  // Kept in memory until the window's changes are final: a rollback brings
  // the address book back whole.
  Removed& removed = removed_[name];
  // Both reads come before forget(), and the map's also before the book leaves the list.
  removed.credentials = credentialsOf(name);
  getSchemaMap(name, removed.map);
  forget(name);
  configs.erase(configs.begin() + index);
  storeConfigs(configs);
  return true;
}

// Example: the old list is A and B, and meanwhile B was removed and C added. C's keys are
// forgotten, the list A, B is stored, and B gets its credentials and map back from removed_; A's
// are not touched. The list is stored first because setSchemaMap() needs B in it. Clearing
// removed_ keeps a later rollback from bringing back these values.
void LDAPPrefs::rollbackConfigChanges(const std::vector<LDAPConfig>& configs) {
  for (const LDAPConfig& current : getListofCurrentLDAPConfigs())
    if (indexOf(configs, current.addressBookName) < 0) forget(current.addressBookName);
  storeConfigs(configs);
  for (const LDAPConfig& config : configs) {
    auto found = removed_.find(config.addressBookName);
    if (found == removed_.end()) continue;
    storeCredentials(found->second.credentials);
    setSchemaMap(config.addressBookName, found->second.map);
  }
  removed_.clear();
}

void LDAPPrefs::rollbackCredentialsChanges(const std::vector<LDAPCredentials>& credentials) {
  // An empty password in the older credentials also removes one that was entered since.
  for (const LDAPCredentials& c : credentials) storeCredentials(c);
  notifyChanged();
}

// Returns false and leaves map as it was when the book is not listed; otherwise replaces its whole
// content, also with an empty map.
bool LDAPPrefs::getSchemaMap(const std::wstring& name, LDAPSchemaMap& map) const {
  if (indexOf(getListofCurrentLDAPConfigs(), name) < 0) return false;
  LDAPSchemaMap read;
  for (const auto& entry : getMap(mapKey(name).c_str())) {
    long number = 0;
    if (stringToLong(toUtf8(entry.first), &number)) read[static_cast<int>(number)] = entry.second;
  }
  map = read;
  return true;
}

bool LDAPPrefs::setSchemaMap(const std::wstring& name, const LDAPSchemaMap& map) {
  if (indexOf(getListofCurrentLDAPConfigs(), name) < 0) return false;
  std::map<std::wstring, std::wstring> lines;
  for (const auto& entry : map) {
    // The field numbers the client knows; anything else is not a map.
    if (entry.first < 0 || entry.first > 99) return false;
    lines[std::to_wstring(entry.first)] = field(entry.second);
  }
  if (setMap(mapKey(name).c_str(), lines)) notifyChanged();
  return true;
}

}  // namespace Data
}  // namespace VRQ
