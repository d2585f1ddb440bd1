#include "Controls/PropertyTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VRQ::UI::PropertyTable;

struct Target {
  std::wstring heard;
};

template <int N>
void hear(Target& t, const std::wstring& name, const std::wstring& value) {
  t.heard = std::to_wstring(N) + L":" + name + L"=" + value;
}

// Names of one length, prefixes of each other, one past the short-name
// index and the empty name: each finds its own handler or none.
TEST(PropertyTableTest, EachNameFindsItsOwnHandlerAndOthersNone) {
  const std::wstring longName = L"aPropertyNameLongerThanThirtyOneCharacters";
  static const PropertyTable<Target> table{
      {L"size", &hear<1>},       {L"text", &hear<2>},      {L"textsize", &hear<3>},
      {L"textfont", &hear<4>},   {L"size", &hear<5>},      {L"aPropertyNameLongerThanThirtyOneCharacters", &hear<6>},
      {L"t", &hear<7>},
  };
  struct Case {
    std::wstring name;
    const wchar_t* heard;  // null: refused
  } cases[] = {
      {L"size", L"1:size=v"},  // of two equal names the first serves
      {L"text", L"2:text=v"},       {L"textsize", L"3:textsize=v"}, {L"textfont", L"4:textfont=v"},
      {longName, L"6:aPropertyNameLongerThanThirtyOneCharacters=v"},
      {L"t", L"7:t=v"},             {L"", nullptr},                 {L"tex", nullptr},
      {L"Text", nullptr},           {L"texts", nullptr},            {longName + L"s", nullptr},
      // Of one length, apart only inside, or only at the first or last character.
      {L"textsire", nullptr},       {L"uextsize", nullptr},         {L"textsizf", nullptr},
      {L"T", nullptr},
  };
  for (const Case& c : cases) {
    Target target;
    const bool found = table.dispatch(target, c.name, L"v");
    EXPECT_EQ(found, c.heard != nullptr) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(target.heard, c.heard ? c.heard : L"") << std::string(c.name.begin(), c.name.end());
  }
}

// A getter's table fills the value its caller hands in; a name it does not
// hold leaves that value as it was.
TEST(PropertyTableTest, AGettersTableFillsTheCallersValue) {
  static const PropertyTable<Target, std::wstring&> table{
      {L"heard", [](Target& t, const std::wstring&, std::wstring& value) { value = t.heard; }},
  };
  Target target{L"seen"};
  std::wstring value = L"before";
  EXPECT_TRUE(table.dispatch(target, L"heard", value));
  EXPECT_EQ(L"seen", value);
  value = L"before";
  EXPECT_FALSE(table.dispatch(target, L"unheard", value));
  EXPECT_EQ(L"before", value);
}

}  // namespace
