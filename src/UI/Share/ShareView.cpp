#include "UI/Share/ShareView.h"

#include <commctrl.h>

#include <vector>

#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinCollapsible.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/Command.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using VRQ::Controller::ShareController;
using VRQ::Controller::TaskEntry;

namespace {

// The row's share type, which picks its icon.
int shareTypeOf(int taskType) {
  switch (taskType) {
    case TaskEntry::FileTransfer:
      return 0;
    case TaskEntry::WebPush:
      return 1;
    case TaskEntry::ClipboardTransfer:
      return 2;
    case TaskEntry::Whiteboard:
      return 3;
    case TaskEntry::AppSharing:
    case TaskEntry::CollabPlugin:
      return 4;
    case TaskEntry::CollabSession:
      return 5;
    default:
      return -1;
  }
}

const struct {
  int button;
  std::uint32_t feature;
} kFeatureButtons[] = {
    {ShareView::Id::shareViewShareWhiteBoardButton, Data::ServicePackage::ShareWhiteboard},
    {ShareView::Id::shareViewSendFileButton, Data::ServicePackage::SendFile},
    {ShareView::Id::shareViewTransferClipboardButton, Data::ServicePackage::TransferClipboard},
    {ShareView::Id::shareViewSendWebPageButton, Data::ServicePackage::SendWebPage},
};

}  // namespace

