#include <afxwin.h>
#include <gtest/gtest.h>

#include "TreeRowFixture.h"
#include "Controls/FOListItem.h"
#include "Controls/TreeRowLook.h"

namespace VRQTest {
namespace {

using VRQ::UI::FOListItem;
using VRQ::UI::SkinXtdTreeItem;

const int kFocusedSelection = SkinXtdTreeItem::PAINT_SELECTED | SkinXtdTreeItem::PAINT_TREE_FOCUSED;
const COLORREF kItemText = RGB(250, 250, 250);
const COLORREF kItemHighlight = RGB(220, 140, 160);

class FOListItemTest : public TreeRowTest {
 protected:
  void defineRow(std::vector<std::pair<std::wstring, std::wstring>> more = {}) {
    more.insert(more.begin(), {{L"itemheight", L"20"},
                               {L"presencerect", L"0,0,16,-1"},
                               {L"highlightcolor", L"220,140,160"},
                               {L"unfocushighlightcolor", L"90,90,90"}});
    defineSet(L"folistitemproperties", more);
  }
};

TEST_F(FOListItemTest, WithoutASkinTheRowIsAsHighAsTheSystemFont) {
  FOListItem& row = make<FOListItem>();
  EXPECT_EQ(VRQ::UI::systemLogFont().lfHeight, row.getItemHeight());
  EXPECT_EQ(16, row.getItemHeight());
  EXPECT_TRUE(said("Friends Online").empty()) << "a skin without the set is no error of the row";
}

TEST_F(FOListItemTest, OneTextIsHighlightedFourPixelsWiderThanTheName) {
  defineRow();
  FOListItem& row = make<FOListItem>();
  insert(row);
  row.setText(L"Ann");
  paint(row, kFocusedSelection);
  // The text area starts at x 20; three characters of 5 pixels, plus 4.
  EXPECT_EQ(kItemHighlight, pixel(20, 10));
  EXPECT_EQ(halfWay(kBackground, kItemHighlight), pixel(21, 1));
  EXPECT_EQ(kItemHighlight, pixel(38, 10));
  EXPECT_EQ(kBackground, pixel(39, 10));
  EXPECT_EQ("..oooo.oooo.oooo...", scan(10, 20, 38, kItemText)) << "the name 2 pixels in";

  paint(row, SkinXtdTreeItem::PAINT_SELECTED);
  EXPECT_EQ(RGB(90, 90, 90), pixel(21, 1)) << "an unfocused tree shows the plain colour";
  EXPECT_EQ(RGB(90, 90, 90), pixel(20, 10));

  row.setText(std::wstring(60, L'W'));
  paint(row);
  // The area ends 31 pixels before the right edge; the text 2 pixels before that.
  EXPECT_NE(std::string::npos, scan(10, 150, 167, kItemText).find('o'));
  EXPECT_EQ("......", scan(10, 168, 173, kItemText)) << "cut at the area's right edge";
}

TEST_F(FOListItemTest, TwoColumnsSplitTheTextArea) {
  defineRow({{L"textrect", L"0,0,200,-1"}, {L"firstcolumnwidthinpercent", L"30"}});
  FOListItem& row = make<FOListItem>();
  insert(row);
  row.setFirstColumnText(std::wstring(30, L'A'));
  row.setSecondColumnText(L"Busy");
  row.setText(L"not drawn");
  row.setDrawColumns(true);
  paint(row);
  // First column (0, 59) less 2 at the left; second from 61.
  EXPECT_EQ(kBackground, pixel(1, 10));
  EXPECT_EQ(kItemText, pixel(2, 10));
  EXPECT_NE(kItemText, pixel(59, 10));
  EXPECT_EQ("oooo.oooo.oooo.oooo", scan(10, 61, 79, kItemText));
  paint(row, kFocusedSelection);
  EXPECT_EQ(kItemHighlight, pixel(199, 10)) << "the band covers the whole text area";
  EXPECT_EQ(30, row.getFirstColumnWidthPercent());
}

TEST(TreeRowColumns, APercentOutsideOneTo99SplitsInTheMiddle) {
  struct Case {
    int percent, kept, firstRight, secondLeft;
  } cases[] = {{30, 30, 59, 61}, {0, 50, 99, 101}, {100, 50, 99, 101}, {99, 99, 197, 199}, {1, 1, 1, 3}};
  for (const Case& c : cases) {
    int percent = c.percent;
    RECT first, second;
    VRQ::UI::splitColumns(RECT{0, 0, 200, 20}, percent, first, second);
    EXPECT_EQ(c.kept, percent);
    EXPECT_EQ(c.firstRight, first.right) << c.percent;
    EXPECT_EQ(c.secondLeft, second.left) << c.percent;
    EXPECT_EQ(200, second.right);
  }
}

TEST_F(FOListItemTest, ThePresencePictureFollowsTheIndex) {
  defineRow({{L"presenceimages", pictures("p", 18)}});
  FOListItem& row = make<FOListItem>();
  insert(row);
  struct Case {
    int index;
    COLORREF seen;
  } cases[] = {
      {0, pictureColour(0)}, {5, pictureColour(5)}, {17, pictureColour(17)}, {18, kBackground}, {-1, kBackground}};
  for (const Case& c : cases) {
    EXPECT_TRUE(repaints([&] { row.setPresenceState(c.index); }));
    paint(row);
    EXPECT_EQ(c.seen, pixel(8, 10)) << c.index;
  }
  EXPECT_TRUE(repaints([&] { row.setPresenceState(-1); })) << "the same index still repaints";
}

TEST_F(FOListItemTest, SettersTellTheTreeOnlyOfVisibleChanges) {
  FOListItem& row = make<FOListItem>();
  insert(row);
  EXPECT_FALSE(repaints([&] { row.setUserPicture(L"ann.png"); }));
  EXPECT_FALSE(repaints([&] { row.clearUserPicture(); }));
  EXPECT_FALSE(repaints([&] { row.setDrawColumns(false); })) << "unchanged";
  EXPECT_TRUE(repaints([&] { row.setDrawColumns(true); }));
  EXPECT_TRUE(repaints([&] { row.setFirstColumnText(L""); }));
  EXPECT_TRUE(repaints([&] { row.setSecondColumnText(L""); }));
}

// Rows made under one look share it, and a row keeps its own through a
// change of the skin until it is reset: rows made before, after and again
// under the first look each show the height and split of theirs.
TEST_F(FOListItemTest, EachRowShowsTheLookItWasMadeOrResetWith) {
  defineRow({{L"firstcolumnwidthinpercent", L"30"}});
  FOListItem& first = make<FOListItem>();
  FOListItem& second = make<FOListItem>();
  dropPropertySets();
  defineSet(L"folistitemproperties", {{L"itemheight", L"24"}, {L"firstcolumnwidthinpercent", L"70"}});
  FOListItem& later = make<FOListItem>();
  EXPECT_EQ(20, first.getItemHeight());
  EXPECT_EQ(20, second.getItemHeight());
  EXPECT_EQ(30, second.getFirstColumnWidthPercent());
  EXPECT_EQ(24, later.getItemHeight());
  EXPECT_EQ(70, later.getFirstColumnWidthPercent());
  second.resetProperties();
  EXPECT_EQ(24, second.getItemHeight()) << "a reset reads the skin as it is now";
  EXPECT_EQ(70, second.getFirstColumnWidthPercent());
  EXPECT_EQ(20, first.getItemHeight());
  EXPECT_EQ(30, first.getFirstColumnWidthPercent());
  dropPropertySets();
  defineRow({{L"firstcolumnwidthinpercent", L"30"}});
  FOListItem& again = make<FOListItem>();
  EXPECT_EQ(20, again.getItemHeight());
  EXPECT_EQ(30, again.getFirstColumnWidthPercent());
  EXPECT_EQ(24, later.getItemHeight());
}

TEST_F(FOListItemTest, PresenceImagesNeedAllEighteen) {
  defineRow({{L"presenceimages", pictures("p", 17)}});
  FOListItem& row = make<FOListItem>();
  paint(row);
  EXPECT_EQ(kBackground, pixel(8, 10));
  EXPECT_TRUE(errors().empty());
}

TEST_F(FOListItemTest, BadValuesAreNamedAndTheRestStillLoads) {
  std::wstring images = pictures("p", 18);
  images.replace(images.find(L"p3.png"), 6, L"gone.png");
  defineSet(L"folistitemproperties", {{L"textrect", L"1,2"},
                                      {L"font", L"no.such.font"},
                                      {L"presenceimages", images},
                                      {L"presencerect", L"x"},
                                      {L"nouserpicture", L"gone.png"},
                                      {L"userpicturerect", L"1"},
                                      {L"itemheight", L"tall"},
                                      {L"firstcolumnwidthinpercent", L"wide"},
                                      {L"highlightcolor", L"1,2"},
                                      {L"unfocushighlightcolor", L"red"}});
  FOListItem* row = nullptr;
  ASSERT_NO_THROW(row = &make<FOListItem>()) << "a missing font does not take the row down";
  const std::string kind = " property value for a Friends Online List Item";
  const std::vector<std::string> once = {"Invalid textRect" + kind,
                                         "Invalid font" + kind,
                                         "Could not load presence images Friends Online List Item - files not found?",
                                         "Invalid presenceRect" + kind,
                                         "Could not locate nouserpicture image for Friends Online List Item",
                                         "Invalid userPictureRect" + kind,
                                         "Invalid highlightcolor" + kind,
                                         "Invalid unfocushighlightcolor" + kind};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(twice, said("Friends Online List Item")) << "the constructor reads the set twice";
  EXPECT_EQ(16, row->getItemHeight());
  insert(*row);
  row->setPresenceState(2);
  paint(*row);
  EXPECT_EQ(pictureColour(2), pixel(90, 8)) << "the images before the missing one loaded";
  row->setPresenceState(3);
  paint(*row);
  EXPECT_EQ(kBackground, pixel(90, 8));
}

}  // namespace
}  // namespace VRQTest
