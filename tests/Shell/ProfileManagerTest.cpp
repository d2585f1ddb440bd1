// The profile manager: the controller's mapping of the profiles store's
// failures, and the dialog's list, buttons, error boxes and countdown.
#include <kernel/thread.h>
#include <win/dialogs.h>
#include <win/listbox.h>
#include <win/messages.h>
#include <win/modal.h>
#include <win/queue.h>
#include <win/static.h>
#include <win/testing.h>
#include <win/window.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controller/MainWindow/ProfileManagerController.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Shell/ProfileManagerDialog.h"
#include "Shell/ProfileNameDialogs.h"
#include "Shell/VRQApp.h"
#include "support/ReferencePicture.h"
#include "support/ScopedQuenbyHome.h"
#include "support/WindowTexts.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQTest {
namespace {

using VRQ::Controller::ProfileManagerController;
using VRQ::Data::ProfilesManager;
using VRQ::UI::ProfileManagerDialog;

// Gives each test a home folder of its own, the loaded string tables and a controller over the
// profiles store. The tests drive either the controller directly or the dialog through its modal
// loop.
class ProfileManagerTest : public ::testing::Test {
 protected:
  ProfileManagerTest() : profiles_(ProfilesManager::instance()) {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getStringTablesPath());
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  }
  // The store is a single shared instance that outlives the test. Without this a profile one test
  // put in use would still be in use in the next.
  ~ProfileManagerTest() override { profiles_.deactivate(); }

  // Profiles made by earlier runs, `last` being the one used last.
  void makeProfiles(const std::vector<std::wstring>& names, const std::wstring& last) {
    // With an empty `last` the profiles are only added: none is in use and none was made the last
    // one.
    for (const auto& n : names) profiles_.addProfile(n);
    if (last.empty()) return;
    // Begin and end together make `last` the current profile, and serializing stores that.
    // Deactivating afterwards leaves it remembered but not in use, as at a new start: with "Work"
    // the dialog can preselect it, and nothing counts as in use.
    profiles_.beginProfileChange(last);
    profiles_.endProfileChange();
    profiles_.serializeProfilesData();
    profiles_.deactivate();
  }

  // Declared first, so the home is set up before the store is reached through instance(), and goes
  // only after the destructor's body has deactivated the store.
  ScopedQuenbyHome home_;
  ProfilesManager& profiles_;
  ProfileManagerController controller_{profiles_};
};

// Posted, so the modal answer that calls this returns first and the dialog's own loop then handles
// the click. That matters because a button may open another modal prompt, which comes back to the
// same answer.
void click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Handles what is waiting and returns when the queue is empty, without blocking. After the manual
// clock is advanced this is what delivers the timer messages that have come due.
void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TEST_F(ProfileManagerTest, TheControllerTurnsTheStoresFailuresIntoItsOwn) {
  makeProfiles({L"Home", L"Work"}, L"");
  profiles_.beginProfileChange(L"Work");
  profiles_.endProfileChange();  // in use from now on

  // Turns the outcome into one text, the exception's type name and message, so that both are
  // compared at once. An exception of another family is not caught here and fails the test.
  auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const VRQ::VRQException& e) {
      return std::string(e.typeName()) + ": " + e.what();
    }
    return "nothing";
  };
  // The rows run in order on one store, where "Work" is in use and "Gone" does not exist. "home"
  // clashes with "Home", so names differing only in case are the same. Renaming "Home" to "Work"
  // must report the taken name, not the use of "Work".
  struct Case {
    std::function<void()> call;
    const char* thrown;
  } cases[] = {
      {[&] { controller_.newProfileName(L"home"); }, "ProfileAlreadyExistsException: Profile already exists"},
      {[&] { controller_.newProfileName(L"a/b"); }, "CreateProfileException: Error creating profile"},
      {[&] { controller_.renameProfile(L"Home", L"Work"); }, "ProfileAlreadyExistsException: Profile already exists"},
      {[&] { controller_.renameProfile(L"Work", L"Job"); }, "ProfileInUseException: Profile in use"},
      {[&] { controller_.renameProfile(L"Gone", L"Job"); }, "RenameProfileException: Error renaming profile"},
      {[&] { controller_.deleteProfile(L"Work"); }, "ProfileInUseException: Profile is in use"},
      {[&] { controller_.deleteProfile(L"Gone"); }, "DeleteProfileException: Error deleting profile"},
      {[&] { controller_.newProfileName(L"Travel"); }, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.thrown, message(c.call));
  // newProfileName does add the profile: "Travel", the only one that went through, is in the list,
  // and in its alphabetical place though it was added last. The refused calls changed nothing.
  EXPECT_EQ((std::vector<std::wstring>{L"Home", L"Travel", L"Work"}), controller_.getAllProfileNames());
}

