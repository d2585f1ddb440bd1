#include <gtest/gtest.h>
#include <kernel/cmdline.h>

#include <string>
#include <vector>

typedef std::vector<std::wstring> Args;

TEST(CommandLine, SplitsByTheArgumentRules) {
  struct Case {
    const wchar_t* line;
    Args expected;
  };
  const std::vector<Case> cases = {
      {L"", {}},
      {L"   ", {}},
      {L"prog", {L"prog"}},
      {L"prog a b\tc", {L"prog", L"a", L"b", L"c"}},
      {L"\"C:\\Program Files\\x.exe\" one", {L"C:\\Program Files\\x.exe", L"one"}},
      {L"prog \"a b\" c", {L"prog", L"a b", L"c"}},
      {L"prog a\\\\b", {L"prog", L"a\\\\b"}},
      {L"prog a\\\"b", {L"prog", L"a\"b"}},
      {L"prog a\\\\\"b c\"", {L"prog", L"a\\b c"}},
      {L"prog \"\"", {L"prog", L""}},
      {L"prog \"a\"\"b\"", {L"prog", L"a\"b"}},
      {L"prog x\"y z\"w", {L"prog", L"xy zw"}},
      // The program part knows no escapes.
      {L"\"C:\\dir\\\" arg", {L"C:\\dir\\", L"arg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(win::splitCommandLine(c.line), c.expected) << std::wstring(c.line).size();
}

TEST(CommandLine, JoinQuotesOnlyWhatNeedsItAndSplitGivesTheVectorBack) {
  struct Case {
    Args args;
    const wchar_t* line;
  };
  const std::vector<Case> cases = {
      {{L"prog"}, L"prog"},
      {{L"prog", L"plain", L"-x"}, L"prog plain -x"},
      {{L"/opt/my prog/run", L"two words"}, L"\"/opt/my prog/run\" \"two words\""},
      {{L"prog", L"\t"}, L"prog \"\t\""},
      {{L"prog", L""}, L"prog \"\""},
      {{L"prog", L"say \"hi\""}, L"prog \"say \\\"hi\\\"\""},
      {{L"prog", L"C:\\dir\\"}, L"prog C:\\dir\\"},
      {{L"prog", L"C:\\my dir\\"}, L"prog \"C:\\my dir\\\\\""},
      {{L"prog", L"a\\\"b"}, L"prog \"a\\\\\\\"b\""},
      // Quotes in an argument cannot add arguments.
      {{L"prog", L"x\" \"--evil"}, L"prog \"x\\\" \\\"--evil\""},
      {{L"prog", L"\" & del *"}, L"prog \"\\\" & del *\""},
  };
  for (const Case& c : cases) {
    const std::wstring line = win::joinCommandLine(c.args);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(win::splitCommandLine(line), c.args);
  }
}

TEST(CommandLine, ProgramNameCannotCarryQuotes) {
  EXPECT_EQ(win::splitCommandLine(win::joinCommandLine({L"pr\"og name", L"a"})), (Args{L"prog name", L"a"}));
}

TEST(CommandLine, ParametersAfterTheProgram) {
  EXPECT_EQ(win::splitArguments(L"  \"http://host/a b\"  -new "), (Args{L"http://host/a b", L"-new"}));
  EXPECT_TRUE(win::splitArguments(L"").empty());
}
