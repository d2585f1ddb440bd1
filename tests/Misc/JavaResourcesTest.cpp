#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Misc/JavaResources.h"

namespace {

typedef std::vector<std::pair<std::string, std::wstring>> Entries;

class RecordingSink : public VRQ::IJavaResourceSink {
 public:
  explicit RecordingSink(std::size_t stopAfter = 1000) : stopAfter_(stopAfter) {}
  bool onKeyValuePair(const std::string& key, const std::wstring& value) override {
    entries.emplace_back(key, value);
    return entries.size() < stopAfter_;
  }
  Entries entries;

 private:
  std::size_t stopAfter_;
};

Entries parse(const std::string& text) {
  std::istringstream in(text);
  RecordingSink sink;
  EXPECT_TRUE(VRQ::parseJavaResources(in, sink));
  return sink.entries;
}

}  // namespace

TEST(JavaResources, LinesAndTheirEntries) {
  struct Case {
    const char* what;
    std::string text;
    Entries entries;
  };
  const Case cases[] = {
      {"plain entry", "KEY=value", {{"KEY", L"value"}}},
      {"blanks around =", "KEY = value ", {{"KEY ", L"value "}}},
      {"tab after = stays", "KEY=\tvalue", {{"KEY", L"\tvalue"}}},
      {"nothing after =", "KEY=", {}},
      {"blanks only after =", "KEY=   ", {}},
      {"value starting with =", "KEY==x", {{"KEY", L"=x"}}},
      {"second = belongs to the value", "A=b=c", {{"A", L"b=c"}}},
      {"comment", "#KEY=value", {}},
      {"blank before # is a key", " #KEY=value", {{" #KEY", L"value"}}},
      {"no =", "just text", {}},
      {"empty key", "=value", {{"", L"value"}}},
      {"colon is no separator", "KEY:value=x", {{"KEY:value", L"x"}}},
      {"last line without line feed", "A=1\nB=2", {{"A", L"1"}, {"B", L"2"}}},
      {"empty lines", "\n\nA=1\n\n", {{"A", L"1"}}},
      {"backslash at the end joins nothing", "A=one\\\nB=two", {{"A", L"one\\"}, {"B", L"two"}}},
      {"carriage return stays in a raw stream", "A=1\r\n", {{"A", L"1\r"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.text), c.entries) << c.what;
}

TEST(JavaResources, EscapesInValues) {
  struct Case {
    std::string value;
    std::wstring text;
  };
  const Case cases[] = {
      {"a\\nb", L"a\nb"},
      {"a\\tb", L"a\tb"},
      {"a\\\\b", L"a\\\\b"},          // a doubled backslash stays doubled
      {"a\\\\nb", L"a\\\nb"},         // ...but the second one still begins "\n"
      {"\\x and \\", L"\\x and \\"},   // no other escape exists
      {"caf\\u00e9", L"caf\u00E9"},
      {"caf\xE9", L"caf\u00E9"},       // the same character as an ISO 8859-1 byte
      {"caf\xC3\xA9", L"caf\u00C3\u00A9"},  // UTF-8 bytes are two characters
      {"\\u20AC5", L"\u20AC5"},
      {"x\\u41", L"xA"},               // cut short by the end of the value
      {"x\\u", std::wstring(L"x\0", 2)},
      {"\\uzzzz!", L"?!"},
      {"\\u-001", L"\uFFFF"},           // read as a number, then cut to 16 bits
      {"\\uD83D\\uDE00", L"\xD83D\xDE00"},  // two 16-bit units, as written
  };
  for (const Case& c : cases) {
    const Entries entries = parse("K=" + c.value);
    ASSERT_EQ(entries.size(), 1u) << c.value;
    EXPECT_EQ(entries[0].second, c.text) << c.value;
  }
}

TEST(JavaResources, SinkStopsTheReading) {
  std::istringstream in("A=1\nB=2\nC=3\n");
  RecordingSink sink(2);
  EXPECT_FALSE(VRQ::parseJavaResources(in, sink));
  EXPECT_EQ(sink.entries.size(), 2u);
}
