/*
 * Checks the registry calls against their store, a text file that the tests also write and read
 * directly. Most tests go through one side and look at the other: a hand-written file is read by
 * the calls, or values set by the calls are sought in the text. Each test has its own home and
 * therefore starts with a store of its own. Damage to the text blocks later writes but not reads,
 * and a batch holds changes back from the file until it ends or commits.
 */
#include <gtest/gtest.h>
#include <kernel/errors.h>
#include <kernel/registry.h>
#include <kernel/registrybatch.h>

#include <string>
#include <vector>

#include "support/ScopedQuenbyHome.h"

using VRQTest::readFile;
using VRQTest::writeFile;

namespace {

// Opens, queries and closes in one go, so every call sees the store as it is at that moment.
// Failure gives an empty string, the same as an empty value; pass status to tell them apart. A
// null name asks for the key's default value.
std::wstring readString(HKEY root, const wchar_t* path, const wchar_t* name, LSTATUS* status = nullptr,
                        REGSAM access = KEY_READ) {
  HKEY key = nullptr;
  LSTATUS rc = RegOpenKeyExW(root, path, 0, access, &key);
  std::wstring out;
  if (rc == ERROR_SUCCESS) {
    // Holds 255 characters and the zero. A longer value would fail the query and come back as an
    // empty string.
    wchar_t buffer[256] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    if (rc == ERROR_SUCCESS) out = buffer;
    RegCloseKey(key);
  }
  if (status != nullptr) *status = rc;
  return out;
}

// Creates the key, or opens it if it is there. The assertions leave only this helper, so the
// calling test goes on after a failure.
void setString(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& value,
               REGSAM access = KEY_ALL_ACCESS) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS);
  // The size is in bytes and counts the terminating zero, which is stored with the text: six
  // characters are stored as seven.
  ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

TEST(Registry, ReadsAHandWrittenStore) {
  VRQTest::ScopedQuenbyHome home;
  // Covers the forms a hand-written file may use: a comment, a blank line, the short root name
  // HKLM, "@" for the default value, and a value of each written kind. Quotes and backslashes
  // within a string are escaped once more for the C++ literal.
  writeFile(win::registryStorePath(),
            "; filled by a test\n"
            "[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
            "@=\"\\\"C:\\\\Program Files\\\\Browser\\\\browser.exe\\\" -- \\\"%1\\\"\"\n"
            "\n"
            "[HKLM\\SOFTWARE\\Vendor]\n"
            "\"Count\"=dword:0000002a\n"
            "\"Blob\"=hex:01,ff\n"
            "\"Names\"=multi:\"a\",\"b c\"\n");
  EXPECT_EQ(readString(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", nullptr),
            L"\"C:\\Program Files\\Browser\\browser.exe\" -- \"%1\"");
  // An empty value name means the default value, just as null does.
  EXPECT_EQ(readString(HKEY_CLASSES_ROOT, L"HTTP\\Shell\\Open\\Command", L""),
            readString(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", nullptr))
      << "names ignore case";

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"software\\vendor", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD count = 0;
  DWORD size = sizeof count;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"count", nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  // The file's digits are hexadecimal: 2a is 2 * 16 + 10.
  EXPECT_EQ(count, 42u);
  BYTE blob[2] = {};
  // The size goes in as the buffer's room and comes back as the value's length, so it is set anew
  // before each query.
  size = sizeof blob;
  EXPECT_EQ(RegQueryValueExW(key, L"Blob", nullptr, &type, blob, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(blob[1], 0xff);
  wchar_t names[16] = {};
  size = sizeof names;
  EXPECT_EQ(RegQueryValueExW(key, L"Names", nullptr, &type, reinterpret_cast<LPBYTE>(names), &size), ERROR_SUCCESS);
  // Each string keeps its zero and one more ends the list: "a" takes 2 places, "b c" 4 and the end
  // 1, which makes 7. Building by length is needed, as the plain text would stop after "a".
  EXPECT_EQ(std::wstring(names, size / sizeof(wchar_t)), std::wstring(L"a\0b c\0\0", 7));
  RegCloseKey(key);
}

TEST(Registry, SizeProtocolOfValueReads) {
  VRQTest::ScopedQuenbyHome home;
  setString(HKEY_CURRENT_USER, L"Software\\Test", L"Name", L"abcdef");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
  // Six letters and the terminating zero, in bytes.
  const DWORD needed = 7 * sizeof(wchar_t);
  DWORD size = 0;
  // Without a buffer the call succeeds and only reports the size.
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, needed);
  wchar_t small[3] = {};
  size = sizeof small;
  // Three characters cannot hold seven. The call fails, yet size still comes back as the full
  // need, so a caller can allocate and ask again.
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, needed);
  EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  DWORD values = 0;
  DWORD longest = 0;
  EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, &longest,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 1u);
  // The longest value is given in bytes with its zero, so it can be used directly as a buffer
  // size.
  EXPECT_EQ(longest, needed);
  EXPECT_EQ(RegSetValueExW(key, L"X", 0, REG_SZ, nullptr, 0), ERROR_ACCESS_DENIED) << "opened for reading";
  RegCloseKey(key);
  // A closed handle is recognised and refused when it is closed a second time.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST(Registry, WritesPersistAndReadBack) {
  VRQTest::ScopedQuenbyHome home;
  setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"Path", L"C:\\Apps \"quoted\"\nnext");
  const std::string text = readFile(win::registryStorePath());
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App]"), std::string::npos) << text;
  // Backslash and quote get a backslash before them, and the line break becomes the two characters
  // \n, so a value never spills onto a second line of the store.
  EXPECT_NE(text.find("\"Path\"=\"C:\\\\Apps \\\"quoted\\\"\\nnext\""), std::string::npos) << text;

  // Rewritten by hand, the store serves the new text.
  writeFile(win::registryStorePath(), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App]\n\"Path\"=\"changed by hand\"\n");
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"Path"), L"changed by hand");

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // The refusal protects the sub-key. Once App is deleted through the open handle below, its path
  // is no longer found.
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor"), ERROR_ACCESS_DENIED) << "still has a sub-key";
  wchar_t name[32];
  DWORD length = 32;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(name), L"App");
  // The length is room on entry and the name's length on return, so after "App" it has to be
  // raised again.
  length = 32;
  // Indexes start at 0 and App is the only sub-key, so 1 is already past the end.
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegDeleteKeyW(key, L"App"), ERROR_SUCCESS);
  RegCloseKey(key);
  LSTATUS rc = ERROR_SUCCESS;
  readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"Path", &rc);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
}

