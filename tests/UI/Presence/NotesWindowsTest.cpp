// The presence-note and personal-state lists and their dialogs, run
// modally through the view manager as the manage-notes command runs them,
// each modal step driven by the test: what reaches the opener's list, the
// 32-character notes, a Connected note in a language whose Connected words
// differ, and the look of the note list with its new-note dialog.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Presence/ManageNotesController.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/Presence/ManageNotesWindow.h"
#include "UI/Presence/NewPresenceWindow.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/UserStatusManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedModals.h"
#include "support/ThemedViewsTest.h"
#include "support/ViewHost.h"

namespace {

using VRQ::Controller::PersonalStatesDialogData;
using VRQ::Controller::PresenceRecord;
using VRQ::Controller::PresenceRecords;
using VRQ::UI::ManageNotesWindow;
using VRQ::UI::NewPresenceWindow;


struct Opener : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

void typeChars(HWND edit, const std::wstring& text) {
  for (wchar_t c : text) ::SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
}

// The control may lie inside the skin's panels.
HWND item(HWND dialog, int id) {
  CWnd* found = CWnd::FromHandle(dialog)->GetDescendantWindow(id);
  return found != nullptr ? found->GetSafeHwnd() : nullptr;
}

void click(HWND dialog, int id) { ::SendMessageW(item(dialog, id), BM_CLICK, 0, 0); }

template <class Window>
Window* windowOf(HWND hwnd) {
  return dynamic_cast<Window*>(CWnd::FromHandlePermanent(hwnd));
}

class NotesWindowsTest : public VRQTest::ThemedViewsTest {
 protected:
  NotesWindowsTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    openViews();
    VRQ::UI::registerManageNotesViews(*views_);
    VRQ::UI::registerNewPresenceViews(*views_);
    answer_.reset(new VRQTest::ScriptedModals(steps_, nullptr));
  }
  ~NotesWindowsTest() override {
    answer_.reset();
    closeViews();
  }

  // Each modal loop, outermost first, is handed to the next step.
  int run(unsigned long viewId, void* data, std::vector<std::function<void(HWND)>> steps) {
    steps_.assign(steps.begin(), steps.end());
    return views_->showModalDialog(viewId, &opener_, data);
  }

  // A new note typed into the note dialog, with its state.
  static std::function<void(HWND)> typeNote(const std::wstring& text, bool unavailable) {
    return [text, unavailable](HWND dialog) {
      typeChars(item(dialog, NewPresenceWindow::Id::newPresenceNoteEdit), text);
      if (unavailable) click(dialog, NewPresenceWindow::Id::newPresenceUnavailableButton);
      click(dialog, NewPresenceWindow::Id::newPresenceOkButton);
    };
  }

  Opener opener_;
  std::deque<std::function<void(HWND)>> steps_;
  std::unique_ptr<VRQTest::ScriptedModals> answer_;
  VRQTest::ScratchFolder folder_;
};

TEST_F(NotesWindowsTest, TheNoteDialogTakesAtMost32CharactersAndTheChosenState) {
  PresenceRecord record;
  record.setPresenceState(2);
  const std::wstring typed(40, L'n');
  EXPECT_EQ(run(6104, &record, {typeNote(typed, true)}), 0);
  EXPECT_EQ(record.getNote(), std::wstring(32, L'n'));
  EXPECT_EQ(record.getPresenceState(), 1);
  // A longer note brought by the record stays whole.
  PresenceRecord longer(2, std::wstring(40, L'x'));
  EXPECT_EQ(run(6117, &longer, {[](HWND d) { click(d, NewPresenceWindow::Id::newPresenceOkButton); }}), 0);
  EXPECT_EQ(longer.getNote().size(), 40u);
  EXPECT_EQ(longer.getPresenceState(), 2);
  // Cancel leaves the record alone.
  PresenceRecord kept(2, L"kept");
  EXPECT_EQ(run(6117, &kept, {[](HWND d) {
                  typeChars(item(d, NewPresenceWindow::Id::newPresenceNoteEdit), L"zz");
                  click(d, NewPresenceWindow::Id::newPresenceCancelButton);
                }}),
            1);
  EXPECT_EQ(kept.getNote(), L"kept");
}

TEST_F(NotesWindowsTest, ThePersonalDialogTakesAtMost32CharactersThePermanenceAndThePublishChoice) {
  PresenceRecord record;
  VRQ::Controller::NewPersonalStatesControllerData data{&record, false};
  EXPECT_EQ(run(6110, &data, {[](HWND d) {
                  typeChars(item(d, NewPresenceWindow::Id::newPresenceNoteEdit), std::wstring(33, L'p'));
                  click(d, NewPresenceWindow::Id::newPresencePermanentCheckbox);
                  click(d, NewPresenceWindow::Id::newPresencePublishCheckbox);
                  click(d, NewPresenceWindow::Id::newPresenceOkButton);
                }}),
            0);
  EXPECT_EQ(record.getNote(), std::wstring(32, L'p'));
  EXPECT_TRUE(record.isPermanent());
  EXPECT_TRUE(data.publish);
}

