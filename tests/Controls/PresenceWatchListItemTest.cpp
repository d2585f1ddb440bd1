#include <afxwin.h>
#include <gtest/gtest.h>

#include "TreeRowFixture.h"
#include "Controls/PresenceWatchListItem.h"

namespace VRQTest {
namespace presencewatchlistitemtest {
namespace {

using VRQ::UI::PresenceWatchListItem;
using VRQ::UI::SkinXtdTreeItem;

const COLORREF kName = RGB(250, 250, 250);
const COLORREF kLink = RGB(0, 255, 255);
const COLORREF kWatchHighlight = RGB(220, 140, 160);

struct RecordingHandler : PresenceWatchListItem::IHandler {
  void onDetails(PresenceWatchListItem* item) override { asked.push_back(item); }
  std::vector<PresenceWatchListItem*> asked;
};

class PresenceWatchListItemTest : public TreeRowTest {
 protected:
  PresenceWatchListItemTest() {
    defineFont(L"watch.name", 10);
    defineFont(L"watch.text", 8);
  }
  void defineRow(std::vector<std::pair<std::wstring, std::wstring>> more = {}) {
    more.insert(more.end(), {{L"itemheight", L"40"},
                             {L"namefont", L"watch.name"},
                             {L"textcolor", L"250,250,250"},
                             {L"firstnamerect", L"4,2,-60,12"},
                             {L"lastnamerect", L"0,0,0,0"},
                             {L"font", L"watch.text"},
                             {L"sipaddressrect", L"4,14,-60,24"},
                             {L"statusrect", L"4,26,-60,36"},
                             {L"buttonrect", L"-58,2,-3,12"},
                             {L"buttontextcolor", L"0,255,255"},
                             {L"buttonfont", L"watch.text"},
                             {L"detailsitemheight", L"60"},
                             {L"labelsrect", L"4,38,60,-2"},
                             {L"valuesrect", L"64,38,-3,-2"},
                             {L"erroritemheight", L"50"},
                             {L"errorrect", L"4,38,-3,-2"},
                             {L"highlightcolor", L"220,140,160"}});
    defineSet(L"presencewatchlistitemproperties", more);
  }
};

TEST_F(PresenceWatchListItemTest, EachStateHasItsHeight) {
  defineRow();
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  struct Case {
    int state, height;
  } cases[] = {{0, 40}, {1, 60}, {2, 50}, {3, 0}};
  for (const Case& c : cases) {
    row.state_ = c.state;
    EXPECT_EQ(c.height, row.getItemHeight()) << c.state;
  }
  EXPECT_EQ((std::vector<std::string>{"Bad state: 3"}), said("Bad state"));
  paint(row);
  EXPECT_EQ(3u, said("Bad state").size()) << "the paint asks the height and then says so itself";
}

TEST_F(PresenceWatchListItemTest, TheSummaryShowsNameAddressStatusAndTheLink) {
  defineRow();
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  insert(row);
  row.displayName_ = L"Ann";
  row.sipAddress_ = L"ann";
  row.statusText_ = L"Friend";
  row.detailsLinkText_ = L"More";
  paint(row, 0, 10);
  EXPECT_EQ("oooo.oooo.oooo...", scan(16, 4, 20, kName)) << "the name at the top, 10 pixels high";
  EXPECT_EQ("ooo.ooo.ooo..", scan(28, 4, 16, kName)) << "the address in the smaller font";
  EXPECT_EQ(kName, pixel(4, 40));
  // The link is right-aligned in (143, 12, 198, 22): four characters of 4.
  EXPECT_EQ("ooo.ooo.ooo.ooo.", scan(16, 182, 197, kLink));
  EXPECT_EQ(str(RECT{143, 2, 198, 12}), str(row.detailsLinkRect())) << "row-relative";
  EXPECT_EQ(RGB(0, 0, 0), pixel(0, 49)) << "the separator on the last pixel row";
  EXPECT_EQ(RGB(0, 0, 0), pixel(199, 49));
}

TEST_F(PresenceWatchListItemTest, OnlyAWholeClickOnTheLinkInTheSummaryAsksForDetails) {
  defineRow();
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  RecordingHandler handler;
  const POINT on = {150, 5}, off = {50, 5};
  row.onLButtonUp(on, on);
  EXPECT_TRUE(handler.asked.empty());
  paint(row);
  row.onLButtonUp(on, on);  // no handler
  row.handler_ = &handler;
  row.onLButtonUp(on, off);
  row.onLButtonUp(off, on);
  EXPECT_TRUE(handler.asked.empty());
  row.onLButtonUp(on, on);
  EXPECT_EQ(std::vector<PresenceWatchListItem*>{&row}, handler.asked);

  row.state_ = 1;
  row.detailValues_ = L"1\n2";
  paint(row);
  EXPECT_EQ("...............", scan(6, 183, 197, kLink)) << "no link with the details shown";
  row.onLButtonUp(on, on);
  EXPECT_EQ(1u, handler.asked.size());
}

TEST_F(PresenceWatchListItemTest, DetailsAndErrorStatesDrawTheirTexts) {
  defineRow();
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  row.state_ = 1;
  row.detailLabels_ = L"W:\nM:";
  row.detailValues_ = L"12\n34";
  paint(row);
  EXPECT_EQ(kName, pixel(4, 41)) << "the first label";
  EXPECT_EQ(kName, pixel(4, 49)) << "the second line";
  EXPECT_EQ(kName, pixel(64, 41)) << "the values beside them";
  EXPECT_EQ(RGB(0, 0, 0), pixel(10, 59));
  row.state_ = 2;
  row.errorText_ = L"Gone";
  paint(row);
  EXPECT_EQ(kName, pixel(4, 41));
  EXPECT_EQ(RGB(0, 0, 0), pixel(10, 49));
}

TEST_F(PresenceWatchListItemTest, TheSelectionFillsTheWholeRowWhateverTheFocus) {
  defineRow();
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  for (int flags : {static_cast<int>(SkinXtdTreeItem::PAINT_SELECTED),
                    SkinXtdTreeItem::PAINT_SELECTED | SkinXtdTreeItem::PAINT_TREE_FOCUSED}) {
    paint(row, flags);
    EXPECT_EQ(kWatchHighlight, pixel(0, 0));
    EXPECT_EQ(halfWay(kBackground, kWatchHighlight), pixel(100, 38));
    EXPECT_EQ(RGB(0, 0, 0), pixel(100, 39)) << "the separator over the band";
  }
}

TEST_F(PresenceWatchListItemTest, MissingValuesAreNamedAndReadAsZero) {
  defineSet(L"presencewatchlistitemproperties", {{L"namefont", L"watch.name"},
                                                 {L"font", L"no.such.font"},
                                                 {L"labelsrect", L"1,2,x"},
                                                 {L"highlightcolor", L"220,140"}});
  PresenceWatchListItem* row = nullptr;
  ASSERT_NO_THROW(row = &make<PresenceWatchListItem>()) << "missing fonts do not take the row down";
  std::vector<std::string> expected;
  for (const char* name :
       {"textcolor", "firstnamerect", "lastnamerect", "font", "sipaddressrect", "statusrect", "buttonrect",
        "buttontextcolor", "buttonfont", "labelsrect", "valuesrect", "errorrect", "highlightcolor"})
    expected.push_back(std::string("Invalid ") + name + " property value for a Presence Watch List Item");
  EXPECT_EQ(expected, said("Presence Watch List Item"));
  EXPECT_EQ(0, row->getItemHeight());
  row->state_ = 1;
  EXPECT_EQ(0, row->getItemHeight());
}

TEST_F(PresenceWatchListItemTest, PartlyReadValuesKeepWhatWasRead) {
  defineRow({{L"buttontextcolor", L""}});
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  row.detailsLinkText_ = L"More";
  paint(row);
  EXPECT_EQ(RGB(0, 0, 0), pixel(196, 6)) << "an empty link colour reads as black, not the blue default";
  EXPECT_EQ(1u, said("buttontextcolor").size());
}

TEST_F(PresenceWatchListItemTest, SummaryTextAndLookedUpTexts) {
  PresenceWatchListItem& row = make<PresenceWatchListItem>();
  row.displayName_ = L"Ann";
  row.sipAddress_ = L"x1";
  EXPECT_EQ(L"Ann <x1>", row.getSummaryText());
  EXPECT_FALSE(row.detailsLinkText_.empty());
  EXPECT_FALSE(row.detailLabels_.empty());
  EXPECT_EQ(0, row.getItemHeight()) << "no set: every height is 0";
}

}  // namespace
}  // namespace presencewatchlistitemtest
}  // namespace VRQTest
