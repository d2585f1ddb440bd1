// The 3GPP settings as one record: when two records count as the same, and
// the record stored and read back whole.
#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFolder.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace settings3gpptest {
namespace {

using VRQ::Data::Settings3GPP;

Settings3GPP record(bool use3gpp, bool aka, const wchar_t* id, const wchar_t* key, bool firewall) {
  Settings3GPP s;
  s.use3gpp = use3gpp;
  s.useAka = aka;
  s.privateUserId = id;
  s.encryptionKey = VRQ::SelfCleanWString(key);
  s.detectFirewall = firewall;
  return s;
}

TEST(Settings3GPP, WithThreeGppOffOnBothSidesNothingElseCounts) {
  const struct {
    const char* name;
    Settings3GPP a, b;
    bool same;
  } cases[] = {
      {"off, all else differs", record(false, true, L"ann", L"K1", true), record(false, false, L"bob", L"K2", false),
       true},
      {"off and on", record(false, true, L"ann", L"K1", true), record(true, true, L"ann", L"K1", true), false},
      {"on, equal", record(true, true, L"ann", L"K1", true), record(true, true, L"ann", L"K1", true), true},
      {"on, the id", record(true, true, L"ann", L"K1", true), record(true, true, L"bob", L"K1", true), false},
      {"on, the key", record(true, true, L"ann", L"K1", true), record(true, true, L"ann", L"K2", true), false},
      {"on, the authentication", record(true, true, L"ann", L"K1", true), record(true, false, L"ann", L"K1", true),
       false},
      {"on, the firewall", record(true, true, L"ann", L"K1", true), record(true, true, L"ann", L"K1", false), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.same, VRQ::Data::same3GPPSettings(c.a, c.b)) << c.name;
}

TEST(Settings3GPP, TheRecordIsStoredWhole) {
  VRQTest::ScratchFolder folder;
  VRQ::Data::PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(folder.wfile("profile"), false));
  const Settings3GPP before = prefs.getNetworkPrefs().get3GPPSettings();
  EXPECT_TRUE(before.use3gpp && before.useAka && before.detectFirewall) << "unstored flags read as true";
  prefs.getNetworkPrefs().set3GPPSettings(record(true, false, L"ann@ims.test", L"ACCESSCODE99", false));
  ASSERT_TRUE(prefs.savePrefs(false));
  prefs.close();
  VRQ::Data::PreferencesManager again;
  ASSERT_TRUE(again.loadPrefs(folder.wfile("profile"), false));
  const Settings3GPP after = again.getNetworkPrefs().get3GPPSettings();
  EXPECT_TRUE(after.use3gpp);
  EXPECT_FALSE(after.useAka);
  EXPECT_FALSE(after.detectFirewall);
  EXPECT_EQ(L"ann@ims.test", after.privateUserId);
  EXPECT_EQ(VRQ::SelfCleanWString(L"ACCESSCODE99"), after.encryptionKey);
  again.close();
}

}  // namespace
}  // namespace settings3gpptest
