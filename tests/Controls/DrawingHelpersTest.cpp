#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include <afxwin.h>

#include "Skin/ComponentExceptions.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinManager.h"
#include "TestWindowClass.h"
#include "Controls/MemDC.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/SkinUtils.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"

namespace drawinghelperstest {
namespace {

std::vector<std::pair<HWND, WPARAM>> g_setRedraw;

LRESULT CALLBACK redrawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETREDRAW) g_setRedraw.emplace_back(hwnd, wParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR redrawClass() { return uitest::testWindowClass(L"DrawingHelpersTest.Redraw", redrawProc); }

class ScopedPaintDisablerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_setRedraw.clear();
    hwnd_ = CreateWindowExW(0, redrawClass(), L"redraw", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    window_ = CWnd::FromHandle(hwnd_);
  }
  void TearDown() override { DestroyWindow(hwnd_); }

  void show() {
    ShowWindow(hwnd_, SW_SHOW);
    VRQTest::pumpUntilIdle();
    ValidateRect(hwnd_, nullptr);
    g_setRedraw.clear();
  }
  bool needsPaint() {
    RECT r;
    return GetUpdateRect(hwnd_, &r, FALSE) != FALSE;
  }

  HWND hwnd_ = nullptr;
  CWnd* window_ = nullptr;
};

TEST(AlignRect, EachCodeOnEachAxis) {
  using namespace VRQ::Skin;
  const RECT parent = {0, 0, 25, 25};
  struct Case {
    int vertical;
    int horizontal;
    RECT expected;
  };
  const Case cases[] = {
      {VALIGN_CENTER, HALIGN_CENTER, {7, 7, 17, 17}},
      {VALIGN_TOP, HALIGN_LEFT, {0, 0, 10, 10}},
      {VALIGN_BOTTOM, HALIGN_RIGHT, {15, 15, 25, 25}},
      {VALIGN_TOP, HALIGN_RIGHT, {15, 0, 25, 10}},
      {7, HALIGN_LEFT, {0, 3, 10, 13}},  // unknown vertical code: top and bottom stay
      {VALIGN_BOTTOM, -1, {4, 15, 14, 25}},  // unknown horizontal code
  };
  for (const Case& c : cases) {
    RECT child = {4, 3, 14, 13};
    Alignment alignment;
    alignment.vertical = static_cast<VerticalAlignment>(c.vertical);
    alignment.horizontal = static_cast<HorizontalAlignment>(c.horizontal);
    VRQ::alignRect(child, parent, alignment);
    EXPECT_EQ(child.left, c.expected.left) << c.vertical << "," << c.horizontal;
    EXPECT_EQ(child.top, c.expected.top) << c.vertical << "," << c.horizontal;
    EXPECT_EQ(child.right, c.expected.right) << c.vertical << "," << c.horizontal;
    EXPECT_EQ(child.bottom, c.expected.bottom) << c.vertical << "," << c.horizontal;
  }
}

TEST(AlignRect, CentringTruncatesTowardZero) {
  VRQ::Skin::Alignment centre;
  centre.vertical = VRQ::Skin::VALIGN_CENTER;
  centre.horizontal = VRQ::Skin::HALIGN_CENTER;
  RECT child = {0, 0, 3, 5};
  VRQ::alignRect(child, RECT{-11, -10, 0, 0}, centre);
  // (-11 + 0) / 2 - 3 / 2 = -5 - 1; (-10 + 0) / 2 - 5 / 2 = -5 - 2.
  EXPECT_EQ(child.left, -6);
  EXPECT_EQ(child.right, -3);
  EXPECT_EQ(child.top, -7);
  EXPECT_EQ(child.bottom, -2);
}

TEST_F(ScopedPaintDisablerTest, NestedDisablersSwitchBackOnlyAtTheOutermost) {
  show();
  {
    VRQ::ScopedPaintDisabler outer(window_, true);
    ASSERT_EQ(g_setRedraw.size(), 1u);
    EXPECT_EQ(g_setRedraw[0].second, static_cast<WPARAM>(FALSE));
    {
      VRQ::ScopedPaintDisabler inner(window_, true);
      EXPECT_EQ(g_setRedraw.size(), 1u);
    }
    // The inner one leaves redrawing off and repaints nothing.
    EXPECT_EQ(g_setRedraw.size(), 1u);
    EXPECT_FALSE(needsPaint());
  }
  ASSERT_EQ(g_setRedraw.size(), 2u);
  EXPECT_EQ(g_setRedraw[1].second, static_cast<WPARAM>(TRUE));
  EXPECT_TRUE(needsPaint());

  // Afterwards the window is free again: a new disabler is an outer one.
  ValidateRect(hwnd_, nullptr);
  g_setRedraw.clear();
  {
    VRQ::ScopedPaintDisabler again(window_, false);
    EXPECT_EQ(g_setRedraw.size(), 1u);
  }
  EXPECT_EQ(g_setRedraw.size(), 2u);
  EXPECT_FALSE(needsPaint());
}

TEST_F(ScopedPaintDisablerTest, HiddenWindowIsLeftAlone) {
  {
    VRQ::ScopedPaintDisabler disabler(window_, true);
    // Shown meanwhile: the disabler still took it as hidden.
    ShowWindow(hwnd_, SW_SHOW);
    VRQTest::pumpUntilIdle();
  }
  EXPECT_TRUE(g_setRedraw.empty());
}

int g_paints = 0;
bool g_created = false;

// Paints through a MemDC: blue everywhere, a red square at (10, 10).
LRESULT CALLBACK memPaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    ++g_paints;
    VRQ::UI::MemDC dc;
    g_created = dc.create(CWnd::FromHandle(hwnd));
    if (g_created) {
      dc.FillSolidRect(dc.getRect(), RGB(0, 0, 255));
      dc.FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
    }
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR memPaintClass() { return uitest::testWindowClass(L"DrawingHelpersTest.MemPaint", memPaintProc); }

TEST(MemDC, ThePictureReachesTheWindowWhenTheMemDCGoes) {
  g_paints = 0;
  HWND hwnd = CreateWindowExW(0, memPaintClass(), L"mem", WS_POPUP | WS_VISIBLE, 0, 0, 60, 50, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  VRQTest::pumpUntilIdle();
  EXPECT_GE(g_paints, 1);
  EXPECT_TRUE(g_created);
  HDC hdc = GetDC(hwnd);
  EXPECT_EQ(GetPixel(hdc, 15, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 5, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(hdc, 59, 49), RGB(0, 0, 255));
  ReleaseDC(hwnd, hdc);
  // The paint was ended: nothing is left to paint.
  RECT update;
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
  DestroyWindow(hwnd);
}

TEST(MemDC, AWindowThatCannotPaintGivesFalseAndAnErrorLine) {
  VRQTest::ScopedCapture capture("ERROR");
  CWnd noWindow;
  {
    VRQ::UI::MemDC dc;
    EXPECT_FALSE(dc.create(&noWindow));
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
  }
  EXPECT_TRUE(capture.logger().contains("Unable to create MemDC: CPaintDC threw a CResourceException"));
}

TEST(MemRectDC, PaintsIntoAnAttachedContextAndDeletesNothingOfIt) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(memory, bitmap);
  {
    VRQ::UI::MemRectDC dc(nullptr);
    dc.Attach(memory);
    EXPECT_EQ(dc.getBitmap()->GetSafeHandle(), bitmap);
    dc.FillSolidRect(0, 0, 8, 8, RGB(0, 255, 0));
    dc.Detach();
  }
  // Both the context and its bitmap outlive the wrapper.
  EXPECT_EQ(GetPixel(memory, 3, 3), RGB(0, 255, 0));
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(memory));
  ReleaseDC(nullptr, screen);
}

TEST(GetLogFont, FontOfANamedPropertySet) {
  VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
  struct Case {
    const wchar_t* set;
    std::vector<std::pair<std::wstring, std::wstring>> properties;
    bool refused;
    LONG height;
    LONG weight;
    BYTE italic;
    BYTE underline;
    std::wstring face;
  };
  const std::wstring longFace(40, L'x');
  const Case cases[] = {
      {L"logfont.bolditalic", {{L"textfont", L"Tahoma"}, {L"textsize", L"12"}, {L"textstyle", L"bold,italic"}},
       false, -12, FW_BOLD, TRUE, FALSE, L"Tahoma"},
      {L"logfont.plain", {{L"textfont", L"Arial"}, {L"textsize", L"9"}}, false, -9, FW_NORMAL, FALSE, FALSE,
       L"Arial"},
      {L"logfont.badstyle", {{L"textfont", L"Arial"}, {L"textsize", L"9"}, {L"textstyle", L"bold,,underline"}},
       false, -9, FW_NORMAL, FALSE, FALSE, L"Arial"},
      {L"logfont.longface", {{L"textfont", longFace}, {L"textsize", L"10"}, {L"textstyle", L"underline"}}, false,
       -10, FW_NORMAL, FALSE, TRUE, longFace.substr(0, LF_FACESIZE - 1)},
      {L"logfont.nosize", {{L"textfont", L"Arial"}}, true, 0, 0, 0, 0, L""},
      {L"logfont.noface", {{L"textsize", L"9"}}, true, 0, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    manager.onPropertiesDefined(c.set);
    for (const auto& property : c.properties) manager.onPropertyDefined(property.first, property.second);
    manager.onPropertiesEnd();
    const std::string name(c.set, c.set + wcslen(c.set));
    if (c.refused) {
      EXPECT_THROW(VRQ::getLogFont(c.set), VRQ::UI::InvalidPropertyValueException) << name;
      continue;
    }
    const LOGFONTW font = VRQ::getLogFont(c.set);
    EXPECT_EQ(font.lfHeight, c.height) << name;
    EXPECT_EQ(font.lfWidth, 0) << name;
    EXPECT_EQ(font.lfWeight, c.weight) << name;
    EXPECT_EQ(font.lfItalic, c.italic) << name;
    EXPECT_EQ(font.lfUnderline, c.underline) << name;
    EXPECT_EQ(std::wstring(font.lfFaceName), c.face) << name;
  }
}

TEST(ClientMonitorWorkArea, TheWorkAreaOfTheNearestMonitor) {
  RECT workArea{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0));
  const RECT inside = {10, 10, 50, 50};
  const RECT farAway = {-5000, 9000, -4000, 9100};
  for (const RECT& rect : {inside, farAway}) {
    const RECT area = VRQ::Skin::getClientMonitorWorkArea(rect);
    EXPECT_EQ(area.left, workArea.left);
    EXPECT_EQ(area.top, workArea.top);
    EXPECT_EQ(area.right, workArea.right);
    EXPECT_EQ(area.bottom, workArea.bottom);
  }
  EXPECT_LT(workArea.left, workArea.right);
  EXPECT_LT(workArea.top, workArea.bottom);
}

}  // namespace
}  // namespace drawinghelperstest
