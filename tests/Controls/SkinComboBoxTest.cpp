/*
 * Tests a combo box whose items are groups of drawn rows kept beside the native list. The tests
 * set style and auto-complete first, then create, skin and fill the control, open the list and
 * check it through return values, native messages and single pixels. The native items and the
 * groups must stay parallel through limits, removal and resets. With auto-complete off the native
 * items carry no text, so the text put in the edit has to come from the groups.
 */
#include <gtest/gtest.h>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinComboBox.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace skincomboboxtest {
namespace {

using VRQ::UI::SkinComboBox;
using VRQTest::pump;
using VRQTest::pumpTranslated;
using Group = SkinComboBox::ComboItemGroup;
using Row = SkinComboBox::ComboItem;

const int kId = 1801;
const COLORREF kAlternate = RGB(230, 240, 200);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kBlue = RGB(0, 0, 200);

// Each row's text is the group's text plus the row's index, as in "Bob 0", and image index -1
// gives the rows no image.
Group groupOf(const std::wstring& text, int rows = 1) {
  Group group(text);
  for (int i = 0; i < rows; ++i) group.items.push_back(Row(text + L" " + std::to_wstring(i), -1));
  return group;
}

std::wstring windowText(CWnd& window) {
  wchar_t text[128] = {};
  window.GetWindowText(text, 128);
  return text;
}

struct ComboTest : ::testing::Test {
  VRQTest::ScratchFolder folder;
  VRQTest::ComponentParent parent{300, 260};
  SkinComboBox combo;

  // The body of the destructor runs before the members go, so the combo's window is destroyed
  // while its parent still exists.
  ~ComboTest() override { combo.DestroyWindow(); }

