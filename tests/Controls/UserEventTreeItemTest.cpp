// The assistant console's call row: the duration's text, the values that
// mark it for redrawing, and what it draws (test font: 5 pixels a character
// at 10 pixels high).
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "ImageEngine/ManagedImage.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "SkinTestParent.h"
#include "Controls/UserEventTreeItem.h"
#include "support/ScratchFolder.h"

namespace {

using VRQ::UI::SkinTreeItem;
using VRQ::UI::UserEventTreeItem;

const COLORREF kBackground = RGB(240, 240, 230);
const COLORREF kEventText = RGB(10, 20, 30);
const COLORREF kSelected = RGB(0, 0, 160);
const COLORREF kSelectedText = RGB(255, 255, 0);
const COLORREF kCanvas = RGB(1, 2, 3);

SkinTreeItem::PaintInfo testLook() {
  SkinTreeItem::PaintInfo info{};
  info.font.lfHeight = -10;
  wcscpy(info.font.lfFaceName, L"Quenby Test");
  info.backgroundColor = kBackground;
  info.textColor = kEventText;
  info.selectedBackgroundColor = kSelected;
  info.selectedTextColor = kSelectedText;
  return info;
}

// Counts the preparations, so that a change that is no change shows.
class Row : public UserEventTreeItem {
 public:
  Row() : UserEventTreeItem(kId) { setPaintInfo(testLook()); }
  int prepared = 0;

 protected:
  void onPrepare(CDC* dc) override {
    ++prepared;
    UserEventTreeItem::onPrepare(dc);
  }

 private:
  static const void* const kId;
};
const void* const Row::kId = &Row::kId;

// A canvas the row is painted onto.
class Canvas {
 public:
  Canvas(int width, int height) {
    memory_.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    bitmap_.CreateCompatibleBitmap(&screen, width, height);
    ::ReleaseDC(nullptr, screen.Detach());
    old_ = ::SelectObject(memory_.GetSafeHdc(), bitmap_.GetSafeHandle());
    memory_.FillSolidRect(0, 0, width, height, kCanvas);
  }
  ~Canvas() { ::SelectObject(memory_.GetSafeHdc(), old_); }
  RECT paint(UserEventTreeItem& row) { return row.paint(&memory_, POINT{0, 0}); }
  COLORREF at(int x, int y) { return memory_.GetPixel(x, y); }
  // Whether any pixel of the rectangle has the colour.
  bool any(RECT r, COLORREF colour) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (at(x, y) == colour) return true;
    return false;
  }

 private:
  CDC memory_;
  CBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
};

class UserEventTreeItemTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
  }
  VRQTest::ScratchFolder folder_;
};

TEST(UserEventTreeItemDuration, HoursGoOnCountingBeyondADay) {
  struct Case {
    long seconds;
    const wchar_t* text;
  } cases[] = {
      {0, L"00:00:00"},
      {59, L"00:00:59"},
      {3600 + 62, L"01:01:02"},
      {24 * 3600 - 1, L"23:59:59"},
      {24 * 3600 + 3600 + 2, L"25:00:02"},  // a day, an hour and two seconds
      {100 * 3600, L"100:00:00"},
      {-5, L"00:00:00"},  // a start the clocks put in the future
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, UserEventTreeItem::durationText(ACE_Time_Value(c.seconds))) << c.seconds;
}

TEST_F(UserEventTreeItemTest, AValueEqualToTheCurrentOneNeitherMarksNorRedraws) {
  Row row;
  row.setDisplayName(L"Xavier");
  row.setStatusText(L"Ringing");
  row.setDuration(ACE_Time_Value(5));
  const int before = row.prepared;
  row.setDisplayName(L"Xavier");
  row.setStatusText(L"Ringing");
  row.setDuration(ACE_Time_Value(5));
  row.setDefaultImage(VRQ::UI::ManagedImage());
  row.setStatusImage(VRQ::UI::ManagedImage());
  EXPECT_EQ(before, row.prepared);
  row.setDuration(ACE_Time_Value(5, 1));
  EXPECT_EQ(before + 1, row.prepared) << "the microseconds count too";
  EXPECT_EQ(L"00:00:05", row.getDurationText());
}

