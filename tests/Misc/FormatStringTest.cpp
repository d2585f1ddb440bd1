#include <gtest/gtest.h>

#include <string>

#include "Misc/FormatString.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

TEST(FormatString, PrintfFormats) {
  const std::wstring name = L"Ann";
  EXPECT_EQ(VRQ::formatString(L"%s has %d new messages", name, 3), L"Ann has 3 new messages");
  EXPECT_EQ(VRQ::formatString(L"%s%%", std::to_wstring(50)), L"50%");
  EXPECT_EQ(VRQ::formatString(L"%05.1f|%-3s|%c", 2.25, L"x", L'y'), L"002.2|x  |y");
  EXPECT_EQ(VRQ::formatString(std::string("%s=%u"), "caf\xC3\xA9", 7u), "caf\xC3\xA9=7");
  // The text of a skinning error, with its numbers already written as text.
  EXPECT_EQ(VRQ::formatString(L"Filename: %s    Line: %s    Column: %s", L"main.xml", L"12", L"4"),
            L"Filename: main.xml    Line: 12    Column: 4");
}

TEST(FormatString, MessageInserts) {
  EXPECT_EQ(VRQ::formatMessageString(L"%2 called %1", L"Bob", L"Ann"), L"Ann called Bob");
  EXPECT_EQ(VRQ::formatMessageString(L"%1!d! of %2!d!", 3, 10), L"3 of 10");
  EXPECT_EQ(VRQ::formatMessageString(L"%1 and %1 again", std::wstring(L"echo")), L"echo and echo again");
  EXPECT_EQ(VRQ::formatMessageString(L"line%nnext"), L"line\r\nnext");
}

TEST(FormatString, TableTextsThatDoNotFitTheirArgumentsAreHarmless) {
  ScopedCapture capture("ERROR");
  struct Case {
    std::wstring actual;
    std::wstring expected;
  };
  const Case cases[] = {
      // A translation that swapped the conversions: each argument prints as it is.
      {VRQ::formatString(L"%d has %s new", L"Ann", 3), L"Ann has 3 new"},
      // A translation with more conversions than the code passes.
      {VRQ::formatString(L"%s called %s at %s", L"Ann", L"Bob"), L"Ann called Bob at %s"},
      {VRQ::formatString(L"wrote %n bytes"), L"wrote %n bytes"},
      {VRQ::formatMessageString(L"%1 called %3", L"Ann", L"Bob"), L"Ann called %3"},
      {VRQ::formatMessageString(L"%1!s! items", 5), L"5 items"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  const auto lines = capture.logger().linesWith("Format does not match its arguments: ");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("%d has %s new"), std::string::npos) << lines[0];
}
