// The note and personal-state lists without their windows: the rows'
// inserts, moves and removals, the limit, what OK and Cancel leave in the
// opener's list, what is published when, and the dialogs' records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controller/Presence/ManageNotesController.h"
#include "vrqdata/UserStatusManager.h"

namespace {

using namespace VRQ::Controller;
using Strings = std::vector<std::wstring>;

PresenceRecord note(const std::wstring& text, int state) { return PresenceRecord(state, text); }

PresenceRecord personal(const std::wstring& text, bool permanent) {
  PresenceRecord r;
  r.setNote(text);
  r.setPermanent(permanent);
  return r;
}

// Dialogs answered by `dialog` (which may change the record it is given),
// boxes by `warningAnswer`; every call recorded as one line.
struct FakeNoteServices : INoteServices {
  Strings calls;
  std::function<int(unsigned long, void*)> dialog;
  int warningAnswer = 0;
  PresenceRecords manual;
  bool newDialogOpen = false;

  bool hasView(unsigned long viewId) override { return newDialogOpen && (viewId == 6104 || viewId == 6110); }
  int showModalDialog(unsigned long viewId, IController*, void* data) override {
    calls.push_back(L"dialog " + std::to_wstring(viewId));
    return dialog ? dialog(viewId, data) : 1;
  }
  void setSelfPresence(const PresenceRecord& r) override { calls.push_back(L"publish " + r.getNote()); }
  PresenceRecords getManualStatuses() override { return manual; }
  int warningBox(IController*, const std::wstring& text, const std::wstring&) override {
    calls.push_back(L"warning " + text);
    return warningAnswer;
  }
};

Strings notesOf(const NoteRows& rows) {
  Strings out;
  for (const auto& r : rows.rows()) out.push_back(r.note);
  return out;
}

TEST(NoteRows, InsertRemoveAndMoveFollowTheSelection) {
  NoteRows rows;
  rows.load({note(L"a", 2), note(L"b", 1), note(L"c", 2)});
  EXPECT_EQ(rows.selected(), NoteRows::kNone);
  EXPECT_EQ(rows.insert({L"end", 2, false}), 3) << "no selection: at the end";
  rows.select(1);
  EXPECT_EQ(rows.insert({L"new", 1, false}), 1) << "takes the selected row's place";
  EXPECT_EQ(notesOf(rows), (Strings{L"a", L"new", L"b", L"c", L"end"}));
  rows.select(0);
  rows.moveSelected(-1);  // the first row goes no higher
  EXPECT_EQ(rows.selected(), 0);
  rows.moveSelected(+1);
  EXPECT_EQ(notesOf(rows), (Strings{L"new", L"a", L"b", L"c", L"end"}));
  EXPECT_EQ(rows.selected(), 1);
  rows.select(4);
  rows.moveSelected(+1);  // nor the last lower
  EXPECT_EQ(rows.selected(), 4);
  rows.select(0);
  rows.removeSelected();
  EXPECT_EQ(rows.selected(), 0) << "the new first row";
  rows.select(2);
  rows.removeSelected();
  EXPECT_EQ(rows.selected(), 1) << "the row before";
  EXPECT_EQ(notesOf(rows), (Strings{L"a", L"b", L"end"}));
  NoteRows one;
  one.load({note(L"x", 2)});
  one.select(0);
  one.removeSelected();
  EXPECT_EQ(one.selected(), NoteRows::kNone);
  EXPECT_EQ(one.count(), 0);
}

// The state travels as a value: whatever words a language uses for it, a
// Connected note is written back Connected; an unknown state reads as
// Unavailable.
TEST(NoteRows, StatesSurviveTheRoundTripAsValues) {
  NoteRows rows;
  rows.load({note(L"in", 2), note(L"out", 1), note(L"odd", 7)});
  const PresenceRecords back = rows.toRecords(false);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].getPresenceState(), 2);
  EXPECT_EQ(back[1].getPresenceState(), 1);
  EXPECT_EQ(back[2].getPresenceState(), 1);
  EXPECT_EQ(back[0].getNote(), L"in");
}

