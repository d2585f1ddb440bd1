/*
 * Checks reading and writing of INI files through the private profile calls, on files made in a
 * scratch folder. Reads go through readValue, which returns what landed in the buffer and checks
 * its closing zero. Writes are checked by comparing the whole file, so that comments, order and
 * blank lines count too, or by reading the value back. The last test does the same with a UTF-16
 * file.
 */
#include <gtest/gtest.h>

#include <string>

#include <kernel/errors.h>
#include <kernel/inifile.h>

#include "support/FileContents.h"
#include "support/ScratchFolder.h"

using VRQTest::ScratchFolder;
using VRQTest::fileContents;

namespace {

std::wstring readValue(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                       const wchar_t* defaultValue = L"<none>", DWORD size = 256) {
  // The size must be at least 1, and n leaves out the final zero, so buffer[n] stays in range.
  // Copying by length keeps the zeros inside lists of names, where a C string would stop at the
  // first.
  std::wstring buffer(size, L'\0');
  const DWORD n = GetPrivateProfileStringW(section, key, defaultValue, buffer.data(), size, file.c_str());
  EXPECT_EQ(buffer[n], L'\0');
  return buffer.substr(0, n);
}

}  // namespace

TEST(IniFiles, ReadingValues) {
  ScratchFolder scratch;
  scratch.write("Keswin.ini",
                "; a comment\r\n"
                "[General]\r\n"
                "  Name = Orvelle  \r\n"
                "quoted=\" padded \"\r\n"
                "empty=\r\n"
                "a=b=c\r\n"
                "\r\n"
                "[ Other ]\r\n"
                "name=second\r\n"
                "[General]\r\n"
                "late=not seen\r\n");
  const std::wstring file = scratch.wfile("Keswin.ini");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    std::wstring value;
  };
  // Blanks around names and values are dropped, but quotes protect those inside them and are
  // removed themselves. A value starts after the first "=", so a=b=c gives b=c. An empty value
  // counts as present and does not fall back to the default.
  const Case cases[] = {
      {L"General", L"Name", L"Orvelle"},
      {L"GENERAL", L"name", L"Orvelle"},  // names are compared without case
      {L"general", L"quoted", L" padded "},
      {L"General", L"empty", L""},
      {L"General", L"a", L"b=c"},
      {L"other", L"NAME", L"second"},
      {L"General", L"late", L"<none>"},   // the first section of a name is the one read
      {L"General", L"missing", L"<none>"},
      {L"Missing", L"Name", L"<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(readValue(file, c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_EQ(readValue(scratch.wfile("KESWIN.INI"), L"General", L"Name"), L"Orvelle") << "file found whatever its case";
  EXPECT_EQ(readValue(scratch.wfile("absent.ini"), L"s", L"k", L"default  "), L"default")
      << "a default loses its trailing blanks";
  EXPECT_EQ(GetPrivateProfileIntW(L"General", L"missing", 42, file.c_str()), 42u);
  EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Name", 42, file.c_str()), 0u) << "a word reads as 0";
}

TEST(IniFiles, LongValuesAreCutToTheBuffer) {
  ScratchFolder scratch;
  const std::string value(2000, 'v');
  scratch.write("long.ini", "[s]\nk=" + value + "\n");
  // Of 2000 characters 1023 are kept, leaving one place in the 1024 for the closing zero.
  EXPECT_EQ(readValue(scratch.wfile("long.ini"), L"s", L"k", L"", 1024), std::wstring(1023, L'v'));
}

TEST(IniFiles, ListsOfSectionsAndKeys) {
  ScratchFolder scratch;
  scratch.write("list.ini", "[one]\na=1\nb=2\n[two]\n");
  const std::wstring file = scratch.wfile("list.ini");
  // A null section lists the section names, and a null key lists the keys of one section. Each
  // name ends in a zero, so "one" and "two" count 8; the extra zero that ends the list is not
  // counted.
  EXPECT_EQ(readValue(file, nullptr, nullptr), std::wstring(L"one\0two\0", 8));
  EXPECT_EQ(readValue(file, L"ONE", nullptr), std::wstring(L"a\0b\0", 4));
  // A list that does not fit still ends in two zeros.
  wchar_t small[4];
  // Four places less two closing zeros leave room for "on", so the result is 2.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, L"", small, 4, file.c_str()), 2u);
  EXPECT_EQ(std::wstring(small, 4), std::wstring(L"on\0\0", 4));
}

TEST(IniFiles, WritingKeepsTheRestOfTheFile) {
  ScratchFolder scratch;
  const std::string path = scratch.write("prefs.ini", "; keep me\n[Audio]\nVolume=3\n\n[Video]\nCodec=h264\n");
  const std::wstring file = scratch.wfile("prefs.ini");
  // The existing key is found whatever its case, and its line is rewritten with the caller's
  // spelling, while the header stays [Audio].
  EXPECT_TRUE(WritePrivateProfileStringW(L"audio", L"VOLUME", L"7", file.c_str()));
  // A new key goes after the last one of its section, before the blank line that separates it from
  // the next.
  EXPECT_TRUE(WritePrivateProfileStringW(L"Audio", L"Device", L"file", file.c_str()));
  // A null value removes the key but leaves its section, here an empty [Video].
  EXPECT_TRUE(WritePrivateProfileStringW(L"Video", L"Codec", nullptr, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"New", L"k", L"v", file.c_str()));
  EXPECT_EQ(fileContents(path), "; keep me\n[Audio]\nVOLUME=7\nDevice=file\n\n[Video]\n[New]\nk=v\n");
  // A null key removes the whole section, header and trailing blank line included. The comment
  // above it stays.
  EXPECT_TRUE(WritePrivateProfileStringW(L"audio", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(fileContents(path), "; keep me\n[Video]\n[New]\nk=v\n");
  // A missing file is created, but a missing folder is not, as the last write shows.
  EXPECT_TRUE(WritePrivateProfileStringW(L"Fresh", L"x", L"1", scratch.wfile("new.ini").c_str()));
  EXPECT_EQ(readValue(scratch.wfile("new.ini"), L"fresh", L"X"), L"1");
  EXPECT_FALSE(WritePrivateProfileStringW(L"s", L"k", L"v", scratch.wfile("no/such/folder.ini").c_str()));
}

TEST(IniFiles, Utf16FilesAreReadAndKept) {
  ScratchFolder scratch;
  // A byte order mark for little-endian UTF-16, then each ASCII character followed by a zero byte.
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("[s]\r\nk=caf")) bytes += std::string{c, '\0'};
  // The explicit length is needed because the text contains zero bytes, which would otherwise end
  // it after the first one.
  bytes += std::string("\xE9\x00\r\x00\n\x00", 6);
  const std::string path = scratch.write("wide.ini", bytes);
  const std::wstring file = scratch.wfile("wide.ini");
  EXPECT_EQ(readValue(file, L"s", L"k"), L"caf\u00E9");
  EXPECT_TRUE(WritePrivateProfileStringW(L"s", L"n", L"\u20AC", file.c_str()));
  const std::string written = fileContents(path);
  // The mark must survive the write, and both the old and the new value must still read back
  // correctly.
  EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(readValue(file, L"s", L"n"), L"\u20AC");
  EXPECT_EQ(readValue(file, L"s", L"k"), L"caf\u00E9");
}
