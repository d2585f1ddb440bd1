// The quick-dial list editor and its entry dialog through the view manager:
// the working copy against the stored list, the row acted on, the buttons
// that need a selection, and the dialog's way of answering through the
// entry alone.
#include <afxwin.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "ContactViewsFixture.h"
#include "Controller/Contacts/EditQuickDialsController.h"
#include "Misc/StringUtils.h"
#include "Controls/WindowText.h"
#include "UI/Contacts/AddEditQuickDialWindow.h"
#include "UI/Contacts/EditQuickDialsWindow.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace Data {
// Failures show the entries' texts.
inline void PrintTo(const UserPrefs::QuickDialContacts& e, std::ostream* out) {
  *out << "{" << toUtf8(e.name) << "|" << toUtf8(e.number) << "|" << toUtf8(e.dtmf) << "}";
}
}  // namespace Data
}  // namespace VRQ

namespace VRQTest {
namespace {

using VRQ::UI::AddEditQuickDialWindow;
using VRQ::UI::EditQuickDialsWindow;
using QuickDialEntry = VRQ::Data::UserPrefs::QuickDialContacts;
using List = std::vector<QuickDialEntry>;
using Window = EditQuickDialsWindow;

VRQ::Data::UserPrefs& prefs() { return VRQ::Data::PreferencesManager::instance().getUserPrefs(); }

// Reads the preferences, not the editor, so it shows what has really been saved; workingCopy()
// gives the unsaved state.
List stored() {
  List out;
  for (auto it = prefs().getBeginningOfContacts(); it != prefs().getEndOfContacts(); ++it) out.push_back(*it);
  return out;
}

// How the entry dialog is answered: the texts typed, then accept or cancel.
struct DialogAnswer {
  // Carries data both ways: the texts and the choice go into the dialog, and what the dialog
  // showed and how often one ran come back. Use a fresh one for each click, as runs is never
  // reset.
  DialogAnswer(const std::wstring& typedName, const std::wstring& typedNumber, bool accepts = true)
      : name(typedName), number(typedNumber), accept(accepts) {}
  std::wstring name;
  std::wstring number;
  bool accept = true;
  // What the dialog showed when it came up.
  std::wstring shownName;
  std::wstring shownNumber;
  // Counts every modal loop met, even one that is not the entry dialog.
  int runs = 0;
};

class QuickDialEditorsTest : public ContactViewsFixture {
 protected:
  // The preferences last for the whole process, so the list is emptied before and after each test.
  QuickDialEditorsTest() { prefs().assignContacts({}); }
  ~QuickDialEditorsTest() override { prefs().assignContacts({}); }

  // The entries are stored first because the editor takes its working copy when it opens. A test
  // that calls this twice closes the first editor in between, so that the second starts from the
  // stored list.
  Window* openWith(const List& entries) {
    prefs().assignContacts(entries);
    window_ = open<Window>(VRQ::Controller::EditQuickDialsController::kViewId);
    return window_;
  }
  // Sends the command straight to the window, which works even for a disabled button, so tests of
  // that use enabled(). After a click that closes the editor window_ is dangling, and nothing here
  // touches it again.
  void click(int id) {
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(window_->button(id).GetSafeHwnd()));
    pumpUntilIdle();
  }
  void selectRow(int row) {
    window_->grid().setSelected(row);
    pumpUntilIdle();
  }
  // Gives -1 when no row is selected.
  int selectedRow() { return window_->grid().GetNextItem(-1, LVNI_SELECTED); }
  bool enabled(int id) { return window_->button(id).IsWindowEnabled() != FALSE; }
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < window_->grid().getItemCount(); ++i) {
      const auto* item = window_->grid().getItem(static_cast<int>(i));
      // The four columns joined with bars, the first of them without text in these tests: kBob
      // reads |Bob|555 0102|#12.
      out.push_back(item->getSubItem(0)->getText() + L"|" + item->getSubItem(1)->getText() + L"|" +
                    item->getSubItem(2)->getText() + L"|" + item->getSubItem(3)->getText());
    }
    return out;
  }
  // Runs the button with the entry dialog answered as `answer` says.
  void clickWithDialog(int id, DialogAnswer& answer) {
    // Keeps a reference to the answer and applies while the click below runs, since the dialog's
    // loop runs within it.
    win::ScopedModalAnswer scoped([&answer](win::ModalLoop& loop) {
      CWnd* dialog = CWnd::FromHandle(loop.window());
      // FromHandlePermanent finds the program's own window object and gives null for a handle
      // without one, so another kind of box ends at the check below.
      auto* window = dynamic_cast<AddEditQuickDialWindow*>(CWnd::FromHandlePermanent(loop.window()));
      ++answer.runs;
      if (window == nullptr) return;
      // Read before the typed texts replace them.
      answer.shownName = VRQ::UI::windowTextOf(window->nameEdit());
      answer.shownNumber = VRQ::UI::windowTextOf(window->numberEdit());
      window->nameEdit().SetWindowText(answer.name.c_str());
      window->numberEdit().SetWindowText(answer.number.c_str());
      const int button = answer.accept ? AddEditQuickDialWindow::ACCEPT_BUTTON : AddEditQuickDialWindow::CANCEL_BUTTON;
      dialog->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    click(id);
  }

  Window* window_ = nullptr;
};

const QuickDialEntry kAnn{L"Ann", L"555 0101"};
// The one entry with digits, which lets a test see whether an edit keeps them.
const QuickDialEntry kBob{L"Bob", L"555 0102", L"#12"};
const QuickDialEntry kCid{L"Cid", L"555 0103"};

TEST_F(QuickDialEditorsTest, TheStoredListOpensWithNothingSelectedAndTheRowButtonsOff) {
  ASSERT_NE(nullptr, openWith({kAnn, kBob}));
  EXPECT_TRUE(theme_.errors.empty()) << themeErrors();
  EXPECT_EQ((std::vector<std::wstring>{L"|Ann|555 0101|", L"|Bob|555 0102|#12"}), rows());
  // The buttons that act on a row. Adding needs no row, so its button is checked separately and
  // stays enabled.
  const int rowButtons[] = {Window::Id::editQuickDialsMoveUpButton, Window::Id::editQuickDialsMoveDownButton,
                            Window::Id::editQuickDialsRemoveButton, Window::Id::editQuickDialsEditButton};
  for (int id : rowButtons) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(Window::Id::editQuickDialsAddButton));
  selectRow(1);
  for (int id : rowButtons) EXPECT_TRUE(enabled(id)) << id;
  click(Window::Id::editQuickDialsRemoveButton);
  EXPECT_EQ((std::vector<std::wstring>{L"|Ann|555 0101|"}), rows());
  // The removed row takes the selection with it, and Ann, who is left, is not selected in its
  // place.
  for (int id : rowButtons) EXPECT_FALSE(enabled(id)) << "after a removal " << id;
}

