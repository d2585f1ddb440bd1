#pragma once
// The group editor's controller: adds, renames and removes the directory's
// contact groups (names stripped of blanks at both ends when they are
// stored) and hands every change of the groups, from anywhere, to its
// windows.

#include <string>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Misc/HandlerList.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

class EditGroupsController : public IController, public Data::Directory::IDirectoryGroupsHandler {
 public:
  using Id = Skin::ControlId;

  class IEditGroupsWindow {
   public:
    virtual ~IEditGroupsWindow() = default;
    virtual void onGroupsUpdated(const std::vector<std::wstring>& groups) = 0;
  };

  EditGroupsController(UI::ViewManager& views, const ClientData& data);
  ~EditGroupsController() override;

  void viewAttached() override;
  void viewDetached() override;

  virtual void addGroup(const std::wstring& name);
  virtual void removeGroup(const std::wstring& name);
  virtual void renameGroup(const std::wstring& oldName, const std::wstring& newName);
  void notifyGroupsUpdated();
  void onDirectoryGroupsUpdated() override;
  // Destroys the view and this controller.
  virtual void close();

  HandlerList<IEditGroupsWindow> windows_;

 private:
  UI::ViewManager& views_;
  ClientData data_;
};

}  // namespace Controller
}  // namespace VRQ
