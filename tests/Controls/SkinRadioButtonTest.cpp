#include <gtest/gtest.h>

#include <memory>

#include "SkinTestParent.h"
#include "Controls/SkinRadioButton.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::SkinRadioButton;
using VRQTest::pixelOf;
using VRQTest::pump;

// Two groups as a preference page makes them: the first button of each
// starts its group.
struct RadioButtonTest : ::testing::Test {
  VRQTest::ComponentParent parent{300, 200};
  SkinRadioButton buttons[5];
  const bool continues[5] = {false, true, true, false, true};

  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      buttons[i].create(&parent, 2501 + i, continues[i]);
      buttons[i].setBounds(10, 10 + 30 * i, 160, 24);
      buttons[i].setProperty(L"textfont", L"Quenby Test");
      buttons[i].setProperty(L"textsize", L"10");
    }
    pump();
  }
  bool checked(int i) { return buttons[i].GetCheck() == BST_CHECKED; }
  void click(int i) {
    VRQTest::clickAt(buttons[i].m_hWnd, POINT{5, 12});
    pump();
  }
  COLORREF at(int i, int x, int y) {
    buttons[i].Invalidate(TRUE);
    buttons[i].UpdateWindow();
    return pixelOf(buttons[i], x, y);
  }
};

TEST_F(RadioButtonTest, OnlyTheFirstButtonOfAGroupHasWSGroup) {
  EXPECT_EQ(buttons[0].GetStyle(), 0x54002009u | WS_GROUP);
  EXPECT_EQ(buttons[1].GetStyle(), 0x54002009u);
  EXPECT_EQ(buttons[2].GetStyle(), 0x54002009u);
  EXPECT_EQ(buttons[3].GetStyle() & WS_GROUP, static_cast<DWORD>(WS_GROUP));
  EXPECT_EQ(buttons[4].GetStyle() & WS_GROUP, 0u);
  EXPECT_EQ(buttons[2].getID(), 2503);
}

TEST_F(RadioButtonTest, ChoosingAButtonClearsTheOthersOfItsGroupOnly) {
  click(3);
  click(1);
  EXPECT_TRUE(checked(1));
  EXPECT_TRUE(checked(3));
  click(2);
  EXPECT_FALSE(checked(1));
  EXPECT_TRUE(checked(2));
  EXPECT_TRUE(checked(3));
  click(4);
  EXPECT_TRUE(checked(2));
  EXPECT_FALSE(checked(3));
  EXPECT_TRUE(checked(4));
  EXPECT_EQ(parent.clicks(2503), 1);
}

TEST_F(RadioButtonTest, EachButtonPaintsInItsOwnColours) {
  EXPECT_EQ(at(0, 150, 2), GetSysColor(COLOR_BTNFACE));
  buttons[0].setProperty(L"bgcolor", L"0,0,200");
  buttons[1].setProperty(L"bgcolor", L"200,200,0");
  EXPECT_EQ(buttons[0].getBackgroundColor(), RGB(0, 0, 200));
  EXPECT_EQ(at(0, 150, 2), RGB(0, 0, 200));
  EXPECT_EQ(at(1, 150, 2), RGB(200, 200, 0));

  buttons[2].SetWindowText(L"Use the desk phone");
  buttons[2].setProperty(L"textcolor", L"200,0,0");
  buttons[2].Invalidate(TRUE);
  buttons[2].UpdateWindow();
  bool red = false;
  for (int x = 16; x < 160 && !red; ++x)
    for (int y = 0; y < 24 && !red; ++y) red = pixelOf(buttons[2], x, y) == RGB(200, 0, 0);
  EXPECT_TRUE(red);

  // Transparent: no colour and no brush of its own, the parent paints.
  buttons[0].setProperty(L"transparent", L"true");
  EXPECT_EQ(buttons[0].getBackgroundColor(), 0xFFFFFFFFu);
  EXPECT_EQ(at(0, 150, 2), parent.brushColour);

  buttons[0].resetProperties();
  EXPECT_EQ(buttons[0].getBackgroundColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(at(0, 150, 2), GetSysColor(COLOR_BTNFACE));
}

TEST(RadioButtonBeforeCreateTest, AColourBeforeTheWindowIsKeptWithoutPainting) {
  SkinRadioButton button;
  button.setProperty(L"bgcolor", L"1,2,3");
  EXPECT_EQ(button.getBackgroundColor(), RGB(1, 2, 3));
  std::wstring value = L"as passed";
  button.getProperty(L"bgcolor", value);
  EXPECT_EQ(value, L"as passed");
}

TEST_F(RadioButtonTest, RefusesWhatItCannotTake) {
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(buttons[0].setProperty(L"bgcolor", L"blue"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_EQ(buttons[0].getBackgroundColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_THROW(buttons[0].setProperty(L"image", L"x.png"), VRQ::UI::InvalidPropertyNameException);
  SkinRadioButton orphan;
  EXPECT_THROW(orphan.create(nullptr, 42, false), VRQ::UI::CreateSkinRadioButtonException);
  EXPECT_TRUE(capture.logger().contains(
      "Throwing CreateSkinRadioButtonException(\"Error creating SkinRadioButton.\") :  radioButtonID: 42"));
}

}  // namespace
