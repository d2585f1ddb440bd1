#pragma once
// The user's presence notes and personal presence states as the modal list
// windows edit them, and the controllers of the dialogs that make and change
// one note or state.

#include <memory>
#include <string>
#include <vector>

#include "Controller/Presence/PersonalStatesDialogData.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

using PresenceRecord = VRQ::Net::PresenceStatusInfo;
using PresenceRecords = std::vector<PresenceRecord>;

// What the note controllers ask of the rest of the client: the dialogs they
// run and the user's published status. The program's go to the view manager
// and the user-status manager; tests answer by hand.
class INoteServices {
 public:
  virtual ~INoteServices() = default;
  virtual bool hasView(unsigned long viewId) = 0;
  // The dialog's result; -1 when it did not run.
  virtual int showModalDialog(unsigned long viewId, IController* parent, void* data) = 0;
  virtual void setSelfPresence(const PresenceRecord& record) = 0;
  virtual PresenceRecords getManualStatuses() = 0;
  // 0 OK, 1 Cancel; a warning box with OK and Cancel.
  virtual int warningBox(IController* parent, const std::wstring& textKey, const std::wstring& titleKey) = 0;
};

// Over the view manager that made the window, and the user-status manager.
INoteServices& noteServices(UI::ViewManager& views);

// The rows of a note list while its window runs: each keeps its state as a
// value (the words shown for it are the window's), so that what OK writes
// back never depends on how a language spells a state.
class NoteRows {
 public:
  struct Row {
    std::wstring note;
    int state = 1;  // 2 Connected, 1 Unavailable
    bool permanent = false;
  };
  static constexpr int kNone = -1;

  // Notes in any other state than Connected read as Unavailable.
  void load(const PresenceRecords& records);
  const std::vector<Row>& rows() const { return rows_; }
  int count() const { return static_cast<int>(rows_.size()); }
  int selected() const { return selected_; }
  void select(int index) { selected_ = index >= 0 && index < count() ? index : kNone; }
  // At the selected row's place (it and those below move down), else at the
  // end; the new row is selected. Its index.
  int insert(const Row& row);
  void replace(int index, const Row& row);
  // Removes the selected row and selects the one before it (the new first
  // when it was the first); nothing selected when none remains.
  void removeSelected();
  // The selected row one place up or down; it stays selected.
  void moveSelected(int step);
  // New records carrying only the rows' state and note (the permanence too
  // for personal states).
  PresenceRecords toRecords(bool withPermanence) const;
  static Row fromRecord(const PresenceRecord& record);
  static PresenceRecord toRecord(const Row& row, bool withPermanence);

 private:
  std::vector<Row> rows_;
  int selected_ = kNone;
};

class ManageNotesController : public IController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::manageNotesNotesWindowID;
  static constexpr unsigned long kNewNoteViewId = Skin::ControlId::newPresenceWindowID;
  static constexpr unsigned long kModifyNoteViewId = Skin::ControlId::editPresenceWindowID;

  ManageNotesController(PresenceRecords* notes, int maximum, INoteServices& services);
  ~ManageNotesController() override = default;

  void viewAttached() override {}
  void viewDetached() override {}

  void resetNotesList();
  void setNotesList(const PresenceRecords& notes);
  void getNotesList(PresenceRecords& notes) const;
  // Runs the new-note dialog for a record without a note, else the modify
  // dialog; true when the user confirmed.
  virtual bool launchNoteDialog(PresenceRecord& record);
  int getMaxNumNotes() const { return maximum_; }
  // Room for one more row of `count`.
  bool canInsert(int count) const { return count < maximum_; }

 protected:
  INoteServices& services_;

 private:
  PresenceRecords* notes_;
  int maximum_;
};

// The personal-state list: publishing a new state at once, and putting the
// state of the opening back when the list is cancelled.
class ManagePersonalStatesController : public ManageNotesController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::managePersonalStatesWindowID;
  static constexpr unsigned long kNewStateViewId = Skin::ControlId::newPersonalPresenceWindowID;
  static constexpr unsigned long kModifyStateViewId = Skin::ControlId::editPersonalPresenceWindowID;

  ManagePersonalStatesController(PersonalStatesDialogData* data, int maximum, INoteServices& services);

  bool launchNoteDialog(PresenceRecord& record) override;
  const PresenceRecord* getCurrentlyPublishedPresenceState() const;
  void setNewCreatedPublishedPresenceState(const PresenceRecord* record);
  const PresenceRecord* getNewCreatedPublishedPresenceState() const { return newCreatedPublished_.get(); }
  void setPresenceStateToPublish(const PresenceRecord* record);
  const PresenceRecord* getPresenceStateToPublish() const;

  // A row is the published state when it is the one this window published.
  bool isPublished(const NoteRows::Row& row) const;
  // The window's moves, with the warnings they need. Each returns whether
  // the rows changed.
  bool modifyRow(NoteRows& rows, int index);
  bool removeSelected(NoteRows& rows);
  // OK: the rows become the list. Cancel: what this window published is
  // taken back.
  void commit(const NoteRows& rows);
  void cancel();

 private:
  PersonalStatesDialogData* data_;
  std::unique_ptr<PresenceRecord> newCreatedPublished_;
};

// The dialog of one note: its state (Connected or Unavailable) and text.
class NewPresenceController : public IController {
 public:
  static constexpr int kMaxNoteLength = 32;

  explicit NewPresenceController(PresenceRecord* record) : record_(record) {}
  void viewAttached() override {}
  void viewDetached() override {}
  virtual void setPresenceInfo(bool flag, const std::wstring& note);
  // False, with the outputs untouched, when there is no record.
  virtual bool getPresenceInfo(bool& flag, std::wstring& note) const;
  int getMaxNoteLength() const { return kMaxNoteLength; }

 protected:
  PresenceRecord* record_;
};

// What the personal-state dialog works on: the record, and whether the user
// asked to publish it at once.
struct NewPersonalStatesControllerData {
  PresenceRecord* record = nullptr;
  bool publish = false;
};

// The dialog of one personal state: its flag means permanent.
class NewPersonalPresenceController : public NewPresenceController {
 public:
  explicit NewPersonalPresenceController(NewPersonalStatesControllerData* data);
  void setPresenceInfo(bool permanent, const std::wstring& note) override;
  bool getPresenceInfo(bool& permanent, std::wstring& note) const override;
  void setPublishPresence(bool publish);
  bool isPublishPresence() const;

 private:
  NewPersonalStatesControllerData* data_;
};

}  // namespace Controller
}  // namespace VRQ
