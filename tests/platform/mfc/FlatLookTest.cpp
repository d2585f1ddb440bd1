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

}  // namespace