TEST(ManageNotes, TheLimitRefusesInsertsAndCancelLeavesTheListAsItWas) {
  FakeNoteServices services;
  PresenceRecords opener{note(L"a", 2), note(L"b", 1)};
  const struct {
    int maximum, count;
    bool allowed;
  } cases[] = {{2, 2, false}, {3, 2, true}, {0, 0, false}, {-1, 0, false}, {1, 3, false}};
  for (const auto& c : cases) {
    ManageNotesController controller(&opener, c.maximum, services);
    EXPECT_EQ(controller.canInsert(c.count), c.allowed) << c.maximum << " " << c.count;
  }
  ManageNotesController controller(&opener, 10, services);
  PresenceRecords copy;
  controller.getNotesList(copy);
  copy.clear();  // the window's changes; Cancel writes nothing back
  EXPECT_EQ(opener.size(), 2u);
  controller.setNotesList({});
  EXPECT_TRUE(opener.empty()) << "OK with no rows writes an empty list";
}

TEST(ManageNotes, TheNoteDialogIsNewForABlankRecordAndModifyOtherwise) {
  FakeNoteServices services;
  PresenceRecords opener;
  ManageNotesController controller(&opener, 10, services);
  services.dialog = [](unsigned long, void* data) {
    static_cast<PresenceRecord*>(data)->setNote(L"typed");
    return 0;
  };
  PresenceRecord blank;
  EXPECT_TRUE(controller.launchNoteDialog(blank));
  EXPECT_EQ(blank.getNote(), L"typed");
  PresenceRecord existing = note(L"old", 1);
  EXPECT_TRUE(controller.launchNoteDialog(existing));
  services.dialog = [](unsigned long, void*) { return 1; };
  EXPECT_FALSE(controller.launchNoteDialog(existing));
  services.newDialogOpen = true;
  EXPECT_FALSE(controller.launchNoteDialog(existing));
  EXPECT_EQ(services.calls, (Strings{L"dialog 6104", L"dialog 6117", L"dialog 6117"}));
}

struct PersonalFixture : ::testing::Test {
  FakeNoteServices services;
  PresenceRecords states{personal(L"At home", false), personal(L"On leave", true)};
  PersonalStatesDialogData data;

  PersonalFixture() {
    data.states = &states;
    data.currentStatus = personal(L"At desk", false);
    data.originalStatus = data.currentStatus;
  }
  // The new-state dialog: typed note, with or without the publish box.
  void answerNewState(const std::wstring& text, bool publish) {
    services.dialog = [text, publish](unsigned long, void* data) {
      auto* d = static_cast<NewPersonalStatesControllerData*>(data);
      d->record->setNote(text);
      d->publish = publish;
      return 0;
    };
  }
};

TEST_F(PersonalFixture, ANewStatePublishedAtOnceThenOkPublishesNothingMore) {
  ManagePersonalStatesController controller(&data, 10, services);
  NoteRows rows;
  rows.load(states);
  answerNewState(L"Travelling", true);
  PresenceRecord record;
  ASSERT_TRUE(controller.launchNoteDialog(record));
  rows.insert(NoteRows::fromRecord(record));
  controller.commit(rows);
  EXPECT_EQ(services.calls, (Strings{L"dialog 6110", L"publish Travelling"}));
  EXPECT_EQ(data.statusToApply, nullptr);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[2].getNote(), L"Travelling");
  EXPECT_TRUE(states[1].isPermanent());
}

TEST_F(PersonalFixture, CancelAfterPublishingPutsTheOpeningStateBack) {
  ManagePersonalStatesController controller(&data, 10, services);
  answerNewState(L"Travelling", true);
  PresenceRecord record;
  ASSERT_TRUE(controller.launchNoteDialog(record));
  controller.cancel();
  ASSERT_NE(data.statusToApply, nullptr);
  EXPECT_EQ(data.statusToApply->getNote(), L"At desk");
  EXPECT_EQ(states.size(), 2u) << "the list is not stored";
  // Nothing published from the window: Cancel publishes nothing.
  ManagePersonalStatesController quiet(&data, 10, services);
  quiet.cancel();
  EXPECT_EQ(data.statusToApply, nullptr);
}

