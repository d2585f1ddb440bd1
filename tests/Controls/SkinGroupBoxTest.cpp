/*
 * Checks a skin group box inside a real, visible parent window: its colours, its native caption
 * and the calls it refuses. The fixture builds a fresh parent and box for each test, which sets
 * skin properties by name and then looks at what Windows sees. That is either the window's own
 * style, text and pixels, or the answer to askColours, which sends the parent the message a native
 * control would send when about to paint.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinGroupBox.h"
#include "support/MessagePump.h"

namespace {

class SkinGroupBoxTest : public ::testing::Test {
 protected:
  SkinGroupBoxTest() {
    parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
    box.create(&parent, 55);
    box.setBounds(10, 10, 100, 60);
  }
  // Destroying the parent takes the box's window with it while the box object still exists,
  // because members are destroyed only after this body has run.
  ~SkinGroupBoxTest() override { parent.DestroyWindow(); }

  // What the box answers when its parent is asked for its colours.
  HBRUSH askColours(COLORREF& text, COLORREF& background) {
    HDC dc = GetDC(box.m_hWnd);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box.m_hWnd)));
    // The answering handler leaves its colours in the device context, so they must be read before
    // the context is released.
    text = GetTextColor(dc);
    background = GetBkColor(dc);
    ReleaseDC(box.m_hWnd, dc);
    return brush;
  }

  CWnd parent;
  VRQ::UI::SkinGroupBox box;
};

TEST_F(SkinGroupBoxTest, CreatedAsAGroupBoxWithSystemColours) {
  // The whole style word is compared, so an extra bit fails just as a missing one does.
  EXPECT_EQ(static_cast<LONG>(0x54020007), GetWindowLongW(box.m_hWnd, GWL_STYLE));
  COLORREF text = 0, background = 0;
  EXPECT_NE(nullptr, askColours(text, background));
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), text);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), background);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), box.getBackgroundColor());
}

TEST_F(SkinGroupBoxTest, SkinColoursReachTheCaptionAndTheBackground) {
  box.setProperty(L"textcolor", L"255,0,0");
  box.setProperty(L"bgcolor", L"0,0,255");
  COLORREF text = 0, background = 0;
  HBRUSH brush = askColours(text, background);
  EXPECT_EQ(RGB(255, 0, 0), text);
  EXPECT_EQ(RGB(0, 0, 255), background);
  LOGBRUSH info{};
  ASSERT_NE(0, GetObjectW(brush, sizeof info, &info));
  EXPECT_EQ(RGB(0, 0, 255), info.lbColor);

  VRQTest::pumpUntilIdle();
  HDC dc = GetDC(parent.m_hWnd);
  // With its corner at (10, 10) and a size of 100 by 60, the box covers the parent's point (60,
  // 50).
  EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 60, 50)) << "the inside is erased with the background";
  ReleaseDC(parent.m_hWnd, dc);

  box.resetProperties();
  askColours(text, background);
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), text);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), background);
}

TEST_F(SkinGroupBoxTest, CaptionAndFontAreNativeControlProperties) {
  box.setProperty(L"text", L"GROUP_CAPTION");
  wchar_t caption[64] = {};
  GetWindowTextW(box.m_hWnd, caption, 64);
  EXPECT_EQ(std::wstring(L"GROUP_CAPTION"), caption);
  EXPECT_THROW(box.setProperty(L"image", L"x.png"), VRQ::UI::InvalidPropertyNameException);
}

TEST_F(SkinGroupBoxTest, GetPropertyLeavesTheValueAndLayoutIsRefused) {
  std::wstring value = L"as it was";
  box.getProperty(L"bgcolor", value);
  EXPECT_EQ(L"as it was", value);
  EXPECT_THROW(box.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(box.setBounds(0, 0, 5, -1), VRQ::UI::InvalidBoundsException);
  VRQ::UI::SkinGroupBox orphan;
  EXPECT_THROW(orphan.create(nullptr, 1), VRQ::UI::CreateSkinGroupBoxException);
}

}  // namespace
