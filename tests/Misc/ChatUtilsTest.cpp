#include "Misc/ChatUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

// Puts a UTF-8 global locale in force so that letters outside ASCII are
// letters, and the previous global locale back afterwards. Putting back a
// named C++ locale also resets the C library's, which the program start set
// to UTF-8 for the traces' wide text, so that one is put back as well.
class ChatUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousC_ = std::setlocale(LC_ALL, nullptr);
    previous_ = std::locale::global(std::locale("C.UTF-8"));
  }
  void TearDown() override {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }
  std::locale previous_;
  std::string previousC_;
};

struct NameCase {
  std::wstring name;
  VRQ::ChatNameValidationResult expected;
};

TEST_F(ChatUtilsTest, RoomNamesAreCheckedInOrder) {
  const NameCase cases[] = {
      {L"", 1},
      {L"a b", 0},  // the blank wins over the length
      {L"room name", 0},
      {L" abc", 0},
      {L"a", 5},
      {L"1", 3},  // the first letter wins over the length
      {L"1abc", 3},
      {L".abc", 3},
      {std::wstring(21, L'a'), 4},
      {std::wstring(20, L'a'), 15},
      {L"abc", 15},
      {L"ab", 5},
      {L"abc._%=+-", 15},
      {L"ab#c", 2},
      {L"a\tb", 2},  // only U+0020 counts as a blank
      {L"Room1", 15},
      {L"r00m", 15},
      {L"caf\u00e9", 15},  // a letter of the locale outside ASCII
      {L"ab#" + std::wstring(30, L'c'), 2},  // characters before length
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(VRQ::validateChatroomName(c.name), c.expected) << std::string(c.name.begin(), c.name.end());
  }
}

struct PasswordCase {
  std::wstring password;
  std::wstring confirmation;
  VRQ::ChatNameValidationResult expected;
};

TEST_F(ChatUtilsTest, PasswordsAreCheckedInOrder) {
  const PasswordCase cases[] = {
      {L"", L"", 8},
      {L"a b", L"a b", 12},  // too short wins over the blank
      {L"ab cd", L"ab cd", 7},
      {L"1abcd", L"1abcd", 10},
      {L"ab_cd", L"ab_cd", 9},
      {L"ab.cd", L"ab.cd", 15},
      {std::wstring(21, L'#'), std::wstring(21, L'#'), 11},  // whatever it holds
      {std::wstring(20, L'a'), std::wstring(20, L'a'), 15},
      {L"abcd", L"abcd", 15},
      {L"abcd", L"ABCD", 13},  // confirmation compared with case
      {L"abcd", L"", 13},
      {L"p\u00e4ss", L"p\u00e4ss", 15},
  };
  for (const PasswordCase& c : cases) {
    EXPECT_EQ(VRQ::validateChatroomPassword(c.password, c.confirmation), c.expected)
        << std::string(c.password.begin(), c.password.end());
  }
}

struct ConvertCase {
  std::wstring input;
  bool result;
  std::wstring output;
};

TEST_F(ChatUtilsTest, ConverterKeepsAsciiLettersDigitsAndDots) {
  const ConvertCase cases[] = {
      {L"My Room!", true, L"MyRoom"},
      {L"123abc", true, L"abc"},
      {L"..a.b", true, L"a.b"},
      {L"!!!", false, L""},
      {L"12", false, L""},
      {L"", false, L""},
      {std::wstring(25, L'x'), true, std::wstring(20, L'x')},
      {L"caf\u00e9Room", true, L"cafRoom"},  // not ASCII: removed
      {L"ab", true, L"ab"},                 // the minimum is not enforced
      {L"a!!!!!!!!!!!!!!!!!!!!!!!!b", true, L"ab"},  // filtering before the cut
      {L"jane.doeRoom07", true, L"jane.doeRoom07"},
  };
  for (const ConvertCase& c : cases) {
    std::wstring name = c.input;
    EXPECT_EQ(VRQ::convertToValidChatroomName(name), c.result) << std::string(c.input.begin(), c.input.end());
    EXPECT_EQ(name, c.output);
  }
}

TEST_F(ChatUtilsTest, ConvertedShortNameIsThenRefusedAsTooShort) {
  std::wstring name = L"!a1";
  ASSERT_TRUE(VRQ::convertToValidChatroomName(name));
  EXPECT_EQ(name, L"a1");
  EXPECT_EQ(VRQ::validateChatroomName(name), 5u);
}

}  // namespace
