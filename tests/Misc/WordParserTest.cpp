#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Misc/WordParser.h"

using VRQ::WordParser;

namespace {

typedef std::vector<std::pair<std::wstring, int>> Words;

Words wordsOf(const WordParser& parser) {
  Words out;
  for (const WordParser::TextElement& e : parser) out.emplace_back(e.word, e.position);
  return out;
}

struct ParseCase {
  const wchar_t* text;
  Words expected;
};

}  // namespace

TEST(WordParser, SplitsTextIntoWordsWithPositions) {
  const std::vector<ParseCase> cases = {
      {L"", {}},
      // The last word counts whether or not anything follows it.
      {L"hello", {{L"hello", 0}}},
      {L"hello wrld", {{L"hello", 0}, {L"wrld", 6}}},
      {L"see you tomorow", {{L"see", 0}, {L"you", 4}, {L"tomorow", 8}}},
      {L"hello world.", {{L"hello", 0}, {L"world", 6}}},
      {L"hello world ", {{L"hello", 0}, {L"world", 6}}},
      {L"  one,,  two!?  ", {{L"one", 2}, {L"two", 9}}},
      {L" .,;!? \t\n", {}},
      {L"mail john.doe@example.com now", {{L"mail", 0}, {L"john", 5}, {L"doe@example.com", 10}, {L"now", 26}}},
      {L"john@example.co.uk ", {{L"john@example.co.uk", 0}}},
      {L"john@example.com", {{L"john@example.com", 0}}},
      {L"write to john@example.co", {{L"write", 0}, {L"to", 6}, {L"john@example.co", 9}}},
      {L"john@example.com.", {{L"john@example.com", 0}}},
      {L"john@.com ", {{L"john@", 0}, {L"com", 6}}},
      {L"@home.net ", {{L"@home", 0}, {L"net", 6}}},
      {L"john@example. com ", {{L"john@example", 0}, {L"com", 14}}},
      {L"it's well-known ", {{L"it", 0}, {L"s", 3}, {L"well", 5}, {L"known", 10}}},
      {L"caf\u00e9 na\u00efve ", {{L"caf\u00e9", 0}, {L"na\u00efve", 5}}},
      {L"call 555 1234 ", {{L"call", 0}, {L"555", 5}, {L"1234", 9}}},
  };
  for (const ParseCase& c : cases) {
    WordParser parser(c.text);
    EXPECT_EQ(wordsOf(parser), c.expected) << "text: \"" << std::string(c.text, c.text + wcslen(c.text)) << '"';
    EXPECT_EQ(parser.empty(), c.expected.empty());
  }
}

TEST(WordParser, NearestWordPicksTheWordAtOrBeforeThePosition) {
  const WordParser parser(L"  alpha  beta gamma ");  // alpha@2 beta@9 gamma@14
  struct Case {
    int pos;
    int start;
    int length;
  };
  const std::vector<Case> cases = {
      {-5, 2, 5}, {0, 2, 5}, {2, 2, 5}, {4, 2, 5}, {7, 2, 5},  {8, 2, 5},
      {9, 9, 4},  {12, 9, 4}, {13, 9, 4}, {14, 14, 5}, {19, 14, 5}, {20, 14, 5}, {500, 14, 5},
  };
  for (const Case& c : cases) {
    int start = -1;
    int length = -1;
    ASSERT_TRUE(parser.nearestWord(c.pos, start, length)) << c.pos;
    EXPECT_EQ(start, c.start) << "pos " << c.pos;
    EXPECT_EQ(length, c.length) << "pos " << c.pos;
  }
}

TEST(WordParser, NearestWordWithoutWordsLeavesTheOutputsAlone) {
  for (const wchar_t* text : {L"", L"   ", L" .,;"}) {
    WordParser parser(text);
    int start = 42;
    int length = 43;
    EXPECT_FALSE(parser.nearestWord(0, start, length));
    EXPECT_EQ(start, 42);
    EXPECT_EQ(length, 43);
  }
}

// The word still being typed is the one under a pointer past the text.
TEST(WordParser, NearestWordFindsTheWordBeingTyped) {
  const WordParser parser(L"see you tomorow");
  int start = -1;
  int length = -1;
  for (int pos : {8, 12, 15, 40}) {
    ASSERT_TRUE(parser.nearestWord(pos, start, length)) << pos;
    EXPECT_EQ(start, 8) << pos;
    EXPECT_EQ(length, 7) << pos;
  }
  ASSERT_TRUE(WordParser(L"lonely").nearestWord(3, start, length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 6);
}

TEST(WordParser, EqualityLooksAtWordsAndPlacesOnly) {
  EXPECT_TRUE(WordParser(L"one two, three.") == WordParser(L"one two; three!"));
  EXPECT_FALSE(WordParser(L"one two ") == WordParser(L"one  two "));
  EXPECT_FALSE(WordParser(L"one two ") == WordParser(L"one twa "));
  EXPECT_FALSE(WordParser(L"one two ") == WordParser(L"one "));

  WordParser checked(L"speling mistake ");
  for (WordParser::TextElement& e : checked) e.valid = e.word == L"mistake";
  EXPECT_TRUE(checked == WordParser(L"speling mistake "));
}

TEST(WordParser, CopyClearAndAssign) {
  WordParser parser(L"first second ");
  WordParser copy;
  copy = parser;
  EXPECT_TRUE(copy == parser);
  int start = 0;
  int length = 0;
  EXPECT_TRUE(copy.nearestWord(8, start, length));
  EXPECT_EQ(start, 6);

  parser.clear();
  EXPECT_TRUE(parser.empty());
  EXPECT_FALSE(parser.nearestWord(0, start, length));
  EXPECT_FALSE(copy.empty());
}
