#include "Controller/Contacts/EditQuickDialsController.h"

#include "Controller/SessionRouting/SingleViewEnd.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace Controller {

EditQuickDialsController::EditQuickDialsController(UI::ViewManager& views, const ClientData& data)
    : views_(views), data_(data) {
  VRQ_TRACE_FUNCTION();
}

EditQuickDialsController::~EditQuickDialsController() { VRQ_TRACE_FUNCTION(); }

void EditQuickDialsController::getQuickDialContacts(std::vector<Data::UserPrefs::QuickDialContacts>& entries) {
  entries.clear();
  Data::UserPrefs& prefs = data_.prefs.getUserPrefs();
  for (auto it = prefs.getBeginningOfContacts(); it != prefs.getEndOfContacts(); ++it) entries.push_back(*it);
}

void EditQuickDialsController::setQuickDialContacts(std::vector<Data::UserPrefs::QuickDialContacts> entries) {
  VRQ_TRACE_FUNCTION_ARGS("entries=" << entries.size());
  data_.prefs.getUserPrefs().assignContacts(entries);
}

void EditQuickDialsController::editEntry(Data::UserPrefs::QuickDialContacts& entry) {
  views_.showModalDialog(kEntryDialogId, this, &entry);
}

void EditQuickDialsController::close() {
  VRQ_TRACE_FUNCTION();
  endSingleView(views_, kViewId);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
