#include "UI/IM/SelectChatroomWindow.h"

#include <commctrl.h>

#include "Controller/Context/ClientContext.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

using Controller::SelectChatroomController;

BEGIN_MESSAGE_MAP(SelectChatroomWindow, SkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_EN_CHANGE(SelectChatroomWindow::Id::selectChatroomRoomEdit, &SelectChatroomWindow::onRoomEditChanged)
ON_NOTIFY(LVN_ITEMCHANGED, SelectChatroomWindow::Id::selectChatroomRoomsList,
          &SelectChatroomWindow::onRoomsListSelectionChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, SelectChatroomWindow::Id::selectChatroomRoomsList,
          &SelectChatroomWindow::onDblClkChatRoomList)
END_MESSAGE_MAP()

SelectChatroomWindow::SelectChatroomWindow(SelectChatroomController* controller) : ManagedWindow(controller) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

SelectChatroomWindow::~SelectChatroomWindow() {
  VRQ_TRACE_FUNCTION();
  if (attached_ && controller_ != nullptr) {
    controller_->view_ = nullptr;
    controller_->viewDetached();
    controller_->removeEnabledFeaturesListener(this);
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL SelectChatroomWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // Resizable and minimisable, never maximised.
  cs.style &= ~static_cast<LONG>(WS_MAXIMIZEBOX);
  return SkinFrameWnd::PreCreateWindow(cs);
}

int SelectChatroomWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinFrameWnd::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateSelectChatroomWindowException>("SelectChatroomWindow creation failed.", [this] {
    createChildren(
        this, child(joinButton_, Id::selectChatroomJoinChatRoom).onClick(&SelectChatroomWindow::onJoinChatRoomButton),
        child(createButton_, Id::selectChatroomCreateChatRoom).onClick(&SelectChatroomWindow::onCreateChatRoomButton),
        child(refreshButton_, Id::selectChatroomRefresh).onClick(&SelectChatroomWindow::onRefreshButton),
        child(hangupButton_, Id::selectChatroomHangup).onClick(&SelectChatroomWindow::onHangupButton),
        child(roomEdit_, Id::selectChatroomRoomEdit), child(roomsList_, Id::selectChatroomRoomsList, 3, false));
  });
  updateJoinButton();
  if (controller_ != nullptr) {
    controller_->view_ = this;
    attached_ = true;
    controller_->viewAttached();
    controller_->addEnabledFeaturesListener(this);
  }
  return 0;
}

bool SelectChatroomWindow::showView(int showState) {
  // The frame was put on the main window's monitor when it was made.
  return showManagedWindow(*this, showState, ShowMode::InPlace);
}

void SelectChatroomWindow::onEnabledFeaturesChanged() {
  const bool chat =
      controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Chat) != 0;
  for (SmartCollapsible<SkinButton>* button : {&joinButton_, &createButton_, &refreshButton_}) {
    button->EnableWindow(chat);
    collapseIf(*button, !chat);
  }
}

void SelectChatroomWindow::updateJoinButton() { joinButton_.EnableWindow(roomEdit_.GetWindowTextLength() > 0); }

void SelectChatroomWindow::onRoomEditChanged() { updateJoinButton(); }

void SelectChatroomWindow::onRoomsListSelectionChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  SkinGrid::Item* row = roomsList_.getSelectedItem();
  if (row != nullptr && row->getSubItem(0) != nullptr) roomEdit_.SetWindowText(row->getSubItem(0)->getText().c_str());
}

void SelectChatroomWindow::onDblClkChatRoomList(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (activate->iItem < 0 || (activate->uKeyFlags & (LVKF_ALT | LVKF_CONTROL | LVKF_SHIFT)) != 0) return;
  join();
}

void SelectChatroomWindow::onJoinChatRoomButton() { join(); }

void SelectChatroomWindow::join() {
  if (controller_ == nullptr) return;
  if (!ViewManager::instance().canOpenMoreWindows(1)) {
    showTooManyOpenWindowsBox();
    return;
  }
  const std::wstring name = windowTextOf(roomEdit_);
  EnableWindow(FALSE);
  if (!controller_->joinRoom(name)) EnableWindow(TRUE);
}

void SelectChatroomWindow::onCreateChatRoomButton() {
  if (controller_ == nullptr) return;
  if (!ViewManager::instance().canOpenMoreWindows(1)) {
    showTooManyOpenWindowsBox();
    return;
  }
  EnableWindow(FALSE);
  controller_->createRoom();
}

void SelectChatroomWindow::onRefreshButton() {
  if (controller_ != nullptr) controller_->refreshRoomList();
}

void SelectChatroomWindow::onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) {
  roomsList_.clear();
  for (const VRQ::Net::ChatroomListEntry& room : rooms) {
    SkinGrid::Item* row = roomsList_.addItem(true);
    if (row == nullptr) {
      VRQ_TRACE_ERROR("Error adding chatroom strings to listbox.");
      break;
    }
    row->getSubItem(0)->setText(room.name);
    row->getSubItem(1)->setText(std::to_wstring(room.userCount));
    row->getSubItem(2)->setImageIndex(room.passwordProtected ? 0 : -1);
    row->getSubItem(2)->setImageAlignment({2, 2});
  }
}

void SelectChatroomWindow::onReportResult(int result) {
  switch (result) {
    case SelectChatroomController::ReportFailed:
      EnableWindow(TRUE);
      break;
    case SelectChatroomController::ReportClose:
    case SelectChatroomController::ReportJoined:
    case SelectChatroomController::ReportCreated:
      // Posted: a report may come while one of this window's handlers is
      // still running, which must not see the window go.
      if (!closing_) PostMessage(WM_CLOSE);
      closing_ = true;
      break;
    default:
      VRQ_ASSERT_MSG(false, "Unknown result");
      break;
  }
}

void SelectChatroomWindow::OnClose() {
  Default();
  if (controller_ != nullptr) controller_->close();
}

void SelectChatroomWindow::onHangupButton() { OnClose(); }

void registerSelectChatroomView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new SelectChatroomController(Controller::ClientContext::given(creation.context));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new SelectChatroomWindow(dynamic_cast<SelectChatroomController*>(creation.controller));
  };
  views.registerViewKind(SelectChatroomWindow::Id::selectChatroomWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