TEST_F(UserEventTreeItemTest, LaysOutThePictureTheNameAndTheTwoLabelledLines) {
  Row row;
  const std::wstring red = VRQTest::writeSolidPng(folder_, "red.png", 80, 60, RGB(200, 0, 0));
  row.setDefaultImage(VRQ::UI::ManagedImage(red));
  row.setDisplayName(L"Xavier");
  row.setStatusText(L"Ringing");
  row.setDuration(ACE_Time_Value(25 * 3600 + 2));
  // Labels "Status:" and "Duration:" in bold (9 characters: 45) + 5; values
  // 16 + 5 + 35 against 40; the name 6 characters of the 20-pixel font.
  const SIZE size = row.getSize();
  EXPECT_EQ(60, size.cy);
  EXPECT_EQ(85 + std::max(50 + 56, 6 * 10), size.cx);
  Canvas canvas(400, 100);
  const RECT covered = canvas.paint(row);
  EXPECT_EQ(0, covered.top);
  EXPECT_EQ(70, covered.bottom) << "5 pixels of the tree above and below";
  EXPECT_EQ(kCanvas, canvas.at(10, 2)) << "the margin is the tree's";
  EXPECT_EQ(RGB(200, 0, 0), canvas.at(40, 35)) << "the default picture";
  EXPECT_TRUE(canvas.any(RECT{85, 5, 85 + size.cx, 35}, kEventText)) << "the name in the top half";
  EXPECT_TRUE(canvas.any(RECT{85, 35, 135, 50}, kEventText)) << "the status label";
  EXPECT_TRUE(canvas.any(RECT{135, 50, 135 + 40, 65}, kEventText)) << "the duration";
  EXPECT_EQ(L"25:00:02", row.getDurationText());
}

TEST_F(UserEventTreeItemTest, TheFetchedPictureWinsAndWithNoPictureTheAreaIsBackground) {
  Row row;
  row.setDisplayName(L"X");
  Canvas canvas(300, 80);
  canvas.paint(row);
  EXPECT_EQ(kBackground, canvas.at(40, 35));
  row.setDefaultImage(VRQ::UI::ManagedImage(VRQTest::writeSolidPng(folder_, "red.png", 80, 60, RGB(200, 0, 0))));
  row.setUrlImageFile(VRQTest::writeSolidPng(folder_, "green.png", 80, 60, RGB(0, 180, 0)));
  canvas.paint(row);
  EXPECT_EQ(RGB(0, 180, 0), canvas.at(40, 35));
  // A file that is no picture leaves the row as it was.
  row.setUrlImageFile(VRQ::fromUtf8(folder_.path() + "/missing.png"));
  canvas.paint(row);
  EXPECT_EQ(RGB(0, 180, 0), canvas.at(40, 35));
}

TEST_F(UserEventTreeItemTest, SelectionRepaintsTheWholeRowInTheSelectionColours) {
  Row row;
  row.setDisplayName(L"Xavier");
  row.setStatusText(L"Talking");
  Canvas canvas(300, 80);
  canvas.paint(row);
  EXPECT_EQ(kBackground, canvas.at(2, 7));
  row.setState(SkinTreeItem::STATE_SELECTED);
  canvas.paint(row);
  EXPECT_EQ(kSelected, canvas.at(2, 7));
  EXPECT_TRUE(canvas.any(RECT{85, 5, 85 + row.getSize().cx, 65}, kSelectedText));
  EXPECT_FALSE(canvas.any(RECT{85, 5, 85 + row.getSize().cx, 65}, kEventText));
}

TEST_F(UserEventTreeItemTest, ALongerNameWidensTheRowAndAShorterOneLeavesNoTrace) {
  Row row;
  row.setDisplayName(L"X");
  Canvas canvas(600, 80);
  canvas.paint(row);
  row.setDisplayName(std::wstring(40, L'W'));
  EXPECT_EQ(85 + 400, row.getSize().cx);
  canvas.paint(row);
  EXPECT_TRUE(canvas.any(RECT{400, 5, 485, 35}, kEventText));
  row.setDisplayName(L"X");
  canvas.paint(row);
  const int width = row.getSize().cx;
  EXPECT_LT(width, 485);
  EXPECT_FALSE(canvas.any(RECT{85, 5, 85 + (width - 85 - 10) / 2, 35}, kEventText))
      << "the old name is gone left of the centred new one";
}

// A row painted in one message and let go in a later one: the wrappers of
// that first message are gone by then (the sanitizer build sees any use).
TEST_F(UserEventTreeItemTest, ARowPaintedEarlierGoesAfterTheTemporaryWrappersWent) {
  auto row = std::make_unique<Row>();
  row->setDisplayName(L"Northwind Traders");
  Canvas canvas(600, 80);
  canvas.paint(*row);
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  row->setDisplayName(std::wstring(40, L'W'));  // a wider row takes a new bitmap
  canvas.paint(*row);
  CGdiObject::DeleteTempMap();
  row.reset();
}

}  // namespace
