// The trackbar and the progress bar: positions within their ranges, what
// keys and the mouse tell the parent (and that programs are told nothing),
// geometry and the bar's filling.

#include <afxcmn.h>

#include "ListViewFixture.h"

namespace {

using namespace ListViewTest;
using Scrolls = std::vector<Fixture::Scroll>;

class BarControlsTest : public Fixture {
 protected:
  // Makes a visible trackbar at (10, 10) of the fixture's parent and pumps before returning, so
  // messages from its creation are already handled when the test starts.
  HWND makeTrackBar(DWORD style, int width = 220, int height = 30) {
    HWND bar = CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, width,
                               height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    pump();
    return bar;
  }
  // Builds an expected WM_HSCROLL record. The position stays 0 except for thumb codes, as a
  // trackbar sends a position only with those.
  static Fixture::Scroll h(int code, int pos = 0) { return Fixture::Scroll{WM_HSCROLL, code, pos}; }
};

TEST_F(BarControlsTest, KeysStepThePositionAndTellEachStepThenTheEnd) {
  HWND bar = makeTrackBar(TBS_NOTICKS);
  SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELONG(0, 50));
  SendMessageW(bar, TBM_SETPAGESIZE, 0, 10);
  SendMessageW(bar, TBM_SETPOS, TRUE, 20);
  // 99 lies outside 0 to 50, so it ends as 50.
  SendMessageW(bar, TBM_SETPOS, TRUE, 99);
  EXPECT_EQ(50, SendMessageW(bar, TBM_GETPOS, 0, 0)) << "kept within the range";
  EXPECT_TRUE(scrolls().empty()) << "a program's changes tell nothing";
  // Back to 20, so that the keys have room: right gives 21, a page of 10 gives 31 and Home gives
  // 0.
  SendMessageW(bar, TBM_SETPOS, TRUE, 20);
  SetFocus(bar);
  key(VK_RIGHT);
  key(VK_NEXT);
  key(VK_HOME);
  EXPECT_EQ(0, SendMessageW(bar, TBM_GETPOS, 0, 0));
  // Each key gives its own code and then TB_ENDTRACK, so three keys make six records.
  EXPECT_EQ((Scrolls{h(TB_LINEDOWN), h(TB_ENDTRACK), h(TB_PAGEDOWN), h(TB_ENDTRACK), h(TB_TOP), h(TB_ENDTRACK)}),
            scrolls());
  key(VK_LEFT);
  EXPECT_EQ(0, SendMessageW(bar, TBM_GETPOS, 0, 0)) << "not below the minimum";
}

TEST_F(BarControlsTest, DraggingTheThumbTracksThenTellsThePosition) {
  HWND bar = makeTrackBar(TBS_AUTOTICKS, 220, 30);
  SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
  RECT thumb{}, channel{};
  SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // The channel keeps 8 pixels free at both ends: 8 to 220 - 8 = 212.
  EXPECT_EQ(8, channel.left);
  EXPECT_EQ(212, channel.right);
  EXPECT_EQ(8, thumb.left) << "at the minimum the thumb starts where the channel does";
  // The thumb's centre runs over 220 - 16 - 11 = 193 pixels for 100 steps.
  const int y = (thumb.top + thumb.bottom) / 2;
  // 13 is the thumb's centre at the minimum, 8 + 11 / 2. The drag covers 193 / 2 = 96 pixels, and
  // 96 * 100 / 193 is 49.7, which rounds to 50.
  drag(bar, POINT{13, y}, POINT{13 + 193 / 2, y});
  EXPECT_EQ(50, SendMessageW(bar, TBM_GETPOS, 0, 0));
  // The number of TB_THUMBTRACK records is left open; only the first one and the closing pair are
  // fixed. The assertion also guards front() and end() - 2 below.
  ASSERT_GE(scrolls().size(), 3u);
  EXPECT_EQ(TB_THUMBTRACK, scrolls().front().code);
  EXPECT_EQ((Scrolls{h(TB_THUMBPOSITION, 50), h(TB_ENDTRACK)}), Scrolls(scrolls().end() - 2, scrolls().end()));
  scrolls().clear();
  // A press beside the thumb moves a page towards it.
  click(bar, POINT{200, y});
  // No page size was set, so a page is a fifth of the range: 50 + 20 = 70.
  EXPECT_EQ(70, SendMessageW(bar, TBM_GETPOS, 0, 0));
  EXPECT_EQ((Scrolls{h(TB_PAGEDOWN), h(TB_ENDTRACK)}), scrolls());
  // Automatic ticks stand at every position from 0 to 100, both ends counted.
  EXPECT_EQ(101u, static_cast<UINT>(SendMessageW(bar, TBM_GETNUMTICS, 0, 0)));
}

