// Modal runs give their owner back its input: after a message box or a
// modal dialog the owner is active again with the focus where it was.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <vector>

#include "WindowFixtures.h"

namespace {

using MfcTest::FieldControl;

// SetUp registers the question template under this id and the dialogs are constructed from it, so
// both uses have to agree.
const UINT kOwnerTemplateId = 910;
const int kOwnerFieldId = 7;

// Every control is a FieldControl, told apart by id alone: 101 and 102 are the fields the tests
// look up, and IDOK is the id a dialog ends with.
mfc::DialogTemplate questionTemplate() {
  const std::wstring field = FieldControl::className();
  mfc::DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 160, 60, L"Question");
  // Field 101 is the first tab stop, so a dialog that picks its own focus starts there.
  // AModalDialogTakesTheInputAndGivesItBack relies on this order.
  t.add(field, L"", 101, WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 12)
      .add(field, L"", 102, WS_VISIBLE | WS_TABSTOP, 10, 25, 80, 12)
      .add(field, L"", IDOK, WS_VISIBLE | WS_TABSTOP | DLGC_DEFPUSHBUTTON, 100, 40, 40, 14);
  return t;
}

// Where activation and focus are, and whether the owner takes input.
struct InputState {
  HWND active = nullptr;
  HWND focus = nullptr;
  // NestedRunsUnwindEachToItsOwner overwrites this in its last sample with the enabled state of
  // the dialog, which is the owner of the inner run.
  bool ownerEnabled = false;
  bool operator==(const InputState& o) const {
    return active == o.active && focus == o.focus && ownerEnabled == o.ownerEnabled;
  }
};

// Lets a failed EXPECT_EQ on two states print the handles instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const InputState& s) {
  return os << "{active " << s.active << ", focus " << s.focus << ", owner enabled " << s.ownerEnabled << "}";
}

class ModalOwnerTest : public ::testing::Test {
 protected:
  // The order matters: the template must be registered before a CDialog uses its id, and the owner
  // is activated before its field gets the focus, because activating a window by default puts the
  // focus on the window itself.
  void SetUp() override {
    questionTemplate().registerAs(kOwnerTemplateId);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    field = ::CreateWindowExW(0, FieldControl::className(), L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20,
                              owner.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kOwnerFieldId)), nullptr,
                              nullptr);
    ASSERT_TRUE(field);
    owner.SetActiveWindow();
    ::SetFocus(field);
    // Proves the starting state, so that a later match with before() means the input came back to
    // where it really had been.
    ASSERT_EQ(before(), now());
  }
  // GetActiveWindow and GetFocus report on the calling thread's windows, so this has to run on the
  // thread that created them.
  InputState now() const { return {::GetActiveWindow(), ::GetFocus(), owner.IsWindowEnabled() != FALSE}; }
  // Builds the expected state from the handles rather than from a recording, so it means something
  // only once SetUp has created both windows.
  InputState before() const { return {owner.m_hWnd, field, true}; }

  CWnd owner;
  HWND field = nullptr;
};

TEST_F(ModalOwnerTest, AMessageBoxTakesTheInputAndGivesItBack) {
  InputState during;
  HWND box = nullptr;
  // Runs while MessageBox is still waiting. The state has to be sampled before end(), since
  // afterwards the owner gets its input back; the value given to end() is what MessageBox returns.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    box = loop.window();
    during = now();
    loop.end(IDOK);
  });
  EXPECT_EQ(IDOK, owner.MessageBox(L"Saved.", L"Editor", MB_OK));
  EXPECT_EQ(box, during.active);
  EXPECT_EQ(box, during.focus);
  EXPECT_FALSE(during.ownerEnabled);
  EXPECT_EQ(before(), now());

  // Keys typed after the prompt reach the owner's field.
  EXPECT_EQ(field, ::GetFocus());
}

