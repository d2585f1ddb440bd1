#pragma once
// The select-chat-room window: the chat server's rooms in a grid (name,
// number of people, a lock for those with a password), joined by double
// click or the join button, and the create-chat-room dialog behind its
// create button.

#include <list>

#include "Controller/IM/SelectChatroomController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinGrid.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class SelectChatroomWindow : public ManagedWindow<SkinFrameWnd, Controller::SelectChatroomController>,
                             public Controller::SelectChatroomController::ISelectChatroomView,
                             public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;

  explicit SelectChatroomWindow(Controller::SelectChatroomController* controller);
  ~SelectChatroomWindow() override;

  bool showView(int showState) override;
  void onReportResult(int result) override;
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override;
  void onEnabledFeaturesChanged() override;

  afx_msg void onJoinChatRoomButton();
  afx_msg void onCreateChatRoomButton();
  afx_msg void onRefreshButton();
  afx_msg void onHangupButton();
  afx_msg void onRoomEditChanged();
  afx_msg void onRoomsListSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void onDblClkChatRoomList(NMHDR* header, LRESULT* result);

  SkinButton& joinButton() { return joinButton_; }
  SkinButton& createButton() { return createButton_; }
  SkinButton& refreshButton() { return refreshButton_; }
  SkinButton& hangupButton() { return hangupButton_; }
  SkinEdit& roomEdit() { return roomEdit_; }
  SkinGrid& roomsList() { return roomsList_; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void updateJoinButton();
  void join();

  SmartCollapsible<SkinButton> joinButton_;
  SmartCollapsible<SkinButton> createButton_;
  SmartCollapsible<SkinButton> refreshButton_;
  SkinButton hangupButton_;
  SkinEdit roomEdit_;
  SkinGrid roomsList_;
  bool attached_ = false;
  bool closing_ = false;
};

void registerSelectChatroomView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
