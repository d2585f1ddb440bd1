/*
 * Runs message boxes without a user by handing a script to win::ScopedModalAnswer, which is called
 * with the running modal loop while MessageBox is still waiting. A script either ends the loop
 * with a result or posts input that the loop then handles like a user's. What can be seen only
 * while the box is up, such as its pixels, its owner or the disabled state, is copied to locals
 * and checked after the call returns. The later tests cover which window AfxMessageBox picks as
 * the owner.
 */
#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/UiInput.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The owner starts visible and enabled, so finding it disabled during a box is the box's
    // doing.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  CWnd owner;
};

TEST_F(MessageBoxTest, ATestAnswersTheBoxWhileItsOwnerIsDisabled) {
  bool scripted = false, ownerEnabled = true, visible = false;
  HWND box = nullptr;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    scripted = loop.kind() == win::ModalKind::MessageBox && loop.description == L"Save the changes?";
    ownerEnabled = owner.IsWindowEnabled();
    visible = IsWindowVisible(loop.window());
    // Keeps the handle so the test can check afterwards that the box's window is gone.
    box = loop.window();
    loop.end(IDNO);
  });
  EXPECT_EQ(owner.MessageBox(L"Save the changes?", L"Editor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(scripted);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(visible);
  // The owner must be usable again once the call returns, or the program would stay locked.
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(MessageBoxTest, KeysChooseAsOnThePlatformsBox) {
  // The keys are played in order and must end the box. With three buttons, two presses of Right
  // move from Yes over No to Cancel, and Enter then gives IDCANCEL. In the Escape case without
  // Cancel, the N that follows is what ends the box, and it shows that Escape was ignored.
  struct Case {
    const char* what;
    UINT type;
    std::vector<UINT> keys;
    int expected;
  } cases[] = {
      {"Enter on OK", MB_OK, {VK_RETURN}, IDOK},
      {"Escape on a lone OK", MB_OK, {VK_ESCAPE}, IDOK},
      {"Enter on the first button", MB_YESNO, {VK_RETURN}, IDYES},
      {"the second button as default", MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {"arrows move between buttons", MB_YESNOCANCEL, {VK_RIGHT, VK_RIGHT, VK_RETURN}, IDCANCEL},
      {"Escape means Cancel", MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"Escape does nothing without Cancel", MB_YESNO, {VK_ESCAPE, 'N'}, IDNO},
      {"a button's letter", MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      // Posted rather than sent, so the keys wait in the queue until the box's loop takes them.
      // They go to the window with the focus, as typed keys would.
      for (UINT vk : c.keys) PostMessageW(::GetFocus(), WM_KEYDOWN, vk, 1);
      (void)loop;
    });
    EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Question", L"Title", c.type), c.expected);
  }
  // Closing the window counts as Cancel when the box has that button.
  win::ScopedModalAnswer close([&](win::ModalLoop& loop) { PostMessageW(loop.window(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Question", L"Title", MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, AClickOnAButtonChoosesIt) {
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    // The buttons sit side by side, centred at the bottom, 12 pixels in.
    RECT client;
    GetClientRect(loop.window(), &client);
    // Two buttons 75 wide with a gap of 6 take 156 pixels. In a client area 300 wide, left is 72,
    // the second button starts at 153 and the click lands at 183, 30 pixels inside it.
    const int left = (client.right - (2 * 75 + 6)) / 2;
    const LPARAM second = MAKELPARAM(left + 75 + 6 + 30, client.bottom - 12 - 10);
    PostMessageW(loop.window(), WM_LBUTTONDOWN, MK_LBUTTON, second);
    PostMessageW(loop.window(), WM_LBUTTONUP, 0, second);
  });
  // Cancel is the second button. The call also shows that a box works with neither an owner nor a
  // title.
  EXPECT_EQ(MessageBoxW(nullptr, L"Retry?", nullptr, MB_RETRYCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, TheBoxDrawsItsTextOnTheButtonFace) {
  // Declared before the box is shown, so the test font is in force while the text is measured and
  // drawn.
  gdi::ScopedTestFontEverywhere blocks;
  int textPixels = 0;
  COLORREF corner = CLR_INVALID;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HDC dc = GetDC(loop.window());
    // Looks at 12 rows and 28 columns from the text's corner at (12, 12); each pixel in the exact
    // text colour adds one.
    for (int y = 12; y < 24; ++y)
      for (int x = 12; x < 40; ++x) textPixels += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    // The point (2, 2) lies outside the 12 pixel margin, so it shows the bare background.
    corner = GetPixel(dc, 2, 2);
    ReleaseDC(loop.window(), dc);
    loop.end(IDOK);
  });
  MessageBoxW(owner.m_hWnd, L"WWWW", L"Title", MB_OK);
  EXPECT_GT(textPixels, 0);
  EXPECT_EQ(corner, GetSysColor(COLOR_BTNFACE));
}

TEST_F(MessageBoxTest, EachIconStyleDrawsItsIconLeftOfTheText) {
  gdi::ScopedTestFontEverywhere blocks;
  struct Case {
    const char* what;
    UINT type;
    bool icon;
    bool red;  // the error icon is a red light, the others are not red
  } cases[] = {
      {"information", MB_ICONASTERISK, true, false}, {"warning", MB_ICONEXCLAMATION, true, false},
      {"error", MB_ICONHAND, true, true},            {"question", MB_ICONQUESTION, true, false},
      {"none", MB_OK, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int iconPixels = 0, redPixels = 0, textPixelsBesideIcon = 0;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      HDC dc = GetDC(loop.window());
      // Without an icon the text starts at the margin: the text's rows only.
      const int bottom = c.icon ? 44 : 24;
      for (int y = 12; y < bottom; ++y) {
        for (int x = 12; x < 44; ++x) {
          const COLORREF pixel = GetPixel(dc, x, y);
          // Counts pixels that are neither background nor text, so the case without an icon must
          // come to exactly zero even though its text lies in this area.
          iconPixels += pixel != GetSysColor(COLOR_BTNFACE) && pixel != GetSysColor(COLOR_WINDOWTEXT);
          // A strong red with little green and blue: RGB(200, 40, 40) counts, while a yellow such
          // as RGB(255, 220, 0) fails on its green.
          redPixels += GetRValue(pixel) > 160 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
        }
      }
      // The icon's area ends at 44, and the text beside it starts 12 pixels further on at 56.
      // Without an icon the short text must end before that column.
      for (int y = 12; y < 44; ++y)
        for (int x = 56; x < 84; ++x) textPixelsBesideIcon += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
      // Writes a picture of the box only when the environment variable names a folder; the checks
      // do not depend on it.
      if (const char* shots = getenv("QUENBY_SCREENSHOTS"))
        VRQTest::captureWindowPng(loop.window(), VRQ::fromUtf8(std::string(shots) + "/msgbox-" + c.what + ".png"));
      ReleaseDC(loop.window(), dc);
      loop.end(IDOK);
    });
    MessageBoxW(owner.m_hWnd, L"WWWW", L"Title", c.type);
    if (c.icon) {
      EXPECT_GT(iconPixels, 200);
      EXPECT_GT(textPixelsBesideIcon, 0);
    } else {
      EXPECT_EQ(iconPixels, 0);
      EXPECT_EQ(textPixelsBesideIcon, 0);
    }
    // Compares both ways: the error icon must pass 100 red pixels and the others must not.
    EXPECT_EQ(c.red, redPixels > 100);
  }
}

TEST_F(MessageBoxTest, QuittingWhileTheBoxIsUpAnswersZeroAndLeavesTheQuit) {
  // The script does not end the loop itself, so the quit message alone has to bring the call back.
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { PostQuitMessage(4); });
  EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Still there?", L"", MB_OK), 0);
  MSG msg;
  // GetMessageW answers FALSE for WM_QUIT, and its wParam carries the exit code 4. Reading it here
  // also keeps the quit from reaching the loops of later tests.
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(MessageBoxTest, AfxMessageBoxBelongsToTheMainWindowAndCarriesTheApplicationsName) {
  CWinApp app(L"Quenby test");
  // AfxMessageBox takes no window, so the main window set here is where it finds its owner.
  app.m_pMainWnd = &owner;
  std::wstring caption;
  HWND boxOwner = nullptr;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    wchar_t text[64];
    GetWindowTextW(loop.window(), text, 64);
    caption = text;
    boxOwner = GetWindow(loop.window(), GW_OWNER);
    loop.end(IDOK);
  });
  EXPECT_EQ(AfxMessageBox(L"Done."), IDOK);
  EXPECT_EQ(caption, L"Quenby test");
  EXPECT_EQ(boxOwner, owner.m_hWnd);
  app.m_pMainWnd = nullptr;
}

class CAskingDialog : public CDialog {
 public:
  int answer = 0;

 protected:
  // The box runs its own loop inside this handler, so EndDialog is reached only after the box has
  // been answered.
  afx_msg LRESULT OnAsk(WPARAM, LPARAM) {
    answer = AfxMessageBox(L"Sure?", MB_YESNO);
    EndDialog(IDOK);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskingDialog, CDialog)
  ON_MESSAGE(WM_APP + 50, &CAskingDialog::OnAsk)
END_MESSAGE_MAP()

TEST_F(MessageBoxTest, ABoxAskedForDuringADialogBelongsToTheDialog) {
  CWinApp app;
  app.m_pMainWnd = &owner;
  // Declared before the dialog, so the template outlives the dialog that is built from it.
  mfc::DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 100, 40, L"Dialog");
  CAskingDialog dialog;
  dialog.InitModalIndirect(t.get(), &owner);
  HWND boxOwner = nullptr, dialogWindow = nullptr;
  bool dialogEnabled = true;
  // Called for two loops in turn: first the dialog's, which posts the message that asks the
  // question, and then the box's, which answers IDYES.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() == win::ModalKind::MessageBox) {
      boxOwner = GetWindow(loop.window(), GW_OWNER);
      dialogEnabled = dialog.IsWindowEnabled();
      loop.end(IDYES);
    } else {
      dialogWindow = loop.window();
      PostMessageW(loop.window(), WM_APP + 50, 0, 0);
    }
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.answer, IDYES);
  // The dialog owns the box although the application's main window is set, and it is the dialog
  // that is disabled meanwhile.
  EXPECT_EQ(boxOwner, dialogWindow);
  EXPECT_FALSE(dialogEnabled);
  app.m_pMainWnd = nullptr;
}

}  // namespace
