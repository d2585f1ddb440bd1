#pragma once
// The pop-up of one invitation into a chat room: who invites the user into
// which room and when, with Accept, Decline (plain or with a reason, from a
// small menu) and Ignore. An invitation that expired stays on screen,
// marked so, with only its close box working.

#include <string>

#include "Controller/IM/IncomingChatInvitationController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class IncomingChatInvitationWindow : public ManagedWindow<SkinFrameWnd, Controller::IncomingChatInvitationController>,
                                     public Controller::IncomingChatInvitationController::IIncomingChatInvitationView {
 public:
  using Id = Skin::ControlId;
  enum : int {
    kDeclineCommand = 6223,
    kDeclineWithReasonCommand = 6224,
  };
  // Room beside the text for the window's own margins.
  static constexpr int kTextMargin = 80;

  IncomingChatInvitationWindow(unsigned long viewId, Controller::IncomingChatInvitationController* controller);
  ~IncomingChatInvitationWindow() override;

  bool showView(int showState) override;
  void onReportResult(int result) override;
  void onInvitationText(const std::wstring& text, const std::wstring& time) override;
  void doneSkinning() override;

  afx_msg void onAcceptButton();
  afx_msg void onDeclineButton();
  afx_msg void onIgnoreButton();
  afx_msg void onDecline();
  afx_msg void onDeclineWithReason();

  SkinStatic& inviteText() { return inviteText_; }
  SkinStatic& timestampText() { return timestampText_; }
  SkinButton& acceptButton() { return acceptButton_; }
  SkinButton& declineButton() { return declineButton_; }
  SkinButton& ignoreButton() { return ignoreButton_; }
  SkinMenu& declineMenu() { return declineMenu_; }
  unsigned long viewId() const { return viewId_; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void closeLater();

  SkinStatic inviteText_;
  SkinStatic timestampText_;
  SkinButton acceptButton_;
  SkinButton declineButton_;
  SkinButton ignoreButton_;
  SkinMenu declineMenu_;
  unsigned long viewId_;
  bool attached_ = false;
  bool closing_ = false;
};

void registerIncomingChatInvitationView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
