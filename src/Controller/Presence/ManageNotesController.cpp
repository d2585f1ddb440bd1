// The note and personal-state lists and their dialogs, without the windows.

#include "Controller/Presence/ManageNotesController.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr int kConnected = 2;
constexpr int kUnavailable = 1;

class ProgramNoteServices : public INoteServices {
 public:
  void use(UI::ViewManager& views) { views_ = &views; }
  bool hasView(unsigned long viewId) override { return views_->hasView(viewId); }
  int showModalDialog(unsigned long viewId, IController* parent, void* data) override {
    return views_->showModalDialog(viewId, parent, data);
  }
  void setSelfPresence(const PresenceRecord& record) override {
    VRQ::Data::UserStatusManager::instance().setSelfPresence(record);
  }
  PresenceRecords getManualStatuses() override { return VRQ::Data::UserStatusManager::instance().getManualStatuses(); }
  int warningBox(IController* parent, const std::wstring& textKey, const std::wstring& titleKey) override {
    return VRQ::messageBox(parent, textKey, titleKey, kOkCancel, kWarningIcon);
  }

 private:
  UI::ViewManager* views_ = nullptr;
};

bool sameState(const PresenceRecord& a, const PresenceRecord& b) {
  return VRQ::Data::UserStatusManager::presenceInfoToString(a) ==
         VRQ::Data::UserStatusManager::presenceInfoToString(b);
}

// Null clears the held record; otherwise the held one becomes a copy.
void hold(std::unique_ptr<PresenceRecord>& held, const PresenceRecord* record) {
  if (record == nullptr)
    held.reset();
  else if (held != nullptr)
    *held = *record;
  else
    held.reset(new PresenceRecord(*record));
}

}  // namespace

INoteServices& noteServices(UI::ViewManager& views) {
  // One view manager at a time runs the note windows.
  static ProgramNoteServices services;
  services.use(views);
  return services;
}

// ---- NoteRows ----

NoteRows::Row NoteRows::fromRecord(const PresenceRecord& record) {
  Row row;
  row.note = record.getNote();
  row.state = record.getPresenceState() == kConnected ? kConnected : kUnavailable;
  row.permanent = record.isPermanent();
  return row;
}

PresenceRecord NoteRows::toRecord(const Row& row, bool withPermanence) {
  PresenceRecord record;
  record.setNote(row.note);
  if (withPermanence)
    record.setPermanent(row.permanent);
  else
    record.setPresenceState(row.state == kConnected ? kConnected : kUnavailable);
  return record;
}

void NoteRows::load(const PresenceRecords& records) {
  rows_.clear();
  for (const PresenceRecord& record : records) rows_.push_back(fromRecord(record));
  selected_ = kNone;
}

int NoteRows::insert(const Row& row) {
  const int at = selected_ == kNone ? count() : selected_;
  rows_.insert(rows_.begin() + at, row);
  selected_ = at;
  return at;
}

void NoteRows::replace(int index, const Row& row) {
  if (index >= 0 && index < count()) rows_[static_cast<size_t>(index)] = row;
}

void NoteRows::removeSelected() {
  if (selected_ == kNone) return;
  const int next = selected_ == 0 ? 0 : selected_ - 1;
  rows_.erase(rows_.begin() + selected_);
  selected_ = rows_.empty() ? kNone : next;
}

void NoteRows::moveSelected(int step) {
  if (selected_ == kNone) return;
  const int to = selected_ + step;
  if (to < 0 || to >= count()) return;
  std::swap(rows_[static_cast<size_t>(selected_)], rows_[static_cast<size_t>(to)]);
  selected_ = to;
}

PresenceRecords NoteRows::toRecords(bool withPermanence) const {
  PresenceRecords records;
  for (const Row& row : rows_) records.push_back(toRecord(row, withPermanence));
  return records;
}

// ---- The note list ----

ManageNotesController::ManageNotesController(PresenceRecords* notes, int maximum, INoteServices& services)
    : services_(services), notes_(notes), maximum_(maximum) {}

void ManageNotesController::resetNotesList() {
  if (notes_ != nullptr) notes_->clear();
}

void ManageNotesController::setNotesList(const PresenceRecords& notes) {
  if (notes_ != nullptr) *notes_ = notes;
}

void ManageNotesController::getNotesList(PresenceRecords& notes) const {
  if (notes_ != nullptr) notes = *notes_;
}

bool ManageNotesController::launchNoteDialog(PresenceRecord& record) {
  unsigned long viewId = kModifyNoteViewId;
  if (record.getNote().empty()) {
    record.setPresenceState(kConnected);
    viewId = kNewNoteViewId;
  }
  if (services_.hasView(kNewNoteViewId)) return false;
  return services_.showModalDialog(viewId, this, &record) == 0;
}

// ---- The personal-state list ----

ManagePersonalStatesController::ManagePersonalStatesController(PersonalStatesDialogData* data, int maximum,
                                                               INoteServices& services)
    : ManageNotesController(data != nullptr ? data->states : nullptr, maximum, services), data_(data) {
  VRQ_ASSERT(data_ != 0);
  if (data_ != nullptr) newCreatedPublished_.reset(new PresenceRecord(data_->currentStatus));
}

