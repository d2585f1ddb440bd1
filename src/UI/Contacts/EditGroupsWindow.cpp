#include "UI/Contacts/EditGroupsWindow.h"

#include <list>

#include "Controls/CreateChildren.h"
#include "Controls/SkinNotify.h"
#include "Misc/DbgMsg.h"
#include "UI/Contacts/EditorFrame.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(EditGroupsWindow, SkinFrameWnd)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_MESSAGE(WM_VRQNOTIFY, &EditGroupsWindow::onVRQNotify)
END_MESSAGE_MAP()

EditGroupsWindow::EditGroupsWindow(Controller::EditGroupsController* controller, ViewManager* views)
    : ManagedWindow(controller), views_(views) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

EditGroupsWindow::~EditGroupsWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->windows_.remove(this);
    controller_->viewDetached();
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int EditGroupsWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateEditGroupsWindowException>("EditGroupsWindow creation failed.", [this] {
    createChildren(this, child(removeButton_, Id::editGroupsRemoveButton).onClick(&EditGroupsWindow::onRemoveButton),
                   child(closeButton_, Id::editGroupsCloseButton).onClick(&EditGroupsWindow::onCloseButton),
                   child(groupList_, Id::editGroupsGroupList));
  });
  groupList_.setMaxTextLength(kMaxGroupNameLength);
  if (controller_ != nullptr) {
    controller_->windows_.add(this);
    controller_->viewAttached();
  }
  return 0;
}

BOOL EditGroupsWindow::PreCreateWindow(CREATESTRUCT& cs) {
  makeBorderedPopup(cs);
  return SkinFrameWnd::PreCreateWindow(cs);
}

bool EditGroupsWindow::showView(int showState) {
  if (showState == SHOW_TOPMOST) {
    // The view manager's handling first: while the user's always-on-top
    // choice is off it would take the topmost state asked for here away.
    if (views_ != nullptr) views_->applyAlwaysOnTopToCWnd(this);
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    showState = SHOW;
  }
  if (showState == SHOW) SetForegroundWindow();
  return showEditorFrameOverTheMainWindow(*this, showState, placed_, views_);
}

void EditGroupsWindow::onGroupsUpdated(const std::vector<std::wstring>& groups) {
  const std::list<std::wstring> names(groups.begin(), groups.end());
  groupList_.clear();
  groupList_.addEditItems(names, false);
}

void EditGroupsWindow::warn(const wchar_t* textKey, const wchar_t* titleKey) {
  messageBox(controller_, textKey, titleKey, 0, 0);
}

LRESULT EditGroupsWindow::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = SkinFrameWnd::onVRQNotify(wParam, lParam);
  const notifyHeader* header = reinterpret_cast<const notifyHeader*>(wParam);
  if (header == nullptr || controller_ == nullptr || header->id != Id::editGroupsGroupList) return result;
  const SkinListEditNotify& change = *reinterpret_cast<const SkinListEditNotify*>(wParam);
  switch (header->code) {
    case NOTIFY_LIST_ENTRY_ADDED:
      controller_->addGroup(change.text);
      break;
    case NOTIFY_LIST_ENTRY_REMOVED:
      controller_->removeGroup(change.text);
      break;
    case NOTIFY_LIST_ENTRY_EDITED:
      controller_->renameGroup(change.oldText, change.text);
      break;
    case NOTIFY_LIST_ENTRY_DUPLICATE:
      warn(L"EDITGROUPS_GROUPALREADYEXISTS", L"EDITGROUPS_GROUPALREADYEXISTSTITLE");
      break;
    case NOTIFY_LIST_ENTRY_TOO_LONG:
      warn(L"EDITGROUPS_MAXLENGTHTEXT", L"EDITGROUPS_MAXLENGTHTITLE");
      break;
    default:
      break;
  }
  return result;
}

void EditGroupsWindow::onRemoveButton() { groupList_.removeSelectedItems(); }

void EditGroupsWindow::onCloseButton() {
  // Ends this window: nothing of it after the call.
  if (controller_ != nullptr) controller_->close();
}

void EditGroupsWindow::OnClose() {
  // The controller destroys the window through the view manager; the
  // default close would destroy it a second time.
  if (controller_ != nullptr) controller_->close();
}

}  // namespace UI
}  // namespace VRQ