TEST_F(NotesWindowsTest, InsertsReachTheListOnOkAndCancelKeepsItAsItWas) {
  PresenceRecords notes{PresenceRecord(2, L"In"), PresenceRecord(1, L"Out")};
  const auto selectFirst = [](HWND d) { windowOf<ManageNotesWindow>(d)->selectRow(0); };
  EXPECT_EQ(run(6272, &notes,
                {[&](HWND list) {
                   selectFirst(list);
                   click(list, ManageNotesWindow::Id::manageNotesInsertNoteBtn);
                   click(list, ManageNotesWindow::Id::manageNotesOKBtn);
                 },
                 typeNote(L"Lunch", true)}),
            0);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].getNote(), L"Lunch");
  EXPECT_EQ(notes[0].getPresenceState(), 1);
  EXPECT_EQ(notes[1].getPresenceState(), 2);
  const PresenceRecords before = notes;
  EXPECT_EQ(run(6272, &notes,
                {[&](HWND list) {
                   click(list, ManageNotesWindow::Id::manageNotesInsertNoteBtn);
                   click(list, ManageNotesWindow::Id::manageNotesCancelBtn);
                 },
                 typeNote(L"Gone", false)}),
            1);
  ASSERT_EQ(notes.size(), before.size());
  EXPECT_EQ(notes[0].getNote(), L"Lunch");
}

TEST_F(NotesWindowsTest, AFullListRefusesInsertWithoutOpeningTheDialog) {
  PresenceRecords notes;
  const int maximum = static_cast<int>(VRQ::Data::UserStatusManager::getMaximumNumberUserNotes());
  for (int i = 0; i < maximum; ++i) notes.emplace_back(2, L"n" + std::to_wstring(i));
  EXPECT_EQ(run(6272, &notes,
                {[&](HWND list) {
                   click(list, ManageNotesWindow::Id::manageNotesInsertNoteBtn);
                   click(list, ManageNotesWindow::Id::manageNotesOKBtn);
                 },
                 typeNote(L"Never", false)}),
            0);
  EXPECT_EQ(steps_.size(), 1u) << "no note dialog ran";
  EXPECT_EQ(notes.size(), static_cast<size_t>(maximum));
  EXPECT_TRUE(recursive_.runOne()) << "the list-full box is queued";
}

// A language whose list and dialog words for Connected differ: a Connected
// note stays Connected through the list.
TEST_F(NotesWindowsTest, AConnectedNoteStaysConnectedWhateverTheWordsForIt) {
  const std::string table = folder_.file("Strings.xx.properties");
  std::ofstream(table) << "CONNECTED_STATE=Verbunden\nPRESENCE_CONNECTED=Angemeldet\n"
                          "NEWPRESENCE_UNAVAILABLE=Abwesend\nPRESENCE_UNAVAILABLE=Nicht da\n";
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(table);
  PresenceRecords notes{PresenceRecord(2, L"In"), PresenceRecord(1, L"Out")};
  EXPECT_EQ(run(6272, &notes,
                {[](HWND list) {
                   ManageNotesWindow* window = windowOf<ManageNotesWindow>(list);
                   window->selectRow(1);
                   window->OnMoveUp();
                   click(list, ManageNotesWindow::Id::manageNotesOKBtn);
                 }}),
            0);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].getNote(), L"Out");
  EXPECT_EQ(notes[0].getPresenceState(), 1);
  EXPECT_EQ(notes[1].getNote(), L"In");
  EXPECT_EQ(notes[1].getPresenceState(), 2);
}

TEST_F(NotesWindowsTest, CancelOfThePersonalListPublishesTheOpeningStateAgain) {
  PresenceRecords states{PresenceRecord(2, L"At home")};
  PersonalStatesDialogData data;
  data.states = &states;
  data.currentStatus = PresenceRecord(2, L"At desk");
  data.originalStatus = data.currentStatus;
  EXPECT_EQ(run(6281, &data,
                {[](HWND list) {
                   click(list, ManageNotesWindow::Id::manageNotesInsertNoteBtn);
                   click(list, ManageNotesWindow::Id::manageNotesCancelBtn);
                 },
                 [](HWND d) {
                   typeChars(item(d, NewPresenceWindow::Id::newPresenceNoteEdit), L"Travelling");
                   click(d, NewPresenceWindow::Id::newPresencePublishCheckbox);
                   click(d, NewPresenceWindow::Id::newPresenceOkButton);
                 }}),
            1);
  EXPECT_EQ(states.size(), 1u);
  ASSERT_NE(data.statusToApply, nullptr);
  EXPECT_EQ(data.statusToApply->getNote(), L"At desk");
}

TEST_F(NotesWindowsTest, TheNoteListAndItsNewNoteDialogAreDrawnAsTheirReferencePictures) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  PresenceRecords notes{PresenceRecord(2, L"In the office"), PresenceRecord(1, L"Out for lunch"),
                        PresenceRecord(2, L"Working from home")};
  ::testing::AssertionResult listLook = ::testing::AssertionFailure();
  ::testing::AssertionResult dialogLook = ::testing::AssertionFailure();
  run(6272, &notes,
      {[&](HWND list) {
         windowOf<ManageNotesWindow>(list)->selectRow(1);
         ::UpdateWindow(list);
         VRQTest::pumpUntilIdle();
         listLook = look.drawnAsReference(list, QUENBY_UIPRESENCE_DATA, "manage-notes.png");
         click(list, ManageNotesWindow::Id::manageNotesInsertNoteBtn);
         click(list, ManageNotesWindow::Id::manageNotesCancelBtn);
       },
       [&](HWND dialog) {
         typeChars(item(dialog, NewPresenceWindow::Id::newPresenceNoteEdit), L"Back at four");
         ::UpdateWindow(dialog);
         VRQTest::pumpUntilIdle();
         dialogLook = look.drawnAsReference(dialog, QUENBY_UIPRESENCE_DATA, "new-presence-note.png");
         click(dialog, NewPresenceWindow::Id::newPresenceCancelButton);
       }});
  EXPECT_TRUE(listLook);
  EXPECT_TRUE(dialogLook);
}

}  // namespace