const PresenceRecord* ManagePersonalStatesController::getCurrentlyPublishedPresenceState() const {
  return data_ != nullptr ? &data_->originalStatus : nullptr;
}

void ManagePersonalStatesController::setNewCreatedPublishedPresenceState(const PresenceRecord* record) {
  hold(newCreatedPublished_, record);
}

void ManagePersonalStatesController::setPresenceStateToPublish(const PresenceRecord* record) {
  if (data_ != nullptr) hold(data_->statusToApply, record);
}

const PresenceRecord* ManagePersonalStatesController::getPresenceStateToPublish() const {
  return data_ != nullptr ? data_->statusToApply.get() : nullptr;
}

bool ManagePersonalStatesController::launchNoteDialog(PresenceRecord& record) {
  unsigned long viewId = kModifyStateViewId;
  if (record.getNote().empty()) {
    record.setPresenceState(kConnected);
    viewId = kNewStateViewId;
  }
  if (services_.hasView(kNewStateViewId)) return false;
  NewPersonalStatesControllerData dialog;
  dialog.record = &record;
  if (services_.showModalDialog(viewId, this, &dialog) != 0) return false;
  if (dialog.publish) {
    services_.setSelfPresence(record);
    setNewCreatedPublishedPresenceState(&record);
    setPresenceStateToPublish(nullptr);
  }
  return true;
}

bool ManagePersonalStatesController::isPublished(const NoteRows::Row& row) const {
  return newCreatedPublished_ != nullptr && sameState(*newCreatedPublished_, NoteRows::toRecord(row, true));
}

bool ManagePersonalStatesController::modifyRow(NoteRows& rows, int index) {
  if (index < 0 || index >= rows.count()) return false;
  const NoteRows::Row row = rows.rows()[static_cast<size_t>(index)];
  PresenceRecord record = NoteRows::toRecord(row, true);
  const bool published = isPublished(row);
  if (published && services_.warningBox(this, L"MANAGE_PERSONAL_STATES_MODIFY_WARNING_MSG",
                                        L"MANAGE_PERSONAL_STATES_MODIFY_WARNING_TITLE") != 0)
    return false;
  if (!launchNoteDialog(record)) return false;
  rows.replace(index, NoteRows::fromRecord(record));
  if (published) setPresenceStateToPublish(&record);
  return true;
}

bool ManagePersonalStatesController::removeSelected(NoteRows& rows) {
  const int index = rows.selected();
  if (index == NoteRows::kNone) return false;
  if (!isPublished(rows.rows()[static_cast<size_t>(index)])) {
    rows.removeSelected();
    return true;
  }
  if (services_.warningBox(this, L"MANAGE_PERSONAL_STATES_REMOVE_WARNING_MSG",
                           L"MANAGE_PERSONAL_STATES_REMOVE_WARNING_TITLE") != 0)
    return false;
  rows.removeSelected();
  // The published state is gone: a manual status takes its place, when
  // there is one to take.
  const PresenceRecords manual = services_.getManualStatuses();
  if (!manual.empty()) setPresenceStateToPublish(&manual.front());
  return true;
}

void ManagePersonalStatesController::commit(const NoteRows& rows) { setNotesList(rows.toRecords(true)); }

void ManagePersonalStatesController::cancel() {
  const PresenceRecord* current = getCurrentlyPublishedPresenceState();
  const PresenceRecord* published = getNewCreatedPublishedPresenceState();
  if (published != nullptr && current != nullptr && !sameState(*published, *current))
    setPresenceStateToPublish(current);
  else
    setPresenceStateToPublish(nullptr);
}

// ---- The dialogs ----

void NewPresenceController::setPresenceInfo(bool connected, const std::wstring& note) {
  VRQ_TRACE_FUNCTION_ARGS(L"present=" << connected << L" note=" << note);
  if (record_ == nullptr) return;
  record_->setPresenceState(connected ? kConnected : kUnavailable);
  record_->setNote(note);
}

bool NewPresenceController::getPresenceInfo(bool& connected, std::wstring& note) const {
  if (record_ == nullptr) return false;
  connected = record_->getPresenceState() == kConnected;
  note = record_->getNote();
  return true;
}

NewPersonalPresenceController::NewPersonalPresenceController(NewPersonalStatesControllerData* data)
    : NewPresenceController(data != nullptr ? data->record : nullptr), data_(data) {
  VRQ_ASSERT(data_ != 0);
}

void NewPersonalPresenceController::setPresenceInfo(bool permanent, const std::wstring& note) {
  VRQ_TRACE_FUNCTION_ARGS(L"permanent=" << permanent << L" note=" << note);
  if (record_ == nullptr) return;
  record_->setPermanent(permanent);
  record_->setNote(note);
}

bool NewPersonalPresenceController::getPresenceInfo(bool& permanent, std::wstring& note) const {
  if (record_ == nullptr) return false;
  permanent = record_->isPermanent();
  note = record_->getNote();
  return true;
}

void NewPersonalPresenceController::setPublishPresence(bool publish) {
  VRQ_TRACE_FUNCTION_ARGS(L"isPublish=" << publish);
  if (data_ != nullptr) data_->publish = publish;
}

bool NewPersonalPresenceController::isPublishPresence() const { return data_ != nullptr && data_->publish; }

}  // namespace Controller
}  // namespace VRQ