TEST_F(QuickDialEditorsTest, MovesAtTheEndsChangeNothing) {
  openWith({kAnn, kBob, kCid});
  selectRow(0);
  click(Window::Id::editQuickDialsMoveUpButton);
  selectRow(2);
  click(Window::Id::editQuickDialsMoveDownButton);
  EXPECT_EQ((List{kAnn, kBob, kCid}), window_->workingCopy());
  // No row is selected anew here: the refused move down left Cid selected at row 2, and this takes
  // it to row 1.
  click(Window::Id::editQuickDialsMoveUpButton);
  EXPECT_EQ((List{kAnn, kCid, kBob}), window_->workingCopy());
  EXPECT_EQ(1, selectedRow()) << "the moved entry stays selected";
}

// Two equal entries are two rows: the row the user chose is the one acted on.
TEST_F(QuickDialEditorsTest, TheSecondOfTwoIdenticalEntriesIsTheOneActedOn) {
  openWith({kAnn, kBob, kAnn});
  selectRow(2);
  click(Window::Id::editQuickDialsMoveUpButton);
  // A search by value would find the equal entry at row 0, which cannot move up, and the order
  // would stay as it was.
  EXPECT_EQ((List{kAnn, kAnn, kBob}), window_->workingCopy());
  EXPECT_EQ(1, selectedRow());

  // Closed without saving, so that the next editor starts from the list given to it.
  window_->SendMessage(WM_CLOSE);
  pumpUntilIdle();
  openWith({kAnn, kBob, kAnn});
  selectRow(2);
  DialogAnswer answer{L"Cid", L"555 0103"};
  clickWithDialog(Window::Id::editQuickDialsEditButton, answer);
  // Replacing the first match would have given Cid, Bob, Ann.
  EXPECT_EQ((List{kAnn, kBob, kCid}), window_->workingCopy());
  EXPECT_EQ(2, selectedRow());

  // Row 0 is chosen and dropped again before row 1, so the move must follow the present selection
  // and not the first one made.
  selectRow(0);
  window_->grid().clearSelection();
  window_->grid().setSelected(1);
  click(Window::Id::editQuickDialsMoveDownButton);
  EXPECT_EQ((List{kAnn, kCid, kBob}), window_->workingCopy());

  window_->SendMessage(WM_CLOSE);
  pumpUntilIdle();
  openWith({kAnn, kBob, kAnn});
  selectRow(2);
  click(Window::Id::editQuickDialsRemoveButton);
  // Taking out the first equal entry would leave Bob, Ann.
  EXPECT_EQ((List{kAnn, kBob}), window_->workingCopy());
}

