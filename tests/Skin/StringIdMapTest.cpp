/*
 * Checks the two-way map between control names and numeric ids, both through the shared instance
 * filled from the built-in table and through a small map built from rows given here. Names are
 * folded to lower case on the way in and on look-up, so a name found by id comes back in lower
 * case. The table itself is checked for its counts and range, because the look-ups rest on names
 * being unique.
 */
#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

#include "Skin/SkinIdTables.h"
#include "Skin/StringIdMap.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::ControlIdRow;
using VRQ::Skin::StringIdMap;
using VRQTest::ScopedCapture;

namespace {

std::wstring lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  return s;
}

}  // namespace

TEST(StringIdMap, NamesFindTheirIdsInAnyCase) {
  const struct {
    const wchar_t* name;
    int id;
  } cases[] = {
      {L"dialPadButton0", 5034},
      {L"DIALPADBUTTON0", 5034},
      {L"dialpadbutton0", 5034},
      {L"configWizardCancelButton", 6138},
      {L"audioWizardCancelButton", 6138},
      {L"mainWindowID", 5326},
      {L"callViewInCallSubView", 5201},
      {L"userPrefsPage", 5427},
      {L"advancedUserWindowID", 5001},
      {L"presenceAuthorizationForListsActiveTab_AddToFavoritesCheckBox", 6492},
  };
  StringIdMap& map = StringIdMap::instance();
  for (const auto& c : cases) EXPECT_EQ(map.getIdFromString(c.name), c.id);
}

// Two names share id 6138. Both find it, but the id can give back one name, and that is the one
// whose row comes first.
TEST(StringIdMap, IdsGiveTheLowerCaseNameAndTheSharedIdItsFirstName) {
  const struct {
    int id;
    const wchar_t* name;
  } cases[] = {
      {5034, L"dialpadbutton0"},
      {5326, L"mainwindowid"},
      {6138, L"configwizardcancelbutton"},
      {5001, L"advanceduserwindowid"},
      {6492, L"presenceauthorizationforlistsactivetab_addtofavoritescheckbox"},
  };
  StringIdMap& map = StringIdMap::instance();
  for (const auto& c : cases) EXPECT_EQ(map.getStringFromId(c.id), c.name) << c.id;
}

// A failed look-up returns an empty string or -1 and logs exactly one line, which holds the name
// after folding: NoSuchButton is logged as nosuchbutton. 5002 lies inside the range of the table
// but is a gap in it, so being in range does not make an id known.
TEST(StringIdMap, UnknownIdsAndNamesAreLoggedOnce) {
  ScopedCapture capture("ADVUSERLOG");
  StringIdMap& map = StringIdMap::instance();
  const struct {
    int id;
    const char* line;
  } ids[] = {{5002, "StringIdMap::getStringFromId: Cannot find a string pair for ViewID: 5002"},
             {0, "StringIdMap::getStringFromId: Cannot find a string pair for ViewID: 0"},
             {-1, "StringIdMap::getStringFromId: Cannot find a string pair for ViewID: -1"}};
  for (const auto& c : ids) {
    capture.logger().clear();
    EXPECT_EQ(map.getStringFromId(c.id), L"");
    ASSERT_EQ(capture.logger().lines().size(), 1u);
    EXPECT_NE(capture.logger().lines()[0].find(c.line), std::string::npos) << capture.logger().lines()[0];
  }
  const struct {
    const wchar_t* name;
    const char* line;
  } names[] = {{L"", "StringIDMap : Could not retrieve the component ID  from the map."},
               {L"NoSuchButton", "StringIDMap : Could not retrieve the component ID nosuchbutton from the map."}};
  for (const auto& c : names) {
    capture.logger().clear();
    EXPECT_EQ(map.getIdFromString(c.name), -1);
    ASSERT_EQ(capture.logger().lines().size(), 1u);
    EXPECT_NE(capture.logger().lines()[0].find(c.line), std::string::npos) << capture.logger().lines()[0];
  }
}

TEST(StringIdMap, TableHoldsEveryNameOnceAndEveryIdInRange) {
  ASSERT_EQ(VRQ::Skin::controlIdRowCount, 1323u);
  std::set<std::wstring> names;
  std::set<int> ids;
  for (std::size_t i = 0; i < VRQ::Skin::controlIdRowCount; ++i) {
    names.insert(lower(VRQ::Skin::controlIdRows[i].name));
    ids.insert(VRQ::Skin::controlIdRows[i].id);
  }
  EXPECT_EQ(names.size(), 1323u);
  EXPECT_EQ(ids.size(), 1322u);
  EXPECT_EQ(*ids.begin(), 5001);
  EXPECT_EQ(*ids.rbegin(), 6492);
  // The range spans 6492 - 5001 + 1 = 1492 numbers and 1322 are in use, which leaves 170 gaps.
  // Adding a row changes these figures and the counts above.
  EXPECT_EQ(6492 - 5001 + 1 - static_cast<int>(ids.size()), 170);

  // Every row answers both ways, the shared id with its first name.
  StringIdMap& map = StringIdMap::instance();
  for (std::size_t i = 0; i < VRQ::Skin::controlIdRowCount; ++i) {
    const ControlIdRow& row = VRQ::Skin::controlIdRows[i];
    EXPECT_EQ(map.getIdFromString(row.name), row.id) << row.id;
    // This row holds the second name of the shared id, so its id answers with
    // configwizardcancelbutton instead.
    if (std::wstring(row.name) != L"audioWizardCancelButton") {
      EXPECT_EQ(map.getStringFromId(row.id), lower(row.name)) << row.id;
    }
  }
}

// The two directions are filled independently. OKBUTTON folds to a name already present, so
// okbutton keeps 10, yet id 11 is still entered and gives okbutton. For the shared id 12 both
// names are entered, while the id keeps applybutton.
TEST(StringIdMap, InsertionKeepsTheFirstOfTwoEqualNamesOrIds) {
  ScopedCapture capture("ERROR");
  const ControlIdRow rows[] = {{L"okButton", 10}, {L"OKBUTTON", 11}, {L"applyButton", 12}, {L"saveButton", 12}};
  StringIdMap map(rows, 4);
  EXPECT_EQ(map.getIdFromString(L"okbutton"), 10);
  EXPECT_EQ(map.getStringFromId(11), L"okbutton");
  EXPECT_EQ(map.getIdFromString(L"saveButton"), 12);
  EXPECT_EQ(map.getStringFromId(12), L"applybutton");
  // Only the repeated name is a fault of the table; a shared id is not.
  const auto reports = capture.logger().linesWith("Assertion failed: \"");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Assertion failed: \"ret_si_map.second == true"), std::string::npos) << reports[0];
}
