#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Misc/ActionWindow.h"
#include "Misc/FunctorExecutors.h"

namespace {

using VRQ::makeFunctor;

std::string where() { return win::ModalLoop::innermost() ? " in the dialog's loop" : " outside"; }

// Work queued for the user-interface thread still runs while a modal dialog
// is up: both the queued and the urgent path, pushed from another thread.
TEST(ModalActionsTest, FunctorsRunInsideAModalDialog) {
  VRQ::ActionWindow actions(true);
  actions.init();
  mfc::DialogTemplate dialogTemplate(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, L"Waiting");
  CDialog dialog;
  ASSERT_TRUE(dialog.InitModalIndirect(dialogTemplate.get()));

  std::vector<std::string> ran;
  std::thread worker;
  win::ScopedModalAnswer answer([&](win::ModalLoop&) {
    worker = std::thread([&] {
      actions.push_back(makeFunctor([&] { ran.push_back("queued" + where()); }));
      actions.pushHighPriority(makeFunctor([&] {
        ran.push_back("urgent" + where());
        // Queued after the first one, so both have run when the dialog ends.
        actions.push_back(makeFunctor([&] { dialog.EndDialog(5); }));
      }));
    });
  });
  EXPECT_EQ(dialog.DoModal(), 5);
  worker.join();
  actions.halt();
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"queued in the dialog's loop", "urgent in the dialog's loop"}));
}

}  // namespace