TEST_F(ProfileManagerTest, LaunchMakesTheProfileCurrentAndRemembersIt) {
  makeProfiles({L"Home", L"Work"}, L"");
  // No begin or end of a profile change here: the launch has to do both, and to record the profile
  // as the last one used.
  controller_.launchProfile(L"Work");
  EXPECT_EQ(L"Work", profiles_.getCurrentProfile());
  EXPECT_EQ(L"Work", profiles_.getLastProfile(false));
}

TEST_F(ProfileManagerTest, TheCountdownLaunchesTheLastUsedProfileOnTheSixteenthTick) {
  makeProfiles({L"Home", L"Work"}, L"Work");
  // From here on time moves only by AdvanceClock, so the ticks are counted exactly and the test
  // does not wait sixteen real seconds. Set before the dialog starts its timer.
  win::UseManualClock(1000000);
  ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
  std::vector<int> values;
  bool preselected = false;
  bool launchEnabled = false;
  std::wstring windowClass;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    windowClass = windowClassName(window);
    const LRESULT selected = SendMessageW(GetDlgItem(window, ProfileManagerDialog::kProfileList), LB_GETCURSEL, 0, 0);
    preselected = selected != LB_ERR;
    launchEnabled = IsWindowEnabled(GetDlgItem(window, ProfileManagerDialog::kLaunchButton));
    values.push_back(dialog.countdownValue());
    // One second is one tick. The window is checked before each, so the loop stops early if the
    // dialog goes before its time, and the count of values below shows it. The dialog object
    // itself outlives its window, so its value can still be read after the last tick.
    for (int tick = 0; tick < 16 && IsWindow(window); ++tick) {
      win::AdvanceClock(1000);
      pump();
      values.push_back(dialog.countdownValue());
    }
  });
  const INT_PTR result = dialog.DoModal();
  // A countdown that runs out ends the dialog with the same result as the Launch button.
  EXPECT_EQ(ProfileManagerDialog::kLaunchButton, result);
  EXPECT_EQ(VRQ::VRQApp::profileManagerClassName(), windowClass);
  EXPECT_TRUE(preselected);
  EXPECT_TRUE(launchEnabled);
  // The value before the first tick and one after each of sixteen ticks make 17. It starts at 15,
  // so values[15], after the fifteenth tick, is 0, and the sixteenth launches. An assertion,
  // because the lines below index into the values.
  ASSERT_EQ(17u, values.size());
  EXPECT_EQ(15, values.front());
  EXPECT_EQ(0, values[15]);
  EXPECT_EQ(L"Work", profiles_.getCurrentProfile());
}

TEST_F(ProfileManagerTest, SelectingAnEntryStopsTheCountdownForGood) {
  makeProfiles({L"Home", L"Work"}, L"Work");
  win::UseManualClock(1000000);
  ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
  bool runningAfterSelection = true;
  int valueAfterWaiting = 0;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    HWND list = GetDlgItem(window, ProfileManagerDialog::kProfileList);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no notification to the parent, so the one a person's click would cause is
    // sent by hand. It is what stops the countdown.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(ProfileManagerDialog::kProfileList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    runningAfterSelection = dialog.countdownRunning();
    // Twenty ticks are more than the sixteen that would have launched "Work", so a countdown that
    // was only paused or restarted would show.
    for (int tick = 0; tick < 20; ++tick) {
      win::AdvanceClock(1000);
      pump();
    }
    valueAfterWaiting = dialog.countdownValue();
    // With the countdown stopped nothing else ends the dialog, so the test has to leave by Exit.
    click(window, ProfileManagerDialog::kExitButton);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_FALSE(runningAfterSelection);
  // Still the starting value: the selection came before the first tick, and the waiting changed
  // nothing.
  EXPECT_EQ(15, valueAfterWaiting);
}

