#include <afxwin.h>
#include <gdi/shellfileinfo.h>
#include <gtest/gtest.h>

#include "TreeRowFixture.h"
#include "Controls/ShareListItem.h"

namespace VRQTest {
namespace {

using VRQ::UI::ShareListItem;
using VRQ::UI::SkinXtdTreeItem;

const COLORREF kShareText = RGB(250, 250, 250);
const COLORREF kBar = RGB(0, 200, 255);
const COLORREF kPercent = RGB(255, 255, 0);
const COLORREF kCaption = RGB(255, 128, 0);
const COLORREF kShareHighlight = RGB(220, 140, 160);

struct RecordingActions : ShareListItem::IShareActionHandler {
  void onShareAction(int id, std::int64_t task) override { heard.push_back({id, task}); }
  std::vector<std::pair<int, std::int64_t>> heard;
};

class ShareListItemTest : public TreeRowTest {
 protected:
  ShareListItemTest() {
    defineFont(L"share.font", 10);
    defineFont(L"share.small", 8);
    // No desktop icon theme: every file gets the drawn page.
    const std::wstring empty = images.wide("");
    gdi::setShellDataFolder(std::string(empty.begin(), empty.end()));
  }
  ~ShareListItemTest() override { gdi::setShellDataFolder("/usr/share"); }