// Changes inside a batch are served at once and reach the file when the
// outermost batch ends, or at a commit; a damaged store still refuses them.
TEST(Registry, ABatchWritesTheFileOnceAtItsEnd) {
  VRQTest::ScopedQuenbyHome home;
  setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"Before", L"written");
  const std::string before = readFile(win::registryStorePath());
  {
    // The batch lasts as long as the object, so the braces decide when the file is written.
    win::RegistryBatch outer;
    setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"One", L"1");
    {
      win::RegistryBatch inner;
      setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\Other", L"Two", L"2");
    }
    // Reads inside the batch see the pending changes, including those of the inner batch that has
    // ended, though the file does not have them yet.
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"One"), L"1");
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\Other", L"Two"), L"2");
    EXPECT_EQ(readFile(win::registryStorePath()), before) << "the inner batch's end writes nothing";
  }
  std::string text = readFile(win::registryStorePath());
  EXPECT_NE(text.find("\"One\"=\"1\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Two\"=\"2\""), std::string::npos) << text;

  // Not enclosed in braces, so this batch stays open to the end of the test and the damaged store
  // below is met inside it.
  win::RegistryBatch committed;
  setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", L"Three", L"3");
  EXPECT_EQ(readFile(win::registryStorePath()), text);
  EXPECT_EQ(committed.commit(), ERROR_SUCCESS);
  text = readFile(win::registryStorePath());
  EXPECT_NE(text.find("\"Three\"=\"3\""), std::string::npos) << text;
  EXPECT_EQ(committed.commit(), ERROR_SUCCESS) << "nothing pending";

  writeFile(win::registryStorePath(), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App]\nnot a line\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor\\App", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // The key's heading is intact and so the key opens, but the bad line makes the store damaged.
  // The refusal comes from the set itself, not later from the commit.
  const DWORD number = 7;
  EXPECT_EQ(RegSetValueExW(key, L"Four", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_BADDB);
  RegCloseKey(key);
}

TEST(Registry, ThirtyTwoBitViewSeesTheRedirectedSoftwareKey) {
  VRQTest::ScopedQuenbyHome home;
  setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor", L"Which", L"64-bit");
  // With the 32-bit flag the same path leads to a separate key, so this does not overwrite the
  // value above.
  setString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor", L"Which", L"32-bit", KEY_ALL_ACCESS | KEY_WOW64_32KEY);
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor", L"Which"), L"64-bit");
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor", L"Which", nullptr, KEY_READ | KEY_WOW64_64KEY),
            L"64-bit");
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vendor", L"Which", nullptr, KEY_READ | KEY_WOW64_32KEY),
            L"32-bit");
  // Without any flag the 32-bit value can be reached under its real place in the store,
  // WOW6432Node.
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Vendor", L"Which"), L"32-bit");
}

TEST(Registry, ADamagedStoreIsServedButNeverOverwritten) {
  VRQTest::ScopedQuenbyHome home;
  // One good value, followed by a line of no known form and a number that is not hexadecimal. The
  // good value must still be served.
  const std::string damaged =
      "[HKEY_CURRENT_USER\\Software\\Good]\n\"Name\"=\"kept\"\n"
      "this line is not registry text\n"
      "\"Broken\"=dword:xyz\n";
  writeFile(win::registryStorePath(), damaged);
  EXPECT_EQ(readString(HKEY_CURRENT_USER, L"Software\\Good", L"Name"), L"kept");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Good", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const wchar_t value[] = L"new";
  EXPECT_EQ(RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value), ERROR_BADDB);
  RegCloseKey(key);
  // The text is compared whole: rewriting only what was understood would have lost the two bad
  // lines.
  EXPECT_EQ(readFile(win::registryStorePath()), damaged);
}