TEST_F(ProfileManagerTest, WithOneProfileNothingIsPreselectedAndTheButtonsWaitForASelection) {
  makeProfiles({L"Home"}, L"Home");
  ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
  std::vector<bool> enabled;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    for (int id : {ProfileManagerDialog::kRenameButton, ProfileManagerDialog::kDeleteButton,
                   ProfileManagerDialog::kLaunchButton}) {
      enabled.push_back(IsWindowEnabled(GetDlgItem(window, id)) != FALSE);
    }
    // The fourth value is the countdown's, after those of the three buttons: it does not run
    // although "Home" was the last profile used.
    enabled.push_back(dialog.countdownRunning());
    // Enter with nothing selected does nothing; Escape leaves.
    click(window, ProfileManagerDialog::kLaunchButton);
    // Queued behind the Launch click, so that click is handled first. Had it launched anything,
    // DoModal would have returned the Launch button's id, not IDCANCEL.
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ((std::vector<bool>{false, false, false, false}), enabled);
}

TEST_F(ProfileManagerTest, NewWithAnExistingNameShowsTheBoxAndLeavesTheList) {
  makeProfiles({L"Home"}, L"");
  ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
  HWND manager = nullptr;
  std::vector<std::wstring> boxes;
  int listCount = 0;
  // One answer serves three modal loops. A message box is known by its kind; of the others the
  // first is the manager, as its handle is still null then, and a later one is the name prompt.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    if (loop.kind() == win::ModalKind::MessageBox) {
      boxes.push_back(windowText(window) + L" | " + loop.description);
      loop.end(IDOK);
      // Counted once the name has been refused: one entry means that "home" was not added beside
      // "Home".
      listCount = static_cast<int>(
          SendMessageW(GetDlgItem(manager, ProfileManagerDialog::kProfileList), LB_GETCOUNT, 0, 0));
      PostMessageW(manager, WM_CLOSE, 0, 0);
    } else if (manager == nullptr) {
      manager = window;
      click(window, ProfileManagerDialog::kNewButton);
    } else {
      // The New prompt.
      boxes.push_back(windowText(window) + L" | " + windowText(GetDlgItem(window, 1014)));
      SetWindowTextW(GetDlgItem(window, 1006), L"home");
      click(window, IDOK);
    }
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(L"New Profile | Enter the new profile name.", boxes[0]);
  EXPECT_EQ(L"Profile already exists. | The specified profile already exists!", boxes[1]);
  EXPECT_EQ(1, listCount);
}

// A name the file system refuses gets the box that lists the characters a
// name must not hold, each once, as a person types them.
TEST_F(ProfileManagerTest, ANameTheFileSystemRefusesShowsTheCharactersItMustNotHold) {
  makeProfiles({L"Home"}, L"");
  ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
  HWND manager = nullptr;
  std::wstring box;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    if (loop.kind() == win::ModalKind::MessageBox) {
      box = windowText(window) + L" | " + loop.description;
      loop.end(IDOK);
      PostMessageW(manager, WM_CLOSE, 0, 0);
    } else if (manager == nullptr) {
      manager = window;
      click(window, ProfileManagerDialog::kNewButton);
    } else {
      // The colon is one of the characters the expected box lists.
      SetWindowTextW(GetDlgItem(window, 1006), L"a:b");
      click(window, IDOK);
    }
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  // The backslash and the quotation mark are escaped in this literal; the box shows a single one
  // of each.
  EXPECT_EQ(L"Profile filename error | The profile name must be a valid system filename. For example, with\n"
            L"Microsoft Windows XP systems a filename cannot contain the following\ncharacters: \\/:*?\"<>|",
            box);
  // The start's own box about an unusable profile lists them alike.
  const std::wstring unusable = VRQ::Data::text(L"PROFILE_UNUSABLE_MESSAGE");
  EXPECT_NE(std::wstring::npos, unusable.find(L"without / \\ : * ? \" < > |")) << VRQ::toUtf8(unusable);
}

