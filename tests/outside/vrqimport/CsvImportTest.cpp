/*
 * Loads the contact import plug-in as a shared library and runs CSV files through it, then tests
 * the reader's record cap directly. The fixture opens the library, gets the import object from its
 * factory symbol, and its run() makes the calls of one import in their order: prepare, set the
 * path, read, finish. Each table row becomes a file in a scratch folder, and the contacts are
 * flattened to text to be compared. A separate test checks that closing a plug-in does not unload
 * it.
 */
#include <gtest/gtest.h>

#include <ace/DLL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Misc/PluginLibrary.h"
#include "support/ScratchFolder.h"
#include "vrqimport/CsvContactReader.h"

using namespace VRQ::ImportContacts;

namespace {

// Takes contacts as the plug-in hands them over, copying each one so that it stays valid after the
// call.
struct Collected : IContactList {
  std::vector<ImportedContact> contacts;
  void addContact(const ImportedContact& contact) override { contacts.push_back(contact); }
};

// nickname|first|last|email|sip|business|home|mobile|pager|fax of each contact.
std::vector<std::wstring> rows(const std::vector<ImportedContact>& contacts) {
  std::vector<std::wstring> out;
  for (const ImportedContact& c : contacts)
    out.push_back(c.nickname + L"|" + c.firstName + L"|" + c.lastName + L"|" + c.emailAddress + L"|" +
                  c.primaryContact + L"|" + c.businessPhoneNumber + L"|" + c.homePhoneNumber + L"|" + c.mobile +
                  L"|" + c.pager + L"|" + c.fax);
  return out;
}

// A plug-in opened and closed again stays loaded until the process ends:
// unloading it would take ACE's library-handle lock before its framework
// repository's, which ACE's teardown at exit takes the other way round.
TEST(PluginLibrary, APluginOpenedAndClosedStaysLoadedUntilTheProcessEnds) {
  const std::string path = std::string(QUENBY_PLUGIN_DIR) + "/libHastrel.so";
  // RTLD_NOLOAD returns a handle only when the library is already in the process. In that case
  // this test could not tell whether its own opening keeps it loaded, so it skips. The lookup
  // takes a reference of its own, which has to be given back.
  if (void* earlier = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    ::dlclose(earlier);
    GTEST_SKIP() << "an earlier test of this process loaded the plug-in";
  }
  // The second round opens a library that is already resident, so a repeated open and close is
  // covered as well.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    {
      ACE_DLL library(true);
      ASSERT_EQ(0, VRQ::openPluginLibrary(library, path)) << path;
      EXPECT_EQ(0, library.close());
    }
    // Asks without loading: a null result here means that the close above did unload the library.
    void* still = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(nullptr, still) << "the plug-in was unloaded when closed";
    if (still != nullptr) ::dlclose(still);
  }
}

// Opens the plug-in anew for every test and keeps its import object for run(). The ASSERT lines
// stop SetUp at the first failure, before a null factory or object could be used.
class HastrelPlugin : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(QUENBY_PLUGIN_DIR) + "/libHastrel.so";
    // Opened as the client opens its plug-ins.
    ASSERT_EQ(0, VRQ::openPluginLibrary(dll_, path)) << path;
    auto create = reinterpret_cast<CreateImportImplFn>(dll_.symbol(kCreateImportImplSymbol, 0));
    ASSERT_NE(nullptr, create);
    import_ = create();
    ASSERT_NE(nullptr, import_);
    std::string version;
    import_->getVersion(version);
    EXPECT_FALSE(version.empty());
  }
  // One run in the client's order; false when the plug-in refused the file.
  bool run(const std::string& path, std::vector<ImportedContact>& contacts, std::wstring& error) {
    import_->prepareImport();
    // Widens the path byte by byte, which is correct for ASCII paths only.
    import_->setFilePath(std::wstring(path.begin(), path.end()));
    Collected list;
    error.clear();
    const bool ok = import_->readContacts(&list, error);
    import_->finishImport();
    contacts = list.contacts;
    return ok;
  }

  // With false, ACE_DLL does not close the library when the fixture is destroyed.
  ACE_DLL dll_{false};
  IImportImpl* import_ = nullptr;
  VRQTest::ScratchFolder folder_;
};

