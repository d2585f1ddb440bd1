#include <afxwin.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <vrqmisc/KeswinIni.h>
#include <vrqnetwork/PresenceStatusInfo.h>

#include <algorithm>

#include "TreeRowFixture.h"
#include "Controls/MultiPresDevice.h"
#include "Controls/MultiPresUser.h"
#include "Controls/TreeRowLook.h"

namespace VRQTest {
namespace {

using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::MultiPresDevice;
using VRQ::UI::MultiPresItem;
using VRQ::UI::MultiPresUser;
using VRQ::UI::SkinXtdTreeItem;

const COLORREF kPresText = RGB(250, 250, 250);
const COLORREF kPresHighlight = RGB(220, 140, 160);
const COLORREF kBlack = RGB(0, 0, 0);

PresenceStatusInfo status(int state, const std::wstring& note, int device = 0) {
  PresenceStatusInfo info(state, note);
  info.setDeviceType(device);
  return info;
}

class ScopedExtendedPresence {
 public:
  explicit ScopedExtendedPresence(bool on) : previous_(VRQ::Data::KeswinIni::instance().isExtendedPresence()) {
    VRQ::Data::KeswinIni::instance().setExtendedPresence(on);
  }
  ~ScopedExtendedPresence() { VRQ::Data::KeswinIni::instance().setExtendedPresence(previous_); }