TEST_F(ModalOwnerTest, AModalDialogTakesTheInputAndGivesItBack) {
  CDialog dialog(kOwnerTemplateId, &owner);
  InputState during;
  HWND firstField = nullptr;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    during = now();
    // The handle is fetched during the run because the dialog's windows are gone once DoModal has
    // returned.
    firstField = ::GetDlgItem(loop.window(), 101);
    // Nothing here calls end(): the Return key is posted, so the dialog's own loop handles it
    // after this callback returns and has to turn it into IDOK.
    PostMessageW(::GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_NE(nullptr, during.active);
  EXPECT_NE(owner.m_hWnd, during.active);
  EXPECT_EQ(firstField, during.focus);
  EXPECT_FALSE(during.ownerEnabled);
  EXPECT_EQ(before(), now());
}

TEST_F(ModalOwnerTest, NestedRunsUnwindEachToItsOwner) {
  // A dialog whose second field has the focus opens a message box; when
  // the box ends the dialog has the input again, and after the dialog the
  // owner does.
  CDialog dialog(kOwnerTemplateId, &owner);
  // Filled in the order of the run: the dialog with its second field focused, the box, then the
  // dialog again after the box.
  std::vector<InputState> seen;
  HWND dialogWindow = nullptr, second = nullptr;
  // The callback is entered twice, the second time from within the first: MessageBoxW below starts
  // an inner run, which takes the MessageBox branch and returns before it could overwrite
  // dialogWindow or second.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() == win::ModalKind::MessageBox) {
      seen.push_back(now());
      loop.end(IDOK);
      return;
    }
    dialogWindow = loop.window();
    // The second field is used because the dialog would focus the first by itself; only a real
    // restore brings the focus back to this one.
    second = ::GetDlgItem(dialogWindow, 102);
    ::SetFocus(second);
    seen.push_back(now());
    EXPECT_EQ(IDOK, ::MessageBoxW(dialogWindow, L"Sure?", L"Question", MB_OK));
    seen.push_back(now());
    // now() asks about the outer owner, which stays disabled until the dialog ends. For the inner
    // run the dialog is the owner, so its state replaces that value.
    seen.back().ownerEnabled = ::IsWindowEnabled(dialogWindow) != FALSE;
    // Posted rather than sent, so the dialog ends from its own loop after this callback has
    // finished.
    PostMessageW(dialogWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  // Fatal on a mismatch, because the checks below index all three entries.
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ(dialogWindow, seen[0].active);
  EXPECT_EQ(second, seen[0].focus);
  EXPECT_NE(dialogWindow, seen[1].active) << "the box is active during its run";
  EXPECT_EQ((InputState{dialogWindow, second, true}), seen[2]) << "the box gave back to the dialog";
  EXPECT_EQ(before(), now()) << "the dialog gave back to the owner";
}

TEST_F(ModalOwnerTest, AnOwnerGivenBackAfterItsModalWindowWasDestroyedIsActivatedAgain) {
  // A window destroyed during its run has dropped the activation already.
  HWND modal = nullptr;
  {
    // The constructor disables the owner and the destructor gives it back, so the inner block sets
    // the moment of return; the final check has to stay outside it.
    win::ModalOwner modalOwner(owner.m_hWnd);
    EXPECT_FALSE(owner.IsWindowEnabled());
    modal = ::CreateWindowExW(0, FieldControl::className(), L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner.m_hWnd,
                              nullptr, nullptr, nullptr);
    ::SetActiveWindow(modal);
    ::DestroyWindow(modal);
    // The owner is still disabled, so the destroyed pop-up could not hand the activation to it and
    // no window of the thread is active.
    EXPECT_EQ(nullptr, ::GetActiveWindow());
  }
  EXPECT_EQ(before(), now());
}

TEST_F(ModalOwnerTest, AWindowTheUserTurnedToKeepsTheActivation) {
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    // Moves the activation away before the run ends, so on return the active window is no longer
    // the box and must be left alone.
    other.SetActiveWindow();
    loop.end(IDOK);
  });
  owner.MessageBox(L"Saved.", L"Editor", MB_OK);
  EXPECT_EQ(other.m_hWnd, ::GetActiveWindow());
  // Enabling is separate from activating: the owner takes input again although another window
  // stays active.
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalOwnerTest, APopupMenuLeavesItsOwnerActiveWithItsFocus) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 10, L"&Open");
  InputState during;
  win::ScopedMenuAnswer answer([&](win::MenuLoopControl& m) {
    during = now();
    m.chooseCommand(10);
  });
  // With TPM_RETURNCMD the call returns the chosen command id, here 10, instead of sending a
  // WM_COMMAND.
  EXPECT_EQ(10, static_cast<int>(menu.TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner)));
  EXPECT_EQ(before(), during) << "the menu takes neither activation nor focus";
  EXPECT_EQ(before(), now());
}

}  // namespace
