// The installer's database functions on packages the tool wrote: the
// queries of the installer-cache step, the buffer protocol of texts, and
// damaged packages refused with a clear error.

#include <gtest/gtest.h>
#include <msi.h>

#include <fstream>

#include <kernel/utf8.h>

#include "platform/msi/MsiPackages.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

// The null in column B is there to tell an absent number from a zero. Numbers is not one of the
// installer's own tables, so its columns are given under "schema".
const char* const kValuesTable = R"({"schema": {"Numbers": ["`Key` TEXT PRIMARY KEY", "`A` INTEGER", "`B` INTEGER",
    "`C` INTEGER"]},
  "tables": {"Property": [["ProductCode", "{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}"], ["Mode", "old"]],
             "Numbers": [["row", 1, null, 3]]}})";

struct MsiDatabase : ::testing::Test {
  // Runs after home and folder are constructed, and once for every test, so a change one test
  // commits is not seen by another.
  MsiDatabase() { MsiTest::writePackage(folder.file("values.msi"), kValuesTable); }
  std::wstring path() const { return win::fromUtf8(folder.file("values.msi")); }
  VRQTest::ScopedQuenbyHome home;
  VRQTest::ScratchFolder folder;
};

TEST_F(MsiDatabase, AReadOnlySelectGivesItsRowAndThenNoMoreItems) {
  MSIHANDLE db = 0;
  ASSERT_EQ(MsiOpenDatabaseW(path().c_str(), MSIDBOPEN_READONLY, &db), ERROR_SUCCESS);
  MSIHANDLE view = 0;
  ASSERT_EQ(MsiDatabaseOpenViewW(db, L"SELECT `A`, `B`, `C` FROM `Numbers` WHERE `Key` = 'row'", &view),
            ERROR_SUCCESS);
  ASSERT_EQ(MsiViewExecute(view, 0), ERROR_SUCCESS);
  MSIHANDLE record = 0;
  ASSERT_EQ(MsiViewFetch(view, &record), ERROR_SUCCESS);
  // Record fields count from 1 in the order of the SELECT, so field 2 is `B`, not the table's
  // second column.
  EXPECT_EQ(MsiRecordGetFieldCount(record), 3u);
  EXPECT_EQ(MsiRecordGetInteger(record, 1), 1);
  // A null integer reads as the smallest int; a column that really held that number could be told
  // apart only by MsiRecordIsNull.
  EXPECT_EQ(MsiRecordGetInteger(record, 2), static_cast<int>(MSI_NULL_INTEGER));
  EXPECT_EQ(MsiRecordGetInteger(record, 3), 3);
  EXPECT_TRUE(MsiRecordIsNull(record, 2));
  MSIHANDLE none = 0;
  // The end of the rows is a result code of its own, and the handle stays 0, so there is no record
  // to close.
  EXPECT_EQ(MsiViewFetch(view, &none), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(none, 0u);
  // A read-only database refuses changes.
  MSIHANDLE update = 0;
  // Opening the view only prepares the statement, so it succeeds; the refusal comes when it is
  // executed.
  ASSERT_EQ(MsiDatabaseOpenViewW(db, L"UPDATE `Numbers` SET `A` = 5", &update), ERROR_SUCCESS);
  EXPECT_EQ(MsiViewExecute(update, 0), ERROR_FUNCTION_FAILED);
  for (MSIHANDLE h : {record, view, update, db}) EXPECT_EQ(MsiCloseHandle(h), ERROR_SUCCESS);
  // A second close of the same handle is an error, while closing 0 is accepted. Later tests use
  // the latter to close handles whose opening failed.
  EXPECT_EQ(MsiCloseHandle(db), ERROR_INVALID_HANDLE);
  EXPECT_EQ(MsiCloseHandle(0), ERROR_SUCCESS);
}

TEST_F(MsiDatabase, ATransactedUpdateIsKeptOnlyWhenCommitted) {
  // The dropped round has to come first: it expects "old", which the committed round overwrites in
  // the same file.
  for (bool commit : {false, true}) {
    MSIHANDLE db = 0;
    ASSERT_EQ(MsiOpenDatabaseW(path().c_str(), MSIDBOPEN_TRANSACT, &db), ERROR_SUCCESS);
    MSIHANDLE view = 0;
    ASSERT_EQ(MsiDatabaseOpenViewW(db, L"UPDATE `Property` SET `Value` = ? WHERE `Property` = ?", &view),
              ERROR_SUCCESS);
    // The record's fields fill the question marks in order: field 1 is the new value, field 2 the
    // property to look for.
    MSIHANDLE values = MsiCreateRecord(2);
    MsiRecordSetStringW(values, 1, commit ? L"committed" : L"dropped");
    MsiRecordSetStringW(values, 2, L"Mode");
    ASSERT_EQ(MsiViewExecute(view, values), ERROR_SUCCESS);
    if (commit) {
      EXPECT_EQ(MsiDatabaseCommit(db), ERROR_SUCCESS);
    }
    // Closing the database without a commit is what drops the change, so the file is read back
    // only after this.
    for (MSIHANDLE h : {values, view, db}) MsiCloseHandle(h);
    // Read back by an independent reader.
    EXPECT_EQ(MsiTest::query(folder.file("values.msi"), "SELECT Value FROM Property WHERE Property='Mode'"),
              commit ? "committed\n" : "old\n");
  }
}

TEST_F(MsiDatabase, TextsFollowTheBufferProtocol) {
  MSIHANDLE record = MsiCreateRecord(2);
  MsiRecordSetStringW(record, 1, L"Installer");
  MsiRecordSetInteger(record, 2, 42);
  // Filled with a non-zero character, not a terminator; the size of 0 passed with it says that no
  // room is offered at all.
  wchar_t empty[1] = {L'x'};
  DWORD size = 0;
  EXPECT_EQ(MsiRecordGetStringW(record, 1, empty, &size), static_cast<UINT>(ERROR_MORE_DATA));
  // On return the size counts characters without the terminator: 9 for "Installer". A caller adds
  // 1 before asking again.
  EXPECT_EQ(size, 9u);
  wchar_t small[4];
  // On the way in the size includes the terminator, so room for 4 gives three letters and a
  // terminator, "Ins", together with ERROR_MORE_DATA.
  size = 4;
  EXPECT_EQ(MsiRecordGetStringW(record, 1, small, &size), static_cast<UINT>(ERROR_MORE_DATA));
  EXPECT_EQ(std::wstring(small), L"Ins");
  std::wstring whole(10, L'\0');
  size = 10;
  EXPECT_EQ(MsiRecordGetStringW(record, 1, &whole[0], &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 9u);
  // Compared through c_str() because whole is 10 characters long, its last one the terminator, and
  // would not equal a 9-character string.
  EXPECT_EQ(whole.c_str(), std::wstring(L"Installer"));
  size = 0;
  EXPECT_EQ(MsiRecordGetStringW(record, 1, nullptr, &size), ERROR_SUCCESS) << "a null buffer asks the length";
  EXPECT_EQ(size, 9u);
  wchar_t number[8];
  size = 8;
  // An integer field can be read as text, but a text that is no number reads back as the null
  // integer.
  EXPECT_EQ(MsiRecordGetStringW(record, 2, number, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(number), L"42");
  EXPECT_EQ(MsiRecordGetInteger(record, 1), static_cast<int>(MSI_NULL_INTEGER));
  EXPECT_EQ(MsiRecordGetStringW(999999, 1, number, &size), static_cast<UINT>(ERROR_INVALID_HANDLE));
  MsiCloseHandle(record);
}

TEST_F(MsiDatabase, AStatementOutsideWhatSqliteTakesIsRefusedNotRewritten) {
  MSIHANDLE db = 0;
  ASSERT_EQ(MsiOpenDatabaseW(path().c_str(), MSIDBOPEN_READONLY, &db), ERROR_SUCCESS);
  // An unknown table, a malformed statement, and two statements in one. The last must be refused
  // as a whole: running its first half would hide that the rest was ignored.
  for (const wchar_t* query : {L"SELECT * FROM `Nothing`", L"SELECT FROM WHERE",
                               L"SELECT * FROM `Numbers`; DELETE FROM `Numbers`"}) {
    MSIHANDLE view = 0;
    EXPECT_EQ(MsiDatabaseOpenViewW(db, query, &view), static_cast<UINT>(ERROR_BAD_QUERY_SYNTAX)) << query;
    EXPECT_EQ(view, 0u);
  }
  MsiCloseHandle(db);
  // The row is still there, so the DELETE behind the semicolon did not run.
  EXPECT_EQ(MsiTest::query(folder.file("values.msi"), "SELECT count(*) FROM Numbers"), "1\n");
}

TEST_F(MsiDatabase, APackageTheToolWroteHoldsTheInstallersTables) {
  MsiTest::writePackage(folder.file("demo.msi"), MsiTest::demoDescription());
  EXPECT_EQ(MsiTest::query(folder.file("demo.msi"), "SELECT Value FROM Property WHERE Property='ProductCode'"),
            std::string(MsiTest::kDemoProductCode) + "\n");
  // The first row's FileName itself contains a bar, between the short and the long name, so that
  // row shows five parts for four columns.
  EXPECT_EQ(MsiTest::query(folder.file("demo.msi"), "SELECT File, Component_, FileName, Sequence FROM File ORDER BY "
                                                    "Sequence"),
            "readme|Main|README.TXT|readme.txt|1\ntool|Tools|tool.dat|2\naddon|Addon|addon.dat|3\n");
  EXPECT_EQ(MsiTest::query(folder.file("demo.msi"), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            "Component\nDirectory\nFeature\nFeatureComponents\nFile\nInstallExecuteSequence\nProperty\nRegistry\n");
}

TEST_F(MsiDatabase, DamagedPackagesAreRefusedWithAClearError) {
  MsiTest::writePackage(folder.file("demo.msi"), MsiTest::demoDescription());
  const std::string whole = VRQTest::readFile(folder.file("demo.msi"));
  // Half a file keeps a valid beginning, so the damage is not visible from the header alone;
  // text.msi is the case where even the header is wrong.
  folder.write("truncated.msi", whole.substr(0, whole.size() / 2));
  folder.write("text.msi", "this is not a database at all\n");
  MsiTest::writePackage(folder.file("noproperty.msi"), R"({"omit": ["Property"]})");
  MsiTest::writePackage(folder.file("nodirectory.msi"),
                        R"({"omit": ["Directory"], "tables": {"Property": [["ProductCode",
                           "{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}"]]}})");
  const std::wstring log = win::fromUtf8(folder.file("install.log"));
  ASSERT_EQ(MsiEnableLogW(INSTALLLOGMODE_INFO | INSTALLLOGMODE_ERROR, log.c_str(), 0), ERROR_SUCCESS);
  struct Case {
    const char* file;
    UINT database;  // MsiOpenDatabaseW
    UINT package;   // MsiOpenPackageW
    UINT install;   // MsiInstallProductW
    const char* logged;
  };
  // The three calls ask for more in turn: the database needs a readable file, the package also a
  // Property table, and the installation also a Directory table. So nodirectory.msi opens both
  // ways and fails only when installed.
  const Case cases[] = {
      {"missing.msi", ERROR_OPEN_FAILED, ERROR_INSTALL_PACKAGE_OPEN_FAILED, ERROR_INSTALL_PACKAGE_OPEN_FAILED,
       "does not exist"},
      {"truncated.msi", ERROR_OPEN_FAILED, ERROR_INSTALL_PACKAGE_OPEN_FAILED, ERROR_INSTALL_PACKAGE_OPEN_FAILED,
       "not a readable database"},
      {"text.msi", ERROR_OPEN_FAILED, ERROR_INSTALL_PACKAGE_OPEN_FAILED, ERROR_INSTALL_PACKAGE_OPEN_FAILED,
       "not a readable database"},
      {"noproperty.msi", ERROR_SUCCESS, ERROR_INSTALL_PACKAGE_INVALID, ERROR_INSTALL_PACKAGE_INVALID,
       "no Property table"},
      {"nodirectory.msi", ERROR_SUCCESS, ERROR_SUCCESS, ERROR_INSTALL_PACKAGE_INVALID, "no Directory table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::wstring path = win::fromUtf8(folder.file(c.file));
    MSIHANDLE db = 0;
    EXPECT_EQ(MsiOpenDatabaseW(path.c_str(), MSIDBOPEN_READONLY, &db), c.database);
    MsiCloseHandle(db);
    MSIHANDLE package = 0;
    EXPECT_EQ(MsiOpenPackageW(path.c_str(), &package), c.package);
    MsiCloseHandle(package);
    EXPECT_EQ(MsiInstallProductW(path.c_str(), L"ACTION=INSTALL"), c.install);
    EXPECT_NE(VRQTest::readFile(folder.file("install.log")).find(c.logged), std::string::npos)
        << VRQTest::readFile(folder.file("install.log"));
  }
  // Ends logging, which would otherwise go on into the folder of a finished test.
  MsiEnableLogW(0, nullptr, 0);
  EXPECT_EQ(VRQTest::readFile(folder.file("truncated.msi")), whole.substr(0, whole.size() / 2)) << "left as it was";
}

TEST_F(MsiDatabase, APackageOpenedByItsDatabaseHandleAnswersItsProperties) {
  MSIHANDLE db = 0;
  ASSERT_EQ(MsiOpenDatabaseW(path().c_str(), MSIDBOPEN_READONLY, &db), ERROR_SUCCESS);
  MSIHANDLE package = 0;
  // A name of "#" and the decimal handle opens the package from a database that is already open,
  // instead of from a path.
  const std::wstring name = L"#" + std::to_wstring(db);
  ASSERT_EQ(MsiOpenPackageW(name.c_str(), &package), ERROR_SUCCESS);
  wchar_t value[64];
  DWORD size = 64;
  EXPECT_EQ(MsiGetPropertyW(package, L"ProductCode", value, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(value), L"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}");
  wchar_t empty[1];
  size = 0;
  EXPECT_EQ(MsiGetPropertyW(package, L"Absent", empty, &size), ERROR_SUCCESS) << "an empty value fits";
  EXPECT_EQ(MsiOpenPackageW(L"#999999", &package), static_cast<UINT>(ERROR_INVALID_HANDLE));
  MsiCloseHandle(package);
  MsiCloseHandle(db);
}

}  // namespace
