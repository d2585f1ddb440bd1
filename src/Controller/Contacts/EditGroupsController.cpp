#include "Controller/Contacts/EditGroupsController.h"

#include "Controller/SessionRouting/SingleViewEnd.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

EditGroupsController::EditGroupsController(UI::ViewManager& views) : views_(views) {
  VRQ_TRACE_FUNCTION();
  Data::Directory::instance().addDirectoryGroupsHandler(this);
}

EditGroupsController::~EditGroupsController() {
  VRQ_TRACE_FUNCTION();
  Data::Directory::instance().removeDirectoryGroupsHandler(this);
}

void EditGroupsController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  notifyGroupsUpdated();
}

void EditGroupsController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void EditGroupsController::addGroup(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  Data::Directory::instance().addGroup(trim(name));
}

void EditGroupsController::removeGroup(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  Data::Directory::instance().deleteGroup(name);
}

void EditGroupsController::renameGroup(const std::wstring& oldName, const std::wstring& newName) {
  VRQ_TRACE_FUNCTION_ARGS("oldName=" << oldName << " newName=" << newName);
  Data::Directory::instance().renameGroup(oldName, trim(newName));
}

void EditGroupsController::notifyGroupsUpdated() {
  const std::vector<std::wstring> groups = Data::Directory::instance().getGroups();
  windows_.callHandlers(&IEditGroupsWindow::onGroupsUpdated, groups);
}

void EditGroupsController::onDirectoryGroupsUpdated() { notifyGroupsUpdated(); }

void EditGroupsController::close() {
  VRQ_TRACE_FUNCTION();
  endSingleView(views_, kViewId);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
