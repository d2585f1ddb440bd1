// The message box in the flat look the programs start with.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include "support/ReferencePicture.h"

namespace {

TEST(FlatLookTest, AMessageBoxIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  ::testing::AssertionResult drawn = ::testing::AssertionFailure();
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    UpdateWindow(loop.window());
    drawn = look.drawnAsReference(loop.window(), QUENBY_PLATFORM_MFC_DATA, "message-box.png");
    loop.end(IDNO);
  });
  MessageBoxW(owner.m_hWnd, L"Save the changes to the profile before it closes?", L"Profiles",
              MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_TRUE(drawn);
}

// The icon and the text stand a margin clear of the hairline above the
// buttons, whichever of them is the taller: the hairline ran along the
// body's bottom, touching both.
TEST(FlatLookTest, TheHairlineRunsAMarginBelowTheIconAndTheText) {
  VRQTest::ReferenceLook look;
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  const struct {
    const char* what;
    const wchar_t* text;
    UINT type;
  } cases[] = {
      {"a line beside the taller icon", L"Sign out now?", MB_YESNO | MB_ICONQUESTION},
      {"lines taller than the icon", L"One.\nTwo.\nThree.\nFour.", MB_OK | MB_ICONASTERISK},
      {"lines without an icon", L"One.\nTwo.", MB_OKCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int hairline = -1, inkBottom = -1;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      const HWND box = loop.window();
      UpdateWindow(box);
      RECT client;
      GetClientRect(box, &client);
      HDC dc = GetDC(box);
      const COLORREF white = GetSysColor(COLOR_WINDOW);
      for (int y = 0; y < client.bottom && hairline < 0; ++y)
        if (GetPixel(dc, 4, y) != white) hairline = y;
      for (int y = 0; y < hairline; ++y)
        for (int x = 0; x < client.right; ++x)
          if (GetPixel(dc, x, y) != white) inkBottom = y + 1;
      ReleaseDC(box, dc);
      loop.end(IDOK);
    });
    MessageBoxW(owner.m_hWnd, c.text, L"Title", c.type);
    ASSERT_GT(hairline, 0) << "no hairline";
    ASSERT_GT(inkBottom, 0) << "neither icon nor text drawn";
    EXPECT_GE(hairline - inkBottom, 12) << "the hairline at " << hairline << ", the body ends at " << inkBottom;
  }
}

// A program that adds a check box to the message (as "Don't show this message
// again" is added) finds it on the message's white, with the hairline whole
// below it: it stood on a grey patch, and the hairline ran through it.
TEST(FlatLookTest, ACheckBoxAddedToAMessageBoxStandsOnTheMessagesWhite) {
  VRQTest::ReferenceLook look;
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  COLORREF behindTheCheckBox = CLR_INVALID, besideTheCheckBox = CLR_INVALID;
  COLORREF lineUnderTheCheckBox = CLR_INVALID, lineBesideIt = CLR_INVALID;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    const HWND box = loop.window();
    RECT client;
    GetClientRect(box, &client);
    // Where the client puts it: at the body's bottom, two margins above the buttons' top.
    const int buttonsTop = client.bottom - 12 - 23;
    const RECT at{56, buttonsTop - 24 - 19, 56 + 200, buttonsTop - 24};
    const HWND check = CreateWindowExW(0, L"BUTTON", L"Again", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, at.left, at.top,
                                       at.right - at.left, at.bottom - at.top, box, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, check);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC dc = GetDC(box);
    const int middle = (at.top + at.bottom) / 2;
    behindTheCheckBox = GetPixel(dc, at.right - 3, middle);
    besideTheCheckBox = GetPixel(dc, 4, middle);
    // The hairline's row, found beside the check box.
    for (int y = middle; y < buttonsTop && lineBesideIt == CLR_INVALID; ++y) {
      if (GetPixel(dc, 4, y) == GetSysColor(COLOR_WINDOW)) continue;
      lineBesideIt = GetPixel(dc, 4, y);
      lineUnderTheCheckBox = GetPixel(dc, at.left + 5, y);
    }
    ReleaseDC(box, dc);
    loop.end(IDOK);
  });
  MessageBoxW(owner.m_hWnd, L"Leave the program now? Calls and conversations end with it.", L"Exit",
              MB_OKCANCEL | MB_ICONWARNING);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), besideTheCheckBox);
  EXPECT_EQ(besideTheCheckBox, behindTheCheckBox);
  ASSERT_NE(CLR_INVALID, lineBesideIt) << "no hairline between the message and the buttons";
  EXPECT_EQ(lineBesideIt, lineUnderTheCheckBox);
}

}  // namespace