BEGIN_MESSAGE_MAP(ShareView, SkinSubView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_NOTIFY(NM_KEYDOWN, ShareView::Id::shareViewGridView, &ShareView::onTreeViewKeyDown)
ON_NOTIFY(NM_RCLICK, ShareView::Id::shareViewGridView, &ShareView::onTaskListRClick)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

ShareView::ShareView(ShareController* controller)
    : controller_(controller), menuImages_{{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {22, 5}} {
  VRQ_TRACE_FUNCTION();
}

ShareView::~ShareView() { detach(); }

int ShareView::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinSubView::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateShareViewException>("Share view creation failed", [this] {
    createChildren(this, child(contextMenu_, Id::shareViewContextMenu), child(taskTree_, Id::shareViewGridView, true));
    for (int i = 0; i < 6; ++i) propertySets_[i].create(this, Id::shareViewStopButtonPropetySet + i);
    createChildren(
        this, child(sendFileButton_, Id::shareViewSendFileButton).onClick(&ShareView::onSendFileButton),
        child(shareWhiteBoardButton_, Id::shareViewShareWhiteBoardButton).onClick(&ShareView::onShareWhiteBoardButton),
        child(transferClipboardButton_, Id::shareViewTransferClipboardButton)
            .onClick(&ShareView::onTransferClipboardButton),
        child(sendWebPageButton_, Id::shareViewSendWebPageButton, 2).onClick(&ShareView::onSendWebPageButton),
        child(shareAppButton_, Id::shareViewShareAppButton).onClick(&ShareView::onShareAppButton));
    controller_->collabEventHandlers_.add(this);
    controller_->taskEntryChangedHandlers_.add(this);
    controller_->viewAttached();
    controller_->addEnabledFeaturesListener(this);
    attached_ = true;
  });
  return 0;
}

void ShareView::OnDestroy() {
  detach();
  SkinSubView::OnDestroy();
}

// The rows go, and the view leaves every list of the controller, so that the
// controller never calls a view that is gone.
void ShareView::detach() {
  while (!rows_.empty()) removeRow(rows_.begin());
  if (!attached_) return;
  attached_ = false;
  controller_->collabEventHandlers_.remove(this);
  controller_->taskEntryChangedHandlers_.remove(this);
  controller_->viewDetached();
  controller_->removeEnabledFeaturesListener(this);
}

void ShareView::removeRow(std::map<std::uint64_t, TreeNodeID>::iterator row) {
  const TreeNodeID node = row->second;
  rows_.erase(row);
  if (!taskTree_.isValidNode(node)) return;
  SkinXtdTreeItem* item = taskTree_.getNode(node);
  taskTree_.remove(node);
  delete item;
}

SkinButton& ShareView::shareButton(int id) {
  switch (id) {
    case Id::shareViewSendFileButton:
      return sendFileButton_;
    case Id::shareViewShareWhiteBoardButton:
      return shareWhiteBoardButton_;
    case Id::shareViewTransferClipboardButton:
      return transferClipboardButton_;
    case Id::shareViewSendWebPageButton:
      return sendWebPageButton_;
    default:
      return shareAppButton_;
  }
}

ShareListItem* ShareView::rowOf(std::uint64_t taskId) {
  auto it = rows_.find(taskId);
  if (it == rows_.end() || !taskTree_.isValidNode(it->second)) return nullptr;
  return dynamic_cast<ShareListItem*>(taskTree_.getNode(it->second));
}

void ShareView::doneSkinning() {
  SkinSubView::doneSkinning();
  if (!VRQ::Data::KeswinIni::instance().isAppSharingEnabled()) {
    shareAppButton_.collapse();
    shareAppButton_.EnableWindow(FALSE);
  }
  onEnabledFeaturesChanged();
}

void ShareView::onEnabledFeaturesChanged() {
  const std::uint32_t features = controller_->getEnabledFeatures();
  for (const auto& each : kFeatureButtons) {
    SkinButton& button = shareButton(each.button);
    auto* collapsible = dynamic_cast<ICollapsible*>(&button);
    const bool on = (features & each.feature) != 0;
    button.EnableWindow(on ? TRUE : FALSE);
    if (collapsible == nullptr) continue;
    collapseIf(*collapsible, !on);
  }
}

void ShareView::updateTooltips(const std::wstring& displayName) {
  const struct {
    int id;
    const wchar_t* key;
  } tips[] = {{Id::shareViewSendFileButton, L"TOOLTIP_SENDUSER"},
              {Id::shareViewShareWhiteBoardButton, L"TOOLTIP_SHAREWHITEBOARD"},
              {Id::shareViewTransferClipboardButton, L"TOOLTIP_TRANSFERCLIPBOARD"},
              {Id::shareViewSendWebPageButton, L"TOOLTIP_SENDWEBPAGE"},
              {Id::shareViewShareAppButton, L"TOOLTIP_SHAREUSER"}};
  for (const auto& tip : tips) {
    shareButton(tip.id).setProperty(L"tooltip", formatString(VRQ::Data::text(tip.key), displayName));
  }
}

// ---- The share buttons ----

void ShareView::onSendFileButton() { controller_->onSendFile(); }
void ShareView::onShareWhiteBoardButton() { controller_->onShareWhiteBoard(); }
void ShareView::onTransferClipboardButton() { controller_->onTransferClipboard(); }
void ShareView::onShareAppButton() { controller_->onShareApp(); }

void ShareView::onSendWebPageButton() {
  if (controller_->isAutoWebPush()) {
    controller_->stopAutoWebPush();
    sendWebPageButton_.stopSequence();
    sendWebPageButton_.setState(0);
    return;
  }
  if (controller_->onSendWebPage()) {
    static const unsigned int blink[] = {0, 1};
    sendWebPageButton_.startSequence(blink, 500, -1);
  }
}

// ---- Rows ----

void ShareView::handleNewCollaborationTask(TaskEntry* entry) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << entry->getId());
  auto* row = new ShareListItem();
  row->setTaskEntryID(static_cast<std::int64_t>(entry->getId()));
  row->setActionHandler(this);
  row->setShareType(shareTypeOf(entry->getType()));
  const TreeNodeID node = taskTree_.insert(row, InvalidTreeNodeID, InvalidTreeNodeID);
  auto old = rows_.find(entry->getId());
  if (old != rows_.end()) removeRow(old);  // the controller replaced the task under its id
  rows_[entry->getId()] = node;
  fillTreeItem(node, entry);
  taskTree_.UpdateWindow();
  taskTree_.ensureVisible(node);
}

void ShareView::fillTreeItem(TreeNodeID node, TaskEntry* entry) {
  if (taskTree_.getSelectedItem() == node) contextMenu_.cancelContextMenu();
  auto* row = dynamic_cast<ShareListItem*>(taskTree_.getNode(node));
  if (row == nullptr) {
    VRQ_ASSERT_MSG(row != nullptr, "a share row");
    return;
  }
  taskTree_.SetRedraw(FALSE);
  row->setText(entry->getName());
  if (entry->getProgressType() == TaskEntry::Percentage)
    row->setProgressValue(entry->getProgressPercentage());
  else
    row->setProgressText(entry->getProgressString());
  if (entry->getType() == TaskEntry::FileTransfer) row->setFileName(entry->getUserData());
  row->clearButtons();
  const int commands = entry->getCommands();
  const bool clipboard = entry->getType() == TaskEntry::ClipboardTransfer;
  if (commands != 0) {
    if (commands & TaskEntry::Accept)
      row->addButton(VRQ::Data::text(clipboard ? L"SHAREVIEW_ACCEPTTOCLIPBOARDBUTTON" : L"SHAREVIEW_ACCEPTBUTTON"),
                     TaskEntry::Accept);
    if (commands & TaskEntry::Open) row->addButton(VRQ::Data::text(L"SHAREVIEW_OPENBUTTON"), TaskEntry::Open);
    if (commands & TaskEntry::Reject) row->addButton(VRQ::Data::text(L"SHAREVIEW_REJECTBUTTON"), TaskEntry::Reject);
    if ((commands & TaskEntry::Stop) && !clipboard)
      row->addButton(VRQ::Data::text(L"SHAREVIEW_STOPBUTTON"), TaskEntry::Stop);
  }
  const bool offer = (commands & TaskEntry::Accept) && (commands & TaskEntry::Reject);
  if (!offer) {
    if (clipboard && (commands & TaskEntry::Stop))
      row->addButton(std::wstring(), kBlankAction);
    else
      row->addButton(VRQ::Data::text(L"SHAREVIEW_REMOVEBUTTON"), kRemoveAction);
  }
  taskTree_.SetRedraw(TRUE);
  taskTree_.onItemChanged(row);
  taskTree_.Invalidate(FALSE);
}

