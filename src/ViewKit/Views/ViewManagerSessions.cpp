// The windows of new sessions, made by the maker their kind registers.

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

unsigned long ViewManager::createSessionView(int sessionType, void* params, bool converged) {
  VRQ_TRACE(DbgMsg::EntryId, "sessionType=" << sessionType << " converged=" << converged);
  if (!sessionViewMaker_) {
    VRQ_TRACE_ERROR("ViewManager::createSessionView - no session window is part of this build");
    return INVALID_VIEW_ID;
  }
  return sessionViewMaker_(sessionType, params, converged);
}

}  // namespace UI
}  // namespace VRQ