// Names the registry functions can never pass: a key's would end at the NUL,
// so walking the tree would open its parent again, without end.
TEST(Registry, NamesHoldingANulCharacterDamageTheStore) {
  VRQTest::ScopedQuenbyHome home;
  // The zero is added as a character, because a literal holding it would be cut there when made
  // into a string. One stands in a key name and the other in a value name.
  const std::string text = std::string("[HKEY_CURRENT_USER\\Software\\A") + '\0' +
                           "B]\n\"Hidden\"=dword:00000001\n"
                           "[HKEY_CURRENT_USER\\Software\\Good]\n\"Name\"=\"kept\"\n\"x" +
                           '\0' + "y\"=dword:00000002\n";
  writeFile(win::registryStorePath(), text);
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_ALL_ACCESS, &software), ERROR_SUCCESS);
  std::vector<std::wstring> keys;
  // Walks until the first failure. A key cut at its zero would show up here as "A".
  for (DWORD i = 0;; ++i) {
    wchar_t name[64];
    DWORD length = 64;
    if (RegEnumKeyExW(software, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    keys.emplace_back(name, length);
  }
  EXPECT_EQ(keys, std::vector<std::wstring>{L"Good"});
  HKEY good = nullptr;
  ASSERT_EQ(RegOpenKeyExW(software, L"Good", 0, KEY_ALL_ACCESS, &good), ERROR_SUCCESS);
  DWORD values = 0;
  for (;; ++values) {
    wchar_t name[64];
    DWORD length = 64;
    if (RegEnumValueW(good, values, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    EXPECT_EQ(std::wstring(name, length), L"Name");
  }
  // The loop stopped at index 1: "Name" is listed and the value with the zero in its name is not.
  EXPECT_EQ(values, 1u);
  const DWORD one = 1;
  // Leaving the bad names out is not enough. A rewrite would drop them from the file, so the store
  // counts as damaged and refuses the change.
  EXPECT_EQ(RegSetValueExW(good, L"New", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_BADDB);
  RegCloseKey(good);
  RegCloseKey(software);
  EXPECT_EQ(readFile(win::registryStorePath()), text);
}

TEST(Registry, EveryValueKindSurvivesTheFile) {
  VRQTest::ScopedQuenbyHome home;
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kinds", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  const std::uint64_t big = 0x0123456789abcdefull;
  const DWORD small = 7;
  const wchar_t expand[] = L"%HOME%\\x";
  const BYTE odd[] = {1, 2, 3};  // a string value whose bytes are not whole characters
  ASSERT_EQ(RegSetValueExW(key, L"Q", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&big), 8), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"D", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&small), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"E", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand),
            ERROR_SUCCESS);
  // Three bytes cannot be written as text, yet both the type and the exact bytes have to return.
  ASSERT_EQ(RegSetValueExW(key, L"Odd", 0, REG_SZ, odd, sizeof odd), ERROR_SUCCESS);
  // Null data of size 0 is a value that exists and is empty, not a missing one.
  ASSERT_EQ(RegSetValueExW(key, L"Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  RegCloseKey(key);

  // Read back through a fresh parse of the file.
  const std::string text = readFile(win::registryStorePath());
  // The text was taken before this, so emptying the file and putting the same text back loses
  // nothing.
  writeFile(win::registryStorePath(), "");
  writeFile(win::registryStorePath(), text);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kinds", 0, KEY_READ, &key), ERROR_SUCCESS);
  struct Expect {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> bytes;
  };
  // The expected bytes come from the variables themselves, so numbers are compared in the
  // machine's own byte order. The %HOME% text is expected as it was set, not expanded.
  const std::vector<Expect> expected = {
      {L"Q", REG_QWORD,
       std::vector<BYTE>(reinterpret_cast<const BYTE*>(&big), reinterpret_cast<const BYTE*>(&big) + 8)},
      {L"D", REG_DWORD,
       std::vector<BYTE>(reinterpret_cast<const BYTE*>(&small), reinterpret_cast<const BYTE*>(&small) + 4)},
      {L"E", REG_EXPAND_SZ,
       std::vector<BYTE>(reinterpret_cast<const BYTE*>(expand), reinterpret_cast<const BYTE*>(expand) + sizeof expand)},
      {L"Odd", REG_SZ, std::vector<BYTE>(odd, odd + 3)},
      {L"Empty", REG_BINARY, {}},
  };
  for (const Expect& e : expected) {
    BYTE buffer[64];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExW(key, e.name, nullptr, &type, buffer, &size), ERROR_SUCCESS) << text;
    EXPECT_EQ(type, e.type);
    // The returned size sets how much is compared, so the empty value must report 0 and the odd
    // string 3.
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + size), e.bytes) << text;
  }
  RegCloseKey(key);
}
