#pragma once
// The group editor (view 6001): the directory's contact groups in one list
// edited in place. An added, renamed or removed entry goes straight to the
// directory; a repeated or too long name is refused with a box; the list
// is refilled whenever the directory's groups change.

#include <string>
#include <vector>

#include "Controller/Contacts/EditGroupsController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinListEdit.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class EditGroupsWindow : public ManagedWindow<SkinFrameWnd, Controller::EditGroupsController>,
                         public Controller::EditGroupsController::IEditGroupsWindow {
 public:
  using Id = Skin::ControlId;
  static const int kMaxGroupNameLength = 30;
  // Beyond the view manager's states: topmost, then shown in front.
  static const int SHOW_TOPMOST = 4;

  // `views` applies its always-on-top handling to a topmost editor.
  EditGroupsWindow(Controller::EditGroupsController* controller, ViewManager* views);
  ~EditGroupsWindow() override;

  bool showView(int showState) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void onGroupsUpdated(const std::vector<std::wstring>& groups) override;

  SkinListEdit& groupList() { return groupList_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void onRemoveButton();
  afx_msg void onCloseButton();
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void warn(const wchar_t* textKey, const wchar_t* titleKey);

  ViewManager* views_;
  bool placed_ = false;
  SkinButton removeButton_;
  SkinButton closeButton_;
  SkinListEdit groupList_;
};

}  // namespace UI
}  // namespace VRQ