TEST_F(PersonalFixture, RemovingThePublishedStatePublishesAManualStatusOnlyWhenThereIsOne) {
  for (bool haveManual : {true, false}) {
    SCOPED_TRACE(haveManual);
    data.statusToApply.reset();
    services.calls.clear();
    services.manual = haveManual ? PresenceRecords{note(L"Available", 2)} : PresenceRecords{};
    ManagePersonalStatesController controller(&data, 10, services);
    NoteRows rows;
    rows.load(states);
    answerNewState(L"Travelling", true);
    PresenceRecord record;
    ASSERT_TRUE(controller.launchNoteDialog(record));
    rows.select(NoteRows::kNone);
    rows.select(rows.insert(NoteRows::fromRecord(record)));
    services.warningAnswer = 1;  // Cancel in the warning: nothing changes
    EXPECT_FALSE(controller.removeSelected(rows));
    EXPECT_EQ(rows.count(), 3);
    services.warningAnswer = 0;
    // A state to publish chosen before stays when no manual status replaces it.
    const PresenceRecord earlier = personal(L"Earlier", false);
    controller.setPresenceStateToPublish(&earlier);
    EXPECT_TRUE(controller.removeSelected(rows));
    EXPECT_EQ(notesOf(rows), (Strings{L"At home", L"On leave"}));
    ASSERT_NE(data.statusToApply, nullptr);
    EXPECT_EQ(data.statusToApply->getNote(), haveManual ? L"Available" : L"Earlier");
    EXPECT_EQ(services.calls.back(), L"warning MANAGE_PERSONAL_STATES_REMOVE_WARNING_MSG");
  }
}

TEST_F(PersonalFixture, OnlyThePublishedStateWarnsBeforeItIsModified) {
  ManagePersonalStatesController controller(&data, 10, services);
  NoteRows rows;
  rows.load(states);
  services.dialog = [](unsigned long, void* data) {
    static_cast<NewPersonalStatesControllerData*>(data)->record->setNote(L"Changed");
    return 0;
  };
  EXPECT_TRUE(controller.modifyRow(rows, 0));
  EXPECT_EQ(services.calls, (Strings{L"dialog 6118"}));
  EXPECT_EQ(data.statusToApply, nullptr);
  // The state current at opening is the published one.
  rows.select(0);
  rows.insert(NoteRows::fromRecord(data.currentStatus));
  services.calls.clear();
  services.warningAnswer = 1;
  EXPECT_FALSE(controller.modifyRow(rows, 0));
  EXPECT_EQ(notesOf(rows)[0], L"At desk");
  services.warningAnswer = 0;
  EXPECT_TRUE(controller.modifyRow(rows, 0));
  ASSERT_NE(data.statusToApply, nullptr);
  EXPECT_EQ(data.statusToApply->getNote(), L"Changed");
}

TEST(NoteDialogs, RecordsAreCheckedBeforeTheyAreRead) {
  NewPresenceController none(nullptr);
  bool flag = true;
  std::wstring text = L"kept";
  EXPECT_FALSE(none.getPresenceInfo(flag, text));
  none.setPresenceInfo(false, L"x");
  EXPECT_EQ(text, L"kept");
  NewPersonalPresenceController noData(nullptr);
  EXPECT_FALSE(noData.getPresenceInfo(flag, text));
  noData.setPublishPresence(true);
  EXPECT_FALSE(noData.isPublishPresence());
  EXPECT_EQ(none.getMaxNoteLength(), 32);
}

TEST(NoteDialogs, TheNoteDialogWritesStateAndNoteThePersonalOneThePermanence) {
  PresenceRecord record(5, L"");
  NewPresenceController dialog(&record);
  bool connected = true;
  std::wstring text;
  ASSERT_TRUE(dialog.getPresenceInfo(connected, text));
  EXPECT_FALSE(connected) << "a state other than Connected opens as Unavailable";
  dialog.setPresenceInfo(true, L"Lunch");
  EXPECT_EQ(record.getPresenceState(), 2);
  EXPECT_EQ(record.getNote(), L"Lunch");
  PresenceRecord state(2, L"");
  NewPersonalStatesControllerData data{&state, false};
  NewPersonalPresenceController personal(&data);
  personal.setPresenceInfo(true, L"Away for good");
  personal.setPublishPresence(true);
  EXPECT_TRUE(state.isPermanent());
  EXPECT_EQ(state.getPresenceState(), 2) << "the state is the opener's";
  EXPECT_TRUE(data.publish);
}

}  // namespace