  void defineRow(std::vector<std::pair<std::wstring, std::wstring>> more = {}) {
    more.insert(more.end(), {{L"itemheight", L"70"},
                             {L"highlightcolor", L"220,140,160"},
                             {L"iconrect", L"2,2,34,34"},
                             {L"shareicons", pictures("s", 6)},
                             {L"textrect", L"40,2,-60,20"},
                             {L"font", L"share.font"},
                             {L"textcolor", L"250,250,250"},
                             {L"progressrect", L"40,24,143,39"},
                             {L"progressfont", L"share.small"},
                             {L"progresscolor", L"0,200,255"},
                             {L"progresstextcolor", L"255,255,0"},
                             {L"buttonrect", L"-50,0,-1,60"},
                             {L"buttontextcolor", L"255,128,0"},
                             {L"buttonfont", L"share.small"}});
    defineSet(L"sharelistitemproperties", more);
  }
};

TEST_F(ShareListItemTest, TheBarFollowsTheValueLimitedToZeroTo100) {
  defineRow();
  ShareListItem& row = make<ShareListItem>();
  insert(row);
  struct Case {
    int value;
    const char* label;
    int barEnd;  // last bar column, 41 for none
  } cases[] = {{42, "42%", 82}, {150, "100%", 140}, {-5, "0%", 41}};
  for (const Case& c : cases) {
    EXPECT_TRUE(repaints([&] { row.setProgressValue(c.value); }));
    paint(row);
    EXPECT_EQ(kBar, pixel(40, 24)) << "the frame";
    EXPECT_EQ(kBar, pixel(142, 38));
    EXPECT_EQ(kBackground, pixel(41, 25)) << "a gap inside the frame";
    EXPECT_EQ(c.barEnd > 41 ? kBar : kBackground, pixel(c.barEnd, 26)) << c.value;
    EXPECT_EQ(kBackground, pixel(c.barEnd + 1, 26)) << c.value;
    const int width = 4 * static_cast<int>(std::string(c.label).size());
    EXPECT_EQ(kPercent, pixel(40 + (103 - width) / 2 + 1, 31)) << "the percentage centred over the bar";
  }
  row.setProgressText(L"Waiting");
  paint(row);
  EXPECT_EQ(kBackground, pixel(40, 24)) << "no frame with a text";
  EXPECT_EQ(kShareText, pixel(40, 31));
  EXPECT_EQ(L"", row.getText());
}

TEST_F(ShareListItemTest, ButtonsStackInSlotsAndReportWholeClicks) {
  defineRow();
  ShareListItem& row = make<ShareListItem>();
  insert(row);
  RecordingActions actions;
  row.setTaskEntryID(77);
  EXPECT_TRUE(repaints([&] { row.addButton(L"Open", 1); }));
  row.addButton(L"Accept", 2);
  row.addButton(L"No", 3);
  EXPECT_FALSE(repaints([&] { row.addButton(L"Stop", 4); }));
  EXPECT_EQ((std::vector<std::string>{"Too many buttons added to the share list item."}), said("Too many"));
  paint(row, 0, 5);
  const std::vector<ShareListItem::Button> buttons = row.getButtons();
  ASSERT_EQ(3u, buttons.size());
  // The area is (151, 5, 200, 65): slots of 20; all as wide as "Accept".
  EXPECT_EQ(str(RECT{176, 25, 200, 45}), str(buttons[1].textRect));
  EXPECT_EQ(str(RECT{176, 26, 200, 34}), str(buttons[1].hitRect)) << "row-relative, the caption's height";
  EXPECT_EQ(kCaption, pixel(176, 35)) << "captions left-aligned in their slots";

  const POINT second = {180, 30}, third = {180, 50};
  row.onLButtonUp(second, second);
  EXPECT_TRUE(actions.heard.empty()) << "no handler";
  row.setActionHandler(&actions);
  row.onLButtonUp(second, third);
  EXPECT_TRUE(actions.heard.empty());
  row.onLButtonUp(second, second);
  row.onLButtonUp(third, third);
  EXPECT_EQ((std::vector<std::pair<int, std::int64_t>>{{2, 77}, {3, 77}}), actions.heard);
  EXPECT_TRUE(repaints([&] { row.clearButtons(); }));
  EXPECT_TRUE(row.getButtons().empty());
}

TEST_F(ShareListItemTest, AFileTransferShowsTheFileIconAndOthersTheirShareIcon) {
  defineRow();
  ShareListItem& row = make<ShareListItem>();
  insert(row);
  row.setFileName(L"notes.txt");
  paint(row);
  EXPECT_EQ(pictureColour(0), pixel(18, 18)) << "no fetch is pending before a type or name is set";
  row.setShareType(0);
  paint(row);
  EXPECT_EQ(RGB(255, 255, 255), pixel(18, 18)) << "the file's page, 32 by 32 from the area's corner";
  EXPECT_EQ(RGB(128, 128, 128), pixel(2 + 4, 10)) << "its edge";
  EXPECT_FALSE(repaints([&] { row.setText(L""); })) << "the same name";
  EXPECT_TRUE(repaints([&] { row.setText(L"notes.txt"); }));
  paint(row);
  EXPECT_EQ(RGB(255, 255, 255), pixel(18, 18)) << "fetched again";
  row.setShareType(3);
  paint(row);
  EXPECT_EQ(pictureColour(3), pixel(18, 18));
  row.setShareType(6);
  paint(row);
  EXPECT_EQ(kBackground, pixel(18, 18));
}

TEST_F(ShareListItemTest, AFileTransferWithoutItsShareIconShowsNoIcon) {
  std::wstring icons = pictures("s", 6);
  icons.replace(icons.find(L"s0.png"), 6, L"gone.png");
  defineRow({{L"shareicons", icons}});
  ShareListItem& row = make<ShareListItem>();
  row.setShareType(0);
  paint(row);
  EXPECT_EQ(kBackground, pixel(18, 18));
  EXPECT_EQ(kBackground, pixel(6, 10));
  EXPECT_EQ(2u, said("Could not load shareicons for a Share List Item").size()) << "read twice";
}

TEST_F(ShareListItemTest, TheSelectionFillsTheRowWhateverTheFocus) {
  defineRow();
  ShareListItem& row = make<ShareListItem>();
  paint(row, SkinXtdTreeItem::PAINT_SELECTED);
  EXPECT_EQ(kShareHighlight, pixel(0, 0));
  EXPECT_EQ(kShareHighlight, pixel(199, 69));
  EXPECT_EQ(halfWay(kBackground, kShareHighlight), pixel(100, 60));
}

TEST_F(ShareListItemTest, SummaryText) {
  ShareListItem& row = make<ShareListItem>();
  row.setText(L"a.txt");
  row.setProgressValue(42);
  EXPECT_EQ(L"a.txt 42%", row.getSummaryText());
  row.setProgressText(L"Done");
  EXPECT_EQ(L"a.txt  Done", row.getSummaryText());
}

TEST_F(ShareListItemTest, MissingValuesAreNamedAndMissingFontsDoNotThrow) {
  defineSet(L"sharelistitemproperties", {{L"itemheight", L"x"}, {L"shareicons", L"a.png"}, {L"textcolor", L"1,2"}});
  ShareListItem* row = nullptr;
  ASSERT_NO_THROW(row = &make<ShareListItem>());
  std::vector<std::string> once;
  for (const char* name :
       {"highlightcolor", "iconrect", "textrect", "font", "textcolor", "progressrect", "progressfont", "progresscolor",
        "progresstextcolor", "buttonrect", "buttontextcolor", "buttonfont"})
    once.push_back(std::string("Invalid ") + name + " property value for a Share List Item");
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(twice, said("Share List Item"));
  EXPECT_EQ(36, row->getItemHeight());
}

}  // namespace
}  // namespace VRQTest
