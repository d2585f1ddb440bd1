/*
 * These tests load emoticon tables into the EmoticonVector singleton and check the entries, the
 * look-up by id and the picture files that the shipped table names. The singleton is shared, so
 * each test calls populate first, which replaces what an earlier test loaded. Two tests read the
 * shipped table, and the last writes a faulty one to a scratch folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqdata/EmoticonVector.h"

using namespace VRQ::Data;

namespace {

TEST(Emoticons, TheShippedTableHoldsThePopupsTwentyFiveInOrderWithDistinctCodes) {
  EmoticonVector& emoticons = EmoticonVector::instance();
  ASSERT_TRUE(emoticons.populate(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/skins/Quenby/default/emoticons.txt")));
  ASSERT_EQ(25u, emoticons.size());
  // The insert reports false for a code already in the set, which is how a repeat is noticed.
  std::set<std::wstring> codes;
  for (std::size_t i = 0; i < emoticons.size(); ++i) {
    const EmoticonVector::Emoticon emoticon = emoticons.at(i);
    // Positions count from 0 and ids from 1, so at(0) is IMEmoticon1 and at(24) is IMEmoticon25.
    EXPECT_EQ(L"IMEmoticon" + std::to_wstring(i + 1), emoticon.id);
    EXPECT_TRUE(codes.insert(emoticon.text).second) << VRQ::toUtf8(emoticon.text);
    // The conversation window escapes the codes as it escapes the text.
    EXPECT_EQ(std::wstring::npos, emoticon.text.find_first_of(L"<>&\"")) << VRQ::toUtf8(emoticon.text);
  }
  EXPECT_EQ(L"smile.png", emoticons.at(0).picture);
  EXPECT_EQ(L"TOOLTIP_EMOTICONWORRIED", emoticons.at(24).tooltipKey);
  // The look-up returns a pointer, null for an unknown id, so it is asserted before use. Ids are
  // matched with their exact case.
  const EmoticonVector::Emoticon* mad = emoticons.findByStringId(L"IMEmoticon7");
  ASSERT_NE(nullptr, mad);
  EXPECT_EQ(L"mad.png", mad->picture);
  EXPECT_EQ(nullptr, emoticons.findByStringId(L"IMEmoticon26"));
  EXPECT_EQ(nullptr, emoticons.findByStringId(L"imemoticon7"));
}

// Each emoticon's picture is in the theme's img/chatIM folder: a PNG file
// of 19 by 19 pixels with an alpha channel, each picture its own.
TEST(Emoticons, EveryEmoticonOfTheShippedTableHasItsPictureInTheTheme) {
  EmoticonVector& emoticons = EmoticonVector::instance();
  ASSERT_TRUE(emoticons.populate(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/skins/Quenby/default/emoticons.txt")));
  std::set<std::string> contents;
  for (std::size_t i = 0; i < emoticons.size(); ++i) {
    const std::string name = VRQ::toUtf8(emoticons.at(i).picture);
    // Binary mode matters: text mode on Windows would alter the line-end bytes, which the PNG
    // signature itself contains.
    std::ifstream in(QUENBY_RESOURCES_DIR "/skins/Quenby/default/img/chatIM/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so this check keeps the fixed
    // offsets below within the string.
    ASSERT_GT(bytes.size(), 33u) << name;
    EXPECT_EQ(0, bytes.compare(0, 8, "\x89PNG\r\n\x1a\n")) << name;
    // PNG stores integers with the highest byte first. The cast to uint8_t stops bytes from 0x80
    // up being sign-extended where char is signed. Bytes 0, 0, 0, 19 give 19.
    auto number = [&bytes](std::size_t at) {
      return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
             (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    // The chunk type is at byte 12, followed by the width at 16, the height at 20 and the colour
    // type at 25.
    EXPECT_EQ(0, bytes.compare(12, 4, "IHDR")) << name;
    EXPECT_EQ(19u, number(16)) << name;
    EXPECT_EQ(19u, number(20)) << name;
    EXPECT_EQ(6, bytes[25]) << name << ": RGBA";
    EXPECT_TRUE(contents.insert(bytes).second) << name << " is drawn like another";
  }
}

TEST(Emoticons, BadLinesAreSkippedAndAMissingTableEmptiesTheList) {
  VRQTest::ScratchFolder folder;
  // Two lines survive: the first IMEmoticon1 and IMEmoticon5. An empty tooltip is accepted but an
  // empty code is not, and both kinds of line end are read.
  const std::string table = folder.write("emoticons.txt",
                                         "# comment\r\n"
                                         "\n"
                                         "IMEmoticon1\t:-)\tsmile.gif\tTIP\r\n"
                                         "IMEmoticon2\t:-)\tagain.gif\tTIP\n"  // a code twice
                                         "IMEmoticon1\t;-)\tagain.gif\tTIP\n"  // an id twice
                                         "IMEmoticon3\tthree fields only\tTIP\n"
                                         "IMEmoticon4\t\tempty.gif\tTIP\n"
                                         "IMEmoticon5\t(y)\tthumbsUp.gif\t\n");
  EmoticonVector& emoticons = EmoticonVector::instance();
  ASSERT_TRUE(emoticons.populate(VRQ::fromUtf8(table)));
  ASSERT_EQ(2u, emoticons.size());
  // For a repeated id or code the earlier line wins, hence smile.gif and not again.gif.
  EXPECT_EQ(L"smile.gif", emoticons.at(0).picture);
  EXPECT_EQ(L"(y)", emoticons.at(1).text);
  // A position past the end yields an empty emoticon.
  EXPECT_EQ(L"", emoticons.at(2).id);

  // A failed load must also drop the two entries loaded above, not keep them.
  EXPECT_FALSE(emoticons.populate(VRQ::fromUtf8(folder.file("missing.txt"))));
  EXPECT_EQ(0u, emoticons.size());
  EXPECT_EQ(nullptr, emoticons.findByStringId(L"IMEmoticon1"));
}

}  // namespace
