/*
 * Holds the state of one task and funnels its setters through change(), which hands this entry to
 * the registered handlers so they can read the new state through the getters.
 */
#include "Controller/Share/TaskEntry.h"

#include <utility>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

TaskEntry::TaskEntry(std::uint64_t id) : id_(id) { VRQ_TRACE_FUNCTION_ARGS("id=" << id); }

TaskEntry::~TaskEntry() = default;

// The value is stored before the handlers run, so a getter called from one sees the new value.
// Setting an equal value notifies nobody.
template <class T>
void TaskEntry::change(T& field, T value) {
  VRQ_TRACE(DbgMsg::EntryId, "newValue=" << value);
  if (field == value) return;
  field = std::move(value);
  notifyChanged();
}

void TaskEntry::setName(std::wstring name) { change(name_, std::move(name)); }
void TaskEntry::setProgressString(std::wstring progress) { change(progressString_, std::move(progress)); }
void TaskEntry::setProgressPercentage(int percentage) { change(progressPercentage_, percentage); }
void TaskEntry::setProgressType(int type) { change(progressType_, type); }
void TaskEntry::setCommands(int commands) { change(commands_, commands); }
void TaskEntry::setType(int type) { change(type_, type); }
void TaskEntry::setUserData(std::wstring data) { change(userData_, std::move(data)); }
void TaskEntry::setIncoming(bool incoming) { change(incoming_, incoming); }

// Commands 9 (Open and Stop) count as active, 3 (Open and Accept) do not.
bool TaskEntry::isActive() const { return (commands_ & Stop) != 0 || (commands_ & Reject) != 0; }

void TaskEntry::notifyChanged() { changedHandlers_.callHandlers(&ITaskEntryChangedHandler::onTaskEntryChanged, this); }

}  // namespace Controller
}  // namespace VRQ