TEST_F(BarControlsTest, AVerticalTrackBarTellsItsParentWithVScroll) {
  HWND bar = makeTrackBar(TBS_VERT, 30, 150);
  SetFocus(bar);
  key(VK_DOWN);
  EXPECT_EQ((Scrolls{{WM_VSCROLL, TB_LINEDOWN, 0}, {WM_VSCROLL, TB_ENDTRACK, 0}}), scrolls());
  CSliderCtrl* slider = CWnd::FromHandleAs<CSliderCtrl>(bar);
  // The down key left the position at 1, which is below the new minimum, so setting the range
  // pulls it up to 10.
  slider->SetRange(10, 20);
  EXPECT_EQ(10, slider->GetPos());
  slider->SetPos(15);
  int low = 0, high = 0;
  slider->GetRange(low, high);
  EXPECT_EQ(10, low);
  EXPECT_EQ(20, high);
  EXPECT_EQ(15, slider->GetPos());
  // Styles change the look through the style bits.
  SetWindowLongW(bar, GWL_STYLE, GetWindowLongW(bar, GWL_STYLE) | TBS_NOTICKS);
  EXPECT_EQ(0u, slider->GetNumTics());
}

TEST_F(BarControlsTest, TheProgressBarFillsInProportionAndStepsRoundTheRange) {
  HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 10, 104, 20, parent,
                             nullptr, nullptr, nullptr);
  CProgressCtrl* progress = CWnd::FromHandleAs<CProgressCtrl>(bar);
  progress->SetRange32(0, 200);
  // SetPos and OffsetPos return the position before the change, so the new one has to be read with
  // GetPos.
  EXPECT_EQ(0, progress->SetPos(50));
  EXPECT_EQ(50, progress->OffsetPos(10));
  EXPECT_EQ(60, progress->GetPos());
  progress->SetStep(150);
  // 60 + 150 = 210 is past 200, and the 10 left over is counted from the start. SetPos(500) below
  // stops at the end instead.
  progress->StepIt();
  EXPECT_EQ(10, progress->GetPos()) << "past the end it starts again";
  EXPECT_EQ(10, progress->SetPos(500));
  EXPECT_EQ(200, progress->GetPos());
  int low = -1, high = -1;
  progress->GetRange(low, high);
  EXPECT_EQ(0, low);
  EXPECT_EQ(200, high);

  // 100 of 200 fills 50 of the 100 inner pixels, x from 2 to 51, so x = 50 is filled and x = 60 is
  // not.
  progress->SetPos(100);
  progress->SetBarColor(RGB(0, 128, 0));
  pump();
  // Inside the 2-pixel frame, 100 pixels wide: half is filled.
  EXPECT_EQ(RGB(0, 128, 0), pixel(bar, 20, 10));
  EXPECT_EQ(RGB(0, 128, 0), pixel(bar, 50, 10));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixel(bar, 60, 10));
}

// A slider object that gives its own background, as skinned sliders do
// through the reflected colour request.
class CColouredSlider : public CSliderCtrl {
 public:
  // The slider owns the brush, so the handle that CtlColor returns stays valid while the slider
  // lives.
  CBrush brush{RGB(0, 90, 180)};
  bool transparent = false;

 protected:
  // A brush answers the request here; a null result leaves it to the parent.
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT) {
    if (transparent) {
      pDC->SetBkMode(TRANSPARENT);
      return nullptr;
    }
    return static_cast<HBRUSH>(brush.GetSafeHandle());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredSlider, CSliderCtrl)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(BarControlsTest, TheParentOrTheReflectingObjectGivesTheBackground) {
  // The owner is a CWnd because MFC reflects a colour request from the parent's handler back to
  // the child object.
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CColouredSlider slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, CRect(10, 10, 210, 40), &owner, 3));
  // Paints what is pending and then reads (2, 2), which lies left of the channel and the thumb and
  // so shows only background.
  auto corner = [&] {
    slider.UpdateWindow();
    HDC dc = ::GetDC(slider.m_hWnd);
    const COLORREF colour = GetPixel(dc, 2, 2);
    ::ReleaseDC(slider.m_hWnd, dc);
    return colour;
  };
  EXPECT_EQ(RGB(0, 90, 180), corner());
  // What lies under a transparent slider stays as its parent painted it.
  slider.transparent = true;
  // The owner has no WS_CLIPCHILDREN, so this fill also covers the area of the slider, whose
  // rectangle it matches.
  HDC ownerDc = ::GetDC(owner.m_hWnd);
  RECT under{10, 10, 210, 40};
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  FillRect(ownerDc, &under, green);
  DeleteObject(green);
  ::ReleaseDC(owner.m_hWnd, ownerDc);
  slider.Invalidate(FALSE);
  EXPECT_EQ(RGB(0, 160, 0), corner());
  slider.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace
