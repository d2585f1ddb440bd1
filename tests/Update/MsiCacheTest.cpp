// The installer-cache step: the cached package of an installed product
// queried and changed here, and through the helper when the installer
// cache is protected; the helper runs only the engine's fixed statements,
// on products the calling user installed for himself.

#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/paths.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>
#include <msi.h>
#include <unistd.h>

#include <string>

#include "InstalledHelperFixture.h"
#include "Update/ASUScriptExecutor.h"
#include "platform/msi/MsiPackages.h"

namespace {

using namespace ASUScriptEngine;

const std::wstring kProduct = win::fromUtf8(MsiTest::kDemoProductCode);
// An allowed statement that takes the demo package from version 1.2.3 to 4.5.6, so the version
// read back tells whether it ran.
const std::wstring kSetVersion = L"UPDATE `Property` SET `Value` = '4.5.6' WHERE `Property` = 'ProductVersion'";

// Tests call installDemo first, as it fills cached_ with the path of the package the installer
// keeps. protectInstallerCache comes after it, since the install itself has to put the package
// into that folder.
class MsiCache : public UpdateTest::WithInstalledHelper {
 protected:
  // The demo product, installed for this user (or the machine).
  void installDemo(bool perMachine) {
    MsiTest::writeDemoSources(source_.path());
    MsiTest::writePackage(source_.file("demo.msi"), MsiTest::demoDescription());
    // Without ALLUSERS=1 the product belongs to the calling user alone; with it, to the machine.
    const std::wstring line = L"ACTION=INSTALL INSTALLDIR=\"" + win::fromUtf8(prefix_.path() + "/") + L"\"" +
                              (perMachine ? L" ALLUSERS=1" : L"");
    ASSERT_EQ(MsiInstallProductW(win::fromUtf8(source_.file("demo.msi")).c_str(), line.c_str()), ERROR_SUCCESS);
    std::wstring message;
    // The SID selects whose installation is looked up: the user's own, or an empty one for a
    // product of the machine.
    ASSERT_TRUE(getMsiCachePath(kProduct, cached_, perMachine ? L"" : ownSid(), message)) << win::toUtf8(message);
  }
  // The Unix user id is the last part: uid 1000 gives S-1-22-1-1000.
  static std::wstring ownSid() { return L"S-1-22-1-" + std::to_wstring(::getuid()); }
  // Reads the package directly instead of through the code under test. The answer ends its row
  // with a line feed, hence "4.5.6\n" in the comparisons.
  std::string cachedVersion() const {
    return MsiTest::query(win::toUtf8(cached_), "SELECT Value FROM Property WHERE Property='ProductVersion';");
  }
  // Covers the cache folder only; the second list, of registry keys, stays empty.
  void protectInstallerCache() { win::setProtectedRoots({win::windowsFolder() + "/Installer"}, {}); }

