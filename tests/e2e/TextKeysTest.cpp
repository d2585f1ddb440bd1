// The scan for raw string-table keys among the texts drawn on the road.
#include <gtest/gtest.h>

#include "Road.h"
#include "support/ScratchFolder.h"

namespace VRQTest {
namespace {

TEST(TextKeys, KeyLikeWordsAndTableKeysWithOtherTextsAreFoundOnce) {
  ScratchFolder folder;
  const std::string table = folder.write("Strings.en.properties",
                                         "# a comment=with an equals sign\n"
                                         "CANCEL=Cancel\n"
                                         "OK=OK\n"
                                         "LOGIN_TITLE=Authorization Required\n");
  const std::string drawn =
      "Authorization Required\n"
      "LOGIN_TITLE\n"
      "  MAINWINDOW_TITLE  \n"
      "CANCEL\n"
      "Cancel\n"
      "OK\n"
      "SIP\n"
      "(Proxy: sip.demo.quenby.test)\n"
      "demo@demo.quenby.test\n"
      "********\n"
      "LOGIN_TITLE\n"
      "\n"
      "Press F1_KEY now\n";
  EXPECT_EQ((std::vector<std::string>{"CANCEL", "LOGIN_TITLE", "MAINWINDOW_TITLE"}), textKeysAmong(drawn, table));
}

}  // namespace
}  // namespace VRQTest
