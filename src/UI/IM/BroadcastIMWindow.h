/*
 * Splits the broadcast window into an outer frame and an inner view, each working with its own
 * controller. The frame implements the interface through which its controller delivers participant
 * lists and messages, and forwards both to the view it holds. The registration function lets the
 * view manager create the frame's controller and then the frame itself.
 */
#pragma once
// The broadcast window: a frame with a Close button around the broadcast
// view, which is the conversation view with the participant list above it
// and the buttons to add and remove participants.

#include <string>
#include <vector>

#include "Controller/IM/BroadcastIMController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinStatic.h"
#include "UI/IM/InstantMessageView.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class BroadcastIMView : public InstantMessageViewAs<Controller::BroadcastIMController::IBroadcastIMView> {
 public:
  // The button and list numbers are also the keys of the message map, so they must stay distinct
  // within the view.
  enum : int { broadcastIMViewID = 5304, kAddButton = 5306, kRemoveButton = 5307, kParticipantsList = 6229 };

  explicit BroadcastIMView(Controller::BroadcastIMController* controller);
  ~BroadcastIMView() override;

  void onInstantMessage(const std::wstring& html) override;
  void onParticipantList(const std::vector<std::wstring>& participants) override;

  void setListBoxExtent();
  afx_msg void onAddButtonClicked();
  afx_msg void onRemoveButtonClicked();
  afx_msg void onParticipantSelectionChanged();

  SkinListBox& participantsList() { return participantsList_; }
  SkinButton& removeButton() { return removeButton_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  DECLARE_MESSAGE_MAP()

 private:
  // Gives the controller as its broadcast type, or null if it is not one.
  Controller::BroadcastIMController* broadcastController();

  SkinButton addButton_;
  SkinButton removeButton_;
  SkinListBox participantsList_;
};

class BroadcastIMFrameWindow : public ManagedWindow<SkinFrameWnd, Controller::BroadcastIMFrameController>,
                               public Controller::BroadcastIMFrameController::IBroadcastIMFrameWindow {
 public:
  // The window ID names the kind of view and is the same for every broadcast window; viewId_ tells
  // the open ones apart.
  enum : int { broadcastIMFrameWindowID = 5305, kStopButton = 6231, kTopicText = 6232 };

  BroadcastIMFrameWindow(int viewId, Controller::BroadcastIMFrameController* controller);
  ~BroadcastIMFrameWindow() override;

  bool showView(int showState) override;
  void onParticipantList(const std::vector<std::wstring>& participants) override {
    view_.onParticipantList(participants);
  }
  void onInstantMessage(const std::wstring& html) override { view_.onInstantMessage(html); }

  BroadcastIMView& view() { return view_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void onStopButtonClicked();
  DECLARE_MESSAGE_MAP()

 private:
  SkinButton stopButton_;
  SkinStatic topicText_;
  int viewId_;
  // Held by value, so it lives exactly as long as the frame and must not be deleted separately.
  BroadcastIMView view_;
};

// The broadcast window's view kind, opened by the session-making utilities.
void registerBroadcastIMView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