  VRQTest::ScratchFolder source_;
  VRQTest::ScratchFolder prefix_;
  std::wstring cached_;
};

TEST(UserAccounts, TheUsersSidIsTheUnixUsersOne) {
  std::wstring sid;
  ASSERT_TRUE(sidOfUser(currentUserName(), sid));
  EXPECT_EQ(sid, L"S-1-22-1-" + std::to_wstring(::getuid()));
  EXPECT_FALSE(currentUserName().empty());
  EXPECT_FALSE(sidOfUser(L"no-such-user-anywhere", sid));
}

TEST_F(MsiCache, ReadOnlyQueriesGiveTheFirstRecordsIntegers) {
  installDemo(false);
  // A value is followed by a semicolon unless it is in the last field, and a NULL adds neither
  // text nor semicolon. So 1, NULL, 3 gives "1;3", while 1, 2, NULL keeps the semicolon after the
  // 2.
  const struct {
    const wchar_t* query;
    const char* values;
  } cases[] = {
      {L"SELECT 1, NULL, 3", "1;3"},
      {L"SELECT 1, 2, NULL", "1;2;"},
      {L"SELECT NULL", ""},
      {L"SELECT COUNT(*) FROM `Property`", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(win::toUtf8(c.query));
    std::wstring message;
    // Must be replaced even where the result is empty, as for a single NULL.
    std::string values = "stale";
    EXPECT_TRUE(runMsiCacheQuery(kProduct, c.query, true, message, currentUserName(), values));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(message, L"msi cache operation succeeded.");
  }
}

TEST_F(MsiCache, BadRequestsSayWhy) {
  installDemo(false);
  std::wstring message;
  std::string values;
  // Cuts the braces off the 38 characters of the code; without them it is not accepted as a
  // product code.
  EXPECT_FALSE(runMsiCacheQuery(kProduct.substr(1, 36), L"SELECT 1", true, message, currentUserName(), values));
  EXPECT_EQ(message, L"invalid product code " + kProduct.substr(1, 36));
  EXPECT_FALSE(runMsiCacheQuery(kProduct, L"SELECT 1", true, message, L"", values));
  EXPECT_EQ(message, L"username is not provided.");
  // Well formed, but no product is installed under it, so the request fails at the lookup and not
  // at the check of the code.
  EXPECT_FALSE(runMsiCacheQuery(L"{00000000-0000-0000-0000-000000000000}", L"SELECT 1", true, message,
                                currentUserName(), values));
  EXPECT_EQ(message, L"MsiEnumProductsEx  {00000000-0000-0000-0000-000000000000};");
  // The product is found and its package opened before the broken statement fails, so the message
  // names the view.
  EXPECT_FALSE(runMsiCacheQuery(kProduct, L"SELECT FROM", true, message, currentUserName(), values));
  EXPECT_EQ(message, L"MsiDatabaseOpenView 1615");
  EXPECT_FALSE(executor_.updateMsiCache(kProduct.substr(1, 36), kSetVersion, currentUserName()));
}

TEST_F(MsiCache, AWritableCacheIsChangedHere) {
  installDemo(false);
  EXPECT_TRUE(executor_.updateMsiCache(kProduct, kSetVersion, currentUserName()));
  EXPECT_EQ(cachedVersion(), "4.5.6\n");
  EXPECT_NE(log().find("updateMsiCache succeeded"), std::string::npos) << log();
  // The change succeeded in this process, so the user was not asked for consent.
  EXPECT_EQ(consentAsked_, 0);
}

TEST_F(MsiCache, AProtectedCacheOfTheUsersProductIsChangedByTheHelper) {
  installDemo(false);
  protectInstallerCache();
  EXPECT_TRUE(executor_.updateMsiCache(kProduct, kSetVersion, currentUserName()));
  // The executor tries the change itself first and turns to the helper when that fails, at the
  // price of one consent. Both attempts are logged, and the texts below must match those log lines
  // letter for letter.
  EXPECT_EQ(consentAsked_, 1);
  EXPECT_EQ(cachedVersion(), "4.5.6\n");
  EXPECT_NE(log().find("updateMsiCache faied. try... with Orrick,  MsiOpenDatabase 110"), std::string::npos) << log();
  EXPECT_NE(log().find("updateMsiCache done with helper: result: 1"), std::string::npos) << log();
}

TEST_F(MsiCache, APerMachineProductIsRefusedByTheHelper) {
  installDemo(true);
  protectInstallerCache();
  // The helper is reached but refuses a product of the machine, so the package keeps its version.
  // The reason is in the helper's own log, not in the executor's.
  EXPECT_FALSE(executor_.updateMsiCache(kProduct, kSetVersion, currentUserName()));
  EXPECT_EQ(cachedVersion(), "1.2.3\n");
  EXPECT_NE(log().find("updateMsiCache done with helper: result: 0"), std::string::npos) << log();
  EXPECT_NE(VRQTest::readFile(home_.file("Update/Orrick.log")).find("not installed for the user alone"),
            std::string::npos);
}

TEST_F(MsiCache, APerMachineProductWithAWritableCacheIsChangedHere) {
  installDemo(true);
  // The limit to the user's own products is the helper's: where this process can write the cache
  // itself, a product of the machine is changed as well.
  EXPECT_TRUE(executor_.updateMsiCache(kProduct, kSetVersion, currentUserName()));
  EXPECT_EQ(cachedVersion(), "4.5.6\n");
}

// What a caller of the helper's protocol may send: only the fixed forms
// run, on the user's own product; the rest is refused and logged.
TEST_F(MsiCache, TheHelperRunsNoStatementOfAnotherForm) {
  installDemo(false);
  const std::string package = win::toUtf8(cached_);
  // The whole table, in a fixed order, so that a change to any row shows and the order of rows
  // does not matter.
  const std::string before = MsiTest::query(package, "SELECT * FROM Property ORDER BY Property;");
  // The statements go straight to the helper's service, past the executor and whatever it would do
  // first.
  ASSERT_TRUE(executor_.startHelper());
  const auto expectRefused = [&](const std::wstring& statement) {
    ASUWebService::Response response;
    // Two results are told apart: 0 from the call means that the request was answered, and result
    // 0 in the response means that the helper did not carry it out.
    ASSERT_EQ(ASUWebService::instance().updateMsiCache(kProduct, statement, currentUserName(), response), 0);
    EXPECT_EQ(response.result, 0);
    EXPECT_EQ(response.lastError, 5);
    EXPECT_EQ(MsiTest::query(package, "SELECT * FROM Property ORDER BY Property;"), before);
  };
  // Each differs from the allowed forms in its own way: another verb, a second statement behind an
  // allowed one, a widened condition, another table, and a change of the schema.
  const wchar_t* const refused[] = {
      L"DELETE FROM `Property` WHERE `Property` = 'ProductVersion'",
      L"UPDATE `Property` SET `Value` = '9' WHERE `Property` = 'ProductVersion'; DELETE FROM `Property`",
      L"UPDATE `Property` SET `Value` = '9' WHERE `Property` = 'ProductVersion' OR 1=1",
      L"UPDATE `File` SET `FileName` = 'x' WHERE `File` = 'readme'",
      L"DROP TABLE `Property`",
  };
  for (const wchar_t* statement : refused) {
    SCOPED_TRACE(win::toUtf8(statement));
    expectRefused(statement);
  }
  EXPECT_NE(VRQTest::readFile(home_.file("Update/Orrick.log")).find("updateMsiCache of a statement it does not run"),
            std::string::npos);

  // The same product as another user's: refused too.
  const std::string store = win::registryStorePath();
  // Rewrites the registry store so that the product is recorded under another user's SID.
  const std::string text = VRQTest::readFile(store);
  const std::string own = "UserData\\" + win::toUtf8(ownSid()) + "\\";
  std::string moved = text;
  for (std::string::size_type at = moved.find(own); at != std::string::npos; at = moved.find(own, at + 1))
    moved.replace(at, own.size(), "UserData\\S-1-22-1-4242424\\");
  // Makes sure that the user's own entries were there to be moved; otherwise the refusal below
  // would prove nothing.
  ASSERT_NE(moved, text);
  VRQTest::writeFile(store, moved);
  // The statement itself has an allowed form, so it is the owner of the product that gets it
  // refused.
  expectRefused(kSetVersion);
  EXPECT_NE(VRQTest::readFile(home_.file("Update/Orrick.log")).find("not installed for the user alone"),
            std::string::npos);
}

TEST(MsiCacheStatements, OnlyTheFixedFormsWithTheirValues) {
  MsiCacheStatement parsed;
  // Keywords in small letters and names without backquotes are accepted, but the form comes out in
  // one fixed spelling. The values are kept apart from it, in the order of its question marks.
  ASSERT_TRUE(parseMsiCacheStatement(L"update Property set Value='a b' where Property='P'", parsed));
  EXPECT_EQ(parsed.form, L"UPDATE `Property` SET `Value` = ? WHERE `Property` = ?");
  EXPECT_EQ(parsed.values, (std::vector<std::wstring>{L"a b", L"P"}));
  // An empty value is still a value and keeps its place in the list.
  ASSERT_TRUE(parseMsiCacheStatement(L"INSERT INTO `Property` (`Property`, `Value`) VALUES ('P', '')", parsed));
  EXPECT_EQ(parsed.form, L"INSERT INTO `Property` (`Property`, `Value`) VALUES (?, ?)");
  EXPECT_EQ(parsed.values, (std::vector<std::wstring>{L"P", L""}));
  // A doubled quote inside a value is refused, not unescaped; so are a closing semicolon and an
  // empty text.
  EXPECT_FALSE(parseMsiCacheStatement(L"UPDATE `Property` SET `Value` = 'it''s' WHERE `Property` = 'P'", parsed));
  EXPECT_FALSE(parseMsiCacheStatement(L"UPDATE `Property` SET `Value` = 'x' WHERE `Property` = 'P';", parsed));
  EXPECT_FALSE(parseMsiCacheStatement(L"", parsed));
}

}  // namespace
