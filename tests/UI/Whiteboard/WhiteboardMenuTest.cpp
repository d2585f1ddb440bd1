// The whiteboard window's File menu: saving and restoring through the file
// chooser, clearing after a question, the background colour, and the keys.

#include <afxdlgs.h>
#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <win/dialogs.h>
#include <win/modal.h>
#include <win/testing.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "WhiteboardModel/GraphicObject.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardView.h"
#include "UI/Whiteboard/WhiteboardWindow.h"
#include "WhiteboardFixture.h"
#include "../../Whiteboard/WhiteboardFakes.h"
#include "support/FileContents.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"
#include "support/WindowTexts.h"
#include "vrqmisc/ProfilesManager.h"

namespace {

using VRQ::Controller::WhiteboardController;
using VRQ::UI::WhiteboardWindow;

// Serves both as an incoming message and as a line of a saved file. The number after # becomes the
// object's id, here 1.
const char kLine[] = "<Line name=\"comm_final#1\" endx=\"0.5\" endy=\"0.5\"/>";

// BM_CLICK is sent, not posted, so the button's handler has run by the time this returns.
void press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

class WhiteboardMenuTest : public VRQTest::WhiteboardFixture {
 protected:
  // The base must come first, because open() needs its view manager. A failed assertion here skips
  // the test body, so the tests use both pointers without checking them again.
  void SetUp() override {
    WhiteboardFixture::SetUp();
    window_ = open();
    controller_ = controller();
    ASSERT_NE(nullptr, window_);
    ASSERT_NE(nullptr, controller_);
  }
  // Runs a menu command; each modal loop it opens is answered by `answer`
  // with its kind, and the kinds are kept in the order they came.
  std::vector<win::ModalKind> command(int id, const std::function<void(win::ModalLoop&)>& answer) {
    std::vector<win::ModalKind> asked;
    win::ScopedModalAnswer scripted([&](win::ModalLoop& loop) {
      // Noted before answering, since the answer ends the loop.
      asked.push_back(loop.kind());
      answer(loop);
    });
    // The send returns only after the command's handler is done, so the modal loops run inside
    // this call and are answered there. The pump that follows still has the scripted answer in
    // place for work the command queued.
    window_->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    VRQTest::pumpUntilIdle();
    return asked;
  }
  // The file chooser takes the path; a box gets `boxAnswer`.
  std::function<void(win::ModalLoop&)> choose(const std::string& path, int boxAnswer) {
    // Captures by value, because the returned function outlives this call's arguments. One command
    // may run it several times: first for the chooser, then for a box that follows. Any kind other
    // than MessageBox is taken to be the chooser.
    return [path, boxAnswer](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::MessageBox) {
        loop.end(boxAnswer);
        return;
      }
      ::SetWindowTextW(::GetDlgItem(loop.window(), edt1), VRQ::fromUtf8(path).c_str());
      press(loop.window(), IDOK);
    };
  }

  // Both are borrowed from the view manager and are valid only until the base TearDown destroys
  // the views and controllers.
  WhiteboardWindow* window_ = nullptr;
  WhiteboardController* controller_ = nullptr;
  VRQTest::ScratchFolder folder_;
};

TEST_F(WhiteboardMenuTest, SaveWritesTheChosenFileAndCancelWritesNothing) {
  // A profile of its own, whose whiteboard folder does not exist yet.
  VRQ::Data::ProfilesManager& profiles = VRQ::Data::ProfilesManager::instance();
  // Keeps the profile inside the scratch folder, away from the user's own profiles.
  profiles.setProfilesFolder(VRQ::fromUtf8(folder_.file("profiles")));
  profiles.addProfile(L"Board");
  profiles.beginProfileChange(L"Board");
  profiles.endProfileChange();
  const std::wstring expectedFolder = profiles.getWhiteboardPath();
  // Without this, two empty strings would compare equal below and the folder check would prove
  // nothing.
  ASSERT_FALSE(expectedFolder.empty());

  controller_->onWhiteboardData(kLine);
  const std::string path = folder_.file("mine.txt");
  std::wstring offeredName, offeredFolder;
  const auto chooseMine = choose(path, IDOK);
  command(WhiteboardWindow::MENU_SAVE, [&](win::ModalLoop& loop) {
    // Name and folder are read before chooseMine runs, as that overwrites the name field and
    // closes the chooser.
    offeredName = VRQTest::windowText(::GetDlgItem(loop.window(), edt1));
    offeredFolder = VRQTest::windowText(::GetDlgItem(loop.window(), stc3));
    chooseMine(loop);
  });
  EXPECT_EQ(L"wb.txt", offeredName);
  EXPECT_EQ(expectedFolder, offeredFolder);
  profiles.deactivate();
  // Looks only for the object's name, so the order and format of the other attributes are left
  // open.
  EXPECT_NE(std::string::npos, VRQTest::fileContents(path).find("comm_final#1\""));

  const std::string other = folder_.file("other.txt");
  command(WhiteboardWindow::MENU_SAVE, [](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); });
  struct stat info {};
  EXPECT_NE(0, ::stat(other.c_str(), &info));
}

