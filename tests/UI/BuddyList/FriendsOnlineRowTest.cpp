// What a contact row shows of a presence: the picture chosen by state and
// note in both presence modes, the row text and the tooltip.
#include <gtest/gtest.h>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/BuddyList/FriendsOnlineRow.h"
#include "support/CaptureLogger.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQTest {
namespace {

namespace Row = VRQ::UI::FriendsOnlineRow;
using P = VRQ::Net::PresenceStatusInfo;

// Checks, without any window, the functions that turn a presence state and note into a picture
// index, a row text and a tooltip. The last argument of presenceImageIndex chooses between two
// separate numberings, and -1 stands for no picture in both. Only the tooltip test needs set-up,
// as it loads the language file first.
TEST(FriendsOnlineRow, TheSingleColumnPictureFollowsStateAndNote) {
  // In state 2 the note decides: the phone note gives 5, an empty or available one 3, and Busy 2.
  struct Case {
    int state;
    std::wstring note;
    int index;
  } cases[] = {
      {0, L"Available", 0},
      {5, L"", 0},
      {1, P::Note_PendingAuthorization_, 6},
      {1, L"pending authorization", 1},  // exact comparison
      {1, L"Offline", 1},
      {2, L"on the phone", 5},  // ignoring case
      {2, L"", 3},
      {2, L"AVAILABLE", 3},
      {2, L"Busy", 2},
      {3, P::Note_OnThePhone_, 5},
      {3, L"on the phone", 4},  // exact comparison here
      {3, L"", 4},
      {7, L"Away", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.index, Row::presenceImageIndex(c.state, c.note, false)) << c.state << " " << VRQ::toUtf8(c.note);
}

TEST(FriendsOnlineRow, AStateWithoutSingleColumnPictureIsLoggedAndShowsNone) {
  for (int state : {4, 6, 9}) {
    // A fresh capture for each state, so a message logged in an earlier pass cannot satisfy this
    // one.
    ScopedCapture capture;
    EXPECT_EQ(-1, Row::presenceImageIndex(state, L"Available", false));
    EXPECT_TRUE(capture.logger().contains("Invalid presence state " + std::to_string(state))) << state;
  }
}

TEST(FriendsOnlineRow, TheNewPresencePictureFollowsStateAndNote) {
  // In states 1 to 3 a known note picks its own picture. An unknown one in state 2 falls back to
  // 11, while an empty one in state 3 gives none.
  struct Case {
    int state;
    std::wstring note;
    int index;
  } cases[] = {
      {0, L"Busy", 14},          {1, P::Note_Available_, 7}, {2, P::Note_Away_, 8},     {3, P::Note_Busy_, 9},
      {2, P::Note_DND_, 10},     {2, P::Note_OnThePhone_, 12}, {3, P::Note_Inactive_, 13}, {2, L"Lunch", 11},
      {2, L"available", 11},  // exact comparison
      {3, L"", -1},              {4, L"", 16},              {5, L"Away", 16},          {6, L"", 17},
      {7, L"", 15},              {8, L"", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.index, Row::presenceImageIndex(c.state, c.note, true)) << c.state << " " << VRQ::toUtf8(c.note);
}

TEST(FriendsOnlineRow, TextsDoubleEveryAmpersand) {
  EXPECT_EQ(L"Tom && Jerry (Away)", Row::rowText(L"Tom & Jerry", L"Away", false));
  // Each ampersand is doubled by itself, even in an existing pair: the leading two become four.
  // With true the note is left out.
  EXPECT_EQ(L"&&&&R&&D&&", Row::rowText(L"&&R&D&", L"Away", true));
  EXPECT_EQ(L"", Row::doubleAmpersands(L""));
}

TEST(FriendsOnlineRow, TheTooltipNamesTheAddressAndMayTellThePresence) {
  VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
  texts.setResourcesPath(VRQ::fromUtf8(QUENBY_BUDDYLIST_LANG));
  texts.loadResourceFile(false);
  EXPECT_EQ(L"sip:a@x - Busy", Row::tooltipText(L"sip:a@x", L"Busy", 1, true, false));
  EXPECT_EQ(L"sip:a@x", Row::tooltipText(L"sip:a@x", L"Busy", 1, false, false));
  EXPECT_EQ(L"Available on the softphone", Row::tooltipText(L"sip:a@x", L"Busy", 1, true, true));
  EXPECT_EQ(L"Not available on the softphone", Row::tooltipText(L"sip:a@x", L"Busy", 2, false, true));
  EXPECT_EQ(L"Not available on the softphone", Row::tooltipText(L"sip:a@x", L"Busy", 3, false, true));
  // State 0 has no softphone sentence, so the address and note are used despite the last flag.
  EXPECT_EQ(L"sip:a@x - Busy", Row::tooltipText(L"sip:a@x", L"Busy", 0, true, true));
}

}  // namespace
}  // namespace VRQTest
