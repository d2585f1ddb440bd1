/*
 * Draws on real windows through the paint, client and window device contexts and reads the pixels
 * back, with CPaintedWindow recording each update rectangle. A paint context for a CWnd without a
 * window has to throw.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

class CPaintedWindow : public CWnd {
 public:
  CRect painted;
  int paints = 0;

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    painted = dc.m_ps.rcPaint;
    ++paints;
    CRect client;
    GetClientRect(&client);
    // Asks for the whole client area, but the paint context clips to the update region, so the
    // second paint touches only the 5 by 5 corner.
    dc.FillSolidRect(&client, RGB(200, 0, 0));
  }
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(WindowDCTest, PaintingAndClientContextsDrawOnTheWindow) {
  CPaintedWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr));
  window.UpdateWindow();
  ASSERT_EQ(window.paints, 1);
  EXPECT_EQ(window.painted, CRect(0, 0, 60, 40));
  {
    CClientDC dc(&window);
    EXPECT_EQ(dc.GetPixel(30, 20), RGB(200, 0, 0));
    dc.SetPixel(1, 1, RGB(0, 0, 255));
  }
  CRect part(0, 0, 5, 5);
  window.InvalidateRect(&part, FALSE);
  window.UpdateWindow();
  EXPECT_EQ(window.paints, 2);
  EXPECT_EQ(window.painted, part);
  {
    CWindowDC dc(&window);
    // The blue pixel lay inside the invalidated corner and is red again. A borderless pop-up has
    // the same origin for window and client coordinates.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(200, 0, 0));
  }
}

TEST(WindowDCTest, AContextThatCannotBeMadeThrows) {
  CWnd none;
  bool thrown = false;
  try {
    CPaintDC dc(&none);
  } catch (CResourceException* e) {
    thrown = true;
    // MFC exceptions are caught by pointer and released with Delete().
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
