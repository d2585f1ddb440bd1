#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EngineLogFixture.h"
#include "Update/StringTable.h"
#include "Update/TextHelpers.h"
#include "support/ScratchFolder.h"

namespace {

TEST(UpdateText, TrimAndAffixes) {
  const std::string blanks = " \t\r\n\v\f";
  struct Case {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {" \t\r\n\v\fa b\f\v\n\r\t ", "a b"},
      {"x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim(c.text, blanks), c.trimmed) << "[" << c.text << "]";
  EXPECT_EQ(trimLeft("--a--", "-"), "a--");
  EXPECT_EQ(trimRight("--a--", "-"), "--a");

  std::string text = "String:Title";
  EXPECT_TRUE(stripPrefix(text, "String:"));
  EXPECT_EQ(text, "Title");
  text = "whole";
  EXPECT_TRUE(stripPrefix(text, "whole"));
  EXPECT_EQ(text, "");
  text = "ab";
  EXPECT_FALSE(stripPrefix(text, "abc"));
  EXPECT_FALSE(stripPrefix(text, ""));
  EXPECT_EQ(text, "ab");

  EXPECT_TRUE(endsWith("file.jar", ".jar"));
  EXPECT_TRUE(endsWith("file.jar", ""));
  EXPECT_FALSE(endsWith("jar", "file.jar"));
  EXPECT_FALSE(endsWith("file.jar.bak", ".jar"));
}

TEST(UpdateText, SplitKeepsEmptyPieces) {
  struct Case {
    std::wstring text;
    std::vector<std::wstring> pieces;
  } cases[] = {
      {L"", {}},
      {L"abc", {L"abc"}},
      {L"a,b", {L"a", L"b"}},
      {L"a,", {L"a", L""}},
      {L",a", {L"", L"a"}},
      {L"a,,b", {L"a", L"", L"b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text, L","), c.pieces);
  EXPECT_TRUE(split(L"abc", L"").empty());
  EXPECT_EQ(split(L"a::b", L"::"), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(UpdateText, ParseUnsignedTakesTheWholeTextOnly) {
  struct Case {
    std::wstring text;
    int base;
    bool ok;
    unsigned long value;
  } cases[] = {
      {L"", 10, true, 0},         {L"42", 10, true, 42},       {L"42x", 10, false, 42},
      {L"ff", 16, true, 255},     {L"4294967295", 10, true, 4294967295ul},
      {L"4294967296", 10, false, 0},
  };
  for (const Case& c : cases) {
    unsigned long value = 7;
    EXPECT_EQ(parseUnsigned(c.text, c.base, value), c.ok) << std::string(c.text.begin(), c.text.end());
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(UpdateText, ComparisonConversionAndFormatting) {
  EXPECT_EQ(compareNoCase("Manifest.MF", "manifest.mf"), 0);
  EXPECT_LT(compareNoCase("a", "B"), 0);
  EXPECT_EQ(compareNoCase(L"ÉTÉ", L"été"), 0);
  const std::wstring text = L"Grüße, 日本, \U0001F600";
  EXPECT_EQ(fromUtf8(toUtf8(text)), text);
  EXPECT_EQ(fromAnsi(toAnsi(text)), text);
  EXPECT_EQ(toUtf8(L""), "");
  EXPECT_EQ(formatText("%s has %d files", std::wstring(L"Grüße"), 3), "Grüße has 3 files");
  EXPECT_EQ(formatText(L"%hs/%s", std::string("a"), std::wstring(L"b")), L"a/b");
}

using UpdateStrings = UpdateTest::WithEngineLog;

TEST_F(UpdateStrings, DefaultsScriptTextsAndUnknownKeys) {
  ASUScriptEngine::StringTable table;
  table.loadDefaults();
  EXPECT_EQ(table.getString("Title"), L"Corvane Orvelle");
  EXPECT_EQ(table.getString("abortConfirmationText"), L"Do you want to abort the Automatic Software Update?");
  EXPECT_EQ(table.getString("CopyFailure"), L"Failed to copy %s. A rollback will be performed.");
  table.setString("CopyFailure", L"Kopieren von %s fehlgeschlagen.");
  EXPECT_EQ(table.getString("CopyFailure"), L"Kopieren von %s fehlgeschlagen.");
  // Keys differ by case; an unknown one is its own text, silently.
  EXPECT_EQ(table.getString("title"), L"title");
  EXPECT_EQ(log().find("invalid string"), std::string::npos);

  table.setString("LaunchConfirm", L"");
  EXPECT_EQ(table.getString("LaunchConfirm"), L"");
  EXPECT_NE(log().find("String table: invalid string: LaunchConfirm\r\n"), std::string::npos);
  EXPECT_EQ(table.getString(""), L"");
  EXPECT_NE(log().find("String table: invalid string: \r\n"), std::string::npos);
}

TEST(UpdateStringsDefaults, ThirteenInTheirOrder) {
  const char* keys[] = {"Title",          "ApplyConfirm",   "CopyFailure",     "CopyInuseRetry",
                        "CopyReadonlyRetry", "LaunchConfirm", "LaunchFailure",  "updatingLabel",
                        "verifyingLabel", "restoringLabel", "abortButtonLabel", "abortConfirmationText",
                        "restoreFailure"};
  ASSERT_EQ(sizeof keys / sizeof keys[0], sizeof ASUScriptEngine::defaultTexts / sizeof ASUScriptEngine::defaultTexts[0]);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_STREQ(ASUScriptEngine::defaultTexts[i].key, keys[i]);
}

}  // namespace
