#include <commctrl.h>
#include <gtest/gtest.h>

#include "Controls/ButtonLook.h"
#include "Controls/VisualStyles.h"

namespace {

using VRQ::UI::ButtonLook;

TEST(SkinButtonLookTest, StateImagesAndTheirFallbackStyles) {
  struct Case {
    int state;
    bool checked, fit, pressed, hover, disabled;
    ButtonLook::ImageSlot slot;
    int style;
  } cases[] = {
      {0, false, false, true, true, true, ButtonLook::NormalImage, 0},
      {1, false, false, false, false, false, ButtonLook::NormalImage, 2},
      {1, false, false, false, true, false, ButtonLook::HoverImage, 0},
      {2, false, false, false, false, false, ButtonLook::NormalImage, 8},
      {2, false, false, true, false, false, ButtonLook::PressedImage, 0},
      {3, false, false, false, false, false, ButtonLook::NormalImage, 65},
      {3, false, false, false, false, true, ButtonLook::DisabledImage, 0},
      // Checked: the pressed picture, or the normal one inset.
      {0, true, false, false, false, false, ButtonLook::NormalImage, 8},
      {0, true, false, true, false, false, ButtonLook::PressedImage, 0},
      {1, true, false, true, true, false, ButtonLook::HoverImage, 0},
      {0, false, true, false, false, false, ButtonLook::NormalImage, 128},
      {3, false, true, false, false, false, ButtonLook::NormalImage, 128 | 65},
  };
  for (const auto& c : cases) {
    ButtonLook::ImageChoice choice = ButtonLook::chooseImage(c.state, c.checked, c.fit, c.pressed, c.hover, c.disabled);
    EXPECT_EQ(choice.slot, c.slot) << "state " << c.state << " checked " << c.checked;
    EXPECT_EQ(choice.style, c.style) << "state " << c.state << " checked " << c.checked;
  }
}

TEST(SkinButtonLookTest, BorderEdgeByState) {
  EXPECT_EQ(ButtonLook::edgeFor(2, false), static_cast<UINT>(EDGE_SUNKEN));
  EXPECT_EQ(ButtonLook::edgeFor(0, true), static_cast<UINT>(EDGE_SUNKEN));
  EXPECT_EQ(ButtonLook::edgeFor(1, false), static_cast<UINT>(EDGE_ETCHED));
  EXPECT_EQ(ButtonLook::edgeFor(0, false), static_cast<UINT>(EDGE_RAISED));
  EXPECT_EQ(ButtonLook::edgeFor(3, false), static_cast<UINT>(EDGE_RAISED));
}

TEST(SkinButtonLookTest, DisabledTextGreyFollowsTheBackground) {
  EXPECT_EQ(ButtonLook::disabledGreyLevel(255), 185);
  EXPECT_EQ(ButtonLook::disabledGreyLevel(181), 111);
  EXPECT_EQ(ButtonLook::disabledGreyLevel(180), 124);
  EXPECT_EQ(ButtonLook::disabledGreyLevel(100), 44);
  EXPECT_EQ(ButtonLook::disabledGreyLevel(55), 255);
  EXPECT_EQ(ButtonLook::disabledGreyLevel(0), 200);
  EXPECT_EQ(ButtonLook::luminance(RGB(100, 0, 0)), 30);
  EXPECT_EQ(ButtonLook::luminance(RGB(0, 100, 0)), 60);
  EXPECT_EQ(ButtonLook::luminance(RGB(0, 0, 100)), 10);
  EXPECT_EQ(ButtonLook::disabledTextColor(RGB(255, 255, 255)), RGB(185, 185, 185));
  EXPECT_EQ(ButtonLook::disabledTextColor(RGB(0, 0, 0)), RGB(200, 200, 200));
  EXPECT_EQ(ButtonLook::disabledTextColor(RGB(100, 100, 100)), RGB(44, 44, 44));
}

TEST(SkinButtonLookTest, FlatDisabledTextIsMutedYetLegibleOnAnyFace) {
  struct Case {
    COLORREF background;
    COLORREF text;
  } cases[] = {
      {RGB(255, 255, 255), RGB(127, 127, 127)},  // a white panel
      {RGB(244, 244, 244), RGB(122, 122, 122)},  // the style's disabled face
      {RGB(44, 82, 160), RGB(149, 168, 207)},    // the sign-in's blue button
      {RGB(32, 48, 96), RGB(143, 151, 175)},     // the theme's dark headers
      {RGB(0, 0, 0), RGB(127, 127, 127)},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonLook::flatDisabledTextColor(c.background), c.text) << std::hex << c.background;
  // Set off from any face, yet never as loud as enabled text.
  for (int level = 0; level <= 255; level += 5) {
    for (COLORREF background : {RGB(level, level, level), RGB(level / 3, level / 2, level)}) {
      const double ratio = ButtonLook::contrast(background, ButtonLook::flatDisabledTextColor(background));
      EXPECT_GE(ratio, 2.3) << std::hex << background;
      EXPECT_LE(ratio, 5.5) << std::hex << background;
    }
  }
}

TEST(SkinButtonLookTest, OnlyADisabledTextButtonWithItsOwnFaceWearsTheFlatDisabledFace) {
  EXPECT_TRUE(ButtonLook::wearsFlatDisabledFace(true, ButtonLook::Disabled, false, false));
  EXPECT_FALSE(ButtonLook::wearsFlatDisabledFace(false, ButtonLook::Disabled, false, false));
  EXPECT_FALSE(ButtonLook::wearsFlatDisabledFace(true, ButtonLook::Normal, false, false));
  EXPECT_FALSE(ButtonLook::wearsFlatDisabledFace(true, ButtonLook::Disabled, true, false));
  EXPECT_FALSE(ButtonLook::wearsFlatDisabledFace(true, ButtonLook::Disabled, false, true));
}

TEST(SkinButtonLookTest, TransparencyGivesWayToTheHoveredMenuBarEntry) {
  EXPECT_TRUE(ButtonLook::paintsTransparent(true, false, 1));
  EXPECT_TRUE(ButtonLook::paintsTransparent(true, true, 0));
  EXPECT_TRUE(ButtonLook::paintsTransparent(true, true, 2));
  EXPECT_FALSE(ButtonLook::paintsTransparent(true, true, 1));
  EXPECT_FALSE(ButtonLook::paintsTransparent(false, false, 0));
}

TEST(SkinButtonLookTest, ThemeStateFromTheCustomDrawItemState) {
  using namespace VRQ::UI;
  struct Case {
    UINT itemState;
    bool checked;
    int themeState;
  } cases[] = {
      {0, false, PBS_NORMAL},
      {CDIS_FOCUS, false, PBS_DEFAULTED},
      {CDIS_DEFAULT, false, PBS_DEFAULTED},
      {CDIS_FOCUS | CDIS_HOT, false, PBS_HOT},
      {CDIS_HOT | CDIS_SELECTED, false, PBS_PRESSED},
      {CDIS_CHECKED, false, PBS_PRESSED},
      {CDIS_HOT, true, PBS_PRESSED},
      {CDIS_SELECTED | CDIS_GRAYED, false, PBS_DISABLED},
      {CDIS_DISABLED, true, PBS_DISABLED},
  };
  for (const auto& c : cases) EXPECT_EQ(ButtonLook::themeStateFor(c.itemState, c.checked), c.themeState) << c.itemState;
}

TEST(SkinButtonLookTest, WithoutTheVisualStylesLibraryNothingIsThemed) {
  using VRQ::UI::VisualStyles;
  EXPECT_FALSE(VisualStyles::IsAppThemed());
  EXPECT_EQ(VisualStyles::OpenThemeData(nullptr, L"Button"), nullptr);
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(VisualStyles::DrawThemeBackground(nullptr, nullptr, VRQ::UI::BP_PUSHBUTTON, VRQ::UI::PBS_NORMAL, &r,
                                              nullptr),
            E_FAIL);
  EXPECT_EQ(VisualStyles::CloseThemeData(nullptr), E_FAIL);
}

}  // namespace
