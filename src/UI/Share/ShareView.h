#pragma once
// The share panel of a conversation's session window: five share buttons
// above a tree of the conversation's tasks, one row per task with its name,
// its progress as text or bar, and a button per command it offers now (the
// same commands as the row's context menu). Presses go to the share
// controller; the rows follow its tasks.

#include <cstdint>
#include <map>

#include "Controller/Share/ShareController.h"
#include "Controls/ShareListItem.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinPropertySet.h"
#include "Controls/SkinSubView.h"
#include "Controls/SkinXtdTree.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace UI {

class ShareView : public SkinSubView,
                  public VRQ::Controller::ShareController::ICollabEventHandler,
                  public VRQ::Controller::TaskEntry::ITaskEntryChangedHandler,
                  public ShareListItem::IShareActionHandler,
                  public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;
  // Row actions besides the task commands: remove the row, and the blank
  // button that keeps a clipboard row's layout.
  enum { kRemoveAction = 0, kBlankAction = 22 };

  explicit ShareView(VRQ::Controller::ShareController* controller);
  ~ShareView() override;

  void doneSkinning() override;
  void onEnabledFeaturesChanged() override;
  void updateTooltips(const std::wstring& displayName);

  // ShareController::ICollabEventHandler
  void onCollaborationActivated() override {}
  void handleNewCollaborationTask(VRQ::Controller::TaskEntry* entry) override;
  void onCollaborationDone(VRQ::Controller::ShareController::DoneCode) override {}

  void onTaskEntryChanged(VRQ::Controller::TaskEntry* entry) override;
  void onShareAction(int action, std::int64_t taskId) override;

  SkinXtdTree& taskTree() { return taskTree_; }
  SkinButton& shareButton(int id);
  // The row of a task, null when it has none.
  ShareListItem* rowOf(std::uint64_t taskId);
  std::size_t rowCount() const { return rows_.size(); }
  // The context menu of a task's row: one entry per button but the blank
  // one, each doing what its button does; no entries when it has no row.
  CommandNode contextCommands(std::uint64_t taskId);

  afx_msg void onSendFileButton();
  afx_msg void onShareWhiteBoardButton();
  afx_msg void onTransferClipboardButton();
  afx_msg void onSendWebPageButton();
  afx_msg void onShareAppButton();
  afx_msg void onTreeViewKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void onTaskListRClick(NMHDR* header, LRESULT* result);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void fillTreeItem(TreeNodeID node, VRQ::Controller::TaskEntry* entry);
  void removeRow(std::map<std::uint64_t, TreeNodeID>::iterator row);
  void detach();

  VRQ::Controller::ShareController* controller_;
  SkinDynamicMenu contextMenu_;
  SkinXtdTree taskTree_;
  SkinPropertySet propertySets_[6];
  SmartCollapsible<SkinButton> sendFileButton_;
  SmartCollapsible<SkinButton> shareWhiteBoardButton_;
  SmartCollapsible<SkinButton> transferClipboardButton_;
  SmartCollapsible<SkinMultiStateButton> sendWebPageButton_;
  SmartCollapsible<SkinButton> shareAppButton_;
  std::map<std::uint64_t, TreeNodeID> rows_;
  std::map<int, int> menuImages_;
  bool attached_ = false;
};

}  // namespace UI
}  // namespace VRQ