TEST_F(HastrelPlugin, ReadsTheFilesAddressBooksAndSpreadsheetsWrite) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    std::vector<std::wstring> contacts;
    std::wstring error;
  };
  const std::string header = "Nickname,Last Name,First Name,SIP Address,E-mail Address,Business Phone,Home Phone,"
                             "Mobile Phone,Pager,Fax\r\n";
  // Rows with zero bytes pass a length, since a literal would otherwise end at its first zero.
  // Literals are split after some hex escapes because a following hex digit, such as the F of
  // "First", would become part of the escape. An empty nickname is filled from first and last
  // name, or from the e-mail address when there is no name. In the reordered header the semicolon
  // does not part fields, so "MOBILE PHONE;x" matches no column and 555 is dropped.
  const Case cases[] = {
      {"quoted commas and line breaks",
       header + "ann,\"Lee, Jr.\",Ann,sip:ann@x.test,ann@x.test,\"555\r\n0100\",,,,\r\n"
                "\"bo \"\"the\"\" b\",Berg,Bo,,,,,,,\r\n",
       true,
       {L"ann|Ann|Lee, Jr.|ann@x.test|sip:ann@x.test|555\r\n0100||||", L"bo \"the\" b|Bo|Berg|||||||"},
       L""},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "First Name,Last Name\nZo\xC3\xAB,\xC3\x85ngstr\xC3\xB6m\n", true,
       {L"Zoë Ångström|Zoë|Ångström|||||||"}, L""},
      {"UTF-16 byte-order mark", std::string("\xFF\xFE" "n\0i\0c\0k\0\n\0\x01\x01\n\0", 16), true,
       {L"\x0101|||||||||"}, L""},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0e\0m\0a\0i\0l\0\n\0a\0@\0b", 20), true, {L"a@b|||a@b||||||"}, L""},
      {"a header in another order and case", "MOBILE PHONE;x,e-mail,first name,Surname\n555,c@d,Cy,O'Neil\n", true,
       {L"Cy O'Neil|Cy|O'Neil|c@d||||||"}, L""},
      {"no header: the grid's order", "ann,Lee,Ann,sip:ann@x.test,ann@x.test,1,2,3,4,5\n", true,
       {L"ann|Ann|Lee|ann@x.test|sip:ann@x.test|1|2|3|4|5"}, L""},
      {"Latin-1 without a mark", "First Name\nJos\xE9\n", true, {L"José|José||||||||"}, L""},
      {"blank lines and a last line without its end", "\n\nann\n\n,,\nbo", true,
       {L"ann|||||||||", L"bo|||||||||"}, L""},
      {"an empty file", "", false, {}, csvResultText(CsvResult::Empty)},
      {"a header alone", header, false, {}, csvResultText(CsvResult::Empty)},
      {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), false, {}, csvResultText(CsvResult::Invalid)},
      {"a quote left open", "ann,\"Lee\n", false, {}, csvResultText(CsvResult::Invalid)},
      {"UTF-16 of an odd length", std::string("\xFF\xFE" "a\0b", 5), false, {}, csvResultText(CsvResult::Invalid)},
      {"a field over the cap", "ann," + std::string(kMaxFieldChars + 1, 'x') + "\n", false, {},
       csvResultText(CsvResult::FieldTooLong)},
  };
  for (const Case& c : cases) {
    const std::string path = folder_.file("contacts.csv");
    // Every case overwrites the same file. The temporary stream is closed at the end of this
    // statement, so the bytes are written out before run() reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::vector<ImportedContact> contacts;
    std::wstring error;
    EXPECT_EQ(c.ok, run(path, contacts, error)) << c.name;
    EXPECT_EQ(c.contacts, rows(contacts)) << c.name;
    EXPECT_EQ(c.error, error) << c.name;
  }
}

TEST_F(HastrelPlugin, RefusesWhatIsNoFileToReadOrTooBig) {
  std::vector<ImportedContact> contacts;
  std::wstring error;
  EXPECT_FALSE(run("", contacts, error));
  EXPECT_EQ(csvResultText(CsvResult::NoFile), error);
  EXPECT_FALSE(run(folder_.file("missing.csv"), contacts, error));
  EXPECT_EQ(csvResultText(CsvResult::OpenFailed), error);
  EXPECT_FALSE(run(folder_.path(), contacts, error)) << "a folder";
  EXPECT_EQ(csvResultText(CsvResult::OpenFailed), error);
  const std::string fifo = folder_.file("pipe.csv");
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
  // that did so would hang the test.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  EXPECT_FALSE(run(fifo, contacts, error)) << "a pipe: refused, never waited on";
  EXPECT_EQ(csvResultText(CsvResult::OpenFailed), error);

  const std::string big = folder_.file("big.csv");
  {
    std::ofstream out(big, std::ios::binary);
    const std::string line = "ann,Lee,Ann\n";
    // Writes the smallest number of whole lines that exceeds the limit. A line has 12 bytes; were
    // the limit 100, 100 / 12 is 8 and the loop would write 9 lines, 108 bytes.
    for (std::size_t n = 0; n <= kMaxFileBytes / line.size(); ++n) out << line;
  }
  EXPECT_FALSE(run(big, contacts, error));
  EXPECT_EQ(csvResultText(CsvResult::TooLarge), error);
  EXPECT_TRUE(contacts.empty());
}

TEST(CsvContactReader, CapsTheNumberOfRecords) {
  std::string many;
  // Runs once more than the cap. Were it 5, this would make 6 records and the read would fail;
  // erasing 4 characters then takes out two "a\n" records and leaves 4, the kMaxRecords - 1
  // expected below.
  for (std::size_t n = 0; n <= kMaxRecords; ++n) many += "a\n";
  std::vector<ImportedContact> contacts;
  EXPECT_EQ(CsvResult::TooManyRows, readCsvContacts(many, contacts));
  many.erase(0, 4);  // two fewer: at the cap
  EXPECT_EQ(CsvResult::Read, readCsvContacts(many, contacts));
  EXPECT_EQ(kMaxRecords - 1, contacts.size());
}

}  // namespace
