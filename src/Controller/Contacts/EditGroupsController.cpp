#include "Controller/Contacts/EditGroupsController.h"

#include "Controller/SessionRouting/SingleViewEnd.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

EditGroupsController::EditGroupsController(UI::ViewManager& views, const ClientData& data)
    : views_(views), data_(data) {
  VRQ_TRACE_FUNCTION();
  data_.directory.addDirectoryGroupsHandler(this);
}

EditGroupsController::~EditGroupsController() {
  VRQ_TRACE_FUNCTION();
  data_.directory.removeDirectoryGroupsHandler(this);
}

void EditGroupsController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  notifyGroupsUpdated();
}

void EditGroupsController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void EditGroupsController::addGroup(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  data_.directory.addGroup(trim(name));
}

void EditGroupsController::removeGroup(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  data_.directory.deleteGroup(name);
}

void EditGroupsController::renameGroup(const std::wstring& oldName, const std::wstring& newName) {
  VRQ_TRACE_FUNCTION_ARGS("oldName=" << oldName << " newName=" << newName);
  data_.directory.renameGroup(oldName, trim(newName));
}

void EditGroupsController::notifyGroupsUpdated() {
  const std::vector<std::wstring> groups = data_.directory.getGroups();
  windows_.callHandlers(&IEditGroupsWindow::onGroupsUpdated, groups);
}

void EditGroupsController::onDirectoryGroupsUpdated() { notifyGroupsUpdated(); }

void EditGroupsController::close() {
  VRQ_TRACE_FUNCTION();
  endSingleView(views_, Id::editGroupsWindowID);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
