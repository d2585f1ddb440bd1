// What the preferences' account pages store in the data library: server
// entries with their firewall flag (and the lines stored before it), the
// allowed port range, and the LDAP address books with their credentials
// and schema maps, removals undone whole.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqdata/LDAPPrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace accountprefs {
namespace {

using namespace VRQ::Data;

TEST(ServerEntryLines, TheFirewallFlagIsStoredAndOldLinesReadWithItClear) {
  // Fields not set here keep their defaults and take part in the comparison too, so the round trip
  // covers the whole entry, not just the five values assigned.
  NetworkConfig entry;
  entry.proxyAddress = L"proxy.demo.test";
  entry.domain = L"demo.test";
  entry.tlsPort = 5061;
  entry.firewallDetected = true;
  entry.firewallKeepAliveTimer = 45;
  NetworkConfig read;
  ASSERT_TRUE(NetworkConfig::deserialize(entry.serialize(), read));
  EXPECT_EQ(entry, read);

  // The shortest accepted line has eight fields, from the leading n to the 0, and reads with the
  // flag clear. A ninth field is the flag. Seven fields are too few and ten too many, and both are
  // refused.
  const struct {
    const char* line;
    bool accepted;
    bool detected;
  } rows[] = {{"n\tproxy.demo.test\tdemo.test\t5060\t5060\t5061\t150\t0", true, false},
              {"n\tproxy.demo.test\tdemo.test\t5060\t5060\t5061\t150\t0\t1", true, true},
              {"n\tproxy.demo.test\tdemo.test\t5060\t5060\t5061\t150", false, false},
              {"n\tproxy.demo.test\tdemo.test\t5060\t5060\t5061\t150\t0\t1\tx", false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    // A new entry for each row, so no flag is carried over. The last row has a 1 in its ninth
    // field and is still refused, so the flag must stay clear there.
    NetworkConfig line;
    EXPECT_EQ(row.accepted, NetworkConfig::deserialize(row.line, line));
    EXPECT_EQ(row.detected, line.firewallDetected);
  }
}

TEST(ServerEntryLines, EveryPortFromOneTo65535IsAllowed) {
  NetworkPrefs network;
  int minPort = 0;
  int maxPort = 0;
  network.getMinMaxProxyPort(minPort, maxPort);
  EXPECT_EQ(1, minPort);
  EXPECT_EQ(65535, maxPort);
}

// Plays the user in front of the entry dialogs. Each question about an address book takes the next
// config from the queue, and an empty queue answers like a cancelled dialog.
struct Editor : LDAPPrefs::IEntryEditor {
  bool editAddressBook(LDAPConfig& config, bool) override {
    if (configs.empty()) return false;
    config = configs.front();
    configs.pop_front();
    return true;
  }
  bool editCredentials(LDAPCredentials& credentials) override {
    credentials.userName = L"ann";
    credentials.password = VRQ::SelfCleanWString(L"ldap-secret");
    return true;
  }
  std::deque<LDAPConfig> configs;
};

LDAPConfig book(const wchar_t* name) {
  LDAPConfig config;
  config.addressBookName = name;
  config.server = L"ldap.demo.test";
  return config;
}

class LDAPPrefsTest : public testing::Test {
 protected:
  LDAPPrefsTest() {
    EXPECT_TRUE(prefs_.loadPrefs(path(), false));
    ldap().setEntryEditor(&editor_);
  }
  // Closes the preferences while editor_ still exists: members are destroyed after this body,
  // editor_ first, then prefs_, and the folder with the file last.
  ~LDAPPrefsTest() override { prefs_.close(); }
  std::wstring path() const { return VRQ::fromUtf8(folder_.file("profile")); }
  LDAPPrefs& ldap() { return prefs_.getLDAPPrefs(); }
  bool add(const wchar_t* name) {
    // The library takes no name as an argument. It learns the name from the editor, so the book
    // has to be queued before the call.
    editor_.configs.push_back(book(name));
    return ldap().addLDAPAddressBook();
  }

  VRQTest::ScratchFolder folder_;
  PreferencesManager prefs_;
  Editor editor_;
};

TEST_F(LDAPPrefsTest, ANameIsNeededAndTakenOnce) {
  EXPECT_TRUE(add(L"Corporate"));
  EXPECT_FALSE(add(L"Corporate"));
  EXPECT_FALSE(add(L"  "));
  // The refused adds have used up their books, so the editor finds an empty queue and returns
  // false.
  EXPECT_FALSE(ldap().addLDAPAddressBook()) << "the user cancelled";
  ldap().setEntryEditor(nullptr);
  // A book is waiting this time, so the refusal can only come from the missing editor.
  editor_.configs.push_back(book(L"Partners"));
  EXPECT_FALSE(ldap().addLDAPAddressBook()) << "nobody to ask";
  ASSERT_EQ(1u, ldap().getListofCurrentLDAPConfigs().size());
  LDAPSchemaMap map;
  EXPECT_TRUE(ldap().getSchemaMap(L"Corporate", map));
  // A book whose map was never set answers with the default one.
  EXPECT_EQ(LDAPPrefs::defaultSchemaMap(), map);
  EXPECT_FALSE(ldap().getSchemaMap(L"Partners", map));
  EXPECT_FALSE(ldap().setSchemaMap(L"Partners", map));
}

TEST_F(LDAPPrefsTest, TheCredentialsAndMapsAreStoredAndARemovalIsUndoneWhole) {
  ASSERT_TRUE(add(L"Corporate"));
  ASSERT_TRUE(add(L"Partners"));
  ASSERT_TRUE(ldap().editLDAPCredentials(L"Corporate"));
  LDAPSchemaMap map{{2, L"cn"}, {12, L"ipPhone"}};
  ASSERT_TRUE(ldap().setSchemaMap(L"Corporate", map));
  // Only the list of configs is kept for the rollback. Credentials and schema maps are read
  // through getters of their own, which is why they are checked separately afterwards.
  const std::vector<LDAPConfig> before = ldap().getListofCurrentLDAPConfigs();
  ASSERT_TRUE(prefs_.savePrefs(true));
  {
    PreferencesManager next;
    ASSERT_TRUE(next.loadPrefs(path(), false));
    const std::vector<LDAPCredentials> credentials = next.getLDAPPrefs().getListofCurrentLDAPCredentials();
    // One entry per book, although only Corporate was given credentials. Index 0 is Corporate, the
    // book added first.
    ASSERT_EQ(2u, credentials.size());
    EXPECT_EQ(L"ann", credentials[0].userName);
    EXPECT_EQ(std::wstring(L"ldap-secret"), credentials[0].password.c_str());
    LDAPSchemaMap read;
    EXPECT_TRUE(next.getLDAPPrefs().getSchemaMap(L"Corporate", read));
    EXPECT_EQ(map, read);
    next.close();
  }
  ASSERT_TRUE(ldap().removeLDAPAddressBook(L"Corporate"));
  EXPECT_FALSE(ldap().removeLDAPAddressBook(L"Corporate"));
  // The rollback now has work in both directions: Corporate has to come back and Suppliers has to
  // go.
  ASSERT_TRUE(add(L"Suppliers"));
  ldap().rollbackConfigChanges(before);
  EXPECT_EQ(before, ldap().getListofCurrentLDAPConfigs());
  EXPECT_EQ(std::wstring(L"ldap-secret"), ldap().getListofCurrentLDAPCredentials()[0].password.c_str());
  LDAPSchemaMap read;
  EXPECT_TRUE(ldap().getSchemaMap(L"Corporate", read));
  EXPECT_EQ(map, read);
  EXPECT_FALSE(ldap().getSchemaMap(L"Suppliers", read)) << "the added one is gone";
}

}  // namespace
}  // namespace accountprefs