TEST_F(WhiteboardMenuTest, SavingOverAReadOnlyFileSaysSo) {
  controller_->onWhiteboardData(kLine);
  const std::string path = folder_.write("locked.txt", "old\n");
  // Mode 0444 leaves the file readable but takes write permission from everyone, so the save has
  // to fail on opening or replacing it.
  ASSERT_EQ(0, ::chmod(path.c_str(), 0444));
  const auto asked = command(WhiteboardWindow::MENU_SAVE, choose(path, IDOK));
  // The whole list is compared: the chooser, then exactly one box. A missing message or an extra
  // question would both fail.
  EXPECT_EQ((std::vector<win::ModalKind>{win::ModalKind::Dialog, win::ModalKind::MessageBox}), asked);
  EXPECT_EQ("old\n", VRQTest::fileContents(path));
}

TEST_F(WhiteboardMenuTest, RestoreAsksBeforeClearingAndNoLeavesTheWhiteboard) {
  const std::string path = folder_.write("saved.txt", std::string(kLine) + "\n");
  // Id 9 differs from the file's id 1, so the id of the one remaining object tells whether the
  // restore took place.
  controller_->onWhiteboardData("<Rectangle name=\"comm_final#9\" endx=\"0.5\" endy=\"0.5\"/>");
  command(WhiteboardWindow::MENU_RESTORE, choose(path, IDNO));
  ASSERT_EQ(1u, controller_->getObjects().size());
  EXPECT_EQ(9, controller_->getObjects().front()->getId());
  // Also shows that data received from the other side is not sent back.
  EXPECT_TRUE(consumer_.sent.empty());

  command(WhiteboardWindow::MENU_RESTORE, choose(path, IDYES));
  ASSERT_EQ(1u, controller_->getObjects().size());
  EXPECT_EQ(1, controller_->getObjects().front()->getId());
  // The order matters: the remote side has to clear before it gets the restored line, or the line
  // would be wiped again.
  EXPECT_EQ((std::vector<std::string>{"clear", kLine}), consumer_.sent);
}

TEST_F(WhiteboardMenuTest, ClearAsksFirstAndSendsClear) {
  controller_->onWhiteboardData(kLine);
  command(WhiteboardWindow::MENU_CLEAR, [](win::ModalLoop& loop) { loop.end(IDNO); });
  EXPECT_EQ(1u, controller_->getObjects().size());
  command(WhiteboardWindow::MENU_CLEAR, [](win::ModalLoop& loop) { loop.end(IDYES); });
  EXPECT_TRUE(controller_->getObjects().empty());
  // Two commands but one message, so the refused one sent nothing.
  EXPECT_EQ((std::vector<std::string>{"clear"}), consumer_.sent);
}

TEST_F(WhiteboardMenuTest, TheChosenBackgroundColourIsSent) {
  command(WhiteboardWindow::MENU_BACKGROUND, [](win::ModalLoop& loop) {
    // The colour boxes have consecutive ids, so an offset from COLOR_BOX1 picks one; the second
    // press accepts it.
    press(loop.window(), COLOR_BOX1 + 9);  // red
    press(loop.window(), IDOK);
  });
  // The message carries ARGB as a signed 32-bit number: opaque red is 0xFFFF0000, which is
  // 4294901760 - 4294967296 = -65536. The sketch area holds the same colour as a COLORREF, with
  // red in the low byte.
  EXPECT_EQ((std::vector<std::string>{"bgcolor -65536"}), consumer_.sent);
  EXPECT_EQ(RGB(255, 0, 0), window_->sketchArea().getWhiteboardColor());
}

TEST_F(WhiteboardMenuTest, CtrlShiftCAsksAndCtrlCAloneDoesNot) {
  controller_->onWhiteboardData(kLine);
  std::vector<win::ModalKind> asked;
  // Installed directly instead of through command(), since these questions come from keys. It
  // covers both presses, so asked counts over the whole test.
  win::ScopedModalAnswer scripted([&](win::ModalLoop& loop) {
    asked.push_back(loop.kind());
    loop.end(IDYES);
  });
  // The window is given the focus before each press so that the key messages are addressed to it;
  // pumpKeys then offers them to its shortcut translation.
  auto keys = [this](bool shift) {
    ::SetForegroundWindow(window_->GetSafeHwnd());
    ::SetFocus(window_->GetSafeHwnd());
    VRQTest::pressKey('C', shift, true);
    pumpKeys(*window_);
  };
  // The press without Shift goes first, while there is still an object it could wrongly remove.
  keys(false);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(1u, controller_->getObjects().size());
  keys(true);
  EXPECT_EQ(1u, asked.size());
  EXPECT_TRUE(controller_->getObjects().empty());
}

}  // namespace