TEST_F(QuickDialEditorsTest, CancelAndTheCloseBoxStoreNothingAndSaveStoresTheOrderShown) {
  // Way 0 is the Cancel button, way 1 the close box. Both must throw the working copy away.
  for (int way : {0, 1}) {
    openWith({kAnn, kBob});
    selectRow(0);
    // Ann and Bob change places and then Bob is removed, so the working copy differs from the
    // stored list in order and in length.
    click(Window::Id::editQuickDialsMoveDownButton);
    selectRow(0);
    click(Window::Id::editQuickDialsRemoveButton);
    if (way == 0)
      click(Window::Id::editQuickDialsCancelButton);
    else
      window_->SendMessage(WM_CLOSE);
    pumpUntilIdle();
    EXPECT_FALSE(views_.hasView(VRQ::Controller::EditQuickDialsController::kViewId)) << way;
    EXPECT_EQ(nullptr, views_.getController(VRQ::Controller::EditQuickDialsController::kViewId)) << way;
    // Compared after the window has gone, which also catches a store made while closing.
    EXPECT_EQ((List{kAnn, kBob}), stored()) << way;
  }
  openWith({kAnn, kBob, kCid});
  selectRow(2);
  click(Window::Id::editQuickDialsMoveUpButton);
  // Save stores the working copy and closes the editor as well.
  click(Window::Id::editQuickDialsSaveButton);
  EXPECT_EQ((List{kAnn, kCid, kBob}), stored());
  EXPECT_FALSE(views_.hasView(VRQ::Controller::EditQuickDialsController::kViewId));
}

TEST_F(QuickDialEditorsTest, TheEntryDialogAnswersThroughTheEntryAlone) {
  openWith({kBob});
  DialogAnswer empty{L"", L""};
  clickWithDialog(Window::Id::editQuickDialsAddButton, empty);
  // Shows that the dialog did run. Without it, a dialog that never opened would pass the next
  // check too.
  EXPECT_EQ(1, empty.runs);
  EXPECT_EQ((List{kBob}), window_->workingCopy()) << "nothing typed: nothing added";

  // A number without a name is enough for an entry; it takes both fields empty for nothing to be
  // added.
  DialogAnswer numberOnly{L"", L"555 0199"};
  clickWithDialog(Window::Id::editQuickDialsAddButton, numberOnly);
  EXPECT_EQ((List{kBob, QuickDialEntry(L"", L"555 0199")}), window_->workingCopy());

  selectRow(0);
  // An accepted dialog with both fields empty counts as no change, not as a removal.
  DialogAnswer cleared{L"", L""};
  clickWithDialog(Window::Id::editQuickDialsEditButton, cleared);
  EXPECT_EQ(L"Bob", cleared.shownName) << "the dialog shows the entry";
  EXPECT_EQ(L"555 0102", cleared.shownNumber);
  EXPECT_EQ(kBob, window_->workingCopy()[0]) << "both cleared: the entry stays";

  selectRow(0);
  // Texts are typed here and then cancelled, so they must not reach the entry.
  DialogAnswer cancelled{L"Zed", L"1", false};
  clickWithDialog(Window::Id::editQuickDialsEditButton, cancelled);
  EXPECT_EQ(kBob, window_->workingCopy()[0]);

  selectRow(0);
  DialogAnswer renamed{L"Robert", L"555 0102"};
  clickWithDialog(Window::Id::editQuickDialsEditButton, renamed);
  // The answer holds a name and a number but no digits, so #12 has to come from the entry being
  // edited.
  EXPECT_EQ(QuickDialEntry(L"Robert", L"555 0102", L"#12"), window_->workingCopy()[0]) << "the digits are kept";
  EXPECT_TRUE(stored() == List{kBob}) << "only Save stores";
  EXPECT_FALSE(views_.hasView(VRQ::Controller::EditQuickDialsController::kEntryDialogId));
}

TEST_F(QuickDialEditorsTest, TheEntryDialogTakesAtMostAHundredCharacters) {
  QuickDialEntry entry;
  int limit = 0;
  // Runs the dialog without the list editor, on a controller and an entry of the test's own. limit
  // starts at 0, so a dialog that never appears fails the check for 100.
  win::ScopedModalAnswer scoped([&limit](win::ModalLoop& loop) {
    auto* window = dynamic_cast<AddEditQuickDialWindow*>(CWnd::FromHandlePermanent(loop.window()));
    if (window != nullptr) limit = static_cast<int>(window->nameEdit().SendMessage(EM_GETLIMITTEXT, 0, 0));
    // Outside the condition, so that the loop ends even when the window is of another kind.
    loop.end(1);
  });
  VRQ::Controller::EditQuickDialsController controller(views_, VRQ::Controller::ClientData::ofRun());
  // The 1 passed to end comes back as the dialog's result. No button was used, so the entry is
  // left as it was made.
  EXPECT_EQ(1, views_.showModalDialog(VRQ::Controller::EditQuickDialsController::kEntryDialogId, &controller, &entry));
  EXPECT_EQ(100, limit);
  EXPECT_EQ(QuickDialEntry(), entry);
}

}  // namespace
}  // namespace VRQTest
