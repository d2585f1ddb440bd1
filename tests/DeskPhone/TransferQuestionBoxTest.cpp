// The transfer question as the running client shows it: a real box over the
// view manager, answered from the keyboard.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>

#include <functional>

#include "Controller/Devices/PellinetInterface.h"
#include "SmallDialogFixture.h"

namespace VRQTest {
namespace {

class PairingTransferBox : public dialogtest::SmallDialogFixture {
 protected:
  // Blocks until the box is answered, so answerBox_ must be set before the call. The result is 2
  // for yes and 3 for a refusal.
  int ask() {
    return VRQ::Controller::PellinetInterface::clientViews().askYesNo(
        L"Ann transfering you to Bob. Accept? (active call will be placed on hold)", L"CALLVIEW_TRANSFERINGYOU_TITLE");
  }
};

// SendMessage returns only after the window has handled the key, so two presses in a row are
// handled in that order.
void pressKey(win::ModalLoop& loop, UINT key) { ::SendMessageW(loop.window(), WM_KEYDOWN, key, 0); }

TEST_F(PairingTransferBox, EnterRefusesAndOnlyAChosenYesAccepts) {
  struct Case {
    const char* name;
    std::function<void(win::ModalLoop&)> answer;
    int expected;
  } cases[] = {
      {"Enter takes the default", [](win::ModalLoop& loop) { pressKey(loop, VK_RETURN); }, 3},
      {"Left to Yes, then Enter",
       [](win::ModalLoop& loop) {
         pressKey(loop, VK_LEFT);
         pressKey(loop, VK_RETURN);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the count of 1 below means this call showed exactly one box.
    shown_.clear();
    answerBox_ = c.answer;
    EXPECT_EQ(c.expected, ask());
    ASSERT_EQ(1u, shown_.size());
    EXPECT_NE(std::wstring::npos, shown_[0].find(L"Ann transfering you to Bob")) << "the question itself";
  }
}

}  // namespace
}  // namespace VRQTest
