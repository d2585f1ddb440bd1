// The group editor through the view manager over the directory's groups:
// names stored without their outer blanks, the 30-character limit, repeated
// names refused with a box, removals, changes from elsewhere, topmost.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "ContactViewsFixture.h"
#include "Controller/Contacts/EditGroupsController.h"
#include "UI/Contacts/EditGroupsWindow.h"
#include "ViewKit/Views/ViewKind.h"
#include "support/UiInput.h"
#include "vrqdata/Directory.h"

namespace VRQTest {
namespace {

using VRQ::Data::Directory;
using VRQ::UI::EditGroupsWindow;
using Groups = std::vector<std::wstring>;

// The directory is one object for the whole process, so groups would otherwise pass from test to
// test.
void clearGroups() {
  for (const std::wstring& group : Directory::instance().getGroups()) Directory::instance().deleteGroup(group);
}

class EditGroupsTest : public ContactViewsFixture {
 protected:
  EditGroupsTest() {
    clearGroups();
  }
  // The editor and its controller go first, so that clearing the groups does not reach an open
  // window. The base destructor repeats both calls with nothing left to destroy.
  ~EditGroupsTest() override {
    views_.destroyAllViews();
    views_.destroyAllControllers();
    clearGroups();
  }

  // The groups are added before the window opens, so it finds them there. window_ is null when the
  // view is not an EditGroupsWindow, and the helpers below use it unchecked.
  EditGroupsWindow* openWith(const Groups& groups, int showState = 0) {
    for (const std::wstring& group : groups) Directory::instance().addGroup(group);
    window_ = open<EditGroupsWindow>(VRQ::Controller::EditGroupsController::Id::editGroupsWindowID, showState);
    return window_;
  }
  CListCtrl& list() { return window_->groupList(); }
  Groups rows() {
    Groups out;
    // Starts at 1 because row 0 is the line for typing a new group, not a stored one.
    for (int i = 1; i < list().GetItemCount(); ++i) out.push_back(std::wstring(list().GetItemText(i, 0)));
    return out;
  }
  // Searches row 0 too and gives -1 for a text not listed. Tests look rows up by text because the
  // list is sorted and a new group can move the others down.
  int rowOf(const std::wstring& text) {
    for (int i = 0; i < list().GetItemCount(); ++i)
      if (std::wstring(list().GetItemText(i, 0)) == text) return i;
    return -1;
  }
  // Types over a row's label as a user does, answering any box that comes
  // up with OK; the titles of the boxes shown.
  Groups editLabel(int row, const std::wstring& text) {
    Groups boxes;
    // Must be in place until the pump below has finished, as a refusal's box comes up while the
    // key is being handled. An empty result means the name was taken without a box.
    win::ScopedModalAnswer answer([&boxes](win::ModalLoop& loop) {
      wchar_t title[256] = {};
      ::GetWindowText(loop.window(), title, 256);
      boxes.push_back(title);
      loop.end(IDOK);
    });
    CEdit* edit = list().EditLabel(row);
    EXPECT_NE(edit, nullptr);
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value.
    if (edit == nullptr) return boxes;
    edit->SetWindowText(text.c_str());
    // Return ends the label edit, and that is when the editor checks the name.
    pressKey(VK_RETURN);
    pumpUntilIdle();
    return boxes;
  }
  static Groups stored() { return Directory::instance().getGroups(); }