  // An editable combo with owner-drawn rows, as the contact fields use it.
  void makeOwnerDrawn(bool autoComplete = true) {
    // The first argument lists style bits to clear, the second those to set. 3 covers the whole
    // combo type field, so the drop-down list type is removed before CBS_DROPDOWN goes in. Both
    // this and auto-complete must be settled before create().
    combo.changeStyle(WS_VSCROLL | 3, CBS_OWNERDRAWVARIABLE | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWN);
    combo.setAutoComplete(autoComplete);
    make();
  }
  void make() {
    combo.create(&parent, kId);
    combo.setBounds(10, 10, 150, 20);
    combo.setProperty(L"textfont", L"Quenby Test");
    combo.setProperty(L"textsize", L"10");
    combo.doneSkinning();
    pump();
  }
  COMBOBOXINFO info() {
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof cbi;
    combo.GetComboBoxInfo(&cbi);
    return cbi;
  }
  // Looked up anew at each call, since MFC may hand out a temporary wrapper for a window it does
  // not know, and such a pointer must not be stored.
  CWnd* list() { return CWnd::FromHandle(info().hwndList); }
  CWnd* edit() { return CWnd::FromHandle(info().hwndItem); }
  // Opens the list and paints it.
  void open() {
    combo.ShowDropDown(TRUE);
    pump();
    // Paints at once, so pixels can be read without waiting for another WM_PAINT.
    list()->UpdateWindow();
  }
  COLORREF listPixel(int x, int y) { return VRQTest::pixelOf(*list(), x, y); }
  int droppedHeight() {
    RECT rect;
    combo.GetDroppedControlRect(&rect);
    return rect.bottom - rect.top;
  }
};

TEST_F(ComboTest, CreatedHiddenAsADropDownListUntilSkinned) {
  combo.create(&parent, kId);
  EXPECT_FALSE(combo.IsWindowVisible());
  EXPECT_EQ(combo.GetStyle() & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
  EXPECT_TRUE(combo.GetStyle() & CBS_HASSTRINGS);
  combo.doneSkinning();
  EXPECT_TRUE(combo.IsWindowVisible());
  EXPECT_EQ(combo.getBackgroundColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(combo.getID(), kId);
}

TEST_F(ComboTest, TheSkinHeightIsTheOpenHeightAndANegativeWidthFails) {
  make();
  int x, y, w, h;
  combo.getBounds(x, y, w, h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(w, 150);
  EXPECT_EQ(droppedHeight(), 200);
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(combo.setBounds(0, 0, -1, 20), VRQ::UI::InvalidBoundsException);
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidBoundsException(\"Invalid SkinComboBox bounds.\")"));
  EXPECT_THROW(combo.setLayoutProperty(L"size", L"1,1", 1), VRQ::UI::NotAContainerException);

  SkinComboBox orphan;
  EXPECT_THROW(orphan.create(nullptr, 1), VRQ::UI::CreateSkinComboBoxException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinComboBoxException(\"Error creating SkinComboBox.\")"));
}

TEST_F(ComboTest, AMaximumLimitsItemsOnlyWhereTheSkinGivesOne) {
  makeOwnerDrawn();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(combo.addItem(groupOf(L"item" + std::to_wstring(i))), i);

  combo.removeAllItems();
  combo.setProperty(L"maxitems", L"10");
  for (int i = 0; i < 10; ++i) EXPECT_GE(combo.addItem(groupOf(L"item" + std::to_wstring(i))), 0);
  // Both ways of adding report the refusal with -1, and neither the native list nor the groups
  // grow past the tenth item.
  EXPECT_EQ(combo.addItem(groupOf(L"eleventh")), -1);
  EXPECT_EQ(combo.AddString(L"eleventh"), -1);
  EXPECT_EQ(combo.GetCount(), 10);
  EXPECT_EQ(combo.getGroups().size(), 10u);

  // A skin that says -1 admits nothing; a reset forgets the limit.
  combo.removeAllItems();
  combo.setProperty(L"maxitems", L"-1");
  EXPECT_EQ(combo.addItem(groupOf(L"none")), -1);
  EXPECT_EQ(combo.GetCount(), 0);
  combo.resetProperties();
  EXPECT_EQ(combo.addItem(groupOf(L"one")), 0);
}

TEST_F(ComboTest, APlainComboIsNotLimited) {
  make();
  combo.setProperty(L"maxitems", L"1");
  // The limit of 1 does not bind AddString on a combo without owner-drawn rows, while addItem is
  // refused here and stores no group.
  EXPECT_EQ(combo.AddString(L"a"), 0);
  EXPECT_EQ(combo.AddString(L"b"), 1);
  EXPECT_EQ(combo.addItem(groupOf(L"c")), -1);
  EXPECT_TRUE(combo.getGroups().empty());
}

TEST_F(ComboTest, AutoCompleteIsFixedAtCreation) {
  makeOwnerDrawn();
  // With the window already created the call returns false and leaves the earlier setting; the
  // full text read back below shows that the native items still carry it.
  EXPECT_FALSE(combo.setAutoComplete(false));
  EXPECT_TRUE(combo.getAutoComplete());
  combo.addItem(groupOf(L"Alice"));
  wchar_t text[16] = {};
  combo.GetLBText(0, text);
  EXPECT_STREQ(text, L"Alice");
}

struct NoAutoCompleteTest : ComboTest {
  void SetUp() override {
    makeOwnerDrawn(false);
    combo.addItem(groupOf(L"Alice Smith"));
    combo.addItem(groupOf(L"Bob Jones"));
    combo.addItem(groupOf(L"Carol White"));
    combo.adjustHeight();
  }
  void expectEditHolds(const std::wstring& text) {
    EXPECT_EQ(windowText(*edit()), text);
    // The low word is the start of the selection and the high word its end, so 0 and the text's
    // length mean that the whole text is selected and the next character typed replaces it.
    DWORD sel = combo.GetEditSel();
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), text.size());
  }
};

TEST_F(NoAutoCompleteTest, TheNativeItemsHoldNoTexts) {
  // The leading 'x' makes sure that an empty result was written by the call and not left from
  // initialisation.
  wchar_t text[16] = {L'x'};
  EXPECT_EQ(combo.GetLBText(1, text), 0);
  EXPECT_STREQ(text, L"");
  EXPECT_EQ(combo.FindString(-1, L"Bob"), CB_ERR);  // typing matches nothing
}

TEST_F(NoAutoCompleteTest, AClickInTheListPutsTheItemsTextInTheEdit) {
  open();
  RECT second;
  list()->SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  VRQTest::clickAt(list()->m_hWnd, POINT{second.left + 10, second.top + 3});
  pumpTranslated();
  expectEditHolds(L"Bob Jones");
  EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(NoAutoCompleteTest, MovingTheSelectionAndEnterPutTheItemsTextInTheEdit) {
  edit()->SetFocus();
  open();
  // Nothing is selected yet, so the first Down lands on item 0 and not on item 1.
  VRQTest::pressKey(VK_DOWN);
  pumpTranslated();
  expectEditHolds(L"Alice Smith");
  VRQTest::pressKey(VK_DOWN);
  pumpTranslated();
  expectEditHolds(L"Bob Jones");
  // Enter goes to the list as the owner's loop hands keys on.
  MSG enter = {list()->m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  AfxPreTranslateMessage(&enter);
  expectEditHolds(L"Bob Jones");
  EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(ComboTest, GroupsOfRowsAreMeasuredAndDrawnBandByBand) {
  makeOwnerDrawn();
  const std::wstring red = VRQTest::writeSolidPng(folder, "red.png", 16, 16, kRed);
  const std::wstring blue = VRQTest::writeSolidPng(folder, "blue.png", 16, 16, kBlue);
  combo.setProperty(L"imagelist", red);
  combo.setProperty(L"imagelist", blue);  // a second list appends
  // Red is now image 0 and blue image 1; rows refer to images by this position.
  combo.setProperty(L"imagesize", L"16,16");
  combo.setProperty(L"alternatecolor", L"230,240,200");

  Group contact(L"Alice Smith");
  Row name(L"Alice Smith", 0);
  name.bold = true;
  Row phone(L"555 0100", 1);
  phone.indent = 20;
  phone.alternate = true;
  phone.textColor = RGB(0, 120, 0);
  Row note(L"", 5);  // no such image, no text: only its background
  contact.items = {name, phone, note};
  ASSERT_EQ(combo.addItem(contact), 0);
  ASSERT_EQ(combo.addItem(groupOf(L"Bob", 1)), 1);
  // Three rows of 16 pixels each make 48, so the bands begin at y = 0, 16 and 32.
  EXPECT_EQ(combo.GetItemHeight(0), 48);
  EXPECT_EQ(combo.GetItemHeight(1), 16);
  combo.adjustHeight();

  open();
  // Row 0: the first image at 2, on white; row 1 indented by 20 on the
  // alternate colour; row 2 white only.
  EXPECT_EQ(listPixel(1, 8), RGB(255, 255, 255));
  EXPECT_EQ(listPixel(3, 8), kRed);
  EXPECT_EQ(listPixel(3, 24), kAlternate);
  // The image column starts at 2 + 20 = 22, so x = 23 lies just inside the blue image, while x = 3
  // above is still indent.
  EXPECT_EQ(listPixel(23, 24), kBlue);
  for (int x = 0; x < 140; ++x) EXPECT_EQ(listPixel(x, 40), RGB(255, 255, 255)) << x;
  // Texts start after the image column: 2 + 16 + 3, and 2 + 20 + 16 + 3.
  bool textAt21 = false, textBefore21 = false, greenAt41 = false;
  for (int y = 0; y < 16; ++y) {
    textAt21 = textAt21 || listPixel(21, y) != RGB(255, 255, 255);
    // The image covers x = 2 to 17 and the text starts at 21, so ink in column 20 would mean that
    // the text begins too early.
    textBefore21 = textBefore21 || (listPixel(20, y) != RGB(255, 255, 255) && listPixel(20, y) != kRed);
  }
  for (int y = 16; y < 32; ++y) greenAt41 = greenAt41 || listPixel(41, y) == RGB(0, 120, 0);
  EXPECT_TRUE(textAt21);
  EXPECT_FALSE(textBefore21);
  EXPECT_TRUE(greenAt41);

  // The selected item's selectable rows take the highlight.
  combo.SetCurSel(0);
  list()->Invalidate();
  list()->UpdateWindow();
  EXPECT_EQ(listPixel(1, 8), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(listPixel(1, 40), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ComboTest, WithoutAnImageSizeTextsStartAtTheIndent) {
  makeOwnerDrawn();
  Group group(L"x");
  Row row(L"Alice", 0);
  row.textColor = kRed;
  group.items.push_back(row);
  combo.setProperty(L"imagelist", VRQTest::writeSolidPng(folder, "blue.png", 16, 16, kBlue));
  combo.addItem(group);
  open();
  int first = -1;
  // Scans column by column, so the first red pixel found is the leftmost one of the text.
  for (int x = 0; x < 40 && first < 0; ++x)
    for (int y = 0; y < combo.GetItemHeight(0) && first < 0; ++y)
      if (listPixel(x, y) == kRed) first = x;
  EXPECT_EQ(first, 5);  // 2 + 3: no image column
  for (int x = 0; x < 40; ++x) EXPECT_NE(listPixel(x, 2), kBlue);
}

TEST_F(ComboTest, AGroupWithoutRowsShowsOneEmptyBand) {
  makeOwnerDrawn();
  ASSERT_EQ(combo.addItem(Group(L"nothing")), 0);
  EXPECT_GT(combo.GetItemHeight(0), 0);
  open();
  EXPECT_EQ(listPixel(5, 2), RGB(255, 255, 255));
  EXPECT_EQ(combo.rowCount(Group(L"")), 1);
}

TEST_F(ComboTest, RemovingItemsKeepsGroupsInStep) {
  makeOwnerDrawn();
  for (const wchar_t* name : {L"a", L"b", L"c"}) combo.addItem(groupOf(name));
  combo.adjustHeight();
  const int before = droppedHeight();
  EXPECT_EQ(combo.removeItem(7), CB_ERR);
  EXPECT_EQ(combo.getGroups().size(), 3u);
  EXPECT_EQ(droppedHeight(), before);
  // On success the return value is the number of items left. The list then loses exactly one
  // 16-pixel row, and "c" moves to index 1 in the groups as it does in the native list.
  EXPECT_EQ(combo.removeItem(1), 2);
  ASSERT_EQ(combo.getGroups().size(), 2u);
  EXPECT_EQ(combo.getGroups()[1].text, L"c");
  EXPECT_EQ(droppedHeight(), before - 16);
  combo.ResetContent();
  EXPECT_TRUE(combo.getGroups().empty());
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ComboTest, TheEditPartShowsTheCueText) {
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      folder.write("texts.properties", "NUMBER_HINT=Name or number\n"));
  combo.changeStyle(3, CBS_DROPDOWN);
  make();
  combo.setProperty(L"tiptext", L"NUMBER_HINT");
  combo.setProperty(L"tiptextcolor", L"200,0,0");
  EXPECT_EQ(combo.getEdit().getTipText(), L"Name or number");
  EXPECT_EQ(combo.getEdit().m_hWnd, info().hwndItem);
  // The cue is looked for with the focus elsewhere, so the edit is idle while its pixels are
  // counted.
  parent.SetFocus();
  auto cuePixels = [&] {
    // Repaints at once and counts pixels of exactly the tip colour; blended edge pixels of the
    // letters do not count.
    edit()->Invalidate();
    edit()->UpdateWindow();
    int n = 0;
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 12; ++y) n += VRQTest::pixelOf(*edit(), x, y) == kRed;
    return n;
  };
  EXPECT_GT(cuePixels(), 0);
  combo.SetWindowText(L"555");
  EXPECT_EQ(cuePixels(), 0);
  combo.resetProperties();
  combo.SetWindowText(L"");
  EXPECT_EQ(cuePixels(), 0);
}

TEST_F(ComboTest, ImagesThatCannotBeLoadedFailButEarlierOnesStay) {
  makeOwnerDrawn();
  VRQTest::ScopedCapture capture;
  const std::wstring red = VRQTest::writeSolidPng(folder, "red.png", 16, 16, kRed);
  // One value may name several files, one per line. The first loads and the second fails, so the
  // exception comes when image 0 is already in the list, which the red pixel below confirms.
  EXPECT_THROW(combo.setProperty(L"imagelist", red + L"\n" + folder.wfile("missing.png")),
               VRQ::UI::InvalidPropertyValueException);
  EXPECT_TRUE(capture.logger().contains("name:imagelist ,value:"));
  combo.setProperty(L"imagesize", L"16,16");
  Group group(L"x");
  group.items.push_back(Row(L"", 0));
  combo.addItem(group);
  open();
  EXPECT_EQ(listPixel(3, 8), kRed);
}

}  // namespace
}  // namespace skincomboboxtest
