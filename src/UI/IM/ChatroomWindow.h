#pragma once
// The chat-room window: a frame with the room's title and topic line around
// the chat-room view, which is the conversation view with the participant
// grid and the invite and topic buttons. Selected participants are the
// recipients of the next message; the user's own row is never one.

#include <list>
#include <string>

#include "Controller/IM/ChatroomController.h"
#include "Controller/IM/ChatroomFrameController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinStatic.h"
#include "Skin/ControlIds.h"
#include "UI/IM/InstantMessageView.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

// The participants: name text and address, no sorting; the user's own row
// takes no click.
class ParticipantGrid : public SkinGrid {
 public:
  enum : unsigned int { kOwnRow = 1, kNoAddress = 2 };
  ParticipantGrid();
  bool hitTestProcessClick(CPoint point);
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void sizeColumnsToText();
  bool autoSizeColumns() const { return autoSize_; }

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg BOOL onHeaderItemClick(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  bool autoSize_ = false;
};

class ChatroomView : public InstantMessageViewAs<Controller::ChatroomController::IChatroomView> {
 public:
  using Id = Skin::ControlId;

  explicit ChatroomView(Controller::ChatroomController* controller);
  ~ChatroomView() override;

  void onChatMessage(const std::wstring& html) override;
  void onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) override;
  void onChatExpired() override;
  void onEnabledFeaturesChanged() override;

  void onSend() override;
  void onChatButtonClicked() override {}
  afx_msg void onInviteButtonClicked();
  afx_msg void onTopicButtonClicked();

  // The addresses the next message goes to: the selected rows' addresses.
  std::list<std::wstring> selectedRecipients() const;

  ParticipantGrid& participants() { return participants_; }
  SkinButton& inviteButton() { return inviteButton_; }
  SkinButton& topicButton() { return topicButton_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  DECLARE_MESSAGE_MAP()

 private:
  Controller::ChatroomController* chatroomController() const;

  SkinButton inviteButton_;
  SkinButton topicButton_;
  ParticipantGrid participants_;
};

class ChatroomFrameWindow : public ManagedWindow<SkinFrameWnd, Controller::ChatroomFrameController>,
                            public Controller::ChatroomFrameController::IChatroomFrameWindow {
 public:
  using Id = Skin::ControlId;
  enum : UINT_PTR { kFlashTimer = 1 };
  static constexpr UINT kFlashPeriodMs = 1500;

  // `views` applies the always-on-top preference; null: none applied.
  ChatroomFrameWindow(int viewId, Controller::ChatroomFrameController* controller, ViewManager* views);
  ~ChatroomFrameWindow() override;

  bool showView(int showState) override;
  void onTopic(const std::wstring& text) override;
  void onChatroomTitle(const std::wstring& text) override;
  void onNewChatMessage() override;
  void setActivateOnShow(bool activate) override { activateOnShow_ = activate; }

  ChatroomView& view() { return view_; }
  SkinStatic& topicText() { return topicText_; }
  UINT_PTR flashTimer() const { return flashTimer_; }

  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* oldWindow);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void onStopButtonClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void stopFlashing();

  SkinButton stopButton_;
  SkinStatic topicText_;
  int viewId_;
  ChatroomView view_;
  ViewManager* views_;
  bool activateOnShow_ = true;
  UINT_PTR flashTimer_ = 0;
};

// The chat-room window's view kind, opened with a ChatroomSessionData.
void registerChatroomView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
