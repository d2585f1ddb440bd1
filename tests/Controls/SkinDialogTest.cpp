#include <gtest/gtest.h>

#include <afxwin.h>
#include <win/modal.h>
#include <win/testing.h>

#include "SkinTestParent.h"
#include "Controls/SkinDialog.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace VRQ {
namespace UI {
namespace {

const int kOkId = 1001;

// A dialog whose OK button ends it with 5.
class OkDialog : public SkinDialog {
 public:
  OkDialog() : SkinDialog(77) {}
  SkinButton ok;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    const int result = SkinDialog::OnCreate(cs);
    ok.create(this, kOkId);
    ok.MoveWindow(10, 10, 80, 24);
    return result;
  }
  afx_msg void onOk() { endDialog(5); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OkDialog, SkinDialog)
  ON_WM_CREATE()
  ON_BN_CLICKED(kOkId, &OkDialog::onOk)
END_MESSAGE_MAP()

class SkinDialogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    win::SetModalAnswer(nullptr);
    VRQTest::pumpUntilIdle();
  }
};

TEST_F(SkinDialogTest, ClickEndsTheDialogWithItsResultAndTheOwnerComesBack) {
  VRQTest::ComponentParent owner;
  OkDialog dialog;
  dialog.create(&owner);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(owner.m_hWnd, ::GetWindow(dialog.m_hWnd, GW_OWNER));
  dialog.SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER);

  bool ownerEnabledInside = true;
  bool visibleInside = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop&) {
    ownerEnabledInside = owner.IsWindowEnabled() != FALSE;
    visibleInside = dialog.IsWindowVisible() != FALSE;
    VRQTest::clickAt(dialog.ok.m_hWnd, POINT{10, 10});
  });
  EXPECT_EQ(5, dialog.showModal());
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(visibleInside);
  EXPECT_TRUE(owner.IsWindowEnabled());
  // Hidden, not destroyed: the owner destroys it.
  EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
  EXPECT_FALSE(dialog.IsWindowVisible());
  dialog.DestroyWindow();
}

TEST_F(SkinDialogTest, NestedDialogsLeaveTheOuterOwnerDisabledUntilTheOuterEnds) {
  VRQTest::ComponentParent owner;
  OkDialog outer;
  outer.create(&owner);
  OkDialog inner;
  inner.create(&outer);

  int innerResult = 0;
  bool ownerEnabledInInner = true;
  bool outerEnabledInInner = true;
  bool outerEnabledAfterInner = false;
  bool ownerEnabledAfterInner = true;
  int calls = 0;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    ++calls;
    if (loop.window() == inner.m_hWnd) {
      ownerEnabledInInner = owner.IsWindowEnabled() != FALSE;
      outerEnabledInInner = outer.IsWindowEnabled() != FALSE;
      inner.endDialog(3);
    } else if (loop.window() == outer.m_hWnd) {
      innerResult = inner.showModal();
      outerEnabledAfterInner = outer.IsWindowEnabled() != FALSE;
      ownerEnabledAfterInner = owner.IsWindowEnabled() != FALSE;
      outer.endDialog(9);
    }
  });
  EXPECT_EQ(9, outer.showModal());
  EXPECT_EQ(2, calls);
  EXPECT_EQ(3, innerResult);
  EXPECT_FALSE(ownerEnabledInInner);
  EXPECT_FALSE(outerEnabledInInner);
  EXPECT_TRUE(outerEnabledAfterInner);
  EXPECT_FALSE(ownerEnabledAfterInner);
  EXPECT_TRUE(owner.IsWindowEnabled());
  inner.DestroyWindow();
  outer.DestroyWindow();
}

TEST_F(SkinDialogTest, AnOwnerDisabledBeforeStaysDisabled) {
  VRQTest::ComponentParent owner;
  owner.EnableWindow(FALSE);
  OkDialog dialog;
  dialog.create(&owner);
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { dialog.endDialog(4); });
  EXPECT_EQ(4, dialog.showModal());
  EXPECT_FALSE(owner.IsWindowEnabled());
  dialog.DestroyWindow();
}

TEST_F(SkinDialogTest, WithoutAnOwnerItStillRunsModally) {
  OkDialog dialog;
  dialog.create(nullptr);
  EXPECT_EQ(nullptr, ::GetWindow(dialog.m_hWnd, GW_OWNER));
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { dialog.endDialog(6); });
  EXPECT_EQ(6, dialog.showModal());
  dialog.DestroyWindow();
}

TEST_F(SkinDialogTest, EndingBeforeTheWindowExistsDoesNotThrow) {
  OkDialog dialog;
  EXPECT_NO_THROW(dialog.endDialog(2));
}

}  // namespace
}  // namespace UI
}  // namespace VRQ