void ShareView::onTaskEntryChanged(TaskEntry* entry) {
  auto it = rows_.find(entry->getId());
  if (it == rows_.end()) {
    VRQ_TRACE_ERROR("Unable to find task with id:" << entry->getId());
    return;
  }
  fillTreeItem(it->second, entry);
}

void ShareView::onShareAction(int action, std::int64_t taskId) {
  VRQ_TRACE_FUNCTION_ARGS("action id:" << action);
  const auto id = static_cast<std::uint64_t>(taskId);
  if (action == kRemoveAction) {
    auto it = rows_.find(id);
    if (it != rows_.end()) {
      controller_->abortTask(id);
      removeRow(it);
      taskTree_.updateScrolls();
      taskTree_.Invalidate(FALSE);
    }
  } else if (action != kBlankAction) {
    controller_->performAction(id, action);
  }
  contextMenu_.cancelContextMenu();
  if (rows_.empty()) {
    if (auto* parent = dynamic_cast<SkinCollapsible*>(GetParent())) parent->collapse();
  }
}

void ShareView::onTreeViewKeyDown(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* key = reinterpret_cast<const NMKEY*>(header);
  if (key->nVKey != VK_DELETE || rows_.empty()) return;
  const std::uint64_t first = rows_.begin()->first;
  const bool othersAtStart = rows_.size() > 1;
  taskTree_.SetRedraw(FALSE);
  std::vector<std::uint64_t> ids;
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) ids.push_back(it->first);
  for (std::uint64_t id : ids) {
    auto row = rows_.find(id);
    if (row == rows_.end() || !taskTree_.isSelected(row->second)) continue;
    // The first row stays when there were others: it is the session's own.
    if (id == first && othersAtStart) continue;
    if (controller_->inActiveCollab()) controller_->abortTask(id);
    removeRow(row);
    taskTree_.updateScrolls();
  }
  taskTree_.SetRedraw(TRUE);
  taskTree_.Invalidate(FALSE);
}

void ShareView::onTaskListRClick(NMHDR*, LRESULT* result) {
  *result = 0;
  POINT cursor;
  if (!GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << GetLastError());
    return;
  }
  OnContextMenu(&taskTree_, CPoint(cursor));
}

CommandNode ShareView::contextCommands(std::uint64_t taskId) {
  CommandNode root;
  ShareListItem* row = rowOf(taskId);
  if (row == nullptr) return root;
  for (const auto& b : row->getButtons()) {
    if (b.id == kBlankAction) continue;
    root.addChild(CommandNode(
        Command(menuImages_[b.id], b.text, makeFunctor(this, &ShareView::onShareAction, b.id, row->getTaskEntryID()))));
  }
  return root;
}

void ShareView::OnContextMenu(CWnd*, CPoint point) {
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr || focus->m_hWnd != taskTree_.m_hWnd || taskTree_.getSelection().empty()) return;
  const TreeNodeID node = taskTree_.getSelection().front();
  auto* row = dynamic_cast<ShareListItem*>(taskTree_.getNode(node));
  if (row == nullptr) return;
  const CommandNode root = contextCommands(static_cast<std::uint64_t>(row->getTaskEntryID()));
  if (!root.hasChildren()) return;
  if (point.x < 0 || point.y < 0) {
    taskTree_.ensureVisible(node);
    const RECT rect = taskTree_.getItemRect(node);
    POINT corner{rect.left, rect.bottom};
    taskTree_.ClientToScreen(&corner);
    point = CPoint(corner);
  }
  contextMenu_.setCommand(root);
  contextMenu_.showContextMenu(point);
}

}  // namespace UI
}  // namespace VRQ
