#pragma once
// The chat-room dock: the chat server's rooms in a searchable list, a field
// to join one by name, and a second panel that creates a room with a type,
// a password and people to invite. The controller does all chat work; this
// panel shows its rooms and its busy state.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Controller/IM/ChatroomDockController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinXtdTree.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class ChatroomDock : public ManagedWindow<SkinDockClient, Controller::ChatroomDockController>,
                     public Controller::ChatroomDockController::ISelectChatroomView {
 public:
  using Id = Skin::ControlId;
  static constexpr int kMaxRoomNameLength = 20;

  ChatroomDock(Controller::ChatroomDockController* controller, IDockServer* dockServer);
  ~ChatroomDock() override;

  bool showView(int showState) override;
  void closeWindow() override;

  void onReportResult(int result) override;
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override;
  void onBusy(bool busy) override;
  void onRecentListUpdated() override;

  // The rooms whose names hold `filter`, whatever its case; all for "".
  void showMatchingRooms(const std::wstring& filter);

  afx_msg void onJoinChatRoomButton();
  afx_msg void onCreateChatRoomButton();
  afx_msg void onRefreshButton();
  afx_msg void onRoomEditChanged();
  afx_msg void onNewRoomEditChanged();
  afx_msg void onSearchButton();
  afx_msg void onShowAllButton();
  afx_msg void onCancelButton();
  afx_msg void onCreateChatRoom();
  afx_msg void onAddInvitee();
  afx_msg void onRemoveInvitee();
  afx_msg void onRoomTypeSelChange();
  afx_msg void onInviteeComboEditChange();
  afx_msg void onInviteeComboSelChange();
  afx_msg void onInviteeSelChange();
  afx_msg void onRoomListDblClick(NMHDR* header, LRESULT* result);

  // The controls, for the owner's tests.
  SkinButton& joinButton() { return joinButton_; }
  SkinButton& createButton() { return createButton_; }
  SkinButton& addButton() { return addButton_; }
  SkinButton& removeButton() { return removeButton_; }
  SkinButton& refreshButton() { return refreshButton_; }
  SkinEdit& roomEdit() { return roomEdit_; }
  SkinEdit& searchText() { return searchText_; }
  SkinEdit& roomNameEdit() { return roomNameEdit_; }
  SkinEdit& topicEdit() { return topicEdit_; }
  SkinEdit& passwordEdit() { return passwordEdit_; }
  SkinEdit& passwordConfirmEdit() { return passwordConfirmEdit_; }
  SkinComboBox& roomTypeCombo() { return roomTypeCombo_; }
  SkinComboBox& inviteCombo() { return inviteCombo_; }
  SkinListBox& inviteList() { return inviteList_; }
  SkinXtdTree& roomsList() { return roomsList_; }
  SkinContainer& createPanel() { return createContainer_; }
  SkinContainer& mainPanel() { return mainContainer_; }
  // The names the room tree shows, in order.
  std::list<std::wstring> shownRooms();
  std::list<std::wstring> invitees() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void updateEnabledControls();
  void enableControls(bool enable);
  void cleanupList();
  void clearCreateFields();

  SkinButton joinButton_;
  SkinButton openCreateButton_;
  SkinButton refreshButton_;
  SkinEdit roomEdit_;
  SkinXtdTree roomsList_;
  SkinEdit searchText_;
  SkinButton searchButton_;
  SkinButton showAllButton_;
  SkinContainer createContainer_;
  SkinContainer mainContainer_;
  SkinEdit roomNameEdit_;
  SkinEdit topicEdit_;
  SkinComboBox roomTypeCombo_;
  SkinEdit passwordEdit_;
  SkinEdit passwordConfirmEdit_;
  SkinComboBox inviteCombo_;
  SkinButton createButton_;
  SkinListBox inviteList_;
  SkinButton cancelButton_;
  SkinButton addButton_;
  SkinButton removeButton_;
  std::list<VRQ::Net::ChatroomListEntry> rooms_;
  // The list's rows belong here: the list may be gone before the dock is.
  std::vector<std::unique_ptr<SkinXtdTreeItem>> rows_;
  bool attached_ = false;
};

// The dock's view kind, also for the main window's view containers.
void registerChatroomDockView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
