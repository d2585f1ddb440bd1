// The contact search of the call dock's new-call box: half a second after
// the typed text last changed, the directory and the call logs are searched
// and the dock is handed the three lists, each contact only in the first
// list that offers it.

#include <ace/Time_Value.h>

#include "Controller/Calls/AddressSearch.h"
#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallDockController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"

namespace VRQ {
namespace Controller {

void CallDockController::setFilterValue(const std::wstring& filterValue) {
  VRQ_TRACE(DbgMsg::EntryId, "filterValue=" + toUtf8(filterValue));
  // The untrimmed text against the stored trimmed one: a change of blanks
  // alone restarts the wait.
  if (filterValue == filterValue_) return;
  filterValue_ = trim(filterValue);
  scheduleSearch(AddressSearch::kDelayMs);
}

void CallDockController::scheduleSearch(int delayMilliSecs) {
  VRQ_TRACE(DbgMsg::EntryId, " delayMilliSecs=" + std::to_string(delayMilliSecs));
  if (searchTimer_ != nullptr) timerScheduler_.cancel(searchTimer_);
  ACE_Time_Value delay;
  delay.msec(static_cast<long>(delayMilliSecs));
  searchTimer_ = timerScheduler_.schedule(bindToLife(life_, this, &CallDockController::executeSearch),
                                          getMainActionQueue(), delay);
}

void CallDockController::executeSearch() {
  searchTimer_ = nullptr;
  if (filterValue_.empty()) return;
  Data::Directory::ContactList directory, logsFirst, logsSecond;
  data_.directory.getMatchingResults(filterValue_, AddressSearch::kMatchesPerSource, directory);
  data_.sessionLog.getMatchingResults(filterValue_, AddressSearch::kMatchesPerSource, logsFirst, true);
  data_.sessionLog.getMatchingResults(filterValue_, AddressSearch::kMatchesPerSource, logsSecond, false);
  CallController::removePrimaryContactDuplicate(logsFirst, directory);
  CallController::removePrimaryContactDuplicate(logsSecond, directory);
  CallController::removePrimaryContactDuplicate(logsSecond, logsFirst);
  std::vector<Data::Directory::ContactList> results;
  if (!directory.empty() || !logsFirst.empty() || !logsSecond.empty()) results = {directory, logsFirst, logsSecond};
  // Typing the same text again searches again.
  filterValue_.clear();
  if (view_ != nullptr) view_->onContactsUpdated(results);
}

}  // namespace Controller
}  // namespace VRQ
