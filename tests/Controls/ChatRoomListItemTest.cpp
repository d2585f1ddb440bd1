#include <afxwin.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>

#include "TreeRowFixture.h"
#include "Controls/ChatRoomListItem.h"
#include "Controls/TreeRowLook.h"

namespace VRQTest {
namespace {

using VRQ::UI::ChatroomListItem;
using VRQ::UI::SkinXtdTreeItem;

const COLORREF kRoomText = RGB(250, 250, 250);
const COLORREF kRoomHighlight = RGB(220, 140, 160);

class ChatroomListItemTest : public TreeRowTest {
 protected:
  void defineRow(std::vector<std::pair<std::wstring, std::wstring>> more = {}) {
    more.insert(more.end(), {{L"itemheight", L"20"}, {L"highlightcolor", L"220,140,160"}});
    defineSet(L"chatroomlistitemproperties", more);
  }
};

TEST_F(ChatroomListItemTest, NameAndCountSitInTheirColumns) {
  defineRow();
  ChatroomListItem& row = make<ChatroomListItem>();
  insert(row);
  row.setText(std::wstring(80, L'R'));
  row.setUserCount(L"12");
  paint(row, 0, 0, 0, 300);
  // The count from x 242 to 300, the name from 20 to 241.
  EXPECT_EQ("oooo.oooo.", scan(10, 242, 251, kRoomText));
  EXPECT_EQ(kBackground, pixel(241, 10));
  EXPECT_EQ(kRoomText, pixel(20, 10));
  EXPECT_EQ(kBackground, pixel(19, 10));
  EXPECT_EQ("...", scan(10, 239, 241, kRoomText)) << "the name is cut before the count";
}

TEST_F(ChatroomListItemTest, ASelectedRowLooksTheSameWithOrWithoutFocus) {
  defineRow();
  ChatroomListItem& row = make<ChatroomListItem>();
  insert(row);
  for (int flags :
       {static_cast<int>(SkinXtdTreeItem::PAINT_SELECTED),
        SkinXtdTreeItem::PAINT_SELECTED | SkinXtdTreeItem::PAINT_TREE_FOCUSED | SkinXtdTreeItem::PAINT_FOCUS_ROW}) {
    paint(row, flags);
    EXPECT_EQ(kBackground, pixel(0, 0)) << "the band is 1 pixel in";
    EXPECT_EQ(kRoomHighlight, pixel(1, 1));
    EXPECT_EQ(kRoomHighlight, pixel(198, 18));
    EXPECT_EQ(halfWay(kBackground, kRoomHighlight), pixel(2, 2)) << "and no focus rectangle";
    EXPECT_EQ(halfWay(kBackground, kRoomHighlight), pixel(100, 10));
  }
}

TEST_F(ChatroomListItemTest, TheIconFollowsTheIndexAndOtherIndexesShowNone) {
  defineRow({{L"iconimages", pictures("i", 2)}, {L"iconrect", L"0,0,20,-1"}});
  ChatroomListItem& row = make<ChatroomListItem>();
  insert(row);
  struct Case {
    int index;
    COLORREF seen;
  } cases[] = {{0, pictureColour(0)}, {1, pictureColour(1)}, {2, kBackground}, {-1, kBackground}};
  for (const Case& c : cases) {
    EXPECT_TRUE(repaints([&] { row.setIcon(c.index); }));
    paint(row);
    EXPECT_EQ(c.seen, pixel(10, 10)) << c.index;
  }
  EXPECT_TRUE(repaints([&] { row.setUserCount(L"3"); }));
}

TEST_F(ChatroomListItemTest, IconImagesNeedBothPictures) {
  defineRow({{L"iconimages", picture("one.png", RGB(255, 0, 0))}, {L"iconrect", L"0,0,20,-1"}});
  ChatroomListItem& row = make<ChatroomListItem>();
  paint(row);
  EXPECT_EQ(kBackground, pixel(10, 10));
}

TEST_F(ChatroomListItemTest, WithoutASkinTheRowIsAsHighAsTheSystemFont) {
  EXPECT_EQ(16, make<ChatroomListItem>().getItemHeight());
  // The flat look's system font is given by its character height (negative):
  // the row is as high as the font's cells all the same.
  gdi::ScopedVisualStyle flat(gdi::VisualStyle::flatDefault());
  const int characterHeight = -VRQ::UI::systemLogFont().lfHeight;
  ASSERT_GT(characterHeight, 0);
  EXPECT_GE(make<ChatroomListItem>().getItemHeight(), characterHeight);
}

TEST_F(ChatroomListItemTest, BadValuesAreNamedAndTheRestStillLoads) {
  defineSet(L"chatroomlistitemproperties", {{L"textrect", L"1,2"},
                                            {L"font", L"no.such.font"},
                                            {L"iconimages", picture("a.png", 0) + L",gone.png"},
                                            {L"iconrect", L"x"},
                                            {L"usercountrect", L"1,2,3"},
                                            {L"itemheight", L"tall"},
                                            {L"highlightcolor", L"1"}});
  ASSERT_NO_THROW(make<ChatroomListItem>()) << "a missing font does not take the row down";
  const std::string kind = " property value for a Friends Online Group Item";
  EXPECT_EQ(
      (std::vector<std::string>{
          "Invalid textRect" + kind, "Invalid font" + kind, "Could not load iconimages for a Friends Online Group Item",
          "Invalid presenceRect" + kind, "Invalid userPictureRect" + kind, "Invalid highlightcolor" + kind}),
      said("Friends Online Group Item"));
}

}  // namespace
}  // namespace VRQTest