 private:
  bool previous_;
};

TEST(MultiPresMapping, BasicMappingByStateAndNote) {
  const std::wstring phone = PresenceStatusInfo::Note_OnThePhone_;
  const std::wstring available = PresenceStatusInfo::Note_Available_;
  std::wstring shouting = available;
  for (wchar_t& c : shouting) c = static_cast<wchar_t>(towupper(c));
  struct Case {
    int state;
    std::wstring note;
    int index;
  } cases[] = {{0, L"", 0}, {0, phone, 0},     {1, L"x", 1},       {4, L"", 1},      {5, L"", 1},   {2, phone, 5},
               {2, L"", 3}, {2, available, 3}, {2, shouting, 3},   {2, L"Lunch", 2}, {3, phone, 5}, {3, available, 4},
               {3, L"", 3}, {3, L"Lunch", 3},  {6, available, -1}, {7, L"", 2},      {8, L"", -1},  {-1, L"", -1}};
  for (const Case& c : cases)
    EXPECT_EQ(c.index, MultiPresItem::statusIconIndexFor(status(c.state, c.note), false, 9))
        << c.state << " " << std::string(c.note.begin(), c.note.end());
}

TEST(MultiPresMapping, ExtendedMappingByStateNoteAndDevice) {
  struct Case {
    int state;
    std::wstring note;
    int device;
    int index;
  } cases[] = {
      {0, L"", 0, 13},
      {4, L"", 0, 19},
      {5, L"", 0, 19},
      {6, L"", 0, 20},
      {7, L"", 0, 14},
      {1, PresenceStatusInfo::Note_Available_, 7, 15},
      {2, PresenceStatusInfo::Note_Available_, 8, 15},
      {3, PresenceStatusInfo::Note_Available_, 6, 6},
      {1, PresenceStatusInfo::Note_Away_, 0, 7},
      {2, PresenceStatusInfo::Note_Busy_, 0, 8},
      {3, PresenceStatusInfo::Note_DND_, 0, 9},
      {3, PresenceStatusInfo::Note_OnThePhone_, 6, 11},
      {3, PresenceStatusInfo::Note_OnThePhone_, 7, 16},
      {1, PresenceStatusInfo::Note_Inactive_, 0, 12},
      {2, PresenceStatusInfo::Note_NotConnected_, 0, 17},
      {3, PresenceStatusInfo::Note_Roaming_, 0, 18},
      {3, L"Lunch", 0, 10},
      {1, L"", 0, 8},  // an empty note keeps the previous icon
      {9, L"Away", 0, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.index, MultiPresItem::statusIconIndexFor(status(c.state, c.note, c.device), true, 8))
        << c.state << " " << std::string(c.note.begin(), c.note.end()) << " " << c.device;
}

class MultiPresTest : public TreeRowTest {
 protected:
  void defineUser(std::vector<std::pair<std::wstring, std::wstring>> more = {}) {
    more.insert(more.end(), {{L"itemheight", L"20"},
                             {L"highlightcolor", L"220,140,160"},
                             {L"unfocushighlightcolor", L"90,90,90"},
                             {L"statusicons", pictures("s", 21)},
                             {L"statusiconrect", L"-20,0,-1,-1"}});
    defineSet(L"multipresuserproperties", more);
  }
};

TEST_F(MultiPresTest, SetStatusFollowsTheIniFlagAndAlwaysRepaints) {
  defineUser();
  MultiPresUser& row = make<MultiPresUser>(&owner);
  insert(row);
  EXPECT_EQ(-1, row.getStatusIconIndex()) << "no icon before the first status";
  paint(row);
  EXPECT_EQ(kBackground, pixel(190, 10));
  {
    ScopedExtendedPresence extended(false);
    EXPECT_TRUE(repaints([&] { row.setStatus(status(3, PresenceStatusInfo::Note_Available_)); }));
    EXPECT_EQ(4, row.getStatusIconIndex());
    paint(row);
    EXPECT_EQ(pictureColour(4), pixel(190, 10)) << "centred in the rectangle from the right edge";
    EXPECT_TRUE(repaints([&] { row.setStatus(status(3, PresenceStatusInfo::Note_Available_)); }));
  }
  ScopedExtendedPresence extended(true);
  row.setStatus(status(3, PresenceStatusInfo::Note_Available_));
  EXPECT_EQ(6, row.getStatusIconIndex());
}

TEST_F(MultiPresTest, TheStatusTextShowsWhileTheDevicesAreHidden) {
  MultiPresUser& row = make<MultiPresUser>(&owner);
  row.setUserText(L"Ann", L"Busy");
  EXPECT_EQ(L"Ann (Busy)", row.getText()) << "no button: always";
  row.showCollapseButton(true);
  EXPECT_EQ(L"Ann", row.getText()) << "expanded";
  row.setCollapsed(true);
  EXPECT_EQ(L"Ann (Busy)", row.getText());
  row.showCollapseButton(false);
  row.setCollapsed(false);
  EXPECT_EQ(L"Ann (Busy)", row.getText());
  row.setUserText(L"Ann", L"");
  row.setCollapsed(true);
  EXPECT_EQ(L"Ann", row.getText()) << "no parentheses around nothing";
}

TEST_F(MultiPresTest, OnlyAVisibleButtonTogglesOrClaimsADoubleClick) {
  defineUser();
  MultiPresUser& row = make<MultiPresUser>(&owner);
  insert(row);
  paint(row);
  EXPECT_EQ(str(RECT{191, 3, 199, 17}), str(row.collapseButtonRect()));
  const POINT on = {195, 8}, off = {100, 8};
  row.onLButtonUp(on, on);
  EXPECT_FALSE(row.isCollapsed()) << "hidden";
  EXPECT_FALSE(row.isCollapseButtonClicked(on)) << "a hidden button leaves the double click to the row";

  row.showCollapseButton(true);
  EXPECT_TRUE(row.isCollapseButtonClicked(on));
  EXPECT_FALSE(row.isCollapseButtonClicked(off));
  row.onLButtonUp(on, off);
  row.onLButtonUp(off, on);
  EXPECT_FALSE(row.isCollapsed());
  EXPECT_TRUE(repaints([&] { row.onLButtonUp(on, on); }));
  EXPECT_TRUE(row.isCollapsed());
}

TEST_F(MultiPresTest, TheTreeReportsADoubleClickOnAHiddenButton) {
  defineUser();
  MultiPresUser& row = make<MultiPresUser>(&owner);
  insert(row);
  tree.Invalidate(FALSE);
  tree.UpdateWindow();
  // As the mouse sends them: a click, then the second press as a double click.
  auto doubleClicks = [&] {
    owner.heard.clear();
    const LPARAM at = MAKELPARAM(195, 8);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    tree.SendMessage(WM_LBUTTONUP, 0, at);
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    tree.SendMessage(WM_LBUTTONUP, 0, at);
    return std::count(owner.heard.begin(), owner.heard.end(), "dblclk");
  };
  EXPECT_EQ(1, doubleClicks()) << "no button is shown there";
  EXPECT_FALSE(row.isCollapsed());

  row.showCollapseButton(true);
  EXPECT_EQ(0, doubleClicks()) << "the visible button takes it";
}

TEST_F(MultiPresTest, TheDrawnButtonIsABoxedPlusOrMinus) {
  defineUser({{L"collapseimages", picture("c.png", RGB(255, 0, 0)) + L",gone.png"}});
  MultiPresUser& row = make<MultiPresUser>(&owner);
  insert(row);
  row.showCollapseButton(true);
  paint(row);
  EXPECT_EQ("o.oooo.o", scan(10, 191, 198, kBlack)) << "a minus, the images being incomplete";
  EXPECT_NE(kBlack, pixel(195, 6));
  row.setCollapsed(true);
  paint(row);
  EXPECT_EQ(kBlack, pixel(195, 6)) << "a plus";
  EXPECT_EQ((std::vector<std::string>{"MultiPresUser::loadProperties(): could not load collapseimages"}),
            said("collapseimages"));
}

TEST_F(MultiPresTest, CollapseAndHeadImagesAreDrawnWhenBothLoad) {
  defineUser({{L"collapseimages", picture("c.png", RGB(255, 0, 0)) + L"," + picture("e.png", RGB(0, 0, 255))},
              {L"headicons", picture("h0.png", RGB(0, 255, 0)) + L"," + picture("h1.png", RGB(255, 255, 0))}});
  MultiPresUser& row = make<MultiPresUser>(&owner);
  insert(row);
  row.showCollapseButton(true);
  paint(row);
  EXPECT_EQ(RGB(0, 0, 255), pixel(195, 10)) << "expanded";
  EXPECT_EQ(RGB(255, 255, 0), pixel(26, 10)) << "the second head icon while not toggled";
  row.setCollapsed(true);
  row.toggleHeadIcon(true);
  paint(row);
  EXPECT_EQ(RGB(255, 0, 0), pixel(195, 10));
  EXPECT_EQ(RGB(0, 255, 0), pixel(26, 10));
}

TEST_F(MultiPresTest, TwoColumnsAndTheBlendedSelection) {
  defineUser({{L"firstcolumnwidthinpercent", L"0"}, {L"textrect", L"0,0,200,-1"}});
  MultiPresUser& row = make<MultiPresUser>(&owner);
  insert(row);
  row.setFirstColumnText(L"Ann");
  row.setSecondColumnText(L"Busy");
  EXPECT_FALSE(repaints([&] { row.setDrawColumns(false); }));
  EXPECT_TRUE(repaints([&] { row.setDrawColumns(true); }));
  EXPECT_TRUE(repaints([&] { row.setFirstColumnText(L"Ann"); })) << "the same text still repaints";
  paint(row);
  EXPECT_EQ(kPresText, pixel(2, 10));
  EXPECT_EQ("oooo.", scan(10, 101, 105, kPresText)) << "split at 50 percent";
  paint(row, SkinXtdTreeItem::PAINT_SELECTED | SkinXtdTreeItem::PAINT_TREE_FOCUSED);
  EXPECT_EQ(kPresHighlight, pixel(0, 0));
  EXPECT_EQ(halfWay(kBackground, kPresHighlight), pixel(60, 2));
  paint(row, SkinXtdTreeItem::PAINT_SELECTED);
  EXPECT_EQ(RGB(90, 90, 90), pixel(60, 2));
}

TEST_F(MultiPresTest, DeviceRowsStartAtTheirIndent) {
  defineSet(L"multipresdeviceproperties", {{L"itemheight", L"18"},
                                           {L"deviceicons", pictures("d", 8)},
                                           {L"statusicons", pictures("s", 21)},
                                           {L"statusiconrect", L"16,0,32,-1"},
                                           {L"highlightcolor", L"220,140,160"}});
  MultiPresDevice& row = make<MultiPresDevice>();
  insert(row);
  row.setText(L"Desk");
  row.setStatus(status(0, L""));
  paint(row, SkinXtdTreeItem::PAINT_SELECTED | SkinXtdTreeItem::PAINT_TREE_FOCUSED, 0, 10);
  EXPECT_EQ(pictureColour(6), pixel(10 + 42, 9)) << "device icon 6 by default";
  EXPECT_EQ(pictureColour(MultiPresItem::statusIconIndexFor(status(0, L""), false, -1)), pixel(10 + 24, 9));
  EXPECT_EQ(kPresHighlight, pixel(60, 9)) << "the band starts at the text area";
  EXPECT_EQ("..oooo.oooo.oooo.oooo", scan(9, 60, 80, kPresText));
  EXPECT_EQ(kPresHighlight, pixel(83, 9)) << "4 pixels wider than the text";
  EXPECT_TRUE(repaints([&] { row.setDeviceIcon(9); }));
  paint(row, 0, 0, 10);
  EXPECT_EQ(kBackground, pixel(52, 9));
}

TEST_F(MultiPresTest, DeviceIconsNeedAllEight) {
  defineSet(L"multipresdeviceproperties", {{L"deviceicons", pictures("d", 6)}});
  MultiPresDevice& row = make<MultiPresDevice>();
  paint(row);
  EXPECT_EQ(kBackground, pixel(42, 8));
  EXPECT_EQ((std::vector<std::string>{"MultiPresDevice::loadProperties(): number of device icons is different from 8"}),
            said("device icons"));
}

TEST_F(MultiPresTest, BadValuesAreLoggedAndNothingIsThrown) {
  defineSet(L"multipresuserproperties", {{L"statusicons", pictures("s", 20)},
                                         {L"textrect", L"1"},
                                         {L"collapserect", L"1,2"},
                                         {L"font", L"no.such.font"},
                                         {L"highlightcolor", L"x"},
                                         {L"unfocushighlightcolor", L"1,2"},
                                         {L"itemheight", L"tall"},
                                         {L"headrect", L"q"},
                                         {L"headicons", picture("h.png", 0) + L",gone.png"}});
  defineSet(L"multipresdeviceproperties", {{L"statusiconrect", L"a"},
                                           {L"textrect", L"1"},
                                           {L"font", L"no.such.font"},
                                           {L"deviceicons", L"a,b,c,d,e,f,g,h"},
                                           {L"devicerect", L"1"},
                                           {L"highlightcolor", L"x"},
                                           {L"unfocushighlightcolor", L"x"}});
  ASSERT_NO_THROW(make<MultiPresUser>(&owner));
  const std::vector<std::string> base = {"MultiPresItem::loadProperties(): number of status icons is different from 21",
                                         "MultiPresItem::loadProperties(): could not load status icon rect"};
  std::vector<std::string> user = base;
  user.insert(user.end(), base.begin(), base.end());  // once by the base constructor, once by the row's reset
  for (const char* line :
       {"invalid textRect property value", "invalid collapseRect property value", "invalid font property value",
        "invalid highlightcolor property value", "invalid unfocushighlightcolor property value",
        "invalid headRect property value", "could not load head icons"})
    user.push_back(std::string("MultiPresUser::loadProperties(): ") + line);
  EXPECT_EQ(user, said("loadProperties()"));

  capture.logger().clear();
  ASSERT_NO_THROW(make<MultiPresDevice>());
  const std::vector<std::string> deviceBase = {"MultiPresItem::loadProperties(): could not load status icons",
                                               "MultiPresItem::loadProperties(): invalid statusRect property value"};
  std::vector<std::string> device = deviceBase;
  device.insert(device.end(), deviceBase.begin(), deviceBase.end());
  for (const char* line : {"invalid textRect property value", "invalid font property value",
                           "could not load device icons - files not found?", "invalid presenceRect property value",
                           "invalid highlightcolor property value", "invalid unfocushighlightcolor property value"})
    device.push_back(std::string("MultiPresDevice::loadProperties(): ") + line);
  EXPECT_EQ(device, said("loadProperties()"));
}

TEST_F(MultiPresTest, WithoutTheirSetsTheRowsKeepTheirDefaults) {
  MultiPresUser& user = make<MultiPresUser>(&owner);
  MultiPresDevice& device = make<MultiPresDevice>();
  EXPECT_EQ(16, user.getItemHeight());
  EXPECT_EQ(16, device.getItemHeight());
  EXPECT_EQ(1u, said("MultiPresUser::loadProperties(): unable to load property set multipresuserproperties").size());
  EXPECT_TRUE(said("MultiPresDevice").empty()) << "the device row stays silent";
}

TEST_F(MultiPresTest, WithoutTheirSetsTheRowsAreAsHighAsTheFlatLooksFontCells) {
  // The flat look's system font has a negative (character) height: the rows
  // still come out as high as its cells.
  gdi::ScopedVisualStyle flat(gdi::VisualStyle::flatDefault());
  const int characterHeight = -VRQ::UI::systemLogFont().lfHeight;
  ASSERT_GT(characterHeight, 0);
  EXPECT_GE(make<MultiPresUser>(&owner).getItemHeight(), characterHeight);
  EXPECT_GE(make<MultiPresDevice>().getItemHeight(), characterHeight);
}

}  // namespace
}  // namespace VRQTest
