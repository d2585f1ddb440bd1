/*
 * Checks the lookup from a view id to the name of its skin description, first through the shared
 * instance with the built-in table, then through a map made from three rows in the test. The
 * built-in table is also walked row by row, so a change to its rows means new totals here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Skin/SkinFilenamesMap.h"
#include "Skin/SkinIdTables.h"
#include "Skin/StringIdMap.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::SkinFileRow;
using VRQ::Skin::SkinFilenamesMap;
using VRQTest::ScopedCapture;

TEST(SkinFilenamesMap, ViewIdsGiveTheirFilesAsWritten) {
  const struct {
    int id;
    const wchar_t* file;
  } cases[] = {
      {5803, L"makeCall.xml"},     {5804, L"makeCall.xml"},      {5811, L"cstaMakeCall.xml"},
      {5812, L"cstaMakeCall.xml"}, {5326, L"main.xml"},          {6457, L"templateview.xml"},
      {5983, L"ContactCard.xml"},  {6398, L"ModeSelection.xml"}, {6185, L"LDAPMapConfig.xml"},
      {5001, L"advancedUser.xml"}, {6472, L"presenceAuthorizationForListsActiveTab.xml"},
  };
  SkinFilenamesMap& map = SkinFilenamesMap::instance();
  for (const auto& c : cases) EXPECT_EQ(map.getFilenameFromId(c.id), c.file) << c.id;
}

TEST(SkinFilenamesMap, UnknownIdsGiveNothingAndLogNothing) {
  // Opened ahead of the lookups, because an empty capture is the proof that a miss stays silent.
  ScopedCapture capture("ERROR ADVUSERLOG");
  SkinFilenamesMap& map = SkinFilenamesMap::instance();
  for (int id : {5002, -1, 0, 50000}) EXPECT_EQ(map.getFilenameFromId(id), L"") << id;
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(SkinFilenamesMap, TableRowsAndTheirNamesInTheControlIdMap) {
  ASSERT_EQ(VRQ::Skin::skinFileRowCount, 145u);
  std::set<int> ids;
  std::set<std::wstring> files;
  int named = 0;
  for (std::size_t i = 0; i < VRQ::Skin::skinFileRowCount; ++i) {
    const SkinFileRow& row = VRQ::Skin::skinFileRows[i];
    ids.insert(row.viewId);
    files.insert(row.filename);
    if (!VRQ::Skin::StringIdMap::instance().getStringFromId(row.viewId).empty()) ++named;
  }
  // 145 distinct ids for 145 rows means that no view id repeats. The 143 file names leave two rows
  // over, which fits the two pairs above that share makeCall.xml and cstaMakeCall.xml. With 127
  // rows named, 18 have no string in the control id map.
  EXPECT_EQ(ids.size(), 145u);
  EXPECT_EQ(files.size(), 143u);
  EXPECT_EQ(*ids.begin(), 5001);
  EXPECT_EQ(*ids.rbegin(), 6472);
  EXPECT_EQ(named, 127);
}

TEST(SkinFilenamesMap, ARepeatedIdKeepsTheFirstFile) {
  ScopedCapture capture("ERROR");
  // The second row for id 1 is refused with one report, and loading goes on, so id 2 is still
  // found.
  const SkinFileRow rows[] = {{1, L"first.xml"}, {1, L"second.xml"}, {2, L"other.xml"}};
  SkinFilenamesMap map(rows, 3);
  EXPECT_EQ(map.getFilenameFromId(1), L"first.xml");
  EXPECT_EQ(map.getFilenameFromId(2), L"other.xml");
  const auto reports = capture.logger().linesWith("Assertion failed: \"");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Assertion failed: \"ret.second == true"), std::string::npos) << reports[0];
}