  // Owned by the view manager, so it must not be used after the editor has closed.
  EditGroupsWindow* window_ = nullptr;
};

TEST_F(EditGroupsTest, TheDirectorysGroupsAreListedAndFollowChangesFromElsewhere) {
  ASSERT_NE(nullptr, openWith({L"Work", L"Family"}));
  EXPECT_TRUE(theme_.errors.empty()) << themeErrors();
  // Added as Work, Family and shown as Family, Work: the list is in alphabetical order.
  EXPECT_EQ((Groups{L"Family", L"Work"}), rows());
  // Goes straight to the directory, past the editor, as a change made in another window would.
  Directory::instance().addGroup(L"Choir");
  pumpUntilIdle();
  EXPECT_EQ((Groups{L"Choir", L"Family", L"Work"}), rows());
}

TEST_F(EditGroupsTest, NamesAreStoredWithoutTheirOuterBlanks) {
  openWith({L"Work"});
  // Editing row 0 adds a group, editing a later row renames one. The two calls here cover both,
  // with blanks on either side and a tab.
  EXPECT_TRUE(editLabel(0, L"  Friends  ").empty());
  EXPECT_EQ((Groups{L"Friends", L"Work"}), stored());
  EXPECT_TRUE(editLabel(rowOf(L"Work"), L" Office\t").empty());
  EXPECT_EQ((Groups{L"Friends", L"Office"}), stored());
  EXPECT_EQ((Groups{L"Friends", L"Office"}), rows()) << "the list shows what the directory keeps";
}

TEST_F(EditGroupsTest, ThirtyCharactersAreAcceptedAndThirtyOneRefusedWithABox) {
  openWith({});
  const std::wstring thirty(30, L'g');
  EXPECT_TRUE(editLabel(0, thirty).empty());
  EXPECT_EQ((Groups{thirty}), stored());
  // 31 characters typed as a new group, then the same length reached by a rename: 30 plus the
  // added x. The stored list stays the same after both.
  EXPECT_EQ((Groups{L"Group Name Too Long"}), editLabel(0, std::wstring(31, L'h')));
  EXPECT_EQ((Groups{thirty}), stored()) << "the directory is not called";
  EXPECT_EQ((Groups{L"Group Name Too Long"}), editLabel(rowOf(thirty), thirty + L"x"));
  EXPECT_EQ((Groups{thirty}), stored());
}

TEST_F(EditGroupsTest, ARepeatedNameIsRefusedWithABox) {
  openWith({L"Work", L"Family"});
  // The clash is tried from the new-group line and from a rename, since either could produce a
  // duplicate.
  EXPECT_EQ((Groups{L"Group Already Exists"}), editLabel(0, L"Work"));
  EXPECT_EQ((Groups{L"Group Already Exists"}), editLabel(rowOf(L"Family"), L"Work"));
  EXPECT_EQ((Groups{L"Family", L"Work"}), stored());
}

TEST_F(EditGroupsTest, RemovingTwoSelectedGroupsRemovesBoth) {
  openWith({L"Work", L"Family", L"Choir"});
  // Sorted, the rows are Choir 1, Family 2 and Work 3. Taking out row 1 moves Work up to 2, so a
  // removal going by the old row numbers would miss it.
  list().SetItemState(rowOf(L"Work"), LVIS_SELECTED, LVIS_SELECTED);
  list().SetItemState(rowOf(L"Choir"), LVIS_SELECTED, LVIS_SELECTED);
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(EditGroupsWindow::Id::editGroupsRemoveButton, BN_CLICKED), 0);
  pumpUntilIdle();
  EXPECT_EQ((Groups{L"Family"}), stored());
  EXPECT_EQ((Groups{L"Family"}), rows());
}

TEST_F(EditGroupsTest, OneEditorAtATimeTopmostOnRequestAndClosedWithItsController) {
  EditGroupsWindow* window = openWith({L"Work"}, EditGroupsWindow::SHOW_TOPMOST);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(window->IsWindowVisible());
  // Asking again for an editor that is already open gives back the same window.
  EXPECT_EQ(window, open<EditGroupsWindow>(VRQ::Controller::EditGroupsController::Id::editGroupsWindowID));
  // True is how showView reports a state it does not accept.
  EXPECT_TRUE(window->showView(7)) << "an unknown state is refused";
  window->SendMessage(WM_COMMAND, MAKEWPARAM(EditGroupsWindow::Id::editGroupsCloseButton, BN_CLICKED), 0);
  pumpUntilIdle();
  EXPECT_FALSE(views_.hasView(VRQ::Controller::EditGroupsController::Id::editGroupsWindowID));
  EXPECT_EQ(nullptr, views_.getController(VRQ::Controller::EditGroupsController::Id::editGroupsWindowID));
  // A change after the close must not reach the editor that is gone. Reaching the next check is
  // part of the test.
  Directory::instance().addGroup(L"Later");
  pumpUntilIdle();
  EXPECT_EQ((Groups{L"Later", L"Work"}), stored()) << "nobody listens any more";
}

// The view manager's main window, a plain popup at the screen's left.
struct MainWindowStandIn : CWnd, VRQ::UI::IManagedView {
  // At 10,20 and 300 by 640 in size, its centre is 160,340, away from the middle of the usual
  // screen.
  MainWindowStandIn() {
    CreateEx(0, AfxRegisterWndClass(0), L"main", WS_POPUP | WS_VISIBLE, 10, 20, 300, 640, nullptr, nullptr);
  }
  ~MainWindowStandIn() override { DestroyWindow(); }
  bool showView(int) override { return false; }
};

// Opened from the main window's panes, the editor first shows over the
// main window, not in the middle of the screen away from it; moved by the
// user, a later show leaves it where it was put.
TEST_F(EditGroupsTest, TheEditorFirstShowsOverTheMainWindow) {
  VRQ::UI::ViewKind mainKind;
  // The view manager calls this when the view is created, so the kind has to be registered before
  // createView.
  mainKind.makeView = [](const VRQ::UI::ViewCreation&) -> VRQ::UI::IManagedView* { return new MainWindowStandIn; };
  views_.registerViewKind(VRQ::Skin::ControlId::mainWindowID, mainKind);
  views_.createView(VRQ::Skin::ControlId::mainWindowID, nullptr, false);
  auto* main = dynamic_cast<MainWindowStandIn*>(views_.getView(VRQ::Skin::ControlId::mainWindowID));
  ASSERT_NE(nullptr, main);
  // Opened after the main window exists, since the editor takes its first position from it.
  EditGroupsWindow* window = openWith({L"Work"});
  ASSERT_NE(nullptr, window);
  CRect mainRect, editor;
  main->GetWindowRect(&mainRect);
  window->GetWindowRect(&editor);
  EXPECT_EQ(mainRect.CenterPoint(), editor.CenterPoint());
  // Stands for the user dragging the window. The hide and show that follow must not centre it a
  // second time.
  window->SetWindowPos(nullptr, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window->showView(VRQ::UI::IManagedView::HIDE);
  window->showView(VRQ::UI::IManagedView::SHOW);
  window->GetWindowRect(&editor);
  EXPECT_EQ(CPoint(500, 300), editor.TopLeft());
}

}  // namespace
}  // namespace VRQTest
