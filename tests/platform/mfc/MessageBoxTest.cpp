#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    box = loop.window();
    loop.end(IDNO);
  });
  EXPECT_EQ(owner.MessageBox(L"Save the changes?", L"Editor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(scripted);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(MessageBoxTest, KeysChooseAsOnThePlatformsBox) {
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
      for (UINT vk : c.keys) PostMessageW(::GetFocus(), WM_KEYDOWN, vk, 1);
      (void)loop;
    });
    EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Question", L"Title", c.type), c.expected);
  }
  win::ScopedModalAnswer close([&](win::ModalLoop& loop) { PostMessageW(loop.window(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Question", L"Title", MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, AClickOnAButtonChoosesIt) {
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    // The buttons sit side by side, centred at the bottom, 12 pixels in.
    RECT client;
    GetClientRect(loop.window(), &client);
    const int left = (client.right - (2 * 75 + 6)) / 2;
    const LPARAM second = MAKELPARAM(left + 75 + 6 + 30, client.bottom - 12 - 10);
    PostMessageW(loop.window(), WM_LBUTTONDOWN, MK_LBUTTON, second);
    PostMessageW(loop.window(), WM_LBUTTONUP, 0, second);
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"Retry?", nullptr, MB_RETRYCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, TheBoxDrawsItsTextOnTheButtonFace) {
  gdi::ScopedTestFontEverywhere blocks;
  int textPixels = 0;
  COLORREF corner = CLR_INVALID;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HDC dc = GetDC(loop.window());
    for (int y = 12; y < 24; ++y)
      for (int x = 12; x < 40; ++x) textPixels += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    corner = GetPixel(dc, 2, 2);
    ReleaseDC(loop.window(), dc);
    loop.end(IDOK);
  });
  MessageBoxW(owner.m_hWnd, L"WWWW", L"Title", MB_OK);
  EXPECT_GT(textPixels, 0);
  EXPECT_EQ(corner, GetSysColor(COLOR_BTNFACE));
}

TEST_F(MessageBoxTest, QuittingWhileTheBoxIsUpAnswersZeroAndLeavesTheQuit) {
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { PostQuitMessage(4); });
  EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Still there?", L"", MB_OK), 0);
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(MessageBoxTest, AfxMessageBoxBelongsToTheMainWindowAndCarriesTheApplicationsName) {
  CWinApp app(L"Quenby test");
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
  mfc::DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 100, 40, L"Dialog");
  CAskingDialog dialog;
  dialog.InitModalIndirect(t.get(), &owner);
  HWND boxOwner = nullptr, dialogWindow = nullptr;
  bool dialogEnabled = true;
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
  EXPECT_EQ(boxOwner, dialogWindow);
  EXPECT_FALSE(dialogEnabled);
  app.m_pMainWnd = nullptr;
}

}  // namespace
