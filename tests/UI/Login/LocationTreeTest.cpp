/*
 * Checks how the location tree turns a flat list of ids, parent ids and names into a sorted
 * hierarchy, and what it does with lists that form no proper tree. Each test fills a LocationInfo,
 * opens the select-location dialog on it and works on that dialog's tree. The shape is compared as
 * indented text lines, and faults in the data are looked for in the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoginFixture.h"
#include "Skin/ControlIds.h"
#include "UI/Login/LocationTree.h"

namespace VRQTest {
namespace {

using VRQ::Net::Opi::LocationInfo;
using VRQ::UI::LocationTree;
// As a parent id, this puts a location at the top level.
const std::uint32_t kTop = LocationInfo::kNoParent;

// The tree as indented lines "name[image,selected image]", in display order.
void describe(LocationTree& tree, HTREEITEM parent, const std::string& indent, std::vector<std::string>& out) {
  // Depth first: an item is written before its children, which get two more spaces of indent. A
  // leaf one level down reads "  Floor 1[2,2]".
  for (HTREEITEM item = tree.GetChildItem(parent); item != nullptr; item = tree.GetNextSiblingItem(item)) {
    // Starting at -1 makes an item whose pictures cannot be read show up as [-1,-1] in the
    // comparison.
    int image = -1, selected = -1;
    tree.GetItemImage(item, image, selected);
    const std::wstring text = tree.GetItemText(item);
    // The text is narrowed character by character, which holds for the plain ASCII names used
    // here.
    out.push_back(indent + std::string(text.begin(), text.end()) + "[" + std::to_string(image) + "," +
                  std::to_string(selected) + "]");
    describe(tree, item, indent + "  ", out);
  }
}

std::vector<std::string> describe(LocationTree& tree) {
  std::vector<std::string> out;
  describe(tree, TVI_ROOT, "", out);
  return out;
}

struct LocationTreeTest : ::testing::Test {
  LoginFixture fixture;
  LocationTree& open(const LocationInfo& info, std::uint32_t preselected = LocationTree::kNoLocation) {
    // The request is filled before the dialog opens on it. The returned tree is a member of that
    // dialog and must not be used after the dialog is gone.
    fixture.request.locationInfo = info;
    fixture.request.locationId = preselected;
    return fixture.open(VRQ::Skin::ControlId::selectLocationDialogID).locationTree_;
  }
};

TEST_F(LocationTreeTest, TheDemoUsersLocationsHangUnderTheirParentsWithFolderAndDotPictures) {
  LocationTree& tree = open(demoLocations());
  // An item with children has picture 0, or 1 when selected; a leaf has picture 2 for both.
  EXPECT_EQ((std::vector<std::string>{"Head office[0,1]", "  Floor 1[2,2]", "  Floor 2[2,2]", "Home office[2,2]"}),
            describe(tree));
  EXPECT_EQ(LocationTree::kNoLocation, tree.getSelectedLocationId());
  EXPECT_TRUE(fixture.capture.logger().lines().empty()) << fixture.capture.logger().lines().front();
}

TEST_F(LocationTreeTest, ChildrenBeforeTheirParentsAndNamesOutOfIdOrderEndUpSortedUnderTheirParents) {
  LocationInfo info;
  // Zurich and Amsterdam name parent 9 before it is added, and the chain 9, 2, 8, 3 goes four
  // levels deep. Siblings sort by name and not by id: Amsterdam (2) comes before Zurich (1),
  // Americas (10) before Europe (9).
  info.addLocation(1, 9, "Zurich");
  info.addLocation(2, 9, "Amsterdam");
  info.addLocation(3, 8, "Lab");
  info.addLocation(8, 2, "Building B");
  info.addLocation(9, kTop, "Europe");
  info.addLocation(10, kTop, "Americas");
  LocationTree& tree = open(info);
  EXPECT_EQ((std::vector<std::string>{"Americas[2,2]", "Europe[0,1]", "  Amsterdam[0,1]", "    Building B[0,1]",
                                      "      Lab[2,2]", "  Zurich[2,2]"}),
            describe(tree));
  // One item for each location, so none was inserted twice while its parent was still awaited.
  EXPECT_EQ(6u, tree.GetCount());
}

TEST_F(LocationTreeTest, AMissingParentIsReportedAndTheLocationShownAtTheTop) {
  LocationInfo info;
  info.addLocation(1, kTop, "Office");
  // No location has the id 77.
  info.addLocation(2, 77, "Orphan");
  LocationTree& tree = open(info);
  EXPECT_EQ((std::vector<std::string>{"Office[2,2]", "Orphan[2,2]"}), describe(tree));
  EXPECT_TRUE(fixture.capture.logger().contains("nextIt != locationMap_.end()"));
}

// The scenario reader refuses a parent listed after its child, so a cycle
// can only come from a service that sends one: built here by hand.
TEST_F(LocationTreeTest, ACycleOfParentIdsIsRefusedWithAnErrorAndEveryLocationIsStillShownOnce) {
  LocationInfo info = demoLocations();
  // The parents run 20 to 22 to 21 and back to 20. The expected tree cuts the ring at 21, which
  // moves to the top with 22 below it and 20 below that; 23 stays under 21 as an ordinary child.
  info.addLocation(20, 22, "Ring A");
  info.addLocation(21, 20, "Ring B");
  info.addLocation(22, 21, "Ring C");
  info.addLocation(23, 21, "Below the ring");
  // The shortest cycle, a location that is its own parent, also ends up at the top.
  info.addLocation(30, 30, "Own parent");
  LocationTree& tree = open(info);
  EXPECT_EQ((std::vector<std::string>{"Head office[0,1]", "  Floor 1[2,2]", "  Floor 2[2,2]", "Home office[2,2]",
                                      "Own parent[2,2]", "Ring B[0,1]", "  Below the ring[2,2]", "  Ring C[0,1]",
                                      "    Ring A[2,2]"}),
            describe(tree));
  const auto errors = fixture.capture.logger().linesWith("form a cycle");
  // One error for each cycle, not for each location in it. The count is asserted because the next
  // lines index into the list.
  ASSERT_EQ(2u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("location 21 form a cycle through location 20"));
  EXPECT_NE(std::string::npos, errors[1].find("location 30 form a cycle through location 30"));
}

TEST_F(LocationTreeTest, SelectionReadsLeavesOnlyAndAnUnknownIdSelectsNothing) {
  LocationTree& tree = open(demoLocations(), 3);
  EXPECT_TRUE(tree.isLocationSelected());
  EXPECT_EQ(3u, tree.getSelectedLocationId());
  // Location 1 is a folder: its id is still reported, but it does not count as a chosen location.
  tree.selectLocation(1);
  EXPECT_FALSE(tree.isLocationSelected());
  EXPECT_EQ(1u, tree.getSelectedLocationId());
  // An unknown id clears the selection instead of leaving the folder selected.
  tree.selectLocation(55);
  EXPECT_FALSE(tree.isLocationSelected());
  EXPECT_EQ(LocationTree::kNoLocation, tree.getSelectedLocationId());
}

TEST_F(LocationTreeTest, TheTreeCarriesItsThreePicturesAndNoLinesAtTheTop) {
  LocationTree& tree = open(demoLocations());
  // Asserted rather than expected, as the next line goes through the pointer.
  ASSERT_NE(nullptr, tree.GetImageList(TVSIL_NORMAL));
  EXPECT_EQ(3, tree.GetImageList(TVSIL_NORMAL)->GetImageCount());
  EXPECT_EQ(0u, tree.GetStyle() & TVS_LINESATROOT);
}

}  // namespace
}  // namespace VRQTest