// Looks at the dialog as it is when the user leaves it.
class InspectedDialog : public ProfileManagerDialog {
 public:
  using ProfileManagerDialog::ProfileManagerDialog;
  // May be left empty; the dialog then leaves like its base class.
  std::function<void(HWND)> beforeLeaving;

 protected:
  // The WM_CLOSE the tests post arrives here as a cancel. The hook has to run before the base
  // class, which ends the dialog: after that the list, the focus and the button states can no
  // longer be relied on.
  void OnCancel() override {
    if (beforeLeaving) beforeLeaving(m_hWnd);
    ProfileManagerDialog::OnCancel();
  }
};

// Gives the entries in the order they are shown. An empty list gives an empty vector.
std::vector<std::wstring> listEntries(HWND dialog) {
  HWND list = GetDlgItem(dialog, ProfileManagerDialog::kProfileList);
  std::vector<std::wstring> entries;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT is not told the size of the buffer, so an entry read here may have at most 63
    // characters and its terminating null.
    wchar_t text[64] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

// Selects as a person would: the message that moves the selection does not notify the dialog, so
// LBN_SELCHANGE follows by hand. Both are sent, so the dialog knows of the selection before a
// click posted afterwards is handled.
void select(HWND dialog, int index) {
  HWND list = GetDlgItem(dialog, ProfileManagerDialog::kProfileList);
  SendMessageW(list, LB_SETCURSEL, index, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ProfileManagerDialog::kProfileList, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

TEST_F(ProfileManagerTest, RenameReplacesTheExactEntryAndLeavesNothingSelected) {
  makeProfiles({L"Garden", L"Gardening"}, L"");
  InspectedDialog dialog(&controller_, profiles_, nullptr);
  HWND manager = nullptr;
  std::wstring prompt;
  std::vector<std::wstring> entries;
  // This and the next start with the opposite of what is expected, so the test fails if the hook
  // never runs.
  LRESULT selection = 0;
  bool renameEnabled = true;
  dialog.beforeLeaving = [&](HWND window) {
    entries = listEntries(window);
    selection = SendMessageW(GetDlgItem(window, ProfileManagerDialog::kProfileList), LB_GETCURSEL, 0, 0);
    renameEnabled = IsWindowEnabled(GetDlgItem(window, ProfileManagerDialog::kRenameButton));
  };
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    if (manager == nullptr) {
      manager = window;
      // A search by prefix, as list boxes offer, would match both entries; the rename must touch
      // only the exact one.
      select(window, 0);  // "Garden", which begins "Gardening"
      click(window, ProfileManagerDialog::kRenameButton);
      return;
    }
    if (loop.kind() == win::ModalKind::MessageBox) {  // not expected: fail, not hang
      prompt = loop.description;
      loop.end(IDOK);
      PostMessageW(manager, WM_CLOSE, 0, 0);
      return;
    }
    prompt = windowText(window) + L" | " + windowText(GetDlgItem(window, 1009));
    SetWindowTextW(GetDlgItem(window, 1008), L"Greenhouse");
    click(window, IDOK);
    // Handled after the OK click posted just before it, so the rename is finished and the list is
    // up to date when the manager leaves.
    PostMessageW(manager, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  // The doubled single quotes are part of the text on the screen.
  EXPECT_EQ(L"Rename Profile | Rename profile ''Garden'' to:", prompt);
  // The new name stands in its sorted place: "Greenhouse" comes after "Gardening", though the
  // entry it replaces was the first. The store is checked for the same order below.
  EXPECT_EQ((std::vector<std::wstring>{L"Gardening", L"Greenhouse"}), entries);
  EXPECT_EQ(LB_ERR, selection);
  EXPECT_FALSE(renameEnabled);
  EXPECT_EQ((std::vector<std::wstring>{L"Gardening", L"Greenhouse"}), profiles_.getAllProfileNames());
}

// The name taken is what the box says, in its title too: the profile being
// renamed is not in use.
TEST_F(ProfileManagerTest, RenameToAnExistingNameShowsTheAlreadyExistsBoxAndLeavesTheList) {
  makeProfiles({L"Garden", L"Home"}, L"");
  InspectedDialog dialog(&controller_, profiles_, nullptr);
  HWND manager = nullptr;
  std::wstring box;
  std::vector<std::wstring> entries;
  dialog.beforeLeaving = [&](HWND window) { entries = listEntries(window); };
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    if (manager == nullptr) {
      manager = window;
      select(window, 0);
      click(window, ProfileManagerDialog::kRenameButton);
      return;
    }
    if (loop.kind() == win::ModalKind::MessageBox) {
      box = windowText(window) + L" | " + loop.description;
      loop.end(IDOK);
      PostMessageW(manager, WM_CLOSE, 0, 0);
      return;
    }
    // Differs from the existing "Home" only in case and must still count as taken.
    SetWindowTextW(GetDlgItem(window, 1008), L"home");
    click(window, IDOK);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ(L"Profile already exists. | The specified profile already exists!", box);
  EXPECT_EQ((std::vector<std::wstring>{L"Garden", L"Home"}), entries);
}

// The New and Rename prompts show their question icon, belong to the
// manager and open with the keyboard in their field.
TEST_F(ProfileManagerTest, TheNamePromptsAskWithTheirIconAndTakeTheKeyboard) {
  // The ids of the button that opens a prompt and of the field and the icon inside that prompt.
  const struct {
    int button, edit, icon;
  } cases[] = {{ProfileManagerDialog::kNewButton, 1006, 1007}, {ProfileManagerDialog::kRenameButton, 1008, 1010}};
  makeProfiles({L"Home"}, L"");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
    // Made anew for each row, as is the dialog: a null handle is how the answer knows the
    // manager's loop from the prompt's.
    HWND manager = nullptr;
    bool focused = false, owned = false, icon = false, seen = false;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      HWND window = loop.window();
      if (manager == nullptr) {
        manager = window;
        // Rename waits for a selection, so an entry is selected in both rows; New does not need
        // it.
        select(window, 0);
        click(window, c.button);
        return;
      }
      if (loop.kind() == win::ModalKind::MessageBox) {  // not expected: fail, not hang
        loop.end(IDOK);
        PostMessageW(manager, WM_CLOSE, 0, 0);
        return;
      }
      // Tells a prompt that never opened from one that opened without focus, owner or icon.
      seen = true;
      focused = GetFocus() == GetDlgItem(window, c.edit);
      owned = GetWindow(window, GW_OWNER) == manager;
      // STM_GETICON gives 0 for a static control that has no icon.
      icon = SendMessageW(GetDlgItem(window, c.icon), STM_GETICON, 0, 0) != 0;
      // The prompt is left first and the manager after it, in the order posted.
      click(window, IDCANCEL);
      PostMessageW(manager, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(focused) << "the field has the keyboard";
    EXPECT_TRUE(owned);
    EXPECT_TRUE(icon) << "the question icon";
  }
}

// The Delete button goes disabled with the profile it deleted: the list
// takes the keyboard, so that Tab starts from a place a person sees.
TEST_F(ProfileManagerTest, AfterDeleteTheListHasTheKeyboard) {
  makeProfiles({L"Home", L"Work"}, L"");
  InspectedDialog dialog(&controller_, profiles_, nullptr);
  HWND manager = nullptr;
  HWND focusAtTheEnd = nullptr, list = nullptr;
  std::vector<std::wstring> entries;
  dialog.beforeLeaving = [&](HWND window) {
    entries = listEntries(window);
    // Read as the manager leaves, when the deletion is over and the button is already disabled.
    focusAtTheEnd = GetFocus();
    list = GetDlgItem(window, ProfileManagerDialog::kProfileList);
  };
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    if (manager == nullptr) {
      manager = window;
      select(window, 1);
      // A posted command does not move the focus as a mouse click would, so it is put on the
      // button first. Otherwise the button would not be the one losing the keyboard, and the test
      // would show nothing.
      SetFocus(GetDlgItem(window, ProfileManagerDialog::kDeleteButton));
      click(window, ProfileManagerDialog::kDeleteButton);
      return;
    }
    // The only other loop expected is the question whether to delete, so its kind is not checked.
    loop.end(IDYES);
    PostMessageW(manager, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ((std::vector<std::wstring>{L"Home"}), entries);
  // If the hook had not run, both handles would be null and the comparison below would pass for
  // nothing.
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(list, focusAtTheEnd);
}

TEST_F(ProfileManagerTest, DeleteAsksFirstAndAProfileInUseStaysWithItsBox) {
  makeProfiles({L"Home", L"Work"}, L"");
  // Unlike makeProfiles this does not deactivate afterwards, so "Work" stays in use while the
  // dialog is open.
  profiles_.beginProfileChange(L"Work");
  profiles_.endProfileChange();
  InspectedDialog dialog(&controller_, profiles_, nullptr);
  HWND manager = nullptr;
  std::vector<std::wstring> boxes;
  std::vector<std::wstring> entries;
  dialog.beforeLeaving = [&](HWND window) { entries = listEntries(window); };
  // Counts the boxes: the question answered No, the question again answered Yes, then the refusal.
  int step = 0;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    if (manager == nullptr) {
      manager = window;
      select(window, 1);  // Work, in use
      click(window, ProfileManagerDialog::kDeleteButton);
      return;
    }
    boxes.push_back(windowText(window) + L" | " + loop.description);
    ++step;
    if (step == 1) {
      loop.end(IDNO);  // first question: No, nothing happens
      // The selection is still there after No, so a second click asks about the same profile. It
      // is posted and so waits until the first box has closed.
      click(manager, ProfileManagerDialog::kDeleteButton);
    } else if (step == 2) {
      loop.end(IDYES);
    } else {
      loop.end(IDOK);
      PostMessageW(manager, WM_CLOSE, 0, 0);
    }
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ(L"Confirm Deletion | Are you sure you want to delete the ''Work'' profile?", boxes[0]);
  // The same question word for word, which shows that No changed neither the selection nor the
  // profile.
  EXPECT_EQ(boxes[0], boxes[1]);
  EXPECT_EQ(L"Profile In Use | The ''Work'' profile is currently in use and cannot be deleted.", boxes[2]);
  // Even after Yes the entry stays, because the store refused to delete a profile in use.
  EXPECT_EQ((std::vector<std::wstring>{L"Home", L"Work"}), entries);
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

// Body text in the regular weight, long names whole in the list, the
// platform's controls in the flat look.
TEST_F(ProfileManagerTest, TheDialogIsDrawnAsItsReferencePicture) {
  ReferenceLook look;
  // The third name is there for its length, to show whether the list draws it whole. With "Work"
  // used last the countdown would be running, hence the selection notice sent below.
  makeProfiles({L"Home", L"Work", L"Conference room B (third floor, east wing)"}, L"Work");
  ProfileManagerDialog dialog(&controller_, profiles_, nullptr);
  ::testing::AssertionResult drawn = ::testing::AssertionFailure();
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND window = loop.window();
    // The countdown would change the Launch button's text while it runs.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(ProfileManagerDialog::kProfileList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, ProfileManagerDialog::kProfileList)));
    // RDW_UPDATENOW paints the window and its controls before this returns, so the picture is not
    // compared while a repaint is still pending.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The result starts as a failure and is replaced only here, so a dialog that never opened
    // cannot pass.
    drawn = look.drawnAsReference(window, QUENBY_UISHELL_DATA, "profile-manager.png");
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace VRQTest
