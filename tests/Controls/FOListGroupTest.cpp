#include <afxwin.h>
#include <gtest/gtest.h>

#include "TreeRowFixture.h"
#include "Controls/FOListGroup.h"

namespace VRQTest {
namespace {

using VRQ::UI::FOListGroup;
using VRQ::UI::SkinXtdTreeItem;

class FOListGroupTest : public TreeRowTest {};

TEST_F(FOListGroupTest, TakesTheTreeFontInBoldAndIsEightPixelsTaller) {
  FOListGroup& group = make<FOListGroup>();
  insert(group, VRQ::InvalidTreeNodeID, -11);
  SkinXtdTreeItem::LookInfo look;
  group.getLookInfo(look);
  EXPECT_EQ(FW_BOLD, look.font.lfWeight);
  EXPECT_EQ(19, group.getItemHeight());

  defineFont(L"grouptest.font", 14);
  defineSet(L"folistheaderproperties", {{L"font", L"grouptest.font"}});
  group.resetProperties();
  EXPECT_EQ(22, group.getItemHeight()) << "the skin's own font wins";
}

TEST_F(FOListGroupTest, PaintsTheNameTheBoxedSignAndTheLine) {
  FOListGroup& group = make<FOListGroup>();
  insert(group);
  group.setText(L"Ab");
  const int h = group.getItemHeight();
  ASSERT_EQ(18, h);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF black = RGB(0, 0, 0);

  paint(group);
  const RECT button = group.buttonRect();
  EXPECT_EQ(str(RECT{191, 3, 199, h - 3}), str(button));
  // The name starts 2 pixels in; two characters of 5 pixels.
  EXPECT_EQ("..oooo.oooo....", scan(9, 0, 14, text));
  // A minus while expanded: the bar from left + 2 to right - 2 at the middle row.
  EXPECT_EQ("o.oooo.o", scan(9, 191, 198, black));
  EXPECT_NE(black, pixel(195, 6)) << "no vertical bar";
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), pixel(0, h - 1));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), pixel(199, h - 1));

  group.setCollapsed(true);
  paint(group);
  EXPECT_EQ(black, pixel(195, 6)) << "a plus while collapsed";
  EXPECT_EQ(black, pixel(195, 12));
}

TEST_F(FOListGroupTest, SelectionIsBlendedWithTheFocusAndPlainWithout) {
  defineSet(L"folistheaderproperties", {{L"highlightcolor", L"220,140,160"},
                                        {L"unfocushighlightcolor", L"90,90,90"},
                                        {L"textcolor", L"250,250,0"},
                                        {L"showline", L"false"}});
  FOListGroup& group = make<FOListGroup>();
  insert(group);
  group.setText(L"Ab");
  paint(group, SkinXtdTreeItem::PAINT_SELECTED | SkinXtdTreeItem::PAINT_TREE_FOCUSED);
  EXPECT_EQ(halfWay(kBackground, RGB(220, 140, 160)), pixel(1, 1));
  EXPECT_EQ(RGB(220, 140, 160), pixel(0, 5)) << "framed in the highlight itself";
  EXPECT_EQ(RGB(220, 140, 160), pixel(13, 5));
  EXPECT_EQ(kBackground, pixel(15, 5)) << "the band ends 4 pixels after the text";
  EXPECT_EQ(RGB(250, 250, 0), pixel(5, 9));
  EXPECT_EQ(kBackground, pixel(50, 17)) << "no line";

  paint(group, SkinXtdTreeItem::PAINT_SELECTED);
  EXPECT_EQ(RGB(90, 90, 90), pixel(1, 1));
  EXPECT_EQ(RGB(90, 90, 90), pixel(0, 5));
}

TEST_F(FOListGroupTest, OnlyAClickThatStartsAndEndsOnTheButtonToggles) {
  FOListGroup& group = make<FOListGroup>();
  insert(group);
  paint(group);
  const POINT on = {195, 8}, off = {100, 8};
  struct Case {
    POINT pressed, released;
    bool toggles;
  } cases[] = {{on, off, false}, {off, on, false}, {off, off, false}, {on, on, true}};
  for (const Case& c : cases) {
    const bool before = group.isCollapsed();
    const bool told = repaints([&] { group.onLButtonUp(c.pressed, c.released); });
    EXPECT_EQ(c.toggles, group.isCollapsed() != before);
    EXPECT_EQ(c.toggles, told);
  }
}

TEST_F(FOListGroupTest, CollapseImagesNeedExactlyTwoPictures) {
  const std::wstring one = picture("c.png", RGB(255, 0, 0)), two = picture("e.png", RGB(0, 0, 255));
  struct Case {
    std::wstring value;
    bool pictures;
  } cases[] = {{one, false}, {one + L"," + two + L"," + one, false}, {one + L", " + two, true}};
  for (const Case& c : cases) {
    dropPropertySets();
    defineSet(L"folistheaderproperties", {{L"collapseimages", c.value}});
    FOListGroup& group = make<FOListGroup>();
    insert(group);
    EXPECT_EQ(!c.pictures, group.drawsDefaultButton());
    paint(group);
    EXPECT_EQ(c.pictures ? RGB(0, 0, 255) : RGB(0, 0, 0), pixel(195, 9)) << "the expanded picture, centred";
  }
  EXPECT_TRUE(errors().empty());
}

TEST_F(FOListGroupTest, BadValuesAreNamedAndTheRestStillLoads) {
  defineSet(L"folistheaderproperties", {{L"textrect", L"1,2"},
                                        {L"collapserect", L"3,4,5"},
                                        {L"showline", L"perhaps"},
                                        {L"linecolor", L"1,2"},
                                        {L"textcolor", L"x"},
                                        {L"font", L"no.such.font"},
                                        {L"collapseimages", picture("c.png", 0) + L",missing.png"},
                                        {L"highlightcolor", L"1"},
                                        {L"unfocushighlightcolor", L"200,10,10"}});
  FOListGroup* group = nullptr;
  ASSERT_NO_THROW(group = &make<FOListGroup>()) << "a missing font does not take the row down";
  const std::string kind = " property value for a Friends Online Group Item";
  EXPECT_EQ((std::vector<std::string>{
                "Invalid textRect" + kind, "Invalid collapseRect" + kind, "Invalid showLine" + kind,
                "Invalid lineColor" + kind, "Invalid textColor" + kind, "Invalid font" + kind,
                "Could not load collapseimages for a Friends Online Group Item", "Invalid highlightcolor" + kind}),
            said("Friends Online Group Item"));
  EXPECT_TRUE(group->drawsDefaultButton());
  insert(*group);
  paint(*group, SkinXtdTreeItem::PAINT_SELECTED);
  EXPECT_EQ(RGB(200, 10, 10), pixel(0, 5)) << "the last property still loaded";
}

}  // namespace
}  // namespace VRQTest
